/*
 * Small helpers shared by the printouts and workbook exports: the title and file-name texts, and
 * the cell formatting of a parameter sheet or of one column below its title row, all of which goes
 * through formatRows.
 */
#include "views/outputsheets.h"

QString quotedTitle(const QString &text, const QString &taskName)
{
    return text + QStringLiteral(" \"") + taskName + QLatin1Char('"');
}

QString outputName(const QString &taskCode, const QString &text)
{
    return QStringLiteral("[%1] %2").arg(taskCode.trimmed(), text.trimmed());
}

void fillParameterSheet(WorkbookSheet &sheet, const QList<PrintParameter> &rows, double keyWidth, double valueWidth)
{
    for (const PrintParameter &p : rows)
        sheet.cells.append({p.key, p.value});
    const int n = int(rows.size());
    formatRows(sheet, 0, n - 1, 0, 0, CellFormat::makeLeft());
    CellFormat value = CellFormat::makeBold();
    value.hAlign = HAlign::Left;
    formatRows(sheet, 0, n - 1, 1, 1, value);
    for (int r = 0; r < n; ++r)
        if (rows[r].text)
            sheet.format(CellRange::cell(r, 1), CellFormat::makeText());
    sheet.setColumnWidth(0, keyWidth);
    sheet.setColumnWidth(1, valueWidth);
}

void keepColumnText(WorkbookSheet &sheet, int col)
{
    // Row 0 is the title row, so formatting starts at row 1; a sheet holding the title alone gives
    // last 0 and formats nothing.
    formatRows(sheet, 1, int(sheet.cells.size()) - 1, col, col, CellFormat::makeText());
}

void formatRows(WorkbookSheet &sheet, int firstRow, int lastRow, int firstCol, int lastCol, const CellFormat &f)
{
    sheet.format({firstRow, firstCol, lastRow, lastCol}, f);
}
