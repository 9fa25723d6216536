/*
 * Builds the 1000-point draw tables for each source type and simulates a variant's income in each
 * cycle. Each builder first checks its inputs and then lays the grid with onGrid. It fills the
 * cumulative column either from densities through setDensities or directly through setCumulative,
 * which also builds the lookup buckets; a failed check leaves a fault instead of a table.
 * simulateCycles draws through those tables, and quantilePosition picks the threshold ranks among
 * the sorted incomes.
 */
#include "stats/incomesimulation.h"

#include <algorithm>
#include <cmath>

DrawTable DrawTable::onGrid(double lo, double hi)
{
    DrawTable t;
    t.m_lo = lo;
    // The grid skips lo and ends at hi: for lo 0 and hi 10 the step is 0.01, x_0 is 0.01 and x_999
    // is 10.
    t.m_step = (hi - lo) / kPoints;
    t.m_x.resize(kPoints);
    for (int j = 0; j < kPoints; ++j)
        t.m_x[size_t(j)] = (j + 1) * t.m_step + lo;
    return t;
}

void DrawTable::setDensities(const std::vector<double> &density, bool normalise)
{
    std::vector<double> c(density.size());
    double sum = 0;
    for (size_t j = 0; j < density.size(); ++j) {
        // A right-endpoint sum of density times step, so each cumulative value approximates the
        // integral up to its point.
        sum = density[j] * m_step + sum;
        c[j] = sum;
    }
    if (normalise && !c.empty()) {
        const double last = c.back();
        for (double &v : c)
            v = v / last;
    }
    setCumulative(std::move(c));
}

void DrawTable::setCumulative(std::vector<double> cumulative)
{
    m_cumulative = std::move(cumulative);
    m_monotone = std::is_sorted(m_cumulative.begin(), m_cumulative.end());
    m_buckets.clear();
    if (!m_monotone)
        return;
    std::vector<int> start(size_t(kBuckets) + 1);
    for (int b = 0; b <= kBuckets; ++b)
        start[size_t(b)] = int(std::lower_bound(m_cumulative.begin(), m_cumulative.end(), double(b) / kBuckets)
                               - m_cumulative.begin());
    m_buckets.resize(size_t(kBuckets));
    for (int b = 0; b < kBuckets; ++b) {
        Bucket &k = m_buckets[size_t(b)];
        k.from = start[size_t(b)];
        k.to = start[size_t(b) + 1];
        k.direct = k.from < int(m_x.size()) ? m_x[size_t(k.from)] : (m_x.empty() ? 0.0 : m_x.back());
    }
}

bool DrawTable::finite() const
{
    if (m_x.empty() || m_cumulative.size() != m_x.size())
        return false;
    for (size_t j = 0; j < m_x.size(); ++j)
        if (!std::isfinite(m_x[j]) || !std::isfinite(m_cumulative[j]))
            return false;
    return true;
}

namespace {

TableBuild densityTable(double lo, double hi, bool normalise, const auto &densityAt)
{
    TableBuild b;
    if (!std::isfinite(lo) || !std::isfinite(hi)) {
        b.fault = TableFault::NotFinite;
        return b;
    }
    if (!(hi - lo > 0)) {
        b.fault = TableFault::EmptyRange;
        return b;
    }
    b.table = DrawTable::onGrid(lo, hi);
    // Catches a range so narrow next to lo that the first and last grid points round to the same
    // value.
    if (!(b.table.points().back() > b.table.points().front() || DrawTable::kPoints == 1)) {
        b.fault = TableFault::EmptyRange;
        return b;
    }
    std::vector<double> density(DrawTable::kPoints);
    for (int j = 0; j < DrawTable::kPoints; ++j)
        density[size_t(j)] = densityAt(b.table.points()[size_t(j)]);
    if (normalise) {
        // The running sums are divided by the last one: it must be a positive number.
        double sum = 0;
        for (double d : density)
            sum += d;
        if (!(sum > 0) || !std::isfinite(sum)) {
            b.fault = TableFault::EmptyRange;
            return b;
        }
    }
    b.table.setDensities(density, normalise);
    if (!b.table.finite() || (normalise && !(b.table.cumulative().back() > 0)))
        b.fault = TableFault::NotFinite;
    return b;
}

} // namespace

TableBuild riskVariationTable(const DbsiDistribution &d)
{
    const auto &P = d.Parameters;
    switch (d.Kind) {
    case 1: {
        // A fixed value: the range is widened by 1e-6, so the density is about 1e6 and each step
        // of about 1e-9 adds about 0.001, ending near 1 without normalising.
        const double lo = P[0], hi = P[0] + 0.000001;
        const double density = 1 / (hi - lo);
        return densityTable(lo, hi, false, [&](double) { return density; });
    }
    case 2: {
        // The 1e-6 added keeps a zero deviation from giving an empty range; clipping lo at 0 cuts
        // the normal to non-negative values, which the normalisation then rescales.
        const double s = P[1] + 0.000001;
        double lo = P[0] - 5 * s;
        if (lo < 0)
            lo = 0;
        const double hi = P[0] + 5 * s;
        if (!(s > 0)) {
            TableBuild b;
            b.fault = TableFault::EmptyRange;
            return b;
        }
        return densityTable(lo, hi, true, [&](double x) {
            return std::exp(-(x - P[0]) * (x - P[0]) / (2 * s * s)) / (std::sqrt(6.28) * s);
        });
    }
    case 3: {
        const double dev = P[1] + 0.000001;
        if (!(dev > 0)) {
            TableBuild b;
            b.fault = TableFault::EmptyRange;
            return b;
        }
        return densityTable(P[0], P[0] + 10 * dev, true,
                            [&](double x) { return std::exp(-(x - P[0]) / dev) / dev; });
    }
    case 4: {
        // Uniform on [P[0], P[1] + 1e-6], not normalised; if that upper end is not above P[0],
        // densityTable reports an empty range.
        const double lo = P[0], hi = P[1] + 0.000001;
        const double density = 1 / (hi - lo);
        return densityTable(lo, hi, false, [&](double) { return density; });
    }
    case 5: {
        TableBuild b;
        double lo = 1000000, hi = 0;
        bool counted = false;
        for (int i = 0; i < 4; ++i) {
            // A value weighted under 1e-5 is left out of both the range and the cumulative sums.
            if (P[size_t(2 * i + 1)] < 0.00001)
                continue;
            counted = true;
            const double v = P[size_t(2 * i)];
            if (v < lo)
                lo = v;
            if (v > hi)
                hi = v;
        }
        if (!counted || hi < lo) {
            b.fault = TableFault::EmptyRange;
            return b;
        }
        if (!std::isfinite(lo) || !std::isfinite(hi)) {
            b.fault = TableFault::NotFinite;
            return b;
        }
        // A single counted value makes lo equal hi, the step 0 and every point that value.
        b.table = DrawTable::onGrid(lo, hi);
        std::vector<double> c(DrawTable::kPoints);
        for (int j = 0; j < DrawTable::kPoints; ++j) {
            const double x = b.table.points()[size_t(j)];
            double sum = 0;
            for (int i = 0; i < 4; ++i)
                if (P[size_t(2 * i + 1)] >= 0.00001 && P[size_t(2 * i)] - 0.000001 <= x)
                    sum += P[size_t(2 * i + 1)];
            c[size_t(j)] = sum;
        }
        b.table.setCumulative(std::move(c));
        if (!b.table.finite())
            b.fault = TableFault::NotFinite;
        return b;
    }
    default: {
        TableBuild b;
        b.fault = TableFault::UnknownKind;
        return b;
    }
    }
}

TableBuild requestIntervalTable(double lambda)
{
    if (!std::isfinite(lambda) || lambda < 0) {
        TableBuild b;
        b.fault = TableFault::NotFinite;
        return b;
    }
    // The grid covers ten mean intervals; lambda 0 gets a finite range of 1e7 but all-zero
    // densities, so densityTable reports an empty range.
    return densityTable(0, 10 / (lambda + 0.000001), true, [&](double x) { return lambda * std::exp(-lambda * x); });
}

TableBuild interpolatedTable(const QList<TablePoint> &points)
{
    TableBuild b;
    const qsizetype m = points.size();
    if (m < 2) {
        b.fault = TableFault::TooFewPoints;
        return b;
    }
    for (const TablePoint &p : points)
        if (!std::isfinite(p.Argument) || !std::isfinite(p.Value)) {
            b.fault = TableFault::NotFinite;
            return b;
        }
    const double lo = points.first().Argument, hi = points.last().Argument;
    if (hi < lo) {
        b.fault = TableFault::EmptyRange;
        return b;
    }
    b.table = DrawTable::onGrid(lo, hi);
    std::vector<double> c(DrawTable::kPoints, 0.0);
    for (int j = 0; j < DrawTable::kPoints; ++j) {
        const double x = b.table.points()[size_t(j)];
        for (qsizetype i = 0; i + 1 < m; ++i) {
            const double a0 = points[i].Argument, a1 = points[i + 1].Argument;
            // Finds the first segment holding x, with a 1e-8 tolerance; a grid point inside no
            // segment keeps 0.
            if (a0 - 0.00000001 >= x || a1 + 0.00000001 <= x)
                continue;
            const double f0 = points[i].Value, f1 = points[i + 1].Value;
            // A segment under 1e-6 wide takes its right value; otherwise the value is linear, so
            // points (0, 0) and (10, 1) give 0.25 at x 2.5.
            c[size_t(j)] = a1 - a0 <= 0.000001 ? f1 : f0 + (f1 - f0) * (x - a0) / (a1 - a0);
            break;
        }
    }
    b.table.setCumulative(std::move(c));
    if (!b.table.finite())
        b.fault = TableFault::NotFinite;
    return b;
}

namespace {

double pieceSaleIncome(const SimulationTerms &terms, const SimulatedItem &it, RandomGenerator &rng)
{
    const double h = terms.Horizon;
    double S = 0;
    qint64 k = -1;
    // Counts the requests arriving within the horizon: intervals 3, 4 and 5 with horizon 8 give
    // times 3, 7 and 12, so k ends at 2.
    while (S <= h) {
        S = S + it.table->draw(rng.next());
        ++k;
    }
    const qint64 n = it.RequestedCount + k;
    const qint64 U = it.Units;
    // Before the sale term only the requested units sell; at the term with markdown the unsold
    // rest sells at Markdown times the price, otherwise every unit counts at full price.
    if (h < terms.SaleTerm - 0.000001)
        return double(std::min(n, U)) * it.Price;
    if (terms.MarkdownAtTerm)
        return n >= U ? double(U) * it.Price : (double(U - n) * it.Markdown + double(n)) * it.Price;
    return double(U) * it.Price;
}

double lotSaleIncome(const SimulationTerms &terms, const SimulatedItem &it, RandomGenerator &rng)
{
    const double h = terms.Horizon;
    // One sale time for the whole lot; until then the lot earns w per unit per time unit.
    const double tau = it.table->draw(rng.next());
    const double U = it.Units, w = it.OwnershipIncome, P = it.Price;
    if (h < terms.SaleTerm - 0.000001)
        return tau > h ? U * w * h : (w * tau + P) * U;
    if (terms.MarkdownAtTerm)
        return tau > h ? (P * it.Markdown + w * h) * U : (w * tau + P) * U;
    return (w * tau + P) * U;
}

} // namespace

qint64 drawsPerCycle(const SimulationTerms &terms, const std::vector<SimulatedItem> &items)
{
    qint64 draws = 0;
    for (const SimulatedItem &it : items) {
        switch (terms.Family) {
        case SimulationFamily::RiskVariation:
            // One draw scaled by the quantity when parameters are shared, otherwise one draw per
            // unit; a negative quantity draws nothing, matching the loop below.
            draws += terms.SameParameters == 1 ? 1 : std::max<qint64>(it.Quantity, 0);
            break;
        case SimulationFamily::PieceSales:
            // Piece sales draw until the horizon is passed, so any item with units makes the count
            // vary.
            if (it.Units > 0)
                return -1;
            break;
        case SimulationFamily::LotSales:
            draws += it.Units > 0 ? 1 : 0;
            break;
        case SimulationFamily::DelayedStart:
            draws += it.Quantity > 0 ? 1 : 0;
            break;
        }
    }
    return draws;
}

bool simulateCycles(const SimulationTerms &terms, const std::vector<SimulatedItem> &items, double *incomes,
                    qint64 from, qint64 to, std::atomic<qint64> *done, const std::atomic<bool> *cancel)
{
    RandomGenerator rng;
    // Each call starts the generator at 0 and skips the draws of the earlier cycles: 3 draws a
    // cycle from cycle 1000 skips 3000 values, while -1 skips nothing.
    if (from > 0)
        rng.skip(quint64(from) * quint64(std::max<qint64>(drawsPerCycle(terms, items), 0)));
    constexpr qint64 kTick = 1024;
    qint64 sinceTick = 0;
    for (qint64 c = from; c < to; ++c) {
        double income = 0;
        for (const SimulatedItem &it : items) {
            switch (terms.Family) {
            case SimulationFamily::RiskVariation:
                if (terms.SameParameters == 1) {
                    income = it.table->draw(rng.next()) * it.Quantity + income;
                } else {
                    for (qint32 u = 0; u < it.Quantity; ++u)
                        income = it.table->draw(rng.next()) + income;
                }
                break;
            case SimulationFamily::PieceSales:
                if (it.Units > 0)
                    income += pieceSaleIncome(terms, it, rng);
                break;
            case SimulationFamily::LotSales:
                if (it.Units > 0)
                    income += lotSaleIncome(terms, it, rng);
                break;
            case SimulationFamily::DelayedStart:
                if (it.Quantity > 0) {
                    const double start = it.table->draw(rng.next());
                    // A start after the horizon earns nothing; quantity 2, income 5, horizon 10
                    // and start 4 earn 2 x 5 x 6 = 60.
                    income += start > terms.Horizon ? 0.0
                                                    : it.Quantity * it.OwnershipIncome * (terms.Horizon - start);
                }
                break;
            }
        }
        incomes[c] = income;
        if (++sinceTick == kTick) {
            if (done)
                done->fetch_add(sinceTick, std::memory_order_relaxed);
            sinceTick = 0;
            if (cancel && cancel->load(std::memory_order_relaxed))
                return false;
        }
    }
    if (done)
        done->fetch_add(sinceTick, std::memory_order_relaxed);
    return true;
}

qint64 quantilePosition(qint64 n, int k)
{
    // Rounds n k / 10 half to even: n 15, k 5 gives 7.5, so 8; n 25, k 1 gives 2.5, so 2; n 13, k
    // 3 gives 3.9, so 4.
    const qint64 tenfold = n * k;
    qint64 q = tenfold / 10;
    const qint64 rem = tenfold % 10;
    if (rem > 5 || (rem == 5 && q % 2 == 1))
        ++q;
    return q;
}
