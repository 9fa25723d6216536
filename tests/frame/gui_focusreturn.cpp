// A keyboard-only user never loses the keyboard, also where no window
// manager gives it back: when the last window the frame presents closes or
// hides, the main window is made active, and a message box gives the
// keyboard back to its window, as a dialog gives the focus back to its owner.
#include "frame/taskpicker.h"
#include "frame/ui/keyboardreturn.h"
#include "frame/ui/languagewindow.h"
#include "frame/ui/mainwindow.h"
#include "frame/ui/modewindow.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "solving/protocolactions.h"
#include "solving/ui/optimizerwin.h"
#include "tests/support/dbsifixtures.h"
#include "tests/support/taskfixtures.h"
#include "tests/support/windowtest.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

void registerWindows();

namespace {

class FocusReturn : public WindowTest {
protected:
    void TearDown() override
    {
        replaceWindowSystemKeyboardQuery({});
        WindowTest::TearDown();
    }
    // The keyboard goes to another program: no window of this one is active.
    static void leaveForAnotherProgram()
    {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(nullptr);
        QT_WARNING_POP
    }
    // A key pressed where the keyboard goes: the focus of the active window.
    static void press(int key)
    {
        QWidget *active = QApplication::activeWindow();
        ASSERT_TRUE(active) << "no window has the keyboard";
        QWidget *target = active->focusWidget() ? active->focusWidget() : active;
        QTest::keyClick(target, Qt::Key(key));
    }
};

} // namespace

// The start-up with two shells and no configured mode, as the program is
// shipped: Down and Enter take a language, Enter the mode; then the main
// window has the keyboard, and F10 gives it to the menu bar.
TEST_F(FocusReturn, AfterTheStartUpTheMainWindowHasTheKeyboard)
{
    folder.addShell(QStringLiteral("eng"));
    folder.addShell(QStringLiteral("rus"));
    registerWindows();
    mainWindow = new MainWindow;
    mainWindow->show();
    mainWindow->start(folder.dir());
    QPointer<LanguageWindow> language = topLevel<LanguageWindow>();
    ASSERT_TRUE(language);
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == language; }, 5000));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Down)); // the first language
    ASSERT_EQ(language->list()->currentIndex(), 0);
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Return));
    flush();
    QPointer<LocalizationModeWindow> mode = topLevel<LocalizationModeWindow>();
    ASSERT_TRUE(mode);
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == mode; }, 5000));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Return));
    flush();
    ASSERT_FALSE(mode);
    EXPECT_TRUE(waitUntil([&] { return QApplication::activeWindow() == mainWindow; }, 5000)) << QApplication::activeWindow();
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_F10));
    EXPECT_TRUE(mainWindow->menuBar()->activeAction());
}

// A wizard, a picker, a picker that hands on to the wizard and the about
// window, each left with Escape: the main window has the keyboard again.
TEST_F(FocusReturn, AfterAWindowClosesByEscapeTheMainWindowHasTheKeyboard)
{
    using enum MainWindow::MenuCommand;
    dbsifix::writeDatabase(folder.dir(), QStringLiteral("eng"), dbsifix::database(1, 3, 1, 12, QStringLiteral("001")));
    MainWindow *main = startInMode("5");
    main->show();
    main->activateWindow();
    ASSERT_TRUE(waitUntil([main] { return QApplication::activeWindow() == main; }, 5000));
    const struct {
        MainWindow::MenuCommand command;
        QList<int> keys; // pressed in the window the command opens
        const char *what;
    } rows[] = {
        {NewDatabase, {Qt::Key_Escape}, "the database wizard"},
        {ViewDatabase, {Qt::Key_Escape}, "the database picker"},
        {ViewDatabase, {Qt::Key_Return, Qt::Key_Escape}, "the picker's wizard"},
        {AboutSystem, {Qt::Key_Escape}, "the about window"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        main->action(r.command)->trigger();
        for (int key : r.keys) {
            QWidget *opened = modalWindow();
            ASSERT_TRUE(opened);
            ASSERT_TRUE(waitUntil([opened] { return QApplication::activeWindow() == opened; }, 5000));
            ASSERT_NO_FATAL_FAILURE(press(key));
            flush();
        }
        ASSERT_EQ(modalWindow(), nullptr);
        EXPECT_TRUE(waitUntil([main] { return QApplication::activeWindow() == main; }, 5000));
    }
}

// A window the frame presents closes by itself (as the optimizer does after
// "solve at once"). When the user had gone to another program meanwhile, the
// main window stays where it is and takes nothing: whether Qt knows it already
// (no window of this one is active) or only the window system says so (the
// user went there a moment before the window closed, and Qt still names it
// active). When the window had the keyboard and the window system names no
// window that has it now (no window manager gives it on), the main window
// gets it.
TEST_F(FocusReturn, OnlyAWindowThatHadTheKeyboardGivesItBack)
{
    MainWindow *main = startInMode("5");
    main->show();
    using enum WindowSystemKeyboard::Where;
    const struct {
        bool qtSeesUserLeave;
        WindowSystemKeyboard::Where windowSystemSays;
        bool mainTakes;
        const char *what;
    } rows[] = {
        {true, Nowhere, false, "the user in another program"},
        {false, InOtherProgram, false, "the user gone to another program a moment before"},
        {false, Nowhere, true, "the window active, no window manager"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        replaceWindowSystemKeyboardQuery({});
        main->activateWindow();
        ASSERT_TRUE(waitUntil([main] { return QApplication::activeWindow() == main; }, 5000));
        QPointer<QWidget> opened = openWindow(WindowId::About, {.mode = 1});
        ASSERT_TRUE(opened);
        opened->activateWindow();
        ASSERT_TRUE(waitUntil([opened] { return QApplication::activeWindow() == opened; }, 5000));
        if (r.qtSeesUserLeave) {
            leaveForAnotherProgram();
            ASSERT_EQ(QApplication::activeWindow(), nullptr);
        }
        replaceWindowSystemKeyboardQuery([where = r.windowSystemSays] { return WindowSystemKeyboard{.where = where}; });
        opened->close();
        flush();
        if (r.mainTakes)
            EXPECT_TRUE(waitUntil([main] { return QApplication::activeWindow() == main; }, 5000));
        else
            EXPECT_FALSE(waitUntil([] { return QApplication::activeWindow() != nullptr; }, 300))
                << QApplication::activeWindow();
    }
}

// A message box, shown for real over the main window and over a wizard the
// main window opened, and closed with Enter: its window has the keyboard again.
TEST_F(FocusReturn, AfterAMessageBoxClosesItsWindowHasTheKeyboard)
{
    MainWindow *main = startInMode("5");
    main->show();
    main->activateWindow();
    ASSERT_TRUE(waitUntil([main] { return QApplication::activeWindow() == main; }, 5000));
    setMessageHook(nullptr);
    for (bool overWizard : {false, true}) {
        SCOPED_TRACE(overWizard ? "over the wizard" : "over the main window");
        QWidget *owner = main;
        if (overWizard) {
            main->action(MainWindow::MenuCommand::NewDatabase)->trigger();
            owner = modalWindow();
            ASSERT_TRUE(owner);
            ASSERT_TRUE(waitUntil([owner] { return QApplication::activeWindow() == owner; }, 5000));
        }
        bool answered = false;
        QTimer::singleShot(0, owner, [&answered] {
            answered = waitUntil([] { return qobject_cast<QMessageBox *>(QApplication::activeWindow()); }, 5000);
            if (answered)
                press(Qt::Key_Return);
        });
        showWarning(owner, QStringLiteral("A warning"));
        ASSERT_TRUE(answered);
        EXPECT_TRUE(waitUntil([owner] { return QApplication::activeWindow() == owner; }, 5000));
    }
}

// "Solve at once": the task is handed over and the optimizer solves it,
// closes and loads the result by itself, so soon after it came up that a busy
// window manager never makes it active. Meanwhile the window system gives the
// keyboard to the main window, which the optimizer still blocks, and Qt hands
// it on to the optimizer: when that one has gone, Qt names no active window
// although the keys reach the main window. Where the window system has the
// keyboard in the main window, the main window is active again, a task view
// open in it has its focus widget back, and F10 gives the menu bar the keys;
// where the user went to another program meanwhile, nothing is taken.
TEST_F(FocusReturn, AfterTheOptimizerClosesByItselfTheKeyboardIsWhereTheWindowSystemHasIt)
{
    MainWindow *main = startOnSolvedTasks();
    ASSERT_TRUE(main);
    main->show();
    const struct {
        bool withView;
        bool userElsewhere;
        const char *what;
    } rows[] = {
        {false, false, "the main window alone"},
        {true, false, "a task view open"},
        {true, true, "the user in another program"},
    };
    int solved = 0;
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        TaskFixture task = makeTaskFixture(1);
        const QString code = QStringLiteral("KEYS0%1").arg(++solved);
        task.Task.Header.TaskCode = code;
        TaskProtocolModel &protocol = appState().TaskProtocol;
        ASSERT_EQ(saveTaskFixture(folder, task, protocol), QString());
        const int index = protocol.indexOf(code);
        ASSERT_GE(index, 0);
        TaskProtocolRecord record = protocol.records()[index];
        ASSERT_EQ(handTaskOver(folder.dir(), record, QDateTime::currentDateTime()), HandOverResult::Done);
        protocol.update(index, record);

        main->activateWindow();
        ASSERT_TRUE(waitUntil([main] { return QApplication::activeWindow() == main; }, 5000));
        QPointer<QWidget> viewFocus;
        if (r.withView && !mdiArea()->currentSubWindow()) {
            ASSERT_TRUE(openWindow(WindowId::TaskView, {.fileStem = taskFileStem(folder.dir(), QStringLiteral("FIXT02"))}));
            flush();
        }
        if (r.withView) {
            ASSERT_TRUE(mdiArea()->currentSubWindow());
            viewFocus = QApplication::focusWidget();
            ASSERT_TRUE(viewFocus && mdiArea()->currentSubWindow()->isAncestorOf(viewFocus));
        }
        replaceWindowSystemKeyboardQuery([main, &r]() -> WindowSystemKeyboard {
            using enum WindowSystemKeyboard::Where;
            return r.userElsewhere ? WindowSystemKeyboard{.where = InOtherProgram}
                                   : WindowSystemKeyboard{.where = InProgram, .window = main};
        });

        QPointer<OptimizerWindow> optimizer =
            qobject_cast<OptimizerWindow *>(openWindow(WindowId::Optimizer, {.taskCode = code}));
        ASSERT_TRUE(optimizer);
        // Whether or not Qt made it active on showing, none of the program's
        // windows is active for Qt when its run ends.
        QObject::connect(optimizer, &OptimizerWindow::runEnded, [] { leaveForAnotherProgram(); });
        ASSERT_TRUE(waitUntil([&optimizer] { return !optimizer; }));
        EXPECT_EQ(protocol.records()[protocol.indexOf(code)].Status, TaskSolved) << lastMessage().toStdString();
        flush();
        if (r.userElsewhere) {
            EXPECT_FALSE(waitUntil([] { return QApplication::activeWindow() != nullptr; }, 300))
                << QApplication::activeWindow();
            continue;
        }
        ASSERT_TRUE(waitUntil([main] { return QApplication::activeWindow() == main; }, 5000))
            << QApplication::activeWindow();
        if (r.withView) {
            EXPECT_EQ(QApplication::focusWidget(), viewFocus.data());
        }
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_F10));
        EXPECT_TRUE(main->menuBar()->activeAction());
        EXPECT_TRUE(main->menuBar()->hasFocus());
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Escape)); // the menu bar gives the keys back
    }
}
