// The database wizard through the sub-record steps of types 3, 4 and 7, and
// the correction and viewing of a type-4 database with its supplement.
#include "dbsi/dbsifile.h"
#include "dbsi/dbsinames.h"
#include "dbsi/ui/databasewizard.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "kit/ui/wizardgrid.h"
#include "tests/support/windowtest.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

struct VariantWizard : WindowTest {
    QPointer<QWidget> w;
    void SetUp() override
    {
        WindowTest::SetUp();
        loadShell("eng");
    }
    void TearDown() override
    {
        if (w)
            w->close();
        WindowTest::TearDown();
    }
    template <class T> T *child(const char *name)
    {
        T *c = w->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    int step() const { return static_cast<DatabaseWizard *>(w.data())->currentStep(); }
    void next()
    {
        messages.clear();
        child<QPushButton>("btnNext")->click();
    }
    WizardGridModel *grid(const char *name) { return child<WizardGrid>(name)->grid(); }
    void fill(const char *name, int col, const QStringList &values)
    {
        for (int r = 0; r < values.size(); ++r)
            grid(name)->setCell(r, col, values[r]);
    }
    // The stored database the corrections open.
    QString stem;
    void open(int mode, int wizardMode = 1)
    {
        appState().LocalizationMode = mode;
        w = openDatabaseWizard(DatabaseWizardMode(wizardMode), stem);
    }
    void identity(const char *code, const char *name)
    {
        child<QLineEdit>("txtKod")->setText(code);
        child<QLineEdit>("txtName")->setText(name);
        next();
        ASSERT_EQ(step(), 2) << lastMessage().toStdString();
    }
    void parameters(const char *count, const char *threshold = nullptr)
    {
        child<QComboBox>("Unit_0")->setCurrentIndex(0);
        child<QComboBox>("Unit_1")->setCurrentIndex(1);
        child<QLineEdit>("txtM")->setText(count);
        if (threshold)
            child<QLineEdit>("txtPor")->setText(threshold);
        next();
        ASSERT_EQ(step(), 3) << lastMessage().toStdString();
    }
    void finish()
    {
        ASSERT_EQ(step(), 6) << lastMessage().toStdString();
        next();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(w) << lastMessage().toStdString();
    }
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
    child<QRadioButton>("RB7")->click();
    identity("007", "Machines");
    parameters("2", "0,1");
    fill("Table11", 1, {"Lathe", "Mill"});
    fill("Table11", 2, {"100", "50"});
    fill("Table11", 3, {"20", "10"});
    fill("Table11", 4, {"3", "0"});
    next();
    ASSERT_EQ(step(), 4) << lastMessage().toStdString();
    ASSERT_EQ(messages.size(), 1); // the notice about the type without a curve
    ASSERT_EQ(grid("Table2")->rowCount(), 3);
    fill("Table2", 4, {"0", "5", "5"});
    fill("Table2", 5, {"0", "0,4", "0,9"});
    next();
    EXPECT_EQ(step(), 4); // the last value must be 1
    grid("Table2")->setCell(2, 5, "1");
    next();
    finish();
    const DbsiDatabase db = readBack("70_007");
    ASSERT_EQ(db.Records.size(), 2);
    EXPECT_EQ(db.Records[0].TablePointCount, 3);
    ASSERT_EQ(db.TablePoints[0].size(), 3);
    EXPECT_DOUBLE_EQ(db.TablePoints[0][1].Value, 0.4);
    EXPECT_EQ(db.TablePoints[1].size(), 0);
    EXPECT_EQ(db.Header.PaybackFactor, 1);
}

TEST_F(VariantWizard, TypeThreeWithPurchaseRangesAndSaleVariants)
{
    open(6);
    identity("003", "Goods");
    parameters("1");
    fill("Table12", 1, {"Chairs"});
    fill("Table12", 2, {"3"});
    fill("Table12", 3, {"2"});
    next();
    ASSERT_EQ(step(), 4) << lastMessage().toStdString();
    fill("Table21", 4, {"1", "11", "51"});
    fill("Table21", 5, {"10", "50", ""});
    fill("Table21", 6, {"100", "95", "90"});
    next();
    ASSERT_EQ(step(), 5) << lastMessage().toStdString();
    fill("Table3", 4, {"120", "130"});
    fill("Table3", 5, {"2", "1"});
    next();
    finish();
    const DbsiDatabase db = readBack("30_003");
    ASSERT_EQ(db.PurchaseVariants.value(0).size(), 3);
    EXPECT_EQ(db.PurchaseVariants[0][2].MinLot, 51);
    EXPECT_EQ(db.PurchaseVariants[0][2].MaxLot, 0);
    ASSERT_EQ(db.SaleVariants.value(0).size(), 2);
    EXPECT_DOUBLE_EQ(db.SaleVariants[0][1].RequestIntensity, 1);
}

TEST_F(VariantWizard, TypeFourBothFilesThenCorrectionCancelAndView)
{
    open(9);
    ASSERT_TRUE(child<QRadioButton>("RB4")->isChecked());
    child<QLineEdit>("atxtKod")->setText("03");
    child<QLineEdit>("atxtName")->setText("Spring");
    identity("004", "Bonds");
    parameters("1");
    fill("Table13", 1, {"Bond A"});
    fill("Table13", 2, {"100"});
    fill("Table13", 3, {"1"});
    fill("Table13", 4, {"2"});
    next();
    ASSERT_EQ(step(), 4) << lastMessage().toStdString();
    fill("Table22", 5, {"110", "120"});
    next();
    ASSERT_EQ(step(), 4) << lastMessage().toStdString(); // the point-count stage
    fill("Table22", 5, {"2", "0"});
    next();
    ASSERT_EQ(step(), 5) << lastMessage().toStdString();
    ASSERT_EQ(grid("Table31")->rowCount(), 2);
    fill("Table31", 5, {"0", "3"});
    fill("Table31", 6, {"0", "1"});
    next();
    finish();
    const QString mainPath = "Dbsi/40_004_dbsi_eng.dat", supPath = "Dbsi/40_004_03#_eng.dat";
    ASSERT_TRUE(folder.exists(supPath));
    const QByteArray mainBytes = folder.read(mainPath), supBytes = folder.read(supPath);

    // Correction cancelled at step 5: every file stays byte for byte.
    stem = dbsiFileStem(folder.dir(), "40_004", "eng");
    open(9, 3);
    next();
    next();
    ASSERT_EQ(step(), 3) << lastMessage().toStdString();
    next();
    ASSERT_EQ(step(), 4);
    grid("Table22")->setCell(0, 5, "115");
    next();
    next();
    ASSERT_EQ(step(), 5) << lastMessage().toStdString();
    EXPECT_EQ(grid("Table31")->cell(1, 5), "3"); // pre-filled from the supplement
    child<QPushButton>("btnClose")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(folder.read(mainPath), mainBytes);
    EXPECT_EQ(folder.read(supPath), supBytes);

    // Viewing pages through everything and changes no byte.
    open(12, 4);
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
    grid("Table22")->setCell(0, 5, "115");
    next();
    next();
    next();
    finish();
    const DbsiDatabase db = readBack("40_004");
    EXPECT_DOUBLE_EQ(db.RevenueVariants.value(0).value(0).SalePrice, 115);
    DbsiDatabase shaped = db;
    const Result<DbsiSupplement> sup =
        ReadDbsiSupplementFile(supplementFileStem(folder.dir(), "40_004_03", "eng"), shaped, appState().Shell);
    ASSERT_TRUE(sup.ok()) << sup.message().toStdString();
    EXPECT_EQ(sup->Header.Name, "Spring");
    EXPECT_DOUBLE_EQ(sup->SaleTimePoints.value(0).value(0).value(1).Argument, 3);
}

TEST_F(VariantWizard, TypeTwoWithTwoKindsOrderedByKindThenCorrected)
{
    open(10);
    ASSERT_TRUE(child<QRadioButton>("RB2")->isChecked());
    identity("002", "Land");
    child<QComboBox>("Unit_0")->setCurrentIndex(0);
    child<QComboBox>("Unit_1")->setCurrentIndex(1);
    next();
    ASSERT_EQ(step(), 3) << lastMessage().toStdString();
    child<QLineEdit>("RT1")->setText("1");
    next();
    EXPECT_EQ(step(), 3); // fixed values only are refused
    child<QLineEdit>("RT2")->setText("2");
    next();
    ASSERT_EQ(step(), 4) << lastMessage().toStdString();
    fill("Table41", 1, {"Plot"});
    fill("Table41", 2, {"100"});
    fill("Table41", 3, {"1"});
    fill("Table41", 4, {"150"});
    next();
    ASSERT_EQ(step(), 4) << lastMessage().toStdString();
    EXPECT_EQ(grid("Table42")->cell(0, 0), "2"); // numbers run on across kinds
    {
        // The kind grids lay themselves out: the lines in order over the grid, the hint under it.
        auto *page = child<QWidget>("gbWindow_4a");
        auto placeOf = [page](const QWidget *w) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); };
        const QRect count = placeOf(child<QWidget>("M_4a")), title = placeOf(child<QWidget>("Label51")),
                    kind = placeOf(child<QWidget>("rasp_4a")), table = placeOf(child<QWidget>("Table42"));
        EXPECT_LT(count.bottom(), title.top());
        EXPECT_LT(title.bottom(), kind.top());
        EXPECT_LT(kind.bottom(), table.top());
        EXPECT_TRUE(page->rect().contains(table));
        auto *hint = child<QWidget>("Label11_");
        if (hint->isVisible()) {
            EXPECT_LT(table.bottom(), placeOf(hint).top());
        }
    }
    fill("Table42", 1, {"Field", "Wood"});
    fill("Table42", 2, {"200", "300"});
    fill("Table42", 3, {"2", "3"});
    fill("Table42", 4, {"250", "400"});
    fill("Table42", 5, {"10", "20"});
    next();
    ASSERT_EQ(step(), 5) << lastMessage().toStdString();
    EXPECT_EQ(grid("Table5a")->rowCount(), 3);
    {
        // The summary lays itself out: both lines over the grid, the grid inside the page.
        auto *page = child<QWidget>("gbWindow_5a");
        auto placeOf = [page](const QWidget *w) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); };
        const QRect count = placeOf(child<QWidget>("M_5a")), kinds = placeOf(child<QWidget>("rasp_5a")),
                    table = placeOf(child<QWidget>("Table5a"));
        EXPECT_LT(count.right(), kinds.left());
        EXPECT_LT(qMax(count.bottom(), kinds.bottom()), table.top());
        EXPECT_TRUE(page->rect().contains(table));
    }
    next();
    finish();
    DbsiDatabase db = readBack("20_002");
    ASSERT_EQ(db.Records.size(), 3);
    EXPECT_EQ(db.Records[0].Description, "Plot");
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
    EXPECT_EQ(child<QLineEdit>("RT2")->text(), "2");
    child<QLineEdit>("RT2")->setText("1");
    next();
    next();
    ASSERT_EQ(step(), 4) << lastMessage().toStdString();
    EXPECT_EQ(grid("Table42")->cell(0, 1), "Field");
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
    folder.write("Dbsi/40_008_01#_rus.dat", "taken in another language");
    const QByteArray parentBytes = folder.read("Dbsi/40_008_dbsi_eng.dat");
    open(9);
    child<QRadioButton>("RP3")->click();
    EXPECT_FALSE(child<QLineEdit>("txtName")->isVisibleTo(w));
    child<QLineEdit>("txtKod")->setText("009");
    child<QLineEdit>("atxtKod")->setText("01");
    child<QLineEdit>("atxtName")->setText("Autumn");
    next();
    EXPECT_EQ(step(), 1); // no database 40_009
    ASSERT_EQ(messages.size(), 1);
    child<QLineEdit>("txtKod")->setText("008");
    next();
    EXPECT_EQ(step(), 1); // supplement 01 exists (in another language)
    child<QLineEdit>("atxtKod")->setText("02");
    next();
    ASSERT_EQ(step(), 2) << lastMessage().toStdString();
    EXPECT_FALSE(child<QLineEdit>("txtM")->isEnabled()); // the parent's count stays
    next();
    ASSERT_EQ(step(), 3) << lastMessage().toStdString();
    EXPECT_EQ(grid("Table13")->cell(0, 1), "Note");
    next();
    ASSERT_EQ(step(), 4) << lastMessage().toStdString();
    next();
    ASSERT_EQ(step(), 4) << lastMessage().toStdString(); // point counts
    fill("Table22", 5, {"2", "2"});
    next();
    ASSERT_EQ(step(), 5) << lastMessage().toStdString();
    fill("Table31", 5, {"0", "1", "0", "2"});
    fill("Table31", 6, {"0", "1", "0", "1"});
    next();
    finish();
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
        sup.SaleTimePoints = {{{TablePoint{0, 0}, TablePoint{4, 1}}, {}}};
        folder.write(QStringLiteral("Dbsi/41_005_%1#_eng.dat").arg(code), buildDbsiSupplementFile(sup, shape));
    }
    const QStringList files{"Dbsi/41_005_dbsi_eng.dat", "Dbsi/41_005_01#_eng.dat", "Dbsi/41_005_02#_eng.dat"};
    QList<QByteArray> before;
    for (const QString &f : files)
        before << folder.read(f);
    stem = dbsiFileStem(folder.dir(), "41_005", "eng");

    auto throughFirstSupplement = [&] {
        open(9, 3);
        next();
        next();
        next();
        ASSERT_EQ(step(), 4) << lastMessage().toStdString();
        grid("Table22")->setCell(1, 5, "125");
        next();
        ASSERT_EQ(step(), 4) << lastMessage().toStdString();
        EXPECT_EQ(grid("Table22")->cell(0, 5), "2");
        EXPECT_FALSE(child<QPushButton>("btnPrev")->isEnabled());
        next();
        ASSERT_EQ(step(), 5) << lastMessage().toStdString();
        grid("Table31")->setCell(1, 5, "6");
        next();
        ASSERT_EQ(step(), 4) << lastMessage().toStdString(); // the second supplement's counts
    };
    throughFirstSupplement();
    child<QPushButton>("btnClose")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int i = 0; i < files.size(); ++i)
        EXPECT_EQ(folder.read(files[i]), before[i]) << files[i].toStdString();

    throughFirstSupplement();
    next();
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
        EXPECT_DOUBLE_EQ(sup->SaleTimePoints[0][0][1].Argument, QString(code) == "01" ? 6 : 4);
    }
}
