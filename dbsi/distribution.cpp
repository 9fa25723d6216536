/*
 * Checks one row of a distribution grid and computes the mean and coefficient of variation stored
 * for it. checkDistributionRow passes the row's cells through RowChecker, which keeps only the
 * first refusal and its cell, so every later check does nothing. The order is description, cost,
 * income (TaskType 2 only), the kind's parameters, then stock (limited database only). Only after
 * all of them pass is the row filled and distributionMoments run on the parsed parameters. The
 * messages combine shell texts with the context's source name, group word, threshold ratio and
 * decimal separator.
 */
#include "dbsi/distribution.h"

#include "frame/storabletext.h"
#include "frame/texttrim.h"
#include "kit/numtext.h"

#include <cmath>
#include <optional>

namespace {

// A cell is empty when it has no character above code 32, so "" and "  " both count as empty.
bool isEmptyCell(const QString &s)
{
    for (QChar c : s)
        if (c.unicode() > 32)
            return false;
    return true;
}

// Checks in order; the first refusal sets the message and the cell it names,
// and everything after it is skipped.
class RowChecker {
public:
    RowChecker(const DistributionRowContext &ctx, const ShellTables &shell) : m_ctx(ctx), m_shell(shell) {}

    bool refused() const { return !m_message.isEmpty(); }
    Failure failure() const { return failAt(m_cell, m_message); }
    // Only the first refusal is kept; later calls are ignored, so the reported message follows the
    // order of the checks.
    void refuse(DistributionCell cell, const QString &message)
    {
        if (!refused()) {
            m_message = message;
            m_cell = cell;
        }
    }

    QString formA(int n) const { return m_shell.text(n) + QLatin1Char('.'); }
    QString formB(int n) const
    {
        return m_shell.text(n) + QLatin1Char(' ') + m_ctx.ModeGroupWord1 + QLatin1Char(' ') + m_ctx.SourceShortName
            + QStringLiteral(" ...\" ") + m_shell.text(33) + QLatin1Char('.');
    }
    // Appends the context's threshold ratio, formatted with the context's decimal separator, to
    // the messages about the mean.
    QString ratioTail() const
    {
        return QLatin1Char(' ') + m_shell.text(238) + QStringLiteral(" (=")
            + numtext::formatGeneral(m_ctx.ThresholdRatio, m_ctx.Separator) + QStringLiteral(").");
    }
    QString formC(int n) const { return m_shell.text(n) + QLatin1Char(' ') + m_ctx.SourceShortName + ratioTail(); }
    QString text(int n) const { return m_shell.text(n); }

    // Empty, not a number, below the bound (when given): three messages.
    std::optional<double> real(DistributionCell at, const QString &cell, const QString &emptyMsg,
                               const QString &nanMsg, std::optional<double> lowerBound = {},
                               const QString &belowMsg = {})
    {
        // After any refusal, every call returns nothing, so the callers' "if (x)" guards skip
        // their further checks.
        if (refused())
            return std::nullopt;
        if (isEmptyCell(cell)) {
            refuse(at, emptyMsg);
            return std::nullopt;
        }
        const auto v = numtext::parseReal(cell, m_ctx.Separator);
        if (!v) {
            refuse(at, nanMsg);
            return std::nullopt;
        }
        // The bound is inclusive. Callers pass tol to demand a positive value and -tol to accept a
        // negative no larger in size than 1e-8.
        if (lowerBound && *v < *lowerBound) {
            refuse(at, belowMsg);
            return std::nullopt;
        }
        return v;
    }

private:
    const DistributionRowContext &m_ctx;
    const ShellTables &m_shell;
    QString m_message;
    DistributionCell m_cell = DistributionCell::Description;
};

} // namespace

// Kind 5 has eight cells: four value/probability pairs at even/odd indices.
int distributionParameterCount(qint32 kind)
{
    switch (kind) {
    case 1: return 1;
    case 2:
    case 3:
    case 4: return 2;
    case 5: return 8;
    default: return 0;
    }
}

DistributionMoments distributionMoments(qint32 kind, const std::array<double, kDistributionParameters> &p)
{
    DistributionMoments m;
    double spread = 0; // the numerator of the coefficient
    double divisor = 0;
    switch (kind) {
    // Kind 1 keeps the coefficient at 0.
    case 1:
        m.Mean = p[0];
        return m;
    // Uses p[0] as the mean and p[1] over it as the coefficient; for example {10, 2} gives 0.2.
    case 2:
        m.Mean = p[0];
        spread = p[1];
        divisor = m.Mean;
        break;
    case 3:
        // Uses p[0] + p[1] as the mean and p[1] over it as the coefficient; for example {4, 6}
        // gives mean 10 and 0.6.
        m.Mean = p[0] + p[1];
        spread = p[1];
        divisor = m.Mean;
        break;
    case 4:
        m.Mean = (p[0] + p[1]) / 2;
        spread = p[1] - p[0];
        // The coefficient (b-a)/((a+b)·√3) equals (b-a)/√12 divided by the mean. For example, a=2
        // and b=4 give mean 3 and about 0.19245.
        divisor = (p[0] + p[1]) * std::sqrt(3.0);
        break;
    case 5: {
        // Takes values from even indices and probabilities from odd ones. For example, values 1,
        // 2, 3, 4 with 0.1, 0.2, 0.3, 0.4 give mean 3, variance 1 and coefficient 1/3.
        m.Mean = p[0] * p[1] + p[2] * p[3] + p[4] * p[5] + p[6] * p[7];
        double variance = 0;
        for (int i = 0; i < 8; i += 2)
            variance += p[i + 1] * (p[i] - m.Mean) * (p[i] - m.Mean);
        // Probabilities just below 0 are tolerated by the checks and can leave
        // a tiny negative variance.
        spread = variance > 0 ? std::sqrt(variance) : 0;
        divisor = m.Mean;
        break;
    }
    default:
        return m;
    }
    // A non-finite mean is stored as 0; a zero divisor or a non-finite ratio leaves the
    // coefficient 0.
    if (!std::isfinite(m.Mean))
        m.Mean = 0;
    if (divisor != 0) {
        const double cv = spread / divisor;
        m.VariationCoefficient = std::isfinite(cv) ? cv : 0;
    }
    return m;
}

Result<DistributionRow> checkDistributionRow(const DistributionRowTexts &row, const DistributionRowContext &ctx,
                                             const ShellTables &shell)
{
    using C = DistributionCell;
    DistributionRow out;
    RowChecker c(ctx, shell);
    const double tol = kDistributionTolerance;
    const bool t2 = ctx.TaskType == 2;
    const bool t5 = ctx.TaskType == 5;
    // A missing parameter cell reads as empty, so a short list is refused as an empty cell.
    const auto cell = [&](int i) { return i < row.Parameters.size() ? row.Parameters[i] : QString(); };
    const C first = parameterCell(0), second = parameterCell(1);

    // Both description checks run, but an empty description is reported before an unstorable one.
    if (isEmptyCell(row.Description))
        c.refuse(C::Description, c.formA(626));
    // The check uses the text shaped the way the record keeps it, not the raw cell.
    if (!storableText(slotCellText(row.Description, kDbsiDescriptionChars)))
        c.refuse(C::Description, c.formA(kTextUnstorableCharacters));
    // Cost must be at least tol. Income defaults to 0 outside TaskType 2 and otherwise must be at
    // least -tol.
    const auto cost = c.real(C::Cost, row.Cost, c.formB(630), c.formB(499), tol, c.formB(444));
    std::optional<double> income = 0.0;
    if (t2)
        income = c.real(C::Income, row.Income, c.formA(631), c.formA(500), -tol, c.formA(453));
    // Returning here means *cost below always holds a value.
    if (c.refused())
        return c.failure();
    // For example, cost 100 and ratio 1.2 give a floor just under 120, so a mean of exactly 120
    // passes the strict "greater than" test.
    const double floor = *cost * ctx.ThresholdRatio - tol; // TaskType 5: the mean must exceed it

    // A check of several parameters names the last of them.
    std::array<double, kDistributionParameters> p{};
    switch (ctx.Kind) {
    case 1:
        if (t5) {
            // For TaskType 5 the single value has no lower bound of its own, only the floor.
            const auto x = c.real(first, cell(0), c.formA(625), c.formA(495));
            if (x && !(*x > floor))
                c.refuse(first, c.formC(832));
            if (x)
                p[0] = *x;
        } else {
            const auto x = c.real(first, cell(0), c.formA(623), c.formA(493), -tol, c.formA(450));
            // For TaskType 2 the income plus the value must reach tol, so income 0 with value 0 is
            // refused.
            if (x && t2 && *income + *x < tol)
                c.refuse(first, c.formA(464));
            if (x)
                p[0] = *x;
        }
        break;
    case 2: {
        // The mean must be at least tol and the spread at least -tol. After a refusal at the first
        // cell, the second is not parsed.
        const auto m = c.real(first, cell(0), c.formA(627), c.formA(496), tol, c.formA(443));
        const auto s = c.real(second, cell(1), c.formA(629), c.formA(498), -tol, c.formA(452));
        if (m && s) {
            if (t5 && !(*m > floor))
                c.refuse(first, c.formC(833));
            p[0] = *m;
            p[1] = *s;
        }
        break;
    }
    case 3: {
        const auto a = c.real(first, cell(0), c.formA(620), c.formA(490), -tol, c.formA(449));
        const auto d = c.real(second, cell(1), c.formA(628), c.formA(497), -tol, c.formA(451));
        if (a && d) {
            // Both sum checks name the second cell, as does every check of several parameters.
            if (t2 && *a + *d < tol)
                c.refuse(second, c.formA(483));
            if (t5 && !(*a + *d > floor))
                c.refuse(second, c.formC(838));
            p[0] = *a;
            p[1] = *d;
        }
        break;
    }
    case 4: {
        const auto a = c.real(first, cell(0), c.formA(620), c.formA(490), -tol, c.formA(449));
        const auto b = c.real(second, cell(1), c.formA(618), c.formA(488), -tol, c.formA(448));
        if (a && b) {
            // a may exceed b only by the tolerance.
            if (*a > *b + tol)
                c.refuse(second, c.formA(459));
            if (t2 && *a + *b < tol)
                c.refuse(second, c.formA(462));
            if (t5 && !((*a + *b) / 2 > floor))
                c.refuse(second, c.formC(837));
            p[0] = *a;
            p[1] = *b;
        }
        break;
    }
    case 5: {
        // These are three separate passes, so an empty eighth cell is reported before a non-number
        // in the first; the message number depends on TaskType.
        for (int i = 0; i < 8 && !c.refused(); ++i)
            if (isEmptyCell(cell(i)))
                c.refuse(parameterCell(i), c.formA(t2 ? 611 : 612));
        for (int i = 0; i < 8 && !c.refused(); ++i) {
            const auto v = numtext::parseReal(cell(i), ctx.Separator);
            if (!v)
                c.refuse(parameterCell(i), c.formA(t2 ? 481 : 482));
            else
                p[size_t(i)] = *v;
        }
        for (int i = 0; i < 8 && !c.refused(); ++i)
            if (p[size_t(i)] < -tol)
                c.refuse(parameterCell(i), c.formA(t2 ? 447 : 446));
        if (c.refused())
            break;
        const C last = parameterCell(7);
        const double sumP = p[1] + p[3] + p[5] + p[7];
        // The probabilities must sum to within 0.001 of 1: 0.9995 passes and 0.998 is refused. The
        // break skips the mean checks.
        if (std::fabs(sumP - 1) > kProbabilitySumTolerance) {
            c.refuse(last, c.text(882) + QLatin1Char(' ') + ctx.SourceShortName + QLatin1Char(' ') + c.text(396)
                               + QLatin1Char('.'));
            break;
        }
        // This is the same mean that distributionMoments computes for kind 5.
        const double mean = p[0] * p[1] + p[2] * p[3] + p[4] * p[5] + p[6] * p[7];
        if (t2 && mean < tol)
            c.refuse(last, c.text(836) + QLatin1Char(' ') + ctx.ModeGroupWord1 + QLatin1Char(' ')
                               + ctx.SourceShortName + QLatin1Char(' ') + c.text(33) + QLatin1Char('.'));
        if (t5 && !(mean > floor))
            c.refuse(last, c.text(835) + QLatin1Char(' ') + ctx.ModeGroupWord1 + QLatin1Char(' ')
                               + ctx.SourceShortName + QLatin1Char(' ') + c.text(34) + QLatin1Char(' ')
                               + ctx.SourceShortName + c.ratioTail());
        break;
    }
    default:
        break;
    }
    if (c.refused())
        return c.failure();

    qint32 stock = 0;
    // Stock is read only for a limited database and must be a non-negative integer; otherwise it
    // stays 0.
    if (ctx.DbsiKind == 1) {
        if (isEmptyCell(row.Stock)) {
            c.refuse(C::Stock, c.formA(636));
        } else if (const auto s = numtext::parseInt(row.Stock); !s) {
            c.refuse(C::Stock, c.formA(505));
        } else if (*s < 0) {
            c.refuse(C::Stock, c.formA(454));
        } else {
            stock = *s;
        }
    }
    if (c.refused())
        return c.failure();

    // The output is filled only when no check refused. For an unknown kind, p stays all zeros and
    // the moments stay 0.
    out.Cost = *cost;
    out.Income = t2 ? *income : 0;
    out.Stock = stock;
    out.Distribution.Kind = ctx.Kind;
    out.Distribution.Parameters = p;
    const DistributionMoments mo = distributionMoments(ctx.Kind, p);
    out.Distribution.Mean = mo.Mean;
    out.Distribution.VariationCoefficient = mo.VariationCoefficient;
    return out;
}
