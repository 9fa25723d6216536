#pragma once
// The printout and the workbook export of a task view, both from its model
// (views/taskview.h). Task types 1, 2, 5 and 6 print and export one table of
// the selected types; task types 3, 4 and 7 print both pages one after the
// other and export them on sheets 3 and 4. The exported workbook is the
// layout the task import reads back: sheet 1 the parameter list without the
// investment-variant rows, sheet 2 the investment variants, sheet 3 the
// selected types (their own values in bold-headed columns, the database's in
// italic ones).

#include "frame/shelltexts.h"
#include "kit/printlayout.h"
#include "kit/workbook.h"
#include "views/taskview.h"

// "[<code>] " + shell text 108.
QString taskOutputName(const TaskViewModel &m, const ShellTables &shell);

// The printout: title shell text 108 + " " + the quoted task name, the
// parameter rows right under it, then the table (or the two pages' tables,
// the second two lines below the first).
PrintDocument layoutTaskPrintout(const TaskViewModel &m, const ShellTables &shell, const PrintMeasure &measure,
                                 int pageWidth, int pageHeight);

Workbook buildTaskWorkbook(const TaskViewModel &m, const ShellTables &shell, QChar separator);
