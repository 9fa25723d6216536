#pragma once
// An import panel of the database wizard's parameters page (mode 2): a
// database, or a supplement, taken from a file of this installation chosen
// in the list, or from a workbook. The radios choose the source and enable
// its controls; the wizard runs the import when a button is pressed and
// shows here what was taken.

#include <QWidget>

class ElidedLabel;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class ImportPanel : public QWidget {
    Q_OBJECT
public:
    // supplement: the panel of a supplement, whose object names begin with "a".
    ImportPanel(bool supplement, QWidget *parent);

    // Captions of the panel, its buttons and the source when none is taken yet.
    void caption(const QString &heading, const QString &listCaption, const QString &sourceCaption,
                 const QString &noSource, const QString &importText, const QString &workbookText);
    // A file of this installation (false) or a workbook (true): only its controls are enabled.
    void chooseSource(bool workbook);
    // What the last import took.
    void showSource(const QString &source);
    // The workbook last chosen: a caption and the file's name, giving way in
    // its middle where the panel ends; the whole name stays in the tip and
    // in the accessible name.
    void showWorkbook(const QString &caption, const QString &path);

    QComboBox *list = nullptr;             // the databases or supplements of this installation
    QPushButton *importButton = nullptr;   // takes the one chosen in the list
    QPushButton *workbookButton = nullptr; // chooses a workbook and takes it

private:
    QLabel *m_heading = nullptr, *m_listCaption = nullptr, *m_sourceCaption = nullptr, *m_source = nullptr,
           *m_workbookCaption = nullptr;
    ElidedLabel *m_workbook = nullptr;
    QRadioButton *m_fileRadio = nullptr, *m_workbookRadio = nullptr;
    QWidget *m_sourceChoice = nullptr; // the two radios
};
