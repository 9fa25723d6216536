// The statistics menu as a user works it: build the statistics of a solved
// task, then view them through the task picker and the criteria window; the
// active statistics view enables the statistics print and export commands.

#include "frame/ui/mainwindow.h"
#include "frame/ui/shared.h"
#include "frame/ui/taskpickerwindow.h"
#include "frame/ui/windowregistry.h"
#include "stats/ui/builderwindow.h"
#include "stats/ui/criteriawindow.h"
#include "stats/ui/statisticsview.h"
#include "tests/support/solvedtasks.h"
#include "tests/support/windowtest.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Each test starts on the main window with solved tasks already in place, and the helpers work
// only through its menu actions, the modal windows they open and the MDI area. buildStatistics
// must run for a code before viewStatistics can find its statistics.
class StatisticsRoad : public WindowTest {
protected:
    // Set by SetUp. It stays null only when startOnSolvedTasks gave nothing, and then the fatal
    // assertion in SetUp keeps the test body from running.
    MainWindow *main = nullptr;

    void SetUp() override
    {
        WindowTest::SetUp();
        main = startOnSolvedTasks();
        ASSERT_NE(main, nullptr);
    }
    void buildStatistics(const QString &code)
    {
        // The action is enabled by hand before it is triggered, so the test does not depend on the
        // enabled state the menu happens to hold at that moment.
        main->menu().createStatisticsAction->setEnabled(true);
        main->menu().createStatisticsAction->trigger();
        auto *builder = qobject_cast<StatisticsBuilderWindow *>(modalWindow());
        ASSERT_NE(builder, nullptr);
        builder->codeEdit()->setText(code);
        builder->cyclesEdit()->setText(QStringLiteral("500"));
        builder->startButton()->click();
        // The run goes on the builder's worker, so the test waits on running() for up to 120000
        // ms. Asserting on the wait's result stops the test at a hung run instead of letting it
        // read a half-finished state.
        ASSERT_TRUE(waitUntil([builder] { return !builder->running(); }, 120000));
        // Only the first 20 characters are compared. The built message can carry more text after
        // the part that statisticsBuiltMessage gives, as the startsWith checks of the window tests
        // also allow.
        ASSERT_EQ(lastMessage().left(20), statisticsBuiltMessage(code, appState().Shell).left(20));
        // Closing the builder through Exit and flushing the events must leave no modal window, so
        // the next menu command opens its own window and modalWindow() does not return this one.
        builder->exitButton()->click();
        flush();
        EXPECT_EQ(modalWindow(), nullptr);
    }
    // Returns null at the first step that fails (no picker, no matching task, no criteria window,
    // no active view). The caller's assertion then reports the criterion and the last message box.
    StatisticsView *viewStatistics(const QString &code, int criterion)
    {
        main->menu().viewStatisticsAction->setEnabled(true);
        main->menu().viewStatisticsAction->trigger();
        auto *picker = qobject_cast<TaskPickerWindow *>(modalWindow());
        if (!picker)
            return nullptr;
        // Picker rows are matched by a prefix made of "[" and the task code. With "[FIXT02" the
        // row of FIXT02 is found whatever text follows the code.
        const auto found = picker->taskList()->findItems(QStringLiteral("[") + code, Qt::MatchStartsWith);
        if (found.isEmpty())
            return nullptr;
        picker->taskList()->setCurrentItem(found.first());
        picker->okButton()->click();
        flush();
        CriteriaWindow *criteria = topLevel<CriteriaWindow>();
        if (!criteria)
            return nullptr;
        // Criterion 0 needs no threshold. Any other criterion is given the threshold 0, a number
        // the criteria window accepts, so OK opens the view.
        if (criterion > 0) {
            criteria->criterionButton(criterion)->click();
            criteria->thresholdEdit()->setText(QStringLiteral("0"));
        }
        criteria->okButton()->click();
        flush();
        // The new view is expected as the active MDI subwindow. A criteria window that refused and
        // stayed open leaves no new view, and the cast then gives null.
        QMdiSubWindow *sub = mdiArea()->activeSubWindow();
        return sub ? qobject_cast<StatisticsView *>(sub->widget()) : nullptr;
    }
};

} // namespace

// FIXT02 (risk variation) and FIXT03 (payback condition) are both built first. FIXT02 is then
// opened once per criterion without closing earlier views.
TEST_F(StatisticsRoad, BuiltStatisticsOpenWithEachCriterion)
{
    buildStatistics(QStringLiteral("FIXT02"));
    buildStatistics(QStringLiteral("FIXT03"));
    for (int criterion = 0; criterion <= 3; ++criterion) {
        StatisticsView *v = viewStatistics(QStringLiteral("FIXT02"), criterion);
        ASSERT_NE(v, nullptr) << criterion << " " << lastMessage().toStdString();
        EXPECT_EQ(v->model().Class, StatisticsClass::RiskVariation);
        EXPECT_EQ(v->model().Criteria.Criterion, criterion);
        // The menu state is refreshed by hand for the view now active, before the export and print
        // actions are checked.
        main->updateStatisticsMenu();
        EXPECT_TRUE(main->menu().exportStatisticsAction->isEnabled());
        EXPECT_TRUE(main->menu().printStatisticsAction->isEnabled());
    }
    // Four views with their own criteria are open at once.
    EXPECT_EQ(mdiArea()->subWindowList().size(), 4);
    // The payback-condition task opens with criterion 0. Unlike a risk-variation view, its column
    // 4 is not collapsed.
    StatisticsView *payback = viewStatistics(QStringLiteral("FIXT03"), 0);
    ASSERT_NE(payback, nullptr);
    EXPECT_EQ(payback->model().Class, StatisticsClass::PaybackCondition);
    EXPECT_FALSE(payback->model().Columns[4].Collapsed);
    // Only the builder's two success boxes were shown. A refusal while any of the five views
    // opened would add a message.
    EXPECT_EQ(messages.size(), 2); // the two success boxes of the builder
}
