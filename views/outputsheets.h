#pragma once
// Pieces the printouts and exports of the task, solution and statistics
// views share.

#include "kit/printlayout.h"
#include "kit/workbook.h"

#include <QString>

// A printout's or workbook's title: a shell text, a blank and the task's name
// in double quotes.
QString quotedTitle(const QString &text, const QString &taskName);

// A document name for a file: "[<code>] <text>".
QString outputName(const QString &taskCode, const QString &text);

// The parameter sheet of an export: the rows as key (column A, left-aligned)
// and value (column B, bold, left-aligned), with the two column widths; an
// empty list writes no cell. A value marked text (a code, a name, a unit)
// stays a text whatever it looks like; every other value that reads as a
// number is written as one.
void fillParameterSheet(WorkbookSheet &sheet, const QList<PrintParameter> &rows, double keyWidth, double valueWidth);

// Keeps the cells of a column below its title row texts (the descriptions of
// the sources: "1500" names a type there, it is no amount).
void keepColumnText(WorkbookSheet &sheet, int col);

// Formats a range of whole rows first .. last of columns firstCol .. lastCol
// (nothing when last < first).
void formatRows(WorkbookSheet &sheet, int firstRow, int lastRow, int firstCol, int lastCol, const CellFormat &f);
