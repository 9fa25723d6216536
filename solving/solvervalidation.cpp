/*
 * Checks a solver input and its scheme parameters before a run, and formats a localized reason for
 * the first problem found. The checks run in a fixed order: header counts and parameter ranges,
 * simple-model type rows, per-variant fund units, and state counts from the task model. After
 * those come numeric bounds, and for stochastic bodies the count ranges and price-step lookups.
 * RunTexts supplies the texts and the number formatting with its separator.
 */
#include "solving/solvervalidation.h"

#include "kit/numtext.h"
#include "solving/incomemodel.h"
#include "solving/stategraph.h"

#include <cmath>

QString RunTexts::fixed(double v, int decimals) const
{
    return numtext::formatFixed(v, decimals, m_sep);
}

// The short name is chosen by mode range: up to 2, 3–4, 5–6, 7–11, and everything above. Mode 5,
// for example, takes shortText(73).
QString RunTexts::sourceShortName(qint32 mode) const
{
    if (mode <= 2)
        return shortText(41);
    if (mode <= 4)
        return shortText(53);
    if (mode <= 6)
        return shortText(73);
    if (mode <= 11)
        return shortText(72);
    return shortText(21);
}

QString RunTexts::modeGroupWord1(qint32 mode) const
{
    // Modes 7 through 11 take one text and every other mode takes the other.
    return text(mode >= 7 && mode <= 11 ? 554 : 553);
}

namespace {

// The largest magnitudes the model values: money (scaled) and every other
// real (rates, terms, intensities, markdowns, coefficients, table values).
// Within them every reward, income and value of the model stays a finite
// number, whatever the counts within their own bounds.
constexpr double kMoneyBound = 1e15;
// Money gets a wider bound than other reals, and both bounds reject NaN and infinities through
// isfinite.
constexpr double kRealBound = 1e12;

bool money(double v)
{
    return std::isfinite(v) && std::fabs(v) <= kMoneyBound;
}

bool real(double v)
{
    return std::isfinite(v) && std::fabs(v) <= kRealBound;
}

// An empty list passes.
bool allOf(const QList<double> &l, bool (*ok)(double))
{
    for (double v : l)
        if (!ok(v))
            return false;
    return true;
}

// Every real the model values is a number within its bound, and the
// stochastic model's prices, costs and intensities are not negative.
bool numbersUsable(const SolverInputFile &in)
{
    const SolverInputHeader &h = in.Header;
    if (!real(h.CreditRate) || !real(h.SaleTerm) || !real(h.MaxUnsoldProbability))
        return false;
    if (!allOf(in.PaybackCoefficient, real) || !allOf(in.PaybackTerm, real))
        return false;
    // Each body kind checks only its own lists. Negative prices, costs and intensities are refused
    // only for the stochastic kinds.
    switch (solverBodyKind(h)) {
    case SolverBodyKind::Simple:
        if (!allOf(in.VariationLimits, real) || !allOf(in.TypeVariationCoefficients, real)
            || !allOf(in.PaybackPeriodIncomes, money))
            return false;
        for (const SolverSimpleType &t : in.SimpleTypes)
            if (!money(t.Income) || !money(t.Cost))
                return false;
        return true;
    case SolverBodyKind::PieceSale:
        for (const SolverPieceSaleType &t : in.PieceSaleTypes)
            if (!real(t.Markdown))
                return false;
        for (const auto &steps : in.PurchaseVariants)
            for (const SolverPurchaseVariant &s : steps)
                if (!money(s.UnitCost) || s.UnitCost < 0)
                    return false;
        for (const auto &rows : in.SaleVariants)
            for (const SolverSaleVariant &r : rows)
                if (!money(r.Price) || r.Price < 0 || !real(r.RequestIntensity) || r.RequestIntensity < 0)
                    return false;
        return true;
    case SolverBodyKind::LotSale:
        for (const SolverLotSaleType &t : in.LotSaleTypes)
            if (!real(t.Markdown) || !money(t.Cost) || t.Cost < 0 || !money(t.OwnershipIncome))
                return false;
        for (const auto &rows : in.RevenueVariants)
            for (const SolverSaleVariant &r : rows)
                if (!money(r.Price) || r.Price < 0)
                    return false;
        for (const auto &type : in.SaleTimePoints)
            for (const auto &points : type)
                for (const SolverTablePoint &p : points)
                    if (!real(p.Argument) || !real(p.Value))
                        return false;
        return true;
    }
    // Reached only for a body kind not covered by the switch, which passes unchecked.
    return true;
}

bool countInRange(qint32 c)
{
    // Counts must lie between 0 and kStochasticCountBound inclusive.
    return c >= 0 && c <= kStochasticCountBound;
}

} // namespace

Status checkSolverInput(const SolverInputFile &in, const SchemeParameters &p, const RunTexts &tx)
{
    const SolverInputHeader &h = in.Header;
    const QString ssn = tx.sourceShortName(h.LocalizationMode);
    const QChar sp = QLatin1Char(' '), dot = QLatin1Char('.');
    auto num = [](qint64 v) { return numtext::formatInt(v); };
    const int N = h.TypeCount, H = h.VariantCount;

    // Range checks are written as !(x >= a ...) so a NaN value fails them too. The first failing
    // check decides the message.
    if (h.RoundingMode < 0 || h.RoundingMode > 2)
        return fail(tx.text(726) + sp + num(h.RoundingMode) + dot);
    if (N < 1 || N > 1000)
        return fail(tx.text(728) + sp + ssn + QStringLiteral(", ") + tx.text(768) + sp + num(N) + dot);
    if (!(h.MoneyUnit >= 0.00001 && h.MoneyUnit <= 1000000))
        return fail(tx.text(718) + sp + tx.fixed(h.MoneyUnit, 3) + dot);
    if (H < 1 || H > 16)
        return fail(tx.text(727) + sp + num(H) + dot);
    if (!(h.CreditRate >= 0))
        return fail(tx.text(724) + sp + tx.fixed(h.CreditRate, 2) + dot);
    // The slightly widened limits let values typed as 0.1 or 0.001 pass despite rounding. The
    // defaults (0.9, 5, 3000, 0.001) pass every check here.
    if (!(p.RelaxationCoefficient >= 0.099999 && p.RelaxationCoefficient < 0.999999))
        return fail(tx.text(721) + sp + tx.fixed(p.RelaxationCoefficient, 3) + dot);
    if (p.CheckSparseness < 1)
        return fail(tx.text(719) + sp + num(p.CheckSparseness) + dot);
    if (p.IterationLimit < 10)
        return fail(tx.text(722) + sp + num(p.IterationLimit) + dot);
    if (!(p.StopCriterion >= 0.000999 && p.StopCriterion <= 0.100001))
        return fail(tx.text(720) + sp + tx.fixed(p.StopCriterion, 3) + QStringLiteral(" ."));

    const SolverBodyKind body = solverBodyKind(h);
    if (body == SolverBodyKind::Simple) {
        // The loop stops at the shorter of N and the list, so rows past the list are not checked.
        for (int k = 0; k < N && k < in.SimpleTypes.size(); ++k) {
            const SolverSimpleType &t = in.SimpleTypes[k];
            const QString which = ssn + sp + num(k + 1) + tx.text(157);
            // MinCount may be 0 to 10, MaxCount 1 to 10, and MaxCount may not be below MinCount.
            if (t.MinCount < 0 || t.MinCount > 10 || t.MaxCount < 1 || t.MaxCount > 10 || t.MaxCount < t.MinCount)
                return fail(tx.text(729) + sp + which + dot);
            if (!(t.Cost > 0.00001))
                return fail(tx.text(725) + sp + tx.modeGroupWord1(h.LocalizationMode) + sp + ssn + sp
                                                  + num(k + 1) + tx.text(159) + sp + tx.fixed(t.Cost, 3) + dot);
            // A missing coefficient counts as 0, which passes the check against a small negative
            // tolerance.
            const double vc = k < in.TypeVariationCoefficients.size() ? in.TypeVariationCoefficients[k] : 0.0;
            if (!(vc > -0.000001))
                return fail(tx.text(730) + sp + which + dot);
        }
    }
    for (int v = 0; v < H; ++v) {
        // QList::value gives 0 for a variant past the list, which passes. The message shows units
        // times MoneyUnit: -3 units at MoneyUnit 1000 shows -3000 with two decimals.
        const qint32 own = in.OwnFundsUnits.value(v), credit = in.CreditUnits.value(v);
        if (own < 0)
            return fail(tx.text(717) + sp + num(v + 1) + tx.text(153) + sp
                                            + tx.fixed(double(own) * h.MoneyUnit, 2) + sp + tx.shortText(12));
        if (credit < 0)
            return fail(tx.text(716) + sp + num(v + 1) + tx.text(153) + sp
                                          + tx.fixed(double(credit) * h.MoneyUnit, 2) + sp + tx.shortText(12));
    }
    // The model is built only after N and H passed their ranges; each variant's state count must
    // stay within kPhaseStateBound.
    const SolverTaskModel t = makeTaskModel(in);
    for (int v = 0; v < H; ++v) {
        const qint64 S = variantBounds(t, v).StateCount;
        if (S > kPhaseStateBound)
            return fail(tx.text(742) + sp + num(v + 1) + tx.text(1003) + sp + num(S)
                                              + QStringLiteral(" (>") + num(kPhaseStateBound) + sp + tx.text(182)
                                              + QStringLiteral(")."));
    }

    // The bounds check comes after the state counts, so an oversized state space is reported
    // first.
    if (!numbersUsable(in))
        return fail(tx.text(1201) + dot);
    if (body != SolverBodyKind::Simple) {
        for (int k = 0; k < N; ++k) {
            const qint32 minCount = t.MinCount[size_t(k)], maxCount = t.MaxCountRead[size_t(k)];
            const IncomeSourceType &it = t.IncomeTypes[size_t(k)];
            const QString which = ssn + sp + num(k + 1) + tx.text(157);
            // With ModelState 3 the min and max counts are not used, so only the initial and
            // requested counts are range-checked.
            const bool countsUsed = t.ModelState != 3;
            if (!countInRange(it.InitialCount) || !countInRange(it.RequestedCount)
                || (countsUsed && (!countInRange(minCount) || !countInRange(maxCount) || maxCount < minCount)))
                return fail(tx.text(1202) + sp + which + dot);
            if (body == SolverBodyKind::PieceSale && countsUsed) {
                // Every quantity from max(min, 1) to max must find a price step. With min 0 and
                // max 3, quantities 1, 2 and 3 are looked up, and a step of 0 refuses the type.
                for (qint32 q = std::max(minCount, 1); q <= maxCount; ++q) {
                    int step = 0;
                    income::stepPriceLookup(it, q, &step);
                    if (step == 0)
                        return fail(tx.text(1203) + sp + which + dot);
                }
            }
        }
    }
    return {};
}
