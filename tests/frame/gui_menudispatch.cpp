// The main menu's dispatch as tables: what every command leaves in FormMode,
// which window it creates and when the main window is disabled; and the
// opening handlers' enabling rules by the active view and the Solving folder.
#include "frame/ui/mainwin.h"
#include "frame/ui/menuhooks.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "tests/support/testfolder.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

#include <vector>

void registerWindows();

// Stand-ins carrying the class names of the views (the real views live elsewhere).
namespace standin {
// Q_OBJECT gives each class its own meta-object, whose className() is namespace-qualified, e.g.
// "standin::TfrmViewTask"; the expected routine strings show the menu still finds the routine
// registered under the bare name.
class TfrmViewTask : public QWidget {
    Q_OBJECT
};
class TfrmViewSolution : public QWidget {
    Q_OBJECT
};
class TfrmViewStatistics : public QWidget {
    Q_OBJECT
};
} // namespace standin

namespace {

// Installed as the message hook in both fixtures; it returns true for every record, whatever its
// kind.
bool ignoreMessage(const MessageRecord &)
{
    return true;
}

// Every id the menu can create. SetUp gives each a recording factory, and TearDown and the last
// test clear each one with an empty function.
const WindowId kAllWindows[] = {WindowId::CreateTaskWin, WindowId::SelectWin,        WindowId::ProtocolWin,
                                WindowId::SelLocal,      WindowId::Optimizer,        WindowId::CreateStatistics,
                                WindowId::CreateDBSI,    WindowId::SelectDBSI,       WindowId::Help,
                                WindowId::ViewTask,      WindowId::SelFlags,         WindowId::SelCriteria};
// Bare class names used as keys for the print and export routines, three classes times two
// actions, six routines in all.
const char *const kViewClasses[] = {"TfrmViewTask", "TfrmViewSolution", "TfrmViewStatistics"};

// Builds a main window on a folder with an English shell and a Config, then replaces every window
// factory and view routine with recorders, so a trigger can be checked without opening real
// windows.
class MenuDispatch : public ::testing::Test {
protected:
    TestFolder folder;
    TfrmMainWin *main = nullptr;

    // Snapshot taken inside the factory at the moment of creation, so mainEnabled tells whether
    // the command disabled the main window before or after it asked for the window.
    struct Creation {
        WindowId id;
        qint32 formMode;
        bool mainEnabled;
        QWidget *window;
    };
    // Owns every created window; TearDown deletes them before the main window.
    std::vector<Creation> created;
    // Each entry reads "<registered class> print|export <view's className>", in the order the
    // routines ran.
    QStringList routinesRun;

    // App state and the hook are reset before the main window exists, and the Config is written
    // before FormCreate reads the folder.
    void SetUp() override
    {
        appState() = AppState();
        setMessageHook(ignoreMessage);
        main = new TfrmMainWin;
        folder.addShell(QStringLiteral("eng"));
        // Fifteen empty lines followed by "5", so FormCreate finds a configuration and opens no
        // mode window at start-up.
        folder.write(QStringLiteral("System/Config"), QByteArray("\n").repeated(15) + "5\n");
        main->FormCreate(folder.dir());
        for (WindowId id : kAllWindows)
            registerWindow(id, [this, id] {
                auto *w = new QWidget;
                created.push_back({id, appState().FormMode, main->isEnabled(), w});
                return w;
            });
        for (const char *cls : kViewClasses)
            for (ViewAction a : {ViewAction::Print, ViewAction::Export})
                registerViewRoutine(QString::fromLatin1(cls), a, [this, cls, a](QWidget *view) {
                    routinesRun << QString::fromLatin1(cls) + (a == ViewAction::Print ? " print " : " export ")
                                       + QString::fromLatin1(view->metaObject()->className());
                });
    }
    // Unregisters the factories and routines first, so no lambda holding this outlives the
    // fixture. It then frees the windows and main, and flushes deferred deletes before resetting
    // the shared state.
    void TearDown() override
    {
        for (WindowId id : kAllWindows)
            registerWindow(id, {});
        for (const char *cls : kViewClasses)
            for (ViewAction a : {ViewAction::Print, ViewAction::Export})
                registerViewRoutine(QString::fromLatin1(cls), a, {});
        for (const Creation &c : created)
            delete c.window;
        delete main;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setMessageHook(nullptr);
        appState() = AppState();
    }
    // Looks up a menu action by its object name; a misspelt name gives null, and the next call on
    // it crashes the test.
    QAction *item(const char *name) const { return main->menuItem(QString::fromLatin1(name)); }
};

} // namespace

TEST_F(MenuDispatch, EveryCommandSetsItsFormModeDisablesAndCreatesItsWindow)
{
    // -1 marks both "FormMode untouched" and "no title expected"; no row uses -1 as a real value.
    constexpr int kUnchanged = -1, kNoCaption = -1;
    // DisableThenCreate means the factory saw the main window already disabled; CreateThenDisable
    // means it saw it still enabled.
    enum Order { DisableThenCreate, CreateThenDisable };
    struct Row {
        const char *item;
        WindowId window;
        int formMode;
        Order order;
        int caption;
    };
    const Row rows[] = {
        {"mnuInNewTask", WindowId::CreateTaskWin, 1, DisableThenCreate, kNoCaption},
        {"mnuInNewTaskExportData", WindowId::CreateTaskWin, 2, DisableThenCreate, kNoCaption},
        {"mnuInEditTask", WindowId::SelectWin, 3, DisableThenCreate, 858},
        {"mnuOutViewProtocol", WindowId::ProtocolWin, kUnchanged, CreateThenDisable, kNoCaption},
        {"N4", WindowId::SelLocal, kUnchanged, DisableThenCreate, kNoCaption},
        {"Optim", WindowId::Optimizer, kUnchanged, DisableThenCreate, kNoCaption},
        {"N6", WindowId::CreateStatistics, kUnchanged, DisableThenCreate, kNoCaption},
        {"N7", WindowId::SelectWin, 4, DisableThenCreate, 860},
        {"mnuInViewTask", WindowId::SelectWin, 1, DisableThenCreate, 857},
        {"mnuOutViewSolution", WindowId::SelectWin, 2, DisableThenCreate, 859},
        {"N10", WindowId::CreateDBSI, 1, DisableThenCreate, kNoCaption},
        {"N11", WindowId::CreateDBSI, 2, DisableThenCreate, kNoCaption},
        {"N12", WindowId::SelectDBSI, 3, DisableThenCreate, kNoCaption},
        {"N13", WindowId::SelectDBSI, 4, DisableThenCreate, kNoCaption},
        {"N14", WindowId::SelectDBSI, 5, DisableThenCreate, kNoCaption},
        {"N15", WindowId::SelectDBSI, 6, DisableThenCreate, kNoCaption},
        {"N101", WindowId::Help, 1, DisableThenCreate, kNoCaption},
        {"N102", WindowId::Help, 2, DisableThenCreate, kNoCaption},
    };
    // A value no command writes, so a kUnchanged row shows the command left FormMode alone. For
    // example, mnuOutViewProtocol records 77, while mnuInEditTask records 3.
    constexpr qint32 kLeftBefore = 77;
    for (const Row &r : rows) {
        // The previous row's trigger left the main window disabled; re-enabling it lets each row
        // start from the same state.
        setMainWindowEnabled(true);
        item(r.item)->setEnabled(true); // N4 is off after a Config mode, Optim until a hand-over
        appState().FormMode = kLeftBefore;
        // Each trigger must call exactly one factory; the ASSERT stops the loop before
        // created.back() reads a stale entry.
        const size_t before = created.size();
        item(r.item)->trigger();
        ASSERT_EQ(created.size(), before + 1) << r.item;
        const Creation &c = created.back();
        const QWidget *w = c.window;
        EXPECT_EQ(c.id, r.window) << r.item;
        EXPECT_EQ(c.formMode, r.formMode == kUnchanged ? kLeftBefore : r.formMode) << r.item;
        // FormMode must still hold the recorded value after the handler returns, so nothing resets
        // it after creation.
        EXPECT_EQ(appState().FormMode, c.formMode) << r.item;
        // Only the protocol row expects true here.
        EXPECT_EQ(c.mainEnabled, r.order == CreateThenDisable) << r.item;
        EXPECT_FALSE(main->isEnabled()) << r.item;
        // The caption is looked up from the app state's texts by index; rows without one expect an
        // empty title.
        EXPECT_EQ(w->windowTitle(), r.caption == kNoCaption ? QString() : appState().text(r.caption)) << r.item;
        EXPECT_TRUE(w->isEnabled()) << r.item << ": a window owned by the application stays usable";
    }
}

TEST_F(MenuDispatch, PrintExportAndTheirEnablingFollowTheActiveView)
{
    struct Row {
        const char *what;
        QWidget *(*make)();
        bool outputEnabled;     // mnuOutExpInExcel, mnuOutPrint
        bool statisticsEnabled; // N8, N9
        QStringList run;        // routines run by mnuOutExpInExcel, mnuOutPrint, N8, N9 in that order
    };
    // The output and statistics commands are enabled for disjoint views: a task or solution view
    // enables the output pair only, a statistics view enables N8 and N9 only, and anything else
    // enables neither.
    const Row rows[] = {
        {"no view", nullptr, false, false, {}},
        {"another window", [] { return static_cast<QWidget *>(new QLabel(QStringLiteral("not a view"))); }, false,
         false, {}},
        {"task view", [] { return static_cast<QWidget *>(new standin::TfrmViewTask); }, true, false,
         {"TfrmViewTask export standin::TfrmViewTask", "TfrmViewTask print standin::TfrmViewTask"}},
        {"solution view", [] { return static_cast<QWidget *>(new standin::TfrmViewSolution); }, true, false,
         {"TfrmViewSolution export standin::TfrmViewSolution", "TfrmViewSolution print standin::TfrmViewSolution"}},
        {"statistics view", [] { return static_cast<QWidget *>(new standin::TfrmViewStatistics); }, false, true,
         {"TfrmViewStatistics export standin::TfrmViewStatistics",
          "TfrmViewStatistics print standin::TfrmViewStatistics"}},
    };
    const char *const output[] = {"mnuOutExpInExcel", "mnuOutPrint"};
    const char *const statistics[] = {"N8", "N9"};
    for (const Row &r : rows) {
        // Closing, then flushing the deferred deletes of the WA_DeleteOnClose sub-windows, removes
        // the previous row's view, so only this row's view can be active.
        mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (r.make) {
            QMdiSubWindow *sub = mdiArea()->addSubWindow(r.make());
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->show();
            mdiArea()->setActiveSubWindow(sub);
        }
        // A view opened after the other one is the active one.
        main->mnuOutClick();
        main->N5Click();
        for (const char *name : output)
            EXPECT_EQ(item(name)->isEnabled(), r.outputEnabled) << r.what << ' ' << name;
        for (const char *name : statistics)
            EXPECT_EQ(item(name)->isEnabled(), r.statisticsEnabled) << r.what << ' ' << name;

        // The commands test the active view's class again when they run.
        routinesRun.clear();
        // Each command is forced on before it is triggered, so this loop checks the run-time class
        // test, not the enabling. For a task view, N8 and N9 therefore run nothing, and the output
        // pair runs export then print.
        for (const char *name : {"mnuOutExpInExcel", "mnuOutPrint", "N8", "N9"}) {
            item(name)->setEnabled(true);
            item(name)->trigger();
        }
        EXPECT_EQ(routinesRun, r.run) << r.what;
    }
    mdiArea()->closeAllSubWindows();
}

TEST_F(MenuDispatch, OptimizationFollowsTheHandedOverInputFiles)
{
    struct Row {
        const char *what;
        const char *entry;
        bool folder;
        bool optimEnabled;
    };
    // Only a file, not a folder, whose name has ye_, a six-character code and _in.dat enables
    // Optim, in any letter case. The five-character code and the _out name fail.
    const Row rows[] = {
        {"nothing handed over", nullptr, false, false},
        {"a code of five characters", "ye_AB123_in.dat", false, false},
        {"a result file", "ye_ABC123_out.dat", false, false},
        {"a folder with an input file's name", "ye_ABC124_in.dat", true, false},
        {"an input file in capitals", "YE_ABC123_IN.DAT", false, true},
        {"an input file", "ye_ABC125_in.dat", false, true},
    };
    for (const Row &r : rows) {
        // A fresh program folder per row, so entries from earlier rows never linger in Solving.
        TestFolder solving;
        appState().ProgramDir = solving.dir();
        if (r.entry && r.folder)
            ASSERT_TRUE(QDir(solving.path(QStringLiteral("Solving"))).mkdir(QString::fromLatin1(r.entry)));
        else if (r.entry)
            solving.write(QStringLiteral("Solving/") + QString::fromLatin1(r.entry), "x");
        // The handler must clear SolveNow whether or not it enables Optim.
        appState().SolveNow = 1;
        // Starts Optim in the opposite state, so a handler that never touched it would fail the
        // check.
        item("Optim")->setEnabled(!r.optimEnabled);
        main->mnuSolvingClick();
        EXPECT_EQ(item("Optim")->isEnabled(), r.optimEnabled) << r.what;
        EXPECT_EQ(appState().SolveNow, 0) << r.what;
    }
}

// The program's own windows, as a user opens them from the menu: each one comes
// up usable while the main window is disabled, and closing it (OK for the mode
// window) enables the main window again.
TEST(MenuWithTheProgramsWindows, EachWindowHoldsTheMainWindowDisabledUntilItCloses)
{
    appState() = AppState();
    setMessageHook(ignoreMessage);
    TestFolder folder;
    folder.addShell(QStringLiteral("eng"));
    // A valid input file, so mnuSolvingClick enables Optim for its row.
    folder.write(QStringLiteral("Solving/ye_ABC123_in.dat"), "x");
    auto *main = new TfrmMainWin;
    main->FormCreate(folder.dir());
    // Registers the real windows after FormCreate, whose missing Config already left the mode
    // window open for the first row.
    registerWindows();
    // The mode window of the start-up (no Config) is the first one.
    struct Row {
        const char *item;
        bool closesWithOk;
    };
    // The null row closes the start-up mode window. N4 and that row close with btnOK; every other
    // window closes directly.
    const Row rows[] = {
        {nullptr, true},       {"mnuInEditTask", false}, {"mnuInViewTask", false}, {"mnuOutViewSolution", false},
        {"N7", false},         {"mnuOutViewProtocol", false}, {"N4", true},       {"Optim", false},
        {"N10", false},        {"N12", false},           {"N13", false},         {"N14", false},
        {"N15", false},        {"N101", false},          {"N102", false},
    };
    for (const Row &r : rows) {
        if (r.item) {
            // Each row needs the previous window's close to have re-enabled the main window.
            ASSERT_TRUE(main->isEnabled()) << r.item;
            // Runs the Solving menu's opening handler before each command, so Optim is enabled
            // from the handed-over file when its row comes.
            main->mnuSolvingClick();
            main->menuItem(QString::fromLatin1(r.item))->trigger();
        }
        const char *what = r.item ? r.item : "start-up";
        // QPointer turns null if the window is deleted on closing, which the check after the flush
        // relies on.
        QList<QPointer<QWidget>> opened;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != main && w->isVisible())
                opened << w;
        // Exactly one visible top-level besides main: the window this row opened.
        ASSERT_EQ(opened.size(), 1) << what;
        QWidget *w = opened.front();
        EXPECT_FALSE(main->isEnabled()) << what;
        EXPECT_TRUE(w->isEnabled()) << what;
        if (r.closesWithOk)
            w->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        else
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(w && w->isVisible()) << what;
        EXPECT_TRUE(main->isEnabled()) << what;
    }
    // Clears every window factory and the database menu's opening handler, so no later test runs
    // them against this deleted main window.
    for (WindowId id : kAllWindows)
        registerWindow(id, {});
    setDbsiMenuOpeningHandler({});
    delete main;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setMessageHook(nullptr);
    appState() = AppState();
}

#include "gui_menudispatch.moc"
