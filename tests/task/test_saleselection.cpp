// Next on the type-selection page of task types 3 and 4: the sale term
// against the payback, the unsold probability, the counts, the markdown and
// the budget priced by lot ranges, and what a success writes.
#include "task/saleselection.h"
#include "tests/support/taskfixtures.h"
#include "tests/task/wizardshell.h"

#include <gtest/gtest.h>

namespace {

// Every shell text comes out as T followed by its number, so the expected messages below are
// compared by text number and not by wording.
const ShellTables kShell = numberedShell("T%1");

// A type 3 task on one record whose purchase steps are 1..5 at 10 and
// 6..(open) at 8, with one chosen row.
struct Type3Case {
    // Header fields and the type selections of this task are written by the step itself, so each
    // test reads its results back from here.
    TaskFile task;
    DbsiDatabase db;
    // Holds the page's cells as typed strings with a decimal comma, which the step parses.
    SaleSelectionPage page;
};

// Builds a type 3 task with payback variant 0 and accounting 1 by default, with two investment
// variants and one chosen row, so each test changes just the value it checks.
Type3Case type3(qint32 paybackVariant = 0, qint32 accounting = 1)
{
    Type3Case c;
    TaskFixture f = makeTaskFixture(3);
    c.db = f.Database;
    // The record array and the header's RecordCount are both set to 1 so that the database agrees
    // with the page's single row.
    c.db.Type3Records.resize(1);
    c.db.Header.RecordCount = 1;
    // The open upper bound of the second step is the 0: lot sizes from 6 upward cost 8 each, and
    // sizes 1 to 5 cost 10 each.
    c.db.PurchaseVariants = {{{1, 5, 10}, {6, 0, 8}}};
    c.db.SaleVariants = {{{30, 0.5}}};
    c.task = f.Task;
    TaskHeader &h = c.task.Header;
    h.PaybackVariant = paybackVariant;
    h.SaleTermAccounting = accounting;
    // PaybackRangeMax and PaybackFixed are both 12, so the sale term has the same bound whichever
    // payback variant uses it.
    h.PaybackRangeMax = 12;
    h.PaybackFixed = 12;
    h.VariantCount = 2;
    // Two investment variants, one for each VariantCount; the second one (60) is the budget that
    // the lot-range test changes.
    c.task.InvestmentVariants = {{1000, 0}, {60, 0}};
    c.page.SaleTerm = QStringLiteral("24");
    c.page.Probability = QStringLiteral("0,1");
    c.page.MarkdownYes = true;
    // Cells in order: the mark "*" chooses the row, then initial 1, requested 2, minimum 3,
    // admissible 5, markdown 0,5.
    c.page.Rows = {{QStringLiteral("*"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                    QStringLiteral("5"), QStringLiteral("0,5")}};
    return c;
}

// Runs the step on the case's own task, page and database, so any header or selection it writes
// stays in the case for the test to check.
Result<ReviewRows> run(Type3Case &c, SaleSelectionReport *report = nullptr)
{
    return runSaleSelectionStep(c.task, c.page, c.db, testWords(), kShell, report);
}

// The term must be above 0 with payback 0, and above 12 with paybacks 1 and 2; the failure text
// depends on the accounting (1 or 2) as well as on the payback variant.
TEST(SaleSelection, SaleTermAgainstPaybackInEachVariant)
{
    struct Row {
        qint32 payback, accounting;
        const char *term;
        const char *message; // empty: passes
    } rows[] = {
        {0, 1, "0", "T479 SSN."},
        {0, 2, "0", "T480 SSN."},
        {0, 1, "0,01", ""},
        {2, 1, "12", "T827 SSN, T301 (= 12)."},
        {2, 2, "12", "T828 SSN, T301 (= 12)."},
        {2, 1, "12,01", ""},
        {1, 1, "12", "T827 SSN, T300 (= 12)."},
        {1, 1, "12,5", ""},
    };
    for (const Row &r : rows) {
        Type3Case c = type3(r.payback, r.accounting);
        c.page.SaleTerm = QString::fromLatin1(r.term);
        SaleSelectionReport report;
        const auto result = run(c, &report);
        SCOPED_TRACE(std::string(r.term) + " payback " + std::to_string(r.payback));
        if (*r.message) {
            ASSERT_FALSE(result.ok());
            EXPECT_EQ(result.message(), QString::fromLatin1(r.message));
            // A refused term puts the focus back on the term field.
            EXPECT_EQ(report.focus.control, int(SaleSelectionField::SaleTerm));
        } else {
            EXPECT_TRUE(result.ok()) << result.message().toStdString();
        }
        // The header's SaleTerm is written from the typed text whether the check passes or not:
        // "12,01" becomes 12.01 once the comma is replaced by a dot.
        EXPECT_DOUBLE_EQ(c.task.Header.SaleTerm, QString::fromLatin1(r.term).replace(',', '.').toDouble());
    }
}

// An empty term fails with an empty message, so the page only moves the focus to the term.
TEST(SaleSelection, EmptyTermOnlyMovesTheFocus)
{
    Type3Case c = type3();
    c.page.SaleTerm.clear();
    SaleSelectionReport report;
    const auto result = run(c, &report);
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.message().isEmpty());
    EXPECT_EQ(report.focus.control, int(SaleSelectionField::SaleTerm));
}

// With accounting 2 the unsold probability must be above 0 and at most 0,3: 0,3 passes, while 0,31
// and 0 are refused in both task types.
TEST(SaleSelection, UnsoldProbabilityBound)
{
    struct Row {
        qint32 type;
        const char *probability, *message;
    } rows[] = {
        {3, "0,3", ""},
        {3, "0,31", "T815 SSN, T280 (> 0,3)."},
        {3, "0", "T429 SSN, T280."},
        {4, "0", "T429 SSN T280."},
        {4, "0,31", "T815 SSN, T280 (> 0,3)."},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.probability);
        TaskFixture f = makeTaskFixture(r.type);
        TaskFile task = f.Task;
        // Accounting 2 is the probability accounting, so the probability field is read.
        task.Header.SaleTermAccounting = 2;
        // Two points on every revenue variant keep every row available; the success test locks a
        // record by giving it 0 points.
        for (auto &list : f.Database.RevenueVariants)
            for (auto &v : list)
                v.PointCount = 2;
        SaleSelectionPage page;
        page.SaleTerm = QStringLiteral("24");
        page.Probability = QString::fromLatin1(r.probability);
        page.Rows = fillSaleSelectionRows(task, f.Database, QLatin1Char(','));
        const auto result = runSaleSelectionStep(task, page, f.Database, testWords(), kShell);
        EXPECT_EQ(result.message(), QString::fromLatin1(r.message));
    }
}

// Each table row replaces one cell of the chosen row from type3 and leaves the others at 1, 2, 3,
// 5 and 0,5; the counts must lie in 0..10 and the markdown in 0..1.
TEST(SaleSelection, CountsAndMarkdownOfAChosenRow)
{
    // column: 0 initial, 1 requested, 2 minimum, 3 admissible, 4 markdown
    struct Row {
        int column;
        const char *cell, *message;
    } rows[] = {
        {0, "10", ""},
        {0, "11", "T426 SSN ...\" T33 (< 0 T246 > 10 T182)."},
        {0, "", "T635 SSN ...\" T33."},
        {0, "a", "T504 SSN ...\" T33."},
        {1, "10", ""},
        {1, "11", "T427 (< 0 T246 > 10 T182)."},
        {1, "", "T637."},
        {2, "0", ""},
        {2, "11", "T418 (< 0 T246 > 10 T182)."},
        {2, "x", "T492."},
        {3, "10", ""},
        {3, "11", "T412 (<= 0 T246 > 10 T182)."},
        {3, "0", "T412 (<= 0 T246 > 10 T182)."},
        {3, "2", "T460."},
        {3, "", "T613."},
        {4, "1", ""},
        {4, "1,01", "T474 (< 0 T246 > 1)."},
        {4, "-0,5", "T474 (< 0 T246 > 1)."},
        {4, "", "T617."},
        {4, "q", "T487."},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.column) + " " + r.cell);
        Type3Case c = type3();
        SaleSelectionRow &g = c.page.Rows[0];
        // Pointers to the five editable cells in column order, so that r.column picks the cell to
        // overwrite.
        QString *cells[] = {&g.Initial, &g.Requested, &g.Minimum, &g.Admissible, &g.Markdown};
        *cells[r.column] = QString::fromLatin1(r.cell);
        SaleSelectionReport report;
        const auto result = run(c, &report);
        EXPECT_EQ(result.message(), QString::fromLatin1(r.message));
        if (!result.ok()) {
            EXPECT_EQ(report.focus.control, int(SaleSelectionField::Grid));
            EXPECT_EQ(report.focus.row, 0);
            // A failed step leaves the header's TypeCount at the fixture's 2 and does not set it
            // to the one chosen row.
            EXPECT_EQ(c.task.Header.TypeCount, 2);
        }
    }
}

TEST(SaleSelection, OptionsDecideWhatIsReadAndStored)
{
    {   // Payback of a fixed period: initial sources neither read nor stored.
        // Payback 1: an unreadable initial cell is not an error, and 0 is stored in its place.
        Type3Case c = type3(1);
        c.page.Rows[0].Initial = QStringLiteral("zz");
        ASSERT_TRUE(run(c).ok());
        EXPECT_EQ(c.task.TypeSelectionsEx[0].InitialCount, 0);
    }
    {   // Period sweep: no purchase, counts stored as 0, no budget, initial sources required.
        // Payback 2 needs a term above 12, so 13 is used; the unreadable minimum and admissible
        // cells and the zero budgets all pass.
        Type3Case c = type3(2);
        c.page.SaleTerm = QStringLiteral("13");
        c.page.Rows[0].Minimum = c.page.Rows[0].Admissible = QStringLiteral("zz");
        c.task.InvestmentVariants = {{0, 0}, {0, 0}};
        ASSERT_TRUE(run(c).ok());
        // Stored in the order record 1, initial 1, requested 2, minimum 0, admissible 0, markdown
        // 0.5.
        EXPECT_EQ(c.task.TypeSelectionsEx[0], (TypeSelectionEx{1, 1, 2, 0, 0, 0.5}));
        // An initial count of 0 is refused under the period sweep.
        c.page.Rows[0].Initial = QStringLiteral("0");
        EXPECT_EQ(run(c).message(), QStringLiteral("T438 SSN."));
    }
    {   // Markdown answered no: the column is empty and 0 is stored.
        Type3Case c = type3();
        // Answering no clears the markdown column and makes the step store 0 in both the header
        // and the row.
        answerMarkdownQuestion(c.page, false, c.task, QLatin1Char(','));
        EXPECT_TRUE(c.page.Rows[0].Markdown.isEmpty());
        ASSERT_TRUE(run(c).ok());
        EXPECT_EQ(c.task.Header.MarkdownSale, 0);
        EXPECT_EQ(c.task.TypeSelectionsEx[0].Markdown, 0);
    }
    {   // Accounting by probability: the markdown is not asked.
        // Accounting 2 skips the markdown cell, so "junk" there passes and 0 is stored.
        Type3Case c = type3(0, 2);
        c.page.Rows[0].Markdown = QStringLiteral("junk");
        ASSERT_TRUE(run(c).ok());
        EXPECT_EQ(c.task.TypeSelectionsEx[0].Markdown, 0);
    }
}

// The budget is compared with the minimum count priced by the step whose lot range holds it: 7
// lies in 6..open at 8.
TEST(SaleSelection, LotRangeBudget)
{
    // Minimum 7 costs 7 x 8 = 56: the second variant's 56 passes, 55,99999 fails.
    struct Row {
        double budget;
        const char *message;
    } rows[] = {
        {56, ""},
        {56 - 1e-9, ""},
        {55.99999, "T825 2T155 55,99999 (RUB). T329 56 (T688), T330 SSN T901."},
    };
    for (const Row &r : rows) {
        Type3Case c = type3();
        c.page.Rows[0].Minimum = QStringLiteral("7");
        c.page.Rows[0].Admissible = QStringLiteral("9");
        // Only the second variant is changed, and the first keeps its 1000, so any failure comes
        // from variant index 1, where the focus is placed.
        c.task.InvestmentVariants[1].OwnFunds = r.budget;
        SaleSelectionReport report;
        const auto result = run(c, &report);
        EXPECT_EQ(result.message(), QString::fromLatin1(r.message));
        if (!result.ok()) {
            EXPECT_EQ(report.focus.variant, 1);
        }
    }
    // Lot ranges that leave the minimum uncovered (a damaged database) are refused, not priced at 0.
    {
        Type3Case gap = type3();
        // With a single step covering 1..5, a minimum of 7 has no price, and the step is refused
        // with a message.
        gap.db.PurchaseVariants = {{{1, 5, 10}}};
        gap.page.Rows[0].Minimum = QStringLiteral("7");
        gap.page.Rows[0].Admissible = QStringLiteral("9");
        EXPECT_EQ(run(gap).message(), QStringLiteral("T1550 (1)."));
    }
    // One money for all variants (fixed payback): only the first is compared.
    Type3Case c = type3(1);
    c.page.Rows[0].Minimum = QStringLiteral("7");
    c.page.Rows[0].Admissible = QStringLiteral("9");
    // Both variants hold 50, and the message names a single amount.
    c.task.InvestmentVariants = {{50, 0}, {50, 0}};
    EXPECT_EQ(run(c).message(), QStringLiteral("T826 50(RUB). T329 56 (T688), T330 SSN T901."));
}

TEST(SaleSelection, StockClipAndNothingChosen)
{
    Type3Case c = type3();
    // DbsiKind 1 makes the record's stock limit the admissible count.
    c.db.Header.DbsiKind = 1;
    c.db.Type3Records[0].Stock = 3;
    SaleSelectionReport report;
    ASSERT_TRUE(run(c, &report).ok());
    // An admissible count of 5 above a stock of 3 is clipped to 3, both in the page cell and in
    // the stored MaxCount, and a notice is reported while the step succeeds.
    EXPECT_EQ(c.page.Rows[0].Admissible, QStringLiteral("3"));
    EXPECT_EQ(c.task.TypeSelectionsEx[0].MaxCount, 3);
    EXPECT_EQ(report.notice, QStringLiteral("T181 SSN T31 SSN T992 MGA T546. T991."));

    c.db.Type3Records[0].Stock = 2;
    // A stock of 2 is less than the row's minimum of 3; the step is refused, and the message
    // carries the stock as (= 2).
    EXPECT_EQ(run(c).message(), QStringLiteral("T819. T589 SSN T162 MGA T546 (= 2), T971."));

    Type3Case none = type3();
    // A mark made only of blanks chooses nothing, and the step is refused.
    none.page.Rows[0].Mark = QStringLiteral("  ");
    EXPECT_EQ(run(none).message(), QStringLiteral("T47 SSN, T971."));
}

TEST(SaleSelection, SuccessWritesSelectionAndReviewRows)
{
    TaskFixture f = makeTaskFixture(4);
    for (auto &list : f.Database.RevenueVariants)
        for (auto &v : list)
            v.PointCount = 2;
    f.Database.RevenueVariants[1][0].PointCount = 0; // record 2 has no sale-time points: locked
    TaskFile task = f.Task;
    // Accounting 1 asks for the markdown, so the typed 0,25 is read and MarkdownSale becomes 1.
    task.Header.SaleTermAccounting = 1;
    SaleSelectionPage page;
    page.SaleTerm = QStringLiteral("12");
    page.Rows = fillSaleSelectionRows(task, f.Database, QLatin1Char(','));
    ASSERT_EQ(page.Rows.size(), 2);
    // The locked record's row is flagged unavailable and shows "-" as its admissible count.
    EXPECT_TRUE(page.Rows[1].Unavailable);
    EXPECT_EQ(page.Rows[1].Admissible, QStringLiteral("-"));
    // Fixed cells for the second record put a marked text in front of its name.
    EXPECT_EQ(saleSelectionFixedCells(4, f.Database, 1, QLatin1Char(','), kShell)[1],
              QStringLiteral(" (T465) Share B"));
    page.Rows[0].Markdown = QStringLiteral("0,25");
    const auto review = runSaleSelectionStep(task, page, f.Database, testWords(), kShell);
    ASSERT_TRUE(review.ok()) << review.message().toStdString();
    // Only the available chosen row is written, so TypeCount drops from the fixture's 2 to 1.
    EXPECT_EQ(task.Header.TypeCount, 1);
    EXPECT_EQ(task.Header.MarkdownSale, 1);
    EXPECT_EQ(task.TypeSelectionsEx, (QList<TypeSelectionEx>{{1, 2, 0, 0, 4, 0.25}}));
    // The review row shows the stored markdown with the page's decimal comma, as "0,25".
    EXPECT_EQ(*review, (ReviewRows{{"1", "1", "Share A", "1000", "5", "2", "2", "0", "4", "0,25"}}));
}

} // namespace
