#pragma once
// The optimization run: for every task of the run, read its solver input
// from "Solving", check it with the scheme parameters, solve every
// investment variant (decision model, relaxed relative value iteration, plan)
// and write the task's result file into "Solving", also when the task fails
// (then marked incomplete, with the message). A task that cannot be read or
// whose result cannot be written ends with a message; the run goes on with
// the next task. Progress goes to an observer (the optimizer window, tests,
// the command-line tool), never to message boxes.

#include "frame/shelltexts.h"
#include "solving/resultfile.h"

#include <QChar>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

// The lines the run writes to: the progress lines "1. " to "6. ", the red
// error line, and the start and end lines of a task.
enum class RunLine {
    Start,    // the task's code, start time and date
    Stage1,   // "1. " input checked
    Stage2,   // "2. " model size of a variant
    Stage3,   // "3. " solving a variant
    Stage4,   // "4. " a variant solved
    Stage5,   // "5. " plan of a variant
    Stage6,   // "6. " result file written
    Error,    // the task's error message (red)
    End,      // the task's code and elapsed time
};

class OptimizationRunObserver {
public:
    virtual ~OptimizationRunObserver() = default;
    // The run begins: the start button shows shell text 765 and the lines are emptied.
    virtual void runStarted() {}
    // A line changed (an empty text empties it); shown at once.
    virtual void showLine(RunLine line, const QString &text) = 0;
    // The run ended: the start button shows the trimmed shell text 0 again.
    virtual void runFinished() {}
};

struct OptimizationRunSettings {
    QString ProgramDir;
    const ShellTables *Shell = nullptr;
    QChar DecimalSeparator = QLatin1Char(',');
    // Batch mode: the input file names found in "Solving"; else one task code.
    bool BatchMode = true;
    QStringList RunFileNames;
    QString RunTaskCode;
    SchemeParameters Scheme;
    QStringList SystemInfoLines;  // three identity lines, from the caller
    QString RunMessagePrefix;     // shell text 221
    // The clock; tests may replace it.
    std::function<QDateTime()> Now;
    // Threads that solve the variants of a task side by side; 0: one per core.
    // The result files do not depend on it.
    int Threads = 0;
    // Set from another thread to stop the run before its next variant; the
    // task it stops in writes no result, the later tasks are not run.
    const std::atomic<bool> *Cancel = nullptr;
};

// The threads a run uses for a requested count (0: one per core).
int optimizationThreadCount(int requested);

// How a task's variants are shared out over at most `threads` threads, chosen
// from the work: no thread for less than kStatesWorthAThread states; no more
// workers than variants, each solving whole variants on a model and buffers
// of its own kept from variant to variant, and no more than fit their models
// side by side into kSideBySideModelBytes; a worker whose variants have
// stages of kStagesWorthSplitting states or more gets a team of SplitMembers
// threads that share each stage's states. 1 and 1: everything on the caller.
inline constexpr qint64 kStatesWorthAThread = 4096;
inline constexpr qint64 kStagesWorthSplitting = 2048;
inline constexpr qint64 kSideBySideModelBytes = 16 * 1024 * 1024;
struct SolverTaskModel;
struct VariantThreads {
    int Workers = 1;
    int SplitMembers = 1;
};
VariantThreads variantThreads(const SolverTaskModel &t, int threads);

enum class TaskOutcomeKind {
    Solved,            // every variant has its plan
    ValidationFailed,  // the input or the parameters broke a rule (or the input is damaged)
    SolverStopped,     // a variant stopped (statuses 1 to 4, too large a model, no plan)
    NotRead,           // the input is missing or unreadable: no result file
    Cancelled,         // the run was cancelled amid the task: no result file
};

struct TaskOutcome {
    QString Code;
    TaskOutcomeKind Kind = TaskOutcomeKind::NotRead;
    QString Message;        // the task's message (empty when solved)
    bool ResultWritten = false;
    QString ResultError;    // why the result file could not be written
    int TypeCount = 0;
    int VariantCount = 0;
    SolverResultFile Result; // what was (or would have been) written
};

// The input files of a batch: "Solving/ye_??????_in.dat" in any case of letters, sorted by name without case.
QStringList batchInputFiles(const QString &programDir);
// The task code of an input file name: ye_ABC123_in.dat gives ABC123.
QString taskCodeFromInputName(const QString &fileName);

// Runs every task of the run in order (the variants of each on the settings'
// threads); the observer is called on the calling thread only.
QList<TaskOutcome> runOptimization(const OptimizationRunSettings &settings, OptimizationRunObserver *observer);

// The duration as the result file and the end line show it: h:mm:ss.
QString elapsedText(const QDateTime &start, const QDateTime &end);
