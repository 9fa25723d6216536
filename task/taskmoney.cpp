/*
 * Converts money amounts to whole tacts under a task's rounding mode, pads number texts to two
 * decimals, and integrates a type 7 table function over the payback period. roundToUnits and
 * roundToUnitsFits both start from roundedTacts. They differ only in how they treat a count beyond
 * 32 bits: the first keeps its low bits, the second refuses it. paybackPeriodIncome stands alone.
 */
#include "task/taskmoney.h"

#include <cmath>
#include <limits>

double roundedTacts(qint32 mode, double tact, double amount)
{
    const double x = amount / tact; // rounded to double
    switch (mode) {
    case 0: {
        // Nearest, a tie going to the even integer, whatever rounding mode
        // the process runs in.
        const double f = std::floor(x);
        // For finite x, diff lies in [0, 1), so the tests below pick the nearer integer.
        const double diff = x - f;
        if (diff < 0.5)
            return f;
        if (diff > 0.5)
            return f + 1;
        // An exact half goes to whichever of f and f + 1 is even: 2.5 gives 2, 3.5 gives 4, and
        // -2.5 (floor -3) gives -2.
        return std::fmod(f, 2.0) == 0 ? f : f + 1;
    }
    case 1:
        return std::floor(x);
    case 2:
        return std::ceil(x);
    default:
        return 0;
    }
}

qint32 roundToUnits(qint32 mode, double tact, double amount)
{
    const double r = roundedTacts(mode, tact, amount);
    if (!std::isfinite(r))
        return 0;
    // Below 9e18 the value fits in a qint64, and the unsigned casts keep its low 32 bits:
    // 4294967297 gives 1, and -1 stays -1.
    if (std::fabs(r) < 9.0e18)
        return qint32(quint32(quint64(qint64(r))));
    // Beyond 64 bits: the low 32 bits of the exact integer.
    double m = std::fmod(r, 4294967296.0);
    // fmod keeps the sign of r, so a negative remainder is moved into 0..2^32 before the cast.
    if (m < 0)
        m += 4294967296.0;
    return qint32(quint32(m));
}

bool roundToUnitsFits(qint32 mode, double tact, double amount, qint32 *units)
{
    const double r = roundedTacts(mode, tact, amount);
    // A NaN or infinite count is refused first; a count such as 3e9 tacts exceeds the int32 range,
    // so *units is left as it was.
    if (!std::isfinite(r) || r < double(std::numeric_limits<qint32>::min())
        || r > double(std::numeric_limits<qint32>::max()))
        return false;
    // units may be null when the caller only needs to know whether the count fits.
    if (units)
        *units = qint32(r);
    return true;
}

QString formatTwoDecimals(const QString &text, QChar separator)
{
    QString t = text;
    t.remove(QLatin1Char(' '));
    // Blanks are removed first, so "1 000" becomes "1000,00".
    if (t.isEmpty() || t == QString(separator))
        return {};
    if (t.endsWith(separator))
        return t + QStringLiteral("00");
    const qsizetype sep = t.indexOf(separator);
    // Exactly one digit after the separator gets one zero added.
    if (sep >= 0 && t.size() - sep - 1 == 1)
        return t + QLatin1Char('0');
    if (sep < 0)
        return t + separator + QStringLiteral("00");
    return t;
}

double paybackPeriodIncome(qint32 exploitationVariant, const QList<PaybackTablePoint> &points, double income,
                           double period)
{
    // H is held in long double, and each step's sum is rounded back to double.
    if ((exploitationVariant != 1 && exploitationVariant != 2) || points.size() < 2)
        return 0;
    const long double H = period;
    const qsizetype c = points.size();
    // Each term is taken in extended precision and the sum stored in double.
    double sum = 0;
    auto inSegment = [&](double x1, double x2) { return x1 - 1e-8L < H && H < x2 + 1e-8L; };
    // The table reaches H when its last argument is at or beyond H, within 1e-8.
    const bool tableReaches = points[c - 1].Argument - 1e-8L >= H;

    // Variant 1 integrates the table value from the first argument up to H with trapezoids. For
    // points (0,0),(2,1), H = 1 and income 10, the partial segment gives 1 * (0 + 0.5) / 2 = 0.25,
    // and the result is 2.5.
    if (exploitationVariant == 1) {
        if (tableReaches) {
            if (points[0].Argument - 1e-8L >= H)
                return 0;
            for (qsizetype i = 0; i + 1 < c; ++i) {
                const long double x1 = points[i].Argument, y1 = points[i].Value;
                const long double x2 = points[i + 1].Argument, y2 = points[i + 1].Value;
                if (inSegment(double(x1), double(x2))) {
                    // A segment of width at most 1e-6 ends the sum without adding its part.
                    if (x2 - x1 <= 1e-6L)
                        break;
                    const double yH = double(y1 + (y2 - y1) * (H - x1) / (x2 - x1));
                    sum = double(sum + (H - x1) * (y1 + yH) / 2);
                    break;
                }
                sum = double(sum + (x2 - x1) * (y1 + y2) / 2);
            }
            return double(sum * (long double)income);
        }
        for (qsizetype i = 0; i + 1 < c; ++i) {
            const long double x1 = points[i].Argument, y1 = points[i].Value;
            const long double x2 = points[i + 1].Argument, y2 = points[i + 1].Value;
            sum = double(sum + (x2 - x1) * (y1 + y2) / 2);
        }
        // When the table ends before H, its whole area is taken, and each time unit past the last
        // argument adds 1.
        return double((H - points[c - 1].Argument + sum) * (long double)income);
    }

    // Variant 2 weights each rise of the table value by the time from the segment's midpoint to H.
    // For points (0,0),(2,1) and H = 4, the sum is 1 * (4 - 1) = 3.
    if (tableReaches) {
        // If H lies at or before the first argument, sum stays 0 and so does the result.
        if (points[0].Argument - 1e-8L < H) {
            for (qsizetype i = 0; i + 1 < c; ++i) {
                const long double x1 = points[i].Argument, y1 = points[i].Value;
                const long double x2 = points[i + 1].Argument, y2 = points[i + 1].Value;
                if (inSegment(double(x1), double(x2))) {
                    if (x2 - x1 <= 1e-6L)
                        break;
                    const double yH = double(y1 + (y2 - y1) * (H - x1) / (x2 - x1));
                    // The partial segment counts only the rise up to yH, timed from the midpoint
                    // of x1 and H.
                    sum = double(sum + (yH - y1) * (H - (x1 + H) / 2));
                    break;
                }
                sum = double(sum + (y2 - y1) * (H - (x1 + x2) / 2));
            }
        }
    } else {
        for (qsizetype i = 0; i + 1 < c; ++i) {
            const long double x1 = points[i].Argument, y1 = points[i].Value;
            const long double x2 = points[i + 1].Argument, y2 = points[i + 1].Value;
            sum = double(sum + (y2 - y1) * (H - (x1 + x2) / 2));
        }
    }
    return double(sum * (long double)income);
}
