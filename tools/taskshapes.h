#pragma once
// The largest tasks the solver and the statistics builder meet, made the same
// way every time, for the benchmarks and for timing the command-line tools as
// a whole (tools/shapes writes them into a program folder).
//
//   wide: 4 types of 0..9 units, X about 5000 money units: about 20,000 states
//         and 146,000 decisions a variant;
//   deep: 999 types of 0..2 units with a budget of 19 money units: 19,982
//         states, few decisions each.
// Both have 16 investment variants; their variants converge in a few sweeps,
// so building the models weighs as much as solving them.

#include "stats/statisticsbuilder.h"
#include "task/solverinputfile.h"

#include <QString>

SolverInputFile wideSolverTask();
SolverInputFile deepSolverTask();

// A solved risk-variation task of 16 variants (four types, one of each kind
// of yield distribution) for the statistics builder.
StatisticsInputs riskVariationStatisticsTask();

// Writes the solver input of a shape as PROGRAM_DIR/Solving/ye_<code>_in.dat.
Status writeSolverShape(const QString &programDir, const QString &code, const SolverInputFile &in);
// Writes the task file, its database and its result into PROGRAM_DIR/Data and
// Dbsi so that the statistics builder (window or tool) can run on it.
Status writeStatisticsShape(const QString &programDir, const StatisticsInputs &in,
                            const QString &languageSuffix = QStringLiteral("eng"));
