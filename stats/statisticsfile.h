#pragma once
// The statistics file "Data/ye_<code>_stat.dat": the result of the Monte
// Carlo simulation of one solved task. The statistics builder writes it whole;
// the builder (its header, to word the overwrite question), the criteria
// window (header) and the statistics view (whole file) read it. This is the
// one codec of the format.
//
// Layout (little-endian, pads 0; V = TaskHeader.VariantCount of the task,
// the file carries no count of its own):
//   StatisticsHeader                                   92
//   VariantStatistics per variant, sorted by           88V
//     ExpectedIncome, largest first
//   RiskQuantile x 10 per variant, in variant order    160V
// The file is exactly 92 + 248 V bytes long.

#include "frame/result.h"
#include "frame/shelltexts.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>

inline constexpr int kStatisticsHeaderSize = 92;
inline constexpr int kVariantStatisticsSize = 88;
inline constexpr int kRiskQuantileSize = 16;
inline constexpr int kRiskQuantileCount = 10;
inline constexpr int kStatisticsVariantSize = kVariantStatisticsSize + kRiskQuantileCount * kRiskQuantileSize;
inline constexpr int kStatisticsElapsedChars = 40;
inline constexpr int kStatisticsUnitChars = 20;
inline constexpr int kMinSimulationCycles = 100;
inline constexpr int kMaxSimulationCycles = 100000;
inline constexpr int kMaxStatisticsVariants = 16;

struct StatisticsHeader {
    qint32 SimulationCycles = 0; // +0  cycles per variant, 100..100000
    qint32 SameParameters = 0;   // +4  1: one yield draw per plan item; 0: one per unit
    QString ElapsedTime;         // +8  slot of 40, the run time as text
    QString MoneyUnit;           // +49 slot of 20
    QString TimeUnit;            // +70 slot of 20
    // +91 one pad byte

    bool operator==(const StatisticsHeader &) const = default;
};

struct VariantStatistics {
    qint32 VariantNo = 0;             // +0  1-based investment variant
    double OwnFunds = 0;              // +8
    double Credit = 0;                // +16
    double TotalCost = 0;             // +24
    double ExpectedIncome = 0;        // +32 the sort key
    double VariationLimit = 0;        // +40 task types 2 and 5
    double PaybackTerm = 0;           // +48 payback classes
    double PaybackCoefficient = 0;    // +56 payback classes
    double RequiredPayback = 0;       // +64 payback classes
    double CalculatedMeanIncome = 0;  // +72 from the model
    double SimulatedMeanIncome = 0;   // +80 mean of the cycle incomes

    bool operator==(const VariantStatistics &) const = default;
};

struct RiskQuantile {
    double RiskProbability = 0; // k/10
    double ThresholdIncome = 0; // income at position round(N k / 10) of the sorted cycle incomes

    bool operator==(const RiskQuantile &) const = default;
};

using RiskQuantiles = std::array<RiskQuantile, kRiskQuantileCount>;

struct StatisticsFile {
    StatisticsHeader Header;
    QList<VariantStatistics> Variants; // file order (expected income, descending)
    QList<RiskQuantiles> Quantiles;    // entry n - 1: the quantiles of variant number n

    // The quantiles of a variant record; nullptr when its number is outside the list.
    const RiskQuantiles *quantilesOf(const VariantStatistics &v) const
    {
        return v.VariantNo >= 1 && v.VariantNo <= Quantiles.size() ? &Quantiles[v.VariantNo - 1] : nullptr;
    }

    bool operator==(const StatisticsFile &) const = default;
};

// The exact length of the file of a task with variantCount variants.
qint64 statisticsFileSize(qint64 variantCount);

// "<programDir>/Data/ye_<code>_stat.dat"; fileStem + "_stat.dat" for a task's stem.
QString statisticsFilePath(const QString &programDir, const QString &taskCode);
QString statisticsPathOfStem(const QString &taskFileStem);

// The file image: the header, the variant records in list order, then the
// quantile blocks in list order. Lists longer than the header's task allows
// are written as they are; the caller keeps them consistent.
QByteArray encodeStatisticsFile(const StatisticsFile &file);

// Reads the 92-byte header (the file may be longer). Refuses a shorter image.
Result<StatisticsHeader> decodeStatisticsHeader(const QByteArray &data, const ShellTables &shell,
                                                const QString &fileName = QString());
// Reads a whole file of a task with variantCount variants (1..16). Refuses,
// with a message naming the file, an image whose length is not
// 92 + 248 x variantCount, a cycle count outside 100..100000, and variant
// records whose numbers lie outside 1..variantCount or repeat.
Result<StatisticsFile> decodeStatisticsFile(const QByteArray &data, int variantCount, const ShellTables &shell,
                                            const QString &fileName = QString());

// File readers (the whole path); a file that cannot be opened is refused.
Result<StatisticsHeader> readStatisticsHeader(const QString &path, const ShellTables &shell);
Result<StatisticsFile> readStatisticsFile(const QString &path, int variantCount, const ShellTables &shell);

// Writes the file through a temporary file renamed over the old one; the old
// file stays as it was when any write fails. A file its reader would refuse
// (a cycle count outside 100..100000, a figure that is no finite number) is
// refused unwritten, naming the field.
Status writeStatisticsFile(const QString &path, const StatisticsFile &file, const ShellTables &shell);
