/*
 * Tests the income model's numeric helpers: rounding to money units, factorial, Poisson
 * probabilities and tails, expected piece-sale revenue, expected income from piecewise-linear
 * sale-time tables, the dispatch between the two, price-step lookup and a Poisson cache. Most
 * expected values are worked by hand from the Poisson or linear formulas, so a change in an
 * argument order or in rounding shows up as a numeric mismatch. The pieceType helper builds a
 * source with a single sale variant, which the calls address as variant 1.
 */
#include "solving/incomemodel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace income;

TEST(IncomeModel, RoundToUnitsByMode)
{
    struct Case {
        double x;
        qint32 nearest, down, up;
    };
    // Each row gives the results for modes 0, 1 and 2: mode 0 rounds ties to even (2.5 to 2, 3.5
    // to 4, -1.5 to -2), mode 1 rounds toward minus infinity and mode 2 toward plus infinity; any
    // other mode, such as 7, yields 0.
    for (const Case &c : {Case{2.5, 2, 2, 3}, Case{3.5, 4, 3, 4}, Case{-1.5, -2, -2, -1}, Case{3.0, 3, 3, 3},
                          Case{2.4999, 2, 2, 3}}) {
        EXPECT_EQ(roundToUnits(0, c.x), c.nearest) << c.x;
        EXPECT_EQ(roundToUnits(1, c.x), c.down) << c.x;
        EXPECT_EQ(roundToUnits(2, c.x), c.up) << c.x;
        EXPECT_EQ(roundToUnits(7, c.x), 0) << c.x;
    }
    // The low 32 bits of a count beyond the int32 range, and no crash on non-numbers.
    EXPECT_EQ(roundToUnits(0, 4294967296.0 + 5), 5);
    // unitsFit reports what roundToUnits hides: 2^32 + 5 wraps to 5 but does not fit, while the
    // int32 maximum does.
    EXPECT_FALSE(unitsFit(0, 4294967296.0 + 5));
    EXPECT_TRUE(unitsFit(0, 2147483647.0));
    EXPECT_EQ(roundToUnits(0, std::nan("")), 0);
    EXPECT_EQ(roundToUnits(0, INFINITY), 0);
}

TEST(IncomeModel, Factorial)
{
    EXPECT_EQ(factorial(0), 1.0);
    EXPECT_EQ(factorial(-3), 1.0);
    EXPECT_EQ(factorial(5), 120.0);
    EXPECT_EQ(factorial(13), 6227020800.0); // beyond a 32-bit integer
    EXPECT_EQ(factorial(20), 2432902008176640000.0);
}

namespace {

// Builds a source with one sale variant of the given price and request intensity and no table
// points; the counts and the markdown stay 0 unless given.
IncomeSourceType pieceType(double price, double intensity, qint32 initial = 0, qint32 requested = 0,
                           double markdown = 0)
{
    IncomeSourceType t;
    t.InitialCount = initial;
    t.RequestedCount = requested;
    t.Markdown = markdown;
    t.Variants.push_back({price, intensity, {}});
    return t;
}

} // namespace

TEST(IncomeModel, PoissonProbabilityWithOpenLastValue)
{
    const IncomeSourceType t = pieceType(10, 1);
    const IncomeTerms terms;
    // With mean 2 and n = 3, P(0) = e^-2 = 0.135335 and P(1) = P(2) = 2e^-2 = 0.270671, while the
    // last value holds the whole tail P(N >= 3) = 1 - 0.676676 = 0.323324, so the four sum to 1.
    const double expected[] = {0.135335, 0.270671, 0.270671, 0.323324};
    double sum = 0;
    for (int k = 0; k <= 3; ++k) {
        const double p = poissonProbability(t, terms, 1, 3, 2.0, k); // lambda x = 2, n = 3
        EXPECT_NEAR(p, expected[k], 1e-6) << k;
        sum += p;
    }
    EXPECT_NEAR(sum, 1.0, 1e-12);
    // A horizon of 0: no requests.
    EXPECT_EQ(poissonProbability(t, terms, 1, 3, 0.0, 0), 1.0);
    EXPECT_EQ(poissonProbability(t, terms, 1, 3, 0.0, 1), 0.0);
    EXPECT_EQ(poissonProbability(t, terms, 1, 3, 0.0, 3), 0.0);
    // n <= 0: the open value is certain.
    EXPECT_EQ(poissonTerm(5.0, 0, 0), 1.0);
}

TEST(IncomeModel, PoissonStaysFiniteForLargeMeansAndCounts)
{
    struct Case {
        double mean;
        qint64 n;
    };
    // The means and counts run from small to huge, with counts both far below and far above the
    // mean, where plain powers and factorials would overflow.
    for (const Case &c : {Case{1e5, 100000}, Case{800, 900}, Case{5000, 10}, Case{10, 5000}, Case{1e9, 3}}) {
        double sum = 0;
        for (qint64 k = 0; k <= c.n; ++k) {
            const double p = poissonTerm(c.mean, c.n, k);
            ASSERT_TRUE(std::isfinite(p)) << c.mean << " " << k;
            ASSERT_GE(p, 0.0);
            // The term at n is the open tail, so only the point terms below n are summed, and they
            // may not exceed 1.
            if (k < c.n)
                sum += p;
        }
        EXPECT_LE(sum, 1.0 + 1e-9);
        EXPECT_TRUE(std::isfinite(poissonBelow(c.mean, c.n)));
    }
    // Around the mean the distribution function of a large Poisson is near one half.
    EXPECT_NEAR(poissonBelow(1e5, 100000), 0.5, 0.01);
    // Revenue of a large lot under a large mean stays finite.
    IncomeSourceType t = pieceType(10, 1000, 0, 0, 0.5);
    const double r = expectedSaleRevenue(t, IncomeTerms{}, 1, 3000, 1, 2.0);
    EXPECT_TRUE(std::isfinite(r));
    // The mean request count is 1000 x 2 = 2000, so about 2000 units sell at 10 and the other 1000
    // go at half price: 10 x (2000 + 500) = 25000, within 200.
    EXPECT_NEAR(r, 10 * (2000 + 0.5 * 1000), 10 * 20.0);
}

TEST(IncomeModel, ExpectedSaleRevenue)
{
    IncomeTerms terms;
    const IncomeSourceType t = pieceType(10, 1, 0, 0, 0.5);
    // Mean 2 and 2 units: expected sales are 0.270671 + 2 x 0.593994 = 1.458659 units, which at
    // price 10 give 14.587; with the markdown flag, the expected 0.541341 unsold units add 0.5 x
    // 10 each, which is 2.707.
    EXPECT_NEAR(expectedSaleRevenue(t, terms, 1, 2, 0, 2.0), 14.587, 1e-3);
    EXPECT_NEAR(expectedSaleRevenue(t, terms, 1, 2, 1, 2.0) - expectedSaleRevenue(t, terms, 1, 2, 0, 2.0), 2.707,
                1e-3);
    // Filed requests that cover every unit: the price of all of them, whatever the horizon.
    const IncomeSourceType covered = pieceType(10, 1, 2, 5);
    // Two owned and three new units make 5, all covered by the 5 filed requests, so the revenue is
    // 5 x 10 = 50 at any horizon.
    EXPECT_EQ(expectedSaleRevenue(covered, terms, 1, 3, 0, 0.0), 50.0);
    EXPECT_EQ(expectedSaleRevenue(covered, terms, 1, 3, 0, 100.0), 50.0);
    // Horizon 0: only the filed requests, plus the markdown of the rest.
    const IncomeSourceType filed = pieceType(10, 1, 0, 1, 0.5);
    EXPECT_DOUBLE_EQ(expectedSaleRevenue(filed, terms, 1, 3, 0, 0.0), 10.0);
    EXPECT_DOUBLE_EQ(expectedSaleRevenue(filed, terms, 1, 3, 1, 0.0), 10.0 + 2 * 0.5 * 10);
    // Owned units count unless the payback variant is 1.
    const IncomeSourceType owned = pieceType(10, 1, 2, 0);
    terms.PaybackVariant = 1;
    EXPECT_EQ(expectedSaleRevenue(owned, terms, 1, 0, 0, 5.0), 0.0);
    terms.PaybackVariant = 0;
    EXPECT_GT(expectedSaleRevenue(owned, terms, 1, 0, 0, 5.0), 0.0);
    // A markdown of (almost) 1 sells everything at the full price.
    const IncomeSourceType full = pieceType(10, 1, 0, 0, 0.9999995);
    // A markdown this close to 1 is taken as 1, so all 4 units bring exactly 10 each.
    EXPECT_EQ(expectedSaleRevenue(full, terms, 1, 4, 1, 1.0), 40.0);
    // An unknown sale variant is worth nothing.
    EXPECT_EQ(expectedSaleRevenue(full, terms, 2, 4, 1, 1.0), 0.0);
}

TEST(IncomeModel, ExpectedTabularIncome)
{
    IncomeSourceType t;
    t.Variants.push_back({10, 0, {{0, 0}, {2, 1}}});
    const IncomeTerms terms;
    // Points (0,0) and (2,1) give a linear sale-time curve: probability 0.5 by time 1 and 1 from
    // time 2 on, hence incomes of 5 and 10 for one unit priced 10.
    EXPECT_DOUBLE_EQ(saleProbabilityBy(t.Variants[0].Points, 1.0), 0.5);
    EXPECT_DOUBLE_EQ(expectedTabularIncome(t, terms, 1, 1, 0, 1.0), 5.0);
    EXPECT_DOUBLE_EQ(expectedTabularIncome(t, terms, 1, 1, 0, 3.0), 10.0);
    // Holding income and markdown: F = 0.5, S = 0.5.
    t.OwnershipIncome = 2;
    t.Markdown = 0.4;
    EXPECT_DOUBLE_EQ(expectedTabularIncome(t, terms, 1, 2, 1, 1.0), (0.5 * (2 * 0.5 + 10) + 0.5 * (10 * 0.4 + 2 * 1)) * 2);
    // Before the first point of the table no sale has come.
    IncomeSourceType late;
    late.OwnershipIncome = 1;
    late.Variants.push_back({10, 0, {{2, 0}, {4, 1}}});
    EXPECT_EQ(saleProbabilityBy(late.Variants[0].Points, 1.0), 0.0);
    EXPECT_DOUBLE_EQ(expectedTabularIncome(late, terms, 1, 1, 0, 1.0), 1.0);
    // A zero-width segment holding x takes its upper value.
    EXPECT_EQ(saleProbabilityBy({{0, 0}, {1, 0.3}, {1, 0.8}, {2, 1}}, 1.0), 0.3);
    EXPECT_DOUBLE_EQ(tableMean({{0, 0}, {2, 1}}), 1.0);
}

TEST(IncomeModel, ExpectedIncomeMarkdownFlag)
{
    IncomeSourceType t = pieceType(10, 1, 0, 0, 0.5);
    IncomeTerms terms;
    terms.SaleTerm = 5;
    terms.MarkdownSale = 1;
    const double x = 4.9999995;
    // The second argument picks the model: 1 matches expectedSaleRevenue and 2 matches
    // expectedTabularIncome. x = 4.9999995 counts as reaching the sale term 5, so with
    // MarkdownSale set the markdown flag passed on is 1, and at 4.0 it is 0.
    EXPECT_EQ(expectedIncome(1, 1, t, terms, 2, 1, x), expectedSaleRevenue(t, terms, 1, 2, 1, x));
    EXPECT_EQ(expectedIncome(1, 1, t, terms, 2, 1, 4.0), expectedSaleRevenue(t, terms, 1, 2, 0, 4.0));
    terms.MarkdownSale = 0;
    EXPECT_EQ(expectedIncome(1, 1, t, terms, 2, 1, x), expectedSaleRevenue(t, terms, 1, 2, 0, x));
    EXPECT_EQ(expectedIncome(2, 1, t, terms, 2, 1, x), expectedSaleRevenue(t, terms, 1, 2, 0, x));
    IncomeSourceType lot;
    lot.Markdown = 0.5;
    lot.Variants.push_back({10, 0, {{0, 0}, {10, 1}}});
    // For the table model the flag still becomes 1 at the sale term with MarkdownSale cleared; it
    // is 0 before the term and when the first argument is 2.
    EXPECT_EQ(expectedIncome(1, 2, lot, terms, 1, 1, x), expectedTabularIncome(lot, terms, 1, 1, 1, x));
    EXPECT_EQ(expectedIncome(1, 2, lot, terms, 1, 1, 4.0), expectedTabularIncome(lot, terms, 1, 1, 0, 4.0));
    EXPECT_EQ(expectedIncome(2, 2, lot, terms, 1, 1, 6.0), expectedTabularIncome(lot, terms, 1, 1, 0, 6.0));
}

TEST(IncomeModel, StepPriceLookup)
{
    IncomeSourceType t;
    t.Steps = {{1, 4, 10.0}, {5, 0, 8.0}};
    struct Case {
        qint64 q;
        double price;
        int step;
    };
    // With steps {1,4,10} and {5,0,8}, quantities 1 to 4 take the first price and an upper bound
    // of 0 leaves the second step open, so 5 and 100 take 8; quantities below 1 give price 0 and
    // step 0.
    for (const Case &c : {Case{0, 0, 0}, Case{-2, 0, 0}, Case{1, 10.0, 1}, Case{4, 10.0, 1}, Case{5, 8.0, 2},
                          Case{100, 8.0, 2}}) {
        int step = -1;
        EXPECT_EQ(stepPriceLookup(t, c.q, &step), c.price) << c.q;
        EXPECT_EQ(step, c.step) << c.q;
    }
    IncomeSourceType gap;
    gap.Steps = {{2, 3, 5.0}};
    int step = -1;
    EXPECT_EQ(stepPriceLookup(gap, 1, &step), 0.0);
    EXPECT_EQ(step, 0);
}

TEST(IncomeModel, CachedPoissonTermsGiveTheSameBits)
{
    for (double mean : {0.0, 0.3, 2.0, 150.0, 699.0, 701.0, 5000.0, 1e5}) {
        PoissonCache cache(mean);
        for (qint64 n : {0, 1, 2, 5, 170, 171, 172, 400, 6000}) {
            const double a = cache.below(n), b = poissonBelow(mean, n);
            // memcmp compares bit patterns, so the cache must reproduce the direct computation
            // exactly, not merely within a tolerance.
            ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << mean << " " << n;
            if (n > 0) {
                const double c = cache.point(n - 1), d = poissonTerm(mean, n, n - 1);
                ASSERT_EQ(std::memcmp(&c, &d, sizeof c), 0) << mean << " " << n;
            }
        }
        IncomeSourceType t = pieceType(10, mean / 2, 3, 1, 0.4);
        for (qint64 units : {0, 1, 7, 180, 900}) {
            // A fresh cache built for this type's request mean is passed for each unit count, and
            // the result must match, bit for bit, the call that is given no cache.
            PoissonCache fresh(requestMean(t, 1, 2.0));
            for (int flag : {0, 1}) {
                const double a = expectedSaleRevenue(t, IncomeTerms{}, 1, units, flag, 2.0, &fresh);
                const double b = expectedSaleRevenue(t, IncomeTerms{}, 1, units, flag, 2.0);
                ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << mean << " " << units;
            }
        }
    }
}
