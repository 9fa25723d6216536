#pragma once
// The task view without widgets: what the window of a task's input shows,
// built once from the task, its database and (task type 4) its supplement.
//
//   caption, keyTitle, valueTitle, parameters
//                the parameter list; its rows and their order are fixed per
//                task type (the task import reads fixed rows of the exported
//                list); the last variantRowCount rows are the investment
//                variants with their limit or payback sub-rows
//   paged        task types 3, 4 and 7 show two pages (page1, page2, titled
//                pageTitles); the others show table
//   table        types 1, 2, 5, 6: one Normal row per selected type
//   page1        one Normal row per selected type
//   page2        the sub-lists of each selected type: its first row Normal,
//                the others Continuation (purchase and sale variants of type 3,
//                sale-time points of type 4, table points of type 7)
//
// Every grid has 10 columns; the grid column under title c is as wide as the
// title + 1 (column 0: - 1). Unused columns are collapsed. Records the
// database does not hold leave their database cells empty.

#include "dbsi/dbsifile.h"
#include "frame/shelltexts.h"
#include "task/taskfile.h"
#include "kit/viewgrid.h"
#include "views/viewwords.h"

#include <QChar>
#include <QStringList>

struct ViewFiles;

inline constexpr int kTaskViewColumns = 10;

struct TaskViewModel {
    QString caption;
    QString keyTitle;
    QString valueTitle;
    QList<ParameterRow> parameters;
    int variantRowCount = 0;
    bool paged = false;
    QStringList pageTitles; // two
    ViewGrid table;
    ViewGrid page1;
    ViewGrid page2;

    // What the printout and the export read besides the texts.
    TaskFile file;                            // the task as read (variants, limits, selections)
    QList<DbsiDistribution> distributions;    // the database's, by record (task types 2 and 5)
    TaskHeader task;
    QString moneyUnit;
    QString timeUnit;
    ViewWords words;
};

// The files must hold the database (ViewFileSet::TaskAndDatabase).
TaskViewModel buildTaskView(const ViewFiles &files, const ShellTables &shell, QChar decimalSeparator);
