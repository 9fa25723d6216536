// The risk-limit page of task types 2 and 5 and GenerateVariationLimits.
#include "task/riskvariants.h"
#include "task/solverinputfile.h"
#include "tests/support/taskfixtures.h"
#include "tests/task/wizardshell.h"

#include <gtest/gtest.h>

namespace {

const ShellTables kShell = numberedShell("T%1");

RiskLimitPage page(const char *vtc, const char *rmin, const char *rmax, const char *rc, const char *own = "1000",
                   const char *credit = "0")
{
    RiskLimitPage p;
    p.SaleTerm = QStringLiteral("2");
    p.OwnFunds = QString::fromLatin1(own);
    p.Credit = QString::fromLatin1(credit);
    p.ThresholdCount = QString::fromLatin1(vtc);
    p.ReductionMin = QString::fromLatin1(rmin);
    p.ReductionMax = QString::fromLatin1(rmax);
    p.ReductionCount = QString::fromLatin1(rc);
    return p;
}

TEST(RiskLimitPage, ChecksAtNext)
{
    struct Row {
        RiskLimitPage page;
        const char *message;
        RiskLimitField focus;
        int variants; // on success
    } rows[] = {
        {page("8", "0,3", "0,9", "7"), "", RiskLimitField::Keep, 16},
        {page("8", "0,3", "0,9", "8"), "T823.", RiskLimitField::Keep, 0},
        {page("1", "0,3", "0,9", "15"), "T823.", RiskLimitField::Keep, 0},
        {page("4", "0,2", "0,9", "5"), "", RiskLimitField::Keep, 10},
        {page("4", "0,19", "0,9", "5"), "T478 SSN T797 (< 0,2).", RiskLimitField::ReductionMin, 0},
        {page("4", "0,3", "1,1", "5"), "T477 SSN T797 (> 1,0).", RiskLimitField::ReductionMax, 0},
        {page("4", "0,5", "0,5", "5"), "T510 SSN T797 (T662).", RiskLimitField::Keep, 0},
        {page("4", "0,3", "0,9", "2"), "T511 SSN T797 (< 3).", RiskLimitField::ReductionCount, 0},
        {page("4", "0,3", "0,9", "x"), "", RiskLimitField::ReductionCount, 0},
        // The threshold count takes one digit; 0 would leave the thresholds' range undefined.
        {page("0", "0,3", "0,9", "5"), "T1551 SSN T797 (< 1).", RiskLimitField::ThresholdCount, 0},
        {page("4", "0,3", "0,9", "5", "0", "0"), "T435 SSN.", RiskLimitField::OwnFunds, 0},
        {page("4", "0,3", "0,9", "5", "0", "100"), "", RiskLimitField::Keep, 10},
        // Amounts typing could not give (loaded ones): the sign and the bound are checked at Next.
        {page("4", "0,3", "0,9", "5", "-5", "100"), "T458 SSN.", RiskLimitField::OwnFunds, 0},
        {page("4", "0,3", "0,9", "5", "100", "-5"), "T455.", RiskLimitField::Credit, 0},
        {page("4", "0,3", "0,9", "5", "60000000", "40000000"), "", RiskLimitField::Keep, 10},
        {page("4", "0,3", "0,9", "5", "60000000", "40000000,01"), "T818 SSN (T807).", RiskLimitField::OwnFunds, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.message);
        TaskFixture f = makeTaskFixture(2);
        const TaskFile before = f.Task;
        RiskLimitField focus{};
        const Status s = runRiskLimitStep(f.Task, r.page, testWords(), kShell, &focus);
        if (r.variants) {
            ASSERT_TRUE(s.ok()) << s.message().toStdString();
            EXPECT_EQ(f.Task.Header.VariantCount, r.variants);
            EXPECT_EQ(f.Task.InvestmentVariants.size(), r.variants);
        } else {
            ASSERT_FALSE(s.ok());
            EXPECT_EQ(s.message(), QString::fromLatin1(r.message));
            EXPECT_EQ(focus, r.focus);
            EXPECT_EQ(f.Task.Header.VariantCount, before.Header.VariantCount);
            EXPECT_EQ(f.Task.InvestmentVariants, before.InvestmentVariants);
        }
    }
}

TEST(RiskLimitPage, DefaultTextsUseTheUsersSeparator)
{
    TaskFixture f = makeTaskFixture(5);
    const RiskLimitPage dot = riskLimitPageTexts(f.Task, false, QLatin1Char('.'));
    EXPECT_EQ(dot, (RiskLimitPage{"0", "4000", "1000", "4", "0.3", "0.9", "5"}));
    // The texts read back through the page's own step.
    EXPECT_TRUE(runRiskLimitStep(f.Task, dot, WizardWords{{}, {}, {}, QLatin1Char('.')}, kShell).ok());
    EXPECT_EQ(f.Task.RiskLimits, (RiskLimitBlock{4, 0.3, 0.9, 5}));
    EXPECT_EQ(f.Task.Header.SaleTerm, 0);
    const RiskLimitPage stored = riskLimitPageTexts(makeTaskFixture(2).Task, true, QLatin1Char(','));
    EXPECT_EQ(stored.ThresholdCount, QStringLiteral("1"));
    EXPECT_EQ(stored.ReductionMin, QStringLiteral("0,2"));
    EXPECT_EQ(stored.SaleTerm, QStringLiteral("2"));
}

struct GenCase {
    const char *name;
    RiskLimitBlock limits;
    QList<RiskType> types;
    QList<double> expectedLimits;
    QList<QList<qint32>> expectedCounts; // before dropping; empty: not compared
};

TEST(GenerateVariationLimits, Table)
{
    const double big = kNoVariationLimit;
    const GenCase cases[] = {
        {"example", {2, 0.2, 1.0, 3}, {{0.2, 10}, {0.5, 10}},
         {big, 0.5 - 5e-9, -0.2, -0.6, -1.0},
         {{10, 10}, {10, 0}, {10, 0}, {9, 8}, {8, 4}, {6, 0}}},
        // A tie at the largest coefficient: the one threshold shuts out both.
        {"tie at the top", {1, 0.2, 1.0, 3}, {{0.5, 4}, {0.2, 4}, {0.5, 6}},
         {big, 0.5 - 5e-9, -0.2, -0.6, -1.0},
         {{4, 4, 6}, {0, 4, 0}, {3, 4, 5}, {2, 3, 2}, {0, 2, 0}}},
        // Types without risk: every variant allows the full counts, one is left.
        {"kind 1 only", {4, 0.3, 0.9, 5}, {{0, 3}, {0, 7}}, {big}, {}},
        // Coefficients within 1e-8 of each other: no thresholds, RC + 1 before dropping.
        {"equal risk", {4, 0.2, 1.0, 3}, {{0.4, 10}, {0.4 + 5e-9, 10}},
         {big, -0.2, -0.6, -1.0},
         {{10, 10}, {8, 8}, {4, 4}, {0, 0}}},
        // Small counts: reductions that round to the same counts are dropped.
        {"equal counts dropped", {1, 0.2, 0.3, 3}, {{0.5, 2}, {0.1, 2}},
         {big, 0.5 - 5e-9, -0.3},
         {{2, 2}, {0, 2}, {2, 2}, {2, 2}, {1, 2}}},
    };
    for (const GenCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<GeneratedVariant> all = generateVariationVariants(c.types, c.limits);
        if (!c.expectedCounts.isEmpty()) {
            ASSERT_EQ(all.size(), c.expectedCounts.size());
            for (qsizetype i = 0; i < all.size(); ++i)
                EXPECT_EQ(all[i].Counts, c.expectedCounts[i]) << i;
        }
        TaskFile task = makeTaskFixture(2).Task;
        task.RiskLimits = c.limits;
        task.InvestmentVariants = {{700, 300}, {1, 1}, {2, 2}};
        GenerateVariationLimits(task, c.types);
        ASSERT_EQ(task.VariationLimits.size(), c.expectedLimits.size());
        for (qsizetype i = 0; i < c.expectedLimits.size(); ++i)
            EXPECT_NEAR(task.VariationLimits[i], c.expectedLimits[i], 1e-15) << i;
        EXPECT_EQ(task.Header.VariantCount, c.expectedLimits.size());
        EXPECT_EQ(task.InvestmentVariants, QList<InvestmentVariant>(c.expectedLimits.size(), {700, 300}));
    }
}

} // namespace
