#pragma once
// TfrmSelLang: the language window. It lists the titles of the shell files,
// loads the file of the entry the user chooses and finishes the start-up.
// No shell is loaded while it is open, so its texts are fixed.

#include "frame/startup.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

class TfrmSelLang : public QWidget {
    Q_OBJECT
public:
    // Creates, fills and shows the window; the main window is disabled.
    TfrmSelLang(StartupUi &ui, const QString &programDir);

    QComboBox *list() const { return List; }
    QPushButton *okButton() const { return btnOK; }
    void btnOKClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    StartupUi &m_ui;
    QList<ShellEntry> m_entries;
    QLabel *Label1 = nullptr;
    QComboBox *List = nullptr;
    QPushButton *btnOK = nullptr;
    bool m_closing = false;
};
