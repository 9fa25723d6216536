/*
 * Tests the import of a solver result, in both entry points: importResultFromProtocol takes a
 * protocol record, and importResultAfterRun takes a task code. Helpers build a database, a task
 * and an encoded result. Fixture writes them into a temporary program folder under the names the
 * import reads: Dbsi/<name>, Data/ye_<code>.dat, and Solving/ye_<code>_in.dat and _out.dat. It
 * also appends a protocol record with status 1. On success the import copies the result to Data,
 * sets status 2 and SolvedTime, and removes both Solving files. For a one-variant task with the
 * correction option set, it also lowers the stocks and rewrites the date in the task's database.
 * Every failure leaves the database, the record and the Solving files as they were, so a retry
 * corrects only once.
 */
#include "dbsi/dbsifile.h"
#include "dbsi/dbsinames.h"
#include "frame/oledate.h"
#include "frame/shelltexts.h"
#include "frame/textslot.h"
#include "solving/resultimport.h"
#include "tests/support/rawimage.h"
#include "tests/support/testfolder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <limits>

namespace {

// The suffix goes both into the import context and into the database file name, so the import
// looks for the very file the fixture wrote.
const QString kSuffix = QStringLiteral("eng");
// Written as the database creation date; a correcting import replaces it with kNewDate, the
// context's dateText.
const QString kOldDate = QStringLiteral("01.02.2003");
const QString kNewDate = QStringLiteral("14.12.2026");

// The cipher a task names for its database, for example "11_007" for type 1; dbName derives the
// file name from it, and test ADatabaseThatIsNotTheTasksIsRefused checks that no "11_999" file
// appears.
QString cipherFor(int taskType) { return QString::number(taskType) + QStringLiteral("1_007"); }

// A limited database of the task type's layout whose records have the given stocks.
DbsiDatabase makeDb(int taskType, const QList<qint32> &stocks)
{
    DbsiDatabase db;
    db.Header.LocalizationMode = 12;
    db.Header.TaskType = taskType;
    db.Header.DbsiKind = 1;
    db.Header.Code = QStringLiteral("007");
    db.Header.Name = QStringLiteral("Test database");
    db.Header.MoneyUnit = QStringLiteral("RUB");
    db.Header.TimeUnit = QStringLiteral("month");
    db.Header.CreationDate = kOldDate;
    // Record numbers 1..RecordCount are the valid ones; a selection naming record 9 in a
    // three-record database is refused by the import.
    db.Header.RecordCount = qint32(stocks.size());
    for (int i = 0; i < stocks.size(); ++i) {
        const QString d = QStringLiteral("Source %1").arg(i + 1);
        // Three record layouts: type 3 with purchase and sale variants, type 4 with revenue
        // variants, and the plain layout for the rest. Type 7 adds two table points per record,
        // and types 2 and 5 add one distribution per record. Each layout puts stocks[i] into the
        // record's Stock field, which stockOf reads back.
        if (taskType == 3) {
            db.Type3Records << DbsiType3Record{d, 2, 1, stocks[i], {}};
            db.PurchaseVariants << QList<PurchaseVariant>{{1, 4, 100.0 + i}, {5, 0, 90.0 + i}};
            db.SaleVariants << QList<SaleVariant>{{150.0 + i, 0.5}};
        } else if (taskType == 4) {
            db.Type4Records << DbsiType4Record{d, 200.0 + i, 3.5, 2, stocks[i], {}};
            db.RevenueVariants << QList<RevenueVariant>{{250.0 + i, 0}, {260.0 + i, 0}};
        } else {
            DbsiRecord r{d, 100.0 + i, 12.5 + i, stocks[i], {}, 0};
            if (taskType == 7) {
                r.TablePointCount = 2;
                db.TablePoints << QList<TablePoint>{{0.0, 0.25}, {4.0, 1.0}};
            }
            db.Records << r;
            if (taskType == 2 || taskType == 5) {
                DbsiDistribution dist;
                dist.Kind = 2;
                dist.Parameters[0] = 10 + i;
                dist.Parameters[1] = 1.5;
                dist.Mean = 10 + i;
                dist.VariationCoefficient = 0.15;
                db.Distributions << dist;
            }
        }
    }
    return db;
}

// A task of the given type on cipherFor(taskType) selecting the given records.
TaskFile makeTask(const QString &code, int taskType, const QList<qint32> &recordNos, int variants = 1,
                  qint32 correction = 1)
{
    TaskFile t;
    TaskHeader &h = t.Header;
    h.LocalizationMode = 12;
    h.TaskCode = code;
    h.TaskName = QStringLiteral("Task ") + code;
    h.TaskType = taskType;
    // Ties the task to the database makeDb built for the same type.
    h.DbsiCipher = cipherFor(taskType);
    h.TypeCount = qint32(recordNos.size());
    h.VariantCount = variants;
    h.Tact = 1;
    h.ScaleFactor = 1;
    // correction 1 makes a one-variant task eligible for stock correction;
    // OtherTasksLeaveTheDatabaseUntouched shows that 0 and -1 do not.
    h.DbsiCorrection = correction;
    // The optional lists are filled only for types that use them, one entry per variant or per
    // selected record, so the encoded task matches its type's layout.
    if (taskHasRiskLimits(taskType))
        for (int v = 0; v < variants; ++v)
            t.VariationLimits << 1e10;
    for (int v = 0; v < variants; ++v)
        t.InvestmentVariants << InvestmentVariant{1000.0 * (v + 1), 0};
    // The order of recordNos fixes the rows: a plan item with type number k buys for record
    // recordNos[k-1]. With {2, 1, 3}, type 1 buys for record 2.
    for (qint32 r : recordNos) {
        if (taskUsesSelectionsEx(taskType))
            t.TypeSelectionsEx << TypeSelectionEx{r, 0, 0, 0, 10, 0};
        else
            t.TypeSelections << TypeSelection{r, 0, 10};
        if (taskHasPaybackIncomes(taskType))
            t.PaybackPeriodIncomes << 1.0;
    }
    return t;
}

// Builds a solver result with one plan and one optimization-cycle entry per variant, encoded for
// typeCount types. completed 0 marks a run that did not finish; such a result still loads but
// corrects no stock.
QByteArray makeResult(int typeCount, const QList<QList<PlanItem>> &plans, qint32 completed = 1)
{
    SolverResultFile r;
    r.Header.SystemInfo1 = QStringLiteral("identity");
    r.Header.StatusText = blankStatusText();
    r.Header.Completed = completed;
    r.Header.CheckSparseness = 5;
    r.Header.IterationLimit = 3000;
    for (int v = 0; v < plans.size(); ++v)
        r.OptimizationCycles << 10;
    r.VariantPlans = plans;
    return encodeSolverResult(r, typeCount, int(plans.size()));
}

// One temporary program folder per test, plus the protocol that putSolvedTask fills and the import
// updates in place.
struct Fixture {
    TestFolder f;
    QList<TaskProtocolRecord> protocol;

    // now and dateText are fixed so that SolvedTime and the database date can be compared exactly.
    ResultImportContext ctx() const
    {
        ResultImportContext c;
        c.programDir = f.dir();
        c.languageSuffix = kSuffix;
        c.now = QDateTime(QDate(2026, 12, 14), QTime(12, 0));
        c.dateText = kNewDate;
        return c;
    }
    QString dbName(int taskType) const { return QStringLiteral("Dbsi/") + dbsiFileName(cipherFor(taskType), kSuffix); }
    void putDb(const DbsiDatabase &db) { f.write(dbName(db.Header.TaskType), buildDbsiFile(db)); }
    DbsiDatabase readDb(int taskType) const
    {
        // Parsed with empty shell tables. A parse failure is reported and yields an empty
        // database, so later index checks fail visibly instead of reading garbage.
        const Result<DbsiDatabase> db = parseDbsiFile(f.read(dbName(taskType)), ShellTables{});
        EXPECT_TRUE(db.ok());
        return db ? *db : DbsiDatabase{};
    }
    // A task handed to the solver whose run wrote its result.
    void putSolvedTask(const TaskFile &t, const QByteArray &result)
    {
        const QString c = t.Header.TaskCode;
        f.write(QStringLiteral("Data/ye_") + c + QStringLiteral(".dat"), encodeTaskFile(t));
        f.write(QStringLiteral("Data/ye_") + c + QStringLiteral("_in.dat"), "input of " + c.toLatin1());
        f.write(QStringLiteral("Solving/ye_") + c + QStringLiteral("_in.dat"), "input of " + c.toLatin1());
        f.write(QStringLiteral("Solving/ye_") + c + QStringLiteral("_out.dat"), result);
        // Status 1 is the state of a sent task; a successful import changes it to 2, and every
        // failed case expects it to stay 1.
        TaskProtocolRecord r;
        r.Code = c;
        r.Name = t.Header.TaskName;
        r.Status = 1;
        r.CreatedTime = 46000;
        r.SentTime = 46001;
        protocol << r;
    }
    // True while either Solving file remains; a successful import removes both, and a failed one
    // keeps them for a retry.
    bool inSolving(const QString &code) const
    {
        return f.exists(QStringLiteral("Solving/ye_") + code + QStringLiteral("_in.dat"))
               || f.exists(QStringLiteral("Solving/ye_") + code + QStringLiteral("_out.dat"));
    }
};

// Reads the stock from whichever record list the database's task type fills.
qint32 stockOf(const DbsiDatabase &db, int row)
{
    switch (db.Header.TaskType) {
    case 3: return db.Type3Records[row].Stock;
    case 4: return db.Type4Records[row].Stock;
    default: return db.Records[row].Stock;
    }
}

// Byte offset of the 4-byte stock field of a row in the built file, per record layout; the first
// test lets only these bytes and the date slot change.
int stockOffset(int taskType, int row)
{
    switch (taskType) {
    case 3: return kDbsiHeaderSize + row * kDbsiType3RecordSize + 60;
    case 4: return kDbsiHeaderSize + row * kDbsiType4RecordSize + 76;
    default: return kDbsiHeaderSize + row * kDbsiRecordSize + 72;
    }
}

} // namespace

// Every record kind: the stock of the record behind each bought type drops by
// the quantity, never below 0; the file differs from the old one only in the
// stock fields and the date.
TEST(StockCorrection, EveryRecordKindOnlyStockAndDateChange)
{
    // Runs the same plan against every record layout, types 1 to 7, each in a fresh folder.
    for (int type = 1; type <= 7; ++type) {
        SCOPED_TRACE(type);
        Fixture fx;
        const QList<qint32> stocks = {3, 10, 7, 0, 4};
        fx.putDb(makeDb(type, stocks));
        const QByteArray before = fx.f.read(fx.dbName(type));
        // Rows select records 1, 2, 3, 4 and 5 out of order.
        const TaskFile task = makeTask(QStringLiteral("TSK00") + QString::number(type), type, {2, 1, 3, 4, 5});
        // Record 1 (stock 3) buys 5 -> 0; record 2 (10) buys 4 -> 6; record 3 (7)
        // buys 0 -> 7; record 4 (0) buys 2 -> 0; record 5 is in an empty item.
        const QList<PlanItem> plan = {{1, 4, 0}, {2, 5, 0}, {3, 0, 0}, {4, 2, 1}, {0, 0, 0}};
        fx.putSolvedTask(task, makeResult(5, {plan}));

        const ImportOutcome out = importResultFromProtocol(fx.ctx(), fx.protocol[0]);
        ASSERT_EQ(out.status, ImportStatus::Loaded) << out.message.toStdString();
        EXPECT_TRUE(out.stockCorrected);
        const DbsiDatabase after = fx.readDb(type);
        // 3−5 and 0−2 clamp at 0, 10−4 gives 6, record 3 bought 0, and record 5 appears only in
        // the empty item {0, 0, 0}.
        const QList<qint32> expected = {0, 6, 7, 0, 4};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(stockOf(after, i), expected[i]) << "record " << i + 1;
        EXPECT_EQ(after.Header.CreationDate, kNewDate);

        const QByteArray now = fx.f.read(fx.dbName(type));
        ASSERT_EQ(now.size(), before.size());
        // Compares byte by byte. A difference is accepted only inside the date slot or inside one
        // of the five stock fields.
        for (int pos = 0; pos < now.size(); ++pos) {
            if (now[pos] == before[pos])
                continue;
            bool allowed = pos >= 160 && pos < 160 + 41; // the date slot
            for (int row = 0; row < 5; ++row)
                allowed = allowed || (pos >= stockOffset(type, row) && pos < stockOffset(type, row) + 4);
            EXPECT_TRUE(allowed) << "byte " << pos << " changed";
        }
    }
}

// A database another program wrote: its pad bytes and the bytes behind its
// texts are not zero, and its name differs in case. The correction changes the
// stock and the date in that very file and leaves every other byte as it was.
TEST(StockCorrection, AForeignFileKeepsItsOtherBytesAndItsName)
{
    Fixture fx;
    QByteArray bytes = buildDbsiFile(makeDb(4, {3, 10}));
    for (int at = 16 + 1 + 13; at < 16 + 71; ++at) // behind the name "Test database"
        bytes[at] = char(0x5A);
    bytes[146] = char(0x77); // header pad
    bytes[147] = char(0x77);
    for (int row = 0; row < 2; ++row)
        for (int at = 51; at < 56; ++at) // record pad behind the description
            bytes[kDbsiHeaderSize + row * kDbsiType4RecordSize + at] = char(0xAB);
    // The name is upper-cased. The check below that Dbsi still holds only this name shows the
    // import wrote this file in place and created no lower-case twin.
    const QString name = QStringLiteral("Dbsi/") + dbsiFileName(cipherFor(4), kSuffix).toUpper();
    fx.f.write(name, bytes);
    fx.putSolvedTask(makeTask(QStringLiteral("FRGN01"), 4, {2, 1}), makeResult(2, {{{1, 4, 1}, {2, 5, 1}}}));

    const ImportOutcome out = importResultFromProtocol(fx.ctx(), fx.protocol[0]);
    ASSERT_EQ(out.status, ImportStatus::Loaded) << out.message.toStdString();
    EXPECT_EQ(QDir(fx.f.path(QStringLiteral("Dbsi"))).entryList(QDir::Files), QStringList{QFileInfo(name).fileName()});
    // The expected image is the foreign bytes with only the date slot and the two stock fields
    // patched, so every pad byte and every byte behind a text must survive.
    QByteArray expected = bytes;
    const QByteArray date = slotImage(kNewDate, kDbsiDateChars);
    expected.replace(160, date.size(), date);
    const qint32 stocks[2] = {0, 6}; // record 1: 3 - 5, record 2: 10 - 4
    for (int row = 0; row < 2; ++row)
        putInt32(expected, kDbsiHeaderSize + row * kDbsiType4RecordSize + 76, stocks[row]);
    EXPECT_EQ(fx.f.read(name), expected);
}

// Both quantities are 0, yet the correction counts as done and the date is rewritten.
TEST(StockCorrection, AZeroQuantityStillRewritesTheDate)
{
    Fixture fx;
    fx.putDb(makeDb(1, {0, 5}));
    fx.putSolvedTask(makeTask(QStringLiteral("ZERO01"), 1, {1, 2}), makeResult(2, {{{1, 0, 0}, {2, 0, 0}}}));
    const ImportOutcome out = importResultFromProtocol(fx.ctx(), fx.protocol[0]);
    ASSERT_EQ(out.status, ImportStatus::Loaded);
    EXPECT_TRUE(out.stockCorrected);
    const DbsiDatabase db = fx.readDb(1);
    EXPECT_EQ(db.Records[0].Stock, 0);
    EXPECT_EQ(db.Records[1].Stock, 5);
    EXPECT_EQ(db.Header.CreationDate, kNewDate);
}

// Each case has one number outside its list. The import fails with a message before anything
// changes: the database bytes stay, the status stays 1, the Solving files remain and no result
// reaches Data.
TEST(StockCorrection, NumbersOutsideTheirListsAreRefusedBeforeAnyChange)
{
    struct Case {
        const char *what;
        QList<qint32> recordNos;
        QList<PlanItem> plan;
    } cases[] = {
        {"type number above the selection", {1, 2}, {{1, 1, 0}, {3, 1, 0}}},
        {"negative type number", {1, 2}, {{1, 1, 0}, {-1, 1, 0}}},
        {"record number above the database", {1, 9}, {{1, 1, 0}, {2, 1, 0}}},
        {"record number 0", {0, 2}, {{1, 1, 0}, {2, 1, 0}}},
        {"negative quantity", {1, 2}, {{1, 1, 0}, {2, -3, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fixture fx;
        fx.putDb(makeDb(6, {5, 5, 5}));
        const QByteArray dbBefore = fx.f.read(fx.dbName(6));
        // Two types, matching the two selected records of every case.
        const QByteArray result = makeResult(2, {c.plan});
        fx.putSolvedTask(makeTask(QStringLiteral("BAD001"), 6, c.recordNos), result);
        const ImportOutcome out = importResultFromProtocol(fx.ctx(), fx.protocol[0]);
        EXPECT_EQ(out.status, ImportStatus::Failed);
        EXPECT_FALSE(out.message.isEmpty());
        EXPECT_EQ(fx.f.read(fx.dbName(6)), dbBefore);
        EXPECT_EQ(fx.protocol[0].Status, 1);
        EXPECT_TRUE(fx.inSolving(QStringLiteral("BAD001")));
        EXPECT_FALSE(fx.f.exists(QStringLiteral("Data/ye_BAD001_out.dat")));
    }
}

// A stock out of its range never reaches the correction, and the correction
// keeps every stock within 0..9999 whatever the plan buys.
TEST(StockCorrection, StocksNeverLeaveTheirRange)
{
    {
        // Puts the minimum 32-bit value into record 1's stock through the raw image. The
        // file-level import must refuse it before any correction.
        Fixture fx;
        DbsiDatabase db = makeDb(6, {5, 5});
        fx.putDb(db);
        QByteArray image = fx.f.read(fx.dbName(6));
        putInt32(image, kDbsiHeaderSize + 72, std::numeric_limits<qint32>::min());
        fx.f.write(fx.dbName(6), image);
        fx.putSolvedTask(makeTask(QStringLiteral("MIN001"), 6, {1, 2}), makeResult(2, {{{1, 1, 0}, {2, 1, 0}}}));
        const auto shell = LoadLanguageShell(builtShellPath(kSuffix), kSuffix);
        ASSERT_TRUE(shell.ok());
        ResultImportContext ctx = fx.ctx();
        // Loads the language shell so that the failure message carries the field and record text
        // checked below.
        ctx.shell = &*shell;
        const ImportOutcome out = importResultFromProtocol(ctx, fx.protocol[0]);
        EXPECT_EQ(out.status, ImportStatus::Failed);
        EXPECT_TRUE(out.message.contains(QStringLiteral("(Stock, record 1)"))) << out.message.toStdString();
        EXPECT_EQ(fx.f.read(fx.dbName(6)), image);
    }
    // CorrectDbsiStock applied directly to a database in memory: subtraction saturates at 0
    // without overflow even for the maximum quantity, and any result is clamped to 9999.
    struct Case {
        qint32 stock;
        qint32 quantity;
        qint32 left;
    } cases[] = {
        {5, std::numeric_limits<qint32>::max(), 0},
        {9999, 0, 9999},
        {3, 2, 1},
        {std::numeric_limits<qint32>::min(), 1, 0}, // held in memory only: the reader refuses it
        {std::numeric_limits<qint32>::max(), 0, 9999},
    };
    for (const Case &c : cases) {
        DbsiDatabase db = makeDb(6, {c.stock});
        // A one-record task, and a plan buying c.quantity of type 1.
        EXPECT_TRUE(CorrectDbsiStock(makeTask(QStringLiteral("RNG001"), 6, {1}), {{1, c.quantity, 0}}, db).ok());
        EXPECT_EQ(db.Records[0].Stock, c.left) << c.stock << " - " << c.quantity;
    }
}

// Only a one-variant task with the correction option set touches its database.
TEST(StockCorrection, OtherTasksLeaveTheDatabaseUntouched)
{
    // The cases are two variants; correction 0; correction -1; and an unfinished run. Each still
    // loads, sets status 2 and empties Solving, but leaves the database bytes and stockCorrected
    // alone.
    struct Case {
        int variants;
        qint32 correction;
        qint32 completed;
    } cases[] = {{2, 1, 1}, {1, 0, 1}, {1, -1, 1}, {1, 1, 0}}; // the last: the run did not finish
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.variants << " " << c.correction << " " << c.completed);
        Fixture fx;
        fx.putDb(makeDb(1, {5, 5}));
        const QByteArray dbBefore = fx.f.read(fx.dbName(1));
        QList<QList<PlanItem>> plans;
        for (int v = 0; v < c.variants; ++v)
            plans << QList<PlanItem>{{1, 2, 0}, {2, 3, 0}};
        fx.putSolvedTask(makeTask(QStringLiteral("NOC001"), 1, {1, 2}, c.variants, c.correction),
                         makeResult(2, plans, c.completed));
        const ImportOutcome out = importResultFromProtocol(fx.ctx(), fx.protocol[0]);
        // Still loaded and marked solved.
        EXPECT_EQ(out.status, ImportStatus::Loaded);
        EXPECT_FALSE(out.stockCorrected);
        EXPECT_EQ(fx.f.read(fx.dbName(1)), dbBefore);
        EXPECT_EQ(fx.protocol[0].Status, 2);
        EXPECT_FALSE(fx.inSolving(QStringLiteral("NOC001")));
    }
}

TEST(ResultImport, ProtocolOrderCopiesMarksAndCleansUp)
{
    Fixture fx;
    fx.putDb(makeDb(1, {8}));
    const QByteArray result = makeResult(1, {{{1, 3, 0}}});
    fx.putSolvedTask(makeTask(QStringLiteral("ABC123"), 1, {1}), result);
    // A stale result already in Data must be overwritten by the new one.
    fx.f.write(QStringLiteral("Data/ye_ABC123_out.dat"), "an older result");

    const ImportOutcome out = importResultFromProtocol(fx.ctx(), fx.protocol[0]);
    ASSERT_EQ(out.status, ImportStatus::Loaded) << out.message.toStdString();
    EXPECT_EQ(fx.f.read(QStringLiteral("Data/ye_ABC123_out.dat")), result);
    EXPECT_EQ(fx.protocol[0].Status, 2);
    EXPECT_DOUBLE_EQ(fx.protocol[0].SolvedTime, toOleDate(fx.ctx().now));
    // SentTime keeps the value putSolvedTask gave; only SolvedTime is set from ctx.now.
    EXPECT_DOUBLE_EQ(fx.protocol[0].SentTime, 46001);
    EXPECT_FALSE(fx.inSolving(QStringLiteral("ABC123")));
    // The Data copy of the input is kept, while both Solving files go.
    EXPECT_TRUE(fx.f.exists(QStringLiteral("Data/ye_ABC123_in.dat")));
    // 8 − 3 = 5.
    EXPECT_EQ(fx.readDb(1).Records[0].Stock, 5);

    // Loading again finds no result: nothing changes, the stock is not lowered twice.
    const ImportOutcome again = importResultFromProtocol(fx.ctx(), fx.protocol[0]);
    EXPECT_EQ(again.status, ImportStatus::NoResult);
    EXPECT_EQ(fx.readDb(1).Records[0].Stock, 5);
}

TEST(ResultImport, ProtocolOrderWithoutAResultDoesNothing)
{
    Fixture fx;
    fx.putDb(makeDb(1, {8}));
    fx.putSolvedTask(makeTask(QStringLiteral("ABC123"), 1, {1}), makeResult(1, {{{1, 3, 0}}}));
    fx.f.write(QStringLiteral("Solving/ye_ABC123_out.dat"), {});
    // Leaves Solving with only the input file, so there is nothing to import.
    QFile::remove(fx.f.path(QStringLiteral("Solving/ye_ABC123_out.dat")));
    const ImportOutcome out = importResultFromProtocol(fx.ctx(), fx.protocol[0]);
    // NoResult comes with an empty message and changes nothing.
    EXPECT_EQ(out.status, ImportStatus::NoResult);
    EXPECT_TRUE(out.message.isEmpty());
    EXPECT_EQ(fx.protocol[0].Status, 1);
    EXPECT_TRUE(fx.f.exists(QStringLiteral("Solving/ye_ABC123_in.dat")));
    EXPECT_FALSE(fx.f.exists(QStringLiteral("Data/ye_ABC123_out.dat")));
}

TEST(ResultImport, RunOrderFindsTheRecordByItsCode)
{
    Fixture fx;
    fx.putDb(makeDb(4, {6, 6}));
    fx.putSolvedTask(makeTask(QStringLiteral("AAA111"), 4, {1, 2}), makeResult(2, {{{1, 1, 1}, {2, 0, 0}}}));
    const QByteArray result = makeResult(2, {{{1, 2, 2}, {2, 9, 1}}});
    // The second task selects records in reverse, {2, 1}, so its type 1 buys for record 2.
    fx.putSolvedTask(makeTask(QStringLiteral("BBB222"), 4, {2, 1}), result);

    // The run order looks up the protocol record by its Code. Only BBB222's record is marked, and
    // only its files move; AAA111 stays in Solving.
    const ImportOutcome out = importResultAfterRun(fx.ctx(), fx.protocol, QStringLiteral("BBB222"));
    ASSERT_EQ(out.status, ImportStatus::Loaded) << out.message.toStdString();
    EXPECT_EQ(fx.protocol[0].Status, 1);
    EXPECT_EQ(fx.protocol[1].Status, 2);
    EXPECT_DOUBLE_EQ(fx.protocol[1].SolvedTime, toOleDate(fx.ctx().now));
    EXPECT_EQ(fx.f.read(QStringLiteral("Data/ye_BBB222_out.dat")), result);
    EXPECT_FALSE(fx.inSolving(QStringLiteral("BBB222")));
    EXPECT_TRUE(fx.inSolving(QStringLiteral("AAA111")));
    const DbsiDatabase db = fx.readDb(4);
    EXPECT_EQ(db.Type4Records[1].Stock, 4); // row 1 -> record 2 bought 2
    EXPECT_EQ(db.Type4Records[0].Stock, 0); // row 2 -> record 1 bought 9
}

TEST(ResultImport, RunOrderWithoutARecordStillMovesTheFiles)
{
    Fixture fx;
    fx.putDb(makeDb(1, {8}));
    fx.putSolvedTask(makeTask(QStringLiteral("ABC123"), 1, {1}), makeResult(1, {{{1, 3, 0}}}));
    // With no protocol record, the run order still copies the result, cleans Solving and corrects
    // the stock (8 − 3 = 5).
    fx.protocol.clear();
    const ImportOutcome out = importResultAfterRun(fx.ctx(), fx.protocol, QStringLiteral("ABC123"));
    EXPECT_EQ(out.status, ImportStatus::Loaded);
    EXPECT_TRUE(fx.f.exists(QStringLiteral("Data/ye_ABC123_out.dat")));
    EXPECT_FALSE(fx.inSolving(QStringLiteral("ABC123")));
    EXPECT_EQ(fx.readDb(1).Records[0].Stock, 5);
}

// The run order needs the task and the result; without either nothing is applied.
TEST(ResultImport, RunOrderStopsOnAMissingFile)
{
    // Removes either the result or the task file in turn. Each case fails with a message and
    // leaves the status, the database, Data and Solving unchanged.
    for (const char *missing : {"Solving/ye_ABC123_out.dat", "Data/ye_ABC123.dat"}) {
        SCOPED_TRACE(missing);
        Fixture fx;
        fx.putDb(makeDb(1, {8}));
        fx.putSolvedTask(makeTask(QStringLiteral("ABC123"), 1, {1}), makeResult(1, {{{1, 3, 0}}}));
        QFile::remove(fx.f.path(QString::fromLatin1(missing)));
        const QByteArray dbBefore = fx.f.read(fx.dbName(1));
        const ImportOutcome out = importResultAfterRun(fx.ctx(), fx.protocol, QStringLiteral("ABC123"));
        EXPECT_EQ(out.status, ImportStatus::Failed);
        EXPECT_FALSE(out.message.isEmpty());
        EXPECT_EQ(fx.protocol[0].Status, 1);
        EXPECT_EQ(fx.f.read(fx.dbName(1)), dbBefore);
        EXPECT_FALSE(fx.f.exists(QStringLiteral("Data/ye_ABC123_out.dat")));
        EXPECT_TRUE(fx.f.exists(QStringLiteral("Solving/ye_ABC123_in.dat")));
    }
}

// A failed copy or a failed database write applies nothing; once the obstacle
// is gone the result loads and the stock is lowered exactly once.
TEST(ResultImport, AFailedStepNeverLeadsToASecondCorrection)
{
    for (int obstacle = 0; obstacle < 2; ++obstacle) {
        SCOPED_TRACE(obstacle == 0 ? "copy" : "database");
        Fixture fx;
        fx.putDb(makeDb(1, {8}));
        fx.putSolvedTask(makeTask(QStringLiteral("ABC123"), 1, {1}), makeResult(1, {{{1, 3, 0}}}));
        // A directory named like the target plus ".tmp~" is created. Obstacle 0 targets the Data
        // result, obstacle 1 the database file. While it exists, every import in either order is
        // expected to fail.
        const QString blocker = obstacle == 0 ? QStringLiteral("Data/ye_ABC123_out.dat.tmp~/x")
                                              : fx.dbName(1) + QStringLiteral(".tmp~/x");
        fx.f.write(blocker, "blocks the temporary file");
        // Each order is tried once with the obstacle. Neither may lower the stock from 8, set the
        // status or drop the Solving result.
        for (int order = 0; order < 2; ++order) {
            const ImportOutcome out = order == 0 ? importResultFromProtocol(fx.ctx(), fx.protocol[0])
                                                 : importResultAfterRun(fx.ctx(), fx.protocol, QStringLiteral("ABC123"));
            EXPECT_EQ(out.status, ImportStatus::Failed);
            EXPECT_EQ(fx.readDb(1).Records[0].Stock, 8);
            EXPECT_EQ(fx.protocol[0].Status, 1);
            EXPECT_TRUE(fx.f.exists(QStringLiteral("Solving/ye_ABC123_out.dat")));
        }
        // With the blocking directory gone, the import loads and lowers 8 to 5. The next call
        // finds no result and lowers nothing again.
        QDir(QFileInfo(fx.f.path(blocker)).path()).removeRecursively();
        EXPECT_EQ(importResultFromProtocol(fx.ctx(), fx.protocol[0]).status, ImportStatus::Loaded);
        EXPECT_EQ(fx.readDb(1).Records[0].Stock, 5);
        EXPECT_EQ(importResultFromProtocol(fx.ctx(), fx.protocol[0]).status, ImportStatus::NoResult);
        EXPECT_EQ(fx.readDb(1).Records[0].Stock, 5);
    }
}

TEST(ResultImport, ADatabaseThatIsNotTheTasksIsRefused)
{
    Fixture fx;
    DbsiDatabase db = makeDb(1, {8});
    fx.putDb(db);
    // The file keeps the name of cipher "11_007" while its header says code 999. The import must
    // refuse it, and must neither change it nor write a file named after "11_999".
    db.Header.Code = QStringLiteral("999"); // a file whose header names another database
    fx.f.write(fx.dbName(1), buildDbsiFile(db));
    const QByteArray before = fx.f.read(fx.dbName(1));
    fx.putSolvedTask(makeTask(QStringLiteral("ABC123"), 1, {1}), makeResult(1, {{{1, 3, 0}}}));
    EXPECT_EQ(importResultFromProtocol(fx.ctx(), fx.protocol[0]).status, ImportStatus::Failed);
    EXPECT_EQ(fx.f.read(fx.dbName(1)), before);
    EXPECT_FALSE(fx.f.exists(QStringLiteral("Dbsi/") + dbsiFileName(QStringLiteral("11_999"), kSuffix)));
    EXPECT_EQ(fx.protocol[0].Status, 1);
}
