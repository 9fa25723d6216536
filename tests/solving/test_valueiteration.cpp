/*
 * Tests RelativeValueIteration and ExtractPlan on small hand-built tasks, checking the model
 * layout, statuses, sweep counts, tie-breaking and a plan walk that fails partway. They also run
 * 60 seeded random tasks and require bit-for-bit agreement with plainIteration. plainIteration is
 * a plain reference version of the relaxed relative value iteration. It reads decisions that
 * BuildStateGraph has laid out in FirstDecision, Target and Reward, and reports status, sweeps,
 * gain and policy with the same encoding as the fast version.
 */
#include "tests/solving/solvertasks.h"
#include "tests/solving/solvevariant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace {

// The iteration written plainly: every decision valued from Vnew and V,
// V := Vnew copied after each sweep, the test on every CheckSparseness-th sweep.
IterationResult plainIteration(VariantModel &vm, const SchemeParameters &p)
{
    IterationResult res;
    // Fills ExpectedReward, which the gain below reads for the root's action, so it must run
    // before the loop.
    ComputeActionRewards(vm);
    const qint32 S = vm.S;
    std::vector<double> V(size_t(S), 0.0), Vnew(size_t(S), 0.0);
    res.Policy.assign(size_t(S), 0);
    const double w = p.RelaxationCoefficient;
    // Counts the sweeps since the last convergence check; with CheckSparseness 5 the checks fall
    // on sweeps 5, 10, 15 and so on.
    int sparse = 1;
    for (;;) {
        if (vm.ActionCount[0] < 1) {
            res.Status = 1;
            return res;
        }
        // The gain comes from root state 0 alone: its single action's probability times the
        // previous value of its outcome target, plus the expected reward. State 0 then keeps value
        // 0 and policy 1.
        const double g = vm.Probability[0] * V[size_t(vm.OutcomeTarget[0])] + vm.ExpectedReward[0];
        res.G = g;
        Vnew[0] = 0;
        res.Policy[0] = 1;
        for (qint32 s = 1; s < S; ++s) {
            const qint32 d0 = vm.FirstDecision[size_t(s)], n = vm.decisionCount(s);
            if (n < 1) {
                res.Status = 2;
                return res;
            }
            double best = 0;
            qint32 bestNo = 0;
            for (qint32 i = 0; i < n; ++i) {
                const qint32 t = vm.Target[size_t(d0 + i)];
                // Vnew[t] already holds this sweep's value when t < s, and the previous sweep's
                // value otherwise, because V was copied into Vnew. With w = 1 this reduces to
                // Vnew[t] + reward. With w = 0.5 it is 2·Vnew[t] + reward − V[t].
                const double value = (1 / w) * Vnew[size_t(t)] + vm.Reward[size_t(d0 + i)] - (1 / w - 1) * V[size_t(t)];
                // A strict comparison keeps the first of equal values, so ties go to the lowest
                // decision. The choice is stored as −(i+1): −3 means the third decision.
                if (i == 0 || value > best) {
                    best = value;
                    bestNo = -(i + 1);
                }
            }
            const double b = best + g;
            res.Policy[size_t(s)] = bestNo;
            // g is added into b and w·g taken back out; in floating point this is not a no-op, so
            // the same order of operations is needed for bit-exact agreement with the fast sweep.
            Vnew[size_t(s)] = w * b + (1 - w) * V[size_t(s)] - w * g;
        }
        ++res.Sweeps;
        if (sparse == p.CheckSparseness) {
            bool converged = true;
            for (qint32 s = 0; s < S; ++s) {
                const long double a = Vnew[size_t(s)], c = V[size_t(s)];
                // Relative change with a floor of 1e-10 on the denominator. Two zeros give 0/1e-10
                // = 0 and pass, which is why a cycle worth nothing converges at its first check.
                if (fabsl(a - c) / (fabsl(a + c) / 2 + 1e-10L) > (long double)p.StopCriterion)
                    converged = false;
            }
            if (converged) {
                // A converged run whose gain is at or below −10,000,000 is reported as status 4
                // instead of solved.
                if (g <= -10000000.0)
                    res.Status = 4;
                return res;
            }
            // The limit is only tested at check sweeps, so limit 12 with checks every 5 sweeps
            // stops at 15.
            if (res.Sweeps >= p.IterationLimit) {
                res.Status = 3;
                return res;
            }
            sparse = 1;
        } else {
            ++sparse;
        }
        // The copy comes after the check, so each check compares this sweep's values with the
        // previous sweep's.
        V = Vnew;
    }
}

// Compares object representations, so 0.0 and −0.0 differ here although == calls them equal.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// One simple type whose trailing three arguments to simpleTask default to 1, 1 and the given rate;
// own and credit fill the single money row.
SolverInputFile smallCase(qint32 own = 2, qint32 credit = 0, double rate = 0)
{
    return simpleTask({{0, 2, 3, 1}}, {{own, credit}}, 1, 1, rate);
}

} // namespace

TEST(RelativeValueIteration, CompleteSmallCase)
{
    const SolvedVariant r = solveVariant(smallCase(), 0);
    const VariantModel &m = r.Model;
    // Five states: root 0, last-stage states 1 to 3 (0, 1 or 2 units held) and start state 4.
    ASSERT_EQ(m.S, 5);
    // The start state (4) buys 0, 1 or 2 units.
    ASSERT_EQ(m.decisionCount(4), 3);
    const qint32 d = m.FirstDecision[4];
    EXPECT_EQ(m.Target[d], 1);
    EXPECT_EQ(m.Target[d + 1], 2);
    EXPECT_EQ(m.Target[d + 2], 3);
    EXPECT_EQ(m.Reward[d], 0.0);
    // Each unit bought adds 3 to the decision's reward.
    EXPECT_EQ(m.Reward[d + 1], 3.0);
    EXPECT_EQ(m.Reward[d + 2], 6.0);
    // The last-stage states pay for what was bought.
    EXPECT_EQ(m.Reward[m.FirstDecision[1]], 0.0);
    EXPECT_EQ(m.Reward[m.FirstDecision[2]], -1.0);
    EXPECT_EQ(m.Reward[m.FirstDecision[3]], -2.0);

    EXPECT_EQ(r.Result.Status, IterationSolved);
    EXPECT_EQ(r.Result.Sweeps, 5);
    // Buying 2 units gives 2·3 − 2·1 = 4, and five sweeps reach 3.9996. Printed with two decimals
    // this shows as 4.00.
    EXPECT_NEAR(r.Result.G, 3.9996, 5e-5);
    EXPECT_EQ(QString::asprintf("%-.2f", r.Result.G), QStringLiteral("4.00"));
    // −3 encodes the third decision of state 4, buying 2 units.
    EXPECT_EQ(r.Result.Policy[4], -3);
    ASSERT_TRUE(r.PlanOk);
    EXPECT_EQ(r.Plan, (QList<PlanItem>{{1, 2, 0}}));

    // With half of the money on credit at 10 %, the interest lowers the cycle's reward.
    SchemeParameters tight;
    tight.StopCriterion = 1e-9;
    const SolvedVariant c = solveVariant(smallCase(1, 1, 10), 0, tight);
    // The cost of holding 2 units rises from −2 to −2.1 with credit at rate 10. The gain then
    // nears 6 − 2.1 = 3.9.
    EXPECT_DOUBLE_EQ(c.Model.Reward[c.Model.FirstDecision[3]], -2.1);
    EXPECT_EQ(c.Result.Status, IterationSolved);
    EXPECT_NEAR(c.Result.G, 3.9, 1e-6);
    EXPECT_EQ(c.Plan, (QList<PlanItem>{{1, 2, 0}}));
}

TEST(RelativeValueIteration, BudgetForTheMinimumOnly)
{
    // Two units cost 3 money units, exactly the budget: the plan buys the minimum.
    SchemeParameters tight;
    tight.StopCriterion = 1e-9;
    // Type {2, 4, 3, 1.5} with budget 3: two units at 1.5 each use the whole budget, and the gain
    // is 2·3 − 3 = 3.
    const SolvedVariant r = solveVariant(simpleTask({{2, 4, 3, 1.5}}, {{3, 0}}), 0, tight);
    EXPECT_EQ(r.Result.Status, IterationSolved);
    EXPECT_EQ(r.Plan, (QList<PlanItem>{{1, 2, 0}}));
    EXPECT_NEAR(r.Result.G, 2 * 3 - 3, 1e-6);
}

TEST(RelativeValueIteration, StatusesAndSweepCounts)
{
    // Check sweeps 5, 10, 15: a variant still moving at sweep 15 stops there, not at 12.
    SchemeParameters slow;
    slow.RelaxationCoefficient = 0.1;
    slow.IterationLimit = 12;
    slow.StopCriterion = 1e-12;
    // At relaxation 0.1 and criterion 1e-12 the values are still moving at each check, so the run
    // ends by the limit.
    const SolvedVariant limit = solveVariant(smallCase(), 0, slow);
    EXPECT_EQ(limit.Result.Status, IterationLimitReached);
    EXPECT_EQ(limit.Result.Sweeps, 15);

    // A solved variant's sweep count is a multiple of CheckSparseness.
    SchemeParameters three;
    three.CheckSparseness = 3;
    // Checks then fall on sweeps 3, 6, 9 and so on, so a solved run ends on one of them.
    const SolvedVariant solved = solveVariant(smallCase(), 0, three);
    EXPECT_EQ(solved.Result.Status, IterationSolved);
    EXPECT_EQ(solved.Result.Sweeps % 3, 0);

    // Every plan breaks the budget: the minimum count costs more than the money.
    const SolvedVariant broke = solveVariant(simpleTask({{2, 3, 5, 1}}, {{1, 0}}), 0);
    EXPECT_EQ(broke.Result.Status, IterationInfeasible);
    EXPECT_LE(broke.Result.G, kInfeasibleReference);

    // A cycle worth nothing: 0 against 0 passes the test at the first check.
    const SolvedVariant zero = solveVariant(simpleTask({{0, 2, 0, 1}}, {{2, 0}}, 1, 2), 0);
    EXPECT_EQ(zero.Result.Status, IterationSolved);
    EXPECT_EQ(zero.Result.Sweeps, 5);
    EXPECT_EQ(zero.Result.G, 0.0);

    // A root without its action stops at once.
    SolverTaskModel t = makeTaskModel(smallCase());
    VariantModel vm;
    prepareVariant(t, 0, vm);
    // Zeroing the root's action count trips the first test of the sweep.
    vm.ActionCount[0] = 0;
    EXPECT_EQ(RelativeValueIteration(t, vm, {}).Status, IterationRootWithoutAction);
}

TEST(RelativeValueIteration, PlanWalkWithoutAChosenDecisionFails)
{
    SolvedVariant r = solveVariant(simpleTask({{0, 2, 3, 1}, {0, 2, 1, 1}}, {{3, 0}}), 0);
    ASSERT_TRUE(r.PlanOk);
    const SolverTaskModel t = makeTaskModel(simpleTask({{0, 2, 3, 1}, {0, 2, 1, 1}}, {{3, 0}}));
    // The state the walk reaches at stage 1 loses its decision: the items before it stay filled.
    const qint32 s1 = r.Model.stateNumber(r.Plan[0].Quantity, 0, 1);
    // Chosen decisions are stored as negative numbers, so 0 means none was chosen.
    r.Result.Policy[s1] = 0;
    QList<PlanItem> items;
    // Starts at −99 so that the later check shows ExtractPlan wrote the value.
    qint32 met = -99;
    EXPECT_FALSE(ExtractPlan(t, r.Model, r.Result, items, &met));
    EXPECT_EQ(met, 0);
    EXPECT_EQ(items[0], r.Plan[0]);
    EXPECT_EQ(items[1], PlanItem{});
}

TEST(RelativeValueIteration, TiesKeepTheFirstDecision)
{
    // Quantities 1 and 2 cost nothing in whole units and earn the same: the smaller one is kept.
    const SolvedVariant simple = solveVariant(simpleTask({{1, 3, 0, 0.4}}, {{5, 0}}), 0);
    EXPECT_EQ(simple.Result.Status, IterationSolved);
    EXPECT_EQ(quantities(simple.Plan), (QList<qint32>{1}));
    // Two equal sale variants: the lower one is kept.
    PieceTypeSpec t;
    t.Type = {0, 0, 0, 2, 0, 0, 0};
    t.Steps = {{1, 0, 1.0}};
    t.Variants = {{3, 1, 0}, {3, 1, 0}};
    const SolvedVariant piece = solveVariant(pieceTask({t}, {{4, 0}}), 0);
    EXPECT_EQ(piece.Result.Status, IterationSolved);
    ASSERT_EQ(piece.Plan.size(), 1);
    // Sale variants are numbered from 1 here, so 1 is the first of the two equal ones.
    EXPECT_EQ(piece.Plan[0].SaleVariantNo, 1);
}

TEST(RelativeValueIteration, SameBitsAsThePlainAlgorithm)
{
    // A fixed seed makes every round reproducible. round % 3 cycles through simple, piece and lot
    // tasks.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pick(0, 1000000);
    auto uni = [&](double lo, double hi) { return lo + (hi - lo) * pick(rng) / 1000000.0; };
    for (int round = 0; round < 60; ++round) {
        SolverInputFile f;
        const int kind = round % 3;
        // One to three types per task; the scheme parameters below are drawn at random as well.
        const int N = 1 + pick(rng) % 3;
        if (kind == 0) {
            QList<SimpleTypeSpec> types;
            for (int k = 0; k < N; ++k)
                types << SimpleTypeSpec{pick(rng) % 2, 2 + pick(rng) % 4, uni(0, 10), uni(0.5, 4)};
            f = simpleTask(types, {{qint32(pick(rng) % 15), qint32(pick(rng) % 5)}}, 1, 1 + pick(rng) % 2, uni(0, 20));
            if (pick(rng) % 2) {
                QList<double> ppi;
                for (int k = 0; k < N; ++k)
                    ppi << uni(0, 3);
                addPayback(f, {uni(0, 0.8)}, ppi);
            }
        } else if (kind == 1) {
            QList<PieceTypeSpec> types;
            for (int k = 0; k < N; ++k) {
                PieceTypeSpec t;
                t.Type = {pick(rng) % 3, pick(rng) % 2, 0, 1 + pick(rng) % 4, 0, 0, uni(0, 0.9)};
                t.Steps = {{1, 2, uni(1, 3)}, {3, 0, uni(0.5, 2)}};
                for (int j = 0; j < 1 + pick(rng) % 3; ++j)
                    t.Variants << SolverSaleVariant{uni(1, 6), uni(0.1, 3), 0};
                types << t;
            }
            f = pieceTask(types, {{qint32(pick(rng) % 12), qint32(pick(rng) % 4)}}, 1 + pick(rng) % 2, uni(0.5, 3));
            f.Header.MarkdownSale = pick(rng) % 2;
            f.Header.MaxUnsoldProbability = uni(0.3, 1);
        } else {
            QList<LotTypeSpec> types;
            for (int k = 0; k < N; ++k) {
                LotTypeSpec t;
                t.Type = {pick(rng) % 2, 0, 1 + pick(rng) % 3, uni(1, 3), uni(0, 0.5), 0, uni(0, 0.9)};
                for (int j = 0; j < 1 + pick(rng) % 3; ++j) {
                    t.Variants << SolverSaleVariant{uni(1, 8), 0, 0};
                    const double a = uni(0, 2), b = a + uni(0.1, 4);
                    t.Points << QList<SolverTablePoint>{{a, 0}, {b, 1}};
                }
                types << t;
            }
            f = lotTask(types, {{qint32(pick(rng) % 12), qint32(pick(rng) % 4)}}, 1 + pick(rng) % 2, uni(0.5, 4));
            f.Header.MarkdownSale = pick(rng) % 2;
            f.Header.MaxUnsoldProbability = uni(0.3, 1);
        }
        SchemeParameters p;
        p.RelaxationCoefficient = uni(0.2, 0.95);
        p.CheckSparseness = 1 + pick(rng) % 6;
        p.StopCriterion = uni(0.001, 0.1);
        p.IterationLimit = 10 + pick(rng) % 200;

        const SolverTaskModel t = makeTaskModel(f);
        // The sweep works the decisions out as it goes; the plain one reads them laid out.
        VariantModel a, b;
        prepareVariant(t, 0, a);
        BuildStateGraph(t, a);
        prepareVariant(t, 0, b);
        BuildStateGraph(t, b);
        ASSERT_EQ(a.totalDecisions(), a.Size) << round; // counted before the build, exactly
        const IterationResult fast = RelativeValueIteration(t, a, p);
        const IterationResult plain = plainIteration(b, p);
        ASSERT_EQ(fast.Status, plain.Status) << round;
        ASSERT_EQ(fast.Sweeps, plain.Sweeps) << round;
        // Equal gains are required bit for bit, not only within a tolerance.
        ASSERT_TRUE(sameBits(fast.G, plain.G)) << round << " " << fast.G << " " << plain.G;
        ASSERT_EQ(fast.Policy, plain.Policy) << round;
        // After the fast run every reward must still be finite.
        for (size_t s = 0; s < a.Reward.size(); ++s)
            ASSERT_TRUE(std::isfinite(a.Reward[s]));
    }
}
