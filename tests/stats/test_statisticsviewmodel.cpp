// The statistics view model: best-variant search, framing rows, probability
// rows, titles and collapsed columns per class, parameter rows.

#include "stats/statisticsviewmodel.h"
#include "tests/support/numberedshell.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

namespace {

// Variants in file order with their calculated means and the threshold
// income of every quantile.
StatisticsFile fileOf(const QList<std::pair<double, double>> &meanAndThreshold)
{
    // Position i gets variant number V − i and quantile block V − i − 1, which is that number
    // minus one; with three pairs the first pair becomes variant 3 and fills block 2. All ten
    // quantiles of a variant share one threshold, so any risk level reads the same value.
    StatisticsFile f;
    f.Header = {105, 1, QStringLiteral("0:00:01.000"), QStringLiteral("RUB"), QStringLiteral("month")};
    const int V = int(meanAndThreshold.size());
    for (int i = 0; i < V; ++i) {
        VariantStatistics v;
        v.VariantNo = V - i; // file order is not variant order
        v.CalculatedMeanIncome = meanAndThreshold[i].first;
        // A limit of 1e10 leaves both limit columns of the row empty, as ColumnsByClass shows.
        v.VariationLimit = 1e10;
        f.Variants << v;
    }
    f.Quantiles.resize(V);
    for (int i = 0; i < V; ++i)
        for (int k = 0; k < 10; ++k)
            f.Quantiles[V - i - 1][size_t(k)] = {(k + 1) / 10.0, meanAndThreshold[i].second};
    return f;
}

// Objective 1 gives task type 2 and sale mode 1; objective 2 gives task type 5, sale mode −1 and
// exploitation variant 3, and TitlesAndCollapsedColumnsPerClass shows the titles of the two
// differ.
TaskHeader riskTask(int variants, int objective = 1)
{
    TaskHeader h;
    h.LocalizationMode = 1;
    h.TaskType = objective == 1 ? 2 : 5;
    h.TaskName = QStringLiteral("Houses");
    h.TaskCode = QStringLiteral("RISK01");
    h.DbsiCipher = QStringLiteral("20_001");
    h.VariantCount = variants;
    h.Objective = objective;
    h.VariableYield = 1;
    h.SaleMode = objective == 1 ? 1 : -1;
    h.ExploitationVariant = objective == 1 ? -1 : 3;
    h.RevenueDistribution = 2;
    return h;
}

// Criterion number, threshold and risk level; level 2 makes the criteria read quantile index 1.
StatisticsCriteria criterion(int c, double threshold, int level = 2)
{
    StatisticsCriteria k;
    k.Criterion = c;
    k.Threshold = threshold;
    k.RiskLevel = level;
    return k;
}

TEST(StatisticsBestVariant, SearchByCriterion)
{
    struct Case {
        const char *name;
        QList<std::pair<double, double>> variants; // file order: mean, threshold income
        StatisticsCriteria criteria;
        qint32 best; // variant number (file position i holds number V - i)
    };
    // Criterion 1 takes the largest mean among records whose threshold reaches the threshold:
    // positions 1 and 2 qualify, 450 wins, variant 1. Criterion 2 does the same for threshold
    // divided by mean, with 1e-10 tolerance below: 200/500 = 0.4 fails, 200/400 = 0.5 and 90/100 =
    // 0.9 pass, 400 wins, variant 2. Criterion 3 takes the largest threshold among records whose
    // mean reaches the threshold. The result 0 means none qualifies.
    const Case cases[] = {
        {"1: largest mean among thresholds reaching 100", {{500, 90}, {400, 100}, {450, 150}}, criterion(1, 100), 1},
        {"1: none qualifying", {{500, 90}, {400, 10}}, criterion(1, 100), 0},
        {"1: tie keeps the earlier record", {{300, 120}, {300, 130}}, criterion(1, 100), 2},
        {"2: ratio reaches 0.5", {{500, 200}, {400, 200}, {100, 90}}, criterion(2, 0.5), 2},
        {"2: zero mean never qualifies", {{0, 50}, {-5, 50}}, criterion(2, -1), 0},
        {"2: tiny mean never qualifies", {{1e-11, 1}}, criterion(2, 0), 0},
        {"2: ratio within 1e-10 below the threshold", {{100, 50 - 5e-9}}, criterion(2, 0.5), 1},
        {"3: largest threshold among means reaching 300", {{500, 100}, {300, 200}, {200, 900}}, criterion(3, 300), 2},
        {"3: values not above -1e10 never qualify", {{500, -2e10}}, criterion(3, 0), 0},
        {"no criterion", {{500, 100}}, criterion(0, 0), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(findBestVariant(fileOf(c.variants), c.criteria), c.best) << c.name;
    // The risk level picks the quantile the criteria read.
    StatisticsFile f = fileOf({{500, 0}, {400, 0}});
    // With V = 2, block 1 is variant 2, the first record; quantile index 3 is read at risk level
    // 4.
    f.Quantiles[1][3].ThresholdIncome = 100; // variant 2 (first record), level 4
    EXPECT_EQ(findBestVariant(f, criterion(1, 100, 4)), 2);
    // Level 2 reads index 1, still 0, so neither variant qualifies.
    EXPECT_EQ(findBestVariant(f, criterion(1, 100, 2)), 0);
}

// The grid's rows as a pattern: "v<n>" a variant's first row, "." a further
// probability row, "_" a thin row.
QString pattern(const StatisticsViewModel &m)
{
    QStringList out;
    for (const StatisticsGridRow &r : m.Rows)
        out << (r.Thin ? QStringLiteral("_") : r.Cells[0].isEmpty() ? QStringLiteral(".") : QStringLiteral("v") + r.Cells[0]);
    return out.join(QLatin1Char(' '));
}

TEST(StatisticsViewGrid, ThinRowsFrameTheBestVariant)
{
    const ShellTables shell = numberedShell("t%1");
    // Criterion 1 with threshold 1000: only the record whose threshold income is 1000 qualifies.
    StatisticsCriteria k = criterion(1, 1000);
    // With no probability row shown each variant takes a single row, so the pattern holds only
    // variant and thin rows.
    k.ShowProbability.fill(false);
    struct Case {
        const char *name;
        int qualifying; // file position of the qualifying record, -1 for none
        const char *rows;
    };
    // Thin rows separate variants, and the best variant gets one more on each side, doubling a
    // separator next to it; nothing is added when no record qualifies.
    const Case cases[] = {
        {"best first", 0, "_ v3 _ _ v2 _ v1"},
        {"best in the middle", 1, "v3 _ _ v2 _ _ v1"},
        {"best last", 2, "v3 _ v2 _ _ v1 _"},
        {"none qualifying", -1, "v3 _ v2 _ v1"},
    };
    for (const Case &c : cases) {
        // Thresholds are all 0 except at the qualifying position, so only that record reaches
        // 1000.
        QList<std::pair<double, double>> v{{500, 0}, {400, 0}, {300, 0}};
        if (c.qualifying >= 0)
            v[c.qualifying].second = 1000;
        const StatisticsViewModel m = buildStatisticsView(riskTask(3), fileOf(v), k, shell, QLatin1Char(','));
        EXPECT_EQ(pattern(m), QString::fromLatin1(c.rows)) << c.name;
        // Position p holds variant 3 − p.
        EXPECT_EQ(m.BestVariant, c.qualifying < 0 ? 0 : 3 - c.qualifying) << c.name;
    }
}

TEST(StatisticsViewGrid, ProbabilityRows)
{
    const ShellTables shell = numberedShell("t%1");
    StatisticsFile f = fileOf({{500, 0}, {400, 0}});
    // Block 1 is variant 2, the first record; quantile index 4 has probability 0.5 and index 8 has
    // 0.9.
    f.Quantiles[1][4].ThresholdIncome = 12.5;
    f.Quantiles[1][8].ThresholdIncome = -3;
    StatisticsCriteria all;
    StatisticsCriteria none;
    none.ShowProbability.fill(false);
    StatisticsCriteria few;
    few.ShowProbability.fill(false);
    few.ShowProbability[4] = few.ShowProbability[8] = true;

    const StatisticsViewModel a = buildStatisticsView(riskTask(2), f, all, shell, QLatin1Char(','));
    // Every quantile shown gives ten rows per variant, the first carrying the number, with one
    // thin row between variants and none after the last.
    EXPECT_EQ(pattern(a), QStringLiteral("v2 . . . . . . . . . _ v1 . . . . . . . . ."));
    EXPECT_EQ(a.Rows[0].Cells[9], QStringLiteral("0,1: 0,00"));
    // Column 9 reads probability, colon, threshold; the row of quantile index k is indented by 3·k
    // spaces, so index 9 gets 27.
    EXPECT_EQ(a.Rows[9].Cells[9], QString(27, QLatin1Char(' ')) + QStringLiteral("1,0: 0,00"));

    const StatisticsViewModel n = buildStatisticsView(riskTask(2), f, none, shell, QLatin1Char(','));
    EXPECT_EQ(pattern(n), QStringLiteral("v2 _ v1"));
    EXPECT_TRUE(n.Rows[0].Cells[9].isEmpty());

    const StatisticsViewModel w = buildStatisticsView(riskTask(2), f, few, shell, QLatin1Char('.'));
    EXPECT_EQ(pattern(w), QStringLiteral("v2 . _ v1 ."));
    // The probability keeps a comma while the threshold takes the separator passed in, here '.'.
    // Index 4 gets 12 spaces and index 8 gets 24, as in the full list, so the indent follows the
    // quantile and not the row.
    EXPECT_EQ(w.Rows[0].Cells[9], QString(12, QLatin1Char(' ')) + QStringLiteral("0,5: 12.50"));
    EXPECT_EQ(w.Rows[1].Cells[9], QString(24, QLatin1Char(' ')) + QStringLiteral("0,9: -3.00"));
}

// Builds a one-variant task of the given class, and any other class falls back to riskTask(1).
// Both classes with sale mode 2 differ by sale-term accounting 1 or 2, and more than one unit per
// request switches type 3 to type 4.
TaskHeader classTask(StatisticsClass c, int paybackVariant = 1, int markdown = 1, int unitsPerRequest = 1)
{
    TaskHeader h;
    h.LocalizationMode = 5;
    h.VariantCount = 1;
    h.Objective = 1;
    h.VariableYield = 1;
    h.DbsiCipher = QStringLiteral("30_003");
    switch (c) {
    case StatisticsClass::DelayedStart:
        h.TaskType = 7;
        h.Objective = 2;
        h.VariableYield = 0;
        h.ExploitationVariant = 2;
        break;
    case StatisticsClass::LimitedSaleTerm:
        h.TaskType = unitsPerRequest == 1 ? 3 : 4;
        h.SaleMode = 2;
        h.SaleTermAccounting = 1;
        h.UnitsPerRequest = unitsPerRequest;
        h.PaybackVariant = 0;
        h.MarkdownSale = markdown;
        break;
    case StatisticsClass::PaybackCondition:
        h.TaskType = unitsPerRequest == 1 ? 3 : 4;
        h.SaleMode = 2;
        h.SaleTermAccounting = 2;
        h.UnitsPerRequest = unitsPerRequest;
        h.PaybackVariant = paybackVariant;
        h.MarkdownSale = markdown;
        break;
    default:
        return riskTask(1);
    }
    return h;
}

TEST(StatisticsViewTitles, TitlesAndCollapsedColumnsPerClass)
{
    const ShellTables shell = numberedShell("t%1");
    const StatisticsFile f = fileOf({{1, 1}});
    struct Case {
        const char *name;
        TaskHeader task;
        QStringList titles;  // columns 0..9; empty = collapsed
        QList<int> widths;
        QString movedTitle8; // column 8 once its splitter moved; empty: its title stays
    };
    // M and MT are the currency and currency-per-period suffixes from the header's RUB and month.
    const QString M = QStringLiteral(" (RUB)"), MT = QStringLiteral(" (RUB/month)");
    // Collapsed columns have empty titles and label width 1. Column 8 has a moved title only for
    // the risk task with objective 1 and the limited task with markdown. Payback of the initial
    // stock with two units per request alone collapses columns 1 and 2 and gives column 3 shell
    // text 885.
    const Case cases[] = {
        {"risk variation, objective 1",
         riskTask(1, 1),
         {"t517", "t693" + M, "t692" + M, "t886 s41" + M, "", "t98 s41", "t318 s41 t796", "t776  (RUB)", "t374" + M,
          "t95: t372" + M},
         {60, 77, 77, 88, 1, 97, 128, 80, 81, 157},
         "t394  (RUB)"},
        {"risk variation, objective 2",
         riskTask(1, 2),
         {"t517", "t693" + M, "t692" + M, "t886 s41" + M, "", "t98 s41", "t318 s41 t796", "t777" + MT, "t375" + MT,
          "t96: t372" + MT},
         {60, 77, 77, 88, 1, 97, 128, 80, 81, 157}},
        {"delayed start",
         classTask(StatisticsClass::DelayedStart),
         {"t517", "t693" + M, "t692" + M, "t886 s73" + M, "t890" + MT, "t874 (month) /t313",
          "t580 s73 t379) (RUB)", "t774" + M, "t370" + M, "t94: t373" + M},
         {60, 77, 77, 88, 81, 80, 96, 80, 81, 157}},
        {"limited sale term, piece sales without markdown",
         classTask(StatisticsClass::LimitedSaleTerm, 0, 0),
         {"t517", "t693" + M, "t692" + M, "t886 s73" + M, "", "", "", "t775 s73" + M, "t371 s73" + M, "t97: t373" + M},
         {60, 77, 77, 88, 1, 1, 1, 80, 81, 157}},
        {"limited sale term with markdown",
         classTask(StatisticsClass::LimitedSaleTerm, 0, 1),
         {"t517", "t693" + M, "t692" + M, "t886 s73" + M, "", "", "", "t776" + M, "t374" + M, "t95: t372" + M},
         {60, 77, 77, 88, 1, 1, 1, 80, 81, 157},
         "t394" + M},
        {"payback of the investment",
         classTask(StatisticsClass::PaybackCondition, 1),
         {"t517", "t693" + M, "t692" + M, "t886 s73" + M, "t889" + M, "t874 (month) /t313", "t580 s73 t379) (RUB)",
          "t774" + M, "t370" + M, "t94: t373" + M},
         {60, 77, 77, 88, 81, 80, 96, 80, 81, 157}},
        {"payback of the initial stock",
         classTask(StatisticsClass::PaybackCondition, 2, 1, 2),
         {"t517", "", "", "t885 s73" + M, "t889" + M, "t874 (month) /t313", "t580 s73 t379) (RUB)", "t774" + M,
          "t370" + M, "t94: t373" + M},
         {60, 1, 1, 88, 81, 80, 96, 80, 81, 157}},
    };
    for (const Case &c : cases) {
        const StatisticsViewModel m = buildStatisticsView(c.task, f, StatisticsCriteria{}, shell, QLatin1Char(','));
        for (int i = 0; i < kStatisticsColumns; ++i) {
            EXPECT_EQ(m.Columns[size_t(i)].Title, c.titles[i]) << c.name << " column " << i;
            EXPECT_EQ(m.Columns[size_t(i)].Collapsed, c.titles[i].isEmpty()) << c.name << " column " << i;
            EXPECT_EQ(m.Columns[size_t(i)].LabelWidth, c.widths[i]) << c.name << " column " << i;
            // Every other column, and column 8 where the case gives none, must have an empty
            // MovedTitle.
            EXPECT_EQ(m.Columns[size_t(i)].MovedTitle, i == 8 ? c.movedTitle8 : QString()) << c.name << " column " << i;
        }
    }
}

TEST(StatisticsViewCells, ColumnsByClass)
{
    const ShellTables shell = numberedShell("t%1");
    // Means and thresholds 1, 2 and 3 in file order, for variants 3, 2 and 1.
    StatisticsFile f = fileOf({{1, 1}, {2, 2}, {3, 3}});
    f.Variants[0].VariationLimit = 1e10;
    f.Variants[1].VariationLimit = -0.5;
    f.Variants[2].VariationLimit = 0.25;
    StatisticsCriteria none;
    none.ShowProbability.fill(false);
    // With no probability rows and no criterion the rows are v3 _ v2 _ v1, so rows 0, 2 and 4 are
    // the three variants.
    const StatisticsViewModel r = buildStatisticsView(riskTask(3), f, none, shell, QLatin1Char(','));
    EXPECT_TRUE(r.Rows[0].Cells[5].isEmpty() && r.Rows[0].Cells[6].isEmpty());
    // The negative limit −0.5 shows in column 6 as its magnitude 0,50, the positive 0.25 in column
    // 5.
    EXPECT_EQ(r.Rows[2].Cells[6], QStringLiteral("0,50"));
    EXPECT_EQ(r.Rows[4].Cells[5], QStringLiteral("0,25"));

    StatisticsFile p = fileOf({{1, 1}});
    p.Variants[0].OwnFunds = 700;
    p.Variants[0].Credit = 5;
    p.Variants[0].PaybackTerm = 12;
    p.Variants[0].PaybackCoefficient = 0.5;
    // Payback of the initial stock collapses columns 1 and 2, so column 3 shows own funds 700
    // without the credit.
    const StatisticsViewModel s =
        buildStatisticsView(classTask(StatisticsClass::PaybackCondition, 2, 1, 2), p, none, shell, QLatin1Char(','));
    EXPECT_TRUE(s.Rows[0].Cells[1].isEmpty() && s.Rows[0].Cells[2].isEmpty());
    EXPECT_EQ(s.Rows[0].Cells[3], QStringLiteral("700,00"));
    // Column 5 joins payback term with two decimals and payback coefficient with three.
    EXPECT_EQ(s.Rows[0].Cells[5], QStringLiteral("12,00/0,500"));
}

TEST(StatisticsViewParameters, RowsByClassAndCriterion)
{
    const ShellTables shell = numberedShell("t%1");
    auto keys = [](const StatisticsViewModel &m) {
        QStringList k;
        for (const StatisticsParameterRow &r : m.Parameters)
            k << r.Key;
        return k;
    };
    const StatisticsFile f = fileOf({{500, 200}});
    const StatisticsViewModel withCriterion = buildStatisticsView(riskTask(1), f, criterion(1, 100), shell, QLatin1Char(','));
    // Risk variation with a criterion gives 25 rows, the 15 plus 10 the count comment names.
    ASSERT_EQ(withCriterion.Parameters.size(), 25); // rows 1-15 and 28-37
    EXPECT_EQ(withCriterion.Parameters[9].Key, QStringLiteral("t928"));
    // Risk level 2 is shown as 0,2.
    EXPECT_EQ(withCriterion.Parameters[22].Value, QStringLiteral("0,2"));
    EXPECT_EQ(withCriterion.Parameters[23].Value, QStringLiteral("<1>"));
    // The last row is the elapsed time from the file header.
    EXPECT_EQ(withCriterion.Parameters.last().Value, QStringLiteral("0:00:01.000"));
    EXPECT_EQ(withCriterion.Caption, QStringLiteral("t760 \"Houses\""));

    const StatisticsViewModel limited = buildStatisticsView(classTask(StatisticsClass::LimitedSaleTerm, 0, 0), f,
                                                            criterion(1, 100), shell, QLatin1Char(','));
    const QStringList k = keys(limited);
    // 21 rows for the limited-sale-term class, none of them criterion rows.
    ASSERT_EQ(k.size(), 12 + 6 + 3);
    EXPECT_TRUE(k.contains(QStringLiteral("t189 s73 (month)")));
    // Payback variant 0 shows shell text 515.
    EXPECT_EQ(limited.Parameters[17].Value, QStringLiteral("t515")); // payback: none
    EXPECT_FALSE(k.contains(QStringLiteral(" - t1008"))); // no criterion rows outside risk variation
    // Outside risk variation no best variant is chosen, though the one record's threshold 200
    // reaches 100.
    EXPECT_EQ(limited.BestVariant, 0);
}

TEST(StatisticsViewLoading, RefusesAFileThatFailsItsChecks)
{
    TestFolder folder;
    TaskFile task;
    task.Header = riskTask(2);
    // A task file with one type, two variants with 1e10 limits, two investment variants and one
    // type selection, which the loader accepts next to the statistics file.
    task.Header.TypeCount = 1;
    task.VariationLimits = {1e10, 1e10};
    task.InvestmentVariants = {{1, 0}, {2, 0}};
    task.TypeSelections = {{1, 0, 1}};
    folder.write(QStringLiteral("Data/ye_RISK01.dat"), encodeTaskFile(task));
    // Both files sit at this stem plus .dat and _stat.dat.
    const QString stem = folder.path(QStringLiteral("Data/ye_RISK01"));
    StatisticsFile f = fileOf({{500, 200}, {400, 100}});
    folder.write(QStringLiteral("Data/ye_RISK01_stat.dat"), encodeStatisticsFile(f));
    ASSERT_TRUE(loadStatisticsView(stem, {}, ShellTables{}, QLatin1Char(',')).ok());
    // 200 bytes is short of the 92 + 2 × 248 = 588 two variants need, so the statistics check
    // fails and loading is refused.
    folder.write(QStringLiteral("Data/ye_RISK01_stat.dat"), encodeStatisticsFile(f).left(200));
    EXPECT_FALSE(loadStatisticsView(stem, {}, ShellTables{}, QLatin1Char(',')).ok());
}

} // namespace
