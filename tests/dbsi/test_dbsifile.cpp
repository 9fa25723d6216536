// Database and supplement files: byte images per body kind, round trips,
// deletion marks, refused files and safe saving.
#include "dbsi/dbsifile.h"
#include "dbsi/dbsinames.h"
#include "frame/shelltexts.h"
#include "tests/support/dbsifixtures.h"
#include "tests/support/rawimage.h"
#include "tests/support/testfolder.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <cstring>
#include <limits>

namespace {


// The 208 header bytes of a database built with dbsifix::header().
void putHeader(RawImage &img, const DbsiHeader &h)
{
    // Writes every header field at its fixed offset. Integers take four bytes and reals eight, so
    // ThresholdRatio at 152 ends where the date slot starts at 160. Each text slot is as wide as
    // the gap to the next field: Name runs from 16 to 88 (72 bytes), and CreationDate fills 160 to
    // the end of the 208-byte header.
    img.setInt32(0, h.LocalizationMode);
    img.setInt32(4, h.TaskType);
    img.setInt32(8, h.DbsiKind);
    img.setSlot(12, h.Code.toLatin1().constData());
    img.setSlot(16, h.Name.toLatin1().constData());
    img.setInt32(88, h.IncomeKind);
    img.setInt32(92, h.VariableYield);
    img.setInt32(96, h.PaybackFactor);
    img.setInt32(100, h.SaleMode);
    img.setSlot(104, h.MoneyUnit.toLatin1().constData());
    img.setSlot(125, h.TimeUnit.toLatin1().constData());
    img.setInt32(148, h.RecordCount);
    img.setReal(152, h.ThresholdRatio);
    img.setSlot(160, h.CreationDate.toLatin1().constData());
}

// Starts from the fixture header but fixes Name and RecordCount. Each image test then controls how
// many record blocks the reader expects after byte 208.
DbsiHeader smallHeader(qint32 taskType, qint32 kind, qint32 records)
{
    DbsiHeader h = dbsifix::header(taskType, kind);
    h.Name = QStringLiteral("Flats");
    h.RecordCount = records;
    return h;
}

void expectImage(const DbsiDatabase &db, const QByteArray &image)
{
    // Compares as hex strings, so a failure prints the differing bytes in readable form instead of
    // raw binary.
    EXPECT_EQ(buildDbsiFile(db).toHex(), image.toHex());
    // Then the other direction: the hand-built bytes, not the writer's output, must parse back to
    // the same database. That pins both the writer and the reader to the layout spelled out by
    // each test.
    const Result<DbsiDatabase> back = parseDbsiFile(image, ShellTables{});
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(*back, db);
}

// A shell whose reasons for refusing a file are short distinct words.
ShellTables reasonShell()
{
    // Sized to 1400 so that every index used below exists. Index 249 is the prefix that every
    // refusal message starts with. Indices 1151 to 1157 are the reason words the refusal tests
    // expect after that prefix.
    ShellTables shell;
    shell.texts = QStringList(1400);
    shell.texts[249] = QStringLiteral("The file");
    shell.texts[1151] = QStringLiteral("cannot be opened");
    shell.texts[1152] = QStringLiteral("is too short");
    shell.texts[1153] = QStringLiteral("has an unknown task type");
    shell.texts[1154] = QStringLiteral("has a count out of range");
    shell.texts[1155] = QStringLiteral("has trailing bytes");
    shell.texts[1156] = QStringLiteral("does not match");
    shell.texts[1157] = QStringLiteral("has an unknown kind");
    return shell;
}

} // namespace

TEST(DbsiImage, Types1And6OneRecordPerLine)
{
    // Types 1 and 6 store records only, with nothing after them. One record gives 208 + 88 = 296
    // bytes.
    for (qint32 type : {1, 6}) {
        DbsiDatabase db;
        db.Header = smallHeader(type, 1, 1);
        // Fields in order: description, cost, income, stock, absence mark and table point count.
        // The last two stay empty or zero for these types.
        db.Records = {DbsiRecord{QStringLiteral("AB"), 100.5, 130, 5, {}, 0}};
        RawImage img = RawImage::zeroed(208 + 88);
        putHeader(img, db.Header);
        // Record layout, relative to the record's start at 208: description slot at 0, cost at 56,
        // income at 64 and stock as an int32 at 72.
        img.setSlot(208, "AB");
        img.setReal(208 + 56, 100.5);
        img.setReal(208 + 64, 130);
        img.setInt32(208 + 72, 5);
        expectImage(db, img.data());
    }
}

TEST(DbsiImage, Types2And5DistributionsFollowAllRecords)
{
    for (qint32 type : {2, 5}) {
        DbsiDatabase db;
        db.Header = smallHeader(type, 0, 2);
        // The first record carries an absence mark. Its slot at record offset 76 is checked byte
        // by byte below.
        db.Records = {DbsiRecord{QStringLiteral("A"), 10, 1, 0, QStringLiteral("*"), 0},
                      DbsiRecord{QStringLiteral("B"), 20, 2, 0, {}, 0}};
        // Distributions follow all records, one per record in the same order, 88 bytes each. The
        // kind is an int32 at 0, eight real parameters run from 8 to 72, the mean is at 72 and the
        // variation coefficient at 80.
        DbsiDistribution d1;
        d1.Kind = 4;
        d1.Parameters[0] = 90;
        d1.Parameters[1] = 110;
        d1.Mean = 100;
        d1.VariationCoefficient = 0.0577;
        DbsiDistribution d2;
        d2.Kind = 5;
        for (int i = 0; i < 8; ++i)
            d2.Parameters[size_t(i)] = i + 1;
        d2.Mean = 3;
        db.Distributions = {d1, d2};
        // Two records, then two distributions: 208 + 176 + 176 = 560 bytes. The distributions
        // therefore begin at 384 and 472.
        RawImage img = RawImage::zeroed(208 + 2 * 88 + 2 * 88);
        putHeader(img, db.Header);
        img.setSlot(208, "A");
        img.setReal(208 + 56, 10);
        img.setReal(208 + 64, 1);
        img.setSlot(208 + 76, "*");
        // The second record starts at 208 + 88 = 296.
        img.setSlot(296, "B");
        img.setReal(296 + 56, 20);
        img.setReal(296 + 64, 2);
        img.setInt32(384, 4);
        img.setReal(384 + 8, 90);
        img.setReal(384 + 16, 110);
        img.setReal(384 + 72, 100);
        img.setReal(384 + 80, 0.0577);
        img.setInt32(472, 5);
        // Parameter i of the second distribution sits at 472 + 8 + 8i. The eighth one (i = 7) ends
        // at 472 + 72, exactly where the mean starts.
        for (int i = 0; i < 8; ++i)
            img.setReal(472 + 8 + 8 * i, i + 1);
        img.setReal(472 + 72, 3);
        // The one-character mark "*" is stored as byte 01 followed by the '*' character. This
        // fixes the slot encoding that setSlot produces and the reader must accept.
        EXPECT_EQ(img.data().mid(208 + 76, 2).toHex(), QByteArray("012a"));
        expectImage(db, img.data());
    }
}

TEST(DbsiImage, Type3PurchaseListsThenSaleLists)
{
    DbsiDatabase db;
    db.Header = smallHeader(3, 1, 2);
    // Type 3 records are 68 bytes: the description slot, then the purchase variant count at 52,
    // the sale variant count at 56 and the stock at 60.
    db.Type3Records = {DbsiType3Record{QStringLiteral("A"), 2, 1, 7, {}},
                       DbsiType3Record{QStringLiteral("B"), 1, 1, 8, {}}};
    // Record A has two purchase variants and record B one, three in all. Each record has one sale
    // variant, two in all.
    db.PurchaseVariants = {{PurchaseVariant{1, 10, 99}, PurchaseVariant{11, 0, 95}}, {PurchaseVariant{1, 0, 50}}};
    db.SaleVariants = {{SaleVariant{120, 0.5}}, {SaleVariant{60, 0.25}}};
    // 208 + 2 × 68 = 344 bytes of header and records. Then come three purchase variants of 16
    // bytes (two int32 bounds and a real cost) and two sale variants of 16 bytes (two reals), for
    // 424 bytes in all.
    RawImage img = RawImage::zeroed(208 + 2 * 68 + 3 * 16 + 2 * 16);
    putHeader(img, db.Header);
    img.setSlot(208, "A");
    img.setInt32(208 + 52, 2);
    img.setInt32(208 + 56, 1);
    img.setInt32(208 + 60, 7);
    img.setSlot(276, "B");
    img.setInt32(276 + 52, 1);
    img.setInt32(276 + 56, 1);
    img.setInt32(276 + 60, 8);
    int at = 344; // purchase variants of both records, then sale variants
    // Sub-lists are flattened record by record: both of A's purchase variants, then B's, and only
    // after all purchase variants the sale variants in the same record order.
    for (auto [lo, hi, cost] : {std::tuple{1, 10, 99.0}, {11, 0, 95.0}, {1, 0, 50.0}}) {
        img.setInt32(at, lo);
        img.setInt32(at + 4, hi);
        img.setReal(at + 8, cost);
        at += 16;
    }
    for (auto [price, rate] : {std::pair{120.0, 0.5}, {60.0, 0.25}}) {
        img.setReal(at, price);
        img.setReal(at + 8, rate);
        at += 16;
    }
    // Confirms that the two loops filled the image to its last byte, so no section is missing,
    // overlapping or left over.
    EXPECT_EQ(at, img.data().size());
    expectImage(db, img.data());
}

TEST(DbsiImage, Type4WithSupplement)
{
    DbsiDatabase db;
    db.Header = smallHeader(4, 1, 2);
    // Type 4 records are 88 bytes: a real at 56, the ownership income at 64, the revenue variant
    // count as an int32 at 72 and the stock at 76.
    db.Type4Records = {DbsiType4Record{QStringLiteral("A"), 100, 1.5, 2, 3, {}},
                       DbsiType4Record{QStringLiteral("B"), 200, 2.5, 1, 4, {}}};
    // In the database file each revenue variant takes 8 bytes, its sale price only. The point
    // counts, 0 here, are filled in from the supplement.
    db.RevenueVariants = {{RevenueVariant{150, 0}, RevenueVariant{160, 0}}, {RevenueVariant{300, 0}}};
    // Three variants follow the two records: 208 + 176 + 24 = 408 bytes, with prices at 384, 392
    // and 400.
    RawImage img = RawImage::zeroed(208 + 2 * 88 + 3 * 8);
    putHeader(img, db.Header);
    img.setSlot(208, "A");
    img.setReal(208 + 56, 100);
    img.setReal(208 + 64, 1.5);
    img.setInt32(208 + 72, 2);
    img.setInt32(208 + 76, 3);
    img.setSlot(296, "B");
    img.setReal(296 + 56, 200);
    img.setReal(296 + 64, 2.5);
    img.setInt32(296 + 72, 1);
    img.setInt32(296 + 76, 4);
    img.setReal(384, 150);
    img.setReal(392, 160);
    img.setReal(400, 300);
    expectImage(db, img.data());

    DbsiSupplement sup;
    // Supplement header slots: the database cipher at 0, the supplement code at 7, the name at 10
    // and the date at 81, 122 bytes in all.
    sup.Header = DbsiSupplementHeader{QStringLiteral("41_007"), QStringLiteral("03"), QStringLiteral("Summer"),
                                      QStringLiteral("14.12.2026")};
    // Points are nested per record and then per revenue variant. A's first variant has two points
    // and its second has none; B's only variant has three.
    sup.SaleTimePoints = {{{TablePoint{0, 0.5}, TablePoint{2, 1}}, {}},
                          {{TablePoint{0, 0}, TablePoint{1, 0.5}, TablePoint{3, 1}}}};
    // 122 + 4 x 3 point counts + 16 x 5 points
    RawImage s = RawImage::zeroed(122 + 4 * 3 + 16 * 5);
    s.setSlot(0, "41_007");
    s.setSlot(7, "03");
    s.setSlot(10, "Summer");
    s.setSlot(81, "14.12.2026");
    // One point count per revenue variant, in database order; the empty variant is written as 0.
    // The number of variants per record is not stored in this file.
    s.setInt32(122, 2);
    s.setInt32(126, 0);
    s.setInt32(130, 3);
    int at = 134;
    // Each point is an argument and a value, two reals. The points come in the same variant order
    // as the counts.
    for (auto [a, v] : {std::pair{0.0, 0.5}, {2.0, 1.0}, {0.0, 0.0}, {1.0, 0.5}, {3.0, 1.0}}) {
        s.setReal(at, a);
        s.setReal(at + 8, v);
        at += 16;
    }
    // revenueVariantCounts(db) supplies the per-record variant counts that the supplement does not
    // carry. That is why both the builder and the parser take the database's shape alongside the
    // supplement.
    EXPECT_EQ(buildDbsiSupplementFile(sup, revenueVariantCounts(db)).toHex(), s.data().toHex());
    const Result<DbsiSupplement> back = parseDbsiSupplementFile(s.data(), revenueVariantCounts(db), ShellTables{});
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(*back, sup);
}

TEST(DbsiImage, Type7PointListsFollowAllRecords)
{
    DbsiDatabase db;
    db.Header = smallHeader(7, 0, 2);
    // Only record A has table points: a count of 2 at record offset 80. B's count stays 0 and adds
    // no bytes.
    db.Records = {DbsiRecord{QStringLiteral("A"), 10, 1, 0, {}, 2}, DbsiRecord{QStringLiteral("B"), 20, 2, 0, {}, 0}};
    db.TablePoints = {{TablePoint{0, 0.25}, TablePoint{4, 1}}, {}};
    // 208 + 176 + 2 × 16 = 416 bytes. The points follow all records, each an argument and a value
    // as two reals.
    RawImage img = RawImage::zeroed(208 + 2 * 88 + 2 * 16);
    putHeader(img, db.Header);
    img.setSlot(208, "A");
    img.setReal(208 + 56, 10);
    img.setReal(208 + 64, 1);
    img.setInt32(208 + 80, 2);
    img.setSlot(296, "B");
    img.setReal(296 + 56, 20);
    img.setReal(296 + 64, 2);
    img.setReal(384, 0);
    img.setReal(392, 0.25);
    img.setReal(400, 4);
    img.setReal(408, 1);
    expectImage(db, img.data());
}

TEST(DbsiFiles, RoundTripEveryTypeThroughTheFolder)
{
    TestFolder folder;
    // Covers every task type from 1 to 7 in both kinds 0 and 1, with 12 records so that the sizes
    // below are easy to check.
    for (qint32 type = 1; type <= 7; ++type) {
        for (qint32 kind : {0, 1}) {
            DbsiDatabase db = dbsifix::database(type, 12, kind);
            QString cipher;
            // WriteDbsiFile stamps the given date into db's own header. It also reports the cipher
            // it saved under through the last argument.
            ASSERT_TRUE(WriteDbsiFile(folder.dir(), QStringLiteral("eng"), db, {}, QStringLiteral("01.02.2027"),
                                      nullptr, {}, &cipher));
            // The cipher is the task type digit, the kind digit and "_007". For example, type 4
            // with kind 1 gives "41_007".
            EXPECT_EQ(cipher, QStringLiteral("%1%2_007").arg(type).arg(kind));
            EXPECT_EQ(db.Header.CreationDate, QStringLiteral("01.02.2027"));
            const Result<DbsiDatabase> back =
                ReadDbsiFile(dbsiFileStem(folder.dir(), cipher, QStringLiteral("eng")), ShellTables{});
            ASSERT_TRUE(back.ok()) << type;
            EXPECT_EQ(*back, db) << type;
            const qint64 size = QFileInfo(dbsiFileStem(folder.dir(), cipher, QStringLiteral("eng")) + ".dat").size();
            if (type == 1 || type == 6) {
                // Types 1 and 6 take 88 bytes per record. Types 2 and 5 add one 88-byte
                // distribution per record, 176 bytes per record in all.
                EXPECT_EQ(size, 208 + 88 * 12);
            }
            if (type == 2 || type == 5) {
                EXPECT_EQ(size, 208 + 176 * 12);
            }
        }
    }
}

TEST(DbsiFiles, SupplementRoundTripPutsPointCountsIntoSlots)
{
    TestFolder folder;
    DbsiDatabase db = dbsifix::database(4, 9, 1);
    DbsiSupplement sup = dbsifix::supplement(db);
    // The supplement cipher appends the supplement code to the database cipher: "41_007" and "03"
    // give "41_007_03".
    const QString supCipher = supplementCipher(dbsiCipher(db.Header), sup.Header.SupplementCode);
    EXPECT_EQ(supCipher, QStringLiteral("41_007_03"));
    ASSERT_TRUE(WriteDbsiFile(folder.dir(), QStringLiteral("eng"), db, {}, QStringLiteral("d"), &sup, supCipher));
    // Database files are named cipher + "_dbsi_" + language and supplements cipher + "#_" +
    // language, both inside the Dbsi subfolder.
    EXPECT_TRUE(folder.exists(QStringLiteral("Dbsi/41_007_dbsi_eng.dat")));
    EXPECT_TRUE(folder.exists(QStringLiteral("Dbsi/41_007_03#_eng.dat")));
    // Counts every revenue variant and every point across all records to predict the supplement's
    // size: 122 header bytes, 4 per variant count and 16 per point.
    qint64 variants = 0, points = 0;
    for (const auto &rec : sup.SaleTimePoints)
        for (const auto &pts : rec) {
            ++variants;
            points += pts.size();
        }
    EXPECT_EQ(QFileInfo(folder.path(QStringLiteral("Dbsi/41_007_03#_eng.dat"))).size(), 122 + 4 * variants + 16 * points);

    Result<DbsiDatabase> read = ReadDbsiFile(dbsiFileStem(folder.dir(), QStringLiteral("41_007"), QStringLiteral("eng")),
                                             ShellTables{});
    ASSERT_TRUE(read.ok());
    DbsiDatabase back = *read;
    // Read alone, the database file yields point counts of 0 for every variant, since it stores
    // only sale prices.
    for (const auto &rec : back.RevenueVariants)
        for (const RevenueVariant &v : rec)
            EXPECT_EQ(v.PointCount, 0);
    // Reading the supplement takes the database it belongs to and writes the point counts into
    // back. That is why back is afterwards compared with a copy that has them applied.
    const Result<DbsiSupplement> supBack =
        ReadDbsiSupplementFile(supplementFileStem(folder.dir(), supCipher, QStringLiteral("eng")), back, ShellTables{});
    ASSERT_TRUE(supBack.ok());
    EXPECT_EQ(*supBack, sup);
    DbsiDatabase expected = db;
    dbsifix::applyPointCounts(expected, sup);
    EXPECT_EQ(back, expected);
}

TEST(DbsiFiles, DeletionMarksDropRecordsWithTheirSubListsAndSupplementEntries)
{
    TestFolder folder;
    const DbsiDeleteMarks marks{false, true, false, true, false}; // rows 2 and 4 of five
    // Every type goes through the same marks. Lists that a type does not use stay empty
    // throughout.
    for (qint32 type = 1; type <= 7; ++type) {
        DbsiDatabase db = dbsifix::database(type, 5, 1);
        DbsiDatabase expected = dbsifix::database(type, 5, 1);
        // Trims only lists with one entry per row, so the empty lists of other layouts are left
        // alone. Index 3 is removed first so that index 1 still names the second row.
        const auto dropMarked = [&](auto &list) {
            if (list.size() == 5) {
                list.removeAt(3);
                list.removeAt(1);
            }
        };
        dropMarked(expected.Records);
        dropMarked(expected.Type3Records);
        dropMarked(expected.Type4Records);
        dropMarked(expected.Distributions);
        dropMarked(expected.PurchaseVariants);
        dropMarked(expected.SaleVariants);
        dropMarked(expected.RevenueVariants);
        dropMarked(expected.TablePoints);
        // The expected header reflects the save: three rows remain and the date is the one passed
        // to the writer.
        expected.Header.RecordCount = 3;
        expected.Header.CreationDate = QStringLiteral("d");

        DbsiSupplement sup = dbsifix::supplement(db);
        // Only type 4 has revenue variants, so only type 4 is saved with a supplement.
        DbsiSupplement *supPtr = type == 4 ? &sup : nullptr;
        ASSERT_TRUE(WriteDbsiFile(folder.dir(), QStringLiteral("eng"), db, marks, QStringLiteral("d"), supPtr,
                                  QStringLiteral("41_007_03")));
        // The writer lowers the caller's own header count once the marked rows are gone.
        EXPECT_EQ(db.Header.RecordCount, 3);
        const QString stem = dbsiFileStem(folder.dir(), dbsiCipher(db.Header), QStringLiteral("eng"));
        Result<DbsiDatabase> read = ReadDbsiFile(stem, ShellTables{});
        ASSERT_TRUE(read.ok()) << type;
        DbsiDatabase back = *read;
        EXPECT_EQ(back, expected) << type;
        EXPECT_EQ(back.rowCount(), 3);
        // After the deletion, row 1 is the original third row, looked up in whichever list the
        // type keeps its rows in. The size guard avoids indexing past a short list and turns a
        // missing row into a failed expectation instead.
        EXPECT_EQ(back.rowCount() > 1 ? (type == 3 ? back.Type3Records[1].Description
                                        : type == 4 ? back.Type4Records[1].Description
                                                    : back.Records[1].Description)
                                      : QString(),
                  QStringLiteral("Type 3"));
        if (type == 4) {
            const Result<DbsiSupplement> supBack = ReadDbsiSupplementFile(
                supplementFileStem(folder.dir(), QStringLiteral("41_007_03"), QStringLiteral("eng")), back,
                ShellTables{});
            ASSERT_TRUE(supBack.ok());
            // The supplement loses the entries of the deleted records too, at the same positions
            // as the database.
            QList<QList<QList<TablePoint>>> kept = sup.SaleTimePoints;
            kept.removeAt(3);
            kept.removeAt(1);
            EXPECT_EQ(supBack->SaleTimePoints, kept);
        }
    }
}

TEST(DbsiFiles, RefusedDatabaseImages)
{
    // Valid three-record images to damage. A type 2 image is 208 + 3 × 176 = 736 bytes.
    const QByteArray good2 = buildDbsiFile(dbsifix::database(2, 3));
    const QByteArray good3 = buildDbsiFile(dbsifix::database(3, 3));
    const QByteArray good4 = buildDbsiFile(dbsifix::database(4, 3));
    const QByteArray good7 = buildDbsiFile(dbsifix::database(7, 3));
    struct Case {
        const char *what;
        QByteArray image;
        const char *reason;
    };
    // Offset 148 is RecordCount, 4 the task type and 8 the kind. Record offsets 52, 56, 72 and 80
    // hold the sub-list counts of types 3, 4 and 7. A record count of 4 is in range but needs 208
    // + 4 × 176 bytes, more than the image has, so it is refused as too short. A huge sale variant
    // count is refused as out of range, not as too short.
    const Case cases[] = {
        {"empty file", QByteArray(), "is too short"},
        {"shorter than a header", good2.left(207), "is too short"},
        {"huge record count", patchedInt32(good2, 148, 0x7fffffff), "has a count out of range"},
        {"record count above 1000", patchedInt32(good2, 148, 1001), "has a count out of range"},
        {"negative record count", patchedInt32(good2, 148, -1), "has a count out of range"},
        {"more records than bytes", patchedInt32(good2, 148, 4), "is too short"},
        {"cut body", good2.left(good2.size() - 1), "is too short"},
        {"trailing byte", good2 + QByteArray(1, '\0'), "has trailing bytes"},
        {"task type 0", patchedInt32(good2, 4, 0), "has an unknown task type"},
        {"task type 8", patchedInt32(good2, 4, 8), "has an unknown task type"},
        {"negative task type", patchedInt32(good2, 4, -7), "has an unknown task type"},
        {"database kind 2", patchedInt32(good2, 8, 2), "has an unknown kind"},
        {"no purchase variant", patchedInt32(good3, 208 + 52, 0), "has a count out of range"},
        {"six purchase variants", patchedInt32(good3, 208 + 52, 6), "has a count out of range"},
        {"huge sale variant count", patchedInt32(good3, 208 + 56, 0x40000000), "has a count out of range"},
        {"type 3 cut in a sub-list", good3.left(good3.size() - 8), "is too short"},
        {"type 3 records cut", good3.left(208 + 68 * 2), "is too short"},
        {"eleven revenue variants", patchedInt32(good4, 208 + 72, 11), "has a count out of range"},
        {"negative revenue variants", patchedInt32(good4, 208 + 72, -3), "has a count out of range"},
        {"type 4 one more variant than bytes", patchedInt32(good4, 208 + 72, 2), "is too short"},
        {"one table point", patchedInt32(good7, 208 + 80, 1), "has a count out of range"},
        {"eleven table points", patchedInt32(good7, 208 + 80, 11), "has a count out of range"},
        {"type 7 points cut", good7.left(good7.size() - 16), "is too short"},
    };
    const ShellTables shell = reasonShell();
    for (const Case &c : cases) {
        // No file name is passed, so each message is the prefix, the reason and a full stop, with
        // no quoted name between them.
        const Result<DbsiDatabase> res = parseDbsiFile(c.image, shell);
        ASSERT_FALSE(res.ok()) << c.what;
        EXPECT_EQ(res.message(), QStringLiteral("The file ") + QLatin1String(c.reason) + QLatin1Char('.')) << c.what;
    }
}

// Values no writer of the program produces are refused with the field and
// its record named, in every layout.
TEST(DbsiFiles, ValuesOutOfTheirRangeAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const RawImage good1(buildDbsiFile(dbsifix::database(1, 3, 1)));
    const RawImage good2(buildDbsiFile(dbsifix::database(2, 3, 0)));
    const RawImage good3(buildDbsiFile(dbsifix::database(3, 3, 1)));
    const RawImage good4(buildDbsiFile(dbsifix::database(4, 3, 1)));
    const RawImage good7(buildDbsiFile(dbsifix::database(7, 3, 1)));
    // Offsets of the first and second records, and of the second record's distribution: skip the
    // header, all three records, then one distribution.
    const int rec = kDbsiHeaderSize;
    const int second = kDbsiHeaderSize + kDbsiRecordSize;
    const int dist2 = kDbsiHeaderSize + 3 * kDbsiRecordSize + kDbsiDistributionSize; // record 2's
    struct Case {
        const char *what;
        QByteArray image;
        const char *field;
        qint64 record;
    };
    // Record numbers in the messages are 1-based, and header fields (record 0) give the field name
    // alone. Values in sub-lists are charged to their owning record, so the last eight bytes of a
    // type 3, 4 or 7 image name record 3.
    const Case cases[] = {
        {"mode 999", RawImage(good1).setInt32(0, 999), "LocalizationMode", 0},
        {"negative mode", RawImage(good1).setInt32(0, -1), "LocalizationMode", 0},
        {"NaN threshold", RawImage(good1).setReal(152, nan), "ThresholdRatio", 0},
        {"stock INT_MIN", RawImage(good1).setInt32(rec + 72, std::numeric_limits<qint32>::min()), "Stock", 1},
        {"negative stock", RawImage(good1).setInt32(second + 72, -1), "Stock", 2},
        {"stock 10000", RawImage(good1).setInt32(second + 72, 10000), "Stock", 2},
        {"NaN cost", RawImage(good1).setReal(second + 56, nan), "Cost", 2},
        {"infinite income", RawImage(good1).setReal(rec + 64, -inf), "Income", 1},
        {"absence mark x", RawImage(good2).set16(rec + 76, 0x7801), "AbsenceMark", 1},
        {"distribution kind 99", RawImage(good2).setInt32(dist2, 99), "DistributionKind", 2},
        {"NaN distribution parameter", RawImage(good2).setReal(dist2 + 8 + 8 * 3, nan), "Parameters", 2},
        {"NaN mean", RawImage(good2).setReal(dist2 + 72, nan), "Mean", 2},
        {"type 3 stock", RawImage(good3).setInt32(kDbsiHeaderSize + kDbsiType3RecordSize + 60, -5), "Stock", 2},
        {"type 4 stock", RawImage(good4).setInt32(kDbsiHeaderSize + 76, 123456), "Stock", 1},
        {"type 4 NaN ownership income", RawImage(good4).setReal(kDbsiHeaderSize + 64, nan), "OwnershipIncome", 1},
        {"type 4 NaN sale price", RawImage(good4).setReal(good4.size() - 8, nan), "SalePrice", 3},
        {"type 7 NaN point", RawImage(good7).setReal(good7.size() - 8, inf), "TablePoint", 3},
        {"type 3 NaN sale", RawImage(good3).setReal(good3.size() - 8, nan), "RequestIntensity", 3},
    };
    const ShellTables eng = builtEnglishShell();
    for (const Case &c : cases) {
        // The third argument is the file name that the message quotes.
        const Result<DbsiDatabase> res = parseDbsiFile(c.image, eng, QStringLiteral("11_001_dbsi_eng.dat"));
        ASSERT_FALSE(res.ok()) << c.what;
        const QString where = c.record ? QStringLiteral("%1, record %2").arg(QLatin1String(c.field)).arg(c.record)
                                       : QString::fromLatin1(c.field);
        EXPECT_EQ(res.message(), QStringLiteral("The file \"11_001_dbsi_eng.dat\" holds a value out of its range (")
                                     + where + QStringLiteral("): it is damaged."))
            << c.what;
    }
    // The edges of the ranges read.
    EXPECT_TRUE(parseDbsiFile(RawImage(good1).setInt32(rec + 72, 9999).setInt32(second + 72, 0), eng).ok());
}

// A limited database found with a stock of INT_MIN is refused, not read.
TEST(DbsiFiles, TheDatabaseWithAStockOfIntMinIsRefused)
{
    // A stored image whose first record has a stock of INT_MIN, as the expected message shows.
    QFile f(QStringLiteral(FUZZ_CORPUS_DIR "/database/stock_intmin_t1.dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const Result<DbsiDatabase> res = parseDbsiFile(f.readAll(), builtEnglishShell());
    // No file name is passed, so the message reads "The file holds" with nothing quoted.
    EXPECT_EQ(res.message(), QStringLiteral("The file holds a value out of its range (Stock, record 1): it is damaged."));
}

TEST(DbsiFiles, RefusedSupplementImages)
{
    const DbsiDatabase db = dbsifix::database(4, 4);
    // The shape lists the revenue variants of each record. The supplement is judged only against a
    // shape, so the same bytes can pass for one database and fail for another.
    const QList<qint32> shape = revenueVariantCounts(db);
    const QByteArray good = buildDbsiSupplementFile(dbsifix::supplement(db), shape);
    // Sets the first variant's point count, the first int32 after the 122-byte header, to 1.
    const QByteArray onePoint = patchedInt32(good, 122, 1);
    QList<qint32> fewerVariants = shape;
    fewerVariants.last() -= 1;
    struct Case {
        const char *what;
        QByteArray image;
        QList<qint32> shape;
        const char *reason;
    };
    // Byte counts off by one in either direction, and shapes that disagree with the file, all give
    // "does not match". Only a file shorter than its header gives "is too short".
    const Case cases[] = {
        {"shorter than a header", good.left(121), shape, "is too short"},
        {"one byte short", good.left(good.size() - 1), shape, "does not match"},
        {"one byte long", good + QByteArray(1, '\0'), shape, "does not match"},
        {"database with fewer variants", good, fewerVariants, "does not match"},
        {"database with an extra record", good, shape + QList<qint32>{10}, "does not match"},
        {"point count 1", onePoint, shape, "does not match"},
        {"negative variant count", good, QList<qint32>{-1}, "does not match"},
    };
    const ShellTables shell = reasonShell();
    for (const Case &c : cases) {
        const Result<DbsiSupplement> res = parseDbsiSupplementFile(c.image, c.shape, shell, QStringLiteral("s.dat"));
        ASSERT_FALSE(res.ok()) << c.what;
        EXPECT_EQ(res.message(), QStringLiteral("The file \"s.dat\" ") + QLatin1String(c.reason) + QLatin1Char('.'))
            << c.what;
    }
    // The untouched file with its own shape parses, so each refusal above comes from its single
    // change.
    EXPECT_TRUE(parseDbsiSupplementFile(good, shape, shell).ok());
}

TEST(DbsiFiles, RefusalMessagesNameTheFileAndTheReason)
{
    TestFolder folder;
    // 100 zero bytes are shorter than the 208-byte header, so this file is refused with text 1152.
    folder.write(QStringLiteral("Dbsi/11_001_dbsi_eng.dat"), QByteArray(100, '\0'));
    const ShellTables shell = builtEnglishShell();
    // Confirms that the built shell really holds the reason texts, so the comparisons below are
    // not between empty strings.
    EXPECT_FALSE(shell.text(1151).isEmpty());
    // Builds the path from the stem alone; the quoted name in each message carries the ".dat" the
    // reader adds.
    const auto refusal = [&](const char *stem) {
        return ReadDbsiFile(folder.path(QStringLiteral("Dbsi/") + QLatin1String(stem)), shell).message();
    };
    EXPECT_EQ(refusal("11_001_dbsi_eng"), QStringLiteral("The file \"11_001_dbsi_eng.dat\" ") + shell.text(1152) + ".");
    // No file of this name exists, which gives text 1151.
    EXPECT_EQ(refusal("12_001_dbsi_eng"), QStringLiteral("The file \"12_001_dbsi_eng.dat\" ") + shell.text(1151) + ".");
    // A folder in place of the file is refused, not read.
    QDir().mkpath(folder.path(QStringLiteral("Dbsi/13_001_dbsi_eng.dat")));
    EXPECT_EQ(refusal("13_001_dbsi_eng"), QStringLiteral("The file \"13_001_dbsi_eng.dat\" ") + shell.text(1151) + ".");
}

TEST(DbsiFiles, FailedSaveKeepsTheOldFilesAndTheWorkingHeader)
{
    TestFolder folder;
    DbsiDatabase db = dbsifix::database(4, 3, 1);
    DbsiSupplement sup = dbsifix::supplement(db);
    ASSERT_TRUE(WriteDbsiFile(folder.dir(), QStringLiteral("eng"), db, {}, QStringLiteral("old"), &sup,
                              QStringLiteral("41_007_03")));
    // The good database file's bytes, kept to show that the failed save leaves it untouched.
    const QByteArray oldBytes = folder.read(QStringLiteral("Dbsi/41_007_dbsi_eng.dat"));

    // The supplement cannot be written: a folder blocks its temporary file.
    QDir().mkpath(folder.path(QStringLiteral("Dbsi/41_007_04#_eng.dat.tmp~/x")));
    DbsiDatabase changed = db;
    changed.Type4Records[0].Description = QStringLiteral("changed");
    DbsiSupplement sup2 = sup;
    sup2.Header.SupplementCode = QStringLiteral("04");
    // This save also carries a deletion mark for row 1 and a new date. The checks below show that
    // neither reached the working structures.
    const Status error = WriteDbsiFile(folder.dir(), QStringLiteral("eng"), changed, {true}, QStringLiteral("new"),
                                       &sup2, QStringLiteral("41_007_04"));
    EXPECT_FALSE(error.ok());
    // The error names the supplement file that could not be written.
    EXPECT_TRUE(error.message().contains(QStringLiteral("41_007_04#_eng.dat"))) << error.message().toStdString();
    // The database file is byte for byte as before, even though only the supplement failed.
    EXPECT_EQ(folder.read(QStringLiteral("Dbsi/41_007_dbsi_eng.dat")), oldBytes);
    // The date, the record count and the supplement's date keep their old values: the caller's
    // headers change only on a save that succeeds.
    EXPECT_EQ(changed.Header.CreationDate, QStringLiteral("old"));
    EXPECT_EQ(changed.Header.RecordCount, 3);
    EXPECT_EQ(sup2.Header.CreationDate, QStringLiteral("old"));

    // No folder to save into: a plain file named "Dbsi" stands in its place.
    TestFolder blocked;
    QDir(blocked.path(QStringLiteral("Dbsi"))).removeRecursively();
    // A plain file named Dbsi takes the subfolder's place, so there is no folder to save into.
    blocked.write(QStringLiteral("Dbsi"), "not a folder");
    DbsiDatabase other = dbsifix::database(1, 2, 0, 12, QStringLiteral("009"));
    other.Header.RecordCount = 2;
    EXPECT_FALSE(WriteDbsiFile(blocked.dir(), QStringLiteral("eng"), other, {true}, QStringLiteral("new")).ok());
    // The fixture's date and the record count both survive the refused save.
    EXPECT_EQ(other.Header.CreationDate, QStringLiteral("14.12.2026"));
    EXPECT_EQ(other.Header.RecordCount, 2);
}

TEST(DbsiNames, CiphersNamesAndMasks)
{
    // Only the code's first three characters are used, so "0071" gives the same cipher as "007".
    EXPECT_EQ(dbsiCipher(4, 1, QStringLiteral("007")), QStringLiteral("41_007"));
    EXPECT_EQ(dbsiCipher(4, 1, QStringLiteral("0071")), QStringLiteral("41_007"));
    EXPECT_EQ(supplementCipher(QStringLiteral("41_007"), QStringLiteral("03")), QStringLiteral("41_007_03"));
    EXPECT_EQ(dbsiFileName(QStringLiteral("41_007"), QStringLiteral("eng")), QStringLiteral("41_007_dbsi_eng.dat"));
    EXPECT_EQ(supplementFileName(QStringLiteral("41_007_03"), QStringLiteral("eng")), QStringLiteral("41_007_03#_eng.dat"));
    EXPECT_EQ(supplementFileStem(QStringLiteral("/p"), QStringLiteral("41_007_03"), QStringLiteral("rus")),
              QStringLiteral("/p/Dbsi/41_007_03#_rus"));
    EXPECT_EQ(supplementMask(QStringLiteral("41_007"), QStringLiteral("eng")), QStringLiteral("41_007_??#_eng.dat"));
    const DbsiHeader h = dbsifix::header(4, 1);
    // File names are checked against the header without regard to case. A different code, "008",
    // fails.
    EXPECT_TRUE(CheckDbsiFileName(QStringLiteral("41_007_dbsi_eng.dat"), h));
    EXPECT_TRUE(CheckDbsiFileName(QStringLiteral("41_007_DBSI_ENG.DAT"), h));
    EXPECT_FALSE(CheckDbsiFileName(QStringLiteral("41_008_dbsi_eng.dat"), h));
    DbsiHeader shortCode = h;
    shortCode.Code = QStringLiteral("07");
    // A two-character code does not match a name padded with an underscore.
    EXPECT_FALSE(CheckDbsiFileName(QStringLiteral("41_07__dbsi_eng.dat"), shortCode));
    const DbsiSupplementHeader sh{QStringLiteral("41_007"), QStringLiteral("03"), {}, {}};
    EXPECT_TRUE(CheckDbsiSupplementFileName(QStringLiteral("41_007_03#_eng.dat"), sh));
    EXPECT_FALSE(CheckDbsiSupplementFileName(QStringLiteral("41_007_04#_eng.dat"), sh));
    EXPECT_TRUE(ModeVisibility(12, 3));
    EXPECT_TRUE(ModeVisibility(3, 3));
    EXPECT_FALSE(ModeVisibility(3, 5));
}

TEST(DbsiFiles, NamesCompareWithoutRegardToCase)
{
    TestFolder folder;
    DbsiDatabase db = dbsifix::database(1, 2, 1);
    // The file on disk is spelt in capitals, while the stem asks for lower case.
    folder.write(QStringLiteral("Dbsi/11_007_DBSI_ENG.dat"), buildDbsiFile(db));
    const QString stem = dbsiFileStem(folder.dir(), QStringLiteral("11_007"), QStringLiteral("eng"));
    const Result<DbsiDatabase> back = ReadDbsiFile(stem, ShellTables{});
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(*back, db);
    // Saving replaces that file instead of adding a second one.
    db.Header.Name = QStringLiteral("Saved");
    ASSERT_TRUE(WriteDbsiFile(folder.dir(), QStringLiteral("eng"), db, {}, QStringLiteral("d")));
    // Only the capitalised file remains: saving overwrote it instead of creating a lower-case
    // twin.
    EXPECT_EQ(QDir(folder.path(QStringLiteral("Dbsi"))).entryList(QDir::Files), QStringList{"11_007_DBSI_ENG.dat"});
    const Result<DbsiDatabase> saved = ReadDbsiFile(stem, ShellTables{});
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved->Header.Name, QStringLiteral("Saved"));
    // A refusal names the file as it is spelt in the folder.
    folder.write(QStringLiteral("Dbsi/11_007_DBSI_ENG.dat"), QByteArray(100, '\0'));
    // The message quotes the name as it is spelt on disk, not as the stem asked for it.
    EXPECT_EQ(ReadDbsiFile(stem, reasonShell()).message(), QStringLiteral("The file \"11_007_DBSI_ENG.dat\" is too short."));
}

// The writer at the edges: either a file the reader takes back as written,
// or a refusal naming the value, with the old file kept.
TEST(DbsiFiles, WriterAtTheEdgesWritesWhatTheReaderTakesOrRefuses)
{
    constexpr double most = std::numeric_limits<double>::max();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char *name;
        qint32 type;
        // Each case edits one value of a three-record database. The refusal holds the expected
        // field and 1-based record, so Records[1] is reported as record 2.
        std::function<void(DbsiDatabase &)> edit;
        const char *refusal; // nullptr: written
    } cases[] = {
        {"largest finite cost", 1, [](DbsiDatabase &db) { db.Records[0].Cost = most; }, nullptr},
        {"largest stock", 1, [](DbsiDatabase &db) { db.Records[1].Stock = kDbsiMaxStock; }, nullptr},
        {"a cost that is no number", 1, [](DbsiDatabase &db) { db.Records[1].Cost = std::nan(""); }, "Cost, record 2"},
        {"a stock beyond the largest", 1, [](DbsiDatabase &db) { db.Records[0].Stock = kDbsiMaxStock + 1; },
         "Stock, record 1"},
        {"an infinite parameter", 2, [](DbsiDatabase &db) { db.Distributions[2].Parameters[1] = inf; },
         "Parameters, record 3"},
        {"an infinite sale price", 4, [](DbsiDatabase &db) { db.RevenueVariants[0][0].SalePrice = -inf; },
         "SalePrice, record 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        DbsiDatabase db = dbsifix::database(c.type, 3, 1);
        c.edit(db);
        const QString name = dbsiFileName(dbsiCipher(db.Header), QStringLiteral("eng"));
        // A placeholder file under the target name shows whether a refused save leaves the old
        // file in place.
        folder.write(QStringLiteral("Dbsi/") + name, QByteArray("old"));
        const Status written = WriteDbsiFile(folder.dir(), QStringLiteral("eng"), db, {}, QStringLiteral("01.02.2027"));
        if (c.refusal) {
            ASSERT_FALSE(written.ok());
            // The message names the file, then the field and record, and states that nothing was
            // written.
            EXPECT_EQ(written.message(), name + QStringLiteral(": a value the database file cannot hold (")
                                             + QLatin1String(c.refusal) + QStringLiteral("); nothing was written"));
            EXPECT_EQ(folder.read(QStringLiteral("Dbsi/") + name), QByteArray("old"));
        } else {
            ASSERT_TRUE(written.ok()) << written.message().toStdString();
            // A written file must parse back equal, so the largest finite double and kDbsiMaxStock
            // both survive a round trip.
            const auto back = parseDbsiFile(folder.read(QStringLiteral("Dbsi/") + name), ShellTables{});
            ASSERT_TRUE(back.ok());
            EXPECT_EQ(*back, db);
        }
    }
}

// A supplement with a point that is no number is not written, alone or with its database.
TEST(DbsiFiles, SupplementWriterRefusesPointsTheReaderRefuses)
{
    TestFolder folder;
    DbsiDatabase db = dbsifix::database(4, 3, 1);
    DbsiSupplement sup = dbsifix::supplement(db);
    // Checks that record 2's first variant has a point before writing into it.
    ASSERT_FALSE(sup.SaleTimePoints.value(1).value(0).isEmpty());
    sup.SaleTimePoints[1][0][0].Value = std::numeric_limits<double>::infinity();
    const QString supCipher = supplementCipher(dbsiCipher(db.Header), sup.Header.SupplementCode);
    const QString supName = supplementFileName(supCipher, QStringLiteral("eng"));
    const QString expected = supName + QStringLiteral(": a value the supplement file cannot hold (TablePoint, record 2); "
                                                      "nothing was written");
    // The combined save is refused because of its supplement.
    const Status both = WriteDbsiFile(folder.dir(), QStringLiteral("eng"), db, {}, QStringLiteral("d"), &sup, supCipher);
    ASSERT_FALSE(both.ok());
    EXPECT_EQ(both.message(), expected);
    // The database file is not written either when its supplement is refused.
    EXPECT_FALSE(folder.exists(QStringLiteral("Dbsi/") + dbsiFileName(dbsiCipher(db.Header), QStringLiteral("eng"))));
    // Saving the supplement on its own is refused with the same message, and no supplement file
    // appears.
    const Status alone = WriteDbsiSupplementFile(folder.dir(), QStringLiteral("eng"), db, {}, sup, supCipher, QStringLiteral("d"));
    ASSERT_FALSE(alone.ok());
    EXPECT_EQ(alone.message(), expected);
    EXPECT_FALSE(folder.exists(QStringLiteral("Dbsi/") + supName));
}
