#pragma once
// The printout and the workbook export of a solution view, both from its
// model (views/solutionview.h): the parameter list and the plan table under
// column titles built anew from the shell texts (the titles of the view's
// columns, whole and unhyphenated; empty where the task does not use them).

#include "frame/shelltexts.h"
#include "kit/printlayout.h"
#include "kit/workbook.h"
#include "views/solutionview.h"

#include <QStringList>

// The 14 titles of the plan table.
QStringList solutionColumnTitles(const SolutionViewModel &m, const ShellTables &shell);

// The document's name: "[<code>] " + shell text 784 (the printout's and the
// workbook's file name).
QString solutionOutputName(const SolutionViewModel &m, const ShellTables &shell);

// The printout: the title shell text 784 + " " + the quoted task name, the
// parameter rows one after the other (two lines for a row of 120 characters
// or more; the table starts on a new page when less than 1200 pixels remain),
// then the plan table. A variant's further types close only the type columns
// (a rule from column 6); a separator row is a 10-pixel band between rules.
PrintDocument layoutSolutionPrintout(const SolutionViewModel &m, const ShellTables &shell, const PrintMeasure &measure,
                                     int pageWidth, int pageHeight);

// The workbook: sheet 1 (shell text 650) the parameter list as key/value
// pairs, sheet 2 (shell text 785) the titles and every row of the plan
// table, separator rows included. Columns the task does not use keep their
// place with a width of 1.
Workbook buildSolutionWorkbook(const SolutionViewModel &m, const ShellTables &shell, QChar separator);
