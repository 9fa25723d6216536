// The database wizard driven without its window: the path of every task type
// and mode, the refusals of each page with the field they name, the way back,
// and the databases a walk saves.
#include "dbsi/dbsiexport.h"
#include "dbsi/dbsinames.h"
#include "dbsi/wizarddistribution.h"
#include "dbsi/wizardsession.h"
#include "frame/textslot.h"
#include "tests/support/dbsifixtures.h"
#include "tests/support/numberedshell.h"
#include "tests/support/testfolder.h"
#include "tests/support/unstorabletexts.h"

#include <QDir>

#include <gtest/gtest.h>
#include <array>
#include <functional>
#include <memory>

namespace {

// Shell texts that name themselves: text n reads "#n", short text n "sn".
const ShellTables &shell()
{
    // Built once, on the first call, as a function-local static. Each Wizard's context keeps only
    // a pointer to it (c.Shell = &shell()), so it has to outlive every session, and a static does.
    // With texts that name themselves, a message such as "#1452." shows exactly which shell text a
    // refusal used.
    static const ShellTables s = numberedShell("#%1", "s%1", 1500, 1100);
    return s;
}

// A driver for one session in a fresh test folder with an empty catalog. The folder and the
// catalog are declared before s, so they are built before the session that points at them and
// destroyed after it.
struct Wizard {
    TestFolder folder;
    DatabaseCatalog catalog;
    std::unique_ptr<DatabaseWizardSession> s;
    // Holds the first step after setUp(), then one entry for each Next that succeeded without
    // finishing. A step number repeats when several pages share it: the type-2 walk reads {1, 2,
    // 3, 4, 4, 5, 6}, with one 4 for each kind grid.
    QList<int> steps; // the steps passed, in order

    // Create mode needs no stem. Correct and View modes take the stem of the stored file, and a
    // test may still set fileStem itself before setUp(). The decimal separator is the comma, which
    // is why the figures these tests type read "1,5" and "0,1".
    explicit Wizard(DatabaseWizardMode mode = DatabaseWizardMode::Create, const QString &stem = {})
    {
        DatabaseWizardContext c;
        c.ProgramDir = folder.dir();
        c.LanguageSuffix = QStringLiteral("eng");
        c.LocalizationMode = 12;
        c.ModeCode = QStringLiteral("5");
        c.DecimalSeparator = QLatin1Char(',');
        c.Shell = &shell();
        c.Catalog = &catalog;
        // Constructing the session does not prepare its first page. setUp() must run before the
        // first next(), and this lets a test change context.ProgramDir or fileStem in between.
        s = std::make_unique<DatabaseWizardSession>(c, mode, stem);
    }
    Status setUp()
    {
        // A new setUp() starts the list of steps afresh, so steps never carries entries from an
        // earlier walk.
        const Status st = s->setUp();
        steps = {s->step()};
        return st;
    }
    Status next()
    {
        const Status st = s->next();
        // Status converts to true on success. A refused Next leaves the page where it was and adds
        // nothing, and the final save adds nothing either, so steps holds only the pages actually
        // reached.
        if (st && !s->finished())
            steps << s->step();
        return st;
    }
    // The identity of a new database of the task type (of type 4 the main
    // file alone); stops on its parameters.
    void toParameters(int type, const QString &code)
    {
        // Creation mode 2 is the mode the type-4 main-file-only walk uses. The name is derived
        // from the code, so "001" gives "Database 001".
        ASSERT_TRUE(setUp().ok());
        s->identity.taskType = type;
        s->identity.creationMode = 2;
        s->identity.code = code;
        s->identity.name = QStringLiteral("Database ") + code;
        ASSERT_TRUE(next().ok());
        ASSERT_EQ(s->page(), WizardPage::Parameters);
    }
    // The identity of a new database and the parameters of its task type.
    void toRecords(int type, const QString &code, int count, const QString &threshold = QStringLiteral("1,5"))
    {
        // The count typed here sets the number of record-grid rows the next page offers: a count
        // of 2 gives the two rows asserted right after this call.
        toParameters(type, code);
        s->parameters.moneyUnit = QStringLiteral("RUB");
        s->parameters.timeUnit = QStringLiteral("year");
        s->parameters.countText = QString::number(count);
        s->parameters.thresholdText = threshold;
        const Status st = next();
        // The default threshold "1,5" is one the type-1 checks accept. The type-6 and type-7 walks
        // pass "0,1" instead.
        ASSERT_TRUE(st.ok()) << st.message().toStdString();
    }
    // Column col of the rows of a grid, top down.
    static void fill(QList<QStringList> &rows, int col, const QStringList &values)
    {
        // Writes column col of each row, top down, and stops at whichever runs out first, the rows
        // or the values. Extra values are dropped and no rows are added. A short row is first
        // padded with empty cells: a row of 2 cells filled at column 5 grows to 6 cells. Column 0
        // is left to the session; it holds the record number.
        for (int r = 0; r < values.size() && r < rows.size(); ++r) {
            while (rows[r].size() <= col)
                rows[r] << QString();
            rows[r][col] = values[r];
        }
    }
    void passed(const char *what)
    {
        // The label says which page refused. The ASSERT ends only this helper, so a caller after a
        // refusal keeps going on the same page.
        const Status st = next();
        ASSERT_TRUE(st.ok()) << what << ": " << st.message().toStdString();
    }
    // A type-4 database "004" of one bond with two sale variants, made in a
    // creation mode (with the supplement "03" when one is made), up to its sale prices.
    void typeFourToSalePrices(int creationMode)
    {
        ASSERT_TRUE(setUp().ok());
        // The fields are the task type, an unnamed 0, the creation mode, the code, the name, the
        // supplement code and the supplement name. Mode 1 also writes supplement "03"; mode 2
        // writes the main file alone.
        s->identity = {4, 0, creationMode, QStringLiteral("004"), QStringLiteral("Bonds"), QStringLiteral("03"),
                       QStringLiteral("Spring")};
        passed("identity");
        s->parameters.moneyUnit = QStringLiteral("RUB");
        s->parameters.timeUnit = QStringLiteral("year");
        s->parameters.countText = QStringLiteral("1");
        passed("parameters");
        fill(s->recordRows, 1, {"Bond A"});
        fill(s->recordRows, 2, {"100"});
        fill(s->recordRows, 3, {"1"});
        // Column 4 of the bond is the 2 that gives the two sale-price rows the type-4 tests fill
        // next.
        fill(s->recordRows, 4, {"2"});
        passed("records");
        ASSERT_EQ(s->page(), WizardPage::VariantGrid);
    }
    // From the records page of a type-4 database with the supplement (count
    // 1): its one record described so, with one sale variant of two sale
    // times, saved.
    void savedType4WithOneRecord(const QString &description)
    {
        // Precondition: the session is on the records page of a type-4 database in creation mode
        // 1, with a count of 1. The single variant (column 4 set to 1) gets one sale price, then a
        // point count of 2. That count gives the two sale-time rows filled below: times 0 and 3,
        // values 0 and 1.
        fill(s->recordRows, 1, {description});
        fill(s->recordRows, 2, {"100"});
        fill(s->recordRows, 3, {"1"});
        fill(s->recordRows, 4, {"1"});
        passed("records");
        fill(s->subListRows, 5, {"110"});
        passed("sale prices");
        fill(s->subListRows, 5, {"2"});
        passed("point counts");
        fill(s->saleRows, 5, {"0", "3"});
        fill(s->saleRows, 6, {"0", "1"});
        passed("sale times");
        passed("save");
    }
    DbsiDatabase readBack(const QString &cipher) const
    {
        // A file that cannot be read is reported as a non-fatal failure, and an empty database is
        // returned. The checks that follow then fail on their values instead of reading a missing
        // result.
        const Result<DbsiDatabase> db = ReadDbsiFile(dbsiFileStem(folder.dir(), cipher, "eng"), shell());
        EXPECT_TRUE(db.ok()) << db.message().toStdString();
        return db ? *db : DbsiDatabase{};
    }
};

} // namespace

TEST(DatabaseWizardPaths, TypesOneAndSixGoFromTheRecordsToTheSummaryAndSave)
{
    // Both types pass straight from the record grid to the summary. Each gets a threshold its own
    // checks accept.
    for (int type : {1, 6}) {
        Wizard w;
        w.toRecords(type, QStringLiteral("001"), 2, type == 1 ? QStringLiteral("1,5") : QStringLiteral("0,1"));
        ASSERT_EQ(w.s->page(), WizardPage::RecordGrid);
        ASSERT_EQ(w.s->recordRows.size(), 2);
        Wizard::fill(w.s->recordRows, 1, {"Flat 1", "Flat 2"});
        Wizard::fill(w.s->recordRows, 2, {"100", "200"});
        Wizard::fill(w.s->recordRows, 3, {"150", "300"});
        // Column 5 is the mark column: the "*" drops the second row from the save, so
        // keptRecordCount is 1 and the file holds only "Flat 1".
        Wizard::fill(w.s->recordRows, 5, {"", "*"}); // the second is not saved
        w.passed("records");
        EXPECT_EQ(w.s->page(), WizardPage::Summary);
        EXPECT_EQ(w.s->keptRecordCount, 1);
        int catalogChanges = 0; // the windows listing the catalog follow its change signal
        // Connected just before the save, so the count covers only the save's change signal and
        // not anything earlier in the walk.
        QObject::connect(&w.catalog, &DatabaseCatalog::changed, [&catalogChanges] { ++catalogChanges; });
        w.passed("save");
        EXPECT_TRUE(w.s->finished());
        // There is no variant page between records and summary: step 3 leads directly to step 6.
        EXPECT_EQ(w.steps, (QList<int>{1, 2, 3, 6})) << type;
        // The cipher is the task type, then the kind (0 here, since no kind was chosen), then "_"
        // and the code, for example "10_001" or "60_001".
        const QString cipher = QString::number(type) + QStringLiteral("0_001");
        ASSERT_EQ(w.catalog.entries().size(), 1); // a new database joins the program's list
        EXPECT_EQ(w.catalog.entries()[0].Cipher, cipher);
        EXPECT_EQ(catalogChanges, 1);
        const DbsiDatabase db = w.readBack(cipher);
        ASSERT_EQ(db.Records.size(), 1);
        EXPECT_EQ(db.Records[0].Description, "Flat 1");
        EXPECT_DOUBLE_EQ(db.Records[0].Income, 150);
    }
}

TEST(DatabaseWizardPaths, TypeSevenTablesAfterTheRecordsWithANoticeForATypeWithout)
{
    Wizard w;
    w.toRecords(7, QStringLiteral("007"), 2, QStringLiteral("0,1"));
    Wizard::fill(w.s->recordRows, 1, {"Lathe", "Mill"});
    Wizard::fill(w.s->recordRows, 2, {"100", "50"});
    Wizard::fill(w.s->recordRows, 3, {"20", "10"});
    // Column 4 is the lathe's count of table points (3). The mill's 0 is what raises the single
    // notice. The variant grid then has one row per point of the lathe, so subListRows holds 3.
    Wizard::fill(w.s->recordRows, 4, {"3", "0"});
    w.passed("records");
    EXPECT_EQ(w.s->takeNotices().size(), 1); // the type without a curve
    ASSERT_EQ(w.s->page(), WizardPage::VariantGrid);
    ASSERT_EQ(w.s->subListRows.size(), 3);
    Wizard::fill(w.s->subListRows, 4, {"0", "5", "5"});
    Wizard::fill(w.s->subListRows, 5, {"0", "0,4", "0,9"});
    // The points' values in column 5 must end at 1. The refusal names the grid at row 2, a
    // zero-based index into subListRows, which is the third point.
    const Status last = w.next(); // the last value must be 1
    ASSERT_FALSE(last.ok());
    EXPECT_TRUE(last.failure().isAt(DatabaseWizardField::Grid));
    EXPECT_EQ(last.failure().row, 2);
    w.s->subListRows[2][5] = QStringLiteral("1");
    w.passed("table points");
    w.passed("save");
    EXPECT_EQ(w.steps, (QList<int>{1, 2, 3, 4, 6}));
    const DbsiDatabase db = w.readBack(QStringLiteral("70_007"));
    // TablePoints[0] holds the first record's three points. The second point's value "0,4" is read
    // back as 0.4 through the comma separator.
    ASSERT_EQ(db.TablePoints.value(0).size(), 3);
    EXPECT_DOUBLE_EQ(db.TablePoints[0][1].Value, 0.4);
}

TEST(DatabaseWizardPaths, TypeThreePurchaseRangesThenSaleVariants)
{
    Wizard w;
    w.toRecords(3, QStringLiteral("003"), 1);
    Wizard::fill(w.s->recordRows, 1, {"Chairs"});
    // Column 2 (3) is the number of purchase ranges and column 3 (2) the number of sale variants.
    // They show up as 3 rows in subListRows and 2 rows in saleRows.
    Wizard::fill(w.s->recordRows, 2, {"3"});
    Wizard::fill(w.s->recordRows, 3, {"2"});
    w.passed("records");
    ASSERT_EQ(w.s->subListRows.size(), 3);
    // The columns are each range's lowest lot, highest lot and price. The first range ends at 10,
    // so the second must begin at 11; the 12 here leaves a gap, which row 1 is then refused for.
    Wizard::fill(w.s->subListRows, 4, {"1", "12", "51"});
    Wizard::fill(w.s->subListRows, 5, {"10", "50", ""});
    Wizard::fill(w.s->subListRows, 6, {"100", "95", "90"});
    // A range that does not start after the one before: two warnings, the second after the first.
    const Status gap = w.next();
    ASSERT_FALSE(gap.ok());
    EXPECT_EQ(gap.failure().row, 1);
    // The second warning is queued apart from the refusal. takeSecondWarnings() empties the queue,
    // which is why it shows exactly one.
    EXPECT_EQ(w.s->takeSecondWarnings().size(), 1);
    // With row 1 starting at 11, the ranges touch. The open last range begins at 51, the MinLot
    // that the file keeps.
    w.s->subListRows[1][4] = QStringLiteral("11");
    w.passed("purchase variants");
    ASSERT_EQ(w.s->page(), WizardPage::SaleGrid);
    ASSERT_EQ(w.s->saleRows.size(), 2);
    Wizard::fill(w.s->saleRows, 4, {"120", "130"});
    Wizard::fill(w.s->saleRows, 5, {"2", "1"});
    w.passed("sale variants");
    w.passed("save");
    EXPECT_EQ(w.steps, (QList<int>{1, 2, 3, 4, 5, 6}));
    const DbsiDatabase db = w.readBack(QStringLiteral("30_003"));
    ASSERT_EQ(db.PurchaseVariants.value(0).size(), 3);
    EXPECT_EQ(db.PurchaseVariants[0][2].MinLot, 51);
    EXPECT_EQ(db.SaleVariants.value(0).size(), 2);
}

TEST(DatabaseWizardPaths, TypeFourMainFileOnlyEndsAfterTheSalePrices)
{
    Wizard w;
    // Creation mode 2 writes no supplement, so after the sale prices the walk goes straight to the
    // summary, with no point-count stage.
    w.typeFourToSalePrices(2);
    ASSERT_EQ(w.s->subListRows.size(), 2);
    Wizard::fill(w.s->subListRows, 5, {"110", "120"});
    w.passed("sale prices");
    EXPECT_EQ(w.s->page(), WizardPage::Summary);
    EXPECT_EQ(w.s->summarySupplementCount(), 0);
    w.passed("save");
    EXPECT_EQ(w.steps, (QList<int>{1, 2, 3, 4, 6}));
    // value() gives a default entry if an index is absent. The 120 checked is the price of the
    // second variant of the first record.
    EXPECT_DOUBLE_EQ(w.readBack(QStringLiteral("40_004")).RevenueVariants.value(0).value(1).SalePrice, 120);
}

TEST(DatabaseWizardPaths, TypeFourBothFilesPassThePointCountsThenCorrectionVisitsTheSupplement)
{
    Wizard w;
    w.typeFourToSalePrices(1);
    Wizard::fill(w.s->subListRows, 5, {"110", "120"});
    w.passed("sale prices");
    // In creation mode 1 the same step 4 next asks for point counts. That is why the path below
    // lists 4 twice.
    ASSERT_TRUE(w.s->flow.pointCountStage());
    // A point count of 0 gives the second variant no sale times. That accounts for the single
    // notice, and it leaves saleRows with the 2 rows of the first variant.
    Wizard::fill(w.s->subListRows, 5, {"2", "0"});
    w.passed("point counts");
    EXPECT_EQ(w.s->takeNotices().size(), 1); // a variant without sale times
    ASSERT_EQ(w.s->saleRows.size(), 2);
    Wizard::fill(w.s->saleRows, 5, {"0", "3"});
    Wizard::fill(w.s->saleRows, 6, {"0", "1"});
    w.passed("sale times");
    EXPECT_EQ(w.s->summarySupplementCount(), 1);
    w.passed("save");
    EXPECT_EQ(w.steps, (QList<int>{1, 2, 3, 4, 4, 5, 6}));
    // The supplement file is named after the cipher, the supplement code "03" and the language.
    ASSERT_TRUE(w.folder.exists(QStringLiteral("Dbsi/40_004_03#_eng.dat")));

    // The correction reads the stored supplement after the sale prices; there is no way back then.
    Wizard c(DatabaseWizardMode::Correct, dbsiFileStem(w.folder.dir(), QStringLiteral("40_004"), "eng"));
    // The correcting Wizard has its own empty folder. It is pointed at the first walk's folder,
    // where the database and its supplement were written.
    c.s->context.ProgramDir = w.folder.dir();
    ASSERT_TRUE(c.setUp().ok());
    c.passed("identity");
    c.passed("parameters");
    // The stored supplement is found and counted during the parameters step, before any grid is
    // shown.
    EXPECT_EQ(c.s->flow.supplementCount, 1);
    c.passed("records");
    c.passed("sale prices");
    // Once the supplement's data is read in after the sale prices, Back is disabled for the rest
    // of the correction.
    EXPECT_FALSE(c.s->backEnabled());
    ASSERT_TRUE(c.s->flow.pointCountStage());
    // The point count stored earlier (2) is shown again, which proves the supplement was read and
    // not built anew.
    EXPECT_EQ(c.s->subListRows.value(0).value(5), "2"); // the point counts as stored
    c.passed("point counts");
    // Row 1 of the sale times shows the stored 3, the second time of the first variant.
    EXPECT_EQ(c.s->saleRows.value(1).value(5), "3");
    c.passed("sale times");
    ASSERT_EQ(c.s->pendingSupplements.size(), 1);
    c.passed("save");
    EXPECT_EQ(c.steps, (QList<int>{1, 2, 3, 4, 4, 5, 6}));
}

TEST(DatabaseWizardPaths, TypeTwoOneGridPerKindThenTheSummaryOrderedByKind)
{
    Wizard w;
    ASSERT_TRUE(w.setUp().ok());
    // The type is set and no kind, so the cipher becomes "20_002".
    w.s->identity.taskType = 2;
    w.s->identity.code = QStringLiteral("002");
    w.s->identity.name = QStringLiteral("Land");
    w.passed("identity");
    w.s->parameters.moneyUnit = QStringLiteral("RUB");
    w.s->parameters.timeUnit = QStringLiteral("year");
    w.passed("parameters");
    ASSERT_EQ(w.s->page(), WizardPage::KindCounts);
    // There are five kind counts, one per kind. Kind 1 holds fixed values, and a database with
    // only kind 1 is refused.
    w.s->kindCountTexts = {"1", "0", "0", "0", "0"};
    const Status fixedOnly = w.next();
    ASSERT_FALSE(fixedOnly.ok()); // fixed values only are refused: the count of kind 2 gets the focus
    EXPECT_TRUE(fixedOnly.failure().isAt(DatabaseWizardField::KindCount));
    // Here row is a 1-based kind number, unlike the zero-based grid rows elsewhere in these tests.
    EXPECT_EQ(fixedOnly.failure().row, 2);
    w.s->kindCountTexts = {"1", "2", "0", "0", "0"};
    w.passed("kind counts");
    ASSERT_EQ(w.s->page(), WizardPage::KindGrid);
    // currentKind is 1-based, while kindRows is indexed by kind - 1. Kinds with a count of 0 get
    // no grid.
    EXPECT_EQ(w.s->flow.currentKind, 1);
    auto &first = w.s->kindRows[0];
    ASSERT_EQ(first.size(), 1);
    Wizard::fill(first, 1, {"Plot"});
    Wizard::fill(first, 2, {"100"});
    Wizard::fill(first, 3, {"1"});
    Wizard::fill(first, 4, {"150"});
    w.passed("kind 1");
    EXPECT_EQ(w.s->flow.currentKind, 2);
    auto &second = w.s->kindRows[1];
    ASSERT_EQ(second.size(), 2);
    // Record numbers continue across kinds: kind 1 used number 1, so kind 2 starts at 2.
    EXPECT_EQ(second[0][0], "2"); // numbers run on across kinds
    Wizard::fill(second, 1, {"Field", "Wood"});
    Wizard::fill(second, 2, {"200", "300"});
    Wizard::fill(second, 3, {"2", "3"});
    Wizard::fill(second, 4, {"250", "400"});
    // Only kind 2 rows get a column 5; the fixed kind's grid is filled up to column 4.
    Wizard::fill(second, 5, {"10", "20"});
    w.passed("kind 2");
    ASSERT_EQ(w.s->page(), WizardPage::KindSummary);
    // After kind 2 the zero-count kinds 3 to 5 are skipped. The summary lists one row for each of
    // the three records.
    EXPECT_EQ(w.s->distributionSummaryRows.size(), 3);
    EXPECT_EQ(w.s->keptRecordCount, 3);
    w.passed("distribution summary");
    w.passed("save");
    EXPECT_EQ(w.steps, (QList<int>{1, 2, 3, 4, 4, 5, 6}));
    const DbsiDatabase db = w.readBack(QStringLiteral("20_002"));
    ASSERT_EQ(db.Records.size(), 3);
    EXPECT_EQ(db.Records[0].Description, "Plot");
    // Distributions follow the records in kind order. The second entry belongs to the first record
    // of kind 2.
    EXPECT_EQ(db.Distributions.value(1).Kind, 2);
}

TEST(DatabaseWizardChecks, EachRefusalNamesItsField)
{
    struct Case {
        const char *code, *name, *count, *threshold;
        DatabaseWizardField field;
    } cases[] = {
        {"01", "Houses", "2", "1,5", DatabaseWizardField::Code},
        {"001", "", "2", "1,5", DatabaseWizardField::Name},
        {"001", "Houses", "0", "1,5", DatabaseWizardField::RecordCount},
        {"001", "Houses", "2", "1", DatabaseWizardField::Threshold},
    };
    // A case refused on the identity page never reaches the parameters, because st stays failed.
    // The threshold case shows that "1" is refused where "1,5" passes.
    for (const Case &c : cases) {
        Wizard w;
        ASSERT_TRUE(w.setUp().ok());
        w.s->identity.code = QString::fromLatin1(c.code);
        w.s->identity.name = QString::fromUtf8(c.name);
        Status st = w.next();
        if (st) {
            w.s->parameters.countText = QString::fromLatin1(c.count);
            w.s->parameters.thresholdText = QString::fromLatin1(c.threshold);
            st = w.next();
        }
        ASSERT_FALSE(st.ok()) << c.code << " " << c.count << " " << c.threshold;
        EXPECT_TRUE(st.failure().isAt(c.field)) << c.code << " " << c.count << " " << c.threshold;
        EXPECT_FALSE(st.message().isEmpty());
    }
    // A record without a description: the grid, at its row.
    Wizard w;
    w.toRecords(1, QStringLiteral("001"), 2);
    // The empty description in the second row is refused at row 1 (zero-based), and the page stays
    // on the record grid.
    Wizard::fill(w.s->recordRows, 1, {"Flat", ""});
    Wizard::fill(w.s->recordRows, 2, {"100", "100"});
    Wizard::fill(w.s->recordRows, 3, {"150", "150"});
    const Status grid = w.next();
    ASSERT_FALSE(grid.ok());
    EXPECT_TRUE(grid.failure().isAt(DatabaseWizardField::Grid));
    EXPECT_EQ(grid.failure().row, 1);
    EXPECT_EQ(w.s->page(), WizardPage::RecordGrid);
}

// Every text the wizard takes for the files (the names, the units, the
// descriptions of the record grids and of the distribution grids) is refused
// at Next when a file cannot keep it: one message, the field named (in a grid
// the cell), the page kept and nothing written.
TEST(DatabaseWizardChecks, TextsTheFilesCannotKeepAreRefusedAtNextNamingTheirField)
{
    using F = DatabaseWizardField;
    // Two valid rows of a record grid (or of a kind-2 distribution grid),
    // the text as the description of the second.
    const auto records = [](int type) {
        // Each field case needs its own walk to its page, so these factories build one walk per
        // task type. The entering lambda runs on a fresh Wizard for each text.
        return [type](Wizard &w, const QString &text) {
            w.toRecords(type, QStringLiteral("001"), 2);
            // A negative column index marks a column the type's grid does not have. The fill below
            // skips it.
            const RecordGridColumns c = recordGridColumns(type);
            // The text is wrapped in spaces, so the refusal has to come from the text itself and
            // not from its edges.
            Wizard::fill(w.s->recordRows, c.description, {"Flat", "  " + text + " "});
            const std::pair<int, const char *> values[] = {
                {c.cost, "100"}, {c.income, type == 4 ? "1" : "150"}, {c.count1, type == 7 ? "0" : "1"}, {c.count2, "1"}};
            for (auto [col, value] : values)
                if (col >= 0)
                    Wizard::fill(w.s->recordRows, col, {value, value});
        };
    };
    const auto kinds = [](int type) {
        return [type](Wizard &w, const QString &text) {
            // Only kind 2 gets rows ("2" in the second count). Its grid, kindRows[1], has two
            // rows, and the text is the description of the second.
            w.toParameters(type, QStringLiteral("002"));
            w.s->parameters.thresholdText = QStringLiteral("1,5");
            w.passed("parameters");
            w.s->kindCountTexts = {"0", "2", "0", "0", "0"};
            w.passed("kind counts");
            auto &rows = w.s->kindRows[1];
            Wizard::fill(rows, 1, {"Plot", text});
            Wizard::fill(rows, 2, {"100", "100"});
            // Column 3 stays blank for type 5 and holds "2" for type 2, matching the stored rows
            // in the correction test below.
            Wizard::fill(rows, 3, {type == 2 ? "2" : "", type == 2 ? "2" : ""});
            Wizard::fill(rows, 4, {"250", "250"});
            Wizard::fill(rows, 5, {"10", "10"});
        };
    };
    struct Field {
        const char *what;
        std::function<void(Wizard &, const QString &)> enter; // walks to the page and enters the text
        DatabaseWizardField field;
        // A row and column of -1 mean the field is not a grid, so the failure carries no cell.
        int row = -1, column = -1;
    };
    const QList<Field> fields = {
        {"name",
         [](Wizard &w, const QString &t) {
             ASSERT_TRUE(w.setUp().ok());
             // The identity is refused at the name, so no parameters are needed.
             w.s->identity = {1, 0, 1, QStringLiteral("001"), t, {}, {}};
         },
         F::Name},
        {"supplement name",
         [](Wizard &w, const QString &t) {
             ASSERT_TRUE(w.setUp().ok());
             w.s->identity = {4, 0, 1, QStringLiteral("004"), QStringLiteral("Bonds"), QStringLiteral("03"), t};
         },
         F::SupplementName},
        {"money unit",
         [](Wizard &w, const QString &t) {
             w.toParameters(1, QStringLiteral("001"));
             w.s->parameters.moneyUnit = t;
         },
         F::MoneyUnit},
        {"time unit",
         [](Wizard &w, const QString &t) {
             w.toParameters(3, QStringLiteral("003"));
             w.s->parameters.timeUnit = t;
         },
         F::TimeUnit},
        {"description, type 1", records(1), F::Grid, 1, 1},
        {"description, type 3", records(3), F::Grid, 1, 1},
        {"description, type 4", records(4), F::Grid, 1, 1},
        {"description, type 6", records(6), F::Grid, 1, 1},
        {"description, type 7", records(7), F::Grid, 1, 1},
        {"description, kind grid of type 2", kinds(2), F::Grid, 1, 1},
        {"description, kind grid of type 5", kinds(5), F::Grid, 1, 1},
    };
    for (const Field &f : fields)
        for (const QString &text : slottexts::unstorable()) {
            SCOPED_TRACE(testing::Message() << f.what << ": " << text.toStdString());
            Wizard w;
            f.enter(w, text);
            const WizardPage page = w.s->page();
            const Status st = w.next();
            ASSERT_FALSE(st.ok());
            // The message is exactly shell text 1452 followed by a period, the same message for
            // every field.
            EXPECT_EQ(st.message(), QStringLiteral("#1452."));
            EXPECT_TRUE(st.failure().isAt(f.field));
            EXPECT_EQ(st.failure().row, f.row);
            EXPECT_EQ(st.failure().column, f.column);
            EXPECT_EQ(w.s->page(), page);
            // An empty Dbsi folder proves the refusal happened before anything was written,
            // including for the record grids.
            EXPECT_TRUE(QDir(w.folder.path(QStringLiteral("Dbsi"))).entryList(QDir::Files).isEmpty());
        }
}

// Texts of characters the files keep (Cyrillic, "№", "«»", "€") are saved and
// read back whole: the names, the units and the descriptions.
TEST(DatabaseWizardPaths, TextsTheFilesKeepAreSavedWhole)
{
    const QString text = slottexts::storable();
    Wizard w;
    ASSERT_TRUE(w.setUp().ok());
    // Creation mode 1 makes the supplement too, so both its name and the main name go through the
    // save.
    w.s->identity = {4, 0, 1, QStringLiteral("004"), text + QStringLiteral(" база"), QStringLiteral("03"),
                     text + QStringLiteral(" весна")};
    w.passed("identity");
    w.s->parameters.moneyUnit = QStringLiteral("руб. №");
    w.s->parameters.timeUnit = QStringLiteral("мес.");
    w.s->parameters.countText = QStringLiteral("1");
    w.passed("parameters");
    // The text goes in as the description of the single type-4 record. Type-4 records are read
    // back from Type4Records, not from Records.
    w.savedType4WithOneRecord(text);
    const DbsiDatabase db = w.readBack(QStringLiteral("40_004"));
    EXPECT_EQ(db.Header.Name, text + QStringLiteral(" база"));
    EXPECT_EQ(db.Header.MoneyUnit, QStringLiteral("руб. №"));
    EXPECT_EQ(db.Header.TimeUnit, QStringLiteral("мес."));
    EXPECT_EQ(db.Type4Records.value(0).Description, text);
    // Only the supplement's header is read here. The result is an optional, empty when the file
    // cannot be read.
    const auto sup = readDbsiSupplementHeaderFile(w.folder.path(QStringLiteral("Dbsi/40_004_03#_eng.dat")));
    ASSERT_TRUE(sup.has_value());
    EXPECT_EQ(sup->Name, text + QStringLiteral(" весна"));
}

// A letter in decomposed form ("Е" + U+0308, as text copied from some systems
// and documents comes) is taken composed in every text the wizard takes for
// the files, the names, the units and the descriptions of a record grid and
// of a distribution grid: the page shows it composed and the file keeps its
// byte (Ё = 0xA8).
TEST(DatabaseWizardPaths, DecomposedLettersAreTakenComposedAndSavedSo)
{
    // Each pair holds a decomposed spelling and its composed form. A fresh Wizard runs for each
    // pair.
    for (const auto &[decomposed, composed] : slottexts::decomposed()) {
        SCOPED_TRACE(composed.toStdString());
        Wizard w;
        ASSERT_TRUE(w.setUp().ok());
        w.s->identity = {4, 0, 1, QStringLiteral("004"), decomposed, QStringLiteral("03"), decomposed + QStringLiteral(" 2")};
        w.passed("identity");
        // The composition already shows in the session after Next, not only in the file.
        EXPECT_EQ(w.s->identity.name, composed);
        EXPECT_EQ(w.s->identity.supplementName, composed + QStringLiteral(" 2"));
        w.s->parameters.moneyUnit = decomposed;
        w.s->parameters.timeUnit = decomposed;
        w.s->parameters.countText = QStringLiteral("1");
        w.passed("parameters");
        EXPECT_EQ(w.s->parameters.moneyUnit, composed);
        // The leading space is dropped too: the description comes back as the composed text alone.
        w.savedType4WithOneRecord(QStringLiteral(" ") + decomposed);
        const DbsiDatabase db = w.readBack(QStringLiteral("40_004"));
        EXPECT_EQ(db.Header.Name, composed);
        EXPECT_EQ(db.Header.MoneyUnit, composed);
        EXPECT_EQ(db.Header.TimeUnit, composed);
        EXPECT_EQ(db.Type4Records.value(0).Description, composed);
        const auto sup = readDbsiSupplementHeaderFile(w.folder.path(QStringLiteral("Dbsi/40_004_03#_eng.dat")));
        ASSERT_TRUE(sup.has_value());
        EXPECT_EQ(sup->Name, composed + QStringLiteral(" 2"));
        // The name's slot as the file holds it: its length, then its bytes.
        const QByteArray file = w.folder.read(QStringLiteral("Dbsi/") + dbsiFileName(QStringLiteral("40_004"), QStringLiteral("eng")));
        // The name's slot begins with a byte holding the length, then the text in the cp1251
        // encoding, then a zero byte.
        EXPECT_TRUE(file.contains(char(composed.size()) + cp1251::encode(composed) + '\0'));
    }
    // "Ёлка" takes the byte 0xA8, in a distribution grid too.
    Wizard w;
    w.toParameters(2, QStringLiteral("002"));
    w.s->parameters.thresholdText = QStringLiteral("1,5");
    w.passed("parameters");
    w.s->kindCountTexts = {"0", "2", "0", "0", "0"};
    w.passed("kind counts");
    auto &rows = w.s->kindRows[1];
    // Only the second description is decomposed. The first row keeps a plain text, so the grid is
    // otherwise valid.
    Wizard::fill(rows, 1, {"Plot", QStringLiteral(u"Е\u0308лка")});
    Wizard::fill(rows, 2, {"100", "100"});
    Wizard::fill(rows, 3, {"2", "2"});
    Wizard::fill(rows, 4, {"250", "250"});
    Wizard::fill(rows, 5, {"10", "10"});
    w.passed("kind grid");
    // Goes on through the remaining pages to the save. The bound of four stops a walk that never
    // finishes, and the ASSERT below then reports it.
    for (int pages = 0; pages < 4 && !w.s->finished(); ++pages)
        w.passed("to the end");
    ASSERT_TRUE(w.s->finished());
    EXPECT_EQ(w.readBack(QStringLiteral("20_002")).Records.value(1).Description, QStringLiteral(u"Ёлка"));
    EXPECT_TRUE(w.folder.read(QStringLiteral("Dbsi/") + dbsiFileName(QStringLiteral("20_002"), QStringLiteral("eng")))
                    .contains("\x04\xA8\xEB\xEA\xE0"));
}

TEST(DatabaseWizardChecks, ACipherListedOrOnDiskInAnyLanguageIsRefused)
{
    // A cipher is taken in either of two ways: listed in the catalog, or present on disk as a file
    // in another language ("rus") than the session's "eng".
    for (bool listed : {true, false}) {
        Wizard w;
        if (listed)
            w.catalog.replace({{QStringLiteral("10_001"), QStringLiteral("Old")}});
        else
            w.folder.write(QStringLiteral("Dbsi/") + dbsiFileName(QStringLiteral("10_001"), QStringLiteral("rus")), "x");
        ASSERT_TRUE(w.setUp().ok());
        w.s->identity.code = QStringLiteral("001");
        w.s->identity.name = QStringLiteral("New");
        // Task type 1 with code "001" gives the cipher "10_001", which both setups have already
        // taken.
        const Status st = w.next();
        ASSERT_FALSE(st.ok()) << listed;
        EXPECT_TRUE(st.failure().isAt(DatabaseWizardField::Code));
        // The refusal keeps the session on step 1 and names the code field.
        EXPECT_EQ(w.s->step(), 1);
    }
}

TEST(DatabaseWizardBack, ToTheIdentityEmptiesTheParametersOfANewDatabaseOnly)
{
    Wizard w;
    // The record count of 2 is already in the working database's header when the record grid
    // opens.
    w.toRecords(1, QStringLiteral("001"), 2);
    EXPECT_EQ(w.s->db.Header.RecordCount, 2);
    w.s->back();
    EXPECT_EQ(w.s->page(), WizardPage::Parameters);
    EXPECT_TRUE(w.s->backEnabled());
    // Going back to the identity empties what the parameters put into the header, the count and
    // the money unit. The identity itself is kept.
    w.s->back();
    EXPECT_EQ(w.s->page(), WizardPage::Identity);
    EXPECT_FALSE(w.s->backEnabled());
    EXPECT_EQ(w.s->db.Header.RecordCount, 0);
    EXPECT_TRUE(w.s->db.Header.MoneyUnit.isEmpty());
    EXPECT_EQ(w.s->db.Header.Code, "001"); // the identity stays
}

TEST(DatabaseWizardModes, CorrectionReadsTheStoredDatabaseAndRewritesIt)
{
    Wizard made;
    // Stores a one-record type-1 database, "10_005", which both modes below open.
    made.toRecords(1, QStringLiteral("005"), 1);
    Wizard::fill(made.s->recordRows, 1, {"Flat"});
    Wizard::fill(made.s->recordRows, 2, {"100"});
    Wizard::fill(made.s->recordRows, 3, {"150"});
    made.passed("records");
    made.passed("save");
    const QString stem = dbsiFileStem(made.folder.dir(), QStringLiteral("10_005"), "eng");

    for (DatabaseWizardMode mode : {DatabaseWizardMode::Correct, DatabaseWizardMode::View}) {
        Wizard w(mode, stem);
        // The stored database's folder is the one the first walk wrote.
        w.s->context.ProgramDir = made.folder.dir();
        ASSERT_TRUE(w.setUp().ok());
        EXPECT_EQ(w.s->identity.code, "005");
        EXPECT_EQ(w.s->identity.taskType, 1);
        w.s->identity.name = QStringLiteral("Renamed");
        w.passed("identity");
        // The stored count is shown as the count text, so the record grid opens with the stored
        // row.
        EXPECT_EQ(w.s->parameters.countText, "1");
        w.passed("parameters");
        ASSERT_EQ(w.s->recordRows.size(), 1);
        EXPECT_EQ(w.s->recordRows[0][1], "Flat");
        w.passed("records");
        w.passed("save");
        // A database that is already stored does not join the catalog again. Only the first walk's
        // save added an entry.
        EXPECT_TRUE(made.catalog.entries().size() == 1 && w.catalog.entries().isEmpty()); // a stored database is listed already
    }
    // Viewing never writes; the correction did.
    EXPECT_EQ(made.readBack(QStringLiteral("10_005")).Header.Name, "Renamed");
}

TEST(DatabaseWizardModes, ADamagedStoredDatabaseIsRefusedAtTheSetUp)
{
    Wizard w(DatabaseWizardMode::Correct);
    // A file of a few bytes is not a valid database file.
    w.folder.write(QStringLiteral("Dbsi/") + dbsiFileName(QStringLiteral("10_009"), QStringLiteral("eng")), "short");
    // The constructor got no stem, so the stem of the damaged file is set directly before setUp().
    w.s->fileStem = dbsiFileStem(w.folder.dir(), QStringLiteral("10_009"), "eng");
    const Status st = w.s->setUp();
    ASSERT_FALSE(st.ok());
    EXPECT_TRUE(st.failure().isAt(DatabaseWizardField::StoredFile));
}

TEST(DatabaseWizardModes, ImportOffersTheListedDatabasesOfTheTypeAndKind)
{
    Wizard w(DatabaseWizardMode::Import);
    // Only the ciphers beginning "10_" match type 1 and kind 0; "30_002" is left out.
    w.catalog.replace({{QStringLiteral("10_001"), QStringLiteral("One")}, {QStringLiteral("30_002"), QStringLiteral("Three")},
                       {QStringLiteral("10_003"), QStringLiteral("Other")}});
    ASSERT_TRUE(w.setUp().ok());
    w.s->identity.code = QStringLiteral("004");
    w.s->identity.name = QStringLiteral("New");
    w.passed("identity");
    // Each item is the cipher in brackets followed by its name, in catalog order.
    EXPECT_EQ(w.s->databaseImportItems(), (QStringList{"[10_001] One", "[10_003] Other"}));
    // "none" empties the parameters.
    w.s->db.Header.MoneyUnit = QStringLiteral("RUB");
    // Index 0 of the import choice is "none". Index 1 is the first listed item, whose file was
    // never written to this folder.
    w.s->parameters.databaseImport = 0;
    ASSERT_TRUE(w.s->importListedDatabase().ok());
    EXPECT_TRUE(w.s->db.Header.MoneyUnit.isEmpty());
    // A listed database whose file is missing is refused; the wizard stays as it was.
    w.s->parameters.databaseImport = 1;
    EXPECT_FALSE(w.s->importListedDatabase().ok());
    EXPECT_EQ(w.s->page(), WizardPage::Parameters);
}

// A workbook holding a description the file cannot keep is refused whole:
// the working database and the page's entries stay as they were.
TEST(DatabaseWizardModes, AWorkbookWithATextTheFileCannotKeepChangesNothing)
{
    Wizard w(DatabaseWizardMode::Import);
    ASSERT_TRUE(w.setUp().ok());
    w.s->identity.code = QStringLiteral("004");
    w.s->identity.name = QStringLiteral("New");
    w.passed("identity");
    w.s->parameters.moneyUnit = QStringLiteral("RUB");
    const DbsiDatabase before = w.s->db;
    DbsiDatabase source = dbsifix::sampleDatabase(1, 0);
    // The second record's description holds a character that cp1251 cannot encode.
    source.Records[1].Description = QStringLiteral(u"Дом 中");
    const Workbook book = buildDbsiWorkbook(source, shell(), QLatin1Char(','));
    const QString path = w.folder.path(QStringLiteral("Export/flats.xlsx"));
    ASSERT_TRUE(book.save(path).ok());
    const Status st = w.s->importDatabaseWorkbook(path);
    ASSERT_FALSE(st.ok());
    // The message ends with shell text 1452 and the cell, written as quoted sheet name, "!" and
    // "B3". The sheet is the second of the workbook.
    EXPECT_TRUE(st.message().endsWith(QStringLiteral("#1452: '") + book.validSheetNames()[1] + QStringLiteral("'!B3.")))
        << st.message().toStdString();
    // The refusal comes before anything is taken in: the working database equals its copy, the
    // typed money unit stays, and the count remains "0".
    EXPECT_EQ(w.s->db, before);
    EXPECT_EQ(w.s->parameters.moneyUnit, QStringLiteral("RUB"));
    EXPECT_EQ(w.s->parameters.countText, QStringLiteral("0"));
}

TEST(DatabaseWizardPaths, ACorrectionStopsAtASupplementNamedOtherwiseThanItsHeader)
{
    Wizard w;
    w.typeFourToSalePrices(1);
    Wizard::fill(w.s->subListRows, 5, {"110", "120"});
    w.passed("sale prices");
    Wizard::fill(w.s->subListRows, 5, {"2", "0"});
    w.passed("point counts");
    Wizard::fill(w.s->saleRows, 5, {"0", "3"});
    Wizard::fill(w.s->saleRows, 6, {"0", "1"});
    w.passed("sale times");
    w.passed("save");
    // A copy of the supplement under another code.
    w.folder.write(QStringLiteral("Dbsi/40_004_07#_eng.dat"), w.folder.read(QStringLiteral("Dbsi/40_004_03#_eng.dat")));

    Wizard c(DatabaseWizardMode::Correct, dbsiFileStem(w.folder.dir(), QStringLiteral("40_004"), "eng"));
    c.s->context.ProgramDir = w.folder.dir();
    ASSERT_TRUE(c.setUp().ok());
    c.passed("identity");
    // The mismatch is found during the parameters step. The message names both files and uses the
    // session's vocabulary.
    const Status st = c.next();
    EXPECT_EQ(st.message(), QStringLiteral("#476 \"40_004_07#_eng.dat\" #926 ") + c.s->vocabulary.ModeGroupAbbrev
                                + QStringLiteral(". #663: \"40_004_03#_eng.dat\"."));
    // The mismatched supplement is dropped as a whole: nothing is counted or listed, and the page
    // stays on the parameters.
    EXPECT_EQ(c.s->flow.supplementCount, 0);
    EXPECT_TRUE(c.s->supplementList.isEmpty());
    EXPECT_EQ(c.s->page(), WizardPage::Parameters);
}

// ---- corrections under saved tasks ---------------------------------------------------------

namespace {

// Saved tasks on a database: one keeps record 1, one chose records 1 and 3,
// one record 2; a task of another database chose every number.
QList<SavedTaskChoice> tasksOn(const QString &cipher)
{
    // Each entry is a task name, the cipher of its database and its chosen record numbers, which
    // are 1-based. ELSEWH belongs to another cipher, so no change to this database ever names it.
    return {{QStringLiteral("KEEPS1"), cipher, {1}},
            {QStringLiteral("TAKES3"), cipher, {1, 3}},
            {QStringLiteral("TAKES2"), cipher, {2}},
            {QStringLiteral("ELSEWH"), QStringLiteral("10_099"), {1, 2, 3, 4}}};
}

// A correction of the database the walk `made` saved, its saved tasks given,
// past its identity.
struct Correction : Wizard {
    Correction(const Wizard &made, const QString &cipher) : Wizard(DatabaseWizardMode::Correct,
                                                                   dbsiFileStem(made.folder.dir(), cipher, "eng"))
    {
        // The stored database lives in the folder of the made walk, not in this Wizard's own
        // folder.
        s->context.ProgramDir = made.folder.dir();
        const QList<SavedTaskChoice> tasks = tasksOn(cipher);
        // The tasks are captured by value, so the callback returns the same list each time it is
        // asked.
        s->context.SavedTasks = [tasks] { return tasks; };
        EXPECT_TRUE(setUp().ok());
        // The constructor ends on the parameters page. Each case changes the count there or passes
        // it unchanged.
        passed("identity");
    }
};

} // namespace

// The record grid (type 1): a deleted record, a lowered count or a deleted
// record before theirs moves the tasks' choices; new rows after the last
// one, other texts and other figures move nothing.
TEST(DatabaseWizardCorrection, TheRecordGridNamesTheTasksWhoseRecordsItMoves)
{
    Wizard made;
    // The stored records are 1 Flat, 2 House and 3 Garage, all under the cipher "10_031".
    made.toRecords(1, QStringLiteral("031"), 3);
    Wizard::fill(made.s->recordRows, 1, {"Flat", "House", "Garage"});
    Wizard::fill(made.s->recordRows, 2, {"100", "200", "300"});
    Wizard::fill(made.s->recordRows, 3, {"150", "300", "450"});
    made.passed("records");
    made.passed("save");
    struct Case {
        const char *what;
        int count;
        std::function<void(QList<QStringList> &)> edit;
        QStringList moved;
    } cases[] = {
        {"reworded and refigured", 3,
         [](QList<QStringList> &rows) {
             Wizard::fill(rows, 1, {"Big flat"});
             Wizard::fill(rows, 3, {"160", "310"});
         },
         {}},
        {"a new row after the last", 4,
         [](QList<QStringList> &rows) {
             // With a count of 4, row index 3 is the new fourth row. Records 1 to 3 keep their
             // numbers.
             rows[3][1] = QStringLiteral("Shed");
             rows[3][2] = QStringLiteral("50");
             rows[3][3] = QStringLiteral("80");
         },
         {}},
        {"record 1 deleted", 3, [](QList<QStringList> &rows) { rows[0][5] = QStringLiteral("*"); },
         {"KEEPS1", "TAKES3", "TAKES2"}},
        {"record 2 deleted", 3, [](QList<QStringList> &rows) { rows[1][5] = QStringLiteral("*"); },
         {"TAKES3", "TAKES2"}},
        {"record 3 deleted", 3, [](QList<QStringList> &rows) { rows[2][5] = QStringLiteral("*"); }, {"TAKES3"}},
        {"the count lowered", 2, [](QList<QStringList> &) {}, {"TAKES3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Correction w(made, QStringLiteral("10_031"));
        w.s->parameters.countText = QString::number(c.count);
        w.passed("parameters");
        ASSERT_EQ(w.s->recordRows.size(), c.count);
        c.edit(w.s->recordRows);
        // The moved tasks are worked out only after the record grid passes. Before that the list
        // is empty.
        EXPECT_TRUE(w.s->tasksMovedBySave().isEmpty()); // asked only before the save
        w.passed("records");
        ASSERT_EQ(w.s->page(), WizardPage::Summary);
        EXPECT_EQ(w.s->tasksMovedBySave(), c.moved);
    }
    // A count lowered and raised again gives new rows, not the records that went.
    Correction w(made, QStringLiteral("10_031"));
    // Lowering the count to 1 leaves only Flat in the grid.
    w.s->parameters.countText = QStringLiteral("1");
    w.passed("parameters");
    w.passed("records");
    w.s->back();
    // The first Back goes from the summary to the record grid, the second to the parameters.
    w.s->back();
    ASSERT_EQ(w.s->page(), WizardPage::Parameters);
    w.s->parameters.countText = QStringLiteral("3");
    w.passed("parameters again");
    // Rows 2 and 3 come back as new rows. Even with the same texts they are not records 2 and 3,
    // so TAKES3 and TAKES2 are still named.
    Wizard::fill(w.s->recordRows, 1, {"Flat", "House", "Garage"});
    Wizard::fill(w.s->recordRows, 2, {"100", "200", "300"});
    Wizard::fill(w.s->recordRows, 3, {"150", "300", "450"});
    w.passed("records again");
    EXPECT_EQ(w.s->tasksMovedBySave(), (QStringList{"TAKES3", "TAKES2"}));
}

// The kind counts and kind grids (types 2 and 5): a kind before the tasks'
// records with more or fewer rows, or a row of it deleted, moves them; a row
// more after the last chosen one or other figures move nothing.
TEST(DatabaseWizardCorrection, TheKindCountsNameTheTasksWhoseRecordsTheyMove)
{
    for (int type : {2, 5}) {
        SCOPED_TRACE(type);
        // Stored: record 1 of the fixed kind, records 2 and 3 of the normal kind.
        Wizard made;
        // The codes become "032" and "035", so the ciphers are "20_032" and "50_035".
        const QString code = QStringLiteral("03") + QString::number(type);
        ASSERT_TRUE(made.setUp().ok());
        made.s->identity.taskType = type;
        made.s->identity.code = code;
        made.s->identity.name = QStringLiteral("Land");
        made.passed("identity");
        made.s->parameters.moneyUnit = QStringLiteral("RUB");
        made.s->parameters.timeUnit = QStringLiteral("year");
        made.s->parameters.thresholdText = QStringLiteral("0,1");
        made.passed("parameters");
        // One fixed row and two normal rows. Record numbers run across kinds, so record 1 is fixed
        // and records 2 and 3 are normal.
        made.s->kindCountTexts = {"1", "2", "0", "0", "0"};
        made.passed("kind counts");
        // Description, cost, income, then the kind's parameters.
        const QStringList fixed{"Plot", "100", type == 2 ? "1" : "", "150"};
        const QStringList normal{"Field", "200", type == 2 ? "2" : "", "250", "10"};
        for (int c = 0; c < fixed.size(); ++c)
            Wizard::fill(made.s->kindRows[0], c + 1, {fixed[c]});
        made.passed("kind 1");
        for (int c = 0; c < normal.size(); ++c)
            Wizard::fill(made.s->kindRows[1], c + 1, {normal[c], normal[c]});
        made.passed("kind 2");
        made.passed("distribution summary");
        made.passed("save");
        // Built in the same way as the cipher in the path tests: the type, the kind 0, "_" and the
        // code.
        const QString cipher = QString::number(type) + QStringLiteral("0_") + code;

        struct Case {
            const char *what;
            std::array<const char *, 5> counts;
            std::function<void(int kind, QList<QStringList> &rows)> edit; // each kind's grid as it comes
            QStringList moved;
        } cases[] = {
            {"other figures", {"1", "2", "0", "0", "0"},
             [](int kind, auto &rows) {
                 if (kind == 2)
                     Wizard::fill(rows, 2, {"210", "220"});
             },
             {}},
            {"a row more after the last", {"1", "3", "0", "0", "0"},
             [&](int kind, auto &rows) {
                 // With a count of 3 for kind 2, rows[2] is the new third row. It comes after
                 // every chosen record, so nothing moves.
                 for (int c = 0; kind == 2 && c < normal.size(); ++c)
                     rows[2][c + 1] = normal[c];
             },
             {}},
            {"a row more of the kind before", {"2", "2", "0", "0", "0"},
             [&](int kind, auto &rows) {
                 // A second fixed row gets number 2, and the normal records move from 2 and 3 to 3
                 // and 4. TAKES3 and TAKES2 are named; KEEPS1 keeps record 1.
                 for (int c = 0; kind == 1 && c < fixed.size(); ++c)
                     rows[1][c + 1] = fixed[c];
             },
             {"TAKES3", "TAKES2"}},
            {"a row fewer of the normal kind", {"1", "1", "0", "0", "0"}, [](int, auto &) {}, {"TAKES3"}},
            {"a row of the normal kind deleted", {"1", "2", "0", "0", "0"},
             [](int kind, auto &rows) {
                 // Row 0 of kind 2 is record 2. Deleting it moves record 3 to number 2, the same
                 // result as deleting record 2 in the record grid.
                 if (kind == 2)
                     rows[0][kindGridColumns(2).mark] = QStringLiteral("*");
             },
             {"TAKES3", "TAKES2"}},
            {"the fixed row deleted for a new one", {"2", "2", "0", "0", "0"},
             [&](int kind, auto &rows) {
                 if (kind != 1)
                     return;
                 // The old fixed record 1 goes and the new fixed row takes its place. Records 2
                 // and 3 keep their numbers, so only the tasks that chose record 1 are named.
                 rows[0][kindGridColumns(1).mark] = QStringLiteral("*");
                 for (int c = 0; c < fixed.size(); ++c)
                     rows[1][c + 1] = fixed[c];
             },
             {"KEEPS1", "TAKES3"}},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            Correction w(made, cipher);
            w.passed("parameters");
            // The counts are entered kind by kind. A kind with a count of 0 gets no grid, and edit
            // is never called for it.
            for (int k = 0; k < 5; ++k)
                w.s->kindCountTexts[k] = QString::fromLatin1(c.counts[k]);
            w.passed("kind counts");
            // Visits every kind grid the counts produce, in kind order. currentKind is 1-based,
            // hence the index kind - 1.
            while (w.s->page() == WizardPage::KindGrid) {
                const int kind = w.s->flow.currentKind;
                c.edit(kind, w.s->kindRows[kind - 1]);
                w.passed("kind grid");
            }
            ASSERT_EQ(w.s->page(), WizardPage::KindSummary);
            w.passed("distribution summary");
            ASSERT_EQ(w.s->page(), WizardPage::Summary);
            // Each case runs on a fresh Correction of the same stored database, so no case sees
            // another case's edits.
            EXPECT_EQ(w.s->tasksMovedBySave(), c.moved);
        }
    }
}
