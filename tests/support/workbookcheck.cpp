/*
 * Checks written workbook files by running Python with openpyxl in a child process. systemPython
 * finds an interpreter that can import openpyxl, and dumpWithOpenpyxl turns a file into JSON with
 * sheet names, cells, widths and heights. expectFileMatchesModel compares that JSON with a
 * Workbook model in both directions. The other helpers rewrite a model's numbers to fixed
 * decimals, resave a file through openpyxl, or replace one cell's XML inside the xlsx zip.
 */
#include "tests/support/workbookcheck.h"

#include "kit/numtext.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

QString systemPython()
{
    // /usr/bin/python3 is tried before the python3 on the search path. An empty text means neither
    // could import openpyxl within 30 s.
    for (const QString &p : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess proc;
        proc.start(p, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
        if (proc.waitForFinished(30000) && proc.exitStatus() == QProcess::NormalExit && proc.exitCode() == 0)
            return p;
    }
    return {};
}

QByteArray pythonOutput(const QString &python, const char *script, const QStringList &args)
{
    QProcess proc;
    proc.start(python, QStringList{QStringLiteral("-c"), QString::fromUtf8(script)} + args);
    // Failures are recorded as non-fatal expectations, and whatever output was produced is still
    // returned.
    EXPECT_TRUE(proc.waitForFinished(60000));
    EXPECT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().constData();
    return proc.readAllStandardOutput();
}

// Everything openpyxl sees in a workbook file, as JSON.
QJsonArray dumpWithOpenpyxl(const QString &python, const QString &path)
{
    // Each cell becomes the list row, column (both zero-based), value, is-number, bold, italic,
    // wrap, horizontal alignment ("" when unset) and number format. Only int and float values stay
    // numbers; other values are turned to strings, and empty cells become null. Height keys are
    // zero-based row numbers; width keys are column letters.
    static const char *script = R"PY(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
out = []
for ws in wb.worksheets:
    cells = []
    for row in ws.iter_rows():
        for c in row:
            v = c.value
            cells.append([c.row - 1, c.column - 1, v if isinstance(v, (int, float)) else (None if v is None else str(v)),
                          isinstance(v, (int, float)), bool(c.font.b), bool(c.font.i), bool(c.alignment.wrap_text),
                          c.alignment.horizontal or "", c.number_format])
    out.append({"name": ws.title, "cells": cells,
                "widths": {k: d.width for k, d in ws.column_dimensions.items() if d.width},
                "heights": {str(k - 1): d.height for k, d in ws.row_dimensions.items() if d.height}})
print(json.dumps(out))
)PY";
    return QJsonDocument::fromJson(pythonOutput(python, script, {path})).array();
}

QString cellNumberFormat(const std::optional<CellNumber> &number)
{
    if (!number || number->decimals < 0)
        return QStringLiteral("General");
    // Two decimals give "0.00" and zero decimals give "0"; no number, or negative decimals, give
    // "General".
    return number->decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(number->decimals, QLatin1Char('0'));
}

// The file holds exactly the model: names, every cell's value, kind and
// number format, bold, italic, wrap and alignment of every cell, every width
// and height.
void expectFileMatchesModel(const QJsonArray &file, const Workbook &model, QChar separator)
{
    // The sheets are compared only when both have the same count.
    ASSERT_EQ(file.size(), model.sheetCount());
    const QStringList names = model.validSheetNames();
    for (int s = 0; s < model.sheetCount(); ++s) {
        SCOPED_TRACE(qPrintable(names[s]));
        const WorkbookSheet &sheet = model.sheet(s);
        const QJsonObject f = file[s].toObject();
        EXPECT_EQ(f["name"].toString(), names[s]);
        int seen = 0;
        for (const QJsonValue &v : f["cells"].toArray()) {
            const QJsonArray c = v.toArray();
            const int r = c[0].toInt(), col = c[1].toInt();
            // A file cell outside the model's rows or columns is compared with an empty text.
            const QString text = r < sheet.cells.size() && col < sheet.cells[r].size() ? sheet.cells[r][col] : QString();
            const CellFormat fmt = sheet.formatAt(r, col);
            if (!text.isEmpty())
                ++seen;
            // A cell formatted as text is never read as a number, so its value is compared as a
            // string.
            const auto number = fmt.text.value_or(false) ? std::nullopt : cellNumber(text, separator);
            EXPECT_EQ(c[3].toBool(), number.has_value()) << r << "," << col;
            if (number)
                EXPECT_EQ(c[2].toDouble(), number->value) << r << "," << col;
            else
                EXPECT_EQ(c[2].toString(), text) << r << "," << col;
            EXPECT_EQ(c[8].toString(), cellNumberFormat(number)) << r << "," << col;
            EXPECT_EQ(c[4].toBool(), fmt.bold.value_or(false)) << r << "," << col;
            EXPECT_EQ(c[5].toBool(), fmt.italic.value_or(false)) << r << "," << col;
            EXPECT_EQ(c[6].toBool(), fmt.wrap.value_or(false)) << r << "," << col;
            // Only left alignment is checked; any other file alignment must match a model cell
            // that is not left-aligned.
            EXPECT_EQ(c[7].toString() == QStringLiteral("left"), fmt.hAlign == HAlign::Left) << r << "," << col;
        }
        int filled = 0;
        for (const QStringList &row : sheet.cells)
            for (const QString &t : row)
                filled += t.isEmpty() ? 0 : 1;
        EXPECT_EQ(seen, filled); // no cell of the model is missing from the file
        const QJsonObject widths = f["widths"].toObject();
        EXPECT_EQ(widths.size(), sheet.columnWidths().size());
        for (const auto &[col, w] : sheet.columnWidths())
            EXPECT_NEAR(widths[columnLetters(col)].toDouble() - 5.0 / 7, w, 0.1) << col;
        const QJsonObject heights = f["heights"].toObject();
        for (const auto &[row, h] : sheet.rowHeights())
            EXPECT_EQ(heights[QString::number(row)].toDouble(), h) << row;
        // Other rows get a height only when their wrapped texts need more than one line.
        for (auto it = heights.begin(); it != heights.end(); ++it) {
            const int row = it.key().toInt();
            bool own = false, wrapped = false;
            for (const auto &[r, h] : sheet.rowHeights())
                own = own || r == row;
            for (int c = 0; row < sheet.cells.size() && c < sheet.cells[row].size(); ++c)
                wrapped = wrapped || (sheet.formatAt(row, c).wrap.value_or(false) && !sheet.cells[row][c].isEmpty());
            // A row without a model height needs a non-empty wrapped cell and a file height above
            // 15.
            EXPECT_TRUE(own || (wrapped && it.value().toDouble() > 15)) << "row " << row;
        }
    }
}

// Works on a copy and returns it. A cell is rewritten only when it reads as a number, is not
// text-formatted, and its fixed text differs yet reads back to exactly the same value. So "2,5"
// becomes the fixed text when that text parses back to 2.5, and a cell whose digits the fixed form
// would drop is kept.
Workbook withFixedDecimals(Workbook wb, QChar separator, int decimals, int *rewritten)
{
    int count = 0;
    for (int s = 0; s < wb.sheetCount(); ++s) {
        WorkbookSheet &sheet = wb.sheet(s);
        for (int r = 0; r < sheet.cells.size(); ++r)
            for (int c = 0; c < sheet.cells[r].size(); ++c) {
                QString &text = sheet.cells[r][c];
                const auto number = cellNumber(text, separator);
                if (!number || sheet.formatAt(r, c).text.value_or(false))
                    continue;
                const QString fixed = numtext::formatFixed(number->value, decimals, separator);
                const auto again = numtext::parseReal(fixed, separator);
                if (fixed != text && again && *again == number->value) {
                    text = fixed;
                    ++count;
                }
            }
    }
    // rewritten may be null when the caller does not need the count.
    if (rewritten)
        *rewritten = count;
    return wb;
}

namespace {

bool runPython(const QString &python, const char *script, const QStringList &args)
{
    QProcess proc;
    proc.start(python, QStringList{QStringLiteral("-c"), QString::fromUtf8(script)} + args);
    // A timeout, a crash or a non-zero exit all give false.
    return proc.waitForFinished(60000) && proc.exitStatus() == QProcess::NormalExit && proc.exitCode() == 0;
}

} // namespace

bool resaveWithOpenpyxl(const QString &python, const QString &from, const QString &to)
{
    // Loading and saving again makes openpyxl write the file in its own form.
    static const char *script = R"PY(
import sys, openpyxl
openpyxl.load_workbook(sys.argv[1]).save(sys.argv[2])
)PY";
    return runPython(python, script, {from, to});
}

bool replaceXlsxCell(const QString &python, const QString &path, const QString &sheetPart, const QString &cellRef,
                     const QString &cellXml)
{
    // Reads every zip entry and replaces the first <c r="ref"> element, whether self-closing or
    // with content, in the named part only. The reference is regex-escaped. If nothing matched,
    // the script exits with 1 before writing, so the file stays as it was; otherwise every entry
    // is written back deflated.
    static const char *script = R"PY(
import re, sys, zipfile
path, part, ref, xml = sys.argv[1:5]
with zipfile.ZipFile(path) as z:
    items = [(i, z.read(i.filename)) for i in z.infolist()]
done = False
out = []
for info, data in items:
    if info.filename == part:
        text = data.decode("utf-8")
        pattern = r'<c r="%s"(?:[^>]*/>|[^>]*>.*?</c>)' % re.escape(ref)
        text, n = re.subn(pattern, lambda m: xml, text, count=1, flags=re.S)
        done = n == 1
        data = text.encode("utf-8")
    out.append((info.filename, data))
if not done:
    sys.exit(1)
with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
    for name, data in out:
        z.writestr(name, data)
)PY";
    return runPython(python, script, {path, sheetPart, cellRef, cellXml});
}
