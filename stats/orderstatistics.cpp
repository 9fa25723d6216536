#include "stats/orderstatistics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The value ranges the values are counted in.
constexpr int kBuckets = 4096;
// Fewer values than this are selected among directly.
constexpr qint64 kFewValues = 8 * kBuckets;
// More ranks than this are selected among directly (the statistics ask ten).
constexpr int kManyRanks = 64;

// Puts at each of the ascending positions [at, atEnd) within [first, last)
// the value a full sort puts there: the middle position is selected in the
// whole range, those below and above it in the parts on either side.
void selectAt(double *first, double *last, double *const *at, double *const *atEnd)
{
    if (at == atEnd)
        return;
    double *const *middle = at + (atEnd - at) / 2;
    std::nth_element(first, *middle, last);
    selectAt(first, *middle, at, middle);
    selectAt(*middle + 1, last, middle + 1, atEnd);
}

void selectDirectly(double *first, double *last, const qint64 *ranks, double *out, int count)
{
    std::vector<double *> at(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        at[size_t(i)] = first + ranks[i];
    selectAt(first, last, at.data(), at.data() + count);
    for (int i = 0; i < count; ++i)
        out[i] = *at[size_t(i)];
}

} // namespace

void orderStatistics(double *first, double *last, const qint64 *ranks, double *out, int count)
{
    const qint64 n = last - first;
    if (count <= 0)
        return;
    if (n < kFewValues || count > kManyRanks || n > qint64(UINT32_MAX))
        return selectDirectly(first, last, ranks, out, count);

    double lo = first[0], hi = first[0];
    bool unordered = false;
    for (const double *x = first; x != last; ++x) {
        lo = *x < lo ? *x : lo;
        hi = *x > hi ? *x : hi;
        unordered |= *x != *x;
    }
    if (!unordered && lo == hi) {
        std::fill(out, out + count, lo);
        return;
    }
    const double scale = kBuckets / (hi - lo);
    if (unordered || !std::isfinite(hi - lo) || !std::isfinite(scale))
        return selectDirectly(first, last, ranks, out, count);
    // The range of a value: rounding keeps (x - lo) * scale from falling as x
    // grows, so the ranges follow the order of the values.
    auto bucket = [lo, scale](double x) { return std::min(int((x - lo) * scale), kBuckets - 1); };

    std::array<quint32, kBuckets> counts{};
    for (const double *x = first; x != last; ++x)
        ++counts[size_t(bucket(*x))];

    // The range of each rank and the ranks' ranges marked.
    std::array<int, kManyRanks> rangeOf{};
    std::array<qint64, kManyRanks> before{}; // values in lower ranges
    std::array<bool, kBuckets> marked{};
    qint64 below = 0;
    int b = 0;
    for (int i = 0; i < count; ++i) {
        while (below + counts[size_t(b)] <= ranks[i])
            below += counts[size_t(b++)];
        rangeOf[size_t(i)] = b;
        before[size_t(i)] = below;
        marked[size_t(b)] = true;
    }

    // The values of the marked ranges to the front, then selected among there:
    // a rank becomes its place among them.
    double *kept = first;
    for (double *x = first; x != last; ++x)
        if (marked[size_t(bucket(*x))])
            std::swap(*x, *kept++);
    if (kept - first > n / 4)
        return selectDirectly(first, last, ranks, out, count);
    std::array<qint64, kManyRanks> keptRanks{};
    qint64 keptBelow = 0;
    for (int i = 0, r = 0; i < count; ++i) {
        for (; r < rangeOf[size_t(i)]; ++r)
            keptBelow += marked[size_t(r)] ? counts[size_t(r)] : 0;
        keptRanks[size_t(i)] = keptBelow + (ranks[i] - before[size_t(i)]);
    }
    selectDirectly(first, kept, keptRanks.data(), out, count);
}
