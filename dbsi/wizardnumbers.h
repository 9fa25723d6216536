#pragma once
// How the database wizard reads and shows numbers: the user's decimal
// separator, the general format for reals, decimal integers. The wizard's
// checks and grids go through these only.

#include <QChar>
#include <QString>
#include <optional>

// A real in the general format (up to 15 significant digits) with the separator.
QString wizardRealText(double value, QChar separator);
// A real read from a typed or pasted text; nothing when it is not a number.
std::optional<double> wizardReadReal(const QString &text, QChar separator);
// A 32-bit integer read from a text; nothing when it is not one.
std::optional<qint32> wizardReadInt(const QString &text);
