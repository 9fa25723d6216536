#pragma once
// The decisions of a state, made from its variant's offers: the one rule that
// BuildStateGraph lays out in arrays and that the value iteration's sweep
// walks without storing them.

#include "solving/stategraph.h"

#include <algorithm>

// What buying for m money units costs the cycle: the money, and the credit
// rate on what goes beyond the variant's own funds.
inline double costCharge(const SolverTaskModel &t, const VariantModel &vm, qint32 m)
{
    const SolverInputFile &in = t.In;
    const qint32 o = vm.V < in.OwnFundsUnits.size() ? in.OwnFundsUnits[vm.V] : 0;
    const double mu = in.Header.MoneyUnit;
    const double rho = in.Header.CreditRate;
    if (o < m)
        return -(double(m) + double(qint64(m) - o) * rho / 100) * mu;
    return -double(m) * mu;
}

// The payback coefficient of variant v (0 where the input has none).
inline double paybackCoefficient(const SolverTaskModel &t, int v)
{
    return v < t.In.PaybackCoefficient.size() ? t.In.PaybackCoefficient[v] : 0.0;
}

// Payback y falls short of the coefficient's share of the money m spent.
inline bool paybackShort(qint64 y, qint64 m, double coefficient)
{
    return m >= 1 && double(y) / double(m) < coefficient - 1e-8;
}

// The reward of the one decision of a last-stage state (to the root).
inline double lastStageReward(const SolverTaskModel &t, const VariantModel &vm, qint32 m, qint32 y, double coefficient)
{
    const SolverInputHeader &h = t.In.Header;
    if (!t.Stochastic) {
        if (t.ModelState == 2)
            return paybackShort(y, m, coefficient) ? kInfeasibleReward : 0.0;
        return h.Objective == 1 ? costCharge(t, vm, m) : 0.0;
    }
    if (t.ModelState == 3)
        return y < vm.Bounds.Y ? kInfeasibleReward : 0.0;
    if (t.ModelState == 2 && paybackShort(y, m, coefficient))
        return kInfeasibleReward;
    if (h.Objective == 1)
        return (h.SaleTermAccounting == 1 && h.MarkdownSale == 0) ? 0.0 : costCharge(t, vm, m);
    return 0.0;
}

// What every state's decisions are made of: the offers of each type and the
// variant's bounds (prepareVariant() has run).
struct StateDecisions {
    const SolverTaskModel &t;
    const VariantModel &vm;
    qint64 X = 0, Y = 0, stageSize = 0;
    double coefficient = 0;
    bool countsPayback = false;
    qint32 infeasibleSale = 0;

    StateDecisions(const SolverTaskModel &task, const VariantModel &model)
        : t(task), vm(model), X(model.Bounds.X), Y(model.Bounds.Y), stageSize(model.stageSize()),
          coefficient(paybackCoefficient(task, model.V)),
          countsPayback(task.ModelState == 2 || (task.Stochastic && task.ModelState == 3)),
          infeasibleSale(task.Stochastic ? 1 : 0)
    {
    }

    // Hands the decisions of state st (not the root), in their order, to
    // add(target, reward, choiceNo, saleVariantNo).
    template <class Add>
    void of(const PhaseState &st, Add &&add) const
    {
        const qint64 m = st.MoneyUsed, y = st.PaidBack;
        const int c = st.Stage, N = t.N;
        if (c == N) {
            add(0, lastStageReward(t, vm, qint32(m), qint32(y), coefficient), 0, 0);
            return;
        }
        const qint32 k = c + 1;
        // Type k's choices read straight from the flat arrays: this runs for every state of every sweep.
        const ChoiceArrays &choices = vm.Choices;
        const qint32 first = choices.FirstChoice[size_t(c)];
        if (first == choices.FirstChoice[size_t(c) + 1])
            return;
        if (X < m + choices.CostUnits[size_t(first)]) {
            add(0, kInfeasibleReward, 1, infeasibleSale);
            return;
        }
        // State (m', y', k) has the number 1 + (N - k)(X + 1)(Y + 1) + y'(X + 1) + m'.
        // An offer is affordable when 0 <= cost <= X - m (one unsigned test).
        const qint64 base = 1 + qint64(N - k) * stageSize;
        const quint32 room = quint32(X - m);
        const Offer *offer = vm.Offers.data() + vm.FirstOffer[size_t(c)];
        const Offer *end = vm.Offers.data() + vm.FirstOffer[size_t(c) + 1];
        if (!countsPayback && vm.OffersByCost[size_t(c)]) { // y' = 0, the affordable offers first
            for (const qint64 at = base + m; offer != end && quint32(offer->Cost) <= room; ++offer)
                add(qint32(at + offer->Cost), offer->Reward, offer->ChoiceNo, offer->SaleVariantNo);
            return;
        }
        if (!countsPayback) { // y' = 0
            for (const qint64 at = base + m; offer != end; ++offer)
                if (quint32(offer->Cost) <= room)
                    add(qint32(at + offer->Cost), offer->Reward, offer->ChoiceNo, offer->SaleVariantNo);
            return;
        }
        const bool lastPaybackTest = t.ModelState == 2 && k == N;
        for (; offer != end; ++offer) {
            const Offer &d = *offer;
            if (quint32(d.Cost) > room)
                continue;
            const qint64 m2 = m + d.Cost;
            const qint64 y2 = std::clamp<qint64>(y + d.Pay, 0, Y);
            if (lastPaybackTest && paybackShort(y2, m2, coefficient))
                add(0, kInfeasibleReward, d.ChoiceNo, d.SaleVariantNo);
            else
                add(qint32(base + y2 * (X + 1) + m2), d.Reward, d.ChoiceNo, d.SaleVariantNo);
        }
    }
};

// The state after st in number order: money, then payback, then the stage
// before (the start state after stage 1).
inline void nextState(PhaseState &st, qint32 X, qint32 Y)
{
    if (st.MoneyUsed < X) {
        ++st.MoneyUsed;
    } else if (st.PaidBack < Y) {
        st.MoneyUsed = 0;
        ++st.PaidBack;
    } else {
        st = {0, 0, st.Stage - 1};
    }
}
