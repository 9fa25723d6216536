// The database wizard driven as a user would, on the offscreen platform.
#include "dbsi/dbsifile.h"
#include "dbsi/dbsilist.h"
#include "dbsi/ui/headinglines.h"
#include "dbsi/ui/recordspage.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "tests/support/databasewizardcontrols.h"
#include "tests/support/windowtest.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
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

// Each test starts under localization mode 1 with the English shell; tests needing other task
// types change the mode before opening the wizard.
struct WizardFixture : WindowTest {
    void SetUp() override
    {
        WindowTest::SetUp();
        appState().LocalizationMode = 1;
        loadShell("eng");
    }

    // Clicking the buttons runs the page checks and messages as a user's click would.
    static void next(DatabaseWizard *w) { w->nextButton()->click(); }
    static void back(DatabaseWizard *w) { w->backButton()->click(); }
    // Only presses are sent, straight to the target. Printable ASCII gets the key code of its
    // upper case with the character as text, anything else key 0: 'a' goes as key A with text "a".
    void type(QWidget *target, const QString &keys)
    {
        for (QChar c : keys) {
            const int key = c.unicode() >= 32 && c.unicode() < 127 ? c.toUpper().unicode() : 0;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
        }
    }
};

} // namespace

TEST_F(WizardFixture, CreatesTypeOneDatabaseByteForByteAsTheCodecWrites)
{
    QPointer<DatabaseWizard> w = openDatabaseWizard(DatabaseWizardMode::Create);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->currentStep(), 1);
    auto *kod = entry(w, F::Code);
    type(kod, "0a1-2");
    // Only digits are taken: "0a1-2" leaves "012".
    EXPECT_EQ(kod->text(), "012"); // letters and signs cannot be typed
    entry(w, F::Name)->setText("Flats of the centre");
    choice(w, Choice::Kind, 1)->click(); // limited
    next(w);
    // On failure the last message is printed to show why the step was refused.
    ASSERT_EQ(w->currentStep(), 2) << (messages.isEmpty() ? "" : messages.last().text.toStdString());
    units(w, Unit::Money)->setCurrentIndex(0);
    auto *m = entry(w, F::RecordCount);
    m->clear();
    // Leading zeros are taken while typing; the count is then set to a plain 2 for the grid.
    type(m, "0012");
    EXPECT_EQ(m->text(), "0012");
    m->setText("2");
    auto *por = entry(w, F::Threshold);
    por->clear();
    type(por, "1,2345");
    // The comma is the decimal sign here.
    EXPECT_EQ(por->text(), "1,234"); // a fourth decimal is refused
    por->setText("1,5");
    next(w);
    ASSERT_EQ(w->currentStep(), 3);
    auto *grid = shownGrid(w);
    ASSERT_EQ(grid->grid()->rowCount(), 2);
    // New rows come with column 2, the cost, already at "0".
    EXPECT_EQ(grid->grid()->cell(1, 2), "0");
    grid->grid()->setCell(0, 1, "Flat 1");
    grid->grid()->setCell(0, 2, "100");
    grid->grid()->setCell(0, 3, "150");
    grid->grid()->setCell(0, 4, "3");
    grid->grid()->setCell(1, 1, "Flat 2");
    grid->grid()->setCell(1, 2, "200");
    // With ratio 1.5 the income of record 2 must reach 200 x 1.5 = 300; 299,99999998 falls short,
    // so Next stays on step 3 with one message, and 300 then passes.
    grid->grid()->setCell(1, 3, "299,99999998");
    grid->grid()->setCell(1, 4, "12345");
    messages.clear();
    next(w);
    EXPECT_EQ(w->currentStep(), 3);
    ASSERT_EQ(messages.size(), 1); // the income below cost x ratio
    grid->grid()->setCell(1, 3, "300");
    next(w);
    EXPECT_EQ(w->currentStep(), 3); // a stock above 9999
    ASSERT_EQ(messages.size(), 2);
    grid->grid()->setCell(1, 4, "9999");
    next(w);
    // With valid records Next goes from step 3 straight to step 6, and Next there saves and
    // closes.
    ASSERT_EQ(w->currentStep(), 6);
    next(w);
    // The wizard is freed by deferred deletion, so the QPointer clears only after posted deletes
    // are run.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w); // closed and freed

    // The expected database is built by hand, and the saved file must equal the codec's bytes for
    // it exactly; the creation date is whatever dbsiDateText() gives now.
    DbsiDatabase expect;
    DbsiHeader &h = expect.Header;
    h.LocalizationMode = 1;
    h.TaskType = 1;
    h.DbsiKind = 1;
    h.Code = "012";
    h.Name = "Flats of the centre";
    h.IncomeKind = 1;
    h.MoneyUnit = appState().shortText(11);
    h.RecordCount = 2;
    h.ThresholdRatio = 1.5;
    h.CreationDate = dbsiDateText();
    expect.Records = {DbsiRecord{"Flat 1", 100, 150, 3, {}, 0}, DbsiRecord{"Flat 2", 200, 300, 9999, {}, 0}};
    // Cipher 11_012 follows type 1, kind 1 and code 012, with the shell suffix eng.
    const QByteArray saved = folder.read("Dbsi/11_012_dbsi_eng.dat");
    EXPECT_EQ(saved, buildDbsiFile(expect));
    ASSERT_FALSE(appState().DbsiList.entries().isEmpty());
    // The new database's entry is appended at the end of the list.
    EXPECT_EQ(appState().DbsiList.entries().last().Cipher, "11_012");
}

TEST_F(WizardFixture, CipherOnDiskIsRefusedAndBackFromStepTwoEmpties)
{
    // A file with cipher 60_001 under another shell suffix is enough to refuse code 001 for a
    // type-6 unlimited database.
    folder.write("Dbsi/60_001_dbsi_rus.dat", QByteArray(208, '\0'));
    // Under this mode type 6 is checked when the wizard opens.
    appState().LocalizationMode = 2; // types 6 and 7
    QPointer<DatabaseWizard> w = openDatabaseWizard(DatabaseWizardMode::Create);
    EXPECT_TRUE(choice(w, Choice::TaskType, 6)->isChecked());
    entry(w, F::Code)->setText("001");
    entry(w, F::Name)->setText("Shops");
    next(w);
    EXPECT_EQ(w->currentStep(), 1);
    ASSERT_EQ(messages.size(), 1);
    // A loaded code with a letter is refused at Next.
    entry(w, F::Code)->setText("0x2");
    next(w);
    EXPECT_EQ(w->currentStep(), 1);
    EXPECT_EQ(messages.size(), 2);
    entry(w, F::Code)->setText("002");
    next(w);
    ASSERT_EQ(w->currentStep(), 2);
    units(w, Unit::Money)->setCurrentIndex(1);
    entry(w, F::RecordCount)->setText("3");
    entry(w, F::Threshold)->setText("0,5");
    next(w);
    ASSERT_EQ(w->currentStep(), 3);
    // Back twice returns from step 3 to step 1; coming forward again finds the parameters reset.
    back(w);
    back(w);
    EXPECT_EQ(w->currentStep(), 1);
    next(w);
    ASSERT_EQ(w->currentStep(), 2);
    // The parameters were emptied: the count reads 0 and no unit is chosen.
    EXPECT_EQ(entry(w, F::RecordCount)->text(), "0");
    EXPECT_EQ(units(w, Unit::Money)->currentIndex(), -1);
    w->closeButton()->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    // Closing before the last step writes no file.
    EXPECT_FALSE(folder.exists("Dbsi/60_002_dbsi_eng.dat"));
}

TEST_F(WizardFixture, LimitedTypeSixIsListedByTheDatabaseMenu)
{
    appState().LocalizationMode = 2;
    QPointer<DatabaseWizard> w = openDatabaseWizard(DatabaseWizardMode::Create);
    entry(w, F::Code)->setText("006");
    entry(w, F::Name)->setText("Shops");
    choice(w, Choice::Kind, 1)->click();
    next(w);
    ASSERT_EQ(w->currentStep(), 2);
    units(w, Unit::Money)->setCurrentIndex(0);
    units(w, Unit::Time)->setCurrentIndex(0);
    entry(w, F::RecordCount)->setText("1");
    entry(w, F::Threshold)->setText("0,1");
    next(w);
    auto *grid = shownGrid(w);
    grid->grid()->setCell(0, 1, "Shop");
    grid->grid()->setCell(0, 2, "1000");
    grid->grid()->setCell(0, 3, "100");
    // 10000 has five digits and is refused.
    grid->grid()->setCell(0, 4, "10000");
    next(w);
    EXPECT_EQ(w->currentStep(), 3); // the stock holds four digits at most
    grid->grid()->setCell(0, 4, "7");
    next(w);
    ASSERT_EQ(w->currentStep(), 6);
    next(w);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    // The list is emptied and rebuilt from the folder, so the entry found proves the file on disk,
    // not only the entry the wizard added.
    appState().DbsiList.replace({});
    RefreshDbsiList(appState(), appState().DbsiList);
    ASSERT_EQ(appState().DbsiList.entries().size(), 1);
    EXPECT_EQ(appState().DbsiList.entries()[0].Cipher, "61_006");
    const Result<DbsiDatabase> db = ReadDbsiFile(folder.path("Dbsi/61_006_dbsi_eng"), appState().Shell);
    ASSERT_TRUE(db.ok()) << db.message().toStdString();
    EXPECT_EQ(db->Records.value(0).Stock, 7);
    // Type 6 gets income kind 2.
    EXPECT_EQ(db->Header.IncomeKind, 2);
}

TEST_F(WizardFixture, GridKeysMarkAndLimitAndStoredModeWords)
{
    QPointer<DatabaseWizard> w = openDatabaseWizard(DatabaseWizardMode::Create);
    entry(w, F::Code)->setText("013");
    entry(w, F::Name)->setText("Keys");
    next(w);
    entry(w, F::RecordCount)->setText("1");
    entry(w, F::Threshold)->setText("2");
    next(w);
    ASSERT_EQ(w->currentStep(), 3);
    auto *grid = shownGrid(w);
    grid->setFocus();
    // Unlimited: SpaceBar toggles the absence mark, typing there is refused.
    grid->setCurrentIndex(grid->grid()->index(0, 4));
    type(grid, " ");
    EXPECT_EQ(grid->grid()->cell(0, 4), "*");
    // "x" is ignored and the space toggles the mark off again.
    type(grid, "x ");
    EXPECT_EQ(grid->grid()->cell(0, 4), "");
    // The delete mark column as well.
    grid->setCurrentIndex(grid->grid()->index(0, 5));
    type(grid, " ");
    EXPECT_EQ(grid->grid()->cell(0, 5), "*");
    // A cost cell of ten characters takes no eleventh.
    grid->grid()->setCell(0, 2, "1234567890");
    grid->setCurrentIndex(grid->grid()->index(0, 2));
    type(grid, "1");
    EXPECT_EQ(grid->grid()->cell(0, 2), "1234567890");
    // In an open editor a full cell still lets Tab through to the next cell.
    static_cast<QAbstractItemView *>(grid)->edit(grid->grid()->index(0, 2));
    auto *editor = grid->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    type(editor, "1");
    EXPECT_EQ(editor->text(), "1234567890");
    // Tab from the full editor moves the current cell from column 2 to column 3.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(editor, &tab);
    EXPECT_EQ(grid->currentIndex().column(), 3);
    w->closeButton()->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A database saved under mode 9 and viewed under mode 12 keeps the
    // securities words.
    DbsiDatabase db;
    // Mode 9, task type 4, kind 0 and one record, matching the single type-4 record and revenue
    // variant below.
    db.Header = {9, 4, 0, "001", "Bonds", 1, 1, 0, 2, "rub.", "year", 1, 0, "01.01.2026"};
    db.Type4Records = {DbsiType4Record{"Bond", 100, 1, 1, 0, {}}};
    db.RevenueVariants = {{RevenueVariant{110, 0}}};
    folder.write("Dbsi/40_001_dbsi_eng.dat", buildDbsiFile(db));
    appState().LocalizationMode = 12;
    // Opened for viewing under mode 12, so the identity fields cannot be edited.
    w = openDatabaseWizard(DatabaseWizardMode::View, folder.path("Dbsi/40_001_dbsi_eng"));
    const AppState &st = appState();
    EXPECT_EQ(w->windowTitle(), st.text(754) + " " + st.text(939) + " (" + st.text(975).trimmed() + " 1)");
    EXPECT_FALSE(entry(w, F::Name)->isEnabled());
    w->closeButton()->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(WizardFixture, ImportFromAnotherDatabaseKeepsTheNewIdentity)
{
    DbsiDatabase source;
    // A type-1 unlimited source with ratio 1.25 whose second record is marked absent.
    source.Header = {1, 1, 0, "003", "Old flats", 1, 0, 0, 0, appState().shortText(14), "", 2, 1.25, "01.01.2026"};
    source.Records = {DbsiRecord{"Flat A", 10, 20, 0, {}, 0}, DbsiRecord{"Flat B", 30, 50, 0, "*", 0}};
    folder.write("Dbsi/10_003_dbsi_eng.dat", buildDbsiFile(source));
    // Only 10_003 has the new database's type and kind; 11_004 is left out of the import list.
    appState().DbsiList.replace({{"10_003", "Old flats"}, {"11_004", "Limited"}});
    QPointer<DatabaseWizard> w = openDatabaseWizard(DatabaseWizardMode::Import);
    entry(w, F::Code)->setText("007");
    entry(w, F::Name)->setText("New flats");
    next(w);
    ASSERT_EQ(w->currentStep(), 2);
    ImportPanel *panel = importPanel(w, ParametersPage::Import::Database);
    QComboBox *list = panel->list();
    ASSERT_EQ(list->count(), 2); // "none" and the one database of the same type and kind
    list->setCurrentIndex(1);
    panel->importButton()->click();
    EXPECT_EQ(entry(w, F::RecordCount)->text(), "2");
    // The record count and money unit come over from the source.
    EXPECT_EQ(units(w, Unit::Money)->currentIndex(), 1);
    // "none" empties what the import brought; importing again brings it back.
    list->setCurrentIndex(0);
    panel->importButton()->click();
    EXPECT_EQ(entry(w, F::RecordCount)->text(), "0");
    list->setCurrentIndex(1);
    panel->importButton()->click();
    next(w);
    ASSERT_EQ(w->currentStep(), 3);
    EXPECT_EQ(shownGrid(w)->grid()->cell(1, 4), "*");
    next(w);
    ASSERT_EQ(w->currentStep(), 6);
    next(w);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    // The file goes under the new cipher 10_007: the identity typed on step 1 with the records and
    // ratio of the source.
    const Result<DbsiDatabase> db = ReadDbsiFile(folder.path("Dbsi/10_007_dbsi_eng"), appState().Shell);
    ASSERT_TRUE(db.ok()) << db.message().toStdString();
    EXPECT_EQ(db->Header.Name, "New flats");
    EXPECT_EQ(db->Header.Code, "007");
    EXPECT_EQ(db->Header.LocalizationMode, 1);
    ASSERT_EQ(db->Records.size(), 2);
    EXPECT_EQ(db->Records[1].AbsenceMark, "*");
    EXPECT_DOUBLE_EQ(db->Header.ThresholdRatio, 1.25);
}

TEST_F(WizardFixture, BackFromTheSupplementImportReturnsToTheDatabaseImport)
{
    // Under mode 9 the wizard works with type 4, whose supplement code and name fields are filled
    // here.
    appState().LocalizationMode = 9;
    QPointer<DatabaseWizard> w = openDatabaseWizard(DatabaseWizardMode::Import);
    entry(w, F::Code)->setText("021");
    entry(w, F::Name)->setText("Bonds");
    entry(w, F::SupplementCode)->setText("01");
    entry(w, F::SupplementName)->setText("Winter");
    next(w);
    ASSERT_EQ(w->currentStep(), 2);
    entry(w, F::RecordCount)->setText("1");
    QWidget *database = importPanel(w, ParametersPage::Import::Database);
    QWidget *supplement = importPanel(w, ParametersPage::Import::Supplement);
    EXPECT_TRUE(database->isVisibleTo(w) && !supplement->isVisibleTo(w));
    // On step 2 Next first swaps the database import for the supplement import without leaving the
    // step, and Back swaps them back rather than returning to step 1.
    next(w);
    ASSERT_EQ(w->currentStep(), 2);
    EXPECT_TRUE(!database->isVisibleTo(w) && supplement->isVisibleTo(w));
    back(w);
    ASSERT_EQ(w->currentStep(), 2);
    EXPECT_TRUE(database->isVisibleTo(w) && !supplement->isVisibleTo(w));
    // The way forward is the same again: the supplement import, then the records.
    next(w);
    ASSERT_EQ(w->currentStep(), 2);
    EXPECT_TRUE(supplement->isVisibleTo(w));
    next(w);
    EXPECT_EQ(w->currentStep(), 3);
    // The grid shown is the records page's grid for type 4.
    EXPECT_EQ(shownGrid(w), shownPage<RecordsPage>(w)->grid(4)); // the grid of type 4
    EXPECT_TRUE(messages.isEmpty());
    w->closeButton()->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(WizardFixture, SupplementLinesOfANewSupplementKeepClearOfTheStoredDate)
{
    // A stored type-4 database with code 001 for the new supplement to belong to.
    DbsiDatabase db;
    db.Header = {9, 4, 0, "001", "Bonds", 1, 1, 0, 2, "rub.", "year", 1, 0, "01.01.2026"};
    db.Type4Records = {DbsiType4Record{"Bond", 100, 1, 1, 0, {}}};
    db.RevenueVariants = {{RevenueVariant{110, 0}}};
    folder.write("Dbsi/40_001_dbsi_eng.dat", buildDbsiFile(db));
    appState().LocalizationMode = 9;
    QPointer<DatabaseWizard> w = openDatabaseWizard(DatabaseWizardMode::Create);
    // In creation mode 3 only the database code and the supplement's code and name are typed; the
    // database name is not.
    choice(w, Choice::CreationMode, 3)->click();
    entry(w, F::Code)->setText("001");
    entry(w, F::SupplementCode)->setText("02");
    entry(w, F::SupplementName)->setText("Spring");
    next(w);
    ASSERT_EQ(w->currentStep(), 2) << (messages.isEmpty() ? "" : qPrintable(messages[0].text));
    next(w);
    ASSERT_EQ(w->currentStep(), 3) << (messages.isEmpty() ? "" : qPrintable(messages[0].text));
    // Pending events are processed so the layout is final before geometries are compared.
    QApplication::processEvents();
    // Page 3: the stored date beside the cipher, the supplement's lines below
    // it, the database's name giving way before the supplement's.
    auto *page = shownPage<RecordsPage>(w);
    ASSERT_NE(page, nullptr);
    auto *lines = page->findChild<HeadingLines *>();
    ASSERT_NE(lines, nullptr);
    QLabel *date = lines->caption(HeadingLines::Date);
    QLabel *code = lines->supplementCaption(0);
    QLabel *name = lines->supplementCaption(1);
    ASSERT_TRUE(date->isVisible() && code->isVisible() && name->isVisible());
    EXPECT_EQ(lines->supplementValue(0)->text(), "02");
    // Date, supplement code and supplement name captions stack without overlap, and each
    // supplement value sits on its caption's line.
    EXPECT_FALSE(date->geometry().intersects(code->geometry()));
    EXPECT_FALSE(code->geometry().intersects(name->geometry()));
    EXPECT_EQ(lines->supplementValue(0)->y(), code->y());
    EXPECT_EQ(lines->supplementValue(1)->y(), name->y());
    EXPECT_FALSE(lines->value(HeadingLines::Name)->geometry().intersects(name->geometry()));
    w->closeButton()->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
