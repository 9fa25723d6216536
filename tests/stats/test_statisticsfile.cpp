// The statistics file: the layout field by field, and the refusals of the reader.

#include "frame/binio.h"
#include "stats/statisticsfile.h"
#include "tests/support/rawimage.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Records run from variant number `variants` down to 1, while quantile blocks run from 1 up, so
// block index is the variant number minus one and differs from record position. Every value is
// derived from the variant number so each field can be found in the encoded bytes. The header is
// cycle count 105 (read back as SimulationCycles), SameParameters 1, elapsed time, currency and
// period.
StatisticsFile sample(int variants)
{
    StatisticsFile f;
    f.Header = {105, 1, QStringLiteral("0:00:00.125"), QStringLiteral("RUB"), QStringLiteral("month")};
    for (int v = variants; v >= 1; --v) {
        VariantStatistics s;
        s.VariantNo = v;
        s.OwnFunds = 1000 * v;
        s.Credit = 10 * v;
        s.TotalCost = 900;
        s.ExpectedIncome = 50.5 * v;
        s.VariationLimit = -0.5;
        s.PaybackTerm = 12;
        s.PaybackCoefficient = 0.8;
        s.RequiredPayback = 720;
        s.CalculatedMeanIncome = 1.25 * v;
        s.SimulatedMeanIncome = 1.5 * v;
        f.Variants << s;
    }
    for (int v = 1; v <= variants; ++v) {
        RiskQuantiles q;
        for (int k = 1; k <= 10; ++k)
            q[size_t(k - 1)] = {k / 10.0, 100.0 * v + k};
        f.Quantiles << q;
    }
    return f;
}

TEST(StatisticsFile, LayoutIsFieldByField)
{
    const QByteArray image = encodeStatisticsFile(sample(1));
    // 340 bytes is a 92-byte header, one 88-byte variant record and one block of ten 16-byte
    // quantiles; each further variant adds 88 + 160 = 248.
    ASSERT_EQ(image.size(), 340);
    ByteReader r(image);
    // The header holds two int32 values (cycle count, SameParameters), then three length-prefixed
    // text slots starting at bytes 8, 49 and 70. Bytes left over after a text are zero, as byte 91
    // shows.
    EXPECT_EQ(r.int32(), 105);
    EXPECT_EQ(r.int32(), 1);
    EXPECT_EQ(quint8(image[8]), 11); // length of the elapsed-time slot
    EXPECT_EQ(image.mid(9, 11), QByteArray("0:00:00.125"));
    EXPECT_EQ(quint8(image[49]), 3);
    EXPECT_EQ(image.mid(50, 3), QByteArray("RUB"));
    EXPECT_EQ(quint8(image[70]), 5);
    EXPECT_EQ(image[91], '\0');
    // The record opens with the variant number and a zero int32, then ten reals from byte 8:
    // OwnFunds at +8, ExpectedIncome at +32, SimulatedMeanIncome at +80.
    r.seek(92);
    EXPECT_EQ(r.int32(), 1);
    EXPECT_EQ(r.int32(), 0); // pad
    EXPECT_EQ(r.real(), 1000);
    r.seek(92 + 32);
    EXPECT_EQ(r.real(), 50.5);
    r.seek(92 + 80);
    EXPECT_EQ(r.real(), 1.5);
    // Skips the one record and nine quantile pairs to reach the last pair of variant 1:
    // probability 1.0, threshold 110.
    r.seek(92 + 88 + 9 * 16);
    EXPECT_EQ(r.real(), 1.0);
    EXPECT_EQ(r.real(), 110);
}

TEST(StatisticsFile, RoundTripKeepsFileOrderAndFindsQuantilesByNumber)
{
    const StatisticsFile f = sample(16);
    const QByteArray image = encodeStatisticsFile(f);
    // 92 + 16 × 248 = 4060.
    ASSERT_EQ(image.size(), 4060);
    const auto back = decodeStatisticsFile(image, 16, ShellTables{});
    ASSERT_TRUE(back.ok()) << back.message().toStdString();
    EXPECT_EQ(*back, f);
    EXPECT_EQ(back->Variants.first().VariantNo, 16);
    // The first record is variant 16, yet its quantiles are looked up by number (block 15), giving
    // 100·16 + 1.
    EXPECT_EQ((*back->quantilesOf(back->Variants.first()))[0].ThresholdIncome, 1601);
}

TEST(StatisticsFile, ReaderRefusesWhatItCannotTrust)
{
    ShellTables shell;
    // The refusal messages are built from shell texts 1650 to 1653, so only those slots are
    // filled.
    shell.texts = QStringList(1700);
    shell.texts[1650] = QStringLiteral("The statistics file");
    shell.texts[1651] = QStringLiteral("does not fit");
    shell.texts[1652] = QStringLiteral("bad variant");
    shell.texts[1653] = QStringLiteral("bad cycles");
    const QByteArray good = encodeStatisticsFile(sample(3));
    QByteArray repeated = good;
    ByteWriter two;
    two.int32(2);
    // Offset 92 + 176 is the variant number of the third record, changed from 1 to 2.
    repeated.replace(92 + 88 * 2, 4, two.data()); // variant numbers 3, 2, 2
    QByteArray outside = good;
    ByteWriter nine;
    nine.int32(9);
    outside.replace(92, 4, nine.data());
    QByteArray fewCycles = good;
    ByteWriter cycles;
    cycles.int32(99);
    // Cycle count 99 replaces 105 in the first header int32; 105 passes while 99 is refused.
    fewCycles.replace(0, 4, cycles.data());
    struct Case {
        const char *name;
        QByteArray image;
        int variants;
        const char *reason;
    };
    // Size mismatches either way, an expected count above what the file holds and a header-only
    // file with zero variants all count as not fitting, the last even though its 92 bytes match
    // the zero-variant size.
    const Case cases[] = {
        {"one byte short", good.left(good.size() - 1), 3, "does not fit"},
        {"one byte long", good + QByteArray(1, '\0'), 3, "does not fit"},
        {"more variants than the task", good, 4, "does not fit"},
        {"no variants", good.left(92), 0, "does not fit"},
        {"repeated variant", repeated, 3, "bad variant"},
        {"variant out of range", outside, 3, "bad variant"},
        {"too few cycles", fewCycles, 3, "bad cycles"},
    };
    for (const Case &c : cases) {
        const auto r = decodeStatisticsFile(c.image, c.variants, shell, QStringLiteral("ye_T_stat.dat"));
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_TRUE(r.message().contains(QLatin1String(c.reason))) << c.name << ": " << r.message().toStdString();
        // Each message opens with shell text 1650 and the quoted file name, then the reason.
        EXPECT_TRUE(r.message().startsWith(QStringLiteral("The statistics file \"ye_T_stat.dat\""))) << c.name;
    }
    // The header reader needs all 92 header bytes; 91 is refused.
    EXPECT_FALSE(decodeStatisticsHeader(good.left(91), shell).ok());
    EXPECT_TRUE(decodeStatisticsHeader(good.left(92), shell).ok());
}

// Values the statistics builder never writes are refused with the file and
// the field named; a file as the builder writes it (empty quantile blocks
// included) is read.
TEST(StatisticsFile, ReaderRefusesValuesOutOfTheirRange)
{
    ShellTables shell;
    shell.texts = QStringList(1700);
    shell.texts[1650] = QStringLiteral("The statistics file");
    shell.texts[1350] = QStringLiteral("holds a value out of its range");
    // SameParameters 0 and an all-default quantile block must still be read, since the builder
    // writes both.
    StatisticsFile zeros = sample(2);
    zeros.Header.SameParameters = 0;
    zeros.Quantiles[1] = RiskQuantiles{};
    ASSERT_TRUE(decodeStatisticsFile(encodeStatisticsFile(zeros), 2, shell).ok());

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QByteArray good = encodeStatisticsFile(sample(3)); // records of variants 3, 2, 1
    // Quantile blocks start at 92 + 3 × 88 = 356, one 160-byte block per variant in number order,
    // so block 1 belongs to variant 2.
    const int quantiles = 92 + 88 * 3;
    // Each case overwrites one field, an int32 when real is false and a double otherwise; detail
    // is the text expected in parentheses. For example 92 + 88 + 32 is ExpectedIncome of the
    // second record, variant 2, and quantiles + 320 the first probability of variant 3, whose NaN
    // the message prints as nan.
    struct Case {
        int at;
        bool real;
        double value;
        const char *detail;
    } cases[] = {
        {4, false, 2, "SameParameters 2 is not 0 or 1"},
        {4, false, -1, "SameParameters -1 is not 0 or 1"},
        {92 + 8, true, nan, "OwnFunds of variant 3 is not a finite number"},
        {92 + 88 + 32, true, inf, "ExpectedIncome of variant 2 is not a finite number"},
        {92 + 88 * 2 + 80, true, -inf, "SimulatedMeanIncome of variant 1 is not a finite number"},
        {92 + 88 * 2 + 48, true, nan, "PaybackTerm of variant 1 is not a finite number"},
        {quantiles + 160 + 16 * 3, true, 1.5, "RiskProbability of variant 2 1.5 is not 0 to 1"},
        {quantiles, true, -0.1, "RiskProbability of variant 1 -0.1 is not 0 to 1"},
        {quantiles + 160 * 2, true, nan, "RiskProbability of variant 3 nan is not 0 to 1"},
        {quantiles + 8, true, inf, "ThresholdIncome of variant 1 is not a finite number"},
    };
    for (const Case &c : cases) {
        QByteArray b = good;
        if (c.real)
            putReal(b, c.at, c.value);
        else
            putInt32(b, c.at, qint32(c.value));
        const auto r = decodeStatisticsFile(b, 3, shell, QStringLiteral("ye_T_stat.dat"));
        ASSERT_FALSE(r.ok()) << c.detail;
        // The message is the file prefix, shell text 1350, then the detail in parentheses and a
        // full stop.
        EXPECT_EQ(r.message(), QStringLiteral("The statistics file \"ye_T_stat.dat\" holds a value out of its range (")
                                   + QLatin1String(c.detail) + QStringLiteral(")."));
    }
}

TEST(StatisticsFile, WriterReplacesWholeAndReaderReadsBack)
{
    TestFolder folder;
    // The path is the folder's Data subfolder with ye_, the task code and _stat.dat.
    const QString path = statisticsFilePath(folder.dir(), QStringLiteral("ABC123"));
    EXPECT_TRUE(path.endsWith(QStringLiteral("/Data/ye_ABC123_stat.dat")));
    ASSERT_TRUE(writeStatisticsFile(path, sample(2), ShellTables{}).ok());
    const auto back = readStatisticsFile(path, 2, ShellTables{});
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(*back, sample(2));
    EXPECT_EQ(readStatisticsHeader(path, ShellTables{})->SimulationCycles, 105);
    // A missing file yields an error result rather than an empty file.
    EXPECT_FALSE(readStatisticsFile(path + QStringLiteral(".none"), 2, ShellTables{}).ok());
    // A file far longer than any task's statistics is refused unread.
    folder.write(QStringLiteral("Data/ye_BIG000_stat.dat"), QByteArray(1 << 20, '\1'));
    // The name BIG000 matches the pattern statisticsFilePath builds, so the reader finds the 1 MiB
    // file.
    EXPECT_FALSE(readStatisticsFile(statisticsFilePath(folder.dir(), QStringLiteral("BIG000")), 2, ShellTables{}).ok());
}

} // namespace
