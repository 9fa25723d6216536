// The solver input codec: byte images of each body kind built field by field
// at their offsets, round trips, and files the decoder must refuse.

#include "task/solverinputfile.h"

#include "tests/support/rawimage.h"

#include <gtest/gtest.h>

#include <QtEndian>
#include <cstring>

namespace {



// Fills every header field; the option and sale fields start at -1 and 0, and the stochastic
// builders below override the ones their body kind uses.
SolverInputHeader baseHeader(int n, int h)
{
    SolverInputHeader hd;
    hd.LocalizationMode = 3;
    hd.TypeCount = n;
    hd.VariantCount = h;
    hd.CreditRate = 12.5;
    hd.RoundingMode = 1;
    hd.MoneyUnit = 50;
    hd.Objective = 1;
    hd.VariableYield = 0;
    hd.ExploitationVariant = -1;
    hd.SaleMode = -1;
    hd.SaleTermAccounting = -1;
    hd.UnitsPerRequest = -1;
    hd.PaybackVariant = -1;
    hd.SaleTerm = 0;
    hd.MarkdownSale = 0;
    hd.MaxUnsoldProbability = 0;
    return hd;
}

// The 96-byte header image written by hand.
QByteArray headerImage(const SolverInputHeader &h)
{
    // Int32 fields take 4 bytes and reals start on 8-byte boundaries, so bytes 12, 28, 68 and 84,
    // each four wide, stay zero as padding.
    QByteArray b(96, '\0');
    putInt32(b, 0, h.LocalizationMode);
    putInt32(b, 4, h.TypeCount);
    putInt32(b, 8, h.VariantCount);
    putReal(b, 16, h.CreditRate);
    putInt32(b, 24, h.RoundingMode);
    putReal(b, 32, h.MoneyUnit);
    putInt32(b, 40, h.Objective);
    putInt32(b, 44, h.VariableYield);
    putInt32(b, 48, h.ExploitationVariant);
    putInt32(b, 52, h.SaleMode);
    putInt32(b, 56, h.SaleTermAccounting);
    putInt32(b, 60, h.UnitsPerRequest);
    putInt32(b, 64, h.PaybackVariant);
    putReal(b, 72, h.SaleTerm);
    putInt32(b, 80, h.MarkdownSale);
    putReal(b, 88, h.MaxUnsoldProbability);
    return b;
}

QByteArray trailerImage(const QByteArray &latinName)
{
    // Trailer: a length byte followed by the name's Latin-1 bytes, with zero fill up to 25 bytes
    // in total.
    QByteArray b(25, '\0');
    b[0] = char(latinName.size());
    std::memcpy(b.data() + 1, latinName.constData(), size_t(latinName.size()));
    return b;
}

SolverInputFile simpleFile()
{
    SolverInputFile f;
    f.Header = baseHeader(2, 1);
    f.OwnFundsUnits = {40};
    f.CreditUnits = {7};
    // No variation limit; the encoder writes it as the real 1e10.
    f.VariationLimits = {kNoVariationLimit};
    f.SimpleTypes = {{0, 3, 150.5, 1000}, {1, 2, 80, 500.25}};
    f.TypeVariationCoefficients = {0, 0};
    f.ShellFileName = QStringLiteral("Shell (YE 2.2).eng");
    return f;
}

// Piece sale (accounting 1) with two purchase steps, the second open-ended (upper bound 0), and
// one sale variant.
SolverInputFile pieceSaleFile()
{
    SolverInputFile f;
    f.Header = baseHeader(1, 1);
    f.Header.SaleMode = 2;
    f.Header.SaleTermAccounting = 1;
    f.Header.UnitsPerRequest = 1;
    f.Header.PaybackVariant = 1;
    f.Header.SaleTerm = 6;
    f.Header.MarkdownSale = 1;
    f.OwnFundsUnits = {10};
    f.CreditUnits = {0};
    f.PaybackCoefficient = {0.8};
    f.PaybackTargetUnits = {8};
    f.PaybackTerm = {12};
    f.PieceSaleTypes = {{2, 1, 0, 5, 2, 1, 0.5}};
    f.PurchaseVariants = {{{1, 3, 20}, {4, 0, 18}}};
    f.SaleVariants = {{{30, 0.25, 0}}};
    f.ShellFileName = QStringLiteral("Shell (YE 2.2).rus");
    return f;
}

// Lot sale under accounting 2: one revenue variant whose point count of 2 matches the two
// sale-time points given below it.
SolverInputFile lotSaleFile()
{
    SolverInputFile f;
    f.Header = baseHeader(1, 1);
    f.Header.SaleMode = 2;
    f.Header.SaleTermAccounting = 2;
    f.Header.UnitsPerRequest = 2;
    f.Header.PaybackVariant = 0;
    f.Header.SaleTerm = 4;
    f.Header.MaxUnsoldProbability = 0.1;
    f.OwnFundsUnits = {100};
    f.CreditUnits = {5};
    f.LotSaleTypes = {{0, 1, 3, 200, 2.5, 1, 0}};
    f.RevenueVariants = {{{260, 0, 2}}};
    f.SaleTimePoints = {{{{1, 0.5}, {2, 1}}}};
    f.ShellFileName = QStringLiteral("Shell (YE 2.2).eng");
    return f;
}

} // namespace

TEST(SolverInputFile, SimpleBodyByteImage)
{
    const SolverInputFile f = simpleFile();
    QByteArray expected = headerImage(f.Header);
    // Own funds and credit as two int32 (8), the variation limit real (8), two simple types of 24
    // bytes each, and two zero coefficient reals (16).
    QByteArray body(8 + 8 + 2 * 24 + 16, '\0');
    putInt32(body, 0, 40);
    putInt32(body, 4, 7);
    putReal(body, 8, 1e10);
    putInt32(body, 16, 0);
    putInt32(body, 20, 3);
    putReal(body, 24, 150.5);
    putReal(body, 32, 1000);
    putInt32(body, 40, 1);
    putInt32(body, 44, 2);
    putReal(body, 48, 80);
    putReal(body, 56, 500.25);
    // two zero coefficients of variation follow
    expected += body + trailerImage("Shell (YE 2.2).eng");
    const QByteArray image = encodeSolverInput(f);
    // 96 + 8 + 8 + 48 + 16 + 25 = 201 bytes.
    EXPECT_EQ(image.size(), 96 + 8 * 1 + 8 * 1 + 24 * 2 + 8 * 2 + 25);
    EXPECT_EQ(image.toHex(), expected.toHex());
}

TEST(SolverInputFile, PieceSaleBodyByteImage)
{
    const SolverInputFile f = pieceSaleFile();
    QByteArray expected = headerImage(f.Header);
    // variants (8) + payback arrays (20) + type (32) + two steps (32) + one sale variant (24)
    QByteArray body(8 + 20 + 32 + 32 + 24, '\0');
    putInt32(body, 0, 10);
    putInt32(body, 4, 0);
    // The payback arrays take 20 bytes with no padding: coefficient real, target int32, term real
    // at body offset 20.
    putReal(body, 8, 0.8);
    putInt32(body, 16, 8);
    putReal(body, 20, 12);
    // The piece type record has six int32 fields and then a real at 24; offset 16 holds the
    // purchase-step count (2) and offset 20 the sale-variant count (1).
    int t = 28;
    putInt32(body, t + 0, 2);
    putInt32(body, t + 4, 1);
    putInt32(body, t + 8, 0);
    putInt32(body, t + 12, 5);
    putInt32(body, t + 16, 2);
    putInt32(body, t + 20, 1);
    putReal(body, t + 24, 0.5);
    // Each purchase step takes 16 bytes: from int32, to int32 (0 for open), price real.
    int p = t + 32;
    putInt32(body, p, 1);
    putInt32(body, p + 4, 3);
    putReal(body, p + 8, 20);
    putInt32(body, p + 16, 4);
    putInt32(body, p + 20, 0);
    putReal(body, p + 24, 18);
    // Only two reals of the sale variant are written, and its third 8 bytes stay zero to match the
    // 0 in the struct.
    int s = p + 32;
    putReal(body, s, 30);
    putReal(body, s + 8, 0.25);
    expected += body + trailerImage("Shell (YE 2.2).rus");
    EXPECT_EQ(encodeSolverInput(f).toHex(), expected.toHex());
}

TEST(SolverInputFile, LotSaleBodyByteImage)
{
    const SolverInputFile f = lotSaleFile();
    QByteArray expected = headerImage(f.Header);
    // variants (8) + type (48) + one revenue variant (24) + two points (32)
    QByteArray body(8 + 48 + 24 + 32, '\0');
    putInt32(body, 0, 100);
    putInt32(body, 4, 5);
    int t = 8;
    putInt32(body, t + 0, 0);
    putInt32(body, t + 4, 1);
    putInt32(body, t + 8, 3);
    putReal(body, t + 16, 200);
    putReal(body, t + 24, 2.5);
    putInt32(body, t + 32, 1);
    putReal(body, t + 40, 0);
    // A revenue variant is two reals plus its point count at 16, padded to 24 bytes; each point
    // then takes two reals.
    int v = t + 48;
    putReal(body, v, 260);
    putReal(body, v + 8, 0);
    putInt32(body, v + 16, 2);
    int q = v + 24;
    putReal(body, q, 1);
    putReal(body, q + 8, 0.5);
    putReal(body, q + 16, 2);
    putReal(body, q + 24, 1);
    expected += body + trailerImage("Shell (YE 2.2).eng");
    EXPECT_EQ(encodeSolverInput(f).toHex(), expected.toHex());
}

TEST(SolverInputFile, RoundTripsEveryBodyKind)
{
    // Giving the simple body a payback and per-type incomes checks that the codec carries those
    // arrays as well.
    SolverInputFile seven = simpleFile();
    seven.Header.Objective = 2;
    seven.Header.ExploitationVariant = 2;
    seven.PaybackCoefficient = {0.9};
    seven.PaybackTargetUnits = {42};
    seven.PaybackTerm = {7};
    seven.PaybackPeriodIncomes = {11.5, 3.25};
    for (const SolverInputFile &f : {simpleFile(), seven, pieceSaleFile(), lotSaleFile()}) {
        const auto back = decodeSolverInput(encodeSolverInput(f));
        ASSERT_TRUE(back.ok()) << back.message().toStdString();
        // Re-encoding the decoded file must give the same bytes, which covers every field written,
        // not only those compared below.
        EXPECT_EQ(encodeSolverInput(*back), encodeSolverInput(f));
        EXPECT_EQ(back->ShellFileName, f.ShellFileName);
        EXPECT_EQ(back->OwnFundsUnits, f.OwnFundsUnits);
        EXPECT_EQ(back->PaybackTargetUnits, f.PaybackTargetUnits);
        EXPECT_EQ(back->PaybackPeriodIncomes, f.PaybackPeriodIncomes);
        EXPECT_EQ(back->SaleTimePoints.size(), f.SaleTimePoints.size());
    }
}

TEST(SolverInputFile, LongShellNameKeepsFirst24Characters)
{
    SolverInputFile f = simpleFile();
    // 26 letters do not fit into the 24 bytes of name room in the 25-byte trailer.
    f.ShellFileName = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    const auto back = decodeSolverInput(encodeSolverInput(f));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->ShellFileName, QStringLiteral("abcdefghijklmnopqrstuvwx"));
}

TEST(SolverInputFile, CountsThatFitAreLeftToTheSolversValidation)
{
    // 1001 types or 0 variants are the solver's own messages, not a damaged file.
    SolverInputFile f = simpleFile();
    f.Header.TypeCount = 1001;
    // The type arrays are resized along with the count so that the image stays consistent and only
    // the count is unusual.
    f.SimpleTypes.resize(1001);
    f.TypeVariationCoefficients.resize(1001);
    const auto back = decodeSolverInput(encodeSolverInput(f));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->SimpleTypes.size(), 1001);

    SolverInputFile none = simpleFile();
    none.Header.VariantCount = 0;
    // With no variants, every per-variant array is emptied to match.
    none.OwnFundsUnits.clear();
    none.CreditUnits.clear();
    none.VariationLimits.clear();
    EXPECT_TRUE(decodeSolverInput(encodeSolverInput(none)).ok());
}

TEST(SolverInputFile, RefusesDamagedFiles)
{
    const QByteArray simple = encodeSolverInput(simpleFile());
    const QByteArray piece = encodeSolverInput(pieceSaleFile());
    const QByteArray lot = encodeSolverInput(lotSaleFile());
    // Takes the image by value, so each case patches its own copy.
    auto patched32 = [](QByteArray b, int off, qint32 v) {
        putInt32(b, off, v);
        return b;
    };
    // Offsets of the per-type counts in the two stochastic images.
    const int pieceType = 96 + 8 + 20;
    const int lotType = 96 + 8;
    const int lotVariant = lotType + 48;
    struct Case {
        const char *name;
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"header cut", simple.left(95)},
        {"one byte short", simple.chopped(1)},
        {"one byte more", simple + QByteArray(1, '\0')},
        {"trailer missing", simple.chopped(25)},
        {"negative type count", patched32(simple, 4, -1)},
        {"negative variant count", patched32(simple, 8, -5)},
        {"type count beyond the file", patched32(simple, 4, 0x7fffffff)},
        {"variant count beyond the file", patched32(simple, 8, 0x7fffffff)},
        {"negative purchase steps", patched32(piece, pieceType + 16, -1)},
        {"purchase steps beyond the file", patched32(piece, pieceType + 16, 0x7fffffff)},
        {"sale variants beyond the file", patched32(piece, pieceType + 20, 1000000)},
        {"negative revenue variants", patched32(lot, lotType + 32, -2)},
        {"revenue variants beyond the file", patched32(lot, lotType + 32, 0x7fffffff)},
        {"negative point count", patched32(lot, lotVariant + 16, -1)},
        {"point count beyond the file", patched32(lot, lotVariant + 16, 0x7fffffff)},
        {"point count one more", patched32(lot, lotVariant + 16, 3)},
    };
    for (const Case &c : cases) {
        const auto out = decodeSolverInput(c.data);
        EXPECT_FALSE(out.ok()) << c.name;
        EXPECT_FALSE(out.message().isEmpty()) << c.name;
    }
}
