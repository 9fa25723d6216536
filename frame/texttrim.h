#pragma once
// "Trimmed": leading and trailing characters with codes up to 32 (blanks and
// control characters) removed. Shell texts, configuration lines and workbook
// cells are trimmed this way wherever the system trims.

#include <QString>

QString trimmedText(const QString &s);
