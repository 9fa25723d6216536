#pragma once
// Relaxed relative value iteration over one variant's decision graph and the
// walk that turns its policy into the variant's purchase plan.
//
// Each sweep visits the states in number order; a decision's value uses the
// new value of its target (already set in this sweep, the target having a
// smaller number) and the old one: (1/w) Vnew[t] + reward - (1/w - 1) V[t].
// Ties keep the action found first. Every CheckSparseness-th sweep a
// relative-change test, computed in extended precision, decides convergence.

#include "solving/resultfile.h"
#include "solving/stategraph.h"

#include <QList>

#include <vector>

enum IterationStatus : int {
    IterationSolved = 0,
    IterationRootWithoutAction = 1, // also: the plan walk met a state without a chosen decision
    IterationStateWithoutAction = 2,
    IterationLimitReached = 3,
    IterationInfeasible = 4, // converged, but the best cycle ends in an infeasible end
};

inline constexpr double kInfeasibleReference = -10000000.0;

struct IterationResult {
    int Status = IterationSolved;
    double G = 0;       // reference value: the best reward of one cycle (scaled money)
    qint32 Sweeps = 0;  // sweeps made; the cycle count when solved
    std::vector<qint32> Policy; // per state: -1, -2, ... a decision; 1, 2, ... an outcome action; 0 none
};

// The work buffers of the iteration, reused from variant to variant.
struct IterationBuffers {
    std::vector<double> Values; // per state: its previous and its new value, side by side
};

// Solves a prepared variant (ComputeActionRewards first), working out each
// state's decisions as it sweeps. Buffers are optional; with a split, the
// states of each stage are swept side by side on its threads (the same
// numbers as on one thread).
IterationResult RelativeValueIteration(const SolverTaskModel &t, VariantModel &vm, const SchemeParameters &p,
                                       IterationBuffers *buffers = nullptr, StateSplit *split = nullptr);

// Follows the policy from the start state and fills the N items of the plan.
// Returns false when a stage has no chosen decision; *policyMet then holds
// the policy value found there.
bool ExtractPlan(const SolverTaskModel &t, const VariantModel &vm, const IterationResult &r, QList<PlanItem> &items,
                 qint32 *policyMet = nullptr);
