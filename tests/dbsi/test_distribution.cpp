// Distribution rows: the checks in their order with their messages, and the
// moments stored for an accepted row.
#include "dbsi/distribution.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

// Placed in Qt's namespace so gtest finds it by argument lookup and prints QString values as
// quoted text in failure output.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// The shell is loaded once for all tests. If loading fails, the tables are empty, and the
// assertion at the start of the row test catches that before any message comparison.
const ShellTables &shell()
{
    static const ShellTables t = [] {
        auto loaded = LoadLanguageShell(builtShellPath(QStringLiteral("eng")), QStringLiteral("eng"));
        return loaded ? *loaded : ShellTables{};
    }();
    return t;
}

// Expected message forms. A is a shell text plus a full stop. B adds the mode group word "one",
// the source name RE and text 33. C adds RE, text 238 and the threshold ratio written with a
// decimal comma.
QString A(int n)
{
    return shell().text(n) + ".";
}
QString B(int n)
{
    return shell().text(n) + " one RE ...\" " + shell().text(33) + ".";
}
QString C(int n, const char *ratio)
{
    return shell().text(n) + " RE " + shell().text(238) + " (=" + ratio + ").";
}

// One row to check: its distribution kind, task type, database kind, threshold ratio and cell
// texts, plus the expected message. For an accepted row it also holds the expected mean and
// coefficient of variation.
struct Row {
    qint32 kind;
    qint32 taskType;
    qint32 dbsiKind;
    double ratio;
    const char *cost;
    const char *income;
    QStringList params;
    const char *stock;
    QString message;      // empty = accepted
    double mean = 0;
    double cv = 0;
    const char *description = "Flat";
};

// The comma is the decimal separator, so "12,5" parses while "1.5" is refused as income.
Result<DistributionRow> check(const Row &r)
{
    DistributionRowTexts t{QString::fromUtf8(r.description), QString::fromLatin1(r.cost),
                           QString::fromLatin1(r.income), r.params, QString::fromLatin1(r.stock)};
    DistributionRowContext ctx;
    ctx.Kind = r.kind;
    ctx.TaskType = r.taskType;
    ctx.DbsiKind = r.dbsiKind;
    ctx.ThresholdRatio = r.ratio;
    ctx.Separator = QLatin1Char(',');
    ctx.SourceShortName = QStringLiteral("RE");
    ctx.ModeGroupWord1 = QStringLiteral("one");
    return checkDistributionRow(t, ctx, shell());
}

} // namespace

TEST(DistributionRows, ChecksInOrderAndMoments)
{
    // An empty text 444 would mean the shell failed to load, and every expected message would then
    // be built from blanks.
    ASSERT_FALSE(shell().text(444).isEmpty());
    // Value and probability pairs. The mean is 50·0,25 + 100·0,5 + 150·0,25 = 100. The variance is
    // 0,25·2500 + 0,25·2500 = 1250, so the coefficient is √1250/100 ≈ 0,354.
    const QStringList discrete{"50", "0,25", "100", "0,5", "150", "0,25", "0", "0"};
    // Worked bounds from the rows. A cost of 0,00000001 is accepted but 0,000000009 is refused.
    // With cost 1000 and ratio 0,1, a kind-1 value of 99,99 is refused and 100 accepted. Kind 2
    // reads its second parameter as a percentage: 15 gives 0,15. Kind 4 is uniform: 90 to 110
    // gives a standard deviation of 20/(2√3). Kind 5 probabilities summing to 1,05 are refused. A
    // bad parameter is reported before any stock problem, and stock is checked only when the
    // database kind is 1, so "junk" passes with kind 0.
    const Row rows[] = {
        // every kind first: description, cost, income (TaskType 2)
        {1, 2, 0, 0, "10", "1", {"5"}, "", A(626), 0, 0, "  "},
        {1, 2, 0, 0, "", "1", {"x"}, "", B(630)},
        {1, 2, 0, 0, "abc", "1", {"5"}, "", B(499)},
        {1, 2, 0, 0, "0", "1", {"5"}, "", B(444)},
        {1, 2, 0, 0, "0,000000009", "1", {"5"}, "", B(444)},
        {1, 2, 0, 0, "0,00000001", "1", {"5"}, "", {}, 5, 0},
        {1, 2, 0, 0, "0,01", "", {"5"}, "", A(631)},
        {1, 2, 0, 0, "0,01", "1.5", {"5"}, "", A(500)},
        {1, 2, 0, 0, "0,01", "-1", {"5"}, "", A(453)},
        // kind 1
        {1, 2, 0, 0, "10", "1", {""}, "", A(623)},
        {1, 2, 0, 0, "10", "1", {"x"}, "", A(493)},
        {1, 2, 0, 0, "10", "1", {"-0,1"}, "", A(450)},
        {1, 2, 0, 0, "10", "0", {"0"}, "", A(464)},
        {1, 2, 0, 0, "10", "5", {"0"}, "", {}, 0, 0},
        {1, 5, 0, 0.1, "1000", "", {""}, "", A(625)},
        {1, 5, 0, 0.1, "1000", "", {"z"}, "", A(495)},
        {1, 5, 0, 0.1, "1000", "", {"99,99"}, "", C(832, "0,1")},
        {1, 5, 0, 0.1, "1000", "", {"100"}, "", {}, 100, 0},
        // kind 2
        {2, 2, 0, 0, "10", "0", {"100", "15"}, "", {}, 100, 0.15},
        {2, 2, 0, 0, "10", "0", {"0", "15"}, "", A(443)},
        {2, 5, 0, 0, "10", "", {"0", "15"}, "", A(443)},
        {2, 2, 0, 0, "10", "0", {"", "15"}, "", A(627)},
        {2, 2, 0, 0, "10", "0", {"m", "15"}, "", A(496)},
        {2, 2, 0, 0, "10", "0", {"100", ""}, "", A(629)},
        {2, 2, 0, 0, "10", "0", {"100", "s"}, "", A(498)},
        {2, 2, 0, 0, "10", "0", {"100", "-1"}, "", A(452)},
        {2, 2, 0, 0, "10", "0", {"100", "0"}, "", {}, 100, 0},
        {2, 5, 0, 0.5, "200", "", {"99,99", "1"}, "", C(833, "0,5")},
        {2, 5, 0, 0.5, "200", "", {"100", "1"}, "", {}, 100, 0.01},
        // kind 3
        {3, 2, 0, 0, "10", "0", {"80", "20"}, "", {}, 100, 0.2},
        {3, 2, 0, 0, "10", "0", {"", "20"}, "", A(620)},
        {3, 2, 0, 0, "10", "0", {"a", "20"}, "", A(490)},
        {3, 2, 0, 0, "10", "0", {"-1", "20"}, "", A(449)},
        {3, 2, 0, 0, "10", "0", {"80", ""}, "", A(628)},
        {3, 2, 0, 0, "10", "0", {"80", "d"}, "", A(497)},
        {3, 2, 0, 0, "10", "0", {"80", "-1"}, "", A(451)},
        {3, 2, 0, 0, "10", "0", {"0", "0"}, "", A(483)},
        {3, 5, 0, 0.1, "1000", "", {"50", "40"}, "", C(838, "0,1")},
        // a zero mean let through by a zero threshold: coefficient 0, not NaN
        {3, 5, 0, 0, "1", "", {"0", "0"}, "", {}, 0, 0},
        // kind 4
        {4, 2, 0, 0, "10", "0", {"90", "110"}, "", {}, 100, 20 / (200 * std::sqrt(3.0))},
        {4, 2, 0, 0, "10", "0", {"110", "90"}, "", A(459)},
        {4, 2, 0, 0, "10", "0", {"100", "100"}, "", {}, 100, 0},
        {4, 2, 0, 0, "10", "0", {"", "1"}, "", A(620)},
        {4, 2, 0, 0, "10", "0", {"1", ""}, "", A(618)},
        {4, 2, 0, 0, "10", "0", {"1", "b"}, "", A(488)},
        {4, 2, 0, 0, "10", "0", {"1", "-5"}, "", A(448)},
        {4, 2, 0, 0, "10", "0", {"0", "0"}, "", A(462)},
        {4, 5, 0, 0.1, "1000", "", {"90", "100"}, "", C(837, "0,1")},
        {4, 5, 0, 0, "1", "", {"0", "0"}, "", {}, 0, 0},
        // kind 5
        {5, 2, 0, 0, "10", "0", discrete, "", {}, 100, std::sqrt(1250.0) / 100},
        {5, 2, 0, 0, "10", "0", {"50", "0,25", "100", "0,5", "150", "0,3", "0", "0"}, "",
         shell().text(882) + " RE " + shell().text(396) + "."},
        {5, 2, 0, 0, "10", "0", {"50", "x", "100", "0,5", "150", "", "0", "0"}, "", A(611)},
        {5, 5, 0, 0, "10", "", {"50", "x", "100", "0,5", "150", "", "0", "0"}, "", A(612)},
        {5, 2, 0, 0, "10", "0", {"50", "-1", "100", "0,5", "150", "x", "0", "0"}, "", A(481)},
        {5, 5, 0, 0, "10", "", {"50", "0,25", "100", "0,5", "150", "0,25", "0", "p"}, "", A(482)},
        {5, 2, 0, 0, "10", "0", {"50", "0,25", "100", "0,5", "150", "0,25", "-1", "0"}, "", A(447)},
        {5, 5, 0, 0, "10", "", {"-50", "0,25", "100", "0,5", "150", "0,25", "0", "0"}, "", A(446)},
        {5, 2, 0, 0, "10", "0", {"0", "0,25", "0", "0,5", "0", "0,25", "0", "0"}, "",
         shell().text(836) + " one RE " + shell().text(33) + "."},
        {5, 5, 0, 0.5, "1000", "", discrete, "",
         shell().text(835) + " one RE " + shell().text(34) + " RE " + shell().text(238) + " (=0,5)."},
        {5, 5, 0, 0, "1", "", {"0", "0,25", "0", "0,5", "0", "0,25", "0", "0"}, "", {}, 0, 0},
        // the stock of a limited database comes last
        {1, 2, 1, 0, "10", "1", {"5"}, "-1", A(454)},
        {1, 2, 1, 0, "10", "1", {"5"}, " ", A(636)},
        {1, 2, 1, 0, "10", "1", {"5"}, "1,5", A(505)},
        {1, 2, 1, 0, "10", "1", {"5"}, "7", {}, 5, 0},
        {1, 2, 1, 0, "10", "1", {"-5"}, "", A(450)},
        {1, 2, 0, 0, "10", "1", {"5"}, "junk", {}, 5, 0},
    };
    for (const Row &r : rows) {
        const QString where = QStringLiteral("kind %1 type %2 cost %3 params %4")
                                  .arg(r.kind)
                                  .arg(r.taskType)
                                  .arg(QString::fromLatin1(r.cost), r.params.join(QLatin1Char(' ')));
        const Result<DistributionRow> res = check(r);
        // The full message must match, and a row is accepted exactly when the expected message is
        // empty.
        EXPECT_EQ(res.message(), r.message) << qPrintable(where);
        EXPECT_EQ(res.ok(), r.message.isEmpty()) << qPrintable(where);
        if (res.ok()) {
            EXPECT_EQ(res->Distribution.Kind, r.kind);
            EXPECT_NEAR(res->Distribution.Mean, r.mean, 1e-12) << qPrintable(where);
            EXPECT_NEAR(res->Distribution.VariationCoefficient, r.cv, 1e-12) << qPrintable(where);
        }
    }
    // For an accepted row, the cost 12,5 is stored as 12.5 and the stock as the integer 7. The
    // unused second parameter of kind 1 stays 0.
    const Row stocked{1, 2, 1, 0, "12,5", "1", {"5"}, "7", {}};
    const Result<DistributionRow> res = check(stocked);
    ASSERT_TRUE(res.ok());
    EXPECT_EQ(res->Stock, 7);
    EXPECT_EQ(res->Cost, 12.5);
    EXPECT_EQ(res->Income, 1);
    EXPECT_EQ(res->Distribution.Parameters[0], 5);
    EXPECT_EQ(res->Distribution.Parameters[1], 0);
}

TEST(DistributionMoments, NeverInfinityOrNaN)
{
    using P = std::array<double, kDistributionParameters>;
    struct Case {
        qint32 kind;
        P p;
        double mean, cv;
    };
    // Edge cases that must stay finite. Kind 1 passes a negative value through as the mean. A zero
    // mean gives coefficient 0, and so does the unknown kind 9. A subnormal mean with a huge
    // spread is expected to give coefficient 0.
    const Case cases[] = {
        {1, P{42}, 42, 0},
        {1, P{-3}, -3, 0},
        {2, P{100, 15}, 100, 0.15},
        {2, P{0, 15}, 0, 0},
        {3, P{80, 20}, 100, 0.2},
        {3, P{0, 0}, 0, 0},
        {4, P{90, 110}, 100, 20 / (200 * std::sqrt(3.0))},
        {4, P{0, 0}, 0, 0},
        {4, P{-5, 5}, 0, 0},
        {5, P{50, 0.25, 100, 0.5, 150, 0.25, 0, 0}, 100, std::sqrt(1250.0) / 100},
        {5, P{0, 0.25, 0, 0.5, 0, 0.25, 0, 0}, 0, 0},
        // a probability just below zero leaves a negative variance: counted as 0
        {5, P{1, 1, 5, -5e-9, 0, 0, 0, 0}, 1 - 2.5e-8, 0},
        {9, P{1, 2}, 0, 0},
        {2, P{1e-320, 1e300}, 1e-320, 0},
    };
    for (const Case &c : cases) {
        const DistributionMoments m = distributionMoments(c.kind, c.p);
        EXPECT_TRUE(std::isfinite(m.Mean) && std::isfinite(m.VariationCoefficient)) << c.kind;
        EXPECT_NEAR(m.Mean, c.mean, 1e-12) << c.kind;
        // The first parameter is printed so that failing cases of the same kind can be told apart.
        EXPECT_NEAR(m.VariationCoefficient, c.cv, 1e-12) << c.kind << " " << c.p[0];
    }
}
