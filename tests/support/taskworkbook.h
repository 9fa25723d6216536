#pragma once
// A task's workbook as the task export lays it out, for the tests of the
// workbook import: the value cells placed on their sheets, the mode code and
// the cipher kept as texts, as the export writes them.

#include "kit/workbook.h"
#include "task/taskworkbooklayout.h"

#include <QStringList>

// One sheet per name; cells of sheets beyond them are left out.
Workbook taskValueWorkbook(const QList<TaskWorkbookCell> &cells, const QStringList &sheetNames, QChar separator);
