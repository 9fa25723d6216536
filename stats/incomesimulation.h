#pragma once
// The Monte Carlo machinery of the statistics builder: the reproducible
// generator, the tables random values are drawn from, and the simulation of
// one investment variant's cycle incomes for each family of tasks.
//
// Every variant restarts the generator at 0, so all variants use the same
// sequence of random numbers and a variant's incomes do not depend on which
// thread simulates it or on the other variants.

#include "dbsi/dbsifile.h"
#include "frame/result.h"

#include <QString>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

// The linear congruential generator: state x 134775813 + 1 modulo 2^32,
// returned divided by 2^32. From the reset state the first value is 1/2^32.
class RandomGenerator {
public:
    double next()
    {
        m_state = m_state * 134775813u + 1u;
        return double(m_state) / 4294967296.0;
    }
    void reset() { m_state = 0; }
    // Moves on by n values without drawing them: x -> a x + c applied n
    // times is itself such a map, composed by squaring (modulo 2^32).
    void skip(quint64 n)
    {
        std::uint32_t a = 134775813u, c = 1u, mulA = 1u, addC = 0u;
        for (; n != 0; n >>= 1) {
            if (n & 1u) {
                mulA = mulA * a;
                addC = addC * a + c;
            }
            c = c * a + c;
            a = a * a;
        }
        m_state = m_state * mulA + addC;
    }

private:
    std::uint32_t m_state = 0;
};

// 1000 points of a random quantity with their cumulative probabilities.
// A draw takes the first point whose cumulative value is at least u; a u
// above the last cumulative value takes the last point.
class DrawTable {
public:
    static constexpr int kPoints = 1000;

    double draw(double u) const;
    const std::vector<double> &points() const { return m_x; }
    const std::vector<double> &cumulative() const { return m_cumulative; }

    // The grid points x_j = (j + 1) step + lo on [lo, hi].
    static DrawTable onGrid(double lo, double hi);
    // Cumulative values from densities by running sums, divided by the last
    // one when normalise is set.
    void setDensities(const std::vector<double> &density, bool normalise);
    void setCumulative(std::vector<double> cumulative);
    // True when every point and cumulative value is finite and, for a table
    // that is normalised, the last cumulative value is positive.
    bool finite() const;

private:
    double m_lo = 0;
    double m_step = 0;
    std::vector<double> m_x;
    std::vector<double> m_cumulative;
    bool m_monotone = true; // cumulative values never fall: draws search by bisection
    // For a monotone table: bucket b starts at the first point whose
    // cumulative value is at least b / kBuckets (kPoints when none is), so a
    // draw searches only between two neighbouring bucket starts.
    static constexpr int kBuckets = 4096; // a power of two: u x kBuckets is exact
    struct Bucket {
        double direct = 0; // the answer when no cumulative value falls inside the bucket
        int from = 0;      // the bucket's start
        int to = 0;        // the next bucket's start
    };
    std::vector<Bucket> m_buckets;
};

inline double DrawTable::draw(double u) const
{
    if (m_cumulative.empty())
        return 0;
    if (m_monotone) {
        const double scaled = u * kBuckets;
        auto first = m_cumulative.begin(), last = m_cumulative.end();
        if (scaled >= 0 && scaled < kBuckets) {
            // b / kBuckets <= u < (b + 1) / kBuckets: the answer lies between the two bucket starts.
            const Bucket &bucket = m_buckets[size_t(scaled)];
            if (bucket.from == bucket.to) // no cumulative value falls inside the bucket: the answer is its start
                return bucket.direct;
            first += bucket.from;
            last = m_cumulative.begin() + std::min(bucket.to + 1, int(m_cumulative.size()));
        }
        const auto it = std::lower_bound(first, last, u);
        if (it == m_cumulative.end())
            return m_x.back();
        return m_x[size_t(it - m_cumulative.begin())];
    }
    for (size_t j = 0; j < m_cumulative.size(); ++j)
        if (m_cumulative[j] >= u)
            return m_x[j];
    return m_x.back();
}

// Why a table cannot be built: the caller names the source type.
enum class TableFault { None, EmptyRange, NotFinite, UnknownKind, TooFewPoints };

struct TableBuild {
    DrawTable table;
    TableFault fault = TableFault::None;
};

// The yield of a risk-variation source by its distribution kind (1 none,
// 2 normal, 3 exponential, 4 uniform, 5 discrete).
TableBuild riskVariationTable(const DbsiDistribution &d);
// The time between two sale requests: exponential with intensity lambda on
// [0, 10 / (lambda + 0.000001)], normalised.
TableBuild requestIntervalTable(double lambda);
// A tabulated distribution function (at least two points): linear
// interpolation on [first argument, last argument].
TableBuild interpolatedTable(const QList<TablePoint> &points);

// One plan item as the simulation sees it. Empty plan items never get here.
struct SimulatedItem {
    const DrawTable *table = nullptr;
    qint32 Quantity = 0;
    qint32 Units = 0;          // units on hand (sale families)
    qint32 RequestedCount = 0; // sale requests already filed (piece sales)
    double Price = 0;          // retail or sale price
    double Markdown = 0;
    double OwnershipIncome = 0; // lot sales: per time unit; delayed start: income per time unit
};

enum class SimulationFamily { RiskVariation, PieceSales, LotSales, DelayedStart };

struct SimulationTerms {
    SimulationFamily Family = SimulationFamily::RiskVariation;
    qint32 SameParameters = 1;
    double Horizon = 0;
    double SaleTerm = 0;
    bool MarkdownAtTerm = false; // SaleTermAccounting 1 and MarkdownSale 1
};

// The random values one cycle draws, the same in every cycle; -1 when it
// varies from cycle to cycle (piece sales draw until the horizon is passed).
qint64 drawsPerCycle(const SimulationTerms &terms, const std::vector<SimulatedItem> &items);

// Simulates cycles [from, to) of one variant into incomes[from, to), the
// generator restarted and moved on to where those cycles find it after the
// earlier ones (so only from 0 when drawsPerCycle is -1). done is advanced
// once per cycle; a set cancel flag stops the cycles early and gives false.
bool simulateCycles(const SimulationTerms &terms, const std::vector<SimulatedItem> &items, double *incomes,
                    qint64 from, qint64 to, std::atomic<qint64> *done = nullptr,
                    const std::atomic<bool> *cancel = nullptr);

// The 1-based position of the k-th of ten thresholds among n sorted incomes:
// round(n k / 10), exact halves to the even integer.
qint64 quantilePosition(qint64 n, int k);
