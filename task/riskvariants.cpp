/*
 * Reads and checks the risk-limit page and turns its limits into investment variants.
 * riskLimitPageTexts fills the page, and runRiskLimitStep checks it and makes one variant per
 * limit plus one, all with the same money. Once the types are chosen, GenerateVariationLimits uses
 * generateVariationVariants to work out each limit's effective counts. It keeps only the variants
 * whose counts differ and resizes the variant list to match. Reduction coefficients enter as
 * negated limits.
 */
#include "task/riskvariants.h"

#include "kit/numtext.h"
#include "task/solverinputfile.h"

#include <cmath>

namespace {
const QString kSp = QStringLiteral(" ");
constexpr double kTol = 1e-8;

// Amounts below 1e-8, negatives included, show as a zero written with the user's separator.
QString moneyField(double v, QChar sep)
{
    return v < kTol ? QStringLiteral("0") + sep + QStringLiteral("0") : numtext::formatGeneral(v, sep);
}
} // namespace

RiskLimitPage riskLimitPageTexts(const TaskFile &task, bool storedBlock, QChar sep)
{
    RiskLimitPage p;
    // An empty variant list gives a default-constructed variant here.
    const InvestmentVariant first = task.InvestmentVariants.value(0);
    p.OwnFunds = moneyField(first.OwnFunds, sep);
    p.Credit = moneyField(first.Credit, sep);
    p.SaleTerm = numtext::formatGeneral(task.Header.SaleTerm, sep);
    if (storedBlock) {
        const RiskLimitBlock &b = task.RiskLimits;
        p.ThresholdCount = QString::number(b.VariationThresholdCount);
        p.ReductionMin = numtext::formatGeneral(b.ReductionMin, sep);
        p.ReductionMax = numtext::formatGeneral(b.ReductionMax, sep);
        p.ReductionCount = QString::number(b.ReductionCount);
    } else {
        p.ThresholdCount = QStringLiteral("4");
        p.ReductionMin = QStringLiteral("0") + sep + QStringLiteral("3");
        p.ReductionMax = QStringLiteral("0") + sep + QStringLiteral("9");
        p.ReductionCount = QStringLiteral("5");
    }
    return p;
}

Status runRiskLimitStep(TaskFile &task, const RiskLimitPage &page, const WizardWords &w, const ShellTables &shell,
                        RiskLimitField *focus)
{
    RiskLimitField local;
    RiskLimitField &f = focus ? *focus : local;
    f = RiskLimitField::Keep;
    auto refuse = [&](RiskLimitField field, const QString &message) {
        f = field;
        return fail(message);
    };
    const QChar sep = w.DecimalSeparator;
    const QString ssn = w.SourceShortName;
    TaskHeader &h = task.Header;

    // Type 5 has its sale term zeroed; types other than 2 and 5 keep the loaded one.
    if (h.TaskType == 5)
        h.SaleTerm = 0;
    if (h.TaskType == 2) {
        const auto term = numtext::parseReal(page.SaleTerm, sep);
        if (!term)
            return refuse(RiskLimitField::SaleTerm, {});
        h.SaleTerm = *term;
    }
    const auto own = numtext::parseReal(page.OwnFunds, sep);
    if (!own)
        return refuse(RiskLimitField::OwnFunds, {});
    const auto credit = numtext::parseReal(page.Credit, sep);
    if (!credit)
        return refuse(RiskLimitField::Credit, {});
    const auto vtc = numtext::parseInt(page.ThresholdCount);
    if (!vtc)
        return refuse(RiskLimitField::ThresholdCount, {});
    const auto rmin = numtext::parseReal(page.ReductionMin, sep);
    if (!rmin)
        return refuse(RiskLimitField::ReductionMin, {});
    const auto rmax = numtext::parseReal(page.ReductionMax, sep);
    if (!rmax)
        return refuse(RiskLimitField::ReductionMax, {});
    const auto rc = numtext::parseInt(page.ReductionCount);
    if (!rc)
        return refuse(RiskLimitField::ReductionCount, {});

    // The block is stored before its values are range-checked, so a refused page still leaves the
    // typed limits in the task.
    task.RiskLimits = RiskLimitBlock{*vtc, *rmin, *rmax, *rc};
    const QString limits = kSp + ssn + kSp + shell.text(797);
    // 0,2 typed is the double nearest 0.2, which is not below the bound in
    // extended precision either.
    if (static_cast<long double>(*rmin) < static_cast<long double>(0.2))
        return refuse(RiskLimitField::ReductionMin, shell.text(478) + limits + QStringLiteral(" (< 0") + sep
                                                        + QStringLiteral("2)."));
    if (*rmax > 1)
        return refuse(RiskLimitField::ReductionMax, shell.text(477) + limits + QStringLiteral(" (> 1") + sep
                                                        + QStringLiteral("0)."));
    // Equal bounds are refused as well, and no single field takes the focus.
    if (*rmin >= *rmax)
        return refuse(RiskLimitField::Keep, shell.text(510) + limits + QStringLiteral(" (") + shell.text(662)
                                                + QStringLiteral(")."));
    if (*rc < 3)
        return refuse(RiskLimitField::ReductionCount, shell.text(511) + limits + QStringLiteral(" (< 3)."));
    // The threshold count is at least 1 (the field takes one digit, "0" too).
    if (*vtc < 1)
        return refuse(RiskLimitField::ThresholdCount, shell.text(1551) + limits + QStringLiteral(" (< 1)."));
    // Summed in 64 bits so large parsed counts cannot overflow; with the extra variant without a
    // limit the total stays within kMaxTaskVariantCount, e.g. 4 thresholds and 5 reductions give
    // 10 variants.
    if (qint64(*vtc) + qint64(*rc) > kMaxTaskVariantCount - 1)
        return refuse(RiskLimitField::Keep, shell.text(823) + QLatin1Char('.'));

    // Own funds and credit: sign, sum and bound, whatever was loaded into them.
    if (*own + *credit <= kTol)
        return refuse(RiskLimitField::OwnFunds, shell.text(435) + kSp + ssn + QLatin1Char('.'));
    // The sum is checked first, so own funds -5 with credit 3 get the sum's message rather than
    // this one.
    if (*own <= -kTol)
        return refuse(RiskLimitField::OwnFunds, shell.text(458) + kSp + ssn + QLatin1Char('.'));
    if (*credit <= -kTol)
        return refuse(RiskLimitField::Credit, shell.text(455) + QLatin1Char('.'));
    // Compared in long double with a 1e-8 slack, so a sum of exactly 1e8 passes.
    if (static_cast<long double>(*own) + *credit
        > static_cast<long double>(kMaxVariantMoney) + static_cast<long double>(kTol))
        return refuse(RiskLimitField::OwnFunds, shell.text(818) + kSp + ssn + QStringLiteral(" (") + shell.text(807)
                                                    + QStringLiteral(")."));

    // VariantCount and the variants change only here, once every check has passed.
    h.VariantCount = *vtc + *rc + 1;
    task.InvestmentVariants = QList<InvestmentVariant>(h.VariantCount, InvestmentVariant{*own, *credit});
    return {};
}

QList<GeneratedVariant> generateVariationVariants(const QList<RiskType> &types, const RiskLimitBlock &b)
{
    // cvMin starts high so the first type sets it; with no types cvMax stays 0 and the risk counts
    // as the same.
    double cvMax = 0, cvMin = 1e10;
    for (const RiskType &t : types) {
        cvMax = std::max(cvMax, t.VariationCoefficient);
        cvMin = std::min(cvMin, t.VariationCoefficient);
    }
    QList<double> limits{kNoVariationLimit};
    // When all coefficients are equal within 1e-8, or the largest is about zero, no thresholds are
    // made, only the reductions.
    const bool sameRisk = cvMax <= kTol || cvMax - cvMin <= kTol;
    if (!sameRisk) {
        // Thresholds run from just below cvMax down to just above cvMin. With cvMax 0.5, cvMin 0.1
        // and 4 thresholds the step is (0.4 - 1e-8) / 3, giving about 0.5, 0.3667, 0.2333 and
        // cvMin + 5e-9. One threshold gives only the first.
        double l = cvMax - 5e-9;
        const double t = b.VariationThresholdCount > 1 ? (cvMax - cvMin - kTol) / (b.VariationThresholdCount - 1) : 0;
        for (int j = 1; j <= b.VariationThresholdCount; ++j) {
            limits << l;
            l -= t;
        }
    }
    const double d = b.ReductionCount > 1 ? (b.ReductionMax - b.ReductionMin) / (b.ReductionCount - 1) : 0;
    double r = b.ReductionMin;
    for (int j = 1; j <= b.ReductionCount; ++j) {
        // Reductions are stored negated, so the sign tells them from thresholds; min 0.3, max 0.9
        // and count 5 give -0.3, -0.45, -0.6, -0.75 and -0.9.
        limits << -r;
        r += d;
    }

    QList<GeneratedVariant> out;
    for (double limit : limits) {
        GeneratedVariant v;
        v.Limit = limit;
        for (const RiskType &t : types) {
            const qint32 m = t.MaxCount;
            qint32 e = m;
            if (limit >= 0) {
                // A non-negative limit admits a type's full count unless its coefficient is above
                // the limit; a coefficient below 1e-8 always keeps it.
                e = t.VariationCoefficient < kTol ? m : (t.VariationCoefficient > limit ? 0 : m);
            } else {
                // A negative limit -r scales each count by about 1 - r x cv / cvMax. With r 0.3
                // the riskiest type keeps about 0.7 (10 -> 7), and a type at half of cvMax keeps
                // about 0.85 (4 -> 3.4 -> 3). The 1e-10 keeps the divisor above zero.
                const double share = t.VariationCoefficient * limit / (cvMax + 1e-10) + 1;
                const double x = std::nearbyint(share * m); // halves to even
                // The rounded count is clamped to 0..MaxCount.
                e = x > m ? m : (x < 0 ? 0 : qint32(x));
            }
            v.Counts << e;
        }
        out << v;
    }
    // A later variant whose counts equal an earlier kept one is dropped, so the first limit giving
    // those counts survives.
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out[i].Dropped)
            continue;
        for (qsizetype z = i + 1; z < out.size(); ++z)
            if (!out[z].Dropped && out[z].Counts == out[i].Counts)
                out[z].Dropped = true;
    }
    return out;
}

void GenerateVariationLimits(TaskFile &task, const QList<RiskType> &types)
{
    const QList<GeneratedVariant> variants = generateVariationVariants(types, task.RiskLimits);
    // VariationLimits and VariantCount are rebuilt from the kept variants. Every variant gets the
    // first one's money, so any amounts set per variant before are replaced.
    task.VariationLimits.clear();
    for (const GeneratedVariant &v : variants)
        if (!v.Dropped)
            task.VariationLimits << v.Limit;
    task.Header.VariantCount = qint32(task.VariationLimits.size());
    const InvestmentVariant first = task.InvestmentVariants.value(0);
    task.InvestmentVariants = QList<InvestmentVariant>(task.Header.VariantCount, first);
}
