#pragma once
// LanguageWindow: the language window. It lists the titles of the shell files,
// loads the file of the entry the user chooses and finishes the start-up.
// No shell is loaded while it is open, so its texts are fixed.

#include "frame/startup.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

class LanguageWindow : public QWidget {
    Q_OBJECT
public:
    // Creates and fills the window (presentWindow shows it).
    LanguageWindow(StartupUi &ui, const QString &programDir);

    QComboBox *list() const { return m_list; }
    QPushButton *okButton() const { return m_ok; }
    void confirm();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    StartupUi &m_ui;
    QList<ShellEntry> m_entries;
    QLabel *m_prompt = nullptr;
    QComboBox *m_list = nullptr;
    QPushButton *m_ok = nullptr;
    bool m_closing = false;
};
