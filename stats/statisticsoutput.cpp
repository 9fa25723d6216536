/*
 * Turns a built statistics view model into its two outputs: a paged printout and a two-sheet
 * workbook. Both outputs share the same parameter rows, cell texts and column titles.
 * statisticsOutputTitles builds the ten titles again from shell texts instead of reading the
 * model's Columns. Thin rows become full-width bands in the printout and empty rows in the
 * workbook. Columns a class does not use keep their place in both outputs: hidden by a layout flag
 * in the printout, shrunk to width 1 in the workbook.
 */
#include "stats/statisticsoutput.h"

#include "frame/texttrim.h"
#include "views/outputsheets.h"

namespace {

// Copies each row's key, value and text flag in model order; both the printout and the workbook's
// parameter sheet take this list.
QList<PrintParameter> parameterRows(const StatisticsViewModel &m)
{
    QList<PrintParameter> rows;
    for (const StatisticsParameterRow &p : m.Parameters)
        rows << PrintParameter{p.Key, p.Value, p.Text};
    return rows;
}

// Always yields one string per column, so a thin row still lines up under the ten titles as an
// empty row.
QStringList rowCells(const StatisticsGridRow &row)
{
    QStringList cells;
    for (const QString &c : row.Cells)
        cells << (row.Thin ? QString() : c);
    return cells;
}

} // namespace

// The list starts as ten empty strings, and slots a class leaves unset stay empty. These are
// column 4 for risk variation, columns 4 to 6 for a limited sale term, and all past 3 for
// StatisticsClass::None. Example: a payback-condition task with PaybackVariant 2 gets empty titles
// 1 and 2, and text 885 instead of 886 in column 3.
QStringList statisticsOutputTitles(const StatisticsViewModel &m, const ShellTables &shell)
{
    const TaskHeader &h = m.TaskHead;
    auto t = [&](int n) { return shell.text(n); };
    const QString W = m.SourceShortName, sp = QStringLiteral(" ");
    const QString M = QStringLiteral(" (") + m.StatHead.MoneyUnit + QLatin1Char(')');
    const QString MT = QStringLiteral(" (") + m.StatHead.MoneyUnit + QLatin1Char('/') + m.StatHead.TimeUnit + QLatin1Char(')');
    const QString M2 = QStringLiteral("  (") + m.StatHead.MoneyUnit + QLatin1Char(')'); // two blanks before
    const bool obj1 = h.Objective == 1;
    const bool noMarkdown = h.UnitsPerRequest == 1 && h.MarkdownSale == 0;
    // noFunds needs both the payback-condition class and PaybackVariant 2.
    const bool noFunds = m.Class == StatisticsClass::PaybackCondition && h.PaybackVariant == 2;

    QStringList c(kStatisticsColumns);
    c[0] = t(517);
    c[1] = noFunds ? QString() : t(693) + M;
    c[2] = noFunds ? QString() : t(692) + M;
    c[3] = t(noFunds ? 885 : 886) + sp + W + M;
    switch (m.Class) {
    case StatisticsClass::RiskVariation:
        c[5] = t(98) + sp + W;
        c[6] = t(318) + sp + W + sp + t(796);
        // Column 8 takes text 394, the title the view shows only after its splitter moves, and M2
        // puts two blanks before the unit as that moved title does.
        c[7] = obj1 ? t(776) + M2 : t(777) + MT;
        c[8] = obj1 ? t(394) + M2 : t(375) + MT;
        c[9] = obj1 ? t(95) + QStringLiteral(": ") + t(372) + M : t(96) + QStringLiteral(": ") + t(372) + MT;
        break;
    case StatisticsClass::LimitedSaleTerm:
        c[7] = noMarkdown ? t(775) + sp + W + M : t(776) + M;
        c[8] = noMarkdown ? t(371) + sp + W + M : t(394) + M;
        c[9] = noMarkdown ? t(97) + QStringLiteral(": ") + t(373) + M : t(95) + QStringLiteral(": ") + t(372) + M;
        break;
    case StatisticsClass::DelayedStart:
    case StatisticsClass::PaybackCondition:
        if (m.Class == StatisticsClass::DelayedStart)
            c[4] = t(890) + MT;
        else
            c[4] = h.SaleTermAccounting == 1 && noMarkdown ? t(884) + sp + W + MT : t(889) + M;
        c[5] = trimmedText(t(874)) + QStringLiteral(" (") + m.StatHead.TimeUnit + QStringLiteral(") /") + t(313);
        c[6] = t(580) + sp + W + sp + t(379) + QStringLiteral(") (") + m.StatHead.MoneyUnit + QLatin1Char(')');
        c[7] = trimmedText(t(774)) + M;
        c[8] = t(370) + M;
        c[9] = t(94) + QStringLiteral(": ") + t(373) + M;
        break;
    case StatisticsClass::None: break;
    }
    return c;
}

QString statisticsOutputName(const StatisticsViewModel &m, const ShellTables &shell)
{
    return outputName(m.TaskHead.TaskCode, shell.text(879));
}

// Lays out the title, the compact parameter block, then one builder row per grid row in model
// order. The column shares sum to 1.00. The flags hide the columns the workbook shrinks: 1 and 2
// when PaybackVariant is 2, 4 for risk variation and a limited sale term, 5 and 6 for a limited
// sale term.
PrintDocument layoutStatisticsPrintout(const StatisticsViewModel &m, const ShellTables &shell,
                                       const PrintMeasure &measure, int pageWidth, int pageHeight)
{
    const TaskHeader &h = m.TaskHead;
    PrintDocumentBuilder b(measure, pageWidth, pageHeight);
    b.title(quotedTitle(shell.text(879), h.TaskName));
    b.parameters(parameterRows(m), PrintDocumentBuilder::ParameterStyle::Compact, true);
    const bool funds = h.PaybackVariant != 2;
    const bool limited = m.Class == StatisticsClass::LimitedSaleTerm;
    const bool col4 = m.Class != StatisticsClass::RiskVariation && !limited;
    const PrintColumnLayout l(b.usableWidth(), {{0.06, true}, {0.09, funds}, {0.09, funds}, {0.09, true},
                                                {0.09, col4}, {0.09, !limited}, {0.10, !limited}, {0.09, true},
                                                {0.09, true}, {0.21, true}});
    b.beginTable(l, statisticsOutputTitles(m, shell));
    const QList<StatisticsGridRow> &rows = m.Rows;
    for (int r = 0; r < rows.size(); ++r) {
        const bool last = r == rows.size() - 1;
        if (rows[r].Thin) {
            b.row({}, RowAdvance::Band, {PrintRule::fullWidth(l)}, last);
            continue;
        }
        // The next row goes on with the same variant's threshold incomes.
        const bool continued = !last && !rows[r + 1].Thin && trimmedText(rows[r + 1].Cells[0]).isEmpty()
                               && !trimmedText(rows[r + 1].Cells[9]).isEmpty();
        if (continued)
            b.row(rowCells(rows[r]), RowAdvance::Continuation, {}, last);
        else
            b.row(rowCells(rows[r]), RowAdvance::Lines, {PrintRule::fullWidth(l)}, last);
    }
    return b.finish();
}

// Sheet 1 holds the parameter rows; sheet 2 puts the titles on row 0 and every grid row below,
// thin rows included as empty rows.
Workbook buildStatisticsWorkbook(const StatisticsViewModel &m, const ShellTables &shell, QChar separator)
{
    const TaskHeader &h = m.TaskHead;
    Workbook wb(separator);
    fillParameterSheet(wb.addSheet(shell.text(650)), parameterRows(m), 59, 114);

    WorkbookSheet &table = wb.addSheet(shell.text(877));
    table.cells.append(statisticsOutputTitles(m, shell));
    for (const StatisticsGridRow &row : m.Rows)
        table.cells.append(rowCells(row));
    // Only row 0, the title row, is made taller, bold and wrapping across all ten columns.
    table.setRowHeight(0, 52);
    CellFormat header = CellFormat::makeBold();
    header.wrap = true;
    table.format({0, 0, 0, kStatisticsColumns - 1}, header);
    // Unused columns drop to width 1 rather than being removed, so every row keeps ten cells in
    // place. Example: a limited-sale-term task with PaybackVariant 2 ends with widths 11, 1, 1,
    // 16, 1, 1, 1, 17, 17, 39.
    double widths[kStatisticsColumns] = {11, 15, 15, 16, 19, 24, 24, 17, 17, 39};
    if (m.Class == StatisticsClass::RiskVariation)
        widths[4] = 1;
    if (m.Class == StatisticsClass::LimitedSaleTerm)
        widths[4] = widths[5] = widths[6] = 1;
    if (h.PaybackVariant == 2)
        widths[1] = widths[2] = 1;
    for (int c = 0; c < kStatisticsColumns; ++c)
        table.setColumnWidth(c, widths[c]);
    return wb;
}
