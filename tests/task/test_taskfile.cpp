// The task file codec: sizes per task type, a byte image built field by field,
// round trips of every task type, refused files, the option and payback rules
// and the mode visibility of tasks.

#include "task/taskfile.h"

#include "dbsi/distribution.h"

#include "tests/support/taskfixtures.h"
#include "tests/support/testfolder.h"

#include "tests/support/rawimage.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include <QtEndian>
#include <cstring>

namespace {




} // namespace

// With h = 2 and N = 3: type 1 is 248 + 32 + 36 = 316, type 2 is 280 + 48 + 36 = 364, type 3 is
// 248 + 32 + 96 = 376, and type 7 is 248 + 32 + 60 = 340.
TEST(TaskFile, SizePerTaskType)
{
    // h = 2 variants, N = 3 types.
    struct {
        int type;
        qint64 size;
    } cases[] = {{1, 316}, {6, 316}, {2, 364}, {5, 364}, {3, 376}, {4, 376}, {7, 340}};
    for (const auto &c : cases) {
        EXPECT_EQ(taskFileSize(c.type, 2, 3), c.size) << c.type;
        // And what the encoder writes for each fixture matches the formula.
        const TaskFixture f = makeTaskFixture(c.type);
        const int h = f.Task.Header.VariantCount, n = f.Task.Header.TypeCount;
        // Per task type, the formula uses the base size, the bytes per variant and the bytes per
        // type.
        const qint64 formula = c.type == 1 || c.type == 6   ? 248 + 16 * h + 12 * n
                             : c.type == 2 || c.type == 5 ? 280 + 24 * h + 12 * n
                             : c.type == 3 || c.type == 4 ? 248 + 16 * h + 32 * n
                                                          : 248 + 16 * h + 20 * n;
        TaskFile t = f.Task;
        if (c.type == 7)
            t.PaybackPeriodIncomes = QList<double>(n, 1.5);
        EXPECT_EQ(encodeTaskFile(t).size(), formula) << c.type;
    }
    // Task types outside 1..7 have no size, and -1 is returned.
    EXPECT_EQ(taskFileSize(0, 1, 1), -1);
    EXPECT_EQ(taskFileSize(8, 1, 1), -1);
}

TEST(TaskFile, ByteImageOfAType2Task)
{
    TaskFile t;
    TaskHeader &h = t.Header;
    h.LocalizationMode = 3;
    h.TaskCode = QStringLiteral("AB12cd");
    h.TaskName = QStringLiteral("Test");
    h.TaskType = 2;
    h.DbsiCipher = QStringLiteral("20_005");
    h.TypeCount = 1;
    h.VariantCount = 1;
    h.CreditRate = 7.5;
    h.RoundingMode = 2;
    h.Tact = 100;
    h.ScaleFactor = 0.5;
    h.RevenueDistribution = 2;
    h.Objective = 1;
    h.VariableYield = 1;
    h.ExploitationVariant = -1;
    h.SaleMode = 1;
    h.SaleTermAccounting = -1;
    h.UnitsPerRequest = -1;
    h.PaybackVariant = -1;
    h.SaleTerm = 3;
    h.MarkdownSale = 0;
    h.MaxUnsoldProbability = 0.25;
    h.PaybackRangeMax = 0.9;
    h.PaybackRangeMin = 0.5;
    h.PaybackValueCount = 5;
    h.PaybackFixed = 12;
    h.PhaseStateCount = 345;
    h.StatisticsAllowed = 1;
    h.DbsiCorrection = -1;
    t.RiskLimits = {2, 0.2, 0.8, 3};
    t.VariationLimits = {1e10};
    t.InvestmentVariants = {{1500, 250}};
    t.TypeSelections = {{4, 1, 6}};

    // 248 header bytes, 32 for the risk limits, 8 for one variation limit, 16 for one investment
    // variant, and 12 for one type selection.
    QByteArray e(248 + 32 + 8 + 16 + 12, '\0');
    putInt32(e, 0, 3);
    // Text slots are written by putSlot at offsets 4, 11 and 88; bytes not written here stay zero.
    putSlot(e, 4, "AB12cd");
    putSlot(e, 11, "Test");
    putInt32(e, 84, 2);
    putSlot(e, 88, "20_005");
    putInt32(e, 100, 1);
    putInt32(e, 104, 1);
    putReal(e, 112, 7.5);
    putInt32(e, 120, 2);
    putReal(e, 128, 100);
    putReal(e, 136, 0.5);
    putInt32(e, 144, 2);
    putInt32(e, 148, 1);
    putInt32(e, 152, 1);
    putInt32(e, 156, -1);
    putInt32(e, 160, 1);
    putInt32(e, 164, -1);
    putInt32(e, 168, -1);
    putInt32(e, 172, -1);
    putReal(e, 176, 3);
    putReal(e, 192, 0.25);
    putReal(e, 200, 0.9);
    putReal(e, 208, 0.5);
    putInt32(e, 216, 5);
    putReal(e, 224, 12);
    putInt32(e, 232, 345);
    putInt32(e, 236, 1);
    putInt32(e, 240, -1);
    // The risk limits follow the header: an int32, two reals at 256 and 264, and an int32 at 272.
    putInt32(e, 248, 2);
    putReal(e, 256, 0.2);
    putReal(e, 264, 0.8);
    putInt32(e, 272, 3);
    putReal(e, 280, 1e10);
    putReal(e, 288, 1500);
    putReal(e, 296, 250);
    // The type selection is three int32 values.
    putInt32(e, 304, 4);
    putInt32(e, 308, 1);
    putInt32(e, 312, 6);
    EXPECT_EQ(encodeTaskFile(t).toHex(), e.toHex());

    const auto back = decodeTaskFile(e);
    ASSERT_TRUE(back.ok()) << back.message().toStdString();
    EXPECT_EQ(*back, t);
}

TEST(TaskFile, EveryTaskTypeRoundTripsWithZeroPads)
{
    for (int type = 1; type <= 7; ++type) {
        TaskFile t = makeTaskFixture(type).Task;
        // Type 7 needs its per-type incomes and type 4 a supplement code before the round trip can
        // compare whole files.
        if (type == 7)
            t.PaybackPeriodIncomes = {6.25, 30};
        if (type == 4)
            t.Header.SupplementCode = QStringLiteral("01");
        // Text slots keep Cyrillic names through Windows-1251.
        t.Header.TaskName = QString::fromUtf8("Задача %1").arg(type);
        const QByteArray image = encodeTaskFile(t);
        const auto back = decodeTaskFile(image);
        ASSERT_TRUE(back.ok()) << type << back.message().toStdString();
        EXPECT_EQ(*back, t) << type;
        // These bytes are the alignment gaps between header fields, and every type must write them
        // as zero.
        for (int off : {82, 83, 98, 99, 108, 109, 110, 111, 124, 125, 126, 127, 188, 189, 190, 191, 220, 221, 222, 223,
                        244, 245, 246, 247})
            EXPECT_EQ(image[off], '\0') << type << " offset " << off;
        // The first 248 bytes decode into a header without the body.
        const auto head = decodeTaskHeader(image.left(248));
        ASSERT_TRUE(head.ok());
        EXPECT_EQ(*head, t.Header);
    }
}

TEST(TaskFile, RefusesFilesItCannotTrust)
{
    const QByteArray good = encodeTaskFile(makeTaskFixture(1).Task);
    // Each case patches a fresh copy of the good type 1 image.
    auto patched = [&](int off, qint32 v) {
        QByteArray b = good;
        putInt32(b, off, v);
        return b;
    };
    struct Case {
        const char *name;
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"header only", good.left(248)},
        {"header cut", good.left(247)},
        {"task type 0", patched(84, 0)},
        {"task type 8", patched(84, 8)},
        {"no types", patched(100, 0)},
        {"1001 types", patched(100, 1001)},
        {"negative types", patched(100, -3)},
        {"huge type count", patched(100, 0x7fffffff)},
        {"no variants", patched(104, 0)},
        {"17 variants", patched(104, 17)},
        {"one byte short", good.chopped(1)},
        {"one byte more", good + QByteArray(1, '\0')},
        {"type 3 layout on a type 1 body", patched(84, 3)},
    };
    for (const Case &c : cases) {
        const auto out = decodeTaskFile(c.data);
        EXPECT_FALSE(out.ok()) << c.name;
        EXPECT_FALSE(out.message().isEmpty()) << c.name;
    }
}

// Values the task wizard never writes are refused by the reader, each named
// with its field (the lists show such a task as damaged instead of its values).
TEST(TaskFile, RefusesValuesOutOfTheirRange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        int type;
        std::function<void(TaskFile &)> damage;
        const char *message;
    } cases[] = {
        {1, [](TaskFile &t) { t.Header.RoundingMode = 9; }, "RoundingMode 9 is not 0 to 2"},
        {1, [](TaskFile &t) { t.Header.LocalizationMode = 999; }, "LocalizationMode 999 is not 0 to 12"},
        {1, [](TaskFile &t) { t.TypeSelections[0].RecordNo = -4; }, "RecordNo of type 1 -4 is not 1 to 1000"},
        {3, [](TaskFile &t) { t.TypeSelectionsEx[0].RecordNo = 0; }, "RecordNo of type 1 0 is not 1 to 1000"},
        {1, [=](TaskFile &t) { t.InvestmentVariants[0].OwnFunds = nan; }, "OwnFunds of variant 1 is not a finite number"},
        {2, [=](TaskFile &t) { t.VariationLimits.last() = -nan; }, "VariationLimits of variant"},
        {1, [=](TaskFile &t) { t.Header.Tact = std::numeric_limits<double>::infinity(); }, "Tact is not a finite number"},
        {7, [=](TaskFile &t) { t.PaybackPeriodIncomes = {nan, 1.0}; }, "PaybackPeriodIncomes of type 1 is not a finite number"},
        {4, [=](TaskFile &t) { t.TypeSelectionsEx[0].Markdown = nan; }, "Markdown of type 1 is not a finite number"},
    };
    for (const Case &c : cases) {
        TaskFile t = makeTaskFixture(c.type).Task;
        c.damage(t);
        // The encoder writes whatever values it is given; only the checked decode judges their
        // range.
        const auto out = decodeTaskFile(encodeTaskFile(t));
        EXPECT_FALSE(out.ok()) << c.message;
        EXPECT_TRUE(out.message().startsWith(QLatin1String(c.message))) << out.message().toStdString();
        // A caller that judges the values itself reads the task as it is.
        EXPECT_TRUE(decodeTaskFile(encodeTaskFile(t), TaskValues::Unchecked).ok()) << c.message;
    }
}

TEST(TaskFile, ReadsFromTheProgramFolder)
{
    TestFolder folder;
    TaskFile t = makeTaskFixture(5).Task;
    folder.write(QStringLiteral("Data/ye_FIXT05.dat"), encodeTaskFile(t));
    // chopped(4) removes the four-character ".dat" ending, because the readers take the path
    // without it.
    const QString stem = taskFilePath(folder.dir(), QStringLiteral("FIXT05")).chopped(4);
    const auto back = readTaskFile(stem);
    ASSERT_TRUE(back.ok()) << back.message().toStdString();
    EXPECT_EQ(*back, t);
    const auto head = readTaskHeaderFile(stem);
    ASSERT_TRUE(head.ok());
    // The fixture for task type 5 has 5 variants.
    EXPECT_EQ(head->VariantCount, 5);
    EXPECT_FALSE(readTaskFile(stem + QStringLiteral("X")).ok());
    EXPECT_FALSE(readTaskHeaderFile(stem + QStringLiteral("X")).ok());
}

TEST(TaskFile, OptionRuleHoldsForEveryFixtureAndCatchesBreaks)
{
    for (int type = 1; type <= 7; ++type) {
        const TaskFixture f = makeTaskFixture(type);
        // Every fixture header must pass the rule, or the tests built on those fixtures would
        // start from tasks the readers refuse.
        EXPECT_TRUE(satisfiesOptionRule(f.Task.Header)) << type;
        // The fixture databases hold the moments the wizard stores for their rows.
        for (const DbsiDistribution &d : f.Database.Distributions) {
            const DistributionMoments m = distributionMoments(d.Kind, d.Parameters);
            EXPECT_DOUBLE_EQ(d.Mean, m.Mean) << type;
            EXPECT_DOUBLE_EQ(d.VariationCoefficient, m.VariationCoefficient) << type;
        }
    }
    struct {
        int type;
        void (*change)(TaskHeader &);
    } breaks[] = {
        {1, [](TaskHeader &h) { h.Objective = 2; }},
        {2, [](TaskHeader &h) { h.SaleMode = 2; }},
        {3, [](TaskHeader &h) { h.UnitsPerRequest = 2; }},
        {4, [](TaskHeader &h) { h.SaleTermAccounting = -1; }},
        {4, [](TaskHeader &h) { h.PaybackVariant = 3; }},
        {5, [](TaskHeader &h) { h.ExploitationVariant = 0; }},
        {6, [](TaskHeader &h) { h.VariableYield = 1; }},
        {7, [](TaskHeader &h) { h.ExploitationVariant = 3; }},
        {7, [](TaskHeader &h) { h.TaskType = 9; }},
    };
    for (const auto &b : breaks) {
        // Each break changes one header field of a valid fixture so that the rule fails.
        TaskHeader h = makeTaskFixture(b.type).Task.Header;
        b.change(h);
        EXPECT_FALSE(satisfiesOptionRule(h)) << b.type;
    }
}

// The rule as the readers give it: the first option field outside what the
// task type takes, with its value and the values the type takes.
TEST(TaskFile, OptionRuleBreachNamesTheFirstFieldOutsideTheTaskType)
{
    // No fixture gives a breach, which shows up as an empty string.
    for (int type = 1; type <= 7; ++type)
        EXPECT_EQ(optionRuleBreach(makeTaskFixture(type).Task.Header), QString()) << type;
    struct {
        int type;
        void (*change)(TaskHeader &);
        const char *reason;
    } breaks[] = {
        {2, [](TaskHeader &h) { h.PaybackVariant = 1; }, "PaybackVariant 1 is not -1 in a task of type 2"},
        {3, [](TaskHeader &h) { h.SaleMode = 1; }, "SaleMode 1 is not 2 in a task of type 3"},
        {7, [](TaskHeader &h) { h.ExploitationVariant = 3; }, "ExploitationVariant 3 is not 1 or 2 in a task of type 7"},
        {4, [](TaskHeader &h) { h.PaybackVariant = 3; }, "PaybackVariant 3 is not 0 to 2 in a task of type 4"},
        {4, [](TaskHeader &h) { h.SaleTermAccounting = -1; }, "SaleTermAccounting -1 is not 1 or 2 in a task of type 4"},
        {6, [](TaskHeader &h) { h.VariableYield = 1; }, "VariableYield 1 is not 0 in a task of type 6"},
        // The first field in the header's order is named.
        {1, [](TaskHeader &h) { h.UnitsPerRequest = 2; h.Objective = 2; }, "Objective 2 is not 1 in a task of type 1"},
        {5, [](TaskHeader &h) { h.TaskType = 0; }, "task type 0 is not 1 to 7"},
        // Values at the ends of the field.
        {5, [](TaskHeader &h) { h.PaybackVariant = 2147483647; }, "PaybackVariant 2147483647 is not -1 in a task of type 5"},
        {7, [](TaskHeader &h) { h.ExploitationVariant = -2147483647 - 1; },
         "ExploitationVariant -2147483648 is not 1 or 2 in a task of type 7"},
    };
    for (const auto &b : breaks) {
        TaskHeader h = makeTaskFixture(b.type).Task.Header;
        b.change(h);
        EXPECT_EQ(optionRuleBreach(h), QString::fromLatin1(b.reason)) << b.type;
        EXPECT_FALSE(satisfiesOptionRule(h)) << b.type;
    }
    // Every answer the rule admits for the sale types, and the delayed start.
    for (int type = 3; type <= 4; ++type)
        for (int accounting = 1; accounting <= 2; ++accounting)
            for (int payback = 0; payback <= 2; ++payback) {
                TaskHeader h = makeTaskFixture(type).Task.Header;
                h.SaleTermAccounting = accounting;
                h.PaybackVariant = payback;
                // Sale tasks accept either accounting with any of paybacks 0 to 2, which is 12
                // combinations in total.
                EXPECT_EQ(optionRuleBreach(h), QString()) << type << accounting << payback;
            }
    TaskHeader delayed = makeTaskFixture(7).Task.Header;
    delayed.ExploitationVariant = 2;
    // Type 7 accepts exploitation variants 1 and 2.
    EXPECT_EQ(optionRuleBreach(delayed), QString());
}

TEST(TaskFile, PaybackRule)
{
    TaskHeader h = makeTaskFixture(3).Task.Header; // PaybackVariant 1
    EXPECT_TRUE(hasPaybackParameter(h));
    // For task types 3 and 4, payback 1 varies the coefficient and payback 2 does not, while
    // payback 0 has no payback parameter.
    EXPECT_TRUE(paybackCoefficientVaries(h));
    h.PaybackVariant = 2;
    EXPECT_FALSE(paybackCoefficientVaries(h));
    h.PaybackVariant = 0;
    EXPECT_FALSE(hasPaybackParameter(h));
    TaskHeader seven = makeTaskFixture(7).Task.Header; // ExploitationVariant 1
    EXPECT_TRUE(hasPaybackParameter(seven));
    EXPECT_FALSE(paybackCoefficientVaries(seven));
    seven.ExploitationVariant = 2;
    // In type 7 the coefficient varies with exploitation 2 and stays the same with exploitation 1.
    EXPECT_TRUE(paybackCoefficientVaries(seven));

    h.PaybackRangeMax = 0.9;
    h.PaybackRangeMin = 0.5;
    h.PaybackValueCount = 1;
    // A value count of 1 repeats PaybackRangeMax for all three variants.
    EXPECT_EQ(paybackSweep(h, 3), (QList<double>{0.9, 0.9, 0.9}));
    h.PaybackValueCount = 5;
    // Five values from 0.9 down to 0.5 give a step of (0.9 - 0.5) / 4 = 0.1.
    const QList<double> sweep = paybackSweep(h, 5);
    const double expected[] = {0.9, 0.8, 0.7, 0.6, 0.5};
    ASSERT_EQ(sweep.size(), 5);
    for (int v = 0; v < 5; ++v)
        EXPECT_NEAR(sweep[v], expected[v], 1e-12) << v;
    // Repeated subtraction, not Max - v x step.
    double running = 0.9;
    for (int v = 0; v < 5; ++v) {
        // Exact equality with the running subtraction, since v x step can differ from it in the
        // last bits.
        EXPECT_EQ(sweep[v], running);
        running -= 0.1;
    }
}

TEST(TaskFile, ModeVisibility)
{
    TestFolder folder;
    TaskFile t = makeTaskFixture(1).Task;
    t.Header.LocalizationMode = 3;
    folder.write(QStringLiteral("Data/ye_FIXT01.dat"), encodeTaskFile(t));
    const QString code = QStringLiteral("FIXT01");
    // Mode 12 lists every task; any other mode lists only tasks whose file carries that
    // localization mode, here 3.
    EXPECT_TRUE(taskVisible(folder.dir(), 12, code));
    EXPECT_FALSE(taskVisible(folder.dir(), 4, code));
    EXPECT_TRUE(taskVisible(folder.dir(), 3, code));
    // A missing file or a code that cannot name a file is not listed, except under mode 12.
    EXPECT_FALSE(taskVisible(folder.dir(), 3, QStringLiteral("NONE01")));
    // A code that contains a path step is refused before any file is looked up.
    EXPECT_FALSE(taskVisible(folder.dir(), 3, QStringLiteral("../x01")));
    EXPECT_TRUE(taskVisible(folder.dir(), 12, QStringLiteral("NONE01")));
}
