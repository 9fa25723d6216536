/*
 * Keeps a grid column's width within its limits and fills a view table: a new row gets one empty
 * cell for each column there is at that moment, and setCell and cell ignore a row or column
 * outside the table (cell reads such a position as empty).
 */
#include "kit/viewgrid.h"

#include <algorithm>

void GridColumn::requestWidth(int w)
{
    // The upper bound is never below minWidth, which keeps std::clamp's range valid. For example,
    // min 40 and max 30 give 40, and a request of 90 with limits 20..60 gives 60.
    width = std::clamp(w, minWidth, std::max(minWidth, maxWidth));
}

void GridColumn::setMaxWidth(int m)
{
    maxWidth = m;
    // The minimum is lowered first, so requestWidth clamps into the new range. For example, limits
    // 50..80 with m = 30 become 30..30, and the width becomes 30.
    if (minWidth > m)
        minWidth = m;
    requestWidth(width);
}

void GridColumn::collapse()
{
    title.clear();
    collapsed = true;
    minWidth = maxWidth = width = 1;
}

int ViewGrid::addRow(RowKind kind)
{
    GridRow r;
    r.kind = kind;
    for (int c = 0; c < columnCount(); ++c)
        r.cells << QString();
    rows << r;
    return int(rows.size()) - 1;
}

void ViewGrid::setCell(int row, int column, const QString &text)
{
    if (row >= 0 && row < rows.size() && column >= 0 && column < rows[row].cells.size())
        rows[row].cells[column] = text;
}

QString ViewGrid::cell(int row, int column) const
{
    return row >= 0 && row < rows.size() ? rows[row].cells.value(column) : QString();
}

QList<GridColumn> columnsFromDesign(std::initializer_list<ColumnDesign> design)
{
    QList<GridColumn> out;
    for (const ColumnDesign &d : design) {
        GridColumn c;
        c.width = d.width;
        c.minWidth = d.minWidth;
        c.maxWidth = d.maxWidth;
        out << c;
    }
    return out;
}
