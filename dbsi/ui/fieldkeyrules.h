#pragma once
// The key rules of the database wizard's entry fields (dbsi/wizardchecks.h):
// a code takes digits only, a count a whole number up to its limit, a ratio a
// decimal number with the user's separator (a number field: the other of "."
// and "," typed enters the separator). The fields keep to them through
// kit/ui/keyrulefield.h, whatever way the characters come in.

#include <QChar>

class QLineEdit;

enum class DatabaseFieldRule { Code, Count, Ratio };

void setDatabaseFieldRule(QLineEdit *field, DatabaseFieldRule rule, QChar separator = QLatin1Char(','));
