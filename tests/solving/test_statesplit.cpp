// A wide variant shared out over a team of threads: the parts cover every
// state once, and the graph, the values and the plan are those of one thread;
// the run picks its threads from the work.

#include "solving/optimizationrun.h"
#include "solving/statesplit.h"
#include "tests/solving/solvertasks.h"
#include "tests/solving/solvevariant.h"
#include "tools/taskshapes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

// A trace label paired with a solver input.
struct SplitCase {
    const char *name;
    SolverInputFile input;
};

// Builds four tasks whose stages must hold at least 1024 states each, which the team test asserts,
// so a split has work to share.
QList<SplitCase> splitCases()
{
    QList<SplitCase> out;
    // Stages of 3001 states, income minus the cost of credit.
    out << SplitCase{"simple, credit", simpleTask({{0, 9, 70, 50}, {1, 6, 45, 31}, {0, 9, 81, 60}},
                                                  {{2600, 400}, {3000, 0}}, 1, 1, 12)};
    // Payback of the invested money: stages of (X + 1)(Y + 1) states with Y > 0.
    SolverInputFile payback = simpleTask({{0, 5, 30, 17}, {0, 5, 22, 13}, {0, 4, 41, 23}}, {{99, 0}}, 1, 1, 0);
    addPayback(payback, {0.2}, {3.1, 2.7, 4.4});
    out << SplitCase{"simple, payback", payback};
    // A stage whose type has no choice: its states have no action.
    out << SplitCase{"state without action", simpleTask({{0, 5, 30, 17}, {3, 2, 22, 13}}, {{2999, 0}})};
    PieceTypeSpec piece;
    piece.Type = {2, 1, 0, 20, 3, 4, 0.6};
    piece.Steps = {{1, 5, 22.0}, {6, 12, 20.0}, {13, 0, 18.0}};
    piece.Variants = {{26, 3.0, 0}, {28.5, 2.4, 0}, {31, 1.8, 0}};
    out << SplitCase{"piece sales", pieceTask({piece, piece, piece}, {{2500, 0}}, 1, 6)};
    return out;
}

} // namespace

// For each team size, length n and minimum part, run must hand every index in [0, n) to exactly
// one call. For n = 0 only the part bound is checked.
TEST(StateSplit, PartsCoverEveryIndexOnce)
{
    for (const int members : {1, 2, 3, 8}) {
        StateSplit split(members);
        for (const qint64 n : {qint64(0), qint64(1), qint64(7), qint64(1000), qint64(5001)}) {
            for (const qint64 minPart : {qint64(1), qint64(512)}) {
                // Parts may run on different threads at once, so the counters are atomic.
                std::vector<std::atomic<int>> seen(static_cast<size_t>(n));
                std::atomic<int> parts{0};
                split.run(n, [&](qint64 b, qint64 e) {
                    ++parts;
                    for (qint64 i = b; i < e; ++i)
                        ++seen[size_t(i)];
                }, minPart);
                for (qint64 i = 0; i < n; ++i)
                    ASSERT_EQ(seen[size_t(i)].load(), 1) << members << " " << n << " " << i;
                // At most four parts per member and no more parts than whole minPart pieces. The
                // bound never drops below 1: n = 7 with minPart 512 gives 0, raised to 1.
                EXPECT_LE(parts.load(), std::max<qint64>(1, std::min<qint64>(4 * members, n / minPart)));
            }
        }
    }
}

// Builds and iterates each variant with teams of 2 and 5 and demands exact equality with the
// one-thread solveVariant result.
TEST(StateSplit, TeamBuildsAndSolvesAsOneThread)
{
    for (const SplitCase &c : splitCases()) {
        SCOPED_TRACE(c.name);
        const SolverTaskModel t = makeTaskModel(c.input);
        for (int v = 0; v < t.H; ++v) {
            const SolvedVariant alone = solveVariant(t, v);
            ASSERT_GE(alone.Model.stageSize(), 1024) << "the stages must be wide enough to be split";
            for (const int members : {2, 5}) {
                StateSplit split(members);
                VariantModel vm;
                IterationBuffers buffers;
                ASSERT_TRUE(prepareVariant(t, v, vm));
                // The graph is built through the split, and the decisions it lays out must match
                // the lone build entry for entry.
                BuildStateGraph(t, vm, &split);
                EXPECT_EQ(vm.FirstDecision, alone.Model.FirstDecision);
                EXPECT_EQ(vm.Target, alone.Model.Target);
                EXPECT_EQ(vm.Reward, alone.Model.Reward);
                const IterationResult r = RelativeValueIteration(t, vm, {}, &buffers, &split);
                EXPECT_EQ(r.Status, alone.Result.Status);
                EXPECT_EQ(r.Sweeps, alone.Result.Sweeps);
                // Gain is compared with EXPECT_EQ, so splitting must not change rounding.
                EXPECT_EQ(r.G, alone.Result.G);
                // The policy is compared only for solved runs.
                if (r.Status == IterationSolved) {
                    EXPECT_EQ(r.Policy, alone.Result.Policy);
                }
            }
        }
    }
    // Index 2 is the "state without action" case; this confirms that its solo run really ends with
    // that status.
    EXPECT_EQ(solveVariant(splitCases()[2].input, 0).Result.Status, IterationStateWithoutAction);
}

// variantThreads turns a task and a thread count into a worker count and a team size per worker.
TEST(VariantThreads, ChosenFromTheWork)
{
    struct Case {
        const char *name;
        SolverInputFile input;
        int threads;
        VariantThreads want;
    } cases[] = {
        {"a small task stays on the caller", simpleTask({{0, 3, 2, 1}}, {{10, 0}, {12, 0}}), 8, {1, 1}},
        {"one thread asked for", wideSolverTask(), 1, {1, 1}},
        {"wide stages, more variants than threads: a variant to each", wideSolverTask(), 8, {8, 1}},
        {"wide stages on two threads: two models", wideSolverTask(), 2, {2, 1}},
        {"narrow stages: variants side by side", deepSolverTask(), 8, {8, 1}},
        {"no more workers than variants", deepSolverTask(), 64, {16, 1}},
        {"fewer variants than threads: a team to each", simpleTask({{0, 9, 7, 5}}, {{16400, 0}, {16400, 0}}), 8, {2, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const VariantThreads got = variantThreads(makeTaskModel(c.input), c.threads);
        EXPECT_EQ(got.Workers, c.want.Workers);
        EXPECT_EQ(got.SplitMembers, c.want.SplitMembers);
    }
}
