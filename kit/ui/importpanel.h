#pragma once
// An import panel of a wizard: what the wizard is to start from (a task, a
// database, a supplement) taken from a file of this installation chosen in
// the list ("DAT"), or from a workbook ("XLS"). The radios choose the source
// and enable its controls; the wizard runs the import when a button is
// pressed and shows here what was taken.

#include <QWidget>

class ElidedLabel;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class ImportPanel : public QWidget {
    Q_OBJECT
public:
    // How the panel stands on its page.
    enum class Arrangement {
        // The captions in a column at the left, each line's controls beside
        // its caption (the task wizard's identity page).
        CaptionColumn,
        // The heading over the list with the radios at its right, the list
        // and both buttons on one line, what was taken under them (the
        // database wizard's parameters page).
        HeadingAbove,
    };
    ImportPanel(Arrangement arrangement, QWidget *parent);

    // Captions of the panel (the heading names the choice of source), the
    // list and what was taken, and the texts of the buttons.
    void caption(const QString &heading, const QString &listCaption, const QString &sourceCaption,
                 const QString &importText, const QString &workbookText);
    // A file of this installation (false) or a workbook (true): only its controls are enabled.
    void chooseSource(bool workbook);
    // What the last import took (or that none was taken yet).
    void showSource(const QString &source);
    QString shownSource() const;
    // The workbook last chosen: a caption and the file's name, giving way in
    // its middle where the panel ends; the whole name stays in the tip and
    // in the accessible name.
    void showWorkbook(const QString &caption, const QString &path);

    // The panel's controls: the list of the files of this installation, the
    // button that takes the one chosen there, the button that chooses a
    // workbook and takes it, and the radio of each source.
    enum class Source { File, Workbook };
    QComboBox *list() const { return m_list; }
    QPushButton *importButton() const { return m_importButton; }
    QPushButton *workbookButton() const { return m_workbookButton; }
    QRadioButton *sourceChoice(Source source) const
    {
        return source == Source::Workbook ? m_workbookRadio : m_fileRadio;
    }
    // The workbook last chosen as shown: its caption and its name.
    QLabel *workbookCaption() const { return m_workbookCaption; }
    QLabel *workbookName() const;

private:
    void arrangeInColumn();
    void arrangeUnderHeading();
    void fitButtons();

    QLabel *m_heading = nullptr, *m_listCaption = nullptr, *m_sourceCaption = nullptr, *m_source = nullptr,
           *m_workbookCaption = nullptr;
    ElidedLabel *m_workbook = nullptr;
    QRadioButton *m_fileRadio = nullptr, *m_workbookRadio = nullptr;
    QWidget *m_sourceChoice = nullptr; // the two radios
    QComboBox *m_list = nullptr;
    QPushButton *m_importButton = nullptr, *m_workbookButton = nullptr;
    int m_importWidth = 0, m_workbookWidth = 0; // the buttons' designed widths (0: as their captions)
};
