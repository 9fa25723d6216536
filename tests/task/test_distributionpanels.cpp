// The type selection of task types 2 and 5 by distribution panels: the walk
// through the kinds present, the row checks, the stock cap, the final stage
// and its return to the first panel.
#include "task/distributionpanels.h"
#include "tests/support/taskfixtures.h"
#include "tests/task/wizardshell.h"

#include <gtest/gtest.h>

namespace {

const ShellTables kShell = numberedShell("T%1");

DbsiRecord rec(const char *d, double cost, qint32 stock = 0)
{
    DbsiRecord r;
    r.Description = QString::fromLatin1(d);
    r.Cost = cost;
    r.Income = 1;
    r.Stock = stock;
    return r;
}

DbsiDistribution dist(qint32 kind, double cv, double p0 = 100)
{
    DbsiDistribution d;
    d.Kind = kind;
    d.Parameters[0] = p0;
    d.Parameters[1] = 10;
    d.Mean = 100;
    d.VariationCoefficient = cv;
    return d;
}

// A type 2 task on records of kinds 1, 3, 5, 3 (records 1..4), nothing chosen.
struct PanelCase {
    TaskFile task;
    DbsiDatabase db;
    DistributionPanels panels;
};

PanelCase panelCase(qint32 taskType = 2)
{
    PanelCase c;
    TaskFixture f = makeTaskFixture(taskType);
    c.task = f.Task;
    c.task.TypeSelections.clear();
    c.task.Header.TypeCount = 0;
    c.task.RiskLimits = {1, 0.2, 1.0, 3};
    c.task.InvestmentVariants = QList<InvestmentVariant>(5, {1000, 0});
    c.db = f.Database;
    c.db.Records = {rec("A", 100), rec("B", 200), rec("C", 300), rec("D", 400)};
    c.db.Distributions = {dist(1, 0), dist(3, 0.5), dist(5, 0.2), dist(3, 0.3)};
    c.db.Header.RecordCount = 4;
    EXPECT_TRUE(openDistributionPanels(c.panels, c.task, c.db));
    return c;
}

// The same with every panel filled, as after a first walk through them.
PanelCase filledPanelCase(qint32 taskType = 2)
{
    PanelCase c = panelCase(taskType);
    for (int k = 1; k <= kDistributionKinds; ++k)
        fillDistributionPanel(c.panels, k, c.task, c.db);
    return c;
}

Result<PanelStepOutcome> next(PanelCase &c, PanelStepReport *report = nullptr)
{
    return runDistributionPanelStep(c.panels, c.task, c.db, testWords(), kShell, report);
}

void choose(PanelRow &row, const char *minimum, const char *admissible)
{
    row.Mark = QStringLiteral("*");
    row.Minimum = QString::fromLatin1(minimum);
    row.Admissible = QString::fromLatin1(admissible);
}

TEST(DistributionPanels, WalkVisitsExactlyTheKindsPresent)
{
    PanelCase c = panelCase();
    EXPECT_EQ(c.panels.FirstKind, 1);
    QList<int> shown{c.panels.ShownKind};
    choose(c.panels.rows(1)[0], "0", "1");
    for (int guard = 0; guard < 6; ++guard) {
        const auto r = next(c);
        ASSERT_TRUE(r.ok()) << r.message().toStdString();
        if (*r == PanelStepOutcome::Review)
            break;
        shown << c.panels.ShownKind;
    }
    EXPECT_EQ(shown, (QList<int>{1, 3, 5}));
    EXPECT_EQ(c.panels.rows(3).size(), 2);
    EXPECT_EQ(c.panels.rows(3)[1].RecordNo, 4);
    EXPECT_EQ(kindCaptionText(5), 1024);
}

TEST(DistributionPanels, RowChecks)
{
    struct Row {
        qint32 type;
        const char *minimum, *admissible, *message;
    } rows[] = {
        {2, "0", "1", ""},
        {2, "", "", "T622."},
        {2, "x", "1", "T492."},
        {2, "11", "11", "T418 (< 0 T246 > 10 T182)."},
        {2, "1", "", "T613."},
        {2, "1", "y", "T483."},
        {2, "0", "0", "T412 (<= 0 T246 > 10 T182)."},
        {2, "5", "4", "T460."},
        {2, "4", "4", ""},
        // The kind-1 panel of type 5 names the range for an admissible that is no integer.
        {5, "1", "y", "T412 (<= 0 T246 > 10 T182)."},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.minimum) + "/" + r.admissible + " type " + std::to_string(r.type));
        PanelCase c = panelCase(r.type);
        choose(c.panels.rows(1)[0], r.minimum, r.admissible);
        PanelStepReport report;
        const auto result = next(c, &report);
        EXPECT_EQ(result.message(), QString::fromLatin1(r.message));
        EXPECT_EQ(c.panels.ShownKind, result.ok() ? 3 : 1);
        if (!result.ok()) {
            EXPECT_EQ(report.focus.row, 0);
        }
    }
}

TEST(DistributionPanels, StockCapOfALimitedDatabase)
{
    PanelCase c = filledPanelCase();
    c.db.Header.DbsiKind = 1;
    c.db.Records[1].Stock = 2;
    c.db.Records[3].Stock = 9;
    c.panels.ShownKind = 3;
    choose(c.panels.rows(3)[0], "4", "5");
    EXPECT_EQ(next(c).message(), QStringLiteral("T819. T589 SSN T162 MGA T546 (= 2), T971."));
    choose(c.panels.rows(3)[0], "1", "5");
    choose(c.panels.rows(3)[1], "1", "5");
    PanelStepReport report;
    ASSERT_TRUE(next(c, &report).ok());
    EXPECT_EQ(c.panels.rows(3)[0].Admissible, QStringLiteral("2"));
    EXPECT_EQ(c.panels.rows(3)[1].Admissible, QStringLiteral("5"));
    EXPECT_EQ(report.notice, QStringLiteral("T181 SSN T31 SSN T992 MGA T546. T991."));
}

TEST(DistributionPanels, FinalStageRefusalsReturnToTheFirstPanelKeepingEntries)
{
    PanelCase c = filledPanelCase();
    const TaskFile before = c.task;
    c.panels.ShownKind = 5;
    PanelStepReport report;
    EXPECT_EQ(next(c, &report).message(), QStringLiteral("T40 SSN, T971. T117."));
    EXPECT_TRUE(report.returnedToFirst);
    EXPECT_TRUE(c.panels.KeepPanelEntries);
    EXPECT_EQ(c.panels.ShownKind, 1);
    EXPECT_EQ(c.task, before);

    // Minimum cost 300 x 2 + 400 x 1 = 1000 equals the budget: passes; one more unit fails.
    choose(c.panels.rows(3)[1], "1", "2");
    choose(c.panels.rows(5)[0], "2", "2");
    c.panels.ShownKind = 5;
    ASSERT_TRUE(next(c).ok());
    c.task.InvestmentVariants = QList<InvestmentVariant>(c.task.InvestmentVariants.size(), {999, 0});
    c.panels.ShownKind = 5;
    const TaskFile chosen = c.task;
    EXPECT_EQ(next(c).message(), QStringLiteral("T826 999 (RUB). T329 1000 (T688), T330 SSN T910."));
    EXPECT_EQ(c.task, chosen);
    // With entries kept, the next panel is shown as it was left.
    c.panels.rows(3)[0].Mark = QStringLiteral("*");
    c.panels.rows(3)[0].Minimum = QStringLiteral("0");
    c.panels.rows(3)[0].Admissible = QStringLiteral("1");
    ASSERT_TRUE(next(c).ok());
    EXPECT_EQ(c.panels.ShownKind, 3);
    EXPECT_EQ(c.panels.rows(3)[1].Mark, QStringLiteral("*"));
}

TEST(DistributionPanels, SuccessWritesSelectionReviewAndVariants)
{
    PanelCase c = panelCase();
    c.db.Distributions[1].Parameters[0] = -1e-9; // shown on the kind-3 panel: becomes 0
    choose(c.panels.rows(1)[0], "0", "3");
    c.panels.ShownKind = 1;
    ASSERT_TRUE(next(c).ok());
    EXPECT_EQ(c.db.Distributions[1].Parameters[0], 0);
    choose(c.panels.rows(3)[0], "1", "10");
    choose(c.panels.rows(3)[1], "0", "10");
    ASSERT_TRUE(next(c).ok());
    PanelStepReport report;
    const auto r = next(c, &report);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(*r, PanelStepOutcome::Review);
    EXPECT_EQ(c.task.Header.RevenueDistribution, 0);
    EXPECT_EQ(c.task.TypeSelections, (QList<TypeSelection>{{1, 0, 3}, {2, 1, 10}, {4, 0, 10}}));
    ASSERT_EQ(report.reviewRows.size(), 3);
    EXPECT_EQ(report.reviewRows[1], (QStringList{"2", "2", "B", "200", "1", "3", "100,00", "0,50", "1", "10"}));
    EXPECT_EQ(report.reviewRows[2][5], QStringLiteral("  3"));
    EXPECT_EQ(c.task.Header.VariantCount, c.task.VariationLimits.size());
    EXPECT_EQ(c.task.VariationLimits.first(), 1e10);

    // Kind-1 types only: one variant without a limit, RevenueDistribution 1.
    PanelCase one = filledPanelCase();
    choose(one.panels.rows(1)[0], "0", "3");
    one.panels.ShownKind = 5;
    ASSERT_TRUE(next(one).ok());
    EXPECT_EQ(one.task.Header.RevenueDistribution, 1);
    EXPECT_EQ(one.task.VariationLimits, QList<double>{1e10});
}

} // namespace
