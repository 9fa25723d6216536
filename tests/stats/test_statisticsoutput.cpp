// The statistics printout laid out with a fixed measuring function, and the
// statistics export read back by openpyxl: columns per class, the blocks of
// threshold-income lines, separator bands and the narrowed columns.

#include "stats/statisticsoutput.h"
#include "tests/support/numberedshell.h"
#include "tests/support/testfolder.h"
#include "tests/support/workbookcheck.h"

#include <QHash>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

class FixedMeasure : public PrintMeasure {
public:
    int textWidth(const QString &text, bool) const override { return 10 * int(text.size()); }
    int lineHeight(bool) const override { return 100; }
};
const FixedMeasure kMeasure;

// Shell texts come from the format "t%1", which is why expected titles read t followed by a
// number.
const ShellTables kShell = numberedShell("t%1");

// Records are in ascending variant number, each with calculated mean 100 × number and a variation
// limit of 1e10. Quantile k of every variant has probability (k+1)/10 and threshold 50·k, so each
// variant prints ten threshold lines.
StatisticsFile fileOf(int variants)
{
    StatisticsFile f;
    f.Header = {105, 1, QStringLiteral("0:00:01.000"), QStringLiteral("RUB"), QStringLiteral("month")};
    for (int i = 0; i < variants; ++i) {
        VariantStatistics v;
        v.VariantNo = i + 1;
        v.CalculatedMeanIncome = 100 * (i + 1);
        v.VariationLimit = 1e10;
        f.Variants << v;
    }
    f.Quantiles.resize(variants);
    for (int i = 0; i < variants; ++i)
        for (int k = 0; k < 10; ++k)
            f.Quantiles[i][size_t(k)] = {(k + 1) / 10.0, 50.0 * k};
    return f;
}

// Task type 2 with objective 1, variable yield and sale mode 1 is the risk-variation setup these
// tests use; its column 4 is collapsed.
TaskHeader riskTask(int variants)
{
    TaskHeader h;
    h.LocalizationMode = 1;
    h.TaskType = 2;
    h.TaskName = QStringLiteral("Houses");
    h.TaskCode = QStringLiteral("RISK01");
    h.VariantCount = variants;
    h.Objective = 1;
    h.VariableYield = 1;
    h.SaleMode = 1;
    h.RevenueDistribution = 2;
    return h;
}

// Type 3 with sale mode 2, sale-term accounting 1 and payback variant 0 is classified as
// LimitedSaleTerm, as LimitedSaleTermPrintsSevenColumns asserts.
TaskHeader limitedTask(int variants)
{
    TaskHeader h = riskTask(variants);
    h.TaskType = 3;
    h.SaleMode = 2;
    h.VariableYield = 0;
    h.SaleTermAccounting = 1;
    h.PaybackVariant = 0;
    h.UnitsPerRequest = 1;
    h.MarkdownSale = 0;
    return h;
}

// Keeps the operations of one kind in document order, so indexes follow drawing order.
QList<PrintOp> ops(const PrintDocument &doc, PrintOp::Kind kind)
{
    QList<PrintOp> out;
    for (const PrintOp &op : doc.ops)
        if (op.kind == kind)
            out << op;
    return out;
}

} // namespace

TEST(StatisticsPrintout, BlocksOfThresholdIncomesAndSeparatorBands)
{
    const StatisticsViewModel m = buildStatisticsView(riskTask(2), fileOf(2), StatisticsCriteria(), kShell,
                                                      QLatin1Char(','));
    // Page width 5130 and height 20000; the caption is the first operation drawn.
    const PrintDocument doc = layoutStatisticsPrintout(m, kShell, kMeasure, 5130, 20000);
    EXPECT_EQ(doc.ops[0].text, QStringLiteral("t879 \"Houses\""));
    // Reference columns over 5000 pixels. The fractions add to 1, and the false flag marks column
    // 4 as taking no room, so left(5) equals left(4).
    const PrintColumnLayout l(5000, {{0.06, true}, {0.09, true}, {0.09, true}, {0.09, true}, {0.09, false},
                                     {0.09, true}, {0.10, true}, {0.09, true}, {0.09, true}, {0.21, true}});
    // The ten threshold incomes of a variant stand one line apart in column 9.
    const QList<PrintOp> lines = ops(doc, PrintOp::Line);
    ASSERT_GE(lines.size(), 2);
    const int headerRule = lines[1].y; // the top rule, then the one under the header
    QList<int> ys;
    // Texts starting at column 9's left edge below the header rule are the threshold-income lines
    // of the variants in turn.
    for (const PrintOp &op : ops(doc, PrintOp::Text))
        if (op.x == l.left(9) && op.y > headerRule)
            ys << op.y;
    // Two variants with ten quantiles each give at least 20 lines.
    ASSERT_GE(ys.size(), 20);
    for (int k = 1; k < 10; ++k)
        EXPECT_EQ(ys[k] - ys[k - 1], 100) << k;
    // No rule inside a block; under it a rule, then the band's rule 10 pixels lower.
    QList<int> rules;
    // Counts only horizontal lines (y equal to y2) between the first line of the first block and
    // ys[10], the first line of the second block.
    for (const PrintOp &op : ops(doc, PrintOp::Line))
        if (op.y == op.y2 && op.y > ys[0] && op.y < ys[10])
            rules << op.y;
    ASSERT_EQ(rules.size(), 2);
    // The rule under a block sits two line heights below its last text, less 5: for a last line at
    // Y, the rules are at Y + 195 and Y + 205.
    EXPECT_EQ(rules[0], ys[9] - 5 + 200);
    EXPECT_EQ(rules[1] - rules[0], 10);
    // Column 4 of a risk-variation task takes no room.
    for (const PrintOp &op : ops(doc, PrintOp::Text))
        EXPECT_NE(op.x, l.left(4) + 1);
    EXPECT_EQ(l.left(5), l.left(4));
    // Column 8's printed title is shell text 394 with two spaces before the currency.
    EXPECT_EQ(statisticsOutputTitles(m, kShell)[8], QStringLiteral("t394  (RUB)"));
}

TEST(StatisticsPrintout, LimitedSaleTermPrintsSevenColumns)
{
    const StatisticsViewModel m = buildStatisticsView(limitedTask(1), fileOf(1), StatisticsCriteria(), kShell,
                                                      QLatin1Char(','));
    ASSERT_EQ(m.Class, StatisticsClass::LimitedSaleTerm);
    const PrintDocument doc = layoutStatisticsPrintout(m, kShell, kMeasure, 5130, 20000);
    int right = 0;
    // The largest right end of any line is the table's right edge.
    for (const PrintOp &op : ops(doc, PrintOp::Line))
        right = std::max(right, op.x2);
    // 0.28 of 5000 is 1400, so the table ends at 65 + 5000 − 1400 − 5 = 3660.
    EXPECT_EQ(right, 65 + 5000 - 1400 - 5); // columns 4 to 6 (0.28 of W) take no room
    const QStringList titles = statisticsOutputTitles(m, kShell);
    // The expected title takes the view's SourceShortName where s72 appears.
    EXPECT_EQ(titles[7], QStringLiteral("t775 s72 (RUB)").replace(QStringLiteral("s72"), m.SourceShortName));
    EXPECT_TRUE(titles[4].isEmpty() && titles[5].isEmpty() && titles[6].isEmpty());
}

TEST(StatisticsExport, SheetsTitlesAndNarrowedColumns)
{
    // Runs once per class with the same three-variant file.
    for (bool limited : {false, true}) {
        SCOPED_TRACE(limited);
        const StatisticsViewModel m = buildStatisticsView(limited ? limitedTask(3) : riskTask(3), fileOf(3),
                                                          StatisticsCriteria(), kShell, QLatin1Char(','));
        const Workbook wb = buildStatisticsWorkbook(m, kShell, QLatin1Char(','));
        ASSERT_EQ(wb.sheetCount(), 2);
        EXPECT_EQ(wb.sheet(0).name, QStringLiteral("t650"));
        EXPECT_EQ(wb.sheet(1).name, QStringLiteral("t877"));
        EXPECT_EQ(wb.sheet(0).cells.size(), m.Parameters.size());
        // The grid sheet has one entry per grid row plus the title row at row 0.
        EXPECT_EQ(wb.sheet(1).cells.size(), m.Rows.size() + 1);
        QList<double> widths(10);
        for (const auto &[c, w] : wb.sheet(1).columnWidths())
            widths[c] = w;
        // Collapsed columns get width 1: column 4 for the risk task, columns 4 to 6 for the
        // limited one, whose 24-wide columns 5 and 6 shrink.
        const QList<double> expected = limited ? QList<double>{11, 15, 15, 16, 1, 1, 1, 17, 17, 39}
                                               : QList<double>{11, 15, 15, 16, 1, 24, 24, 17, 17, 39};
        EXPECT_EQ(widths, expected);
        const QString python = systemPython();
        // Without a Python interpreter only the openpyxl round trip is skipped; the model checks
        // above still run.
        if (python.isEmpty())
            continue;
        TestFolder folder;
        const Result<QString> written = writeExportWorkbook(wb, folder.dir(), statisticsOutputName(m, kShell));
        ASSERT_TRUE(written.ok());
        // The export name is the task code in brackets followed by shell text 879.
        EXPECT_TRUE(written->endsWith(QStringLiteral("[RISK01] t879.xlsx")));
        // Compares the cells openpyxl reads from the written file with the workbook model.
        expectFileMatchesModel(dumpWithOpenpyxl(python, *written), wb, QLatin1Char(','));
    }
}

// Every figure of the table is a number in the file, whatever its count of
// decimals: the sum of a column in the spreadsheet is the sum of what the
// view shows. The code and the name of the task stay texts.
TEST(StatisticsExport, FiguresOfAColumnAreAllNumbers)
{
    const QString python = systemPython();
    if (python.isEmpty())
        GTEST_SKIP() << "python3 with openpyxl is not installed";
    // Values with one, two and no decimals, all shown with two.
    const double ownFunds[] = {247.5, 12.35, 96, 0.3};
    StatisticsFile f = fileOf(4);
    for (int i = 0; i < 4; ++i) {
        f.Variants[i].OwnFunds = ownFunds[i];
        f.Variants[i].Credit = 10 * i + 0.5;
        // Total cost is own funds plus credit.
        f.Variants[i].TotalCost = ownFunds[i] + f.Variants[i].Credit;
        f.Variants[i].SimulatedMeanIncome = 12.3 * i;
        // Limits 0, 0.5, 1 and 1.5 are finite, so each variant fills one of the two limit columns
        // instead of leaving both empty as 1e10 does.
        f.Variants[i].VariationLimit = 0.5 * i;
    }
    TaskHeader h = riskTask(4);
    h.TaskCode = QStringLiteral("007");
    // A numeric-looking code and name check that texts on the parameter sheet are not turned into
    // numbers.
    h.TaskName = QStringLiteral("2024");
    const StatisticsViewModel m = buildStatisticsView(h, f, StatisticsCriteria(), kShell, QLatin1Char(','));
    const Workbook wb = buildStatisticsWorkbook(m, kShell, QLatin1Char(','));
    QStringList shown;
    // Non-thin rows with text in column 1 are the variants' first rows; further probability rows
    // leave column 1 empty.
    for (const StatisticsGridRow &row : m.Rows)
        if (!row.Thin && !row.Cells[1].isEmpty())
            shown << row.Cells[1];
    EXPECT_EQ(shown, (QStringList{QStringLiteral("247,50"), QStringLiteral("12,35"), QStringLiteral("96,00"),
                                  QStringLiteral("0,30")}));
    TestFolder folder;
    const Result<QString> written = writeExportWorkbook(wb, folder.dir(), statisticsOutputName(m, kShell));
    ASSERT_TRUE(written.ok());
    const QJsonArray file = dumpWithOpenpyxl(python, *written);
    expectFileMatchesModel(file, wb, QLatin1Char(','));
    double sum = 0;
    int figures = 0;
    // Each dumped cell is an array read here as row, column, value, a number flag at index 3 and
    // the number format at index 8.
    for (const QJsonValue &v : file[1].toObject()["cells"].toArray()) {
        const QJsonArray c = v.toArray();
        const int row = c[0].toInt(), col = c[1].toInt();
        // Row 0 holds the titles and columns 0 and 9 lie outside the figures counted; empty cells
        // are skipped.
        if (row == 0 || col < 1 || col > 8 || c[2].isNull())
            continue;
        EXPECT_TRUE(c[3].toBool()) << row << "," << col << ": " << qPrintable(c[2].toString());
        ++figures;
        if (col == 1) {
            sum += c[2].toDouble();
            // A figure whose plain form already has two decimals keeps General; the others get
            // 0.00 so the sheet shows the same digits as the view, e.g. 96 as 96.00.
            EXPECT_EQ(c[8].toString(), QLatin1String(c[2].toDouble() == 12.35 ? "General" : "0.00"));
        }
    }
    EXPECT_EQ(figures, 4 * 6); // own funds, credit, total cost, the limit, two mean incomes
    // The stored column 1 sums to the raw own funds, so no figure was rounded or kept as text.
    EXPECT_DOUBLE_EQ(sum, 247.5 + 12.35 + 96 + 0.3);
    // The parameter sheet keeps the code and the name as they are.
    QHash<QString, QJsonArray> values;
    // Column 1 of the parameter sheet holds the values; they are indexed by their text.
    for (const QJsonValue &v : file[0].toObject()["cells"].toArray())
        if (v.toArray()[1].toInt() == 1)
            values.insert(v.toArray()[2].toString(), v.toArray());
    ASSERT_TRUE(values.contains(QStringLiteral("007")) && values.contains(QStringLiteral("2024")));
    EXPECT_FALSE(values[QStringLiteral("2024")][3].toBool());
    EXPECT_FALSE(values[QStringLiteral("007")][3].toBool());
}

TEST(StatisticsPrintout, TitlesAreTheViewsOnceItsSplittersMoved)
{
    TaskHeader withMarkdown = limitedTask(2);
    withMarkdown.MarkdownSale = 1;
    // Column 8 is the one column whose printed title may differ from the view's opening title.
    const struct {
        const char *name;
        TaskHeader task;
        QString column8; // the printout's; the view opens with another where it differs
    } cases[] = {{"risk variation", riskTask(2), QStringLiteral("t394  (RUB)")},
                 {"type 3 without markdown", limitedTask(2), QStringLiteral("t371 s72 (RUB)")},
                 {"type 3 with markdown", withMarkdown, QStringLiteral("t394 (RUB)")}};
    for (const auto &c : cases) {
        const StatisticsViewModel m = buildStatisticsView(c.task, fileOf(2), StatisticsCriteria(), kShell,
                                                          QLatin1Char(','));
        const QStringList titles = statisticsOutputTitles(m, kShell);
        for (int i = 0; i < kStatisticsColumns; ++i) {
            // Only visible columns other than 8 are compared with the view.
            if (i != 8 && !m.Columns[i].Collapsed) {
                EXPECT_EQ(titles[i], m.Columns[i].Title) << c.name << " " << i;
            }
        }
        EXPECT_EQ(titles[8], QString(c.column8).replace(QStringLiteral("s72"), m.SourceShortName)) << c.name;
        // Column 8 prints MovedTitle when the view has one, else its plain Title.
        EXPECT_EQ(titles[8], m.Columns[8].MovedTitle.isEmpty() ? m.Columns[8].Title : m.Columns[8].MovedTitle)
            << c.name;
    }
}
