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
    // namePrefix begins the object names of the panel's controls.
    ImportPanel(Arrangement arrangement, const QString &namePrefix, QWidget *parent);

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

    QComboBox *list = nullptr;             // the files of this installation to import from
    QPushButton *importButton = nullptr;   // takes the one chosen in the list
    QPushButton *workbookButton = nullptr; // chooses a workbook and takes it

private:
    void arrangeInColumn();
    void arrangeUnderHeading();

    QLabel *m_heading = nullptr, *m_listCaption = nullptr, *m_sourceCaption = nullptr, *m_source = nullptr,
           *m_workbookCaption = nullptr;
    ElidedLabel *m_workbook = nullptr;
    QRadioButton *m_fileRadio = nullptr, *m_workbookRadio = nullptr;
    QWidget *m_sourceChoice = nullptr; // the two radios
};
