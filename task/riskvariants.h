#pragma once
// The investment variants of task types 2 and 5: the risk-limit page (one
// amount of own funds and of credit, the sale term of type 2, the numbers of
// coefficient-of-variation thresholds and of reduction coefficients with the
// reduction range), and GenerateVariationLimits, which gives every variant
// its VariationLimit once the types are chosen and drops the variants that
// would allow exactly the same purchases.

#include "frame/result.h"
#include "frame/shelltexts.h"
#include "task/selectionchecks.h"
#include "task/taskfile.h"

#include <QChar>
#include <QList>
#include <QString>

// The texts of the page.
struct RiskLimitPage {
    QString SaleTerm;        // type 2 only
    QString OwnFunds;
    QString Credit;
    QString ThresholdCount;  // coefficient-of-variation thresholds
    QString ReductionMin;    // smallest reduction coefficient
    QString ReductionMax;    // largest reduction coefficient
    QString ReductionCount;  // reduction coefficients

    bool operator==(const RiskLimitPage &) const = default;
};

enum class RiskLimitField { Keep = 0, SaleTerm, OwnFunds, Credit, ThresholdCount, ReductionMin, ReductionMax, ReductionCount };

// The page's texts when it opens: the money of variant 1 and the sale term
// from the task (a value below 1e-8 as "0" + separator + "0"), the limits of
// a new task ("4", "0,3", "0,9", "5", written with the user's separator) or
// the task's stored block when it has one (correction, import).
RiskLimitPage riskLimitPageTexts(const TaskFile &task, bool storedBlock, QChar separator);

// The largest amount of own funds plus credit.
inline constexpr double kMaxVariantMoney = 1e8;

// Next on the page (task.Header.TaskType 2 or 5): checks the page and makes
// one investment variant without a limit and one per risk limit, all with the
// page's money. The sale term (type 2; 0 for type 5) and the risk-limit block
// reach the task as soon as they are read; VariantCount and InvestmentVariants
// change only when every check has passed. A field that does not convert fails without a
// message. The own funds and the credit are checked for their sign and for
// the bound of their sum whatever was loaded into them.
Status runRiskLimitStep(TaskFile &task, const RiskLimitPage &page, const WizardWords &words, const ShellTables &shell,
                        RiskLimitField *focus = nullptr);

// One chosen type as GenerateVariationLimits sees it.
struct RiskType {
    double VariationCoefficient = 0;
    qint32 MaxCount = 0;
};

struct GeneratedVariant {
    double Limit = 0;
    QList<qint32> Counts; // effective admissible count per chosen type
    bool Dropped = false;
};

// The variants before dropping: limits and effective counts, with the drop marks.
QList<GeneratedVariant> generateVariationVariants(const QList<RiskType> &types, const RiskLimitBlock &limits);

// Sets VariationLimits to the limits of the variants not dropped,
// VariantCount to their number and InvestmentVariants to that many copies of
// the first entry.
void GenerateVariationLimits(TaskFile &task, const QList<RiskType> &types);
