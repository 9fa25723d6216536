#pragma once
// The stochastic income model: the one implementation of the routines that
// value income sources sold by their set yield under random sale requests.
// The optimizer works on it in scaled money and money units, the solution
// view and the statistics builder in the database's money; each fills an
// IncomeSourceType from its own data and passes the horizon it needs.
//
//   I  units owned at the start (InitialCount, or 0 when PaybackVariant is 1)
//   R  sale requests already filed (piece sales)
//   e  markdown: the share of the price for which unsold units are sold off
//   h  income of owning one unit per time unit (lot sales)

#include <QtGlobal>

#include <vector>

// One point of a sale-time table: the distribution function of the time
// until the sale request arrives.
struct IncomeTablePoint {
    double Argument = 0; // time
    double Value = 0;    // cumulative probability
};

// A sale variant (piece sale: price and request intensity) or a revenue
// variant (lot sale: price and sale-time table).
struct IncomeSaleVariant {
    double Price = 0;
    double RequestIntensity = 0;
    std::vector<IncomeTablePoint> Points;
};

// One lot-size step of a piece-sale type's purchase price.
struct IncomePurchaseStep {
    qint32 MinLot = 0;
    qint32 MaxLot = 0; // 0 = open upwards
    double UnitCost = 0;
};

// What the income model needs of one income-source type.
struct IncomeSourceType {
    qint32 InitialCount = 0;
    qint32 RequestedCount = 0; // piece sales only
    double Markdown = 0;
    double OwnershipIncome = 0; // lot sales only
    std::vector<IncomeSaleVariant> Variants;  // sale variant j is Variants[j-1]
    std::vector<IncomePurchaseStep> Steps;     // piece sales only
};

// The task-wide options the routines read.
struct IncomeTerms {
    qint32 PaybackVariant = 0;
    qint32 MarkdownSale = 0;
    double SaleTerm = 0;
};

namespace income {

// The Poisson terms of one mean, computed once and kept: point(k) and
// below(n) give exactly what poissonTerm and poissonBelow give for that mean,
// so a caller that values many quantities under one sale variant (the graph
// builder) gets the same numbers in far less time.
class PoissonCache {
public:
    explicit PoissonCache(double mean);
    double mean() const { return m_mean; }
    double point(qint64 k);  // P(K = k)
    double below(qint64 n);  // P(K < n)
    // P(K = 0) .. P(K = n-1), computed as needed.
    const double *points(qint64 n);

private:
    double m_mean;
    std::vector<double> m_point;
    std::vector<double> m_directSum; // m_directSum[n]: sum over r < n of mean^r / r!
    qint64 m_directFinite = 0;       // how many terms of that sum are finite
    std::vector<double> m_logSum;    // m_logSum[n]: sum over r < n of the terms taken through logarithms
};

// Whole money units of x (an amount already divided by the unit) under a
// rounding mode: 0 nearest with ties to even, 1 down, 2 up, any other 0.
// The result is the low 32 bits of the rounded count.
qint32 roundToUnits(qint32 mode, double x);
// Whether roundToUnits(mode, x) is the count itself, without wrap-around.
bool unitsFit(qint32 mode, double x);

// k! as a real number; 1 for k <= 0.
double factorial(qint64 k);

// Units owned at the start: InitialCount unless PaybackVariant is 1.
qint32 ownedAtStart(const IncomeSourceType &t, const IncomeTerms &terms);

// P(K = k) for K ~ Poisson(mean) with the last value open: for k >= n the
// probability of n or more requests. Stays finite for any mean and count.
double poissonTerm(double mean, qint64 n, qint64 k);
// The same for a type's sale variant j (1-based): n = units + I - R,
// mean = intensity x horizon.
double poissonProbability(const IncomeSourceType &t, const IncomeTerms &terms, int j, qint64 units,
                          double horizon, qint64 k);
// P(fewer than n requests) for K ~ Poisson(mean); 0 for n <= 0.
double poissonBelow(double mean, qint64 n);

// Expected revenue of piece sales of units bought (plus those owned) under
// sale variant j within the horizon, unsold units sold off at the markdown
// when markdown is 1.
// A cache whose mean is intensity x horizon of the variant is used when given.
double expectedSaleRevenue(const IncomeSourceType &t, const IncomeTerms &terms, int j, qint64 units,
                           int markdown, double horizon, PoissonCache *cache = nullptr);

// Probability that the sale request has arrived by time x according to a
// sale-time table (0 before the first point, 1 beyond the last one).
double saleProbabilityBy(const std::vector<IncomeTablePoint> &points, double x);
// Mean of the whole table: sum of (t_l + t_l+1)(F_l+1 - F_l)/2.
double tableMean(const std::vector<IncomeTablePoint> &points);

// Expected income of one unit of a lot sale under revenue variant j within
// the horizon; expectedTabularIncome is this times the units held.
double tabularUnitIncome(const IncomeSourceType &t, int j, int markdown, double horizon);
// The markdown flag expectedIncome uses for a lot sale.
int tabularMarkdownFlag(qint32 saleTermAccounting, const IncomeTerms &terms, double horizon);

// Expected income of lot sales of units (plus those owned) under revenue
// variant j within the horizon.
double expectedTabularIncome(const IncomeSourceType &t, const IncomeTerms &terms, int j, qint64 units,
                             int markdown, double horizon);

// The income of a decision within the horizon, in money (not rounded).
double expectedIncome(qint32 saleTermAccounting, qint32 unitsPerRequest, const IncomeSourceType &t,
                      const IncomeTerms &terms, qint64 units, int j, double horizon, PoissonCache *cache = nullptr);
// The mean number of requests of sale variant j within the horizon (0 when it is not a number).
double requestMean(const IncomeSourceType &t, int j, double horizon);

// The unit price of a purchase quantity by the type's steps; step receives
// the 1-based step found (0 for q <= 0 or when no step covers q, price 0).
double stepPriceLookup(const IncomeSourceType &t, qint64 q, int *step = nullptr);

} // namespace income
