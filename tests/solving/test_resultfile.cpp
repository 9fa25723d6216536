/*
 * Checks the solver result file's byte layout and its range checks. Helpers read a little-endian
 * int32 or double at a byte offset, and a slot whose first byte gives its length. The first test
 * encodes a filled result, checks each field at its offset and decodes it back. The second patches
 * one field of a good image per case and expects decodeSolverResult to refuse it, naming the
 * field. The third edits the result in memory and expects checkedSolverResultImage either to write
 * an image that decodes to the same values or to refuse it with the reader's own message.
 */
#include "solving/resultfile.h"

#include "tests/support/rawimage.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace {

qint32 int32At(const QByteArray &b, int at)
{
    // The pointer form of qFromLittleEndian reads at any offset, aligned or not.
    return qFromLittleEndian<qint32>(b.constData() + at);
}

double realAt(const QByteArray &b, int at)
{
    double v;
    // The eight bytes are read as an integer and copied into the double, which avoids
    // reinterpreting the buffer through a pointer cast.
    const quint64 bits = qFromLittleEndian<quint64>(b.constData() + at);
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

QByteArray slotAt(const QByteArray &b, int at)
{
    // The length byte is cast to quint8 so that lengths above 127 do not become negative; mid
    // stops at the end of the array.
    return b.mid(at + 1, quint8(b[at]));
}

} // namespace

// Every field at its offset: four 41-byte slots, the 256-byte message slot,
// the counters, 8 zero bytes, the four reals, then the cycle counts and the
// plan items variant by variant.
TEST(SolverResultFile, ByteImage)
{
    SolverResultFile f;
    SolverResultHeader &h = f.Header;
    h.SystemInfo1 = QStringLiteral("Info one");
    h.SystemInfo2 = QStringLiteral("Info two");
    // A slot is 41 bytes, one length byte plus 40 characters, so 50 characters are stored as 40.
    h.SystemInfo3 = QString(50, QLatin1Char('x')); // cut to 40
    h.ElapsedTime = QStringLiteral("0:00:20");
    h.StatusText = QStringLiteral("Message");
    h.CheckSparseness = 5;
    h.IterationLimit = 3000;
    h.Completed = 1;
    h.EndTime = 0.25;
    h.EndDate = 46000;
    h.RelaxationCoefficient = 0.9;
    h.StopCriterion = 0.001;
    f.OptimizationCycles = {5, 10};
    // The second variant gives one item for three types; the encoder pads it with zero items.
    f.VariantPlans = {{{1, 2, 0}, {2, 0, 0}, {3, 1, 2}}, {{1, 4, 1}}}; // the second row is short: zeros follow

    // The arguments are 3 types and 2 variants. Each variant has one cycle count and one 12-byte
    // item per type.
    const QByteArray b = encodeSolverResult(f, 3, 2);
    // 472 + 8 + 72 = 552 bytes.
    ASSERT_EQ(b.size(), 472 + 4 * 2 + 12 * 2 * 3);
    EXPECT_EQ(slotAt(b, 0), QByteArray("Info one"));
    EXPECT_EQ(slotAt(b, 41), QByteArray("Info two"));
    EXPECT_EQ(slotAt(b, 82), QByteArray(40, 'x'));
    EXPECT_EQ(slotAt(b, 123), QByteArray("0:00:20"));
    EXPECT_EQ(slotAt(b, 164), QByteArray("Message"));
    // The message slot runs from 164 to 419. After the length byte and 7 characters, its other 248
    // bytes are zero, and the counters begin at 420.
    EXPECT_EQ(b.mid(164 + 8, 256 - 8), QByteArray(256 - 8, '\0'));
    EXPECT_EQ(int32At(b, 420), 5);
    EXPECT_EQ(int32At(b, 424), 3000);
    EXPECT_EQ(int32At(b, 428), 1);
    // Eight zero bytes lie between Completed at 428 and EndTime at 440.
    EXPECT_EQ(b.mid(432, 8), QByteArray(8, '\0'));
    EXPECT_EQ(realAt(b, 440), 0.25);
    EXPECT_EQ(realAt(b, 448), 46000.0);
    EXPECT_EQ(realAt(b, 456), 0.9);
    EXPECT_EQ(realAt(b, 464), 0.001);
    EXPECT_EQ(int32At(b, 472), 5);
    EXPECT_EQ(int32At(b, 476), 10);
    // The first variant's three items come first, then the second variant's (1, 4, 1) and two
    // padded zero items.
    const qint32 items[] = {1, 2, 0, 2, 0, 0, 3, 1, 2, 1, 4, 1, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(int32At(b, 480 + 4 * i), items[i]) << i;

    const auto back = decodeSolverResult(b, 3, 2);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->Header.StatusText, QStringLiteral("Message"));
    EXPECT_EQ(back->VariantPlans[0][2], (PlanItem{3, 1, 2}));
    // The padded second item decodes as a default PlanItem.
    EXPECT_EQ(back->VariantPlans[1][1], PlanItem{});

    // Without types or variants the file is the header alone; a file shorter
    // than its counts imply is refused.
    EXPECT_EQ(encodeSolverResult(f, 0, 2).size(), 472);
    const auto cut = decodeSolverResult(b.left(b.size() - 1), 3, 2);
    EXPECT_FALSE(cut.ok());
    EXPECT_FALSE(cut.message().isEmpty());
    // 471 bytes is one short of the header.
    EXPECT_FALSE(decodeSolverResultHeader(b.left(471)).ok());
}

// Values the optimizer never writes are refused, each named with its field;
// what a complete, an incomplete and a refused run write is read.
TEST(SolverResultFile, RefusesValuesOutOfTheirRange)
{
    SolverResultFile f;
    f.Header.StatusText = blankStatusText();
    f.Header.Completed = 1;
    f.OptimizationCycles = {5, 10};
    f.VariantPlans = {{{1, 2, 0}, {2, 0, 0}, {3, 1, 2}}, {{1, 4, 1}}};
    const QByteArray good = encodeSolverResult(f, 3, 2);
    ASSERT_TRUE(decodeSolverResult(good, 3, 2).ok());
    // A default result with zero counts and zero items must still be accepted.
    SolverResultFile incomplete; // a run that stopped: status 0, zero counts and items
    ASSERT_TRUE(decodeSolverResult(encodeSolverResult(incomplete, 3, 2), 3, 2).ok());

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Offset 480. Each item is 12 bytes of TypeNo, Quantity and SaleVariantNo, so item + 36 + 8 is
    // the SaleVariantNo of the second variant's first item. Messages number variants and items
    // from 1.
    const int item = 472 + 8; // the first plan item of variant 1
    struct Case {
        int at;
        bool real;
        double value;
        const char *message;
    } cases[] = {
        {428, false, 2, "Completed 2 is not 0 or 1"},
        {428, false, -1, "Completed -1 is not 0 or 1"},
        {440, true, nan, "EndTime is not a finite number"},
        {448, true, inf, "EndDate is not a finite number"},
        {456, true, -inf, "RelaxationCoefficient is not a finite number"},
        {464, true, nan, "StopCriterion is not a finite number"},
        {476, false, -3, "OptimizationCycles of variant 2 -3 is not 0 or more"},
        {item, false, 4, "TypeNo of variant 1 item 1 4 is not 0 to 3"},
        {item + 12, false, -1, "TypeNo of variant 1 item 2 -1 is not 0 to 3"},
        {item + 4, false, -7, "Quantity of variant 1 item 1 -7 is not 0 or more"},
        {item + 36 + 8, false, -2, "SaleVariantNo of variant 2 item 1 -2 is not 0 or more"},
    };
    for (const Case &c : cases) {
        QByteArray b = good;
        if (c.real)
            putReal(b, c.at, c.value);
        else
            putInt32(b, c.at, qint32(c.value));
        const auto out = decodeSolverResult(b, 3, 2);
        EXPECT_FALSE(out.ok()) << c.message;
        // The message must match exactly, field name and value included.
        EXPECT_EQ(out.message(), QLatin1String(c.message));
    }
}

// The optimizer's image at the edges: either one the reader takes back as
// it was, or a refusal with the reader's reason (nothing is written).
TEST(SolverResultFile, WrittenImageAtTheEdgesIsReadBackOrRefused)
{
    // Only non-finite reals are refused; the largest finite magnitudes, positive or negative, must
    // survive a round trip.
    constexpr double most = std::numeric_limits<double>::max();
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr qint32 top = std::numeric_limits<qint32>::max();
    struct Case {
        const char *name;
        std::function<void(SolverResultFile &)> edit;
        const char *refusal; // nullptr: written
    } cases[] = {
        {"largest finite reals", [](SolverResultFile &f) { f.Header.EndTime = most; f.Header.StopCriterion = -most; }, nullptr},
        {"largest counts", [](SolverResultFile &f) { f.VariantPlans[0][1] = {3, top, top}; f.OptimizationCycles[1] = top; }, nullptr},
        {"an infinite end date", [](SolverResultFile &f) { f.Header.EndDate = inf; }, "EndDate is not a finite number"},
        {"a relaxation that is no number", [](SolverResultFile &f) { f.Header.RelaxationCoefficient = std::nan(""); },
         "RelaxationCoefficient is not a finite number"},
        {"completed 2", [](SolverResultFile &f) { f.Header.Completed = 2; }, "Completed 2 is not 0 or 1"},
        {"a negative quantity", [](SolverResultFile &f) { f.VariantPlans[1][0].Quantity = -1; },
         "Quantity of variant 2 item 1 -1 is not 0 or more"},
        {"a type beyond the task", [](SolverResultFile &f) { f.VariantPlans[0][2].TypeNo = 4; },
         "TypeNo of variant 1 item 3 4 is not 0 to 3"},
        {"negative cycles", [](SolverResultFile &f) { f.OptimizationCycles[0] = -1; },
         "OptimizationCycles of variant 1 -1 is not 0 or more"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SolverResultFile f;
        f.Header.StatusText = blankStatusText();
        f.Header.Completed = 1;
        f.OptimizationCycles = {10, 12};
        // Zero items are valid here, since TypeNo may range from 0 to the type count 3.
        f.VariantPlans = {{{1, 2, 0}, {2, 1, 1}, {0, 0, 0}}, {{2, 4, 0}, {0, 0, 0}, {0, 0, 0}}};
        c.edit(f);
        // The image is refused with the same reasons the reader gives, so a written file is always
        // one the reader accepts.
        const Result<QByteArray> image = checkedSolverResultImage(f, 3, 2);
        if (c.refusal) {
            ASSERT_FALSE(image.ok());
            EXPECT_EQ(image.message(), QLatin1String(c.refusal));
        } else {
            ASSERT_TRUE(image.ok()) << image.message().toStdString();
            const auto back = decodeSolverResult(*image, 3, 2);
            ASSERT_TRUE(back.ok());
            // A written image must decode to exactly the plans, cycles and edge reals that were
            // put in.
            EXPECT_EQ(back->VariantPlans, f.VariantPlans);
            EXPECT_EQ(back->OptimizationCycles, f.OptimizationCycles);
            EXPECT_EQ(back->Header.EndTime, f.Header.EndTime);
            EXPECT_EQ(back->Header.StopCriterion, f.Header.StopCriterion);
        }
    }
}
