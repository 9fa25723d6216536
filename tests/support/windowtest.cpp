/*
 * Provides the fixture for window tests. SetUp sends every message box to the static list through
 * a hook and resets the shared state onto the test folder, with a comma as decimal separator.
 * TearDown undoes this in order: it closes leftover windows and runs their deletions before the
 * hook goes, resets the state and Qt's language, and deletes a started main window. The start
 * helpers build the main window on a prepared folder and drop its start-up messages. The expect
 * helpers walk a window's children and check the names that assistive tools read.
 */
#include "tests/support/windowtest.h"

#include "dbsi/ui/databasewizard.h"
#include "frame/mnemonics.h"
#include "frame/qttranslation.h"
#include "frame/shelltexts.h"
#include "frame/ui/menuhooks.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "task/savedtaskchoices.h"
#include "tests/support/numberedshell.h"
#include "tests/support/solvedtasks.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

void registerWindows();

QList<MessageRecord> WindowTest::messages;
bool WindowTest::answerYes = true;

namespace {
// Confirmations get answerYes; every other kind of message returns true.
bool record(const MessageRecord &m)
{
    WindowTest::messages << m;
    return m.kind == MessageRecord::Confirmation ? WindowTest::answerYes : true;
}
} // namespace

void WindowTest::SetUp()
{
    messages.clear();
    answerYes = true;
    setMessageHook(&record);
    AppState &s = appState();
    s.reset();
    s.ProgramDir = folder.dir();
    s.DecimalSeparator = QLatin1Char(',');
}

void WindowTest::TearDown()
{
    // Windows a test left open go before the next test begins.
    QList<QPointer<QWidget>> left;
    // The visible windows are collected as QPointers first, because closing one may delete
    // another; a null pointer is skipped.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            left << w;
    for (const QPointer<QWidget> &w : left)
        if (w)
            w->close();
    // The deferred deletions of the closed windows run while the hook still records their
    // messages.
    flush();
    setMessageHook(nullptr);
    if (standInMain)
        setMainWindow(nullptr, nullptr);
    appState().reset();
    // A start-up in the Russian shell leaves Qt's texts Russian; the next test begins in Qt's English.
    installQtTranslation(QStringLiteral("eng"));
    if (mainWindow) {
        delete mainWindow;
        mainWindow = nullptr;
        flush();
        // Only when a main window was started: each listed window id is registered with an empty
        // entry, and the database-list refresh is cleared.
        for (WindowId id : {WindowId::TaskWizard, WindowId::TaskPicker, WindowId::Protocol, WindowId::LocalizationMode,
                            WindowId::Optimizer, WindowId::StatisticsBuilder, WindowId::DatabaseWizard,
                            WindowId::DatabasePicker, WindowId::About, WindowId::TaskView, WindowId::VariantChoice,
                            WindowId::CriteriaChoice})
            registerWindow(id, {});
        setDatabaseListRefresh({});
    }
}

MainWindow *WindowTest::startOnSolvedTasks(const char *language)
{
    const QString suffix = QString::fromLatin1(language);
    loadShell(language);
    // If the folder cannot be prepared, the failure is added to the test and no window is started.
    if (const QString error = prepareSolvedProgramFolder(folder, appState().Shell, suffix); !error.isEmpty()) {
        ADD_FAILURE() << error.toStdString();
        return nullptr;
    }
    return startMainWindow();
}

MainWindow *WindowTest::startMainWindow()
{
    registerWindows();
    mainWindow = new MainWindow;
    mainWindow->start(folder.dir());
    // The start's messages are dropped, so a test sees only those that come later.
    messages.clear();
    return mainWindow;
}

MainWindow *WindowTest::startInMode(const char *modeCode)
{
    folder.addShell(QStringLiteral("eng"));
    // Fifteen empty lines come before the mode code, which therefore stands on the configuration's
    // sixteenth line.
    folder.write(QStringLiteral("System/Config"), QByteArray("\n").repeated(15) + modeCode + "\n");
    return startMainWindow();
}

QMdiArea *WindowTest::useStandInMain(bool withMdiArea)
{
    standInMain = std::make_unique<QWidget>();
    QMdiArea *mdi = nullptr;
    if (withMdiArea) {
        mdi = new QMdiArea(standInMain.get());
        standInMain->resize(1200, 900);
    }
    setMainWindow(standInMain.get(), mdi);
    return mdi;
}

bool WindowTest::waitUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    // done() is checked before any event runs, so a condition that already holds returns true at
    // once. Each round processes events for up to 50 ms and then sleeps 5 ms, so the wait can pass
    // ms by about one round.
    while (!done()) {
        if (t.elapsed() >= ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    return true;
}

void WindowTest::loadShell(const char *suffix)
{
    const Result<ShellTables> shell = LoadLanguageShell(builtShellPath(QString::fromLatin1(suffix)), QString::fromLatin1(suffix));
    // On failure the assertion leaves the function, and the state keeps its earlier shell and
    // language.
    ASSERT_TRUE(shell.ok());
    AppState &s = appState();
    s.Shell = *shell;
    s.LanguageSuffix = QString::fromLatin1(suffix);
}

void WindowTest::numberedShell(int textCount)
{
    appState().Shell = ::numberedShell("text %1", "s%1", textCount, 100);
}

SavedTaskChoices WindowTest::savedTasks()
{
    // The choices are read from the state each time the function is called, so they follow
    // protocol changes made later in the test.
    return [] { return savedTaskChoices(appState().ProgramDir, appState().TaskProtocol.records()); };
}

DatabaseWizard *WindowTest::openDatabaseWizard(DatabaseWizardMode mode, const QString &fileStem)
{
    AppState &s = appState();
    DatabaseWizard *wizard = createDatabaseWizard(s, s.DbsiList, savedTasks(), mode, fileStem);
    if (wizard)
        presentWindow(wizard);
    return wizard;
}

QString WindowTest::caption(const QAction *command)
{
    return withoutMnemonic(command->text());
}

QString WindowTest::caption(const QMenu *menu)
{
    return withoutMnemonic(menu->title());
}

void WindowTest::flush()
{
    // Deferred deletions run both before and after the events, since processing events can post
    // new deleteLater calls.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {
// A control as a failure names it: its class, where it stands and what it shows.
std::string describe(const QWidget *w)
{
    // Only buttons and line edits show their text; other controls print empty quotes.
    QString text;
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        text = b->text();
    else if (auto *e = qobject_cast<const QLineEdit *>(w))
        text = e->text();
    return QStringLiteral("%1 at (%2, %3) \"%4\"")
        .arg(QString::fromLatin1(w->metaObject()->className()))
        .arg(w->x())
        .arg(w->y())
        .arg(text)
        .toStdString();
}
} // namespace

void WindowTest::expectNamedEntries(QWidget *window, const QString &where)
{
    const auto named = [](QWidget *w) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        return iface && !iface->text(QAccessible::Name).trimmed().isEmpty();
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Only line edits, combo boxes and radio buttons are checked.
        if (!qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w) && !qobject_cast<QRadioButton *>(w))
            continue;
        if (!w->isVisibleTo(window) || qobject_cast<QComboBox *>(w->parentWidget()))
            continue; // what the window does not show now; the edit inside an editable combo box
        EXPECT_TRUE(named(w)) << where.toStdString() << ": " << describe(w);
        if (!qobject_cast<QRadioButton *>(w))
            continue;
        bool inNamedChoice = false;
        // Any named ancestor below the window counts, however far up it is.
        for (QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
            inNamedChoice = inNamedChoice || named(p);
        EXPECT_TRUE(inNamedChoice) << where.toStdString() << ": the choice of " << describe(w)
                                   << " has no name";
    }
}

void WindowTest::expectNamedTables(QWidget *window, const QString &where)
{
    constexpr int kCollapsedWidth = 3; // a collapsed title and the grid line
    for (QTableView *view : window->findChildren<QTableView *>()) {
        if (!view->isVisibleTo(window))
            continue;
        const std::string name = where.toStdString() + ": " + describe(view);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(view);
        // If this fails, the assertion ends the whole method, and the tables after this one are
        // not checked.
        ASSERT_TRUE(iface && iface->tableInterface()) << name;
        EXPECT_FALSE(iface->text(QAccessible::Name).trimmed().isEmpty()) << name;
        QAccessibleTableInterface *table = iface->tableInterface();
        for (int c = 0; c < table->columnCount(); ++c) {
            // A column counts as collapsed when it is hidden or 3 pixels wide or less.
            if (view->isColumnHidden(c) || view->columnWidth(c) <= kCollapsedWidth)
                continue;
            const QString title = table->columnDescription(c).trimmed();
            // A title that only repeats the column's number, such as "3" for column 2, counts as
            // unnamed.
            EXPECT_FALSE(title.isEmpty() || title == QString::number(c + 1)) << name << " column " << c;
        }
    }
}
