#pragma once
// The solution view without widgets: what the window of a solved task shows,
// built once from the task's files and the variants the user ticked.
//
//   caption      the window's caption
//   keyTitle, valueTitle, parameters
//                the parameter list: run state (and the message of a run that
//                stopped early, in pieces of 90, 90 and 75 characters),
//                identity, database, options, one row per investment variant
//                with the credit its plan uses (and its limit, payback and
//                payback-time sub-rows), solver parameters, identity lines
//   plan         the plan table, 14 columns: per ticked variant a block whose
//                first row (Normal) holds the variant's money, totals and
//                cycles and the first bought type; further types are
//                Continuation rows; a Separator row follows a block with
//                types when a later ticked variant comes
//
// The grid column under title c is as wide as the title + 1 (column 0: - 2);
// the printout and the export read the same texts and titles.

#include "frame/shelltexts.h"
#include "task/taskfile.h"
#include "kit/viewgrid.h"
#include "views/viewwords.h"

#include <QChar>
#include <QList>

struct ViewFiles;

inline constexpr int kSolutionColumns = 14;

struct SolutionViewModel {
    QString caption;
    QString keyTitle;
    QString valueTitle;
    QList<ParameterRow> parameters;
    ViewGrid plan;

    // What the printout and the export read besides the texts.
    TaskHeader task;
    QString moneyUnit;
    QString timeUnit;
    ViewWords words;
    bool noDistributions = true;   // task types other than 2 and 5
    QList<double> creditUsed;      // per variant
    QList<double> paybackTime;     // per variant, objective 2 (-1: the plan buys nothing)
};

// variantFlags[v]: investment variant v + 1 is shown; a missing flag counts
// as not shown. The files must hold the result (ViewFileSet::WithResult).
SolutionViewModel buildSolutionView(const ViewFiles &files, const QList<bool> &variantFlags,
                                    const ShellTables &shell, QChar decimalSeparator);
