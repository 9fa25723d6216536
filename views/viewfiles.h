#pragma once
// The one loader of a task's files for every view: the task file, the
// database it draws on, for task type 4 the supplement it chose, and for a
// solved task the solver result in "Data". Every file goes through its own
// validated reader (counts checked against their ranges and the file's size);
// the files are then checked against each other: the database serves the
// task's type, the supplement has the database's shape, the result holds the
// task's counts. A task whose options break the option rule (a damaged
// file: the views choose their columns and lists by the options) is refused
// for every view, the variant choice included. A view whose files are refused
// is not opened: the caller shows the message instead.
//
// Numbers inside the files that point elsewhere (a selection's record number,
// a plan item's type row or sale variant) are not refused here: a database
// corrected after the task was saved can leave them out of range, and the
// view models show such entries as empty cells.
//
// The counts the solution view's income model values for task types 3 and 4
// (a selection's units held at the start and sale requests filed, a plan
// item's units bought) are refused beyond what the task wizard takes
// (viewUnitCountFits): the model's work grows with them, so a damaged count
// would hold the view for minutes. The message names the task file or the
// result file that holds the count.

#include "dbsi/dbsifile.h"
#include "frame/result.h"
#include "frame/shelltexts.h"
#include "solving/resultfile.h"
#include "task/taskfile.h"

#include <QString>

struct ViewFiles {
    QString TaskStem;            // path of the task file without ".dat"
    TaskFile Task;
    DbsiDatabase Database;       // empty when only the task was asked for
    DbsiSupplement Supplement;   // task type 4
    bool HasSupplement = false;
    SolverResultFile Result;     // when the result was asked for
    bool HasResult = false;
    QString LastFileStem;        // the last file read besides the result: the database or the supplement
};

enum class ViewFileSet {
    TaskOnly,          // the variant choice: the task file
    TaskAndDatabase,   // the task view
    WithResult,        // the solution view: also "<stem>_out.dat"
};

struct ViewFileContext {
    QString ProgramDir;
    QString LanguageSuffix;
    const ShellTables *Shell = nullptr; // the texts of the messages
};

// Whether a count of units the income model values lies within what the task
// wizard takes (0 to kSelectionCountLimit; the optimizer buys no more than a
// type's admissible count).
bool viewUnitCountFits(qint64 count);

// Whether a task's supplement code is one the loader reads: two ASCII digits.
// The loader refuses any other code before it builds a path from it.
bool isViewSupplementCode(const QString &code);

// taskStem: "<ProgramDir>/Data/ye_<code>" (the task picker's choice).
Result<ViewFiles> loadViewFiles(const ViewFileContext &context, const QString &taskStem, ViewFileSet set);
