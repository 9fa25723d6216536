#pragma once
// The task file "Data/ye_<code>.dat": the stored input of one optimization
// task, written whole when the task is saved and read by every window that
// shows, solves or analyses the task. This is the one codec of the format.
//
// Layout (little-endian, pads 0; h = VariantCount, N = TypeCount):
//   TaskHeader                                 248
//   RiskLimitBlock                              32   task types 2 and 5
//   VariationLimits, double per variant         8h   task types 2 and 5
//   InvestmentVariant per variant              16h
//   TypeSelectionEx per type                   32N   task types 3 and 4
//   TypeSelection per type                     12N   task types 1, 2, 5, 6, 7
//   PaybackPeriodIncomes, double per type       8N   task type 7
//
// -1 in an option field means the option does not apply to the task.

#include "frame/result.h"

#include <QByteArray>
#include <QList>
#include <QString>

inline constexpr int kTaskFileHeaderSize = 248;
inline constexpr int kRiskLimitBlockSize = 32;
inline constexpr int kInvestmentVariantSize = 16;
inline constexpr int kTypeSelectionSize = 12;
inline constexpr int kTypeSelectionExSize = 32;
inline constexpr int kMaxTaskTypeCount = 1000;
inline constexpr int kMaxTaskVariantCount = 16;

struct TaskHeader {
    qint32 LocalizationMode = 0;     // +0   mode the task was entered in
    QString TaskCode;                // +4   slot of 6
    QString TaskName;                // +11  slot of 70
    qint32 TaskType = 0;             // +84  1..7
    QString DbsiCipher;              // +88  slot of 6
    QString SupplementCode;          // +95  slot of 2, task type 4 only
    qint32 TypeCount = 0;            // +100 N
    qint32 VariantCount = 0;         // +104 h
    double CreditRate = 0;           // +112 percent
    qint32 RoundingMode = 0;         // +120 0 nearest, 1 down, 2 up
    double Tact = 0;                 // +128 money step
    double ScaleFactor = 0;          // +136
    qint32 RevenueDistribution = 1;  // +144
    qint32 Objective = 0;            // +148 IncomeKind
    qint32 VariableYield = 0;        // +152
    qint32 ExploitationVariant = -1; // +156
    qint32 SaleMode = -1;            // +160
    qint32 SaleTermAccounting = -1;  // +164
    qint32 UnitsPerRequest = -1;     // +168
    qint32 PaybackVariant = -1;      // +172
    double SaleTerm = 0;             // +176
    qint32 MarkdownSale = 0;         // +184
    double MaxUnsoldProbability = 0; // +192
    double PaybackRangeMax = 0;      // +200
    double PaybackRangeMin = 0;      // +208
    qint32 PaybackValueCount = 0;    // +216
    double PaybackFixed = 0;         // +224
    qint32 PhaseStateCount = 0;      // +232
    qint32 StatisticsAllowed = 0;    // +236
    qint32 DbsiCorrection = -1;      // +240
    qint32 Reserved = 0;             // +244 always 0

    bool operator==(const TaskHeader &) const = default;
};

// Parameters of the two kinds of risk limits (task types 2 and 5).
struct RiskLimitBlock {
    qint32 VariationThresholdCount = 0;
    double ReductionMin = 0;
    double ReductionMax = 0;
    qint32 ReductionCount = 0;

    bool operator==(const RiskLimitBlock &) const = default;
};

struct InvestmentVariant {
    double OwnFunds = 0;
    double Credit = 0;

    bool operator==(const InvestmentVariant &) const = default;
};

// A selected type of task types 1, 2, 5, 6 and 7.
struct TypeSelection {
    qint32 RecordNo = 0; // 1-based record of the task's database
    qint32 MinCount = 0;
    qint32 MaxCount = 0;

    bool operator==(const TypeSelection &) const = default;
};

// A selected type of task types 3 and 4.
struct TypeSelectionEx {
    qint32 RecordNo = 0;
    qint32 InitialCount = 0;
    qint32 RequestedCount = 0; // task type 3 only
    qint32 MinCount = 0;
    qint32 MaxCount = 0;
    double Markdown = 0;

    bool operator==(const TypeSelectionEx &) const = default;
};

// A whole task: what the file holds and what the task wizard edits in memory.
// Only the lists of the header's task type are written and read; the others
// stay empty after a read.
struct TaskFile {
    TaskHeader Header;
    RiskLimitBlock RiskLimits;               // task types 2 and 5
    QList<double> VariationLimits;           // task types 2 and 5: h values
    QList<InvestmentVariant> InvestmentVariants; // h
    QList<TypeSelection> TypeSelections;     // task types 1, 2, 5, 6, 7: N
    QList<TypeSelectionEx> TypeSelectionsEx; // task types 3 and 4: N
    QList<double> PaybackPeriodIncomes;      // task type 7: N, unscaled

    bool operator==(const TaskFile &) const = default;
};

// Which parts a task type carries.
bool taskHasRiskLimits(qint32 taskType);      // 2 and 5
bool taskUsesSelectionsEx(qint32 taskType);   // 3 and 4
bool taskHasPaybackIncomes(qint32 taskType);  // 7

// The exact length of a task file; -1 for a task type outside 1..7 or a
// negative count.
qint64 taskFileSize(qint32 taskType, qint64 variantCount, qint64 typeCount);

// Option rule: the option fields that belong to the task's type. True when
// the header's TaskType and its option fields agree.
bool satisfiesOptionRule(const TaskHeader &h);
// The rule as a reader's reason: the first option field outside what the
// header's task type takes ("PaybackVariant 1 is not -1 in a task of type
// 2"), or a task type outside 1..7; empty when the header keeps the rule.
// Every reader that branches on a task's options refuses a task that breaks
// it, naming the task file in its own words.
QString optionRuleBreach(const TaskHeader &h);

// Payback rule. A task has a payback parameter when PaybackVariant > 0 or
// ExploitationVariant is 1 or 2; the coefficient varies over the variants
// with PaybackVariant 1 or ExploitationVariant 2, else the period varies.
bool hasPaybackParameter(const TaskHeader &h);
bool paybackCoefficientVaries(const TaskHeader &h);
// (PaybackRangeMax - PaybackRangeMin) / (PaybackValueCount - 1), 0 below 2 values.
double paybackStep(const TaskHeader &h);
// The varied parameter per variant: a running value from PaybackRangeMax
// with the step subtracted once per variant in double precision.
QList<double> paybackSweep(const TaskHeader &h, int variantCount);

// The file image. The lists must agree with the header's counts.
QByteArray encodeTaskFile(const TaskFile &task);

// The readers' messages are the technical reason alone ("type count 0 is not
// 1 to 1000"); each caller puts it into its own words with the file's name
// (taskFileRefusedMessage of task/tasksaving.h for the task wizard).

// Reads the 248-byte header alone (to list or filter tasks); refused when the
// data is shorter. The header's values are not judged.
Result<TaskHeader> decodeTaskHeader(const QByteArray &data);

// Reads a whole task. Refuses a task type outside 1..7, a type count outside
// 1..1000, a variant count outside 1..16, a length other than the one the
// counts imply, and values the task wizard never writes (LocalizationMode
// outside 0..12, RoundingMode outside 0..2, a RecordNo outside 1..1000, a
// real that is not finite), naming the field.
// A caller that judges the values itself, with its own messages, asks for
// TaskValues::Unchecked and then calls taskValueOutOfRange.
enum class TaskValues { Checked, Unchecked };
Result<TaskFile> decodeTaskFile(const QByteArray &data, TaskValues values = TaskValues::Checked);
// The first value of a task outside what the task wizard writes, named with
// its field ("RoundingMode 9 is not 0 to 2"); empty when every value is in range.
QString taskValueOutOfRange(const TaskFile &task);

// Paths of a task's files under the program folder.
QString taskFilePath(const QString &programDir, const QString &taskCode);
QString taskSolverInputPath(const QString &programDir, const QString &taskCode);

// File readers: fileStem is the path without ".dat" (the CurrentFileStem of
// the caller). A file that cannot be opened is refused with a reason.
Result<TaskHeader> readTaskHeaderFile(const QString &fileStem);
Result<TaskFile> readTaskFile(const QString &fileStem);

// Mode visibility of a task of the protocol (the rule ModeVisibility of
// dbsi/dbsinames.h): mode 12 lists it without opening its file; otherwise its
// header is read and the task is listed only when it was entered in the
// current mode. A task whose header cannot be read is not listed.
bool taskVisible(const QString &programDir, qint32 currentMode, const QString &taskCode);
