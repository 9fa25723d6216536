#include "frame/ui/languagewindow.h"

#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowkeys.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

LanguageWindow::LanguageWindow(StartupUi &ui, const QString &programDir) : m_ui(ui)
{
    keepOkTheOnlyWayOut(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Selection of program interface language"));
    setFixedSize(301, 93);

    m_prompt = new QLabel(QStringLiteral("Select a language of your program:"), this);
    m_prompt->move(16, 14);
    m_prompt->adjustSize();
    m_list = new QComboBox(this);
    m_list->setEditable(false);
    m_list->setStyleSheet(QStringLiteral("QComboBox { background-color: #A6CAF0; }"));
    m_list->setGeometry(16, 44, 95, 24);
    m_ok = new QPushButton(QStringLiteral("ОК"), this);
    m_ok->setGeometry(210, 43, 75, 26);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &LanguageWindow::confirm);

    m_entries = listShellFiles(programDir);
    for (const ShellEntry &e : std::as_const(m_entries))
        m_list->addItem(e.title);
    m_list->setCurrentIndex(-1);

    // The window opens on its list, not on OK: the list is what the user has
    // to answer, and the arrow keys choose from it at once (Down the first
    // title, nothing being chosen yet). Enter still presses OK, the default
    // button, from the list.
    m_list->setFocus();
}

void LanguageWindow::confirm()
{
    const int i = m_list->currentIndex();
    if (i < 0 || i >= m_entries.size()) {
        showWarning(this, noLanguageSelectedMessage());
        m_list->setFocus();
        return;
    }
    // The window closes once the start-up has run in any case; the start-up's
    // message boxes and the mode window come up without it.
    hide();
    chooseLanguage(appState(), m_ui, m_entries[i]);
    m_closing = true;
    close();
}

void LanguageWindow::closeEvent(QCloseEvent *event)
{
    // OK is the only way out: nothing runs without a shell.
    if (!m_closing)
        event->ignore();
    else
        QWidget::closeEvent(event);
}
