#pragma once
// Reading a written workbook back with a second reader (openpyxl) and
// comparing it with the workbook model it was written from.

#include "kit/workbook.h"

#include <QChar>
#include <QJsonArray>
#include <QString>
#include <QStringList>

// A python3 that has openpyxl; empty when there is none (the test skips).
QString systemPython();

// What the python script prints for the arguments; expects it to finish
// and succeed (its error output goes with a failure).
QByteArray pythonOutput(const QString &python, const char *script, const QStringList &args);

// Everything openpyxl sees in a workbook file, as JSON: per sheet its name,
// its cells ([row, column, value, is a number, bold, italic, wrap, horizontal
// alignment, number format]), its column widths by letter and its row
// heights by row.
QJsonArray dumpWithOpenpyxl(const QString &python, const QString &path);

// The number format a cell written as number (or as a text: nothing) has
// in the file: "General", or "0.00" for two decimals.
QString cellNumberFormat(const std::optional<CellNumber> &number);

// The file holds exactly the model: names, every cell's value and kind, its
// number format, bold, italic, wrap and alignment of every cell, every width
// and height.
void expectFileMatchesModel(const QJsonArray &file, const Workbook &model, QChar separator);

// The workbook with every cell that is written as a number and not marked
// text rewritten in its fixed form of the given count of decimals wherever
// that form has the same value ("1500" -> "1500,00", "17,5" -> "17,50", a
// count "3" -> "3,00"), as a spreadsheet shows figures of the number format
// "0.00"; the count of cells rewritten goes into rewritten.
Workbook withFixedDecimals(Workbook wb, QChar separator, int decimals, int *rewritten = nullptr);

// Loads the workbook at from with openpyxl and saves it at to, as a
// workbook written by openpyxl (texts stored inline); false when it fails.
bool resaveWithOpenpyxl(const QString &python, const QString &from, const QString &to);

// Replaces the XML of one cell (as <c r="B10" ...>...</c> or <c r="B10"/>)
// of the .xlsx part sheetPart ("xl/worksheets/sheet1.xml") by cellXml, in
// place; false when the cell is not found or the file cannot be rewritten.
bool replaceXlsxCell(const QString &python, const QString &path, const QString &sheetPart, const QString &cellRef,
                     const QString &cellXml);
