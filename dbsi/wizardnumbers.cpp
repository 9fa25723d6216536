/*
 * Thin wrappers that format and parse reals with the user's separator and parse 32-bit integers
 * through numtext.
 */
#include "dbsi/wizardnumbers.h"

#include "dbsi/numtext.h"

QString wizardRealText(double value, QChar separator)
{
    return numtext::formatGeneral(value, separator);
}

std::optional<double> wizardReadReal(const QString &text, QChar separator)
{
    return numtext::parseReal(text, separator);
}

std::optional<qint32> wizardReadInt(const QString &text)
{
    return numtext::parseInt(text);
}
