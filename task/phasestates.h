#pragma once
// The size of an investment variant's decision model: the one count that the
// task wizard's tact page and the optimizer's check of a task both use, so a
// task the wizard accepts is never refused by the optimizer for its size and
// the other way round. Counted in 64 bits, saturating, never wrapping.

#include "task/taskfile.h"

inline constexpr qint64 kPhaseStateLimit = 20000;

// ModelState: 1 no payback condition, 2 payback of the invested money (the
// invested sum, or growing income and a random start in exploitation),
// 3 payback of the cost of the sources owned at the start.
int paybackModelState(qint32 paybackVariant, qint32 exploitationVariant);

// The money dimension X and the payback dimension Y of a variant's model
// from its amounts in whole money units; negative amounts count as 0.
struct PhaseDimensions {
    qint64 X = 0;
    qint64 Y = 0;
};
PhaseDimensions phaseDimensions(int modelState, qint64 ownFundsUnits, qint64 creditUnits, qint64 paybackTargetUnits);

// (X + 1) x (Y + 1) x N + 2, saturated at the largest qint64.
qint64 phaseStateCount(const PhaseDimensions &d, qint64 typeCount);

// The largest count over a task's investment variants, their amounts counted
// in tacts exactly as the task saving puts them into the solver input (a
// count beyond 32 bits saturates instead of wrapping).
qint64 taskPhaseStateCount(const TaskFile &task);
