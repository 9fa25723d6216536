#include "frame/ui/sellang.h"

#include "frame/ui/messages.h"
#include "frame/ui/shared.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

TfrmSelLang::TfrmSelLang(StartupUi &ui, const QString &programDir)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      m_ui(ui)
{
    setObjectName(QStringLiteral("frmSelLang"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Selection of program interface language"));
    setFixedSize(301, 93);

    // FormCreate
    setMainWindowEnabled(false);
    Label1 = new QLabel(QStringLiteral("Select a language of your program:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(16, 14);
    Label1->adjustSize();
    List = new QComboBox(this);
    List->setObjectName(QStringLiteral("List"));
    List->setEditable(false);
    List->setStyleSheet(QStringLiteral("QComboBox { background-color: #A6CAF0; }"));
    List->setGeometry(16, 44, 95, 24);
    btnOK = new QPushButton(QStringLiteral("ОК"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(210, 43, 75, 26);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &TfrmSelLang::btnOKClick);

    m_entries = listShellFiles(programDir);
    for (const ShellEntry &e : std::as_const(m_entries))
        List->addItem(e.title);
    List->setCurrentIndex(-1);

    centreOverMainWindow(this);
    show();
    btnOK->setFocus();
}

void TfrmSelLang::btnOKClick()
{
    const int i = List->currentIndex();
    if (i < 0 || i >= m_entries.size()) {
        showWarning(this, noLanguageSelectedMessage());
        List->setFocus();
        return;
    }
    // The start-up's message boxes must not open behind this always-on-top
    // window; it closes once the start-up has run in any case.
    hide();
    AppState &s = appState();
    const bool modeKnown = s.LocalizationMode >= 1;
    const StartupEnd end = chooseLanguage(s, m_ui, m_entries[i]);
    // With no mode known the mode window now holds the main window disabled.
    if (end == StartupEnd::Completed && modeKnown)
        setMainWindowEnabled(true);
    m_closing = true;
    close();
}

void TfrmSelLang::closeEvent(QCloseEvent *event)
{
    // OK is the only way out: nothing runs without a shell.
    if (!m_closing)
        event->ignore();
    else
        QWidget::closeEvent(event);
}
