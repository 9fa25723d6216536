#pragma once
// The statistics builder: checks the user's request, reads a solved task with
// its database (and supplement) and its result, simulates every investment
// variant's income, computes each variant's statistics and quantiles, sorts
// the variants and writes the statistics file. The builder window and the
// command-line tool "stats" run the same code.
//
// Variants are simulated in parallel, and the cycles of one variant in
// consecutive parts where every cycle draws the same count of random values;
// each variant restarts the generator and every part starts it where the
// cycles before it leave it, so the file is the same, byte for byte, whatever
// the number of threads.

#include "dbsi/dbsifile.h"
#include "frame/result.h"
#include "frame/shelltexts.h"
#include "kit/fieldkeyrule.h"
#include "solving/resultfile.h"
#include "stats/statisticsfile.h"
#include "task/taskfile.h"

#include <QString>
#include <atomic>
#include <functional>

// The class of a task as the statistics tell it from its header.
enum class StatisticsClass { None, RiskVariation, DelayedStart, LimitedSaleTerm, PaybackCondition };
StatisticsClass statisticsClassOf(const TaskHeader &h);

struct StatisticsRequest {
    QString ProgramDir;
    QString LanguageSuffix;
    QString TaskCode;
    qint32 Cycles = 0;
    qint32 SameParameters = 1;
};

// The checks before a run, in the order the window makes them: a code of
// exactly 6 Latin letters or digits, a whole number of cycles in
// 100..100000, the task file and its result in "Data", a header that keeps
// the option rule of its task type and is of a class the statistics are
// built for (checkStatisticsTask), statistics allowed.
// On success the request is filled in (its ProgramDir and LanguageSuffix are
// taken from the arguments). A refusal names the field to focus; a cycle
// count that is no number is refused without a message. The window shows a
// refusal of the cycle count as an error and one of the code as a warning.
enum class StatisticsRequestField { Code, Cycles };
// The key rule of the cycle count's field: digits, blanks and Backspace.
bool cycleCountKeyAccepted(const FieldKeyState &field, QChar ch);
struct AcceptedRequest {
    StatisticsRequest Request;
    TaskHeader Header; // the task's header
};
Result<AcceptedRequest> checkStatisticsRequest(const QString &programDir, const QString &languageSuffix,
                                               const QString &codeText, const QString &cyclesText,
                                               qint32 sameParameters, const ShellTables &shell);

// The confirmation text before an existing statistics file is replaced.
QString replaceQuestion(const QString &taskCode, const StatisticsHeader &stored, const TaskHeader &task,
                        const ShellTables &shell);

// What a run reads.
struct StatisticsInputs {
    TaskFile Task;
    DbsiDatabase Database;
    DbsiSupplement Supplement; // task type 4
    SolverResultFile Result;
};
Result<StatisticsInputs> readStatisticsInputs(const StatisticsRequest &request, const ShellTables &shell);

// Progress and cancelling of a run, shared with the thread that watches it.
struct StatisticsRunControl {
    std::atomic<qint64> CyclesDone{0};
    std::atomic<qint64> CyclesTotal{0};
    std::atomic<bool> Cancel{false};
};

// Simulates and computes the file's contents (the elapsed time left empty).
// threads 0 uses every core. Refuses inputs that cannot be simulated before
// any cycle runs: what the input check of stats/statisticsinputcheck.h
// refuses (options that break the rule of the task type, an incomplete
// result, an index naming what the task or its database does not have), a
// value beyond the bounds of stats/statisticsbounds.h, a distribution
// without a range; a cancelled run is refused with an empty message.
Result<StatisticsFile> computeStatistics(const StatisticsInputs &inputs, qint32 cycles, qint32 sameParameters,
                                         int threads, const ShellTables &shell,
                                         StatisticsRunControl *control = nullptr);

// Orders variant records by expected income, largest first, by the selection
// sort whose order of equal values the stored files show: expected incomes
// 5, 5 and 7 of variants 1, 2, 3 come out as 3, 2, 1.
void sortByExpectedIncome(QList<VariantStatistics> &records);

// The elapsed time as the file stores it: h:mm:ss.zzz.
QString elapsedDurationText(qint64 milliseconds);

// A whole run after the checks (and, in the window, the user's consent):
// read, compute, stamp the elapsed time measured on a monotonic clock, and
// write the file through a temporary file. An existing file is left as it
// was on every failure and on cancelling.
struct StatisticsRunOutcome {
    StatisticsFile File;
    qint64 ElapsedMs = 0;
};
Result<StatisticsRunOutcome> runStatistics(const StatisticsRequest &request, int threads, const ShellTables &shell,
                                           StatisticsRunControl *control = nullptr);

// The success text: shell text 997, the quoted code, shell text 921 trimmed, ".".
QString statisticsBuiltMessage(const QString &taskCode, const ShellTables &shell);
