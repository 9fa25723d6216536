#pragma once
// Saving a task: the task file, the solver input built from the task and its
// database, and the task's protocol record with the protocol save.
//
// The solver input counts money in whole tacts by the task's rounding mode,
// multiplies every money value of the model by the scale factor (products
// taken in extended precision and then stored as doubles) and flattens the
// database records of the selected types, so the solver never opens the
// database.

#include "dbsi/dbsifile.h"
#include "frame/protocolfile.h"
#include "frame/result.h"
#include "frame/shelltexts.h"
#include "task/solverinputfile.h"
#include "task/taskfile.h"

#include <QList>
#include <QString>

// The wizard's tolerance: a value at or below it counts as zero.
inline constexpr double kWizardTolerance = 1e-8;

// Shell texts of task saving.
inline constexpr int kTextTaskFilesNotSaved = 1301;  // + " !!!" and the reason
inline constexpr int kTextTactCountTooLarge = 1302;  // + "."
inline constexpr int kTextTaskFileDamaged = 1303;    // + " !!!" and the reason
inline constexpr int kTextTaskDisagreesWithDbsi = 1304; // + " !!!" and the reason

// A value below the tolerance (negative ones included) as the pages show it: 0.
double zeroBelowTolerance(double value);

// What the pages that show a record's values do to the wizard's copy of the
// database: every value shown that lies below the tolerance becomes exactly
// 0, so the solver input carries 0. Row is the record's 0-based row.
//   2: cost, ownership income, the parameters of the record's distribution kind
//   5: cost, the parameters of the kind
//   3: unit costs of the purchase steps; retail prices and request intensities
//   4: sale prices of the revenue variants; both values of every sale-time
//      point of the chosen supplement (sup may be null)
//   7: both values of every point of the record's table function
//   1, 6: nothing
void zeroShownRecordValues(qint32 taskType, DbsiDatabase &db, DbsiSupplement *sup, qsizetype row);
// The same for every selected type of the task (the rows its selections name).
// WriteTaskFiles applies it to its own copy of the database, so the solver
// input carries these zeros whichever pages were shown.
void zeroShownSelectionValues(const TaskFile &task, DbsiDatabase &db, DbsiSupplement *sup);

// Step 1 and 2 of the save: TaskType := workingTaskType, SupplementCode :=
// workingSupplementCode for task type 4 (else empty); with ExploitationVariant
// 1 or 2 the payback-period income of every selected type from its record's
// table function. Selections naming no record of db get 0.
void completeTaskForSaving(TaskFile &task, qint32 workingTaskType, const QString &workingSupplementCode,
                           const DbsiDatabase &db);

// A save that is refused or fails gives the message the user reads, made
// where the fault is found: the shell text of the fault (above) with its
// ending, a new line and the part, amount or file at fault. Text 1304 when
// counts, lists or selections disagree with the task or its database, 1302
// when an amount holds more tacts than 32 bits count, 1301 when the two files
// could not be written (the old ones are then as they were).

// Builds the solver input of a completed task (completeTaskForSaving done).
// Refuses a task whose counts disagree with its lists, whose selections name
// no record of the database (for task type 4: of the database and of the
// supplement sup), whose sale options select another body than its task type,
// or whose amounts do not fit 32-bit tact counts.
Result<SolverInputFile> buildSolverInput(const TaskFile &task, const DbsiDatabase &db, const DbsiSupplement *sup,
                                         const QString &shellFileName, const ShellTables &shell);

// Where the save writes and what it records.
struct TaskSaveContext {
    QString ProgramDir;
    QString ShellFileName;
    qint32 WizardMode = 1; // 1 new, 2 new by import, 3 correction
};

// A save whose two files were written. The protocol file is saved last, and
// its failure is no failure of the save: the files and the task's record are
// in place and the protocol is saved again at exit. So it is told apart as
// this value, and the caller reports it with the protocol's own save message
// (shell text 406) instead of a message of the save.
struct TaskSaved {
    Status Protocol; // the save of the protocol file
};

// Completes the task, builds both files and writes them together (neither is
// replaced unless both were written), then appends the task's protocol record
// (new task) or renews Name and EditedTime of the records with its code
// (correction), and saves the protocol. Nothing reaches
// a file or the protocol when the task is refused or the files fail.
Result<TaskSaved> WriteTaskFiles(TaskFile &task, qint32 workingTaskType, const QString &workingSupplementCode,
                                 const DbsiDatabase &db, const DbsiSupplement *sup, const TaskSaveContext &context,
                                 QList<TaskProtocolRecord> &protocol, const ShellTables &shell);

// The protocol change of a save: append (wizard modes 1 and 2) or update.
void recordSavedTask(QList<TaskProtocolRecord> &protocol, const TaskHeader &header, qint32 wizardMode,
                     double createdTime, double editedTime);

// The message for a task file the reader refused: shell text 1303, " !!!",
// the file's name and the reason.
QString taskFileRefusedMessage(const ShellTables &shell, const QString &filePath, const QString &reason);
