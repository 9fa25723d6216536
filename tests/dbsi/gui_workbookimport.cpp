// A database of every task type (and a type-4 supplement) exported to
// workbooks, then imported through the wizard's workbook buttons and its
// open dialog into a new database, walked through every page and saved: the
// new files hold the exported content under the new code and name.
#include "dbsi/dbsiexport.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "tests/support/databasewizardcontrols.h"
#include "tests/support/dbsifixtures.h"
#include "tests/support/odsworkbook.h"
#include "tests/support/windowtest.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace wizardcontrols;
using F = DatabaseWizardField;
using Choice = IdentityPage::Choice;
using Unit = ParametersPage::Unit;
using Import = ParametersPage::Import;
using Source = ImportPanel::Source;

struct WorkbookImportWizard : WindowTest {
    QPointer<DatabaseWizard> w;
    void SetUp() override
    {
        WindowTest::SetUp();
        appState().LocalizationMode = 12;
        appState().ModeCode = QStringLiteral("5");
        loadShell("eng");
    }
    int step() const { return w->currentStep(); }
    QString messageTexts() const
    {
        QStringList texts;
        for (const MessageRecord &m : messages)
            texts << m.text;
        return texts.join(QStringLiteral(" | "));
    }
    // Opens the wizard to import a new type-1 database of the kind ("008",
    // "Imported") and goes on to its import page.
    void openImportPage(int kind)
    {
        w = openDatabaseWizard(DatabaseWizardMode::Import);
        choice(w, Choice::Kind, kind)->click();
        entry(w, F::Code)->setText(QStringLiteral("008"));
        entry(w, F::Name)->setText(QStringLiteral("Imported"));
        w->nextButton()->click();
        ASSERT_EQ(step(), 2) << qPrintable(messageTexts());
    }
    // Chooses the workbook source of an import panel, presses its workbook
    // button and picks path in the open dialog it shows.
    static void importWorkbook(ImportPanel *panel, const QString &path)
    {
        QTimer::singleShot(0, [path] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), QStringLiteral("workbookDialog"));
            EXPECT_TRUE(dialog->nameFilters().join(' ').contains(QStringLiteral("*.ods")));
            dialog->selectFile(path);
            // As typed: the name field keeps its text while it has the focus.
            if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(path);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        panel->sourceChoice(Source::Workbook)->click();
        panel->workbookButton()->click();
    }
};

// The fixture database with units the wizard's lists offer.
DbsiDatabase exportable(int type, int kind)
{
    DbsiDatabase db = dbsifix::sampleDatabase(type, kind);
    db.Header.MoneyUnit = appState().shortText(14);
    db.Header.TimeUnit = type == 1 ? QString() : appState().text(351).trimmed();
    // Values the wizard's checks accept.
    if (db.Header.ThresholdRatio > 0)
        db.Header.ThresholdRatio = 1.25;
    if (type == 1 || type == 6 || type == 7)
        for (DbsiRecord &r : db.Records)
            r.Income = r.Cost * 2;
    if (type == 5)
        for (DbsiRecord &r : db.Records)
            r.Cost = 1;
    if (type == 3)
        db.SaleVariants[0] = {{11, 0.75}, {12, 0.5}};
    return db;
}

// Everything but the identity, the date, the mode and what the pages compute.
QByteArray content(DbsiDatabase db)
{
    db.Header.Code.clear();
    db.Header.Name.clear();
    db.Header.CreationDate.clear();
    db.Header.LocalizationMode = 0;
    db.Header.PaybackFactor = 0;
    for (DbsiDistribution &d : db.Distributions)
        d.Mean = d.VariationCoefficient = 0;
    for (auto &variants : db.RevenueVariants)
        for (RevenueVariant &v : variants)
            v.PointCount = 0;
    return buildDbsiFile(db);
}

} // namespace

TEST_F(WorkbookImportWizard, EveryTypeComesBackThroughTheWizard)
{
    for (int type = 1; type <= 7; ++type) {
        const int kind = type % 2;
        SCOPED_TRACE(testing::Message() << "type " << type << " kind " << kind);
        const DbsiDatabase source = exportable(type, kind);
        QList<DbsiSupplement> sups;
        if (type == 4) {
            sups = {dbsifix::sampleSupplement(source, QStringLiteral("01"), QStringLiteral("Winter")),
                    dbsifix::sampleSupplement(source, QStringLiteral("02"), QStringLiteral("Spring"))};
            sups[1].SaleTimePoints = {{{{0, 0}, {3, 1}}}, {{}, {{0, 0}, {1, 0.25}, {5, 1}}}};
        }
        const QString cipher = dbsiCipher(source.Header);
        const DbsiExport exported = ExportDbsiToWorkbook(
            folder.dir(), QStringLiteral("eng"), dbsifix::store(folder, source, sups), cipher, appState().Shell,
            QLatin1Char(','));
        ASSERT_TRUE(exported.status.ok()) << qPrintable(exported.status.message());
        ASSERT_EQ(exported.paths.size(), 1 + sups.size());

        messages.clear();
        w = openDatabaseWizard(DatabaseWizardMode::Import);
        choice(w, Choice::TaskType, type)->click();
        choice(w, Choice::Kind, kind)->click();
        entry(w, F::Code)->setText(QStringLiteral("008"));
        entry(w, F::Name)->setText(QStringLiteral("Imported"));
        if (type == 4) {
            entry(w, F::SupplementCode)->setText(QStringLiteral("05"));
            entry(w, F::SupplementName)->setText(QStringLiteral("Summer"));
        }
        w->nextButton()->click();
        ASSERT_EQ(step(), 2) << qPrintable(messageTexts());
        ImportPanel *panel = importPanel(w, Import::Database);
        importWorkbook(panel, exported.paths[0]);
        ASSERT_TRUE(messages.isEmpty()) << qPrintable(messageTexts());
        EXPECT_EQ(entry(w, F::RecordCount)->text(), QString::number(source.Header.RecordCount));
        EXPECT_EQ(panel->workbookName()->text(), QDir::toNativeSeparators(exported.paths[0]));
        if (type == 3) {
            // "none" takes back what the workbook brought: the record page starts empty.
            panel->sourceChoice(Source::File)->click();
            panel->list()->setCurrentIndex(0);
            panel->importButton()->click();
            EXPECT_EQ(entry(w, F::RecordCount)->text(), QStringLiteral("0"));
            units(w, Unit::Money)->setCurrentIndex(0);
            units(w, Unit::Time)->setCurrentIndex(0);
            entry(w, F::RecordCount)->setText(QStringLiteral("2"));
            w->nextButton()->click();
            ASSERT_EQ(step(), 3) << qPrintable(messageTexts());
            EXPECT_EQ(shownGrid(w)->grid()->cell(0, 1), QString());
            EXPECT_EQ(shownGrid(w)->grid()->cell(1, 1), QString());
            EXPECT_EQ(shownGrid(w)->grid()->cell(0, 2), QStringLiteral("0")); // not the imported 3
            w->backButton()->click();
            ASSERT_EQ(step(), 2);
            importWorkbook(panel, exported.paths[0]);
            ASSERT_TRUE(messages.isEmpty()) << qPrintable(messageTexts());
        }
        if (type == 2) {
            // A refused workbook (a huge record count) leaves the wizard as it was.
            Workbook spoilt = buildDbsiWorkbook(source, appState().Shell, QLatin1Char(','));
            spoilt.sheet(0).cells[9][1] = QStringLiteral("100000");
            const QString bad = folder.path(QStringLiteral("Export/bad.xlsx"));
            ASSERT_TRUE(spoilt.save(bad).ok());
            importWorkbook(panel, bad);
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages[0].kind, MessageRecord::Warning);
            EXPECT_EQ(entry(w, F::RecordCount)->text(), QString::number(source.Header.RecordCount));
            EXPECT_EQ(panel->workbookName()->text(), QDir::toNativeSeparators(exported.paths[0]));
        }

        bool supplementTaken = false;
        for (int i = 0; i < 30 && w; ++i) {
            if (type == 4 && !supplementTaken && step() == 2 && importPanel(w, Import::Supplement)->isVisible()) {
                ImportPanel *supplement = importPanel(w, Import::Supplement);
                importWorkbook(supplement, exported.paths[2]); // the second supplement
                ASSERT_TRUE(messages.isEmpty()) << qPrintable(messageTexts());
                // The supplement panel's caption is a fixed text, not the database panel's shell text.
                EXPECT_EQ(supplement->workbookCaption()->text(), QStringLiteral("Выбранный файл:"));
                supplementTaken = true;
            }
            messages.clear();
            const int before = step();
            w->nextButton()->click();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Only notices may appear; a refusal keeps the step and names its reason.
            for (const MessageRecord &m : messages)
                ASSERT_EQ(m.kind, MessageRecord::Information)
                    << "at step " << before << ": " << qPrintable(m.text);
        }
        ASSERT_FALSE(w) << "the wizard did not finish";
        EXPECT_EQ(supplementTaken, type == 4);

        const QString newCipher = QStringLiteral("%1%2_008").arg(type).arg(kind);
        const Result<DbsiDatabase> read =
            ReadDbsiFile(dbsiFileStem(folder.dir(), newCipher, QStringLiteral("eng")), appState().Shell);
        ASSERT_TRUE(read.ok()) << read.message().toStdString();
        const DbsiDatabase &saved = *read;
        EXPECT_EQ(saved.Header.Code, QStringLiteral("008"));
        EXPECT_EQ(saved.Header.Name, QStringLiteral("Imported"));
        EXPECT_EQ(saved.Header.LocalizationMode, 12);
        EXPECT_EQ(content(saved), content(source));
        if (type == 4) {
            DbsiDatabase shaped = saved;
            const Result<DbsiSupplement> sup = ReadDbsiSupplementFile(
                supplementFileStem(folder.dir(), newCipher + QStringLiteral("_05"), QStringLiteral("eng")), shaped,
                appState().Shell);
            ASSERT_TRUE(sup.ok()) << sup.message().toStdString();
            EXPECT_EQ(sup->Header.Name, QStringLiteral("Summer"));
            EXPECT_EQ(sup->SaleTimePoints, sups[1].SaleTimePoints);
        }
    }
}

// A workbook in a deep folder: its name gives way in the middle where the
// import panel ends, and the whole name stays in the tip.
TEST_F(WorkbookImportWizard, ALongWorkbookNameStaysInsideThePanel)
{
    const DbsiDatabase source = exportable(1, 1);
    const DbsiExport exported = ExportDbsiToWorkbook(folder.dir(), QStringLiteral("eng"),
                                                           dbsifix::store(folder, source, {}), dbsiCipher(source.Header),
                                                           appState().Shell, QLatin1Char(','));
    ASSERT_TRUE(exported.status.ok()) << qPrintable(exported.status.message());
    QString deep = folder.path(QStringLiteral("Export"));
    for (int i = 0; i < 6; ++i)
        deep += QStringLiteral("/a folder with a rather long name of its own %1").arg(i);
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString path = deep + QStringLiteral("/the database of flats in the centre of the town.xlsx");
    ASSERT_TRUE(QFile::copy(exported.paths[0], path));

    ASSERT_NO_FATAL_FAILURE(openImportPage(1));
    expectNamedEntries(w, QStringLiteral("import page"));
    ImportPanel *panel = importPanel(w, Import::Database);
    importWorkbook(panel, path);
    ASSERT_TRUE(messages.isEmpty()) << qPrintable(messageTexts());
    QLabel *name = panel->workbookName();
    EXPECT_LE(name->geometry().right(), panel->width());
    EXPECT_NE(name->text(), QDir::toNativeSeparators(path));
    EXPECT_EQ(name->toolTip(), QDir::toNativeSeparators(path));
    EXPECT_TRUE(name->text().endsWith(QStringLiteral(".xlsx")));
}

// A workbook (.ods here) holding a description the database file cannot keep
// is refused with a warning that names its sheet and cell; the page keeps
// what it showed.
TEST_F(WorkbookImportWizard, AWorkbookWithATextTheFileCannotKeepIsRefusedNamingTheCell)
{
    DbsiDatabase source = exportable(1, 1);
    source.Records[1].Description = QStringLiteral(u"Base Ω");
    const Workbook book = buildDbsiWorkbook(source, appState().Shell, QLatin1Char(','));
    const QString path = folder.path(QStringLiteral("Export/flats.ods"));
    ASSERT_TRUE(saveAsOds(book, QLatin1Char(','), path));

    ASSERT_NO_FATAL_FAILURE(openImportPage(1));
    messages.clear();
    importWorkbook(importPanel(w, Import::Database), path);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageRecord::Warning);
    EXPECT_TRUE(messages[0].text.endsWith(QStringLiteral("The text holds characters that cannot be stored: '")
                                          + book.validSheetNames()[1] + QStringLiteral("'!B3.")))
        << qPrintable(messages[0].text);
    EXPECT_EQ(step(), 2);
    EXPECT_EQ(entry(w, F::RecordCount)->text(), QStringLiteral("0"));
    w->close();
}
