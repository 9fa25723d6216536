// The task and solution printouts laid out with a fixed measuring function:
// titles, the columns each task switches off, row advances by row kind and
// the rules under the rows.
#include "tests/support/solvedtasks.h"
#include "views/solutionoutput.h"
#include "views/taskoutput.h"
#include "views/viewfiles.h"

#include <gtest/gtest.h>

namespace {

class FixedMeasure : public PrintMeasure {
public:
    int textWidth(const QString &text, bool) const override { return 10 * int(text.size()); }
    int lineHeight(bool) const override { return 100; }
};
const FixedMeasure kMeasure;
constexpr int kWidth = 5130; // usable width 5000
constexpr int kHeight = 7000;

const ShellTables &shell()
{
    static const ShellTables s = builtEnglishShell();
    return s;
}

ViewFiles filesOf(int type)
{
    const TaskFixture fx = makeTaskFixture(type);
    ViewFiles f;
    f.Task = fx.Task;
    if (fx.HasSupplement) {
        f.Task.Header.SupplementCode = fx.WorkingSupplementCode;
        f.Supplement = fx.Supplement;
        f.HasSupplement = true;
    }
    f.Database = fx.Database;
    return f;
}

// A solution whose variant v buys quantities[v][k] of selection row k + 1.
SolutionViewModel solutionOf(int type, const QList<QList<qint32>> &quantities)
{
    ViewFiles f = filesOf(type);
    f.HasResult = true;
    f.Result.Header.Completed = 1;
    for (int v = 0; v < f.Task.Header.VariantCount; ++v) {
        f.Result.OptimizationCycles << 10;
        QList<PlanItem> plan;
        for (int k = 0; k < f.Task.Header.TypeCount; ++k)
            plan << PlanItem{k + 1, quantities.value(v).value(k), type == 3 || type == 4 ? 1 : 0};
        f.Result.VariantPlans << plan;
    }
    return buildSolutionView(f, QList<bool>(f.Task.Header.VariantCount, true), shell(), QLatin1Char(','));
}

const PrintOp *textOp(const PrintDocument &doc, const QString &text)
{
    for (const PrintOp &op : doc.ops)
        if (op.kind == PrintOp::Text && op.text == text)
            return &op;
    return nullptr;
}

} // namespace

TEST(SolutionPrintout, TitleColumnsAndRowsByKind)
{
    // Type 1: two variants, the first buys two types, the second one.
    const SolutionViewModel m = solutionOf(1, {{2, 1}, {1, 0}});
    const PrintDocument doc = layoutSolutionPrintout(m, shell(), kMeasure, kWidth, kHeight);
    ASSERT_FALSE(doc.ops.isEmpty());
    EXPECT_EQ(doc.ops[0].text, shell().text(784) + QStringLiteral(" \"Fixture task 1\""));
    EXPECT_TRUE(doc.ops[0].bold);

    // Columns 8 and 9 are switched off: the right border stands 14 % short.
    const int right = 65 + 5000 - 700 - 5;
    QList<int> borders;
    for (const PrintOp &op : doc.ops)
        if (op.kind == PrintOp::Line && op.x == op.x2)
            borders << op.x;
    ASSERT_FALSE(borders.isEmpty());
    EXPECT_EQ(*std::max_element(borders.begin(), borders.end()), right);
    EXPECT_EQ(borders.count(right), 1); // one table, one page: the border once

    // Rows: variant 1 (two types: Normal, Continuation), separator, variant 2.
    ASSERT_EQ(m.plan.rows.size(), 4);
    ASSERT_EQ(m.plan.rows[2].kind, RowKind::Separator);
    QList<PrintOp> rules;
    for (const PrintOp &op : doc.ops)
        if (op.kind == PrintOp::Line && op.y == op.y2 && op.y > 60)
            rules << op;
    // The top rule and the header's, then one under each body row.
    rules = rules.mid(1);
    ASSERT_GE(rules.size(), 5);
    const PrintColumnLayout l(5000, {{0.05, true}, {0.07, true}, {0.07, true}, {0.07, true}, {0.11, true},
                                     {0.04, true}, {0.04, true}, {0.13, true}, {0.07, false}, {0.07, false},
                                     {0.07, true}, {0.07, true}, {0.07, true}, {0.07, true}});
    EXPECT_EQ(rules[1].x, l.left(6)); // a further type of the same variant follows
    EXPECT_EQ(rules[2].x, 60);
    EXPECT_EQ(rules[3].x, 60);
    EXPECT_EQ(rules[3].y - rules[2].y, 10); // the separator: a 10-pixel band between two rules
    EXPECT_EQ(rules[4].x, 60);
    EXPECT_EQ(doc.pageCount, 1);
}

TEST(SolutionPrintout, AVariantThatBuysNothingKeepsItsHeight)
{
    // Variant 2 buys nothing: its row has no type columns, yet its money
    // columns are printed on a row of their own height, not a 10-pixel band.
    const SolutionViewModel m = solutionOf(1, {{1, 0}, {0, 0}});
    const PrintDocument doc = layoutSolutionPrintout(m, shell(), kMeasure, kWidth, kHeight);
    const GridRow &last = m.plan.rows.last();
    ASSERT_NE(last.kind, RowKind::Separator);
    ASSERT_TRUE(last.cells.value(13).trimmed().isEmpty());
    const PrintOp *number = textOp(doc, last.cells.value(0));
    ASSERT_NE(number, nullptr);
    QList<int> ys;
    for (const PrintOp &op : doc.ops)
        if (op.kind == PrintOp::Line && op.y == op.y2)
            ys << op.y;
    EXPECT_TRUE(ys.contains(number->y - 5 - 100 + 300)); // the rule under it, one line below its text
}

TEST(TaskPrintout, SwitchedOffColumnsAndTheTwoPages)
{
    {
        // Task type 5: column 4 takes no room; the table ends 10 % short.
        const TaskViewModel m = buildTaskView(filesOf(5), shell(), QLatin1Char(','));
        const PrintDocument doc = layoutTaskPrintout(m, shell(), kMeasure, kWidth, kHeight);
        EXPECT_EQ(doc.ops[0].text, shell().text(108) + QStringLiteral(" \"Fixture task 5\""));
        int right = 0;
        for (const PrintOp &op : doc.ops)
            if (op.kind == PrintOp::Line && op.x == op.x2)
                right = std::max(right, op.x);
        EXPECT_EQ(right, 65 + 4500 - 5);
        // The parameter rows follow the title at once, one per line.
        EXPECT_EQ(doc.ops[1].y, 160);
        EXPECT_EQ(doc.ops[1].text, m.parameters[0].key + QStringLiteral(": ") + m.parameters[0].value);
    }
    // Task types 3, 4 and 7 print both pages; under every row of the second
    // page the running number's cell is closed, and a row continued by the
    // same type gets a partial rule.
    for (int type : {3, 4, 7}) {
        SCOPED_TRACE(type);
        const TaskViewModel m = buildTaskView(filesOf(type), shell(), QLatin1Char(','));
        const PrintDocument doc = layoutTaskPrintout(m, shell(), kMeasure, kWidth, kHeight);
        int tables = 0;
        for (const PrintOp &op : doc.ops)
            tables += op.kind == PrintOp::Text && op.text == shell().text(518) ? 1 : 0;
        EXPECT_EQ(tables, 2);
        const int continued = int(std::count_if(m.page2.rows.begin(), m.page2.rows.end(),
                                                [](const GridRow &r) { return r.kind == RowKind::Continuation; }));
        ASSERT_GT(continued, 0);
        int partial = 0, shortRules = 0;
        for (const PrintOp &op : doc.ops)
            if (op.kind == PrintOp::Line && op.y == op.y2) {
                shortRules += op.x == 65 ? 1 : 0;
                partial += op.x > 65 ? 1 : 0;
            }
        EXPECT_EQ(shortRules, m.page2.rows.size());
        EXPECT_EQ(partial, continued);
    }
}
