// Order statistics found without a sort: every rank of every shape of data
// gives the value a full sort puts there, also where the values crowd into
// one narrow range, repeat, or are not all finite.

#include "stats/orderstatistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace {

// n values are made by calling value with a shared generator and the value's index. The index lets
// a shape put special values, such as the outlier at index 77 or the infinity at index 5, at fixed
// places.
struct Shape {
    const char *name;
    qint64 n;
    std::function<double(std::mt19937_64 &, qint64)> value;
};

// Ranks of the ten deciles and the ends.
std::vector<qint64> ranksOf(qint64 n)
{
    // Rank 0, the last rank of each tenth and rank n-1, ascending. For n = 1000 this is 0, 99,
    // 199, ..., 899, 999, 999, so repeated ranks are part of every request. The clamp keeps
    // n*k/10-1 inside 0..n-1 for any n.
    std::vector<qint64> r{0};
    for (int k = 1; k <= 10; ++k)
        r.push_back(std::clamp<qint64>(n * k / 10 - 1, 0, n - 1));
    r.push_back(n - 1);
    std::sort(r.begin(), r.end());
    return r;
}

TEST(OrderStatistics, EveryRankIsTheSortedValue)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    auto normal = [](std::mt19937_64 &g, qint64) { return std::normal_distribution<double>(5000, 900)(g); };
    const Shape shapes[] = {
        {"normal incomes", 100000, normal},
        {"few values", 1000, normal},
        {"repeated values", 100000, [](std::mt19937_64 &g, qint64) { return double(g() % 7) * 250.0; }},
        {"all equal", 50000, [](std::mt19937_64 &, qint64) { return 1234.5; }},
        {"one far outlier", 100000,
         [](std::mt19937_64 &g, qint64 i) { return i == 77 ? 1e15 : std::uniform_real_distribution<double>(0, 10)(g); }},
        {"heavy tail", 100000, [](std::mt19937_64 &g, qint64) { return std::exp(std::normal_distribution<double>(0, 6)(g)); }},
        {"signed zeros and losses", 60000,
         [](std::mt19937_64 &g, qint64 i) { return i % 3 == 0 ? 0.0 : i % 3 == 1 ? -0.0 : -double(g() % 1000); }},
        {"an infinite income", 60000, [](std::mt19937_64 &g, qint64 i) { return i == 5 ? inf : double(g() % 100000); }},
        {"the full double range", 60000,
         [](std::mt19937_64 &g, qint64 i) { return i == 1 ? -1.7e308 : i == 2 ? 1.7e308 : double(g() % 100); }},
    };
    for (const Shape &s : shapes) {
        // Every shape starts from the same seed 42, so each run of the test sees the same values.
        std::mt19937_64 gen(42);
        std::vector<double> values(size_t(s.n));
        for (qint64 i = 0; i < s.n; ++i)
            values[size_t(i)] = s.value(gen, i);
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        const std::vector<qint64> ranks = ranksOf(s.n);
        // The output starts as NaN. NaN equals nothing, so a slot the routine leaves unwritten
        // fails the comparison below.
        std::vector<double> out(ranks.size(), std::nan(""));
        orderStatistics(values.data(), values.data() + values.size(), ranks.data(), out.data(), int(ranks.size()));
        // Exact equality with the value a full std::sort puts at that rank. Under == a -0.0 and a
        // 0.0 compare equal, and two infinities of the same sign compare equal.
        for (size_t i = 0; i < ranks.size(); ++i)
            EXPECT_EQ(out[i], sorted[size_t(ranks[i])]) << s.name << ", rank " << ranks[i];
    }
}

} // namespace
