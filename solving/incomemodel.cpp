/*
 * Values income sources from the Poisson probabilities of sale requests. Those probabilities are
 * computed directly (powers over factorials) where that stays within a double, and otherwise
 * through logarithms. Piece sales are valued from those probabilities; lot sales from a
 * piecewise-linear sale-time distribution. PoissonCache keeps the point terms and prefix sums of
 * one mean, built with the same formulas and summation order as the free functions, so both give
 * identical numbers. expectedIncome picks the valuation from the two accounting flags.
 */
#include "solving/incomemodel.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace income {

namespace {

double roundedCount(qint32 mode, double x)
{
    switch (mode) {
    case 0:
        return std::nearbyint(x); // the default rounding: ties to even
    case 1:
        return std::floor(x);
    case 2:
        return std::ceil(x);
    default:
        return 0;
    }
}

// The largest count and mean for which the direct formula (powers over
// factorials times e^-mean) stays inside the range of a double.
constexpr qint64 kDirectMaxCount = 170;
constexpr double kDirectMaxMean = 700.0;

// mean^k/k!·e^-mean taken as exp of its logarithm; a mean of zero or below puts all probability on
// k = 0.
double logTerm(double mean, qint64 k)
{
    if (mean <= 0)
        return k == 0 ? 1.0 : 0.0;
    const double kk = double(k);
    return std::exp(kk * std::log(mean) - std::lgamma(kk + 1.0) - mean);
}

// P(K = k) for K ~ Poisson(mean).
double pointProbability(double mean, qint64 k)
{
    if (k < 0)
        return 0;
    // Even inside the limits the power can overflow (700^170 is far beyond a double), so an
    // infinite power falls back to the logarithmic form. Example: mean 10, k 3 gives 1000/6·e^-10
    // ≈ 0.00757.
    if (k <= kDirectMaxCount && mean <= kDirectMaxMean) {
        const double p = std::pow(mean, double(k));
        if (std::isfinite(p))
            return p / factorial(k) * std::exp(-mean);
    }
    return logTerm(mean, k);
}

const IncomeSaleVariant *variantOf(const IncomeSourceType &t, int j)
{
    if (j < 1 || j > int(t.Variants.size()))
        return nullptr;
    return &t.Variants[size_t(j - 1)];
}

bool inSegment(double x, double t0, double t1)
{
    return t0 - 1e-8 < x && x < t1 + 1e-8;
}

} // namespace

qint32 roundToUnits(qint32 mode, double x)
{
    const double r = roundedCount(mode, x);
    if (!std::isfinite(r))
        return 0;
    // The cast to int64 is exact for |wrapped| < 2^32, and the unsigned conversion then takes it
    // modulo 2^32: 2^32+1 gives 1, and -1 becomes 4294967295, read back as -1.
    const double wrapped = std::fmod(r, 4294967296.0); // exact; keeps the low 32 bits
    return qint32(quint32(std::int64_t(wrapped)));
}

bool unitsFit(qint32 mode, double x)
{
    const double r = roundedCount(mode, x);
    return std::isfinite(r) && r >= double(std::numeric_limits<qint32>::min())
        && r <= double(std::numeric_limits<qint32>::max());
}

double factorial(qint64 k)
{
    double f = 1;
    // 171! exceeds a double, so the product becomes infinite there and stays so; the loop stops at
    // that point.
    for (qint64 i = 2; i <= k; ++i) {
        f *= double(i);
        if (std::isinf(f))
            break;
    }
    return f;
}

qint32 ownedAtStart(const IncomeSourceType &t, const IncomeTerms &terms)
{
    return terms.PaybackVariant == 1 ? 0 : t.InitialCount;
}

double poissonBelow(double mean, qint64 n)
{
    if (n <= 0)
        return 0;
    // r runs to n-1, so n-1 is the count checked against the direct limit. Any infinite power
    // drops the whole direct sum for the logarithmic one, which is capped at 1 because rounding
    // can push it past 1.
    if (n - 1 <= kDirectMaxCount && mean <= kDirectMaxMean) {
        double sum = 0;
        bool finite = true;
        for (qint64 r = 0; r < n; ++r) {
            const double p = std::pow(mean, double(r));
            if (!std::isfinite(p)) {
                finite = false;
                break;
            }
            sum += p / factorial(r);
        }
        if (finite)
            return std::exp(-mean) * sum;
    }
    double sum = 0;
    for (qint64 r = 0; r < n; ++r)
        sum += logTerm(mean, r);
    return std::min(sum, 1.0);
}

namespace {

double sanitizedMean(double mean)
{
    // NaN fails mean >= 0, so NaN, negative and infinite means all become 0.
    return (!(mean >= 0) || !std::isfinite(mean)) ? 0.0 : mean;
}

} // namespace

PoissonCache::PoissonCache(double mean) : m_mean(sanitizedMean(mean))
{
    // Both sums start with an empty-sum 0, so index n holds the sum over r < n.
    m_directSum.push_back(0);
    m_logSum.push_back(0);
}

double PoissonCache::point(qint64 k)
{
    if (k < 0)
        return 0;
    while (qint64(m_point.size()) <= k)
        m_point.push_back(pointProbability(m_mean, qint64(m_point.size())));
    return m_point[size_t(k)];
}

const double *PoissonCache::points(qint64 n)
{
    // The returned pointer holds entries 0..n-1; a later call that grows m_point may reallocate
    // it.
    if (n > 0)
        point(n - 1);
    return m_point.data();
}

double PoissonCache::below(qint64 n)
{
    if (n <= 0)
        return 0;
    // The same two ways, in the same order of summation, as poissonBelow.
    if (n - 1 <= kDirectMaxCount && m_mean <= kDirectMaxMean) {
        // The sum is extended only while every term so far was finite; after the first infinite
        // power m_directFinite lags behind the vector size, and a request beyond it takes the
        // logarithmic sums.
        while (m_directFinite == qint64(m_directSum.size()) - 1 && qint64(m_directSum.size()) <= n) {
            const qint64 r = qint64(m_directSum.size()) - 1;
            const double p = std::pow(m_mean, double(r));
            if (!std::isfinite(p))
                break;
            m_directSum.push_back(m_directSum.back() + p / factorial(r));
            ++m_directFinite;
        }
        if (m_directFinite >= n)
            return std::exp(-m_mean) * m_directSum[size_t(n)];
    }
    while (qint64(m_logSum.size()) <= n)
        m_logSum.push_back(m_logSum.back() + logTerm(m_mean, qint64(m_logSum.size()) - 1));
    return std::min(m_logSum[size_t(n)], 1.0);
}

double poissonTerm(double mean, qint64 n, qint64 k)
{
    mean = sanitizedMean(mean);
    // The last value is open: for n = 1, k = 1 and mean 2 it is 1 - e^-2 ≈ 0.865, the chance of
    // one or more requests.
    if (k < n)
        return pointProbability(mean, k);
    return 1.0 - poissonBelow(mean, n);
}

double poissonProbability(const IncomeSourceType &t, const IncomeTerms &terms, int j, qint64 units,
                          double horizon, qint64 k)
{
    const IncomeSaleVariant *v = variantOf(t, j);
    if (!v)
        return 0;
    // n is the number of owned units not already covered by filed requests.
    const qint64 n = units + ownedAtStart(t, terms) - t.RequestedCount;
    return poissonTerm(v->RequestIntensity * horizon, n, k);
}

double requestMean(const IncomeSourceType &t, int j, double horizon)
{
    const IncomeSaleVariant *v = variantOf(t, j);
    return v ? sanitizedMean(v->RequestIntensity * horizon) : 0.0;
}

double expectedSaleRevenue(const IncomeSourceType &t, const IncomeTerms &terms, int j, qint64 units,
                           int markdown, double horizon, PoissonCache *cache)
{
    const IncomeSaleVariant *v = variantOf(t, j);
    if (!v)
        return 0;
    const qint64 total = units + ownedAtStart(t, terms);
    const double e = markdown == 1 ? t.Markdown : 0.0;
    const qint64 R = t.RequestedCount;
    // With every unit already requested, or unsold units sold off at about the full price, the
    // revenue is certain.
    if (total <= R || e >= 0.999999)
        return v->Price * double(total);
    const qint64 m = total - R;
    const double mean = sanitizedMean(v->RequestIntensity * horizon);
    double S = 0;
    const double cachedMean = cache ? cache->mean() : 0.0;
    // The means are compared bit for bit, so a cache is used only when its mean is exactly this
    // one.
    if (cache && std::memcmp(&mean, &cachedMean, sizeof mean) == 0) {
        const double *p = cache->points(m);
        for (qint64 k = 0; k < m; ++k)
            S += p[k] * (e * double(m - k) + double(k));
        S += (1.0 - cache->below(m)) * (e * double(0) + double(m));
    } else {
        for (qint64 k = 0; k <= m; ++k)
            S += poissonTerm(mean, m, k) * (e * double(m - k) + double(k));
    }
    return (double(R) + S) * v->Price;
}

double saleProbabilityBy(const std::vector<IncomeTablePoint> &p, double x)
{
    if (p.empty())
        return 0;
    if (p.back().Argument - 1e-8 < x)
        return 1;
    for (size_t l = 0; l + 1 < p.size(); ++l) {
        if (!inSegment(x, p[l].Argument, p[l + 1].Argument))
            continue;
        const double t0 = p[l].Argument, t1 = p[l + 1].Argument;
        // A segment of almost no width is a jump, so its right value is taken.
        if (t1 - t0 <= 1e-6)
            return p[l + 1].Value;
        // Linear between points: with (0,0), (10,1) and x = 4 the result is 0.4.
        return p[l].Value + (p[l + 1].Value - p[l].Value) * (x - t0) / (t1 - t0);
    }
    return 0; // before the first point: no sale yet
}

double tableMean(const std::vector<IncomeTablePoint> &p)
{
    double sum = 0;
    for (size_t l = 0; l + 1 < p.size(); ++l)
        sum += (p[l + 1].Value - p[l].Value) * (p[l].Argument + p[l + 1].Argument) / 2;
    return sum;
}

double tabularUnitIncome(const IncomeSourceType &t, int j, int markdown, double x)
{
    const IncomeSaleVariant *v = variantOf(t, j);
    if (!v)
        return 0;
    const std::vector<IncomeTablePoint> &p = v->Points;
    const double F = saleProbabilityBy(p, x);
    double S = 0;
    // S is the mean sale time given a sale by x: the whole segments before x plus the part of x's
    // segment up to x, divided by F. With (0,0), (10,1) and x = 4: sum = 0.4·(4+0)/2 = 0.8, so S =
    // 2.
    if (F > 1e-8) {
        if (p.back().Argument - 1e-8 >= x) {
            double sum = 0;
            for (size_t l = 0; l + 1 < p.size(); ++l) {
                if (inSegment(x, p[l].Argument, p[l + 1].Argument)) {
                    sum += (F - p[l].Value) * (x + p[l].Argument) / 2;
                    break;
                }
                sum += (p[l + 1].Value - p[l].Value) * (p[l].Argument + p[l + 1].Argument) / 2;
            }
            S = sum / F;
        } else {
            S = tableMean(p);
        }
    }
    const double h = t.OwnershipIncome, P = v->Price;
    // A sold unit earns its ownership income until the sale plus the price; an unsold one earns it
    // over the whole horizon, plus the markdown price when marked down.
    if (markdown == 1)
        return F * (h * S + P) + (1 - F) * (P * t.Markdown + h * x);
    return F * (h * S + P) + (1 - F) * h * x;
}

double expectedTabularIncome(const IncomeSourceType &t, const IncomeTerms &terms, int j, qint64 units,
                             int markdown, double x)
{
    if (!variantOf(t, j))
        return 0;
    const double c = double(units + ownedAtStart(t, terms));
    return tabularUnitIncome(t, j, markdown, x) * c;
}

int tabularMarkdownFlag(qint32 sta, const IncomeTerms &terms, double x)
{
    return sta == 1 && x >= terms.SaleTerm - 1e-6 ? 1 : 0;
}

double expectedIncome(qint32 sta, qint32 upr, const IncomeSourceType &t, const IncomeTerms &terms,
                      qint64 units, int j, double x, PoissonCache *cache)
{
    const double T = terms.SaleTerm;
    if (sta == 1 && upr == 1) {
        // A piece sale is marked down only once the horizon reaches the sale term and MarkdownSale
        // is set.
        const int flag = (T - 1e-6 > x || terms.MarkdownSale == 0) ? 0 : 1;
        return expectedSaleRevenue(t, terms, j, units, flag, x, cache);
    }
    if (upr == 1)
        return expectedSaleRevenue(t, terms, j, units, 0, x, cache);
    return expectedTabularIncome(t, terms, j, units, tabularMarkdownFlag(sta, terms, x), x);
}

double stepPriceLookup(const IncomeSourceType &t, qint64 q, int *step)
{
    if (step)
        *step = 0;
    if (q <= 0)
        return 0;
    for (size_t i = 0; i < t.Steps.size(); ++i) {
        const IncomePurchaseStep &s = t.Steps[i];
        // Steps are tried in order and the first that covers q wins; a MaxLot of 0 has no upper
        // end.
        if (q >= s.MinLot && (s.MaxLot == 0 || q <= s.MaxLot)) {
            if (step)
                *step = int(i + 1);
            return s.UnitCost;
        }
    }
    return 0;
}

} // namespace income
