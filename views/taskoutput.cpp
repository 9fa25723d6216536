/*
 * Turns a TaskViewModel into a laid-out printout and a workbook export. Both use Words, which
 * gathers the unit and source words and builds title fragments from the shell's text table. The
 * printout shows the parameter list, then either one table or, for a paged model, two tables whose
 * columns and titles depend on task type, payback variant and sale-term options. The export writes
 * a parameter sheet, an investment-variant sheet and a third sheet chosen by task type. Every
 * table cell is read from the model's grids by column index, so the titles here must stay aligned
 * with the columns those grids fill.
 */
#include "views/taskoutput.h"

#include "frame/texttrim.h"
#include "views/outputsheets.h"

namespace {

// Texts and words of one task view's outputs.
struct Words {
    const TaskViewModel &m;
    const ShellTables &shell;
    QString SS, W1, W2, W3, M, T;
    Words(const TaskViewModel &model, const ShellTables &s)
        : m(model), shell(s), SS(model.words.SourceShortName), W1(model.words.ModeGroupWord1),
          W2(model.words.ModeGroupWord2), W3(model.words.ModeGroupWord3), M(model.moneyUnit), T(model.timeUnit)
    {
    }
    QString t(int n) const { return shell.text(n); }
    // Appends a space and the source's short name to text n.
    QString ofSS(int n) const { return t(n) + QLatin1Char(' ') + SS; }
    QString description() const { return trimmedText(t(590)) + QLatin1Char(' ') + SS; }
    QString money() const { return QStringLiteral(" (") + M + QLatin1Char(')'); }
    QString rate() const { return QStringLiteral(" (") + M + QLatin1Char('/') + T + QLatin1Char(')'); }
    QString time() const { return QStringLiteral(" (") + T + QLatin1Char(')'); }
    QString sp() const { return QStringLiteral(" "); }
};

// Takes at most count rows, clamped to the list's size.
QList<PrintParameter> parameterRows(const TaskViewModel &m, int count)
{
    QList<PrintParameter> rows;
    for (int i = 0; i < count && i < m.parameters.size(); ++i)
        rows << PrintParameter{m.parameters[i].key, m.parameters[i].value, m.parameters[i].text};
    return rows;
}

// The markdown column appears only under sale-term accounting 1 with markdown sale 1.
bool markdownShown(const TaskHeader &h) { return h.SaleTermAccounting == 1 && h.MarkdownSale == 1; }

// ---- printout ---------------------------------------------------------------

QStringList tableTitles(const Words &w)
{
    // Titles of the unpaged table. Columns a task type does not use keep an empty title; the
    // printout also switches those columns off, for example 5 to 7 for types 1 and 6, and 4 for
    // type 5.
    const int type = w.m.task.TaskType;
    QStringList c(10);
    c[0] = w.t(518);
    c[1] = w.ofSS(143);
    c[2] = w.description();
    c[3] = w.t(880) + w.sp() + w.W1 + w.sp() + w.SS + w.money();
    if (type == 1)
        c[4] = w.t(557) + w.sp() + w.W1 + w.sp() + w.SS + w.money();
    else if (type == 6)
        c[4] = w.t(574) + QStringLiteral(" 1 ") + w.SS + w.rate();
    else if (type == 2)
        c[4] = w.t(915) + QStringLiteral(" 1 ") + w.SS + w.rate();
    if (type == 2 || type == 5)
        c[5] = w.ofSS(772) + QStringLiteral(": ") + w.t(5);
    if (type == 2) {
        c[6] = w.t(865) + w.sp() + w.W1 + w.sp() + w.SS + w.money();
        c[7] = w.t(308) + QStringLiteral(" 1 ") + w.SS;
    } else if (type == 5) {
        c[6] = w.t(863) + QStringLiteral(" 1 ") + w.SS + w.rate();
        c[7] = w.t(309) + QStringLiteral(" 1 ") + w.SS;
    }
    c[8] = w.ofSS(366);
    c[9] = w.ofSS(188);
    return c;
}

QStringList page1Titles(const Words &w)
{
    const TaskHeader &h = w.m.task;
    const int type = h.TaskType, pv = h.PaybackVariant;
    const QString cost = w.t(880) + w.sp() + w.W1 + w.sp() + w.SS + w.money();
    QStringList c(10);
    c[0] = w.t(518);
    c[1] = w.ofSS(143);
    c[2] = w.description();
    if (type == 3) {
        // Left empty under payback variant 2, where the printout switches column 3 off as well.
        c[3] = pv == 2 ? QString() : w.ofSS(942);
        c[4] = w.ofSS(941);
        c[5] = w.ofSS(950);
        c[6] = w.ofSS(955);
    } else if (type == 4) {
        c[3] = cost;
        c[4] = w.t(915) + w.sp() + w.W2 + w.sp() + w.SS + w.rate();
        c[5] = w.ofSS(941);
        c[6] = w.ofSS(950);
    } else {
        c[3] = cost;
        c[4] = w.t(575) + QStringLiteral(" 1 ") + w.SS + w.sp() + w.t(45) + w.rate();
        c[5] = w.ofSS(h.ExploitationVariant == 1 ? 961 : 966);
    }
    // Columns 7 and 8 are titled for type 7 or any payback variant but 2; the printout turns them
    // off for types 3 and 4 under variant 2.
    if (type == 7 || pv != 2) {
        c[7] = w.ofSS(366);
        c[8] = w.ofSS(188);
    }
    if (type != 7 && h.SaleTermAccounting != 2 && h.MarkdownSale != 0)
        c[9] = w.ofSS(320) + w.sp() + w.t(689);
    return c;
}

QStringList page2Titles(const Words &w)
{
    const TaskHeader &h = w.m.task;
    const int type = h.TaskType, pv = h.PaybackVariant;
    QStringList c(10);
    c[0] = w.t(518);
    c[1] = w.ofSS(143);
    c[2] = w.description();
    if (type == 3) {
        if (pv != 2) {
            c[3] = w.t(50);
            c[4] = w.ofSS(353) + w.sp() + w.t(39);
            c[5] = w.t(225) + w.sp() + w.W1 + w.sp() + w.SS + w.money();
        }
        c[6] = w.ofSS(49);
        c[7] = w.t(557) + w.sp() + w.W1 + w.sp() + w.SS + QStringLiteral(" (") + w.t(787) + QLatin1Char(')') + w.money();
        c[8] = w.ofSS(561) + QStringLiteral(" (1/") + w.T + QLatin1Char(')');
    } else if (type == 4) {
        c[3] = w.t(880) + w.sp() + w.W1 + w.sp() + w.SS + w.money();
        c[4] = w.ofSS(49);
        c[5] = w.t(557) + QStringLiteral(" 1 ") + w.SS + QStringLiteral(" (") + w.t(933) + QLatin1Char(')') + w.money();
        c[6] = w.ofSS(960);
        c[7] = w.t(520);
        c[8] = w.t(229) + w.time();
        c[9] = w.t(235);
    } else {
        const bool start = h.ExploitationVariant == 1;
        c[3] = w.t(520);
        c[4] = w.ofSS(start ? 228 : 230) + w.time();
        c[5] = w.ofSS(start ? 231 : 233);
    }
    return c;
}

// A zero fraction makes a column that is switched off.
QList<PrintColumn> shares(std::initializer_list<double> fractions)
{
    QList<PrintColumn> c;
    for (double f : fractions)
        c << PrintColumn{f, f > 0};
    return c;
}

void printGrid(PrintDocumentBuilder &b, const PrintColumnLayout &l, const QStringList &titles, const ViewGrid &grid,
               const std::function<QList<PrintRule>(int row)> &rules)
{
    b.beginTable(l, titles);
    for (int r = 0; r < grid.rows.size(); ++r)
        b.row(grid.rows[r].cells, RowAdvance::Lines, rules(r), r == grid.rows.size() - 1);
    b.endTable();
}

// The rules under a row of the second page: the running number's cell is
// closed under every row; the rest only where the next row starts something new.
QList<PrintRule> page2Rules(const TaskViewModel &m, const PrintColumnLayout &l, int r)
{
    const QList<GridRow> &rows = m.page2.rows;
    QList<PrintRule> rules{PrintRule::columns(l, 0, 1)};
    // A following Continuation row means the same type goes on; anything else (or no next row)
    // ends the type with a full-width rule.
    const bool sameType = r + 1 < rows.size() && rows[r + 1].kind == RowKind::Continuation;
    if (!sameType) {
        rules << PrintRule::fullWidth(l);
        return rules;
    }
    const GridRow &next = rows[r + 1];
    auto empty = [&](int c) { return trimmedText(next.cells.value(c)).isEmpty(); };
    const int type = m.task.TaskType;
    if (type == 3) {
        if (m.task.PaybackVariant != 2 && empty(5))
            rules << PrintRule::columns(l, 6, 10); // the type goes on with sale variants only
        else if (empty(8))
            rules << PrintRule::columns(l, 3, 6);  // with purchase variants only
        else
            rules << PrintRule::columns(l, 3, 10);
    } else if (type == 4) {
        if (empty(6))
            rules << PrintRule::columns(l, 7, 10); // the same revenue variant's next point
        else
            rules << PrintRule::columns(l, 4, 10); // the type's next revenue variant
    } else {
        // A next row whose column 3 reads "1" gets a full-width rule; any other value gets a rule
        // over columns 3 to 10 only.
        rules << (trimmedText(next.cells.value(3)) != QStringLiteral("1") ? PrintRule::columns(l, 3, 10)
                                                                          : PrintRule::fullWidth(l));
    }
    return rules;
}

} // namespace

QString taskOutputName(const TaskViewModel &m, const ShellTables &shell)
{
    return outputName(m.task.TaskCode, shell.text(108));
}

PrintDocument layoutTaskPrintout(const TaskViewModel &m, const ShellTables &shell, const PrintMeasure &measure,
                                 int pageWidth, int pageHeight)
{
    const Words w(m, shell);
    const TaskHeader &h = m.task;
    const int type = h.TaskType, pv = h.PaybackVariant;
    PrintDocumentBuilder b(measure, pageWidth, pageHeight);
    // A task type outside 1 .. 7 yields an empty document.
    if (type < 1 || type > 7)
        return b.finish();
    b.title(quotedTitle(shell.text(108), h.TaskName));
    b.parameters(parameterRows(m, int(m.parameters.size())), PrintDocumentBuilder::ParameterStyle::Compact, false);
    // Builds a rule callback that puts a full-width rule under every row.
    auto fullWidth = [](const PrintColumnLayout &l) { return [l](int) { return QList<PrintRule>{PrintRule::fullWidth(l)}; }; };

    // An unpaged model prints its single table, with columns 5 to 7 off for types 1 and 6 and
    // column 4 off for type 5.
    if (!m.paged) {
        const bool noYield = type == 1 || type == 6;
        const PrintColumnLayout l(b.usableWidth(),
                                  {{0.05, true}, {0.05, true}, {0.26, true}, {0.08, true}, {0.10, type != 5},
                                   {0.10, !noYield}, {0.10, !noYield}, {0.10, !noYield}, {0.08, true}, {0.08, true}});
        printGrid(b, l, tableTitles(w), m.table, fullWidth(l));
        return b.finish();
    }

    // Type 7's zero shares switch off columns 6 and 9; the flags below switch off columns whose
    // titles are empty for the same options.
    QList<PrintColumn> c1 = type == 7 ? shares({0.06, 0.06, 0.28, 0.10, 0.15, 0.15, 0, 0.10, 0.10, 0})
                                      : shares({0.05, 0.05, 0.26, 0.08, 0.10, 0.08, 0.09, 0.09, 0.09, 0.11});
    if (type == 3 && pv == 2)
        c1[3].on = false;
    if ((type == 3 || type == 4) && pv == 2)
        c1[7].on = c1[8].on = false;
    if ((type == 3 && (h.SaleTermAccounting == 2 || h.MarkdownSale == 0)) || (type == 4 && h.SaleTermAccounting == 2))
        c1[9].on = false;
    const PrintColumnLayout l1(b.usableWidth(), c1);
    printGrid(b, l1, page1Titles(w), m.page1, fullWidth(l1));

    QList<PrintColumn> c2 = type == 3 ? shares({0.05, 0.05, 0.26, 0.08, 0.12, 0.09, 0.09, 0.13, 0.13, 0})
                            : type == 4 ? shares({0.05, 0.05, 0.26, 0.08, 0.08, 0.09, 0.13, 0.07, 0.10, 0.09})
                                        : shares({0.06, 0.06, 0.28, 0.10, 0.15, 0.15, 0, 0, 0, 0});
    if (type == 3 && pv == 2)
        c2[3].on = c2[4].on = c2[5].on = false;
    const PrintColumnLayout l2(b.usableWidth(), c2);
    // Two blank lines separate the first table from the second.
    b.skipLines(2);
    printGrid(b, l2, page2Titles(w), m.page2, [&](int r) { return page2Rules(m, l2, r); });
    return b.finish();
}

// ---- export -----------------------------------------------------------------

namespace {

enum class Font { Bold, Italic };

// One export column: its header, how its cell is read from a grid row, its header font, and its
// width.
struct ExportColumn {
    QString title;
    std::function<QString(const GridRow &)> cell;
    Font font;
    double width;
};

CellFormat fontFormat(Font f) { return f == Font::Bold ? CellFormat::makeBold() : CellFormat::makeItalic(); }

// A sheet of columns over rows of a grid: the header row (its fonts, height
// 55 and wrapping), one row per grid row, the column widths.
void fillColumnSheet(WorkbookSheet &s, const QList<ExportColumn> &cols, const QList<GridRow> &rows, bool italicHeader)
{
    QStringList header;
    for (const ExportColumn &c : cols)
        header << c.title;
    s.cells.append(header);
    for (const GridRow &row : rows) {
        QStringList cells;
        for (const ExportColumn &c : cols)
            cells << c.cell(row);
        s.cells.append(cells);
    }
    const int n = int(cols.size());
    // An italic header overrides every column's own font.
    for (int c = 0; c < n; ++c)
        s.format(CellRange::cell(0, c), italicHeader ? CellFormat::makeItalic() : fontFormat(cols[c].font));
    s.setRowHeight(0, 55);
    s.format({0, 0, 0, n - 1}, CellFormat::makeWrap());
    for (int c = 0; c < n; ++c)
        s.setColumnWidth(c, cols[c].width);
}

std::function<QString(const GridRow &)> gridCell(int column)
{
    // A column the row lacks reads as an empty text.
    return [column](const GridRow &r) { return r.cells.value(column); };
}
std::function<QString(const GridRow &)> fixedCell(const QString &text)
{
    return [text](const GridRow &) { return text; };
}

// Exactly count rows: rows past the grid's end come out default-constructed and empty, and extra
// grid rows are dropped.
QList<GridRow> firstRows(const ViewGrid &grid, int count)
{
    QList<GridRow> rows;
    for (int r = 0; r < count; ++r)
        rows << grid.rows.value(r);
    return rows;
}

void pagedSheets(Workbook &wb, const Words &w)
{
    const TaskHeader &h = w.m.task;
    const int type = h.TaskType, pv = h.PaybackVariant;
    const bool md = markdownShown(h);
    const QString none;
    // Type 7 counts the plain selections, others the extended ones; the first sheet gets one row
    // per selection.
    const int typeCount = int(type == 7 ? w.m.file.TypeSelections.size() : w.m.file.TypeSelectionsEx.size());
    const QString cost3 = w.t(880) + w.sp() + w.W1 + w.sp() + w.W3 + w.sp() + w.SS + w.money();
    QList<ExportColumn> s3, s4;
    // Columns a given option hides keep their place with an empty title, an empty cell and width
    // 1. The sheet's order differs from the grid's: for example, grid columns 3 and 4 come last in
    // type 3's first sheet.
    if (type == 3) {
        s3 = {{w.ofSS(143), gridCell(1), Font::Bold, 11.5},
              {w.description(), gridCell(2), Font::Italic, 30},
              {w.ofSS(950), pv == 1 ? fixedCell(QStringLiteral(" -")) : gridCell(5), pv == 1 ? Font::Italic : Font::Bold, 10},
              {w.ofSS(957), gridCell(6), Font::Bold, 15.5},
              {pv == 2 ? none : w.ofSS(363), pv == 2 ? fixedCell(none) : gridCell(7), Font::Bold, pv == 2 ? 1 : 16.0},
              {pv == 2 ? none : w.ofSS(187), pv == 2 ? fixedCell(none) : gridCell(8), Font::Bold, pv == 2 ? 1 : 16.0},
              {md ? w.ofSS(320) + w.sp() + w.t(689) : none, md ? gridCell(9) : fixedCell(none), Font::Bold, md ? 18.5 : 1},
              {pv == 2 ? none : w.ofSS(942), gridCell(3), Font::Italic, pv == 2 ? 1 : 14.5},
              {w.ofSS(941), gridCell(4), Font::Italic, 14}};
        s4 = {{w.ofSS(143), gridCell(1), Font::Italic, 9},
              {w.description(), gridCell(2), Font::Italic, 30},
              {pv == 2 ? none : w.t(50), gridCell(3), Font::Italic, pv == 2 ? 1 : 11.0},
              {pv == 2 ? none : w.ofSS(353) + w.sp() + w.t(39), gridCell(4), Font::Italic, pv == 2 ? 1 : 14.5},
              {pv == 2 ? none : w.t(225) + w.sp() + w.W1 + w.sp() + w.SS + w.money(), gridCell(5), Font::Italic,
               pv == 2 ? 1 : 11.5},
              {w.ofSS(49), gridCell(6), Font::Italic, 11.5},
              {w.ofSS(558) + QStringLiteral(" (") + w.t(787) + QLatin1Char(')') + w.money(), gridCell(7), Font::Italic, 20},
              {w.ofSS(561) + QStringLiteral(" (1/") + w.T + QLatin1Char(')'), gridCell(8), Font::Italic, 21}};
    } else if (type == 4) {
        s3 = {{w.ofSS(143), gridCell(1), Font::Bold, 11.5},
              {w.description(), gridCell(2), Font::Italic, 30},
              {w.ofSS(950), pv == 1 ? fixedCell(QStringLiteral(" -")) : gridCell(6), pv == 1 ? Font::Italic : Font::Bold, 10},
              {pv == 2 ? none : w.ofSS(363), pv == 2 ? fixedCell(none) : gridCell(7), Font::Bold, pv == 2 ? 1 : 16.0},
              {pv == 2 ? none : w.ofSS(187), pv == 2 ? fixedCell(none) : gridCell(8), Font::Bold, pv == 2 ? 1 : 16.0},
              {md ? w.ofSS(320) + w.sp() + w.t(689) : none, md ? gridCell(9) : fixedCell(none), Font::Bold, md ? 15 : 1.0},
              {cost3, gridCell(3), Font::Italic, 15},
              {w.t(915) + w.sp() + w.W2 + w.sp() + w.SS + w.rate(), gridCell(4), Font::Italic, 15},
              {w.ofSS(941), gridCell(5), Font::Italic, 14}};
        s4 = {{w.ofSS(143), gridCell(1), Font::Italic, 11.5},
              {w.description(), gridCell(2), Font::Italic, 30},
              {w.t(880) + w.sp() + w.W1 + w.sp() + w.SS + w.money(), gridCell(3), Font::Italic, 11},
              {w.ofSS(49), gridCell(4), Font::Italic, 10.5},
              {w.t(557) + w.sp() + w.W1 + w.sp() + w.SS + QStringLiteral(" (") + w.t(933) + QLatin1Char(')') + w.money(),
               gridCell(5), Font::Italic, 18},
              {w.ofSS(960), gridCell(6), Font::Italic, 26},
              {w.t(520), gridCell(7), Font::Italic, 10},
              {w.t(229) + w.time(), gridCell(8), Font::Italic, 20},
              {w.t(235), gridCell(9), Font::Italic, 14}};
    } else {
        const bool start = h.ExploitationVariant == 1;
        s3 = {{w.ofSS(143), gridCell(1), Font::Bold, 11.5},
              {w.description(), gridCell(2), Font::Italic, 30},
              {w.ofSS(363), gridCell(7), Font::Bold, 16.5},
              {w.ofSS(187), gridCell(8), Font::Bold, 16.5},
              {cost3, gridCell(3), Font::Italic, 12.5},
              {w.t(575) + w.sp() + w.W1 + w.sp() + w.SS + w.sp() + w.t(44) + w.rate(), gridCell(4), Font::Italic, 22},
              {w.ofSS(start ? 962 : 966), gridCell(5), Font::Italic, 25}};
        s4 = {{w.ofSS(143), gridCell(1), Font::Italic, 11.5},
              {w.description(), gridCell(2), Font::Italic, 30},
              {w.t(520), gridCell(3), Font::Italic, 10.5},
              {w.ofSS(start ? 228 : 230) + w.time(), gridCell(4), Font::Italic, 22},
              {w.ofSS(start ? 231 : 233), gridCell(5), Font::Italic, 23}};
    }
    const QString types = w.ofSS(648);
    // Type 7 gets two differently named sheets; other types get one name numbered (1) and (2).
    WorkbookSheet &page1 = wb.addSheet(type == 7 ? types : types + QStringLiteral(" (1)"));
    fillColumnSheet(page1, s3, firstRows(w.m.page1, typeCount), false);
    keepColumnText(page1, 1); // the descriptions
    WorkbookSheet &page2 = wb.addSheet(type == 7 ? w.t(893) : types + QStringLiteral(" (2)"));
    // The second sheet takes every grid row, under an all-italic header.
    fillColumnSheet(page2, s4, w.m.page2.rows, true);
    keepColumnText(page2, 1);
}

// Sheet 3 of task types 1, 2, 5 and 6.
void tableSheet(Workbook &wb, const Words &w, QChar separator)
{
    const TaskViewModel &m = w.m;
    const TaskHeader &h = m.task;
    const int type = h.TaskType;
    const bool distributions = type == 2 || type == 5;
    // Distribution tasks (types 2 and 5) get 15 columns for the distribution parameters; others
    // get 6.
    const int cols = distributions ? 15 : 6;
    WorkbookSheet &s = wb.addSheet(w.ofSS(648));
    QStringList header(cols);
    header[0] = w.ofSS(143);
    header[1] = w.description();
    header[2] = w.ofSS(363);
    header[3] = w.ofSS(187);
    header[4] = w.t(880) + w.sp() + w.W1 + w.sp() + w.W3 + w.sp() + w.SS + w.money();
    if (type == 1)
        header[5] = w.t(557) + w.sp() + w.W1 + w.sp() + w.SS + w.money();
    else if (type == 6)
        header[5] = w.t(575) + w.sp() + w.W1 + w.sp() + w.SS + w.rate();
    const int rd = h.RevenueDistribution;
    const bool obj1 = h.Objective == 1;
    if (distributions) {
        // Picks the objective-1 text or the other one.
        auto by = [&](int first, int other) { return w.t(obj1 ? first : other); };
        const QString W = w.sp() + w.W1 + w.sp() + w.SS;
        const QString U = obj1 ? w.money() : w.rate();
        if (obj1)
            header[5] = w.t(915) + w.sp() + w.W2 + w.sp() + w.SS + w.rate();
        header[6] = w.ofSS(772) + QStringLiteral(": ") + w.t(5);
        // The revenue distribution picks the parameter headers. Kinds 2 to 4 title columns 7 and
        // 8, and kind 5 titles four pairs in columns 7 to 14 (k 2 gives 9 and 10, k 4 gives 13 and
        // 14). Any other value titles one header plus seven numbered ones, 8 to 14.
        switch (rd) {
        case 1: header[7] = by(557, 575) + W + U; break;
        case 2: header[7] = by(865, 864) + W + U; header[8] = by(871, 870); break;
        case 3: header[7] = by(359, 358) + W + U; header[8] = by(868, 867); break;
        case 4: header[7] = by(359, 358) + W + U; header[8] = by(343, 342); break;
        case 5:
            header[7] = QStringLiteral("1") + by(192, 191) + W + U;
            header[8] = w.t(92) + QStringLiteral(" 1") + w.t(156);
            for (int k = 2; k <= 4; ++k) {
                header[7 + 2 * (k - 1)] = QString::number(k) + by(1005, 190);
                header[8 + 2 * (k - 1)] = w.t(92) + QLatin1Char(' ') + QString::number(k) + w.t(156);
            }
            break;
        default:
            header[7] = obj1 ? QStringLiteral("1") + w.t(278) + W + U
                             : QStringLiteral("1") + w.t(279) + QStringLiteral(" 1 ") + w.SS + U;
            for (int k = 2; k <= 8; ++k)
                header[6 + k] = QString::number(k) + w.t(277);
        }
    }
    s.cells.append(header);

    const ViewNumbers num{separator};
    const QList<TypeSelection> &selections = m.file.TypeSelections;
    for (int r = 0; r < selections.size(); ++r) {
        // Rows follow the selections by index; a missing grid row reads as empty cells. Cells come
        // from grid columns 1, 2, 8, 9, 3 and 4 in that order.
        const GridRow row = m.table.rows.value(r);
        QStringList cells(cols);
        cells[0] = row.cells.value(1);
        cells[1] = row.cells.value(2);
        cells[2] = row.cells.value(8);
        cells[3] = row.cells.value(9);
        cells[4] = row.cells.value(3);
        cells[5] = row.cells.value(4);
        if (distributions) {
            cells[6] = row.cells.value(5);
            // The record behind the row is the selection's, looked up with a bounds check.
            const qint32 recNo = selections[r].RecordNo;
            if (recNo >= 1 && recNo <= m.distributions.size()) {
                const DbsiDistribution &d = m.distributions[recNo - 1];
                // Parameter 0 is always written, parameter 1 unless the kind is 1, and kind 5 adds
                // parameters 2 to 7 in cells 9 to 14.
                cells[7] = num.general(d.Parameters[0]);
                if (d.Kind != 1)
                    cells[8] = num.general(d.Parameters[1]);
                if (d.Kind == 5)
                    for (int k = 2; k < 8; ++k)
                        cells[7 + k] = num.general(d.Parameters[k]);
            }
        }
        s.cells.append(cells);
    }

    keepColumnText(s, 1); // the descriptions
    const int last = cols - 1;
    s.format(CellRange::cell(0, 0), CellFormat::makeBold());
    s.format(CellRange::cell(0, 1), CellFormat::makeItalic());
    s.format({0, 2, 0, 3}, CellFormat::makeBold());
    s.format({0, 4, 0, last}, CellFormat::makeItalic());
    // Distribution headers are taller: 67.5 against 55.
    s.setRowHeight(0, distributions ? 67.5 : 55);
    s.format({0, 0, 0, last}, CellFormat::makeWrap());
    if (!distributions) {
        const double widths[6] = {11.5, 30, 16.5, 16.5, 16, 23};
        for (int c = 0; c < 6; ++c)
            s.setColumnWidth(c, widths[c]);
        return;
    }
    // Without objective 1, column 5 keeps its cells but is narrowed to width 1.
    const double widths[8] = {11.5, 30, 17, 17, 14, obj1 ? 17.0 : 1.0, 22, 23.5};
    for (int c = 0; c < 8; ++c)
        s.setColumnWidth(c, widths[c]);
    // Kinds 2 to 4 widen only column 8; kind 5 and kind 0 also set the widths of a range of
    // columns from 9 and from 8.
    if (rd == 2 || rd == 3 || rd == 4) {
        s.setColumnWidth(8, 19);
    } else if (rd == 5) {
        s.setColumnWidth(8, 19);
        s.setColumnWidths(9, 14, 13.5);
    } else if (rd == 0) {
        s.setColumnWidth(7, 21.5);
        s.setColumnWidths(8, 14, 13.5);
    }
}

} // namespace

Workbook buildTaskWorkbook(const TaskViewModel &m, const ShellTables &shell, QChar separator)
{
    const Words w(m, shell);
    const TaskHeader &h = m.task;
    const int type = h.TaskType, pv = h.PaybackVariant;
    const ViewNumbers num{separator};
    Workbook wb(separator);

    // Sheet 1: the parameter list without the investment variants' rows.
    const int n = std::max(0, int(m.parameters.size()) - m.variantRowCount);
    WorkbookSheet &params = wb.addSheet(shell.text(650));
    // The mode code, the database's cipher and the supplement code stay
    // texts (a mode code such as "3.1" or "5" is no number), as the task
    // import reads them (fillParameterSheet keeps every code and name a text).
    fillParameterSheet(params, parameterRows(m, n), 69, 69);
    formatRows(params, 0, n - 1, 0, 0, CellFormat::makeWrap());
    // The cell in row 1, column 1 wraps too, when there are at least two rows.
    if (n >= 2)
        params.format(CellRange::cell(1, 1), CellFormat::makeWrap());

    // Sheet 2: the investment variants.
    WorkbookSheet &variants = wb.addSheet(shell.text(651));
    // A payback column appears for any payback variant from 1 up, or for exploitation variant 2;
    // distribution tasks show limit columns instead.
    const bool payback = pv >= 1 || h.ExploitationVariant == 2;
    const bool limits = type == 2 || type == 5;
    QStringList header(5);
    header[0] = w.t(517);
    // Under payback variant 2 only columns 1 and 3 are titled, and column 2 is later narrowed to
    // width 1.
    if (pv == 2) {
        header[1] = w.ofSS(885) + w.money();
        header[3] = w.t(875) + w.time();
    } else {
        header[1] = w.t(693) + w.money();
        header[2] = w.t(692) + w.money();
        if (limits)
            header[3] = w.ofSS(98);
        else if (pv == 1 || h.ExploitationVariant == 2)
            header[3] = w.t(315);
        if (limits)
            header[4] = w.ofSS(318) + w.sp() + w.t(796);
    }
    variants.cells.append(header);
    // Each variant's payback value steps from PaybackRangeMax down, as in the solution view: with
    // Max 10, Min 4 and 4 values, the variants get 10, 8, 6 and 4.
    const double step = h.PaybackValueCount >= 2
                            ? (h.PaybackRangeMax - h.PaybackRangeMin) / (h.PaybackValueCount - 1)
                            : 0.0;
    double p = h.PaybackRangeMax;
    for (int v = 0; v < m.file.InvestmentVariants.size(); ++v) {
        const InvestmentVariant &iv = m.file.InvestmentVariants[v];
        QStringList row(5);
        row[0] = ViewNumbers::integer(v + 1);
        row[1] = num.general(iv.OwnFunds);
        if (pv != 2)
            row[2] = num.general(iv.Credit);
        if (payback)
            row[3] = num.fixed(p, 2);
        // A limit from 0 up to the cap goes to column 3, replacing any payback value there. A
        // negative limit goes to column 4 as its magnitude (−2.5 gives 2.5 with three decimals). A
        // limit at or above the cap is left blank.
        if (limits && v < m.file.VariationLimits.size()) {
            const double limit = m.file.VariationLimits[v];
            if (limit >= 0 && limit < 9999999999.999999)
                row[3] = num.fixed(limit, 3);
            else if (limit < 0)
                row[4] = num.fixed(-limit, 3);
        }
        p -= step;
        variants.cells.append(row);
    }
    variants.format({0, 0, 0, 2}, CellFormat::makeBold());
    if (payback)
        variants.format(CellRange::cell(0, 3), CellFormat::makeItalic());
    if (limits)
        variants.format({0, 3, 0, 4}, CellFormat::makeItalic());
    // A header with a payback column is taller: 52.5 against 40.
    variants.setRowHeight(0, payback ? 52.5 : 40);
    variants.format({0, 0, 0, 4}, CellFormat::makeWrap());
    variants.setColumnWidth(0, 11);
    variants.setColumnWidth(1, 21);
    variants.setColumnWidth(2, pv == 2 ? 1 : 21);
    if (payback)
        variants.setColumnWidth(3, 13);
    if (limits) {
        // Limit widths come last, so they override column 3's payback width.
        variants.setColumnWidth(3, 24);
        variants.setColumnWidth(4, 35);
    }

    // Types 1, 2, 5 and 6 get the single table sheet; types 3, 4 and 7 get two paged sheets.
    if (type == 1 || type == 2 || type == 5 || type == 6)
        tableSheet(wb, w, separator);
    else if (type == 3 || type == 4 || type == 7)
        pagedSheets(wb, w);
    else
        wb.addSheet(); // a task type outside 1 .. 7: an empty third sheet
    return wb;
}
