// The statistics builder: one small solved task per class, the checks before
// a run, reproducibility across runs and thread counts, and the refusals.

#include "dbsi/dbsinames.h"
#include "stats/incomesimulation.h"
#include "stats/statisticsbuilder.h"
#include "stats/statisticsinputcheck.h"
#include "tests/support/numberedshell.h"
#include "tests/support/solvedtasks.h"
#include "tests/support/taskfixtures.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

#include <thread>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// Writes the fixture's task, database (and supplement) and a complete result
// with the given plans (quantity and sale variant per selection row).
void writeSolvedTask(const TestFolder &folder, const TaskFixture &fx, const QList<QList<std::pair<int, int>>> &plans,
                     int completed = 1)
{
    const TaskFile &t = fx.Task;
    const QString code = t.Header.TaskCode;
    folder.write(QStringLiteral("Data/ye_") + code + QStringLiteral(".dat"), encodeTaskFile(t));
    const QString cipher = t.Header.DbsiCipher;
    // The database goes under Dbsi with a name made from the task's cipher and the language suffix
    // eng. These are the same cipher and suffix that the requests in the tests use.
    folder.write(QStringLiteral("Dbsi/") + dbsiFileName(cipher, QStringLiteral("eng")), buildDbsiFile(fx.Database));
    // A supplement file is written only for fixtures that have one. Its name comes from
    // supplementCipher of the task's cipher and its SupplementCode, and it is built with the
    // database's revenue variant counts.
    if (fx.HasSupplement)
        folder.write(QStringLiteral("Dbsi/")
                         + supplementFileName(supplementCipher(cipher, t.Header.SupplementCode), QStringLiteral("eng")),
                     buildDbsiSupplementFile(fx.Supplement, revenueVariantCounts(fx.Database)));
    SolverResultFile r;
    r.Header.StatusText = blankStatusText();
    // Completed is 1 unless a caller passes 0, which the incomplete-result case uses to get
    // refused.
    r.Header.Completed = completed;
    // One plan per investment variant, each with an optimization cycle count of 7. Pair k gives
    // selection row k+1 its quantity and sale variant, and a negative quantity leaves that row an
    // empty PlanItem. For example, {{1, 0}, {-1, 0}} becomes PlanItem{1, 1, 0} and PlanItem{}.
    for (const auto &plan : plans) {
        r.OptimizationCycles << 7;
        QList<PlanItem> items;
        for (int k = 0; k < plan.size(); ++k)
            items << (plan[k].first < 0 ? PlanItem{} : PlanItem{k + 1, plan[k].first, plan[k].second});
        r.VariantPlans << items;
    }
    // The result is encoded with the task header's type and variant counts, so each plan list must
    // match them.
    folder.write(QStringLiteral("Data/ye_") + code + QStringLiteral("_out.dat"),
                 encodeSolverResult(r, t.Header.TypeCount, t.Header.VariantCount));
}

// A named statistics class with a solvable task, its database and the plans that writeSolvedTask
// turns into a complete result.
struct ClassCase {
    const char *name;
    StatisticsClass cls;
    TaskFixture fixture;
    QList<QList<std::pair<int, int>>> plans;
};

// The tests pick entries by index, so the order matters: 0 risk variation type 2, 1 risk variation
// type 5, 2 delayed start, 3 limited sale term, 4 limited sale term with markdown, 5 payback of
// the investment, 6 payback of the initial stock. Each call builds fresh copies that a test may
// edit.
QList<ClassCase> classCases()
{
    QList<ClassCase> out;
    {
        TaskFixture f = makeTaskFixture(2);
        out << ClassCase{"risk variation, type 2", StatisticsClass::RiskVariation, f,
                         {{{1, 0}, {2, 0}}, {{2, 0}, {0, 0}}, {{0, 0}, {3, 0}}, {{1, 0}, {-1, 0}}, {{2, 0}, {1, 0}}}};
    }
    {
        TaskFixture f = makeTaskFixture(5);
        out << ClassCase{"risk variation, type 5", StatisticsClass::RiskVariation, f,
                         {{{1, 0}, {2, 0}}, {{3, 0}, {0, 0}}, {{0, 0}, {2, 0}}, {{2, 0}, {1, 0}}, {{1, 0}, {1, 0}}}};
    }
    {
        TaskFixture f = makeTaskFixture(7);
        // A type-7 task becomes a delayed start with these header values. The range 1.0 to 1.5
        // with two values gives variant 1 the coefficient 1.5 and variant 2 the coefficient 1.0,
        // PaybackFixed 9 becomes each variant's PaybackTerm, and the incomes 20 and 50 belong to
        // types 1 and 2.
        f.Task.Header.ExploitationVariant = 2;
        f.Task.Header.StatisticsAllowed = 1;
        f.Task.Header.PaybackRangeMax = 1.5;
        f.Task.Header.PaybackRangeMin = 1.0;
        f.Task.Header.PaybackValueCount = 2;
        f.Task.Header.PaybackFixed = 9;
        f.Task.PaybackPeriodIncomes = {20, 50};
        out << ClassCase{"delayed start", StatisticsClass::DelayedStart, f, {{{2, 0}, {1, 0}}, {{0, 0}, {2, 0}}}};
    }
    {
        TaskFixture f = makeTaskFixture(3);
        // Payback is turned off and a sale term of 10 is set, which moves a type-3 task into the
        // limited-sale-term class.
        f.Task.Header.PaybackVariant = 0;
        f.Task.Header.MarkdownSale = 0;
        f.Task.Header.PaybackRangeMax = f.Task.Header.PaybackRangeMin = f.Task.Header.PaybackFixed = 0;
        f.Task.Header.PaybackValueCount = 0;
        f.Task.Header.SaleTerm = 10;
        out << ClassCase{"limited sale term, piece sales", StatisticsClass::LimitedSaleTerm, f,
                         {{{4, 1}, {2, 1}}, {{12, 2}, {0, 1}}}};
        // The ClassCase above already holds its own copy of the fixture, so turning markdown on
        // here changes only the next entry.
        f.Task.Header.MarkdownSale = 1;
        out << ClassCase{"limited sale term with markdown", StatisticsClass::LimitedSaleTerm, f,
                         {{{4, 1}, {2, 1}}, {{12, 2}, {0, 1}}}};
    }
    {
        // The type-3 fixture as made, with its payback condition. The builder test expects
        // PaybackTerm 12 and coefficients 0.8 and 0.6 for it.
        TaskFixture f = makeTaskFixture(3);
        out << ClassCase{"payback of the investment, piece sales", StatisticsClass::PaybackCondition, f,
                         {{{3, 1}, {1, 1}}, {{5, 2}, {2, 1}}}};
    }
    {
        TaskFixture f = makeTaskFixture(4);
        // Payback variant 2 with supplement 01 and a single payback value. That gives a
        // PaybackTerm equal to the range's maximum 6 and a required payback of half the own funds
        // (PaybackFixed 0.5).
        f.Task.Header.PaybackVariant = 2;
        f.Task.Header.SupplementCode = QStringLiteral("01");
        f.Task.Header.StatisticsAllowed = 1;
        f.Task.Header.PaybackRangeMax = 6;
        f.Task.Header.PaybackRangeMin = 2;
        f.Task.Header.PaybackValueCount = 1;
        f.Task.Header.PaybackFixed = 0.5;
        out << ClassCase{"payback of the initial stock, lot sales", StatisticsClass::PaybackCondition, f,
                         {{{0, 2}, {0, 1}}}};
    }
    return out;
}

// Positions are k*n/10 with halves rounded to even. For n = 105: k=1 gives 10.5, which becomes 10;
// k=3 gives 31.5, which becomes 32; k=7 gives 73.5, which becomes 74. For n = 115: k=1 gives 11.5,
// which becomes 12; k=3 gives 34.5, which becomes 34.
TEST(StatisticsQuantiles, PositionsRoundHalvesToEven)
{
    const QList<qint64> n105{10, 21, 32, 42, 52, 63, 74, 84, 94, 105};
    const QList<qint64> n115{12, 23, 34, 46, 58, 69, 80, 92, 104, 115};
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(quantilePosition(105, k), n105[k - 1]) << k;
        EXPECT_EQ(quantilePosition(115, k), n115[k - 1]) << k;
        EXPECT_EQ(quantilePosition(100000, k), 10000 * k) << k;
    }
}

// The order is that of a selection sort that swaps the first largest income to the front. With
// incomes 5, 5, 7, variant 3 is swapped with variant 1, giving 3, 2, 1, so equal incomes can leave
// their input order. Three equal incomes cause no swap, giving 1, 2, 3.
TEST(StatisticsVariantOrder, SelectionSortOrderOfEqualIncomes)
{
    const QList<std::pair<QList<double>, QList<int>>> cases{
        {{5, 5, 7}, {3, 2, 1}},
        {{1, 2, 3, 4}, {4, 3, 2, 1}},
        {{7, 7, 7}, {1, 2, 3}},
        {{3}, {1}},
    };
    for (const auto &[incomes, order] : cases) {
        QList<VariantStatistics> records;
        for (int i = 0; i < incomes.size(); ++i) {
            VariantStatistics v;
            v.VariantNo = i + 1;
            v.ExpectedIncome = incomes[i];
            records << v;
        }
        sortByExpectedIncome(records);
        QList<int> got;
        for (const VariantStatistics &v : records)
            got << v.VariantNo;
        EXPECT_EQ(got, order);
    }
}

TEST(StatisticsGenerator, FirstDrawsAndTables)
{
    // The two expectations fix the generator's first two values, each a 32-bit state divided by
    // 2^32.
    RandomGenerator g;
    EXPECT_EQ(g.next(), 1.0 / 4294967296.0);
    EXPECT_EQ(g.next(), (134775813.0 + 1) / 4294967296.0);
    // The first draw takes the first point of a row: lo + step.
    DbsiDistribution normal;
    normal.Kind = 2;
    normal.Parameters[0] = 1;
    normal.Parameters[1] = 1;
    const TableBuild b = riskVariationTable(normal);
    ASSERT_EQ(b.fault, TableFault::None);
    EXPECT_DOUBLE_EQ(b.table.points().front(), 6.000005 / 1000);
    EXPECT_DOUBLE_EQ(b.table.points().back(), 6.000005);
    EXPECT_DOUBLE_EQ(b.table.cumulative().back(), 1.0);
    EXPECT_EQ(b.table.draw(1.0 / 4294967296.0), b.table.points().front());
    // A draw above the last cumulative value takes the last point.
    DbsiDistribution discrete;
    // Values and probabilities alternate in Parameters. The listed cumulative values stop short of
    // 1, so 0.9999 is above them and takes the last point, 20.
    discrete.Kind = 5;
    discrete.Parameters = {10, 0.5, 20, 0.4995, 30, 0.000005, 0, 0};
    const TableBuild d = riskVariationTable(discrete);
    ASSERT_EQ(d.fault, TableFault::None);
    EXPECT_DOUBLE_EQ(d.table.points().back(), 20); // the third pair does not count
    EXPECT_EQ(d.table.draw(0.9999), 20);
    // A draw of 0.3 lies inside the first probability mass and gives a value within 0.011 of 10.
    EXPECT_NEAR(d.table.draw(0.3), 10, 0.011);
    // Parameters without a range, and tables with fewer than two points, are refused.
    DbsiDistribution uniform;
    uniform.Kind = 4;
    uniform.Parameters[0] = 5;
    uniform.Parameters[1] = 4;
    EXPECT_EQ(riskVariationTable(uniform).fault, TableFault::EmptyRange);
    // A parameter of 1e300 and a NaN parameter are both refused; the test checks only that some
    // fault is named.
    DbsiDistribution huge;
    huge.Kind = 1;
    huge.Parameters[0] = 1e300;
    EXPECT_NE(riskVariationTable(huge).fault, TableFault::None);
    DbsiDistribution nan;
    nan.Kind = 2;
    nan.Parameters[0] = std::nan("");
    EXPECT_NE(riskVariationTable(nan).fault, TableFault::None);
    EXPECT_EQ(interpolatedTable({{1, 1}}).fault, TableFault::TooFewPoints);
}

// Skipping n values lands where n draws land, from any state.
TEST(StatisticsGenerator, SkipLandsWhereTheDrawsLand)
{
    // For each start state, the drawn generator keeps advancing through n = 0, 1, 2, 3, 1000 and
    // 65537. Each comparison therefore starts from a later state, and one more value is taken by
    // the comparison itself.
    for (const quint64 start : {0ull, 1ull, 777ull}) {
        RandomGenerator drawn;
        for (quint64 i = 0; i < start; ++i)
            drawn.next();
        for (const quint64 n : {0ull, 1ull, 2ull, 3ull, 1000ull, 65537ull}) {
            RandomGenerator skipped = drawn;
            for (quint64 i = 0; i < n; ++i)
                drawn.next();
            skipped.skip(n);
            EXPECT_EQ(skipped.next(), drawn.next()) << start << " " << n;
        }
    }
}

TEST(StatisticsGenerator, DrawsTakeTheFirstPointReachingTheDraw)
{
    // The bucketed search gives exactly what a scan from the first point gives.
    auto scan = [](const DrawTable &t, double u) {
        for (size_t j = 0; j < t.cumulative().size(); ++j)
            if (t.cumulative()[j] >= u)
                return t.points()[j];
        return t.points().back();
    };
    DbsiDistribution normal;
    normal.Kind = 2;
    normal.Parameters[0] = 100;
    normal.Parameters[1] = 15;
    DbsiDistribution discrete;
    discrete.Kind = 5;
    discrete.Parameters = {1, 0.25, 2, 0.25, 3, 0.25, 4, 0.2495};
    // Four tables of different origin: a continuous distribution, a discrete one, one interpolated
    // from three points, and a request-interval table.
    const QList<DrawTable> tables{riskVariationTable(normal).table, riskVariationTable(discrete).table,
                                  interpolatedTable({{0, 0.2}, {4, 0.6}, {8, 1}}).table, requestIntervalTable(0.5).table};
    for (const DrawTable &t : tables) {
        RandomGenerator g;
        for (int i = 0; i < 200000; ++i) {
            const double u = g.next();
            ASSERT_EQ(t.draw(u), scan(t, u)) << u;
        }
        // Each cumulative value, the double just below it and the double just above it are tried.
        // These are the draws where a bucketed search could pick a neighbouring point.
        for (double c : t.cumulative())
            for (double u : {c, std::nextafter(c, 0.0), std::nextafter(c, 2.0)})
                ASSERT_EQ(t.draw(u), scan(t, u)) << u;
        EXPECT_EQ(t.draw(0.0), scan(t, 0.0));
    }
}

// 105 cycles make the quantile positions fall on halves, so the rounding shown in
// PositionsRoundHalvesToEven is used in real runs.
TEST(StatisticsBuilder, EveryClassAt105Cycles)
{
    // In this shell each text appears as t followed by its number, as the expected messages in
    // these tests show, so the messages are compared by text number.
    const ShellTables shell = numberedShell("t%1");
    for (const ClassCase &c : classCases()) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        writeSolvedTask(folder, c.fixture, c.plans);
        const TaskHeader &h = c.fixture.Task.Header;
        // The class is derived from the task header alone.
        EXPECT_EQ(statisticsClassOf(h), c.cls);
        const auto accepted = checkStatisticsRequest(folder.dir(), QStringLiteral("eng"), h.TaskCode,
                                                     QStringLiteral("105"), 1, shell);
        ASSERT_TRUE(accepted.ok()) << accepted.message().toStdString();
        const AcceptedRequest &check = *accepted;
        const auto run = runStatistics(check.Request, 0, shell);
        ASSERT_TRUE(run.ok()) << run.message().toStdString();
        const QByteArray image = folder.read(QStringLiteral("Data/ye_") + h.TaskCode + QStringLiteral("_stat.dat"));
        // The file is 92 bytes plus 248 per variant. For five variants that is 92 + 1240 = 1332
        // bytes.
        ASSERT_EQ(image.size(), 92 + 248 * h.VariantCount);
        const StatisticsFile &f = run->File;
        EXPECT_EQ(f.Header.SimulationCycles, 105);
        EXPECT_EQ(f.Header.MoneyUnit, QStringLiteral("RUB"));
        EXPECT_EQ(f.Header.TimeUnit, QStringLiteral("month"));
        for (int i = 0; i < f.Variants.size(); ++i) {
            const VariantStatistics &v = f.Variants[i];
            // Variants are stored by expected income, largest first.
            if (i > 0) {
                EXPECT_GE(f.Variants[i - 1].ExpectedIncome, v.ExpectedIncome);
            }
            // Each variant has ten quantiles with risk probabilities 0.1 to 1.0, and the threshold
            // incomes never fall from one to the next.
            const RiskQuantiles &q = *f.quantilesOf(v);
            for (int k = 0; k < 10; ++k) {
                EXPECT_EQ(q[size_t(k)].RiskProbability, (k + 1) / 10.0);
                if (k > 0) {
                    EXPECT_LE(q[size_t(k - 1)].ThresholdIncome, q[size_t(k)].ThresholdIncome);
                }
            }
            // The mean and the largest threshold carry the same adjustments.
            EXPECT_GE(q[9].ThresholdIncome, v.SimulatedMeanIncome - 1e-6);
            // Own funds are copied from the task's investment variant with the same number;
            // VariantNo counts from 1.
            EXPECT_EQ(v.OwnFunds, c.fixture.Task.InvestmentVariants[v.VariantNo - 1].OwnFunds);
            switch (c.cls) {
            case StatisticsClass::RiskVariation:
                // Risk variation takes its variation limit from the task, and its expected and
                // calculated means agree. It has no payback term and no required payback.
                EXPECT_EQ(v.ExpectedIncome, v.CalculatedMeanIncome);
                EXPECT_EQ(v.VariationLimit, c.fixture.Task.VariationLimits[v.VariantNo - 1]);
                EXPECT_EQ(v.PaybackTerm, 0);
                EXPECT_EQ(v.RequiredPayback, 0);
                break;
            case StatisticsClass::LimitedSaleTerm:
                EXPECT_EQ(v.CalculatedMeanIncome, v.ExpectedIncome);
                EXPECT_EQ(v.VariationLimit, 0);
                EXPECT_EQ(v.PaybackCoefficient, 0);
                break;
            case StatisticsClass::DelayedStart:
                // Term 9 is the header's PaybackFixed, and the coefficients are the two range
                // values. The required payback is the total cost times the coefficient, for
                // example 600 × 1.0 for variant 2.
                EXPECT_EQ(v.PaybackTerm, 9);
                EXPECT_EQ(v.PaybackCoefficient, v.VariantNo == 1 ? 1.5 : 1.0);
                EXPECT_EQ(v.RequiredPayback, v.TotalCost * v.PaybackCoefficient);
                break;
            case StatisticsClass::PaybackCondition:
                if (h.PaybackVariant == 2) {
                    EXPECT_EQ(v.TotalCost, 0);
                    EXPECT_EQ(v.PaybackTerm, 6); // one value: the range's maximum
                    EXPECT_EQ(v.RequiredPayback, v.OwnFunds * 0.5);
                } else {
                    EXPECT_EQ(v.PaybackTerm, 12);
                    EXPECT_EQ(v.PaybackCoefficient, v.VariantNo == 1 ? 0.8 : 0.6);
                }
                break;
            default:
                break;
            }
        }
    }
}

TEST(StatisticsBuilder, DelayedStartFiguresByHand)
{
    // Variant 2 buys two units of type 2 (income 12 per month, cost 300, payback
    // income 50): its start time table (0, 0.2) (4, 0.6) (8, 1) draws times in (0, 8].
    const ShellTables shell = numberedShell("t%1");
    // Entry 2 is the delayed start. One thread is used here.
    const ClassCase c = classCases()[2];
    TestFolder folder;
    writeSolvedTask(folder, c.fixture, c.plans);
    const auto check = checkStatisticsRequest(folder.dir(), QStringLiteral("eng"), QStringLiteral("FIXT07"),
                                              QStringLiteral("100"), 1, shell);
    ASSERT_TRUE(check.ok());
    const auto run = runStatistics(check->Request, 1, shell);
    ASSERT_TRUE(run.ok());
    // The variants are sorted by income, so variant 2 is found by its number, not by its position.
    const VariantStatistics *v2 = nullptr;
    for (const VariantStatistics &v : run->File.Variants)
        if (v.VariantNo == 2)
            v2 = &v;
    ASSERT_TRUE(v2);
    // Two units of type 2 give a cost of 2 × 300 = 600 and an expected income of 2 × 12 = 24. The
    // calculated mean is the payback income, 2 × 50 = 100.
    EXPECT_EQ(v2->TotalCost, 600);
    EXPECT_EQ(v2->ExpectedIncome, 24);
    EXPECT_EQ(v2->CalculatedMeanIncome, 100);
    // The first draw is the first grid point 0.008: 2 x 12 x (9 - 0.008); the largest start 8 gives 24.
    const RiskQuantiles &q = *run->File.quantilesOf(*v2);
    // 2 × 12 × (9 − 0.008) = 215.808.
    EXPECT_NEAR(q[9].ThresholdIncome, 2 * 12 * (9 - 0.008), 1e-9);
    EXPECT_GE(q[0].ThresholdIncome, 24 - 1e-9);
}

// Enough cycles that a variant is cut into parts on several threads (where
// every cycle draws the same count of values).
TEST(StatisticsBuilder, SameFileAcrossRunsAndThreadCounts)
{
    const ShellTables shell = numberedShell("t%1");
    // Each class runs five times at 30000 cycles, with thread counts 1, 1, 3, 4 and 0. The
    // repeated 1 checks that a run gives the same result twice; the other counts check that
    // splitting the work changes no figure.
    for (const ClassCase &c : classCases()) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        writeSolvedTask(folder, c.fixture, c.plans);
        const QString code = c.fixture.Task.Header.TaskCode;
        const auto check =
            checkStatisticsRequest(folder.dir(), QStringLiteral("eng"), code, QStringLiteral("30000"), 0, shell);
        ASSERT_TRUE(check.ok());
        QList<QByteArray> images;
        for (int threads : {1, 1, 3, 4, 0}) {
            ASSERT_TRUE(runStatistics(check->Request, threads, shell).ok());
            QByteArray image = folder.read(QStringLiteral("Data/ye_") + code + QStringLiteral("_stat.dat"));
            image.replace(8, 41, QByteArray(41, '\0')); // the elapsed time
            images << image;
        }
        // Every image, with its elapsed time blanked, must equal the first one byte for byte.
        for (const QByteArray &i : images)
            EXPECT_EQ(i, images.first());
    }
}

TEST(StatisticsBuilder, ChecksBeforeARun)
{
    const ShellTables shell = numberedShell("t%1");
    // One folder holds a solved risk task (FIXT02), a solved task whose statistics are not allowed
    // (FIXT06) and a task with no result file (FIXT05).
    TestFolder folder;
    const ClassCase risk = classCases()[0];
    writeSolvedTask(folder, risk.fixture, risk.plans);
    TaskFixture noStats = makeTaskFixture(6);
    writeSolvedTask(folder, noStats, {{{1, 0}, {1, 0}}});
    TaskFixture unsolved = makeTaskFixture(5);
    folder.write(QStringLiteral("Data/ye_FIXT05.dat"), encodeTaskFile(unsolved.Task));
    struct Case {
        const char *name;
        QString code, cycles;
        StatisticsRequestField field;
        QString message;
    };
    // Codes must be six characters without blanks. Cycles below 100 or above 100000 are refused,
    // and blank cycles are refused at the Cycles field with an empty message.
    const Case cases[] = {
        {"code of 5 characters", "FIXT0", "105", StatisticsRequestField::Code, "t403."},
        {"code with a blank", "FIXT 2", "105", StatisticsRequestField::Code, "t403."},
        {"cycles not a number", "FIXT02", "  ", StatisticsRequestField::Cycles, ""},
        {"99 cycles", "FIXT02", "99", StatisticsRequestField::Cycles, "t1664."},
        {"100001 cycles", "FIXT02", "100001", StatisticsRequestField::Cycles, "t1664."},
        {"no task file", "NOTASK", "100", StatisticsRequestField::Code, "t404 \"NOTASK\" t41."},
        {"no result", "FIXT05", "100", StatisticsRequestField::Code, "t404 \"FIXT05\" t42."},
        {"statistics not allowed", "FIXT06", "100000", StatisticsRequestField::Code, "t179 \"FIXT06\" t850."},
    };
    for (const Case &c : cases) {
        const auto r = checkStatisticsRequest(folder.dir(), QStringLiteral("eng"), c.code, c.cycles, 1, shell);
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_TRUE(r.failure().isAt(c.field)) << c.name;
        EXPECT_EQ(r.message(), c.message) << c.name;
    }
    // 100 and 100000 are accepted, and blanks around the number do not matter.
    for (const char *cycles : {"100", " 100000 "})
        EXPECT_TRUE(checkStatisticsRequest(folder.dir(), QStringLiteral("eng"), QStringLiteral("FIXT02"),
                                           QString::fromLatin1(cycles), 1, shell)
                        .ok());
}

TEST(StatisticsBuilder, RefusesWhatCannotBeSimulatedAndKeepsTheOldFile)
{
    const ShellTables shell = numberedShell("t%1");
    // Each case writes these bytes as the existing statistics file first. After the refusal the
    // file must still hold them.
    const QByteArray old("old statistics");
    struct Case {
        const char *name;
        ClassCase c;
        int completed;
        QString message;
    };
    // The type-5 risk task with its second distribution made kind 4 with 30 and 10 as parameters;
    // the refusal names that record, Plant B.
    ClassCase broken = classCases()[1];
    broken.fixture.Database.Distributions[1].Kind = 4;
    broken.fixture.Database.Distributions[1].Parameters[0] = 30;
    broken.fixture.Database.Distributions[1].Parameters[1] = 10;
    // The payback task whose first retail price in the second sale-variant row is infinite. The
    // database reader refuses it and names the file and the field.
    ClassCase badPrice = classCases()[5];
    badPrice.fixture.Database.SaleVariants[1][0].RetailPrice = std::numeric_limits<double>::infinity();
    ClassCase badVariant = classCases()[3];
    // The first plan row of the limited-sale-term task is given sale variant 5.
    badVariant.plans[0][0].second = 5; // type A has two sale variants
    const Case cases[] = {
        {"incomplete result", classCases()[0], 0, "t1655 \"FIXT02\" t1656."},
        {"uniform without a range", broken, 1, "t1657 \"Plant B\" t1658."},
        {"sale variant outside the record", badVariant, 1, "t1659 1 t1660."},
        // The database reader refuses a value no writer produces, naming it.
        {"infinite sale price", badPrice, 1, "t249 \"30_003_dbsi_eng.dat\" t1350 (RetailPrice, t1351 2): t1352."},
    };
    for (const Case &c : cases) {
        TestFolder folder;
        writeSolvedTask(folder, c.c.fixture, c.c.plans, c.completed);
        const QString code = c.c.fixture.Task.Header.TaskCode;
        const QString stat = QStringLiteral("Data/ye_") + code + QStringLiteral("_stat.dat");
        folder.write(stat, old);
        const auto check = checkStatisticsRequest(folder.dir(), QStringLiteral("eng"), code, QStringLiteral("100"), 1, shell);
        ASSERT_TRUE(check.ok()) << c.name;
        const auto run = runStatistics(check->Request, 0, shell);
        EXPECT_FALSE(run.ok()) << c.name;
        EXPECT_EQ(run.message(), c.message) << c.name;
        EXPECT_EQ(folder.read(stat), old) << c.name;
    }
    // A write that fails is reported.
    TestFolder folder;
    const ClassCase ok = classCases()[0];
    writeSolvedTask(folder, ok.fixture, ok.plans);
    folder.write(QStringLiteral("Data/ye_FIXT02_stat.dat/keep"), old);
    const auto check = checkStatisticsRequest(folder.dir(), QStringLiteral("eng"), QStringLiteral("FIXT02"),
                                              QStringLiteral("100"), 1, shell);
    ASSERT_TRUE(check.ok());
    const auto run = runStatistics(check->Request, 0, shell);
    EXPECT_FALSE(run.ok());
    EXPECT_TRUE(run.message().startsWith(QStringLiteral("t1650 \"ye_FIXT02_stat.dat\" t1654"))) << run.message().toStdString();
    EXPECT_EQ(folder.read(QStringLiteral("Data/ye_FIXT02_stat.dat/keep")), old);
}

TEST(StatisticsBuilder, CancelledRunWritesNothing)
{
    const ShellTables shell = numberedShell("t%1");
    TestFolder folder;
    const ClassCase c = classCases()[0];
    writeSolvedTask(folder, c.fixture, c.plans);
    const auto check = checkStatisticsRequest(folder.dir(), QStringLiteral("eng"), QStringLiteral("FIXT02"),
                                              QStringLiteral("100000"), 1, shell);
    StatisticsRunControl control;
    // Cancel is set before the run starts, so the run stops before writing anything.
    control.Cancel = true;
    ASSERT_TRUE(check.ok());
    const auto run = runStatistics(check->Request, 0, shell, &control);
    EXPECT_FALSE(run.ok());
    EXPECT_FALSE(folder.exists(QStringLiteral("Data/ye_FIXT02_stat.dat")));
}

// A cancel that comes while the workers run, some of them waiting for a
// cycle buffer of their variant, ends the run: every worker stops and nothing
// is written.
TEST(StatisticsBuilder, CancelWhileRunningStopsEveryWorker)
{
    const ShellTables shell = numberedShell("t%1");
    TestFolder folder;
    const ClassCase c = classCases()[0]; // five variants, each cut into parts
    writeSolvedTask(folder, c.fixture, c.plans);
    const QString code = c.fixture.Task.Header.TaskCode;
    const auto check =
        checkStatisticsRequest(folder.dir(), QStringLiteral("eng"), code, QStringLiteral("100000"), 0, shell);
    ASSERT_TRUE(check.ok());
    StatisticsRunControl control;
    // The canceller spins until the first cycle is counted, then asks for the cancel while the
    // eight workers are running.
    std::thread canceller([&] {
        while (control.CyclesDone.load() == 0)
            std::this_thread::yield();
        control.Cancel = true;
    });
    const auto run = runStatistics(check->Request, 8, shell, &control);
    canceller.join();
    EXPECT_FALSE(run.ok());
    // Fewer cycles done than planned shows that the run stopped early.
    EXPECT_LT(control.CyclesDone.load(), control.CyclesTotal.load());
    EXPECT_FALSE(folder.exists(QStringLiteral("Data/ye_") + code + QStringLiteral("_stat.dat")));
}

} // namespace

// Values whose work or figures cannot be bounded are refused before the run,
// naming the task, the type and the field; the old file stays.
TEST(StatisticsBuilder, RefusesValuesBeyondItsBoundsBeforeARun)
{
    // Each case edits a fresh copy of one ClassCase and runs with a request built by hand at
    // kMaxSimulationCycles, the most work a run can be given. The expected message is text 179
    // with the code and text 1675, followed by the field and, for a database value, text 1676 with
    // the record's name.
    const ShellTables shell = numberedShell("t%1");
    constexpr double huge = 1e308;
    constexpr qint32 most = std::numeric_limits<qint32>::max();
    struct Case {
        const char *name;
        int classCase;
        std::function<void(ClassCase &)> edit;
        QString tail;
    } cases[] = {
        {"type 3 sale term 1e308", 3, [](ClassCase &c) { c.fixture.Task.Header.SaleTerm = huge; }, " (SaleTerm)."},
        {"type 3 sale term 1e10", 3, [](ClassCase &c) { c.fixture.Task.Header.SaleTerm = 1e10; }, " (SaleTerm)."},
        {"sale term times request intensity", 3,
         [](ClassCase &c) {
             // The case name puts the limit on the product of the sale term and the request
             // intensity; the message names the intensity of Goods A.
             c.fixture.Task.Header.SaleTerm = 999999;
             c.fixture.Database.SaleVariants[0][0].RequestIntensity = 1;
         },
         ", t1676 \"Goods A\" (RequestIntensity)."},
        {"initial count 2^31-1", 3, [](ClassCase &c) { c.fixture.Task.TypeSelectionsEx[0].InitialCount = most; },
         ", t1676 \"Goods A\" (InitialCount)."},
        {"plan of 2^31-1 units", 3, [](ClassCase &c) { c.plans[0][1].first = most; }, ", t1676 \"Goods B\" (Quantity)."},
        {"risk variation plan of 11 units", 0, [](ClassCase &c) { c.plans[0][0].first = 11; },
         ", t1676 \"House A\" (Quantity)."},
        {"type 7 payback range minimum -1e308", 2,
         [](ClassCase &c) { c.fixture.Task.Header.PaybackRangeMin = -huge; }, " (PaybackRangeMin)."},
        {"type 2 sale term 1e308", 0, [](ClassCase &c) { c.fixture.Task.Header.SaleTerm = huge; }, " (SaleTerm)."},
        {"own funds -1e308", 0, [](ClassCase &c) { c.fixture.Task.InvestmentVariants[1].OwnFunds = -huge; },
         " (OwnFunds)."},
        {"database cost 1e308", 0, [](ClassCase &c) { c.fixture.Database.Records[1].Cost = huge; },
         ", t1676 \"House B\" (Cost)."},
        {"distribution parameter 1e308", 1,
         [](ClassCase &c) { c.fixture.Database.Distributions[0].Parameters[0] = huge; },
         ", t1676 \"Plant A\" (Parameters)."},
        {"sale price 1e308", 6, [](ClassCase &c) { c.fixture.Database.RevenueVariants[0][0].SalePrice = huge; },
         ", t1676 \"Share A\" (SalePrice)."},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        ClassCase c = classCases()[k.classCase];
        k.edit(c);
        TestFolder folder;
        writeSolvedTask(folder, c.fixture, c.plans);
        const QString code = c.fixture.Task.Header.TaskCode;
        const QString stat = QStringLiteral("Data/ye_") + code + QStringLiteral("_stat.dat");
        folder.write(stat, QByteArray("old"));
        // The request is filled field by field, with no call to checkStatisticsRequest, so the
        // refusal must come from runStatistics itself.
        StatisticsRequest request;
        request.ProgramDir = folder.dir();
        request.LanguageSuffix = QStringLiteral("eng");
        request.TaskCode = code;
        request.Cycles = kMaxSimulationCycles;
        const auto run = runStatistics(request, 1, shell);
        ASSERT_FALSE(run.ok());
        EXPECT_EQ(run.message(), QStringLiteral("t179 \"") + code + QStringLiteral("\" t1675") + k.tail);
        EXPECT_EQ(folder.read(stat), QByteArray("old"));
    }
}

// The writer never writes a file its reader refuses: at the edges it either
// writes one the reader takes back as written, or refuses and keeps the old one.
// Every kind of task the statistics are built for, saved by the task
// wizard's save and solved by the optimizer: the input check takes each, and
// a run builds its file.
TEST(StatisticsInputCheck, TakesEverySoundSolvedTask)
{
    // Each fixture is saved and solved by solveTaskFixture. It then has to pass the request check,
    // the reading and the check of its inputs, and a run. The file must hold one variant per
    // variant of the task.
    const ShellTables shell = numberedShell("t%1");
    for (NamedFixture &c : statisticsClassFixtures()) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        QList<TaskProtocolRecord> protocol;
        ASSERT_EQ(solveTaskFixture(folder, c.fixture, protocol, shell), QString());
        const TaskHeader &h = c.fixture.Task.Header;
        EXPECT_NE(statisticsClassOf(h), StatisticsClass::None);
        const auto accepted = checkStatisticsRequest(folder.dir(), QStringLiteral("eng"), h.TaskCode,
                                                     QStringLiteral("100"), 1, shell);
        ASSERT_TRUE(accepted.ok()) << accepted.message().toStdString();
        const auto inputs = readStatisticsInputs(accepted->Request, shell);
        ASSERT_TRUE(inputs.ok()) << inputs.message().toStdString();
        const Status checked = checkStatisticsInputs(*inputs, shell);
        EXPECT_TRUE(checked.ok()) << checked.message().toStdString();
        const auto run = runStatistics(accepted->Request, 1, shell);
        ASSERT_TRUE(run.ok()) << run.message().toStdString();
        EXPECT_EQ(run->File.Variants.size(), h.VariantCount);
    }
}

// Damaged files, as a disk fault or a hand edit leaves them, are refused
// before any work with what is wrong; no statistics file is written and an
// old one stays. A refusal the header shows is given by the request check
// already, before the window asks anything.
TEST(StatisticsInputCheck, RefusesDamagedFilesBeforeAnyWork)
{
    const ShellTables shell = numberedShell("t%1");
    const QList<NamedFixture> sound = statisticsClassFixtures();
    // Finds the sound fixture with the given code. A code that is not among them is reported as a
    // failure and gives an empty fixture.
    const auto fixture = [&sound](const char *code) {
        for (const NamedFixture &c : sound)
            if (c.fixture.Task.Header.TaskCode == QLatin1String(code))
                return c.fixture;
        ADD_FAILURE() << code;
        return TaskFixture{};
    };
    using TaskChange = std::function<void(TaskFile &)>;
    using ResultChange = std::function<void(SolverResultFile &)>;
    struct Case {
        const char *name;
        const char *code;
        TaskChange task;
        ResultChange result;
        bool otherDatabase;
        const char *message;
        bool byRequest; // the request check refuses it too
    };
    const Case cases[] = {
        {"type 2 with a payback variant", "ST2000", [](TaskFile &t) { t.Header.PaybackVariant = 1; }, {}, false,
         "t179 \"ST2000\" t850: t1751 (PaybackVariant 1 is not -1 in a task of type 2).", true},
        {"type 5 with the largest payback variant", "ST5000",
         [](TaskFile &t) { t.Header.PaybackVariant = 2147483647; }, {}, false,
         "t179 \"ST5000\" t850: t1751 (PaybackVariant 2147483647 is not -1 in a task of type 5).", true},
        {"delayed start with a payback variant", "ST7200", [](TaskFile &t) { t.Header.PaybackVariant = 20001; }, {},
         false, "t179 \"ST7200\" t850: t1751 (PaybackVariant 20001 is not -1 in a task of type 7).", true},
        {"piece sales with the sale mode of type 2", "ST3100", [](TaskFile &t) { t.Header.SaleMode = 1; }, {}, false,
         "t179 \"ST3100\" t850: t1751 (SaleMode 1 is not 2 in a task of type 3).", true},
        {"database of another type", "ST2000", {}, {}, true, "t179 \"ST2000\" t850: t1752.", false},
        {"selection beyond the database", "ST5000", [](TaskFile &t) { t.TypeSelections[1].RecordNo = 3; }, {}, false,
         "t179 \"ST5000\" t850: t1753 2 t1754 3, t1755.", false},
        {"delayed start's selection beyond the database", "ST7200",
         [](TaskFile &t) { t.TypeSelections[0].RecordNo = 7; }, {}, false,
         "t179 \"ST7200\" t850: t1753 1 t1754 7, t1755.", false},
        {"lot sale variant beyond its record", "ST4100", {},
         [](SolverResultFile &r) { r.VariantPlans[0][1] = PlanItem{2, 1, 2}; }, false, "t1659 1 t1660.", false},
        {"piece sale variant 0", "ST3000", {},
         [](SolverResultFile &r) { r.VariantPlans[0][0] = PlanItem{1, 1, 0}; }, false, "t1659 1 t1660.", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        TaskFixture f = fixture(c.code);
        QList<TaskProtocolRecord> protocol;
        ASSERT_EQ(solveTaskFixture(folder, f, protocol, shell), QString());
        const QString code = QLatin1String(c.code);
        const QString taskFile = QStringLiteral("Data/ye_") + code + QStringLiteral(".dat");
        const QString resultFile = QStringLiteral("Data/ye_") + code + QStringLiteral("_out.dat");
        const TaskHeader &h = f.Task.Header;
        // The solved task and result are decoded, edited and encoded again. The result needs the
        // original header's type and variant counts for both directions.
        if (c.task) {
            auto task = decodeTaskFile(folder.read(taskFile));
            ASSERT_TRUE(task.ok());
            c.task(*task);
            folder.write(taskFile, encodeTaskFile(*task));
        }
        if (c.result) {
            auto result = decodeSolverResult(folder.read(resultFile), h.TypeCount, h.VariantCount);
            ASSERT_TRUE(result.ok());
            c.result(*result);
            folder.write(resultFile, encodeSolverResult(*result, h.TypeCount, h.VariantCount));
        }
        // A type-5 database is written under this task's database code, so the file is found but
        // belongs to another type.
        if (c.otherDatabase) {
            DbsiDatabase other = makeTaskFixture(5).Database;
            other.Header.Code = f.Database.Header.Code;
            folder.write(QStringLiteral("Dbsi/") + dbsiFileName(h.DbsiCipher, QStringLiteral("eng")),
                         buildDbsiFile(other));
        }
        const QString stat = QStringLiteral("Data/ye_") + code + QStringLiteral("_stat.dat");
        const QByteArray old("old statistics");
        folder.write(stat, old);

        const auto check = checkStatisticsRequest(folder.dir(), QStringLiteral("eng"), code, QStringLiteral("100"), 1,
                                                  shell);
        // The request check must agree with byRequest. When it refuses, its message is the run's
        // own message and it points at the code field.
        EXPECT_EQ(check.ok(), !c.byRequest);
        if (c.byRequest) {
            EXPECT_EQ(check.message().toStdString(), c.message);
            EXPECT_TRUE(check.failure().isAt(StatisticsRequestField::Code));
        }
        StatisticsRunControl control;
        // runStatistics is called even where the request check refused, so the run repeats the
        // same refusal with the same message and without having been checked.
        const auto run = runStatistics({folder.dir(), QStringLiteral("eng"), code, 100, 1}, 1, shell, &control);
        ASSERT_FALSE(run.ok());
        EXPECT_EQ(run.message().toStdString(), c.message);
        EXPECT_EQ(control.CyclesTotal.load(), 0); // refused before any cycle
        EXPECT_EQ(folder.read(stat), old);
    }
}

TEST(StatisticsFile, WriterAtTheEdgesWritesWhatTheReaderTakesOrRefuses)
{
    const ShellTables shell = numberedShell("t%1");
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char *name;
        std::function<void(StatisticsFile &)> edit;
        bool written;
    } cases[] = {
        {"largest finite figures", [](StatisticsFile &f) { f.Variants[0].TotalCost = std::numeric_limits<double>::max();
                                                           f.Quantiles[0][9].ThresholdIncome = -std::numeric_limits<double>::max(); }, true},
        {"smallest figures", [](StatisticsFile &f) { f.Variants[0].ExpectedIncome = std::numeric_limits<double>::denorm_min(); }, true},
        {"cycles at the ends", [](StatisticsFile &f) { f.Header.SimulationCycles = kMaxSimulationCycles; }, true},
        {"infinite required payback", [](StatisticsFile &f) { f.Variants[1].RequiredPayback = -inf; }, false},
        {"infinite expected income", [](StatisticsFile &f) { f.Variants[0].ExpectedIncome = inf; }, false},
        {"not a number", [](StatisticsFile &f) { f.Variants[0].SimulatedMeanIncome = std::nan(""); }, false},
        {"infinite threshold", [](StatisticsFile &f) { f.Quantiles[1][0].ThresholdIncome = inf; }, false},
        {"cycles below the least", [](StatisticsFile &f) { f.Header.SimulationCycles = kMinSimulationCycles - 1; }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StatisticsFile f;
        // A base file with two variants and the least cycle count, whose quantiles carry risk
        // probabilities 0.1 to 1.0, is what each case edits.
        f.Header.SimulationCycles = kMinSimulationCycles;
        for (int v = 1; v <= 2; ++v) {
            VariantStatistics s;
            s.VariantNo = v;
            f.Variants << s;
            RiskQuantiles q;
            for (int k = 0; k < kRiskQuantileCount; ++k)
                q[size_t(k)].RiskProbability = (k + 1) / 10.0;
            f.Quantiles << q;
        }
        c.edit(f);
        TestFolder folder;
        folder.write(QStringLiteral("Data/ye_EDGE01_stat.dat"), QByteArray("old"));
        const QString path = folder.path(QStringLiteral("Data/ye_EDGE01_stat.dat"));
        const Status written = writeStatisticsFile(path, f, shell);
        EXPECT_EQ(written.ok(), c.written) << written.message().toStdString();
        // A file that was written must read back equal to what went in. A refused one must give
        // the write-failure message with the file name, and the old bytes must stay.
        if (c.written) {
            const auto back = readStatisticsFile(path, 2, shell);
            ASSERT_TRUE(back.ok()) << back.message().toStdString();
            EXPECT_EQ(*back, f);
        } else {
            EXPECT_TRUE(written.message().startsWith(QStringLiteral("t1650 \"ye_EDGE01_stat.dat\" t1654 (")));
            EXPECT_EQ(folder.read(QStringLiteral("Data/ye_EDGE01_stat.dat")), QByteArray("old"));
        }
    }
}
