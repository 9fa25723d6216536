#pragma once
// The bounds a run of the statistics builder keeps to. The work of a run
// grows with the sale terms and horizons, the unit counts and the request
// intensities of what it simulates, and its figures with the money amounts;
// so before a run every such value of the task, its database (and
// supplement) and its result is checked against the ranges the program
// itself admits where it makes them: the task wizard's and the task
// import's (terms below 1,000,000 time units, own funds and credit up to
// 1e8, credit rates up to 1,000 percent, counts of units in the
// three-character count columns, and up to 10 of a type of task types 2, 5
// and 7, whose selections admit at most 10), the
// database wizard's (ten-character amounts, under 1e10). A value beyond them
// - or one that is no finite number - refuses the run, naming the task, the
// type (its database description) and the field. Within the bounds every
// figure the run computes is finite and the cycle's work is bounded by that
// of the same task at sane sizes.

#include "frame/result.h"
#include "frame/shelltexts.h"
#include "stats/statisticsbuilder.h"

inline constexpr double kStatisticsMaxTerm = 1e6;         // sale terms, payback periods, table arguments
inline constexpr double kStatisticsMaxTaskMoney = 1e8;    // own funds, credit
inline constexpr double kStatisticsMaxCreditRate = 1000;  // percent
inline constexpr double kStatisticsMaxAmount = 1e10;      // database amounts, yields and limits
inline constexpr qint32 kStatisticsMaxUnits = 999;        // units of a type: selection counts, plan quantities
inline constexpr qint32 kStatisticsMaxSimpleUnits = 10;   // plan quantities of task types 2, 5 and 7
// The expected number of sale requests of one type within the horizon
// (horizon x request intensity): each is a draw in every cycle.
inline constexpr double kStatisticsMaxRequests = 1000;

Status checkStatisticsBounds(const StatisticsInputs &inputs, const ShellTables &shell);
