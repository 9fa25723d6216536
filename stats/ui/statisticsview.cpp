/*
 * Shows a StatisticsViewModel as a vertical splitter, with the key/value parameter list above a
 * grid panel filled by statisticsGrid. Once the grid is shown, fitThresholdColumn widens the last
 * column until its widest text fits. openStatisticsView loads the model and shows the view, or
 * shows the load error and returns nullptr. print and exportWorkbook pass the view's own model and
 * context to the shared printout and workbook builders.
 */
#include "stats/ui/statisticsview.h"

#include "frame/programcontext.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "stats/statisticsoutput.h"
#include "kit/ui/gridpanel.h"
#include "kit/ui/printjob.h"
#include "kit/ui/titlestrip.h"
#include "kit/ui/exportview.h"

#include <QFontMetrics>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int kMaxTitleWidth = 1000;
} // namespace

// Each column starts at its label width, which is also its minimum, and may grow up to
// kMaxTitleWidth. Thin rows become separators and carry no cells. A row whose first cell is empty
// is a continuation. An empty model still gets one blank row.
ViewGrid statisticsGrid(const StatisticsViewModel &model)
{
    ViewGrid g;
    g.name = model.TableName;
    g.firstColumnOffset = -2;
    for (const StatisticsColumn &c : model.Columns) {
        GridColumn col;
        col.title = c.Title;
        col.movedTitle = c.MovedTitle;
        col.width = col.minWidth = c.LabelWidth;
        col.maxWidth = kMaxTitleWidth;
        if (c.Collapsed)
            col.collapse();
        g.columns << col;
    }
    for (const StatisticsGridRow &r : model.Rows) {
        const int row = g.addRow(r.Thin ? RowKind::Separator : r.Cells[0].isEmpty() ? RowKind::Continuation
                                                                                     : RowKind::Normal);
        if (!r.Thin)
            for (int c = 0; c < kStatisticsColumns; ++c)
                g.setCell(row, c, r.Cells[size_t(c)]);
    }
    if (g.rows.isEmpty())
        g.addRow();
    return g;
}

StatisticsView::StatisticsView(const ProgramContext &context, StatisticsViewModel model, QWidget *parent)
    : OutputView(ViewKind::Statistics, parent), m_context(context), m_model(std::move(model))
{
    setWindowTitle(m_model.Caption);
    setMinimumSize(970, 386);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    m_parameters = createParameterList(m_model.ParameterKeyTitle, m_model.ParameterValueTitle, 440, 554, splitter);
    m_parameters->setMinimumHeight(20);
    m_parameters->setMaximumHeight(357);
    QList<ParameterRow> rows;
    for (const StatisticsParameterRow &p : m_model.Parameters)
        rows << ParameterRow{p.Key, p.Value};
    showParameters(m_parameters, rows);
    m_table = new GridPanel(68, splitter);
    m_table->showGrid(statisticsGrid(m_model));
    // This must come after showGrid, because it reads the title column width that showGrid set and
    // only ever widens it.
    fitThresholdColumn();
    splitter->addWidget(m_parameters);
    splitter->addWidget(m_table);
    splitter->setSizes({357, 325});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
}

// The threshold-income lines are indented one step further per probability
// ("1,0: " after 27 blanks); the column's set width holds them in a narrow
// font only, so it widens until the widest line shows whole.
void StatisticsView::fitThresholdColumn()
{
    constexpr int column = kStatisticsColumns - 1;
    const QFontMetrics metrics(m_table->table()->font());
    int widest = 0;
    for (const StatisticsGridRow &r : m_model.Rows)
        if (!r.Thin)
            widest = qMax(widest, metrics.horizontalAdvance(r.Cells[size_t(column)]));
    // The cell's own margins, and the grid column is two pixels wider than its title.
    const int needed = widest + 2 * metrics.averageCharWidth() - 2;
    // For example, a widest line of 300 pixels with an average character width of 7 needs 300 + 14
    // - 2 = 312; the column changes only if it is narrower than that, and it never shrinks.
    if (needed > m_table->titles()->columnWidth(column))
        m_table->titles()->setColumnWidth(column, needed);
}

StatisticsView *openStatisticsView(const ProgramContext &s, const QString &taskStem, const StatisticsCriteria &criteria)
{
    auto model = loadStatisticsView(taskStem, criteria, s.Shell, s.decimalSeparator());
    if (!model) {
        showError(mainWindow(), model.message());
        return nullptr;
    }
    // The loaded model is moved into the view, which keeps it for later printing and export.
    auto *view = new StatisticsView(s, std::move(*model));
    showAsView(view, QSize(1008, 685));
    return view;
}

void StatisticsView::print()
{
    const ShellTables &shell = m_context.Shell;
    printFromView(this, m_context, [&](const PrintMeasure &measure, int w, int h) {
        return layoutStatisticsPrintout(m_model, shell, measure, w, h);
    }, statisticsOutputName(m_model, shell));
}

void StatisticsView::exportWorkbook()
{
    const ProgramContext &st = m_context;
    exportWorkbookFromView(this, st, buildStatisticsWorkbook(m_model, st.Shell, st.decimalSeparator()),
                           statisticsOutputName(m_model, st.Shell));
}
