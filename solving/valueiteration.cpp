/*
 * Solves a variant model by relative value iteration with relaxation, then reads the plan out of
 * the policy it found. State 0 is the root: its best outcome action, valued with the previous
 * sweep, gives the reference g, and its own value is held at 0. Every other state takes its best
 * decision in a Gauss-Seidel sweep, reading new values where they already exist. The values sit in
 * one buffer with two slots per state that swap after each sweep. The root's policy is a positive
 * action number; every other state stores -(decision index + 1), which ExtractPlan decodes while
 * walking from the start state S-1 through the N stages.
 */
#include "solving/valueiteration.h"

#include "solving/statedecisions.h"
#include "solving/statesplit.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace {

// The best outcome action of state s, valued with the previous values (of
// state t: values[2t + slot]); false when the state has none.
bool bestOutcomeAction(const VariantModel &vm, qint32 s, const double *values, int slot, double &best, qint32 &bestNo)
{
    if (size_t(s) >= vm.ActionCount.size() || vm.ActionCount[size_t(s)] < 1)
        return false;
    // The row range is capped at the size of the outcome table, so a count that is too large
    // cannot read past its end.
    const qint64 first = s, end = std::min<qint64>(first + vm.OutcomeCount[size_t(s)], qint64(vm.OutcomeCount.size()));
    bool have = false;
    qint32 actionNo = 0;
    double sum = 0, reward = 0;
    // Closes the current action: its value is the probability-weighted sum plus its reward.
    // Because the test is strict, a tie keeps the earlier action.
    auto finish = [&]() {
        if (actionNo == 0)
            return;
        const double value = sum + reward;
        if (!have || value > best) {
            best = value;
            bestNo = actionNo;
            have = true;
        }
    };
    qint32 counted = 0;
    for (qint64 r = first; r < end; ++r) {
        // A nonzero marker starts a new action. Actions are numbered 1, 2, … in the order found,
        // not by the stored number, and rows before the first marker count for nothing.
        if (vm.OutcomeActionNo[size_t(r)] != 0) {
            finish();
            ++counted;
            actionNo = counted;
            sum = 0;
            reward = vm.ExpectedReward[size_t(r)];
        }
        if (actionNo != 0)
            sum += vm.Probability[size_t(r)] * values[2 * size_t(vm.OutcomeTarget[size_t(r)]) + size_t(slot)];
    }
    finish();
    return have;
}

} // namespace

IterationResult RelativeValueIteration(const SolverTaskModel &t, VariantModel &vm, const SchemeParameters &p,
                                       IterationBuffers *buffers, StateSplit *split)
{
    IterationResult res;
    // The rewards are computed before any decisions are valued.
    ComputeActionRewards(vm);
    const qint32 S = vm.S;
    IterationBuffers local;
    // Buffers passed in by the caller are reused across variants; without them, a local buffer
    // lives only for this call.
    IterationBuffers &b = buffers ? *buffers : local;
    // Each state's previous and new value side by side; the two slots swap
    // roles after every sweep. The previous values start at 0.
    b.Values.assign(2 * size_t(S), 0.0);
    res.Policy.assign(size_t(S), 0);

    // Example with w = 0.8: invW 1.25, invWm1 0.25, omw 0.2. With w = 1 these become 1, 0 and 0,
    // which is a plain update.
    const double w = p.RelaxationCoefficient;
    const double invW = 1 / w;
    const double invWm1 = 1 / w - 1;
    const double omw = 1 - w;
    const long double crit = p.StopCriterion;
    const qint32 checkEvery = std::max<qint32>(1, p.CheckSparseness); // the run's check keeps it at 1 or more
    const StateDecisions decisions(t, vm);
    const qint32 X = vm.Bounds.X, Y = vm.Bounds.Y;
    qint32 *policy = res.Policy.data();
    double *const values = b.Values.data();
    int old = 0, now = 1; // the slots of the previous and the new values
    // The states of a stage read the new values of the stage after it (and of
    // the root) only: with a split, the stages are swept one after another and
    // the states of each side by side.
    const bool splitStages = split && split->members() > 1 && vm.N >= 1 && vm.stageSize() * vm.N + 2 == S;

    qint32 sparse = 1;
    for (;;) {
        // Root: its outcome actions valued with the previous sweep's values.
        double g = 0;
        qint32 rootNo = 0;
        if (!bestOutcomeAction(vm, 0, values, old, g, rootNo)) {
            res.Status = IterationRootWithoutAction;
            return res;
        }
        res.G = g;
        // The root's new value is held at 0, so every other value is relative to it.
        values[now] = 0;
        policy[0] = rootNo;
        const double wg = w * g;

        // The states [from, to): false when one has no decision.
        auto sweep = [&](qint64 from, qint64 to) {
            PhaseState st = vm.state(qint32(from));
            for (qint32 s = qint32(from); s < to; ++s) {
                double best = 0;
                qint32 count = 0, bestIdx = 0;
                const double *const newValue = values + now, *const oldValue = values + old;
                decisions.of(st, [&](qint32 target, double reward, qint32, qint32) {
                    // The target's new value (already from this sweep where it was swept) is
                    // scaled by 1/w, and the relaxation share of its previous value is taken off.
                    const double value = (invW * newValue[2 * target] + reward) - invWm1 * oldValue[2 * target];
                    // A tie keeps the first decision, so the policy does not depend on order
                    // within equal values.
                    const bool better = count == 0 || value > best;
                    best = better ? value : best;
                    bestIdx = better ? count : bestIdx;
                    ++count;
                });
                if (count == 0)
                    return false;
                policy[s] = -(bestIdx + 1);
                values[2 * s + now] = w * (best + g) + omw * values[2 * s + old] - wg;
                // st advances in step with s, which is why a sweep goes through its range strictly
                // in order.
                nextState(st, X, Y);
            }
            return true;
        };
        bool everyStateActs = true;
        if (splitStages) {
            // Stage N first (it leads to the root only), down to stage 1, then the start state.
            std::atomic<bool> stateWithoutAction{false};
            // The flag is checked only between stages, so pieces already running in a stage finish
            // before the loop stops.
            for (qint32 c = vm.N; c >= 1 && !stateWithoutAction.load(); --c) {
                const qint64 from = vm.stageFirst(c);
                split->run(vm.stageSize(), [&](qint64 b, qint64 e) {
                    if (!sweep(from + b, from + e))
                        stateWithoutAction.store(true);
                });
            }
            // The start state is swept last and alone, once every stage has its new values.
            everyStateActs = !stateWithoutAction.load() && sweep(S - 1, S);
        } else {
            everyStateActs = sweep(1, S);
        }
        if (!everyStateActs) {
            res.Status = IterationStateWithoutAction;
            return res;
        }
        ++res.Sweeps;

        // Convergence and the limit are tested only every checkEvery sweeps. With checkEvery 3 and
        // limit 10, the run stops at sweep 12 at the latest.
        if (sparse == checkEvery) {
            bool converged = true;
            for (qint32 s = 0; s < S; ++s) {
                const long double a = values[2 * size_t(s) + now], c = values[2 * size_t(s) + old];
                // The change is measured against the mean of the two values, and 1e-10 keeps a
                // pair of zeros from dividing by zero. For 1.01 against 1.00: 0.01/1.005 ≈
                // 0.00995.
                if (fabsl(a - c) / (fabsl(a + c) / 2 + 1e-10L) > crit) {
                    converged = false;
                    break;
                }
            }
            if (converged) {
                // A converged run whose reference is above kInfeasibleReference returns with the
                // status left at its default; otherwise it is marked infeasible.
                if (g > kInfeasibleReference)
                    return res;
                res.Status = IterationInfeasible;
                return res;
            }
            if (res.Sweeps >= p.IterationLimit) {
                res.Status = IterationLimitReached;
                return res;
            }
            sparse = 1;
        } else {
            ++sparse;
        }
        std::swap(old, now);
    }
}

bool ExtractPlan(const SolverTaskModel &t, const VariantModel &vm, const IterationResult &r, QList<PlanItem> &items,
                 qint32 *policyMet)
{
    items = QList<PlanItem>(t.N);
    const qint32 X = vm.Bounds.X, Y = vm.Bounds.Y;
    qint32 s = vm.S - 1;
    qint64 m = 0, y = 0, b = 0, a = 0;
    for (int i = 1; i <= t.N; ++i) {
        // A positive policy value, such as the root's, has no decision index and ends the walk
        // with false.
        const qint32 pol = r.Policy[size_t(s)];
        const std::optional<DecisionChoice> decision =
            pol < 0 ? decisionChoice(t, vm, s, -pol - 1) : std::optional<DecisionChoice>();
        if (!decision) {
            if (policyMet)
                *policyMet = pol;
            return false;
        }
        const qint32 choiceNo = decision->ChoiceNo;
        const qint32 saleNo = decision->SaleVariantNo;
        const ChoiceList L = vm.choices(i - 1);
        // A choice number below 1 reads as the first choice.
        const size_t ci = size_t(std::max(choiceNo, 1) - 1);
        PlanItem &item = items[i - 1];
        item.TypeNo = i;
        item.Quantity = t.ModelState == 3 ? 0 : L.Quantity[ci];
        item.SaleVariantNo = saleNo;
        if (!t.Stochastic) {
            b = L.CostUnits[ci];
            if (t.ModelState == 2)
                a = L.SimplePayback[ci];
        } else {
            // The table holds one row per choice and one column per sales variant. With 3
            // variants, ci 1 and sale variant 2, the cell is 4.
            const size_t cell = ci * size_t(L.Variants) + size_t(std::max(saleNo, 1) - 1);
            if (t.ModelState != 3)
                b = L.CostUnits[ci];
            if (t.ModelState != 1 && cell < L.PaybackUnits.size())
                a = L.PaybackUnits[cell];
        }
        // The last stage leads to no next state, so nothing more is accumulated.
        if (i == t.N)
            return true;
        // m is capped at X, so with X = 10, m = 8 and b = 5 it becomes 10. y is kept within 0..Y,
        // and a negative m is read as 0 for the state number.
        m = std::min<qint64>(X, m + b);
        y = std::clamp<qint64>(y + a, 0, Y);
        s = vm.stateNumber(qint32(std::max<qint64>(m, 0)), qint32(y), i);
    }
    return true;
}
