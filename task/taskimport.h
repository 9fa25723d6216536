#pragma once
// A new task started from another task's file or from a task workbook
// (.xlsx or .ods in the layout of task/taskworkbooklayout.h). Each import
// parses its whole source into a scratch task, checking the task type, every
// count and every value before anything is sized; the wizard takes the
// scratch task only when the import succeeded, so a refused import changes
// nothing. A refusal names the sheet and cell of a workbook, or the field of
// a task file. The new task keeps the code and name the user typed.

#include "frame/result.h"
#include "frame/shelltexts.h"
#include "task/taskfile.h"

#include <QChar>
#include <QString>

// What the wizard knows of the program when it imports.
struct TaskImportContext {
    qint32 LocalizationMode = 0; // the mode in force
    QString ModeCode;            // its code ("1.1.1" .. "5")
    QString ModeGroupAbbrev;     // the wizard's group word
    QChar DecimalSeparator = QLatin1Char(',');
};

struct ImportedTask {
    TaskFile Task;           // the scratch task
    qint32 DbsiKind = 0;     // the kind of its database (DbsiKindFilter)
    bool ExplicitVariants = true; // false for task types 2 and 5
};

// Ranges an imported value must lie in.
inline constexpr int kImportCountLimit = 10;       // selection counts
inline constexpr double kImportMaxMoney = 1e8;     // own funds, credit, tact
inline constexpr double kImportMaxTerm = 1e6;      // sale term, payback periods
inline constexpr double kImportMaxCreditRate = 1000; // percent

// The import from another task: fileStem + ".dat" (Data/ye_<code>).
Result<ImportedTask> importTaskFromFile(const QString &fileStem, const ShellTables &shell);

// The import from a task workbook: checks the mode (any under mode code
// "5"), then reads the three sheets into a scratch task. The texts it reads
// for the task file (the database cipher, the supplement code) must be
// storable there (frame/storabletext.h): a refusal names the cell.
Result<ImportedTask> importTaskFromWorkbook(const QString &path, const TaskImportContext &ctx,
                                            const ShellTables &shell);

// The checks both imports make of the scratch task: the option rule of its
// task type, every count and value in its range; a refusal names the field.
Status checkImportedTask(const TaskFile &task, const ShellTables &shell);

// The wizard's task after an import: the scratch task with the typed code
// and name (cut to their slots).
TaskFile takeImportedTask(const ImportedTask &imported, const QString &typedCode, const QString &typedName);
