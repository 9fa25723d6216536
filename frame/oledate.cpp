#include "frame/oledate.h"

#include <cmath>

static const QDate kEpoch(1899, 12, 30);

double toOleDate(const QDateTime &dt)
{
    const qint64 days = kEpoch.daysTo(dt.date());
    const double frac = dt.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the epoch the fraction counts forward from the day's start, as
    // the format's negative dates do.
    return days >= 0 ? double(days) + frac : double(days) - frac;
}

QDateTime fromOleDate(double v)
{
    if (!std::isfinite(v) || std::fabs(v) > 3e6)
        return {};
    const double whole = std::trunc(v);
    const double frac = std::fabs(v - whole);
    qint64 ms = qint64(std::llround(frac * 86400000.0));
    QDate d = kEpoch.addDays(qint64(whole));
    if (ms >= 86400000) {
        ms -= 86400000;
        d = d.addDays(1);
    }
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(int(ms)));
}
