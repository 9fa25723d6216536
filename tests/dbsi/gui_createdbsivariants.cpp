// The database wizard through the sub-record steps of types 3, 4 and 7, and
// the correction and viewing of a type-4 database with its supplement.
#include "dbsi/dbsifile.h"
#include "dbsi/dbsinames.h"
#include "dbsi/ui/distributionsummarypage.h"
#include "dbsi/ui/kindgridspage.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "tests/support/databasewizardcontrols.h"
#include "tests/support/windowtest.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using namespace wizardcontrols;
using F = DatabaseWizardField;
using Choice = IdentityPage::Choice;
using Unit = ParametersPage::Unit;
using Line = DatabaseWizardPage::Line;

// Fixture for every test here: it loads the English shell before each test and closes any wizard
// still open afterwards, and its helpers drive the wizard one page at a time.
struct VariantWizard : WindowTest {
    // The QPointer turns null once the wizard is deleted, so finish() can check that the wizard
    // closed itself and TearDown skips a wizard that is already gone.
    QPointer<DatabaseWizard> w;
    void SetUp() override
    {
        WindowTest::SetUp();
        // Every test reads its files back under the "eng" suffix, so the shell must be the English
        // one.
        loadShell("eng");
    }
    void TearDown() override
    {
        if (w)
            w->close();
        WindowTest::TearDown();
    }
    int step() const { return w->currentStep(); }
    // Messages are cleared before each click, so messages.size() afterwards counts only what that
    // click produced, for example the single notice expected after the type-7 records.
    void next()
    {
        messages.clear();
        w->nextButton()->click();
    }
    // The cells of the grid the page shows.
    WizardGridModel *grid() { return shownGrid(w)->grid(); }
    // Writes the values down one column from row 0, one per row, so the list's length decides how
    // many rows are touched; fill(5, {"0", "0,4", "0,9"}) sets rows 0 to 2 of column 5.
    void fill(int col, const QStringList &values)
    {
        for (int r = 0; r < values.size(); ++r)
            grid()->setCell(r, col, values[r]);
    }
    // The stored database the corrections open.
    QString stem;
    // The localization mode is set before the wizard opens. An empty stem creates a new database;
    // the corrections and the viewing set stem first and pass wizardMode 3 or 4.
    void open(int mode, int wizardMode = 1)
    {
        appState().LocalizationMode = mode;
        w = openDatabaseWizard(DatabaseWizardMode(wizardMode), stem);
    }
    // Fills the code and name and moves on; any refusal fails the test with the last message shown
    // as the reason.
    void identity(const char *code, const char *name)
    {
        entry(w, F::Code)->setText(code);
        entry(w, F::Name)->setText(name);
        next();
        ASSERT_EQ(step(), 2) << lastMessage().toStdString();
    }
    // The first money unit and the second time unit are chosen. The threshold is typed only when
    // one is given, so type 3 leaves its field as it is.
    void parameters(const char *count, const char *threshold = nullptr)
    {
        units(w, Unit::Money)->setCurrentIndex(0);
        units(w, Unit::Time)->setCurrentIndex(1);
        entry(w, F::RecordCount)->setText(count);
        if (threshold)
            entry(w, F::Threshold)->setText(threshold);
        next();
        ASSERT_EQ(step(), 3) << lastMessage().toStdString();
    }
    // Only step 6 saves. Deferred deletes are flushed after the click so the QPointer turns null,
    // and a wizard still alive means the save was refused.
    void finish()
    {
        ASSERT_EQ(step(), 6) << lastMessage().toStdString();
        next();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(w) << lastMessage().toStdString();
    }
    // The page shown names its title, number of types and decimal separator,
    // all shown over its grid.
    void expectLinesOverTheGrid()
    {
        // Each rectangle is mapped into the page's coordinates, so the labels and the grid can be
        // compared even when they sit in different parent widgets; bottom < top means strictly
        // above.
        DatabaseWizardPage *page = w->currentPage();
        const auto placeOf = [page](const QWidget *c) { return QRect(c->mapTo(page, QPoint(0, 0)), c->size()); };
        const QRect grid = placeOf(shownGrid(w));
        for (Line l : {Line::Title, Line::Count, Line::Separator}) {
            QLabel *line = page->line(l);
            ASSERT_NE(line, nullptr) << int(l);
            EXPECT_TRUE(line->isVisible() && !line->text().isEmpty()) << int(l);
            EXPECT_LT(placeOf(line).bottom(), grid.top()) << int(l);
        }
    }
    // On a read failure the expectation fails and an empty database is returned, so the size
    // checks that follow fail instead of reading a failed result.
    DbsiDatabase readBack(const QString &cipher)
    {
        const Result<DbsiDatabase> db = ReadDbsiFile(dbsiFileStem(folder.dir(), cipher, "eng"), appState().Shell);
        EXPECT_TRUE(db.ok()) << db.message().toStdString();
        return db ? *db : DbsiDatabase{};
    }
};

} // namespace

TEST_F(VariantWizard, TypeSevenWithTablePoints)
{
    open(2);
    choice(w, Choice::TaskType, 7)->click();
    identity("007", "Machines");
    // The threshold is written with a comma, the decimal separator the sheets use throughout.
    parameters("2", "0,1");
    fill(1, {"Lathe", "Mill"});
    fill(2, {"100", "50"});
    fill(3, {"20", "10"});
    // Column 4 holds each record's number of table points: 3 for Lathe and 0 for Mill. That gives
    // the 3 rows on the next step and an empty point list for Mill.
    fill(4, {"3", "0"});
    next();
    ASSERT_EQ(step(), 4) << lastMessage().toStdString();
    ASSERT_EQ(messages.size(), 1); // the notice about the type without a curve
    expectLinesOverTheGrid();
    ASSERT_EQ(grid()->rowCount(), 3);
    fill(4, {"0", "5", "5"});
    // The values rise to 0,9. The step refuses them until the last value is set to 1 below.
    fill(5, {"0", "0,4", "0,9"});
    next();
    EXPECT_EQ(step(), 4); // the last value must be 1
    grid()->setCell(2, 5, "1");
    next();
    finish();
    const DbsiDatabase db = readBack("70_007");
    ASSERT_EQ(db.Records.size(), 2);
    EXPECT_EQ(db.Records[0].TablePointCount, 3);
    ASSERT_EQ(db.TablePoints[0].size(), 3);
    // The "0,4" typed with a comma is read back as 0.4.
    EXPECT_DOUBLE_EQ(db.TablePoints[0][1].Value, 0.4);
    EXPECT_EQ(db.TablePoints[1].size(), 0);
    EXPECT_EQ(db.Header.PaybackFactor, 1);
}

TEST_F(VariantWizard, TypeThreeWithPurchaseRangesAndSaleVariants)
{
    open(6);
    identity("003", "Goods");
    parameters("1");
    fill(1, {"Chairs"});
    // Columns 2 and 3 give the numbers of purchase ranges and sale variants: 3 and 2 here, which
    // are the row counts of steps 4 and 5.
    fill(2, {"3"});
    fill(3, {"2"});
    next();
    ASSERT_EQ(step(), 4) << lastMessage().toStdString();
    expectLinesOverTheGrid();
    fill(4, {"1", "11", "51"});
    // The last range is left open at the top; its empty maximum is stored as MaxLot 0.
    fill(5, {"10", "50", ""});
    fill(6, {"100", "95", "90"});
    next();
    ASSERT_EQ(step(), 5) << lastMessage().toStdString();
    expectLinesOverTheGrid();
    fill(4, {"120", "130"});
    fill(5, {"2", "1"});
    next();
    finish();
    const DbsiDatabase db = readBack("30_003");
    // value(0) gives an empty list when there is no entry, so the size assertion fails instead of
    // indexing past the end.
    ASSERT_EQ(db.PurchaseVariants.value(0).size(), 3);
    EXPECT_EQ(db.PurchaseVariants[0][2].MinLot, 51);
    EXPECT_EQ(db.PurchaseVariants[0][2].MaxLot, 0);
    ASSERT_EQ(db.SaleVariants.value(0).size(), 2);
    EXPECT_DOUBLE_EQ(db.SaleVariants[0][1].RequestIntensity, 1);
}

TEST_F(VariantWizard, TypeFourBothFilesThenCorrectionCancelAndView)
{
    open(9);
    ASSERT_TRUE(choice(w, Choice::TaskType, 4)->isChecked());
    // A supplement code and name make the wizard write a second file, 40_004_03#_eng.dat, beside
    // the main one.
    entry(w, F::SupplementCode)->setText("03");
    entry(w, F::SupplementName)->setText("Spring");
    identity("004", "Bonds");
    parameters("1");
    fill(1, {"Bond A"});
    fill(2, {"100"});
    fill(3, {"1"});
    // Two revenue variants for the one record, priced 110 and 120 on the first stage of step 4.
    fill(4, {"2"});
    next();
    ASSERT_EQ(step(), 4) << lastMessage().toStdString();
    fill(5, {"110", "120"});
    next();
    ASSERT_EQ(step(), 4) << lastMessage().toStdString(); // the point-count stage
    // Point counts per variant: 2 for the first and 0 for the second, hence the two rows on step
    // 5.
    fill(5, {"2", "0"});
    next();
    ASSERT_EQ(step(), 5) << lastMessage().toStdString();
    expectLinesOverTheGrid();
    ASSERT_EQ(grid()->rowCount(), 2);
    fill(5, {"0", "3"});
    fill(6, {"0", "1"});
    next();
    finish();
    const QString mainPath = "Dbsi/40_004_dbsi_eng.dat", supPath = "Dbsi/40_004_03#_eng.dat";
    ASSERT_TRUE(folder.exists(supPath));
    // Both files are kept byte for byte to prove that the cancel and the viewing below write
    // nothing.
    const QByteArray mainBytes = folder.read(mainPath), supBytes = folder.read(supPath);

    // Correction cancelled at step 5: every file stays byte for byte.
    stem = dbsiFileStem(folder.dir(), "40_004", "eng");
    // Two clicks take the correction past the stored identity and parameters to step 3, and one
    // more reaches step 4.
    open(9, 3);
    next();
    next();
    ASSERT_EQ(step(), 3) << lastMessage().toStdString();
    next();
    ASSERT_EQ(step(), 4);
    // The price changes only in the wizard; the close at step 5 must throw this away.
    grid()->setCell(0, 5, "115");
    next();
    next();
    ASSERT_EQ(step(), 5) << lastMessage().toStdString();
    EXPECT_EQ(grid()->cell(1, 5), "3"); // pre-filled from the supplement
    w->closeButton()->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(folder.read(mainPath), mainBytes);
    EXPECT_EQ(folder.read(supPath), supBytes);

    // Viewing pages through everything and changes no byte.
    open(12, 4);
    // The loop is bounded at six clicks and stops early if the wizard has closed or has reached
    // step 6, so a page that refuses cannot hang the test.
    for (int i = 0; i < 6 && w && step() != 6; ++i)
        next();
    finish();
    EXPECT_EQ(folder.read(mainPath), mainBytes);
    EXPECT_EQ(folder.read(supPath), supBytes);

    // Correction saved: both files are written together.
    open(9, 3);
    next();
    next();
    next();
    grid()->setCell(0, 5, "115");
    next();
    next();
    next();
    finish();
    const DbsiDatabase db = readBack("40_004");
    EXPECT_DOUBLE_EQ(db.RevenueVariants.value(0).value(0).SalePrice, 115);
    // The supplement is read against a copy of the database, so db keeps what was read back.
    DbsiDatabase shaped = db;
    const Result<DbsiSupplement> sup =
        ReadDbsiSupplementFile(supplementFileStem(folder.dir(), "40_004_03", "eng"), shaped, appState().Shell);
    ASSERT_TRUE(sup.ok()) << sup.message().toStdString();
    EXPECT_EQ(sup->Header.Name, "Spring");
    // Indexes run record, variant, point: the second point of the first variant keeps the argument
    // 3 typed at creation.
    EXPECT_DOUBLE_EQ(sup->SaleTimePoints.value(0).value(0).value(1).Argument, 3);
}

TEST_F(VariantWizard, TypeTwoWithTwoKindsOrderedByKindThenCorrected)
{
    open(10);
    ASSERT_TRUE(choice(w, Choice::TaskType, 2)->isChecked());
    identity("002", "Land");
    // Type 2 has no record count, so units are set by hand instead of through parameters().
    units(w, Unit::Money)->setCurrentIndex(0);
    units(w, Unit::Time)->setCurrentIndex(1);
    next();
    ASSERT_EQ(step(), 3) << lastMessage().toStdString();
    // Kind counts are indexed from 1. A count for the first kind alone is refused, as the next
    // check shows.
    entry(w, F::KindCount, 1)->setText("1");
    next();
    EXPECT_EQ(step(), 3); // fixed values only are refused
    entry(w, F::KindCount, 2)->setText("2");
    next();
    ASSERT_EQ(step(), 4) << lastMessage().toStdString();
    fill(1, {"Plot"});
    fill(2, {"100"});
    fill(3, {"1"});
    fill(4, {"150"});
    next();
    ASSERT_EQ(step(), 4) << lastMessage().toStdString();
    // The second kind's grid numbers its rows from 2, following the single record of the first
    // kind.
    EXPECT_EQ(grid()->cell(0, 0), "2"); // numbers run on across kinds
    {
        // The kind grids lay themselves out: the lines in order over the grid, the hint under it.
        auto *page = shownPage<KindGridsPage>(w);
        ASSERT_NE(page, nullptr);
        auto placeOf = [page](const QWidget *w) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); };
        const QRect count = placeOf(page->line(Line::Count)), title = placeOf(page->line(Line::Title)),
                    kind = placeOf(page->line(Line::Kind)), table = placeOf(shownGrid(w));
        EXPECT_LT(count.bottom(), title.top());
        EXPECT_LT(title.bottom(), kind.top());
        EXPECT_LT(kind.bottom(), table.top());
        EXPECT_TRUE(page->rect().contains(table));
        QLabel *hint = page->line(Line::KeyHint);
        if (hint->isVisible()) {
            EXPECT_LT(table.bottom(), placeOf(hint).top());
        }
    }
    fill(1, {"Field", "Wood"});
    fill(2, {"200", "300"});
    fill(3, {"2", "3"});
    fill(4, {"250", "400"});
    fill(5, {"10", "20"});
    next();
    ASSERT_EQ(step(), 5) << lastMessage().toStdString();
    {
        // The summary lays itself out: both lines over the grid, the grid inside the page.
        auto *page = shownPage<DistributionSummaryPage>(w);
        ASSERT_NE(page, nullptr);
        auto *summary = page->findChild<WizardGrid *>();
        ASSERT_NE(summary, nullptr);
        // The summary has one row per record: 1 of the first kind plus 2 of the second.
        EXPECT_EQ(summary->grid()->rowCount(), 3);
        auto placeOf = [page](const QWidget *w) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); };
        const QRect count = placeOf(page->line(Line::Count)), kinds = placeOf(page->line(Line::Kind)),
                    table = placeOf(summary);
        EXPECT_LT(count.right(), kinds.left());
        EXPECT_LT(qMax(count.bottom(), kinds.bottom()), table.top());
        EXPECT_TRUE(page->rect().contains(table));
    }
    next();
    finish();
    DbsiDatabase db = readBack("20_002");
    ASSERT_EQ(db.Records.size(), 3);
    EXPECT_EQ(db.Records[0].Description, "Plot");
    // Records keep the order of the kinds, so index 2 is Wood, the last record of kind 2, whose
    // column 4 value 400 becomes its Mean.
    EXPECT_EQ(db.Distributions[0].Kind, 1);
    EXPECT_EQ(db.Distributions[2].Kind, 2);
    EXPECT_DOUBLE_EQ(db.Distributions[2].Mean, 400);
    EXPECT_DOUBLE_EQ(db.Records[1].Income, 2);

    // Correction: the second normal type is dropped by lowering its count.
    stem = dbsiFileStem(folder.dir(), "20_002", "eng");
    open(10, 3);
    next();
    next();
    ASSERT_EQ(step(), 3) << lastMessage().toStdString();
    EXPECT_EQ(entry(w, F::KindCount, 2)->text(), "2");
    // Lowering the count from 2 to 1 keeps only Field, the first row of the second kind, so 2
    // records remain.
    entry(w, F::KindCount, 2)->setText("1");
    next();
    // The first click shows the first kind's grid and the second the second kind's, where Field is
    // still the first row.
    next();
    ASSERT_EQ(step(), 4) << lastMessage().toStdString();
    EXPECT_EQ(grid()->cell(0, 1), "Field");
    next();
    next();
    finish();
    db = readBack("20_002");
    ASSERT_EQ(db.Records.size(), 2);
    EXPECT_EQ(db.Records[1].Description, "Field");
}

TEST_F(VariantWizard, SupplementOfAnExistingDatabase)
{
    DbsiDatabase parent;
    parent.Header = {9, 4, 0, "008", "Notes", 1, 1, 0, 2, "rub.", "year", 1, 0, "01.01.2026"};
    parent.Type4Records = {DbsiType4Record{"Note", 100, 1, 2, 0, {}}};
    parent.RevenueVariants = {{RevenueVariant{110, 0}, RevenueVariant{120, 0}}};
    folder.write("Dbsi/40_008_dbsi_eng.dat", buildDbsiFile(parent));
    // A supplement 01 in another language, so the code 01 is already taken for this database.
    folder.write("Dbsi/40_008_01#_rus.dat", "taken in another language");
    const QByteArray parentBytes = folder.read("Dbsi/40_008_dbsi_eng.dat");
    open(9);
    // Creation mode 3 adds a supplement to an existing database, so no name is asked for the
    // database itself.
    choice(w, Choice::CreationMode, 3)->click();
    EXPECT_FALSE(entry(w, F::Name)->isVisibleTo(w));
    entry(w, F::Code)->setText("009");
    entry(w, F::SupplementCode)->setText("01");
    entry(w, F::SupplementName)->setText("Autumn");
    next();
    // Only one message is counted, because next() cleared the earlier ones.
    EXPECT_EQ(step(), 1); // no database 40_009
    ASSERT_EQ(messages.size(), 1);
    entry(w, F::Code)->setText("008");
    next();
    EXPECT_EQ(step(), 1); // supplement 01 exists (in another language)
    entry(w, F::SupplementCode)->setText("02");
    next();
    ASSERT_EQ(step(), 2) << lastMessage().toStdString();
    // The parent's record count is kept, so the field cannot be changed.
    EXPECT_FALSE(entry(w, F::RecordCount)->isEnabled()); // the parent's count stays
    next();
    ASSERT_EQ(step(), 3) << lastMessage().toStdString();
    EXPECT_EQ(grid()->cell(0, 1), "Note");
    next();
    ASSERT_EQ(step(), 4) << lastMessage().toStdString();
    next();
    ASSERT_EQ(step(), 4) << lastMessage().toStdString(); // point counts
    // Two points for each of the parent's two variants, which gives the four rows of step 5.
    fill(5, {"2", "2"});
    next();
    ASSERT_EQ(step(), 5) << lastMessage().toStdString();
    // Rows 0 and 1 belong to the first variant and rows 2 and 3 to the second.
    fill(5, {"0", "1", "0", "2"});
    fill(6, {"0", "1", "0", "1"});
    next();
    finish();
    // Adding a supplement leaves the parent file unchanged.
    EXPECT_EQ(folder.read("Dbsi/40_008_dbsi_eng.dat"), parentBytes);
    DbsiDatabase db = parent;
    const Result<DbsiSupplement> sup =
        ReadDbsiSupplementFile(supplementFileStem(folder.dir(), "40_008_02", "eng"), db, appState().Shell);
    ASSERT_TRUE(sup.ok()) << sup.message().toStdString();
    EXPECT_EQ(sup->Header.Name, "Autumn");
    EXPECT_DOUBLE_EQ(sup->SaleTimePoints[0][1][1].Argument, 2);
}

TEST_F(VariantWizard, CorrectionOfTwoSupplementsWritesAllFilesOnlyAtTheEnd)
{
    DbsiDatabase db;
    db.Header = {9, 4, 1, "005", "Bills", 1, 1, 0, 2, "rub.", "year", 1, 0, "01.01.2026"};
    db.Type4Records = {DbsiType4Record{"Bill", 100, 1, 2, 5, {}}};
    db.RevenueVariants = {{RevenueVariant{110, 0}, RevenueVariant{120, 0}}};
    folder.write("Dbsi/41_005_dbsi_eng.dat", buildDbsiFile(db));
    const QList<qint32> shape{2};
    for (const char *code : {"01", "02"}) {
        DbsiSupplement sup;
        sup.Header = {"41_005", code, QStringLiteral("Season %1").arg(code), "01.01.2026"};
        // Each supplement starts with two points in the first variant, the second at argument 4,
        // and none in the second variant.
        sup.SaleTimePoints = {{{TablePoint{0, 0}, TablePoint{4, 1}}, {}}};
        folder.write(QStringLiteral("Dbsi/41_005_%1#_eng.dat").arg(code), buildDbsiSupplementFile(sup, shape));
    }
    const QStringList files{"Dbsi/41_005_dbsi_eng.dat", "Dbsi/41_005_01#_eng.dat", "Dbsi/41_005_02#_eng.dat"};
    QList<QByteArray> before;
    for (const QString &f : files)
        before << folder.read(f);
    stem = dbsiFileStem(folder.dir(), "41_005", "eng");

    // The correction runs through the main records and the first supplement's points, up to the
    // counts of the second supplement. A failed ASSERT here returns only from the lambda.
    auto throughFirstSupplement = [&] {
        open(9, 3);
        next();
        next();
        next();
        ASSERT_EQ(step(), 4) << lastMessage().toStdString();
        grid()->setCell(1, 5, "125");
        next();
        ASSERT_EQ(step(), 4) << lastMessage().toStdString();
        // The first supplement's count is filled in from its file, and Back is disabled on this
        // stage.
        EXPECT_EQ(grid()->cell(0, 5), "2");
        EXPECT_FALSE(w->backButton()->isEnabled());
        next();
        ASSERT_EQ(step(), 5) << lastMessage().toStdString();
        grid()->setCell(1, 5, "6");
        next();
        ASSERT_EQ(step(), 4) << lastMessage().toStdString(); // the second supplement's counts
    };
    throughFirstSupplement();
    // Closing after the first supplement's points are edited must still leave all three files
    // unchanged, since writing happens only at the end.
    w->closeButton()->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int i = 0; i < files.size(); ++i)
        EXPECT_EQ(folder.read(files[i]), before[i]) << files[i].toStdString();

    throughFirstSupplement();
    next();
    // The second supplement's counts are taken as stored, then its points on step 5.
    ASSERT_EQ(step(), 5);
    next();
    finish();
    DbsiDatabase after = readBack("41_005");
    EXPECT_DOUBLE_EQ(after.RevenueVariants[0][1].SalePrice, 125);
    for (const char *code : {"01", "02"}) {
        DbsiDatabase shaped = after;
        const Result<DbsiSupplement> sup = ReadDbsiSupplementFile(
            supplementFileStem(folder.dir(), QStringLiteral("41_005_") + code, "eng"), shaped, appState().Shell);
        ASSERT_TRUE(sup.ok()) << sup.message().toStdString();
        EXPECT_EQ(sup->Header.Name, QStringLiteral("Season %1").arg(code));
        // Only supplement 01 got the edited argument 6; 02 keeps its stored 4.
        EXPECT_DOUBLE_EQ(sup->SaleTimePoints[0][0][1].Argument, QString(code) == "01" ? 6 : 4);
    }
}
