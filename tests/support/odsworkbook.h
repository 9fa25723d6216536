#pragma once
// A workbook saved as an OpenDocument spreadsheet (.ods), as an office suite
// saves one, for the tests of the imports (the program itself writes .xlsx
// only): every sheet under the name the .xlsx would give it, each cell a
// number where the .xlsx would store a number (its value in the file, its
// text as shown), else a text.

#include "kit/workbook.h"

#include <QChar>
#include <QString>

// False when the file could not be written.
bool saveAsOds(const Workbook &wb, QChar decimalSeparator, const QString &path);
