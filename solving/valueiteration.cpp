#include "solving/valueiteration.h"

#include "solving/statesplit.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace {

// The best outcome action of state s, valued with the previous values;
// false when the state has none.
bool bestOutcomeAction(const VariantModel &vm, qint32 s, const double *V, double &best, qint32 &bestNo)
{
    if (size_t(s) >= vm.ActionCount.size() || vm.ActionCount[size_t(s)] < 1)
        return false;
    const qint64 first = s, end = std::min<qint64>(first + vm.OutcomeCount[size_t(s)], qint64(vm.OutcomeCount.size()));
    bool have = false;
    qint32 actionNo = 0;
    double sum = 0, reward = 0;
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
        if (vm.OutcomeActionNo[size_t(r)] != 0) {
            finish();
            ++counted;
            actionNo = counted;
            sum = 0;
            reward = vm.ExpectedReward[size_t(r)];
        }
        if (actionNo != 0)
            sum += vm.Probability[size_t(r)] * V[vm.OutcomeTarget[size_t(r)]];
    }
    finish();
    return have;
}

} // namespace

IterationResult RelativeValueIteration(VariantModel &vm, const SchemeParameters &p, IterationBuffers *buffers,
                                       StateSplit *split)
{
    IterationResult res;
    ComputeActionRewards(vm);
    const qint32 S = vm.S;
    IterationBuffers local;
    IterationBuffers &b = buffers ? *buffers : local;
    b.V.assign(size_t(S), 0.0);
    b.Vnew.resize(size_t(S)); // every sweep writes all of Vnew and Scaled
    b.Scaled.resize(2 * size_t(S));
    res.Policy.assign(size_t(S), 0);

    const double w = p.RelaxationCoefficient;
    const double invW = 1 / w;
    const double invWm1 = 1 / w - 1;
    const double omw = 1 - w;
    const long double crit = p.StopCriterion;
    const qint32 checkEvery = std::max<qint32>(1, p.CheckSparseness); // the run's check keeps it at 1 or more
    const qint32 *first = vm.FirstDecision.data();
    const qint32 *target = vm.Target.data();
    const double *reward = vm.Reward.data();
    qint32 *policy = res.Policy.data();
    double *V = b.V.data();
    double *Vnew = b.Vnew.data();
    double *scaled = b.Scaled.data();
    bool outcomeBeyondRoot = false;
    for (qint32 s = 1; s < S && size_t(s) < vm.ActionCount.size() && !outcomeBeyondRoot; ++s)
        outcomeBeyondRoot = vm.ActionCount[size_t(s)] >= 1;
    // The states of a stage read the new values of the stage after it (and of
    // the root) only: with a split, the stages are swept one after another and
    // the states of each side by side. Outcome actions beyond the root would
    // tie states across stages, so a model with them is swept in number order.
    const bool splitStages = split && split->members() > 1 && !outcomeBeyondRoot && vm.N >= 1
        && vm.stageSize() * vm.N + 2 == S;

    qint32 sparse = 1;
    for (;;) {
        // Root: its outcome actions valued with the previous sweep's values.
        double g = 0;
        qint32 rootNo = 0;
        if (!bestOutcomeAction(vm, 0, V, g, rootNo)) {
            res.Status = IterationRootWithoutAction;
            return res;
        }
        res.G = g;
        Vnew[0] = 0;
        policy[0] = rootNo;
        scaled[0] = invW * Vnew[0];
        scaled[1] = invWm1 * V[0];
        const double wg = w * g;

        // The states [from, to): false when one has no action.
        auto sweep = [&](qint64 from, qint64 to) {
            for (qint32 s = qint32(from); s < to; ++s) {
                double bestP = 0;
                qint32 noP = 0;
                const bool hasP = outcomeBeyondRoot && bestOutcomeAction(vm, s, V, bestP, noP);
                const qint32 d0 = first[s], d1 = first[s + 1];
                const bool hasD = d1 > d0;
                if (!hasP && !hasD)
                    return false;
                double bestD = 0;
                qint32 noD = 0;
                if (hasD) {
                    qint32 t = target[d0];
                    double best = (scaled[2 * t] + reward[d0]) - scaled[2 * t + 1];
                    qint32 bestIdx = d0;
                    for (qint32 d = d0 + 1; d < d1; ++d) {
                        t = target[d];
                        const double value = (scaled[2 * t] + reward[d]) - scaled[2 * t + 1];
                        if (value > best) {
                            best = value;
                            bestIdx = d;
                        }
                    }
                    bestD = best + g;
                    noD = -(bestIdx - d0 + 1);
                }
                double value;
                if (hasP && (!hasD || bestP > bestD)) {
                    value = bestP;
                    policy[s] = noP;
                } else {
                    value = bestD;
                    policy[s] = noD;
                }
                const double vs = w * value + omw * V[s] - wg;
                Vnew[s] = vs;
                scaled[2 * s] = invW * vs;
                scaled[2 * s + 1] = invWm1 * V[s];
            }
            return true;
        };
        bool everyStateActs = true;
        if (splitStages) {
            // Stage N first (it leads to the root only), down to stage 1, then the start state.
            std::atomic<bool> stateWithoutAction{false};
            for (qint32 c = vm.N; c >= 1 && !stateWithoutAction.load(); --c) {
                const qint64 from = vm.stageFirst(c);
                split->run(vm.stageSize(), [&](qint64 b, qint64 e) {
                    if (!sweep(from + b, from + e))
                        stateWithoutAction.store(true);
                });
            }
            everyStateActs = !stateWithoutAction.load() && sweep(S - 1, S);
        } else {
            everyStateActs = sweep(1, S);
        }
        if (!everyStateActs) {
            res.Status = IterationStateWithoutAction;
            return res;
        }
        ++res.Sweeps;

        if (sparse == checkEvery) {
            bool converged = true;
            for (qint32 s = 0; s < S; ++s) {
                const long double a = Vnew[s], c = V[s];
                if (fabsl(a - c) / (fabsl(a + c) / 2 + 1e-10L) > crit) {
                    converged = false;
                    break;
                }
            }
            if (converged) {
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
        std::swap(V, Vnew);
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
        const qint32 pol = r.Policy[size_t(s)];
        if (pol >= 0 || -pol > vm.decisionCount(s)) {
            if (policyMet)
                *policyMet = pol;
            return false;
        }
        const DecisionChoice decision = decisionChoice(t, vm, s, -pol - 1);
        const qint32 choiceNo = decision.ChoiceNo;
        const qint32 saleNo = decision.SaleVariantNo;
        const ChoiceList &L = vm.Choices[size_t(i - 1)];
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
            const size_t cell = ci * size_t(L.Variants) + size_t(std::max(saleNo, 1) - 1);
            if (t.ModelState != 3)
                b = L.CostUnits[ci];
            if (t.ModelState != 1 && cell < L.PaybackUnits.size())
                a = L.PaybackUnits[cell];
        }
        if (i == t.N)
            return true;
        m = std::min<qint64>(X, m + b);
        y = std::clamp<qint64>(y + a, 0, Y);
        s = vm.stateNumber(qint32(std::max<qint64>(m, 0)), qint32(y), i);
    }
    return true;
}
