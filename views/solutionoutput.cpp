/*
 * Turns a solution view model into a paged printout and a two-sheet workbook. Both take the
 * parameter rows from parameterRows and the plan column titles from solutionColumnTitles, which
 * picks each title's shell texts from the task header's payback, exploitation, sale and objective
 * settings. The rows themselves come unchanged from the model's plan grid. The printout and the
 * workbook hide or shrink unused columns by the same tests on the header.
 */
#include "views/solutionoutput.h"

#include "frame/texttrim.h"
#include "views/outputsheets.h"

namespace {

// Copies each view row together with its text flag, so codes and names stay text in the workbook.
QList<PrintParameter> parameterRows(const SolutionViewModel &m)
{
    QList<PrintParameter> rows;
    for (const ParameterRow &p : m.parameters)
        rows << PrintParameter{p.key, p.value, p.text};
    return rows;
}

// The first word of column 4 for objective 1.
int incomeTitleText(const TaskHeader &h)
{
    // The sale mode decides first: 1 gives 571 and below 1 gives 568. From 2 on, accounting 1
    // without markdown, then one unit per request, then all other cases choose by payback variant;
    // for example, sale mode 2, accounting 0, units 2 and payback 0 give 570.
    const int pv = h.PaybackVariant;
    if (h.SaleMode == 1)
        return 571;
    if (h.SaleMode < 2)
        return 568;
    if (h.SaleTermAccounting == 1 && h.MarkdownSale == 0)
        return pv == 1 ? 565 : 564;
    if (h.UnitsPerRequest == 1)
        return pv == 0 ? 567 : pv == 1 ? 568 : 566;
    return pv == 0 ? 570 : pv == 1 ? 571 : 569;
}

} // namespace

QStringList solutionColumnTitles(const SolutionViewModel &m, const ShellTables &shell)
{
    const TaskHeader &h = m.task;
    auto t = [&](int n) { return shell.text(n); };
    const QString W = m.words.SourceShortName, G1 = m.words.ModeGroupWord1, G3 = m.words.ModeGroupWord3;
    const QString sp = QStringLiteral(" ");
    const QString money = QStringLiteral(" (") + m.moneyUnit + QLatin1Char(')');
    const QString rate = QStringLiteral(" (") + m.moneyUnit + QLatin1Char('/') + m.timeUnit + QLatin1Char(')');
    const int pv = h.PaybackVariant, ev = h.ExploitationVariant;
    const bool distributions = !m.noDistributions;

    // All 14 titles start empty, and a title no branch below sets, such as column 8 or 9 under
    // some settings, stays empty.
    QStringList c(kSolutionColumns);
    c[0] = t(517);
    c[1] = (pv > 0 || ev == 1 || ev == 2) ? t(873) + QStringLiteral(" (") + m.timeUnit + QStringLiteral(") /") + t(1009)
                                          : t(883) + money;
    if (pv == 1 || (pv <= 0 && (ev == 1 || ev == 2)))
        c[2] = t(581) + QStringLiteral(" (") + t(745) + sp + W + sp + t(378) + QLatin1Char(')') + money;
    else if (pv >= 2)
        c[2] = t(581) + QStringLiteral(" (") + t(744) + sp + W + sp + t(378) + QLatin1Char(')') + money;
    else
        c[2] = t(692) + money;
    if (pv > 0 || ev == 2)
        c[3] = t(562) + money;
    else if (ev == 1)
        c[3] = t(1010) + money;
    else
        c[3] = t(886) + sp + W + money;
    c[4] = h.Objective != 1 ? t(572) + sp + W + rate : t(incomeTitleText(h)) + sp + W + money;
    c[5] = t(968);
    c[6] = trimmedText(t(904)) + sp + W;
    c[7] = trimmedText(t(590)) + sp + W;
    if (h.SaleMode >= 2)
        c[8] = pv == 1 ? t(886) + sp + W + money : t(951) + sp + W;
    else if (distributions)
        c[8] = t(772) + sp + W + QStringLiteral(": ") + t(5);
    else if (ev == 1 || ev == 2)
        c[8] = t(886) + sp + W + money;
    if (h.Objective == 1) {
        if (h.SaleMode >= 2)
            c[9] = h.UnitsPerRequest == 1 ? t(957) + sp + W : QString();
        else if (distributions)
            c[9] = t(307) + QStringLiteral("  ") + G3 + sp + W;
    } else if (distributions) {
        c[9] = t(310) + sp + G3 + sp + W;
    }
    // With sale mode 2 or more and payback variant 2, columns 10 to 12 get no title.
    const bool noCounts = h.SaleMode >= 2 && pv == 2;
    c[10] = noCounts ? QString() : t(368) + sp + W;
    c[11] = noCounts ? QString() : t(927) + sp + W;
    if (h.SaleMode < 2)
        c[12] = t(881) + sp + W + money;
    else if (pv == 2)
        c[12] = QString();
    else if (h.UnitsPerRequest == 1)
        c[12] = t(225) + sp + G1 + sp + W + QStringLiteral(", ") + m.moneyUnit + QStringLiteral(" (") + t(198) + QLatin1Char(')');
    else
        c[12] = t(880) + sp + G1 + sp + W + QStringLiteral(", ") + m.moneyUnit;
    if (h.Objective != 1)
        c[13] = t(576) + sp + W + rate;
    else if (h.SaleMode >= 2 && h.UnitsPerRequest == 1)
        c[13] = t(788) + sp + G1 + sp + W + QStringLiteral(", ") + m.moneyUnit + QStringLiteral(" (") + t(199)
                + QStringLiteral(", 1/") + m.timeUnit + QLatin1Char(')');
    else if (h.SaleMode >= 2)
        c[13] = t(1011) + sp + G1 + sp + W + QStringLiteral(", ") + m.moneyUnit + QStringLiteral(" (") + t(200)
                + QStringLiteral(", ") + m.timeUnit + QLatin1Char(')');
    else if (h.SaleMode == 1)
        c[13] = t(560) + sp + W + money;
    else
        c[13] = t(559) + sp + W + money;
    return c;
}

QString solutionOutputName(const SolutionViewModel &m, const ShellTables &shell)
{
    return outputName(m.task.TaskCode, shell.text(784));
}

PrintDocument layoutSolutionPrintout(const SolutionViewModel &m, const ShellTables &shell, const PrintMeasure &measure,
                                     int pageWidth, int pageHeight)
{
    const TaskHeader &h = m.task;
    PrintDocumentBuilder b(measure, pageWidth, pageHeight);
    b.title(quotedTitle(shell.text(784), h.TaskName));
    b.parameters(parameterRows(m), PrintDocumentBuilder::ParameterStyle::Paged, true);

    const bool yieldColumn = h.VariableYield != 0 || h.ExploitationVariant == 1 || h.ExploitationVariant == 2;
    const bool variationColumn = h.UnitsPerRequest != 2 && h.VariableYield != 0;
    const bool counts = h.PaybackVariant != 2;
    // The fourteen fractions add up to 1.00 of the usable width, and the flags for columns 8 to 12
    // repeat the tests that give those columns a width of 1 in the workbook.
    const PrintColumnLayout l(b.usableWidth(), {{0.05, true}, {0.07, true}, {0.07, true}, {0.07, true},
                                                {0.11, true}, {0.04, true}, {0.04, true}, {0.13, true},
                                                {0.07, yieldColumn}, {0.07, variationColumn}, {0.07, counts},
                                                {0.07, counts}, {0.07, counts}, {0.07, true}});
    b.beginTable(l, solutionColumnTitles(m, shell));
    const QList<GridRow> &rows = m.plan.rows;
    for (int r = 0; r < rows.size(); ++r) {
        const bool last = r == rows.size() - 1;
        // A row is advanced by what it is: only the view's separator rows are
        // thin bands; a variant that bought nothing is a row of its own height.
        const RowAdvance advance = rows[r].kind == RowKind::Separator ? RowAdvance::Band : RowAdvance::Lines;
        // A further type of the same variant follows: only the type columns close.
        const bool sameVariant = !last && rows[r + 1].kind == RowKind::Continuation;
        // Every row except one followed by a continuation row gets a full-width rule, and the last
        // row is flagged as such to the builder.
        b.row(rows[r].cells, advance, {sameVariant ? PrintRule::columns(l, 6, 14) : PrintRule::fullWidth(l)}, last);
    }
    return b.finish();
}

Workbook buildSolutionWorkbook(const SolutionViewModel &m, const ShellTables &shell, QChar separator)
{
    const TaskHeader &h = m.task;
    Workbook wb(separator);
    // Sheet 1 holds the parameter rows, with key and value column widths of 71 and 100.
    fillParameterSheet(wb.addSheet(shell.text(650)), parameterRows(m), 71, 100);

    WorkbookSheet &plan = wb.addSheet(shell.text(785));
    plan.cells.append(solutionColumnTitles(m, shell));
    for (const GridRow &row : m.plan.rows) {
        QStringList cells = row.cells;
        // resize pads a shorter grid row with empty cells and cuts a longer one, so every row has
        // exactly kSolutionColumns cells under the titles.
        cells.resize(kSolutionColumns);
        plan.cells.append(cells);
    }
    CellFormat header = CellFormat::makeBold();
    header.wrap = true;
    plan.format({0, 0, 0, kSolutionColumns - 1}, header);
    // Row 0 holds the titles, bold and wrapped in a row 65 high.
    plan.setRowHeight(0, 65);
    keepColumnText(plan, 7); // the descriptions
    const bool yield = h.VariableYield != 0 || h.ExploitationVariant == 1 || h.ExploitationVariant == 2;
    // A width of 1 keeps an unused column in place. Column 8 follows the printout's yield test,
    // and column 9 is 16 only with variable yield and units per request other than 2. Columns 10
    // to 12 shrink when the payback variant is 2.
    const double widths[kSolutionColumns] = {
        11, 12.5, 14, 15.5, 18, 13, 7, 25, yield ? 15.5 : 1,
        h.UnitsPerRequest == 2 ? 1.0 : h.VariableYield != 0 ? 16.0 : 1.0,
        h.PaybackVariant == 2 ? 1.0 : 16.0, h.PaybackVariant == 2 ? 1.0 : 16.0, h.PaybackVariant == 2 ? 1.0 : 16.0, 26};
    for (int c = 0; c < kSolutionColumns; ++c)
        plan.setColumnWidth(c, widths[c]);
    return wb;
}
