#pragma once
// The solver result file "Solving/ye_<code>_out.dat" (copied to
// "Data/ye_<code>_out.dat" when the results are loaded) and the scheme
// parameters of the optimization run.
//
// Layout (little-endian; every byte that carries nothing is 0):
//   SolverResultHeader                                   472
//   when N > 0 and h > 0:
//     OptimizationCycles   int32 per investment variant   4h
//     PlanItem (12 bytes)  h x N, variant-major          12hN
// N and h are the type and variant counts of the task; readers take them
// from the task file.

#include "frame/result.h"

#include <QByteArray>
#include <QList>
#include <QString>

inline constexpr int kSolverResultHeaderSize = 472;
inline constexpr int kPlanItemSize = 12;
inline constexpr int kSystemInfoChars = 40;
inline constexpr int kStatusTextChars = 255;

// The parameters of the relaxed relative value iteration.
struct SchemeParameters {
    double RelaxationCoefficient = 0.9; // omega
    qint32 CheckSparseness = 5;         // the stopping test runs on every such sweep
    qint32 IterationLimit = 3000;       // sweeps after which the solver gives up
    double StopCriterion = 0.001;       // relative-change threshold
};

struct SolverResultHeader {
    QString SystemInfo1;   // +0   slot of 40
    QString SystemInfo2;   // +41  slot of 40
    QString SystemInfo3;   // +82  slot of 40
    QString ElapsedTime;   // +123 slot of 40
    QString StatusText;    // +164 slot of 255; 255 blanks when the task ran through
    qint32 CheckSparseness = 0;   // +420
    qint32 IterationLimit = 0;    // +424
    qint32 Completed = 0;         // +428 1 = every variant has its plan
    // +432: 8 reserved bytes, always 0
    double EndTime = 0;           // +440 fraction of a day
    double EndDate = 0;           // +448 whole days since 30 December 1899
    double RelaxationCoefficient = 0; // +456
    double StopCriterion = 0;     // +464

    // The message of the task, or an empty text when there is none.
    QString message() const { return StatusText.trimmed(); }
};

// One decision of a variant's purchase plan: item k is the k-th selected type.
struct PlanItem {
    qint32 TypeNo = 0;        // k (1-based selection row); 0 in an empty item
    qint32 Quantity = 0;      // units bought
    qint32 SaleVariantNo = 0; // stochastic model: 1-based sale variant; simple model: 0
    bool operator==(const PlanItem &) const = default;
};

struct SolverResultFile {
    SolverResultHeader Header;
    QList<qint32> OptimizationCycles;      // h (empty when N or h is below 1)
    QList<QList<PlanItem>> VariantPlans;   // h rows of N items (empty when N or h is below 1)
};

// The StatusText of a task that ran through without a message.
QString blankStatusText();

// The file image. Cycle counts and plans beyond the lists given are written as zeros;
// with typeCount < 1 or variantCount < 1 the image is the header alone.
QByteArray encodeSolverResult(const SolverResultFile &file, int typeCount, int variantCount);
// The image the optimizer writes: refused, with the reader's reason, when
// the reader would refuse it (a real that is no finite number, a plan value
// out of its range), so no file is written that its reader will not open.
Result<QByteArray> checkedSolverResultImage(const SolverResultFile &file, int typeCount, int variantCount);

// The readers' messages are the technical reason alone ("Completed 7 is not
// 0 or 1"); the caller names the file.

// Reads the 472-byte header; refused when the data is shorter or holds a
// value the optimizer never writes.
Result<SolverResultHeader> decodeSolverResultHeader(const QByteArray &data);

// Reads a whole file of a task with typeCount types and variantCount
// variants. The file must hold at least the bytes these counts imply (a
// header-only file when a count is below 1); otherwise it is refused.
Result<SolverResultFile> decodeSolverResult(const QByteArray &data, int typeCount, int variantCount);
