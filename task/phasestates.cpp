/*
 * Sizes the decision model of each investment variant. paybackModelState picks the model from the
 * payback and exploitation variants, and phaseDimensions turns the amounts into the dimensions X
 * and Y. phaseStateCount multiplies those dimensions by the number of types, and
 * taskPhaseStateCount takes the largest count over the task's variants after turning their money
 * into tacts. Each step clamps or saturates instead of wrapping.
 */
#include "task/phasestates.h"

#include "task/taskmoney.h"

#include <algorithm>
#include <cmath>
#include <limits>

int paybackModelState(qint32 paybackVariant, qint32 exploitationVariant)
{
    // Exploitation variants 1 and 2 take precedence, so payback 3 with exploitation 1 still gives
    // state 2, while payback 0 with exploitation 0 gives 1.
    if (paybackVariant == 1 || exploitationVariant == 1 || exploitationVariant == 2)
        return 2;
    if (paybackVariant >= 2)
        return 3;
    return 1;
}

PhaseDimensions phaseDimensions(int modelState, qint64 own, qint64 credit, qint64 target)
{
    // Each amount is clamped to a quarter of the qint64 range, which keeps own + credit below half
    // of it, so the sum cannot overflow.
    constexpr qint64 top = std::numeric_limits<qint64>::max() / 4;
    own = std::clamp<qint64>(own, 0, top);
    credit = std::clamp<qint64>(credit, 0, top);
    target = std::clamp<qint64>(target, 0, top);
    PhaseDimensions d;
    switch (modelState) {
    case 1:
        d.X = own + credit;
        break;
    case 2:
        d.X = own + credit;
        d.Y = target;
        break;
    default:
        d.Y = target;
        break;
    }
    return d;
}

qint64 phaseStateCount(const PhaseDimensions &d, qint64 typeCount)
{
    constexpr qint64 top = std::numeric_limits<qint64>::max();
    // Each factor is below 2^63, so their product fits 128 bits; the third
    // factor is checked before it is multiplied in.
    const __int128 area = __int128(std::max<qint64>(d.X, 0) + 1) * __int128(std::max<qint64>(d.Y, 0) + 1);
    const qint64 n = std::max<qint64>(typeCount, 0);
    // With no types the count is 2 whatever the dimensions.
    if (n == 0)
        return 2;
    // Saturates when area x n + 2 would pass the largest qint64; for example X 3, Y 0 and N 10
    // give 4 x 1 x 10 + 2 = 42.
    if (area > (__int128(top) - 2) / n)
        return top;
    return qint64(area * n + 2);
}

// Whole tacts as the writer counts them, saturated to 64 bits.
static qint64 tacts(const TaskHeader &h, double amount)
{
    const double t = roundedTacts(h.RoundingMode, h.Tact, amount);
    // A NaN tact count counts as the largest amount, so it drives the state count up instead of
    // passing as small.
    if (std::isnan(t))
        return std::numeric_limits<qint64>::max() / 4;
    constexpr double top = double(std::numeric_limits<qint64>::max() / 4);
    return qint64(std::clamp(t, -top, top));
}

qint64 taskPhaseStateCount(const TaskFile &task)
{
    const TaskHeader &h = task.Header;
    const int state = paybackModelState(h.PaybackVariant, h.ExploitationVariant);
    const int n = int(task.InvestmentVariants.size());
    const QList<double> swept = paybackSweep(h, n);
    const bool coefficientVaries = paybackCoefficientVaries(h);
    qint64 largest = 0;
    // A task without investment variants yields 0.
    for (int v = 0; v < n; ++v) {
        const InvestmentVariant &iv = task.InvestmentVariants[v];
        qint64 target = 0;
        if (state != 1) {
            const long double money = (long double)iv.OwnFunds + (long double)iv.Credit;
            // When the swept list is shorter than the variants, QList::value gives coefficient 0
            // for the rest.
            const double coefficient = coefficientVaries ? swept.value(v) : h.PaybackFixed;
            target = tacts(h, double(money * (long double)coefficient));
        }
        const PhaseDimensions d = phaseDimensions(state, tacts(h, iv.OwnFunds), tacts(h, iv.Credit), target);
        largest = std::max(largest, phaseStateCount(d, h.TypeCount));
    }
    return largest;
}
