#pragma once
// Runs one variant of an in-memory task through the solver: prepare, iterate
// and extract the plan; the model's decisions are laid out too, for the tests
// that look at them.

#include "solving/stategraph.h"
#include "solving/valueiteration.h"

struct SolvedVariant {
    VariantModel Model;
    IterationResult Result;
    QList<PlanItem> Plan;
    bool PlanOk = false;
};

inline SolvedVariant solveVariant(const SolverTaskModel &t, int v, const SchemeParameters &p = {})
{
    SolvedVariant out;
    prepareVariant(t, v, out.Model);
    BuildStateGraph(t, out.Model);
    out.Result = RelativeValueIteration(t, out.Model, p);
    if (out.Result.Status == IterationSolved)
        out.PlanOk = ExtractPlan(t, out.Model, out.Result, out.Plan);
    return out;
}

inline SolvedVariant solveVariant(const SolverInputFile &f, int v, const SchemeParameters &p = {})
{
    return solveVariant(makeTaskModel(f), v, p);
}

// The quantities of a plan.
inline QList<qint32> quantities(const QList<PlanItem> &plan)
{
    QList<qint32> q;
    for (const PlanItem &i : plan)
        q << i.Quantity;
    return q;
}
