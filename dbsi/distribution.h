#pragma once
// Whether one row of a distribution grid describes a valid income-source
// type of a TaskType 2 or 5 database, and the mean and coefficient of
// variation stored for it. Pure functions over the row's texts.

#include "dbsi/dbsifile.h"
#include "frame/result.h"
#include "frame/shelltexts.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>

inline constexpr double kDistributionTolerance = 1e-8;
inline constexpr double kProbabilitySumTolerance = 0.001;

// Parameter cells per kind, in grid order.
int distributionParameterCount(qint32 kind); // 1; 2; 2; 2; 8 (0 for an unknown kind)

struct DistributionRowTexts {
    QString Description;
    QString Cost;
    QString Income;          // TaskType 2 only
    QStringList Parameters;  // the kind's parameter cells; missing cells count as empty
    QString Stock;           // limited database only
};

struct DistributionRowContext {
    qint32 Kind = 1;             // DistributionKind 1..5
    qint32 TaskType = 2;         // 2 or 5
    qint32 DbsiKind = 0;         // 0 unlimited, 1 limited
    double ThresholdRatio = 0;
    QChar Separator = QLatin1Char(',');
    QString SourceShortName;
    QString ModeGroupWord1;
};

// The cell of a row a refusal names (Failure::fieldOf): the parameter cell
// i is parameterCell(i). A check of several parameters (a sum, a comparison,
// a mean) names the last of them.
enum class DistributionCell { Description, Cost, Income, Stock, FirstParameter };
constexpr DistributionCell parameterCell(int i) { return DistributionCell(int(DistributionCell::FirstParameter) + i); }

// An accepted row: the parsed values and the distribution to store. A
// refused row fails with the first refusal's text, naming its cell.
struct DistributionRow {
    double Cost = 0;
    double Income = 0;
    qint32 Stock = 0;
    DbsiDistribution Distribution;
};

// The description must be storable in the file as the record keeps it
// (trimmed, 50 characters; frame/storabletext.h).
Result<DistributionRow> checkDistributionRow(const DistributionRowTexts &row, const DistributionRowContext &ctx,
                                             const ShellTables &shell);

struct DistributionMoments {
    double Mean = 0;
    double VariationCoefficient = 0;
};
// Mean and coefficient of variation by kind. A zero mean gives the
// coefficient 0, a tiny negative discrete variance counts as 0: the result
// is always finite.
DistributionMoments distributionMoments(qint32 kind, const std::array<double, kDistributionParameters> &p);
