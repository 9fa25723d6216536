#pragma once
// The printout and the workbook export of a statistics view, both from its
// model (stats/statisticsviewmodel.h): the parameter rows and the ten-column
// table with its blocks of rows per investment variant, under column titles
// built anew from the shell texts.

#include "frame/shelltexts.h"
#include "kit/printlayout.h"
#include "kit/workbook.h"
#include "stats/statisticsviewmodel.h"

#include <QStringList>

// The ten titles of the printout and the export: the view's titles by the
// task's class, with shell text 394 in column 8 where the view opens with 374.
QStringList statisticsOutputTitles(const StatisticsViewModel &m, const ShellTables &shell);

// "[<code>] " + shell text 879.
QString statisticsOutputName(const StatisticsViewModel &m, const ShellTables &shell);

// The printout: title shell text 879 + " " + the quoted task name, the
// parameter rows right under it (two lines for a row of 120 characters or
// more), then the table: a variant's further threshold-income lines follow
// one line apart inside its block, a thin row is a 10-pixel band.
PrintDocument layoutStatisticsPrintout(const StatisticsViewModel &m, const ShellTables &shell,
                                       const PrintMeasure &measure, int pageWidth, int pageHeight);

// The workbook: sheet 1 (shell text 650) the parameters, sheet 2 (shell
// text 877) the titles and every row of the table (thin rows as empty rows);
// columns the class does not use keep their place with a width of 1.
Workbook buildStatisticsWorkbook(const StatisticsViewModel &m, const ShellTables &shell, QChar separator);
