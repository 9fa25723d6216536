#pragma once
// What a view shows, without widgets: the parameter list as key/value texts
// and the tables as rows of cell texts under titled columns. The view windows
// render these models; the printouts and the workbook exports read the same
// models (never the widgets), so all three show the same texts.
//
// Column titles are kept whole (not wrapped): a window fits a title to its
// label's width as it shows it, a printout or an export uses it as it stands.

#include <QList>
#include <QString>
#include <QStringList>

// One row of a parameter list. A row with an empty key is a sub-line of the
// row above; a row with an empty value is a heading. A value that is a code,
// a name or a unit is marked text: an export keeps it a text whatever it
// looks like ("3.1", "07", "2024").
struct ParameterRow {
    QString key;
    QString value;
    bool text = false;
    bool operator==(const ParameterRow &) const = default;
};

enum class RowKind {
    Normal,       // the first row of a block (a variant's plan, a selected type)
    Continuation, // a further row of the same block
    Separator,    // the thin row (one pixel high, no text) between two blocks
    Thin = Separator,
};

struct GridRow {
    RowKind kind = RowKind::Normal;
    QStringList cells; // one text per column; a separator's cells are empty
    bool operator==(const GridRow &) const = default;
};

// A column's title label: its whole caption and its widths in pixels. A
// collapsed column (one the task does not use) has an empty title and is
// 1 pixel wide with both limits 1. A column may take another title once the
// user drags its width (movedTitle; empty: the title stays).
struct GridColumn {
    QString title;
    QString movedTitle;
    int width = 0;
    int minWidth = 0;
    int maxWidth = 0;
    bool collapsed = false;
    bool operator==(const GridColumn &) const = default;

    // Sets the width within the limits.
    void requestWidth(int w);
    // Sets the maximum (lowering the minimum to it when larger), then the width.
    void setMaxWidth(int m);
    // Empty title, width and limits 1.
    void collapse();
};

// A table: its columns and rows. The grid column under a title is as wide as
// the title plus widthOffset (column 0) or plus 1 (every other column).
struct ViewGrid {
    QString name; // what the view calls the table (assistive tools read it)
    QList<GridColumn> columns;
    QList<GridRow> rows; // never empty: a table without data has one empty row
    int firstColumnOffset = -1;

    int columnCount() const { return int(columns.size()); }
    // Width of grid column c for a title of the given width.
    int gridColumnWidth(int c, int titleWidth) const { return titleWidth + (c == 0 ? firstColumnOffset : 1); }
    // A new row of empty cells of the given kind; returns its index.
    int addRow(RowKind kind = RowKind::Normal);
    void setCell(int row, int column, const QString &text);
    QString cell(int row, int column) const;
};

// Columns from a design table: {width, minWidth, maxWidth} per column.
struct ColumnDesign {
    int width, minWidth, maxWidth;
};
QList<GridColumn> columnsFromDesign(std::initializer_list<ColumnDesign> design);
