// The wizard's phase-state count and the optimizer's check of a task's size
// are one count: for every fixture task, and for tasks near the bound, the
// count the tact page computes from the task equals the largest count the
// optimizer builds from the solver input the task saving writes.
#include "solving/solvervalidation.h"
#include "solving/stategraph.h"
#include "task/phasestates.h"
#include "task/tasksaving.h"
#include "tests/support/taskfixtures.h"

#include <gtest/gtest.h>

namespace {
qint64 optimizerCount(const TaskFixture &f)
{
    TaskFile task = f.Task;
    DbsiDatabase db = f.Database;
    completeTaskForSaving(task, f.WorkingTaskType, f.WorkingSupplementCode, db);
    if (!taskHasRiskLimits(task.Header.TaskType))
        task.VariationLimits = QList<double>(task.Header.VariantCount, 1e10);
    const auto in = buildSolverInput(task, db, f.supplement(), QStringLiteral("Shell (YE 2.2).eng"), ShellTables{});
    EXPECT_TRUE(in.ok()) << in.message().toStdString();
    const SolverTaskModel t = makeTaskModel(in.ok() ? *in : SolverInputFile{});
    qint64 largest = 0;
    for (int v = 0; v < t.H; ++v)
        largest = std::max(largest, variantBounds(t, v).StateCount);
    return largest;
}
} // namespace

TEST(PhaseStates, TheWizardsCountIsTheOptimizersOnEveryFixture)
{
    for (int type = 1; type <= 7; ++type) {
        for (double tact : {100.0, 7.0, 0.5}) {
            TaskFixture f = makeTaskFixture(type);
            f.Task.Header.Tact = tact;
            for (qint32 rounding : {0, 1, 2}) {
                f.Task.Header.RoundingMode = rounding;
                EXPECT_EQ(taskPhaseStateCount(f.Task), optimizerCount(f))
                    << "type " << type << " tact " << tact << " rounding " << rounding;
            }
        }
    }
}

TEST(PhaseStates, CountsNearAndFarBeyondTheBoundNeverWrap)
{
    TaskFixture f = makeTaskFixture(1);
    f.Task.Header.TypeCount = 1;
    f.Task.TypeSelections = {{1, 0, 1}};
    f.Task.InvestmentVariants = {{19997, 0}};
    f.Task.Header.VariantCount = 1;
    f.Task.Header.Tact = 1;
    EXPECT_EQ(taskPhaseStateCount(f.Task), 20000);
    EXPECT_EQ(optimizerCount(f), 20000);
    f.Task.InvestmentVariants = {{19998, 0}};
    EXPECT_EQ(taskPhaseStateCount(f.Task), 20001);
    EXPECT_EQ(optimizerCount(f), 20001);
    // Amounts whose tacts pass 32 bits: the count saturates far above the
    // bound instead of wrapping below it.
    f.Task.InvestmentVariants = {{1e8, 1e8}};
    f.Task.Header.Tact = 0.01;
    EXPECT_GT(taskPhaseStateCount(f.Task), kPhaseStateLimit);
    EXPECT_EQ(phaseStateCount({std::numeric_limits<qint64>::max() / 4, std::numeric_limits<qint64>::max() / 4}, 1000),
              std::numeric_limits<qint64>::max());
    EXPECT_EQ(paybackModelState(2, -1), 3);
    EXPECT_EQ(paybackModelState(-1, 2), 2);
    EXPECT_EQ(paybackModelState(-1, 0), 1);
}
