#pragma once
// The widgets a view builds from its model: a title strip over a table of
// cells (GridPanel), a two-column parameter list, and the placing of a view
// inside the main window. The widgets show the model's texts as they stand;
// only the column titles are fitted to their labels.

#include "kit/viewgrid.h"

#include <QWidget>

class QTableWidget;
class TitleStrip;

class GridPanel : public QWidget {
    Q_OBJECT
public:
    // stripHeight: the height of the title labels while their captions fit in it
    // (the strip grows for a caption that needs more lines).
    explicit GridPanel(int stripHeight, QWidget *parent = nullptr);
    // Shows the grid: titles, rows (separator rows 1 pixel high) and the
    // column widths that follow the titles (the model's grid column width
    // plus the 1-pixel grid line, which a Qt column includes). The table
    // and its columns are named for assistive tools by the grid's name and
    // the columns' whole titles.
    void showGrid(const ViewGrid &grid);
    TitleStrip *titles() const { return m_titles; }
    QTableWidget *table() const { return m_table; }

private:
    void nameColumn(int c);

    TitleStrip *m_titles = nullptr;
    QTableWidget *m_table = nullptr;
    int m_firstColumnOffset = -1;
};

// A read-only key/value list: two columns with the given titles and widths,
// named for assistive tools by its key column's title.
QTableWidget *createParameterList(const QString &keyTitle, const QString &valueTitle, int keyWidth, int valueWidth,
                                  QWidget *parent);
void showParameters(QTableWidget *list, const QList<ParameterRow> &rows);

// Puts a view into the main window's MDI area (or shows it alone when there
// is none), centred in the area and sized, and shows it. Its width stays the
// given one; its height may be made smaller, down to 500 pixels.
void showAsView(QWidget *view, const QSize &size);
