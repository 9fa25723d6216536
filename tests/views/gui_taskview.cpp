// The task view as a user opens it from the task picker: tasks of all seven
// types show their parameters and tables; the pages of types 3, 4 and 7
// switch; title splitters resize their columns; Tab passes from the parameter
// list on to the tables and the page tabs.
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "kit/ui/gridpanel.h"
#include "tests/support/focuskeys.h"
#include "tests/support/solvedtasks.h"
#include "tests/support/windowtest.h"
#include "tests/views/gridchecks.h"
#include "views/ui/taskwindow.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

void registerWindows();

namespace {
class TaskViews : public WindowTest {
protected:
    QMdiArea *mdi = nullptr;
    QList<TaskProtocolRecord> protocol;

    void SetUp() override
    {
        WindowTest::SetUp();
        // Runs before any test calls openWindow with WindowId::TaskView, which is how most tests
        // here reach a view.
        registerWindows();
        // The returned area is where each view opens; the tests find it through activeSubWindow()
        // and subWindowList().
        mdi = useStandInMain(true);
        AppState &s = appState();
        s.LocalizationMode = 12;
        // The "eng" suffix is also part of the supplement file name that the missing-file test
        // removes.
        s.LanguageSuffix = QStringLiteral("eng");
        s.Shell = builtEnglishShell();
    }
    void TearDown() override
    {
        // Clearing the area keeps the sub-window counts of the next test from including this
        // test's views.
        mdi->closeAllSubWindows();
        WindowTest::TearDown();
    }
    // Saves the task and its files without solving them. An empty string means success, and
    // EXPECT_EQ lets a failure be reported while the stem is still returned, e.g. type 4 gives
    // Data/ye_FIXT04.
    QString saved(int type)
    {
        TaskFixture fx = makeTaskFixture(type);
        EXPECT_EQ(saveTaskFixture(folder, fx, protocol), QString());
        return folder.path(QStringLiteral("Data/ye_FIXT0%1").arg(type));
    }
};
} // namespace

TEST_F(TaskViews, EveryTaskTypeShowsItsParametersAndTables)
{
    // No view is closed inside the loop, so all seven remain open for the count of 7 checked after
    // it.
    for (int type = 1; type <= 7; ++type) {
        QWidget *w = openWindow(WindowId::TaskView, {.fileStem = saved(type)});
        auto *view = qobject_cast<TaskView *>(w);
        ASSERT_NE(view, nullptr) << type;
        EXPECT_EQ(mdi->activeSubWindow()->widget(), view);
        const TaskViewModel &m = view->model();
        EXPECT_EQ(view->parameterList()->rowCount(), m.parameters.size());
        for (int r = 0; r < m.parameters.size(); ++r) {
            EXPECT_EQ(view->parameterList()->item(r, 0)->text(), m.parameters[r].key);
            EXPECT_EQ(view->parameterList()->item(r, 1)->text(), m.parameters[r].value);
        }
        // Paged types hide the single table panel, yet all three grids are still compared with the
        // model, whichever is hidden.
        const bool paged = type == 3 || type == 4 || type == 7;
        EXPECT_EQ(view->pages()->isVisibleTo(view), paged) << type;
        EXPECT_EQ(view->tablePanel()->isVisibleTo(view), !paged) << type;
        expectGridShowsModel(view->tablePanel(), m.table);
        expectGridShowsModel(view->page1Panel(), m.page1);
        expectGridShowsModel(view->page2Panel(), m.page2);
        expectNamedTables(view, QStringLiteral("task view %1").arg(type));
    }
    EXPECT_EQ(mdi->subWindowList().size(), 7);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TaskViews, PagesSwitchAndTitlesResizeTheirColumns)
{
    auto *view = qobject_cast<TaskView *>(openWindow(WindowId::TaskView, {.fileStem = saved(4)}));
    ASSERT_NE(view, nullptr);
    QTabWidget *pages = view->pages();
    EXPECT_EQ(pages->currentWidget(), view->page1Panel());
    // The width is taken before switching pages, so it can show that a round trip leaves column 2
    // unchanged.
    const int widthBefore = view->page1Panel()->table()->columnWidth(2);
    pages->setCurrentIndex(1);
    EXPECT_TRUE(view->page2Panel()->isVisibleTo(view));
    EXPECT_FALSE(view->page1Panel()->isVisibleTo(view));
    pages->setCurrentIndex(0);
    EXPECT_TRUE(view->page1Panel()->isVisibleTo(view));
    EXPECT_EQ(view->page1Panel()->table()->columnWidth(2), widthBefore);
    EXPECT_EQ(view->page1Panel()->table()->rowCount(), view->model().page1.rows.size());

    TitleStrip *titles = view->page1Panel()->titles();
    // A request of 400 is held to 300 by the strip, and the grid column follows at the title width
    // plus 2.
    titles->setColumnWidth(2, 400);
    EXPECT_EQ(titles->columnWidth(2), 300);
    EXPECT_EQ(view->page1Panel()->table()->columnWidth(2), 302);
    titles->setColumnWidth(0, 10);
    EXPECT_EQ(view->page1Panel()->table()->columnWidth(0), 40);
    // Only that the resize runs is tested; nothing is asserted after it.
    mdi->activeSubWindow()->resize(600, 500);
}

TEST_F(TaskViews, ATaskWhoseFilesCannotBeUsedOpensNoView)
{
    const QString stem = saved(4);
    // The type 4 fixture has a supplement; without it no view opens and the single error names
    // that file.
    ASSERT_TRUE(QFile::remove(folder.path(QStringLiteral("Dbsi/40_004_01#_eng.dat")))); // the supplement
    EXPECT_EQ(openWindow(WindowId::TaskView, {.fileStem = stem}), nullptr);
    EXPECT_TRUE(mdi->subWindowList().isEmpty());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageRecord::Error);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("40_004_01#_eng.dat"))) << messages[0].text.toStdString();
}

TEST_F(TaskViews, EveryTaskTypesViewKeepsItsDesignedSize)
{
    standInMain->show();
    mdi->resize(1300, 900);
    // The Russian titles are the longest.
    const Result<ShellTables> rus = LoadLanguageShell(builtShellPath(QStringLiteral("rus")), QStringLiteral("rus"));
    ASSERT_TRUE(rus.ok());
    appState().Shell = *rus;
    for (int type = 1; type <= 7; ++type) {
        TaskView *view = openTaskView(appState(), saved(type));
        ASSERT_NE(view, nullptr) << type;
        QMdiSubWindow *sub = mdi->activeSubWindow();
        // Pending layout events are processed first, so the size checked is the settled one.
        QCoreApplication::processEvents();
        EXPECT_EQ(sub->size(), QSize(1008, 685)) << "type " << type << " min hint " << view->minimumSizeHint().height();
        // The view has to reach the bottom of the sub-window's contents, with no gap below it.
        EXPECT_EQ(view->geometry().bottom(), sub->contentsRect().bottom()) << type;
        sub->resize(1008, 500);
        EXPECT_EQ(sub->height(), 500) << type;
    }
}

// The read-only lists and tables take no Tab for themselves: Tab goes from
// the parameter list to the table below it (or the page tabs and the page's
// table, as Qt orders a tab widget) and round to the list again; the arrows
// move inside a table.
TEST_F(TaskViews, TabPassesFromTheParameterListToTheTablesAndThePages)
{
    // Type 1 has a single table, while type 4 is paged, so both orders of focus are walked.
    for (int type : {1, 4}) {
        SCOPED_TRACE(type);
        auto *view = qobject_cast<TaskView *>(openWindow(WindowId::TaskView, {.fileStem = saved(type)}));
        ASSERT_NE(view, nullptr);
        QWidget *main = view->window();
        main->show();
        main->activateWindow();
        // Key presses go to the active window, so the walk waits up to 5000 ms for the main window
        // to become active.
        ASSERT_TRUE(waitUntil([main] { return QApplication::activeWindow() == main; }, 5000));
        QTableWidget *list = view->parameterList();
        list->setFocus();
        list->setCurrentCell(0, 1);
        // Each expected order ends at the list, which shows that Tab comes round to where it
        // started.
        const std::vector<QWidget *> expected =
            type == 4 ? std::vector<QWidget *>{view->pages()->tabBar(), view->page1Panel()->table(), list}
                      : std::vector<QWidget *>{view->tablePanel()->table(), list};
        EXPECT_EQ(tabWalkControls(expected.size()), expected);
        // Backtab from the list goes back to the control just before it in the walk.
        pressBacktab();
        EXPECT_EQ(QApplication::focusWidget(), expected[expected.size() - 2]);
        list->setFocus();
        pressKey(Qt::Key_Down);
        EXPECT_EQ(list->currentRow(), 1);
        // Closing the view here means the type 4 pass starts without the type 1 view open.
        mdi->closeAllSubWindows();
    }
}
