/*
 * Holds the numeric rules of the wizard's typed fields and the checks of the investment-variant
 * pages. The numericField overloads map each page's field enumeration to one shared rule, and
 * numericKeyAccepted judges a key against that rule before it reaches the text. The Next
 * operations read the variant grid or the payback fields into s.task, then checkVariantMoney
 * checks each variant's money. Only when both pass is fillSimpleSelectionGrid called, so the
 * selection page always starts from checked variants.
 */
#include "task/wizardvariants.h"

#include "kit/numtext.h"
#include "task/tasksaving.h"
#include "task/wizardselection.h"
#include "task/wizardsteps.h"

#include <cmath>

namespace {
using R = NumericRule;
// The rules are shared between pages: a period rule also serves the sale terms, and the
// coefficient rule serves the upper reduction bound.
const NumericField kCode{R::Character, 0, 0, true, 6, true};
const NumericField kVariantCount{R::Integer, 0, 10, true, 2};
const NumericField kCreditRate{R::Decimal, 0, 100, true, 5};
const NumericField kTact{R::Decimal, 0, 9999, true, 7};
const NumericField kScale{R::Decimal, 0, 100, false, 5};
const NumericField kMoney{R::Decimal, 0, 1e8, true, 13};
const NumericField kPeriod{R::Decimal, 0, 1e6, false, 9};
const NumericField kCoefficient{R::Caret, 0, 1, true, 4};
const NumericField kProbability{R::Caret, 0, 1, false, 5};
const NumericField kValueCount{R::Integer, 1, 5, true, 1};
const NumericField kThresholdCount{R::Integer, 1, 8, true, 1};
const NumericField kReductionMin{R::Caret, 0, 1, false, 4};
const NumericField kReductionCount{R::Integer, 0, 15, true, 2};
} // namespace

// A null result means the field has no numeric rule, as with lists and grids.
const NumericField *numericField(TaskIdentityField field)
{
    return field == TaskIdentityField::Code ? &kCode : nullptr;
}

const NumericField *numericField(TaskDatabaseField field)
{
    switch (field) {
    case TaskDatabaseField::CreditRate: return &kCreditRate;
    case TaskDatabaseField::VariantCount: return &kVariantCount;
    case TaskDatabaseField::DatabaseList:
    case TaskDatabaseField::SupplementList: break;
    }
    return nullptr;
}

const NumericField *numericField(TaskTactField field)
{
    return field == TaskTactField::Tact ? &kTact : &kScale;
}

const NumericField *numericField(VariantGridField field)
{
    switch (field) {
    case VariantGridField::Period: return &kPeriod;
    case VariantGridField::Coefficient: return &kCoefficient;
    case VariantGridField::Grid: break;
    }
    return nullptr;
}

const NumericField *numericField(PaybackField field, bool coefficientSweep)
{
    // The swept bounds are coefficients in a coefficient sweep and periods
    // otherwise; the fixed parameter is the other one.
    switch (field) {
    case PaybackField::OwnFunds:
    case PaybackField::Credit: return &kMoney;
    case PaybackField::ValueCount: return &kValueCount;
    case PaybackField::RangeMax:
    case PaybackField::RangeMin: return coefficientSweep ? &kCoefficient : &kPeriod;
    case PaybackField::Fixed: return coefficientSweep ? &kPeriod : &kCoefficient;
    }
    return nullptr;
}

const NumericField *numericField(RiskLimitField field)
{
    switch (field) {
    case RiskLimitField::SaleTerm: return &kPeriod;
    case RiskLimitField::OwnFunds:
    case RiskLimitField::Credit: return &kMoney;
    case RiskLimitField::ThresholdCount: return &kThresholdCount;
    case RiskLimitField::ReductionMin: return &kReductionMin;
    case RiskLimitField::ReductionMax: return &kCoefficient;
    case RiskLimitField::ReductionCount: return &kReductionCount;
    case RiskLimitField::Keep: break;
    }
    return nullptr;
}

const NumericField *numericField(SaleSelectionField field)
{
    switch (field) {
    case SaleSelectionField::SaleTerm: return &kPeriod;
    case SaleSelectionField::Probability: return &kProbability;
    case SaleSelectionField::Grid: break;
    }
    return nullptr;
}

// With upperIncluded false the bound itself is refused, so kScale takes 99.99 but not 100.
static bool withinUpper(const NumericField &f, double v)
{
    return f.upperIncluded ? v <= f.upper : v < f.upper;
}

// The key is judged on the text it would produce, so a digit that pushes the value past the upper
// bound is refused. Backspace always passes. A minus sign never does, which is why Decimal and
// Caret values can never fall below 0 even though only Integer checks f.lower.
bool numericKeyAccepted(const NumericField &f, const QString &text, int selStart, int selLength, int caret,
                        QChar key, QChar separator)
{
    const char16_t k = key.unicode();
    if (f.rule == NumericRule::Character)
        return k == 8 || (k >= 'a' && k <= 'z') || (k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9');
    if (k == 8)
        return true;
    if (k == '-')
        return false;
    QString candidate;
    // A Caret field inserts at the selection start and keeps the selected text. The other rules
    // replace the selection. For example, with "0.5" fully selected, typing "7" gives "70.5" under
    // Caret and "7" otherwise.
    if (f.rule == NumericRule::Caret) {
        const int at = selLength > 0 ? selStart : caret;
        candidate = text.left(at) + key + text.mid(at);
    } else if (selLength > 0) {
        candidate = text.left(selStart) + key + text.mid(selStart + selLength);
    } else {
        candidate = text.left(caret) + key + text.mid(caret);
    }
    // Integer fields take digits only. For kValueCount, "0" parses to 0, below the lower bound 1,
    // and is refused.
    if (f.rule == NumericRule::Integer) {
        if (k < '0' || k > '9')
            return false;
        const std::optional<qint32> v = numtext::parseInt(candidate);
        return v && *v >= f.lower && withinUpper(f, *v);
    }
    // A text that does not parse is refused.
    const std::optional<double> v = numtext::parseReal(candidate, separator);
    if (!v || !withinUpper(f, *v))
        return false;
    // Decimal keeps at most two decimals. In "12.345", 12.345 lies 0.005 from the rounded 12.35,
    // more than 1e-10, so the key is refused.
    if (f.rule == NumericRule::Decimal && std::fabs(*v - std::round(*v * 100.0) / 100.0) > 1e-10)
        return false;
    return true;
}

// Counts the current cell length plus the key, whatever the key or selection. A cell of 12
// characters therefore takes no further key.
bool variantGridKeyAccepted(const QString &cellText, QChar key)
{
    return cellText.size() + QString(key).size() <= 12;
}

// Reads own funds and credit for as many rows as s.task.InvestmentVariants already holds, not as
// many as the grid shows. A missing row or cell is read as empty text. Values are written as they
// parse, so rows before a failing cell keep their new numbers.
Status readVariantGrid(TaskWizardSession &s)
{
    QList<InvestmentVariant> &vs = s.task.InvestmentVariants;
    const QList<QStringList> &grid = s.input.variants.Grid;
    for (int r = 0; r < vs.size(); ++r) {
        const QStringList row = grid.value(r);
        for (int c = 0; c < 2; ++c) {
            const std::optional<double> v = numtext::parseReal(row.value(c), s.separator());
            if (!v)
                return failAt(VariantGridField::Grid, s.text(475) + QStringLiteral("."), r,
                              c == 0 ? kOwnFundsColumn : kCreditColumn);
            (c == 0 ? vs[r].OwnFunds : vs[r].Credit) = *v;
        }
    }
    return {};
}

// Stops at the first variant and rule that fail. The checks and their order depend on the task
// type and PaybackVariant. Task types not named here pass unchecked.
Status checkVariantMoney(const TaskWizardSession &s)
{
    const TaskHeader &h = s.task.Header;
    const int type = s.workingTaskType;
    const bool paybackPage = variantLayout(s) == VariantLayout::Payback;
    const QString dot = QStringLiteral("."), sp = QStringLiteral(" ");
    const QString ssn = s.words.SourceShortName;
    const VariantGridField grid = VariantGridField::Grid;
    // The sum is taken in long double and compared against 1e8 plus a tolerance. An exact 1e8
    // therefore passes, while 1e8 + 0.01 fails.
    const long double top = 1e8L + 1e-8L;
    const QString m818 = s.text(818) + sp + ssn + QStringLiteral(" (") + s.text(807) + QStringLiteral(").");
    for (int r = 0; r < s.task.InvestmentVariants.size(); ++r) {
        const InvestmentVariant &v = s.task.InvestmentVariants[r];
        const long double sum = (long double)v.OwnFunds + (long double)v.Credit;
        const bool ownNegative = v.OwnFunds <= -kWizardTolerance, creditNegative = v.Credit <= -kWizardTolerance;
        const bool empty = sum <= kWizardTolerance, over = sum > top;
        const int own = kOwnFundsColumn, credit = kCreditColumn;
        // The payback page's field, or the variant's cell of the grid.
        auto at = [&](PaybackField field, int column, const QString &message) {
            return paybackPage ? failAt(field, message) : failAt(grid, message, r, column);
        };
        // For types 1 and 6, negatives are reported before an empty or oversized sum.
        if (type == 1 || type == 6) {
            if (ownNegative) return failAt(grid, s.text(457) + dot, r, own);
            if (creditNegative) return failAt(grid, s.text(455) + dot, r, credit);
            if (empty) return failAt(grid, s.text(434) + dot, r, own);
            if (over) return failAt(grid, s.text(817) + dot, r, own);
        } else if (type == 7 || ((type == 3 || type == 4) && h.PaybackVariant == 1)) {
            const PaybackField ownField = PaybackField::OwnFunds;
            if (empty) return at(ownField, own, s.text(435) + sp + ssn + dot);
            if (ownNegative) return at(ownField, own, s.text(458) + sp + ssn + dot);
            if (creditNegative) return at(type == 7 ? ownField : PaybackField::Credit, credit, s.text(455) + dot);
            if (over) return at(ownField, own, m818);
        } else if ((type == 3 || type == 4) && h.PaybackVariant == 0) {
            if (ownNegative) return failAt(grid, s.text(458) + sp + ssn + dot, r, own);
            if (creditNegative) return failAt(grid, s.text(455) + dot, r, credit);
            if (over) return failAt(grid, m818, r, own);
        } else if ((type == 3 || type == 4) && h.PaybackVariant == 2) {
            if (v.OwnFunds <= kWizardTolerance)
                return failAt(PaybackField::OwnFunds, s.text(437) + sp + ssn + dot);
        }
    }
    return {};
}

// The four fields are parsed in page order, and each parsed value goes into the header at once. A
// text that does not parse fails with an empty message at its field.
Status readPaybackFields(TaskWizardSession &s)
{
    TaskHeader &h = s.task.Header;
    const TaskVariantInput &in = s.input.variants;
    const QString dot = QStringLiteral(".");
    const bool coefficient = paybackCoefficientVaries(h);
    auto real = [&](const QString &text) { return numtext::parseReal(text, s.separator()); };
    const std::optional<double> max = real(in.RangeMax);
    if (!max) return failAt(PaybackField::RangeMax, QString());
    h.PaybackRangeMax = *max;
    const std::optional<double> min = real(in.RangeMin);
    if (!min) return failAt(PaybackField::RangeMin, QString());
    h.PaybackRangeMin = *min;
    const std::optional<qint32> count = numtext::parseInt(in.ValueCount);
    if (!count) return failAt(PaybackField::ValueCount, QString());
    h.PaybackValueCount = *count;
    const std::optional<double> fixed = real(in.Fixed);
    if (!fixed) return failAt(PaybackField::Fixed, QString());
    h.PaybackFixed = *fixed;
    // The variant count follows the number of swept values.
    h.VariantCount = h.PaybackValueCount;

    if (h.PaybackRangeMax < kWizardTolerance) return failAt(PaybackField::RangeMax, s.text(441) + dot);
    if (h.PaybackRangeMin < kWizardTolerance) return failAt(PaybackField::RangeMin, s.text(441) + dot);
    if (coefficient && h.PaybackRangeMax > 1 + kWizardTolerance)
        return failAt(PaybackField::RangeMax, s.text(820) + QStringLiteral(" (> 1)."));
    if (coefficient && h.PaybackRangeMin > 1 + kWizardTolerance)
        return failAt(PaybackField::RangeMin, s.text(820) + QStringLiteral(" (> 1)."));
    if (h.PaybackValueCount < 1 || h.PaybackValueCount > 5)
        return failAt(PaybackField::ValueCount, s.text(461) + QStringLiteral(" (< 1 ") + s.text(246) + QStringLiteral(" > 5)."));
    const QString head = s.text(coefficient || s.workingTaskType == 7 ? 508 : 509);
    // A single value needs equal bounds, while several values need the maximum above the minimum.
    // For example, a count of 3 with both bounds 0.5 fails at RangeMax, with reason 660 in a
    // coefficient sweep.
    if (h.PaybackValueCount == 1 && std::fabs(h.PaybackRangeMax - h.PaybackRangeMin) > kWizardTolerance)
        return failAt(PaybackField::RangeMax, head + QStringLiteral(" (") + s.text(587) + QStringLiteral(")."));
    if (h.PaybackValueCount > 1 && h.PaybackRangeMax <= h.PaybackRangeMin + kWizardTolerance) {
        const int reason = s.workingTaskType == 4 ? 587 : coefficient ? 660 : 661;
        return failAt(PaybackField::RangeMax, head + QStringLiteral(" (") + s.text(reason) + QStringLiteral(")."));
    }
    // The fixed parameter is a coefficient when periods are swept, so it is then capped at 1.
    if (h.PaybackFixed < kWizardTolerance) return failAt(PaybackField::Fixed, s.text(441) + dot);
    if (!coefficient && h.PaybackFixed > 1 + kWizardTolerance)
        return failAt(PaybackField::Fixed, s.text(820) + QStringLiteral(" (> 1)."));
    return {};
}

// Next on the explicit variant grid: the grid is read, the money is checked, then the selection
// grid is filled.
Status validateExplicitVariants(TaskWizardSession &s)
{
    if (Status st = readVariantGrid(s); !st)
        return st;
    if (Status st = checkVariantMoney(s); !st)
        return st;
    fillSimpleSelectionGrid(s);
    return {};
}

Status validateExploitationPayback(TaskWizardSession &s)
{
    TaskHeader &h = s.task.Header;
    const QString dot = QStringLiteral(".");
    // Variant 1 takes a single period and coefficient. The range collapses to that period with one
    // value, and the money comes from the grid.
    if (h.ExploitationVariant == 1) {
        const std::optional<double> period = numtext::parseReal(s.input.variants.Period, s.separator());
        if (!period) return failAt(VariantGridField::Period, QString());
        h.PaybackRangeMax = *period;
        const std::optional<double> k = numtext::parseReal(s.input.variants.Coefficient, s.separator());
        if (!k) return failAt(VariantGridField::Coefficient, QString());
        h.PaybackFixed = *k;
        h.PaybackRangeMin = h.PaybackRangeMax;
        h.PaybackValueCount = 1;
        if (h.PaybackRangeMax < kWizardTolerance) return failAt(VariantGridField::Period, s.text(436) + dot);
        if (h.PaybackFixed < kWizardTolerance) return failAt(VariantGridField::Coefficient, s.text(432) + dot);
        if (h.PaybackFixed > 1 + kWizardTolerance)
            return failAt(VariantGridField::Coefficient, s.text(816) + QStringLiteral(" (> 1)."));
        if (Status st = readVariantGrid(s); !st)
            return st;
    } else {
        const std::optional<double> own = numtext::parseReal(s.input.variants.OwnFunds, s.separator());
        if (!own) return failAt(PaybackField::OwnFunds, QString());
        const std::optional<double> credit = numtext::parseReal(s.input.variants.Credit, s.separator());
        if (!credit) return failAt(PaybackField::Credit, QString());
        if (Status st = readPaybackFields(s); !st)
            return st;
        // Replaces the variant list with VariantCount identical variants. A value count of 3 gives
        // three copies of the same own funds and credit, so a money fault is always reported on
        // the first.
        s.task.InvestmentVariants = QList<InvestmentVariant>(h.VariantCount, InvestmentVariant{*own, *credit});
    }
    if (Status st = checkVariantMoney(s); !st)
        return st;
    fillSimpleSelectionGrid(s);
    return {};
}
