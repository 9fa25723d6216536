#pragma once
// The key rules of the database wizard's entry fields (dbsi/wizardchecks.h):
// a code takes digits only, a count a whole number up to its limit, a ratio a
// decimal number with the user's separator (a number field of the form
// `number`: the other of "." and "," enters the separator unless it is the
// user's digit grouping). The fields keep to them through
// kit/ui/keyrulefield.h, whatever way the characters come in.

#include "kit/fieldkeyrule.h"

class QLineEdit;

enum class DatabaseFieldRule { Code, Count, Ratio };

void setDatabaseFieldRule(QLineEdit *field, DatabaseFieldRule rule,
                          const FieldTextForm &number = numberForm(QLatin1Char(','), QChar()));
