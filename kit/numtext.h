#pragma once
// The one conversion between numbers and their texts, used for every number
// the program shows, exports or reads from a field, a grid cell or a workbook.
//
// General form (formatGeneral): the shortest text with at most 15 significant
// digits, trailing zeros dropped, the given decimal separator, no grouping.
// Fixed notation when the rounded magnitude is at least 0.00001 and has at most
// 15 integer digits; otherwise mantissa, "E" and the exponent, the exponent
// signed only when negative: 1E-6, 1,5E-7, 1E15, -2,5E20.
//
// Fixed form (formatFixed): "%-.Nf" with the given separator; a value that
// rounds to zero is written without a sign.
//
// The parser reads back every text the formatters write and what the user
// types: blanks and control characters around the number are ignored, an
// optional sign, digits with at most one separator (the separator may come
// first or last: ",5" and "0," read as 0.5 and 0), an optional exponent
// ("E" or "e", optional sign, digits). Grouping, the other separator, "inf"
// and "nan" are refused, as is anything out of the range of a double.

#include <QChar>
#include <QString>
#include <optional>

namespace numtext {

// The smallest magnitude written in fixed notation.
inline constexpr double kFixedNotationMin = 0.00001;

QString formatGeneral(double value, QChar separator);
QString formatFixed(double value, int decimals, QChar separator);
// Integers as plain decimal digits, "-" first when negative.
QString formatInt(qint64 value);

std::optional<double> parseReal(const QString &text, QChar separator);
// A whole number: optional sign and decimal digits, blanks around ignored,
// within the 32-bit range.
std::optional<qint32> parseInt(const QString &text);

} // namespace numtext
