#pragma once
// What the statistics builder takes from a task's files, checked before any
// work, since the files may come damaged (a disk fault, a hand edit):
//  - the task keeps the rule that ties its options to its task type (the
//    builder chooses its branches by the type and by the options alike, and
//    the lists it reads are those of the type) and is of a class the
//    statistics are built for;
//  - its database serves the task's type;
//  - the result is the complete one of a run, with a plan of the task's
//    type count for every investment variant;
//  - every number that points into another list points at something there:
//    a plan item's type into the task's own kind of selections, a
//    selection's record number into the database's records and the lists
//    that go with them (distributions, table points, purchase and sale
//    variants), a plan item's sale variant into its record's variants.
// A refusal names the task and what is wrong; nothing is computed then, and
// no statistics file is written.

#include "frame/result.h"
#include "frame/shelltexts.h"
#include "stats/statisticsbuilder.h"

// The task's header alone: the option rule and the class.
Status checkStatisticsTask(const TaskHeader &h, const ShellTables &shell);

// The whole set of inputs; checkStatisticsTask first.
Status checkStatisticsInputs(const StatisticsInputs &in, const ShellTables &shell);

// "For the task "<code>" no statistics are built" and, where a reason is
// given, ": " and the reason; a full stop ends it.
QString noStatisticsMessage(const QString &taskCode, const ShellTables &shell, const QString &reason = QString());

// The refusal of a variant's plan (variant counted from 0) that names what
// the task or its database does not have.
QString statisticsPlanBrokenMessage(int variant, const ShellTables &shell);
