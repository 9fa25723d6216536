#pragma once
// Order statistics of a large set of values without sorting it.

#include <QtGlobal>

// Sets out[i] to the value that an ascending sort of [first, last) puts at
// position ranks[i] (0-based; the ranks ascending and within the range).
// The range is reordered. A few passes over the values find the narrow value
// ranges that hold the ranks, and only the values in them are selected among;
// values crowded into one range, or not all finite, are selected among in
// full.
void orderStatistics(double *first, double *last, const qint64 *ranks, double *out, int count);
