/*
 * Lays out a workbook with one sheet per name, placing each cell's text at its row and column.
 */
#include "tests/support/taskworkbook.h"

Workbook taskValueWorkbook(const QList<TaskWorkbookCell> &cells, const QStringList &sheetNames, QChar separator)
{
    Workbook wb(separator);
    for (const QString &name : sheetNames)
        wb.addSheet(name);
    for (const TaskWorkbookCell &c : cells) {
        if (c.Sheet >= sheetNames.size())
            continue;
        CellBlock &block = wb.sheet(c.Sheet).cells;
        // Rows and columns grow with empty texts up to the cell, so the cells may come in any
        // order and leave gaps.
        while (block.size() <= c.Row)
            block.append(QStringList());
        QStringList &row = block[c.Row];
        while (row.size() <= c.Column)
            row.append(QString());
        row[c.Column] = c.Text;
    }
    if (!sheetNames.isEmpty())
        wb.sheet(0).format(CellRange{0, 1, 4, 1}, CellFormat::makeText());
    return wb;
}
