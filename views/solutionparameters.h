#pragma once
// The parameter list of the solution view (part of buildSolutionView): the
// rows in their fixed order, from the loaded files and the per-variant credit
// used and payback time the plan table computed.

#include "frame/shelltexts.h"
#include "kit/viewgrid.h"
#include "views/viewwords.h"

struct ViewFiles;

void appendSolutionParameters(QList<ParameterRow> &rows, const ViewFiles &files, const ViewWords &words,
                              const ShellTables &shell, const ViewNumbers &num, const QList<double> &creditUsed,
                              const QList<double> &paybackTime);
