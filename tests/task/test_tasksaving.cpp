// Task saving: tact rounding, the two-decimal text, payback-period incomes,
// the solver input built from each task type, the files on disk with the
// protocol record, and saves that are refused or fail.

#include "task/tasksaving.h"

#include "dbsi/dbsinames.h"
#include "frame/protocolfile.h"
#include "task/taskmoney.h"
#include "tests/support/solvedtasks.h"
#include "tests/support/taskfixtures.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <QDir>

#include <cmath>

// Mode 0 rounds a tie to the even count, mode 1 rounds down, and mode 2 rounds a tie up; any other
// mode gives 0. E.g. 250 / 100 = 2.5 gives 2, 2 and 3, and -250 gives -2, -3 and -2.
TEST(TaskMoney, RoundToUnits)
{
    struct {
        qint32 mode;
        double tact, amount;
        qint32 units;
    } cases[] = {
        {0, 100, 250, 2},   {1, 100, 250, 2},  {2, 100, 250, 3},    // a tie goes to the even count
        {0, 100, 350, 4},   {1, 100, 350, 3},  {2, 100, 350, 4},
        {0, 100, 300, 3},   {1, 100, 300, 3},  {2, 100, 300, 3},    // whole counts stay
        {0, 100, 251, 3},   {0, 100, 249, 2},  {0, 100, -250, -2},
        {1, 100, -250, -3}, {2, 100, -250, -2}, {3, 100, 250, 0}, {-1, 100, 250, 0},
        {0, 0.01, 1000.05, 100005}, {0, 100, 0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(roundToUnits(c.mode, c.tact, c.amount), c.units) << c.mode << " " << c.tact << " " << c.amount;

    // The count is cut to its low 32 bits; the save asks roundToUnitsFits first.
    EXPECT_EQ(roundToUnits(0, 1, 4294967296.0 + 5), 5);
    // -7 is a marker: a refused fit must leave the output untouched.
    qint32 units = -7;
    // 1e8 / 0.01 = 1e10 units, beyond the 2147483647 a qint32 holds.
    EXPECT_FALSE(roundToUnitsFits(0, 0.01, 1e8, &units));
    EXPECT_EQ(units, -7);
    EXPECT_FALSE(roundToUnitsFits(0, 0, 100, &units)); // no tact: no count
    // Mode 1 rounds 2147483647.5 down to exactly the qint32 maximum, which fits. Mode 2 rounds the
    // tie up to 2147483648, one past it.
    EXPECT_TRUE(roundToUnitsFits(1, 1, 2147483647.5, &units));
    EXPECT_EQ(units, 2147483647);
    EXPECT_FALSE(roundToUnitsFits(2, 1, 2147483647.5, &units));
}

// Blanks are dropped. A fraction of fewer than two decimals is padded to two, while a longer one
// is kept (1,125). A text that is empty after dropping blanks, or only a separator, gives an empty
// text. No leading zero is added (,5 gives ,50).
TEST(TaskMoney, FormatTwoDecimals)
{
    const QChar comma(QLatin1Char(','));
    struct {
        const char *in, *out;
    } cases[] = {{"1", "1,00"},   {"1,5", "1,50"},   {"12,25", "12,25"}, {"1,125", "1,125"}, {"1,", "1,00"},
                 {" 1 2 ", "12,00"}, {"", ""},       {",", ""},          {"  ", ""},         {",5", ",50"}};
    for (const auto &c : cases)
        EXPECT_EQ(formatTwoDecimals(QString::fromLatin1(c.in), comma), QString::fromLatin1(c.out)) << c.in;
    // The separator is a parameter: with '.' the same rule gives 2.50.
    EXPECT_EQ(formatTwoDecimals(QStringLiteral("2.5"), QLatin1Char('.')), QStringLiteral("2.50"));
}

TEST(TaskMoney, PaybackPeriodIncome)
{
    // The income is multiplied by the area under the line up to H. Linear with income 5: H = 5
    // gives 5 × 1.25 = 6.25, and H = 10 gives 5 × 5 = 25. H = 20 adds 10 more at the last value 1,
    // giving 5 × 15 = 75.
    const QList<PaybackTablePoint> linear = {{0, 0}, {10, 1}};
    // This line is 0 up to x = 2, so H = 1 gives nothing.
    const QList<PaybackTablePoint> late = {{2, 0}, {10, 1}};
    // A segment of (almost) zero width holding H ends the sum without adding.
    const QList<PaybackTablePoint> jump = {{0, 0}, {3, 0.2}, {3 + 5e-7, 0.9}, {10, 1}};
    struct {
        qint32 variant;
        const QList<PaybackTablePoint> *points;
        double income, period, expected;
    } cases[] = {
        {1, &linear, 5, 5, 6.25}, {1, &linear, 5, 20, 75}, {2, &linear, 5, 5, 6.25}, {2, &linear, 5, 20, 75},
        {1, &late, 5, 1, 0},      {2, &late, 5, 1, 0},     {1, &linear, 5, 10, 25},  {2, &linear, 5, 10, 25},
        {1, &jump, 1, 3 + 2e-7, 0.3},
        {3, &linear, 5, 5, 0},    // no payback income outside variants 1 and 2
    };
    // Variants 1 and 2 agree on all these lines. Jump case: only the first segment counts, 3 × (0
    // + 0.2) / 2 = 0.3, times income 1.
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(paybackPeriodIncome(c.variant, *c.points, c.income, c.period), c.expected)
            << c.variant << " H=" << c.period;
}

// The encoded size is a fixed 96 + 25 bytes plus blocks that grow with the variant count h and the
// type count n. Types 3 and 4 also add blocks for the fixture counts named in the case comments.
// E.g. a type-1 input with h = 2 and n = 2 takes 96 + 16 + 16 + 48 + 16 + 25 = 217 bytes.
TEST(TaskSaving, SolverInputSizePerTaskType)
{
    for (int type = 1; type <= 7; ++type) {
        TaskFixture f = makeTaskFixture(type);
        // The task is completed with the fixture's working type and supplement code before the
        // input is built; every build in this file keeps that order.
        completeTaskForSaving(f.Task, f.WorkingTaskType, f.WorkingSupplementCode, f.Database);
        const auto input = buildSolverInput(f.Task, f.Database, f.supplement(), QStringLiteral("s"), ShellTables{});
        ASSERT_TRUE(input.ok()) << type << input.message().toStdString();
        const qint64 h = f.Task.Header.VariantCount, n = f.Task.Header.TypeCount;
        qint64 expected = 0;
        switch (type) {
        case 1:
        case 2:
        case 5:
        case 6:
            expected = 96 + 8 * h + 8 * h + 24 * n + 8 * n + 25;
            break;
        case 7:
            expected = 96 + 8 * h + 20 * h + 8 * h + 24 * n + 8 * n + 8 * n + 25;
            break;
        case 3: // 3 purchase steps, 3 sale variants; payback of the invested sum
            expected = 96 + 8 * h + 20 * h + 32 * n + 16 * 3 + 24 * 3 + 25;
            break;
        case 4: // 3 revenue variants with 7 sale-time points
            expected = 96 + 8 * h + 48 * n + 24 * 3 + 16 * 7 + 25;
            break;
        }
        EXPECT_EQ(encodeSolverInput(*input).size(), expected) << type;
    }
}

TEST(TaskSaving, SolverInputValuesOfEachTaskType)
{
    // A failed build is recorded by EXPECT and yields an empty input, so the lambda still returns
    // a value.
    auto build = [](int type) {
        TaskFixture f = makeTaskFixture(type);
        completeTaskForSaving(f.Task, f.WorkingTaskType, f.WorkingSupplementCode, f.Database);
        auto input = buildSolverInput(f.Task, f.Database, f.supplement(), QStringLiteral("s"), ShellTables{});
        EXPECT_TRUE(input.ok()) << type << input.message().toStdString();
        return input.ok() ? std::move(*input) : SolverInputFile{};
    };
    // Type 1: funds 1000 + 0 and 2000 + 500 in tacts of 100; no risk limits.
    SolverInputFile one = build(1);
    // Own funds are 1000 / 100 = 10 and 2000 / 100 = 20 units; credit is 0 and 500 / 100 = 5.
    EXPECT_EQ(one.OwnFundsUnits, (QList<qint32>{10, 20}));
    EXPECT_EQ(one.CreditUnits, (QList<qint32>{0, 5}));
    // Without risk limits, each variant gets 1e10 as its limit.
    EXPECT_EQ(one.VariationLimits, (QList<double>{1e10, 1e10}));
    EXPECT_DOUBLE_EQ(one.SimpleTypes[1].Income, 260);
    EXPECT_DOUBLE_EQ(one.SimpleTypes[1].Cost, 200);
    EXPECT_EQ(one.SimpleTypes[1].MinCount, 1);
    EXPECT_EQ(one.TypeVariationCoefficients, (QList<double>{0, 0}));
    EXPECT_DOUBLE_EQ(one.Header.MoneyUnit, 100);

    // Type 2: income over the term plus the mean revenue; the task's limits.
    SolverInputFile two = build(2);
    EXPECT_DOUBLE_EQ(two.SimpleTypes[0].Income, 10 * 2 + 1100);
    // Type 2 passes the task's own variation limits through unchanged.
    EXPECT_EQ(two.VariationLimits, makeTaskFixture(2).Task.VariationLimits);
    EXPECT_EQ(two.TypeVariationCoefficients, (QList<double>{0.1, 0.2}));

    // Type 5: the mean income only.
    SolverInputFile five = build(5);
    EXPECT_DOUBLE_EQ(five.SimpleTypes[1].Income, 20);
    EXPECT_EQ(five.TypeVariationCoefficients, (QList<double>{0.6, 20 / (40 * std::sqrt(3.0))}));

    // Type 3: PaybackVariant 1, 0.8 .. 0.6 over two variants, period 12.
    SolverInputFile three = build(3);
    // The coefficient starts at the range max 0.8, and the last variant reaches the min 0.6.
    EXPECT_EQ(three.PaybackCoefficient, (QList<double>{0.8, 0.8 - (0.8 - 0.6)}));
    EXPECT_EQ(three.PaybackTargetUnits, (QList<qint32>{8, 6}));
    EXPECT_EQ(three.PaybackTerm, (QList<double>{12, 12}));
    EXPECT_EQ(three.PieceSaleTypes[0].PurchaseVariantCount, 2);
    EXPECT_EQ(three.PieceSaleTypes[0].RequestedCount, 1);
    EXPECT_DOUBLE_EQ(three.PieceSaleTypes[0].Markdown, 0.7);
    EXPECT_DOUBLE_EQ(three.PurchaseVariants[0][1].UnitCost, 18);
    EXPECT_EQ(three.SaleVariants[1][0].PointCount, 0);
    EXPECT_DOUBLE_EQ(three.SaleVariants[0][1].RequestIntensity, 0.25);

    // Type 4: scale factor 0.5 on every money value; the supplement's points.
    SolverInputFile four = build(4);
    // Money unit 50 is half the 100 of type 1, from the scale factor 0.5.
    EXPECT_DOUBLE_EQ(four.Header.MoneyUnit, 50);
    EXPECT_EQ(four.OwnFundsUnits, (QList<qint32>{50}));
    EXPECT_DOUBLE_EQ(four.LotSaleTypes[0].Cost, 500);
    EXPECT_DOUBLE_EQ(four.LotSaleTypes[0].OwnershipIncome, 2.5);
    EXPECT_EQ(four.LotSaleTypes[0].InitialCount, 2);
    EXPECT_DOUBLE_EQ(four.RevenueVariants[0][1].Price, 650);
    EXPECT_EQ(four.RevenueVariants[0][1].PointCount, 3);
    EXPECT_EQ(four.RevenueVariants[0][1].RequestIntensity, 0);
    EXPECT_DOUBLE_EQ(four.SaleTimePoints[1][0][1].Argument, 5);
    // A lot-sale input carries no payback coefficients, unlike types 3 and 7.
    EXPECT_TRUE(four.PaybackCoefficient.isEmpty());

    // Type 7: one period 5 for all variants, coefficient 0.9; payback incomes scaled.
    SolverInputFile seven = build(7);
    EXPECT_EQ(seven.PaybackCoefficient, (QList<double>{0.9, 0.9}));
    EXPECT_EQ(seven.PaybackTerm, (QList<double>{5, 5}));
    EXPECT_EQ(seven.PaybackTargetUnits, (QList<qint32>{9, 6})); // 900 and 630 money
    ASSERT_EQ(seven.PaybackPeriodIncomes.size(), 2);
    EXPECT_DOUBLE_EQ(seven.PaybackPeriodIncomes[0], 6.25);
    // Line: (0, 0.2) (4, 0.6) (8, 1), H = 5: 1.6 + (0.6 + 0.7) / 2 = 2.25, x 12.
    EXPECT_DOUBLE_EQ(seven.PaybackPeriodIncomes[1], 27);
}

TEST(TaskSaving, WritesBothFilesAndAppendsTheProtocolRecord)
{
    // One folder and one protocol list serve all seven saves, so the list grows by one record per
    // type and the protocol file ends with seven.
    TestFolder folder;
    QList<TaskProtocolRecord> protocol;
    for (int type = 1; type <= 7; ++type) {
        TaskFixture f = makeTaskFixture(type);
        if (type != 4)
            f.WorkingSupplementCode = QStringLiteral("05"); // only type 4 keeps it
        ASSERT_EQ(saveTaskFixture(folder, f, protocol), QString()) << type;
        const QString code = f.Task.Header.TaskCode;

        // taskFilePath gives the name with its four-character ".dat"; chopped(4) leaves the stem
        // that readTaskFile takes.
        const auto saved = readTaskFile(taskFilePath(folder.dir(), code).chopped(4));
        ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
        const TaskFile &back = *saved;
        EXPECT_EQ(back, [&] {
            TaskFile expected = f.Task;
            // Lists of other layouts are not part of the file.
            if (!taskHasRiskLimits(type))
                expected.VariationLimits.clear();
            return expected;
        }()) << type;
        EXPECT_EQ(back.Header.TaskType, type);
        // Only the lot-sale type keeps a supplement code; the "05" given to the others is not
        // stored.
        EXPECT_EQ(back.Header.SupplementCode, type == 4 ? QStringLiteral("01") : QString());

        // The solver input lies next to the task file as ye_<code>_in.dat.
        const auto input = decodeSolverInput(folder.read(QStringLiteral("Data/ye_%1_in.dat").arg(code)));
        ASSERT_TRUE(input.ok()) << input.message().toStdString();
        EXPECT_EQ(input->ShellFileName, QStringLiteral("Shell (YE 2.2).eng"));
        EXPECT_EQ(input->Header.TypeCount, f.Task.Header.TypeCount);

        // The fixture's database is one the database reader accepts.
        const ShellTables shell = builtEnglishShell();
        // Each saved database is read back through the reader with the built English shell, found
        // by the cipher the task file stores.
        const QString stem = dbsiFileStem(folder.dir(), back.Header.DbsiCipher, QStringLiteral("eng"));
        Result<DbsiDatabase> read = ReadDbsiFile(stem, shell);
        ASSERT_TRUE(read.ok()) << type << ": " << read.message().toStdString();
        if (type == 4) {
            DbsiDatabase &db = *read;
            // For type 4 the supplement file is also read, against db. The PointCount 3 then
            // checked on db is the value the type-4 solver input holds too.
            const Result<DbsiSupplement> supRead = ReadDbsiSupplementFile(
                supplementFileStem(folder.dir(), supplementCipher(back.Header.DbsiCipher, back.Header.SupplementCode),
                                   QStringLiteral("eng")),
                db, shell);
            EXPECT_TRUE(supRead.ok()) << supRead.message().toStdString();
            EXPECT_EQ(db.RevenueVariants[0][1].PointCount, 3);
        }

        ASSERT_EQ(protocol.size(), type);
        // Each save appends one record with status 0 and no send or solve time. The created and
        // edited stamps come from the same save and lie within 1/86400 of each other.
        const TaskProtocolRecord &rec = protocol.last();
        EXPECT_EQ(rec.Code, code);
        EXPECT_EQ(rec.Name, f.Task.Header.TaskName);
        EXPECT_EQ(rec.Status, 0);
        EXPECT_GT(rec.CreatedTime, 40000);
        EXPECT_NEAR(rec.EditedTime, rec.CreatedTime, 1.0 / 86400);
        EXPECT_EQ(rec.SentTime, 0);
        EXPECT_EQ(rec.SolvedTime, 0);
    }
    // The protocol file on disk holds the same seven records in save order, with FIXT07 last.
    const auto saved = decodeTaskProtocol(folder.read(QStringLiteral("System/protocol.ptl")), ShellTables{});
    ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
    ASSERT_EQ(saved->size(), 7);
    EXPECT_EQ(saved->at(6).Code, QStringLiteral("FIXT07"));
}

TEST(TaskSaving, CorrectionRenewsNameAndEditTimeOnly)
{
    QList<TaskProtocolRecord> protocol;
    TaskProtocolRecord other;
    other.Code = QStringLiteral("OTHER1");
    other.Name = QStringLiteral("Other");
    TaskProtocolRecord mine;
    mine.Code = QStringLiteral("FIXT06");
    mine.Name = QStringLiteral("Old name");
    mine.Status = 1;
    mine.CreatedTime = 100;
    mine.EditedTime = 101;
    mine.SentTime = 102;
    mine.SolvedTime = 103;
    // The list already holds a record with fixture 6's code, so the save corrects that record
    // instead of appending one.
    protocol << other << mine;

    TestFolder folder;
    TaskFixture f = makeTaskFixture(6);
    TaskSaveContext context{folder.dir(), QStringLiteral("Shell (YE 2.2).eng"), 3};
    const auto r = WriteTaskFiles(f.Task, 6, QString(), f.Database, nullptr, context, protocol, ShellTables{});
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    EXPECT_TRUE(r->Protocol.ok()) << r->Protocol.message().toStdString();
    // Still two records: the matching one was updated, not duplicated, and the other is left
    // alone.
    ASSERT_EQ(protocol.size(), 2);
    EXPECT_EQ(protocol[0].Name, QStringLiteral("Other"));
    // The name comes from the task, and status, creation, send and solve times stay; only the edit
    // time is renewed.
    EXPECT_EQ(protocol[1].Name, QStringLiteral("Fixture task 6"));
    EXPECT_EQ(protocol[1].Status, 1);
    EXPECT_EQ(protocol[1].CreatedTime, 100);
    EXPECT_GT(protocol[1].EditedTime, 40000);
    EXPECT_EQ(protocol[1].SentTime, 102);
    EXPECT_EQ(protocol[1].SolvedTime, 103);
}

// A refused save writes nothing; its message is the shell's text for the
// kind of fault and, on the next line, the amount or the part at fault.
TEST(TaskSaving, RefusedTasksWriteNothing)
{
    ShellTables shell;
    // 1310 empty texts, so the three indices can be assigned; every other text stays empty.
    shell.texts = QStringList(1310);
    shell.texts[kTextTactCountTooLarge] = QStringLiteral("Too many steps");
    shell.texts[kTextTaskDisagreesWithDbsi] = QStringLiteral("Disagrees");
    shell.texts[kTextTaskFilesNotSaved] = QStringLiteral("Not saved");
    // One refused save: its label, task type, change to the fixture, and exact message.
    struct {
        const char *name;
        int type;
        void (*change)(TaskFixture &);
        const char *message;
    } cases[] = {
        {"tact count beyond 32 bits", 1,
         [](TaskFixture &f) {
             // 1e8 / 0.01 = 1e10 tact units does not fit 32 bits; this is the roundToUnitsFits
             // case above.
             f.Task.Header.Tact = 0.01;
             f.Task.InvestmentVariants[1].OwnFunds = 1e8;
         },
         "Too many steps.\nvariant 2, own funds"},
        {"payback target beyond 32 bits", 3,
         [](TaskFixture &f) {
             f.Task.Header.Tact = 0.01;
             f.Task.Header.PaybackRangeMax = 1e3;
             f.Task.InvestmentVariants[0].OwnFunds = 1e7;
         },
         "Too many steps.\nvariant 1, payback target"},
        {"record beyond the database", 1, [](TaskFixture &f) { f.Task.TypeSelections[1].RecordNo = 4; },
         "Disagrees !!!\ntype 2 names record 4"},
        {"record number 0", 3, [](TaskFixture &f) { f.Task.TypeSelectionsEx[0].RecordNo = 0; },
         "Disagrees !!!\ntype 1 names record 0"},
        {"count differs from the list", 6, [](TaskFixture &f) { f.Task.Header.TypeCount = 3; },
         "Disagrees !!!\nthe lists do not match the counts"},
        {"17 variants", 6,
         [](TaskFixture &f) {
             // The list also gets 17 entries, so lists and counts agree and only the variant count
             // itself is refused.
             f.Task.Header.VariantCount = 17;
             f.Task.InvestmentVariants = QList<InvestmentVariant>(17, {1000, 0});
         },
         "Disagrees !!!\n2 types, 17 variants"},
        {"database of another type", 6, [](TaskFixture &f) { f.Database.Header.TaskType = 1; },
         "Disagrees !!!\ndatabase of task type 1"},
        {"sale options of another body", 3, [](TaskFixture &f) { f.Task.Header.UnitsPerRequest = 2; },
         "Disagrees !!!\nsale options of task type 3"},
        {"lot sale without its supplement", 4, [](TaskFixture &f) { f.HasSupplement = false; },
         "Disagrees !!!\ntype 1 names record 1"},
        // Values the task file's reader refuses are not written.
        {"a sale term that is no number, unused by the type", 1,
         [](TaskFixture &f) { f.Task.Header.SaleTerm = std::numeric_limits<double>::infinity(); },
         "Not saved !!!\nSaleTerm is not a finite number"},
        {"code that cannot name a file", 1, [](TaskFixture &f) { f.Task.Header.TaskCode = QStringLiteral("..\\a"); },
         "Disagrees !!!\ntask code \"..\\a\""},
    };
    // Each case starts in a fresh folder with an empty protocol, so any written file or record
    // would show below.
    for (const auto &c : cases) {
        TestFolder folder;
        TaskFixture f = makeTaskFixture(c.type);
        c.change(f);
        QList<TaskProtocolRecord> protocol;
        TaskSaveContext context{folder.dir(), QStringLiteral("Shell (YE 2.2).eng"), 1};
        const auto r = WriteTaskFiles(f.Task, c.type, f.WorkingSupplementCode, f.Database, f.supplement(), context,
                                      protocol, shell);
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(r.message(), QString::fromUtf8(c.message)) << c.name;
        EXPECT_TRUE(protocol.isEmpty()) << c.name;
        // Nothing in Data, not even a partial file.
        EXPECT_TRUE(QDir(folder.path(QStringLiteral("Data"))).isEmpty()) << c.name;
        EXPECT_FALSE(folder.exists(QStringLiteral("System/protocol.ptl"))) << c.name;
    }
}

TEST(TaskSaving, FailedSecondFileLeavesTheOldFilesAsTheyWere)
{
    TestFolder folder;
    // Files of an earlier save of FIXT01, with contents the test can recognise.
    folder.write(QStringLiteral("Data/ye_FIXT01.dat"), "old task");
    folder.write(QStringLiteral("Data/ye_FIXT01_in.dat"), "old input");
    // The solver input's temporary file cannot be created.
    ASSERT_TRUE(QDir(folder.path(QStringLiteral("Data"))).mkdir(QStringLiteral("ye_FIXT01_in.dat.tmp~")));
    TaskFixture f = makeTaskFixture(1);
    QList<TaskProtocolRecord> protocol;
    TaskSaveContext context{folder.dir(), QStringLiteral("Shell (YE 2.2).eng"), 1};
    ShellTables shell;
    shell.texts = QStringList(1310);
    shell.texts[kTextTaskFilesNotSaved] = QStringLiteral("Not saved");
    const auto r = WriteTaskFiles(f.Task, 1, QString(), f.Database, nullptr, context, protocol, shell);
    ASSERT_FALSE(r.ok());
    // The shell's text, then the file that failed with its error.
    const QString lead = QStringLiteral("Not saved !!!\n");
    EXPECT_TRUE(r.message().startsWith(lead)) << r.message().toStdString();
    EXPECT_GT(r.message().size(), lead.size());
    // Both earlier files keep their contents, and no temporary file of the task file remains.
    EXPECT_EQ(folder.read(QStringLiteral("Data/ye_FIXT01.dat")), QByteArray("old task"));
    EXPECT_EQ(folder.read(QStringLiteral("Data/ye_FIXT01_in.dat")), QByteArray("old input"));
    EXPECT_FALSE(folder.exists(QStringLiteral("Data/ye_FIXT01.dat.tmp~")));
    // A failed save adds no record and writes no protocol file.
    EXPECT_TRUE(protocol.isEmpty());
    EXPECT_FALSE(folder.exists(QStringLiteral("System/protocol.ptl")));
}

TEST(TaskSaving, ProtocolSaveFailureKeepsTheRecordInMemory)
{
    TestFolder folder;
    // A directory named protocol.ptl makes the protocol file impossible to write.
    ASSERT_TRUE(QDir(folder.path(QStringLiteral("System"))).mkdir(QStringLiteral("protocol.ptl")));
    TaskFixture f = makeTaskFixture(6);
    QList<TaskProtocolRecord> protocol;
    TaskSaveContext context{folder.dir(), QStringLiteral("Shell (YE 2.2).eng"), 1};
    // Not a failure of the save: the files and the record are in place.
    const auto r = WriteTaskFiles(f.Task, 6, QString(), f.Database, nullptr, context, protocol, ShellTables{});
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    // The protocol's failure is reported apart from the save's result, while the record stays
    // appended in memory.
    EXPECT_FALSE(r->Protocol.ok());
    EXPECT_EQ(protocol.size(), 1);
    EXPECT_TRUE(folder.exists(QStringLiteral("Data/ye_FIXT06.dat")));
    EXPECT_TRUE(folder.exists(QStringLiteral("Data/ye_FIXT06_in.dat")));
}

TEST(TaskSaving, ShownSmallValuesReachTheSolverAsZero)
{
    TaskFixture three = makeTaskFixture(3);
    // Shown values that are tiny or negative become exactly zero: 5e-9, -0.5 and 5e-9 all become
    // 0.0, while 18 stays.
    three.Database.PurchaseVariants[0][0].UnitCost = 5e-9;
    three.Database.SaleVariants[1][0].RequestIntensity = -0.5;
    three.Database.SaleVariants[1][0].RetailPrice = 1e-8 / 2;
    zeroShownSelectionValues(three.Task, three.Database, nullptr);
    EXPECT_EQ(three.Database.PurchaseVariants[0][0].UnitCost, 0.0);
    EXPECT_EQ(three.Database.SaleVariants[1][0].RequestIntensity, 0.0);
    EXPECT_EQ(three.Database.SaleVariants[1][0].RetailPrice, 0.0);
    EXPECT_EQ(three.Database.PurchaseVariants[0][1].UnitCost, 18); // others stay

    TaskFixture four = makeTaskFixture(4);
    four.Supplement.SaleTimePoints[0][1][0].Value = 1e-9;
    four.Database.RevenueVariants[1][0].SalePrice = -1;
    zeroShownSelectionValues(four.Task, four.Database, &four.Supplement);
    // After zeroing, the completed type-4 task builds its solver input from the zeroed supplement
    // point and sale price.
    completeTaskForSaving(four.Task, 4, QStringLiteral("01"), four.Database);
    const auto input = buildSolverInput(four.Task, four.Database, four.supplement(), QString(), ShellTables{});
    ASSERT_TRUE(input.ok()) << input.message().toStdString();
    EXPECT_EQ(input->SaleTimePoints[0][1][0].Value, 0.0);
    EXPECT_EQ(input->RevenueVariants[1][0].Price, 0.0);

    TaskFixture two = makeTaskFixture(2);
    two.Database.Records[0].Income = 9e-9;
    two.Database.Distributions[0].Parameters[1] = 1e-9;
    two.Database.Distributions[0].Parameters[2] = 1e-9; // not shown for a normal distribution
    // The last argument picks the record: 0 here, 1 for type 7 below. The third parameter of a
    // normal distribution is not shown and keeps 1e-9.
    zeroShownRecordValues(2, two.Database, nullptr, 0);
    EXPECT_EQ(two.Database.Records[0].Income, 0.0);
    EXPECT_EQ(two.Database.Distributions[0].Parameters[1], 0.0);
    EXPECT_EQ(two.Database.Distributions[0].Parameters[2], 1e-9);

    TaskFixture seven = makeTaskFixture(7);
    seven.Database.TablePoints[1][0].Value = 5e-9;
    zeroShownRecordValues(7, seven.Database, nullptr, 1);
    EXPECT_EQ(seven.Database.TablePoints[1][0].Value, 0.0);
    // Rows outside the database are ignored.
    zeroShownRecordValues(7, seven.Database, nullptr, 99);
    zeroShownRecordValues(7, seven.Database, nullptr, -1);
}

TEST(TaskSaving, SaveZeroesShownSmallValuesOfTheSelectedRecords)
{
    TestFolder folder;
    QList<TaskProtocolRecord> protocol;
    TaskFixture three = makeTaskFixture(3);
    three.Database.PurchaseVariants[1][0].UnitCost = 5e-9;
    // The save zeroes the tiny unit cost in what it writes, so the solver input holds 0.
    ASSERT_EQ(saveTaskFixture(folder, three, protocol), QString());
    const auto input = decodeSolverInput(folder.read(QStringLiteral("Data/ye_FIXT03_in.dat")));
    ASSERT_TRUE(input.ok()) << input.message().toStdString();
    EXPECT_EQ(input->PurchaseVariants[1][0].UnitCost, 0.0);
    EXPECT_EQ(three.Database.PurchaseVariants[1][0].UnitCost, 5e-9); // the caller's copy is not touched

    // Type 7: the payback income is computed from the zeroed table.
    TaskFixture seven = makeTaskFixture(7);
    // 5e-9 on the first table point is zeroed before the income is computed, so the income matches
    // the 6.25 of the unchanged fixture in the solver-input values test.
    seven.Database.TablePoints[0][0].Value = 5e-9;
    ASSERT_EQ(saveTaskFixture(folder, seven, protocol), QString());
    EXPECT_DOUBLE_EQ(seven.Task.PaybackPeriodIncomes[0], 6.25);
}
