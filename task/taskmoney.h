#pragma once
// The money routines of task saving: whole tacts of an amount, the two-decimal
// display text of the summary page, and the income one source of a task type 7
// type earns within the payback period.

#include <QChar>
#include <QList>
#include <QString>


// The number of whole tacts in an amount under a rounding mode, before it is
// cut to 32 bits: amount / tact rounded to double, then mode 0 to nearest
// (ties to even), 1 down, 2 up; any other mode gives 0. Not finite (a tact of
// 0) gives NaN or an infinity.
double roundedTacts(qint32 mode, double tact, double amount);

// The low 32 bits of roundedTacts.
qint32 roundToUnits(qint32 mode, double tact, double amount);

// True when roundedTacts is a finite count that an int32 holds; then *units
// receives it. A save uses this to refuse a count that would wrap around.
bool roundToUnitsFits(qint32 mode, double tact, double amount, qint32 *units);

// A number text with at least two decimals. Blanks are
// removed; an empty text or the separator alone gives ""; "1" -> "1,00",
// "1," -> "1,00", "1,5" -> "1,50"; more decimals come back unchanged.
QString formatTwoDecimals(const QString &text, QChar separator);

// One point of a type 7 table function (argument = duration, value = share or
// probability).
struct PaybackTablePoint {
    double Argument = 0;
    double Value = 0;
};

// PaybackPeriodIncome of one selected type: exploitationVariant 1 (income
// growing to its stationary level) or 2 (random delay of the start), the
// type's table points, its stationary income per time unit and the payback
// period H. Any other variant, or fewer than two points, gives 0.
double paybackPeriodIncome(qint32 exploitationVariant, const QList<PaybackTablePoint> &points, double income,
                           double period);
