#include "kit/ui/gridpanel.h"

#include "frame/ui/shared.h"
#include "kit/ui/titlestrip.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// A table's column width in Qt includes its grid line, which the grid
// column widths of the views leave out.
constexpr int kGridLine = 1;
// The least height a view window may be given.
constexpr int kLeastViewHeight = 500;

void compactRows(QTableWidget *table)
{
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
}

QTableWidgetItem *readOnlyItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}
} // namespace

GridPanel::GridPanel(int stripHeight, QWidget *parent) : QWidget(parent)
{
    m_titles = new TitleStrip(this);
    m_titles->setBaseHeight(stripHeight);
    m_table = new QTableWidget(this);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setTabKeyNavigation(false); // Tab passes on to the next control; the arrows move inside
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideNone); // a long cell is cut at its column, as it stands
    m_table->verticalHeader()->setMinimumSectionSize(1);
    m_table->horizontalHeader()->setMinimumSectionSize(1);
    compactRows(m_table);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titles);
    layout->addWidget(m_table);
    connect(m_titles, &TitleStrip::columnResized, this, [this](int c, int width) {
        m_table->setColumnWidth(c, width + (c == 0 ? m_firstColumnOffset : 1) + kGridLine);
        nameColumn(c); // a drag may have given the column another title
    });
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, m_titles, &TitleStrip::setOffset);
}

void GridPanel::showGrid(const ViewGrid &grid)
{
    m_firstColumnOffset = grid.firstColumnOffset;
    m_titles->setColumns(grid.columns);
    m_table->clear();
    m_table->setColumnCount(grid.columnCount());
    m_table->setRowCount(int(grid.rows.size()));
    for (int r = 0; r < grid.rows.size(); ++r) {
        const GridRow &row = grid.rows[r];
        if (row.kind == RowKind::Separator)
            m_table->setRowHeight(r, 1);
        for (int c = 0; c < row.cells.size() && c < grid.columnCount(); ++c)
            if (!row.cells[c].isEmpty())
                m_table->setItem(r, c, readOnlyItem(row.cells[c]));
    }
    for (int c = 0; c < grid.columnCount(); ++c) {
        m_table->setColumnWidth(c, grid.gridColumnWidth(c, m_titles->columnWidth(c)) + kGridLine);
        nameColumn(c);
    }
    m_table->setAccessibleName(grid.name);
}

// The grid's own header is hidden (the title strip stands in its place); it
// still names the columns for assistive tools, by their whole titles.
void GridPanel::nameColumn(int c)
{
    const QString title = m_titles->column(c).title;
    if (QTableWidgetItem *item = m_table->horizontalHeaderItem(c))
        item->setText(title);
    else
        m_table->setHorizontalHeaderItem(c, new QTableWidgetItem(title));
}

QTableWidget *createParameterList(const QString &keyTitle, const QString &valueTitle, int keyWidth, int valueWidth,
                                  QWidget *parent)
{
    auto *list = new QTableWidget(0, 2, parent);
    // Named as the exports name its sheet: by the title of its key column.
    list->setAccessibleName(keyTitle);
    list->setHorizontalHeaderLabels({keyTitle, valueTitle});
    list->verticalHeader()->hide();
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setTabKeyNavigation(false); // Tab passes on to the next control; the arrows move inside
    list->setColumnWidth(0, keyWidth);
    list->setColumnWidth(1, valueWidth);
    list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    compactRows(list);
    return list;
}

void showParameters(QTableWidget *list, const QList<ParameterRow> &rows)
{
    list->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        list->setItem(r, 0, readOnlyItem(rows[r].key));
        list->setItem(r, 1, readOnlyItem(rows[r].value));
    }
}

void showAsView(QWidget *view, const QSize &size)
{
    view->setAttribute(Qt::WA_DeleteOnClose);
    if (QMdiArea *mdi = mdiArea()) {
        QMdiSubWindow *sub = mdi->addSubWindow(view);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // As wide as given, and between the least view height and the given height.
        sub->setMinimumSize(size.width(), qMin(kLeastViewHeight, size.height()));
        sub->setMaximumSize(size);
        sub->resize(size);
        // Centred in the main window's area; a view larger than the area
        // keeps its title bar and left edge in sight.
        const QSize area = mdi->viewport()->size();
        sub->move(qMax(0, (area.width() - size.width()) / 2), qMax(0, (area.height() - size.height()) / 2));
        sub->show();
        mdi->setActiveSubWindow(sub);
    } else {
        view->resize(size);
        view->show();
    }
}
