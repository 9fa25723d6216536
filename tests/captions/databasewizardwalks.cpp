// The database wizard's pages in every database type and branch, and the
// database picker.
#include "dbsi/dbsiexport.h"
#include "dbsi/dbsifile.h"
#include "dbsi/dbsilist.h"
#include "dbsi/dbsinames.h"
#include "dbsi/ui/databasepicker.h"
#include "dbsi/wizardtexts.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "tests/captions/captionwalks.h"
#include "tests/support/databasewizardcontrols.h"
#include "tests/support/dbsifixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

using namespace wizardcontrols;
using F = DatabaseWizardField;
using Choice = IdentityPage::Choice;
using Import = ParametersPage::Import;
using Source = ImportPanel::Source;

constexpr int kModes = 12;

// The wizard and the picker read the shell the walk runs in, in a mode.
void prepare(CaptionTest &t, int mode)
{
    t.loadShell(t.shell.toLatin1().constData());
    appState().LocalizationMode = mode;
    appState().ModeCode = modeCodeText(mode);
    WindowTest::messages.clear();
}

// A database of the type and kind made in the mode, with three records and
// values the wizard's checks let through; a type-4 one has two supplements
// unless asked for none.
struct Sample {
    DbsiDatabase db;
    QList<DbsiSupplement> supplements;
};
Sample sample(int mode, int type, int kind, bool supplemented = true)
{
    Sample s{dbsifix::database(type, 3, kind, mode), {}};
    DbsiHeader &h = s.db.Header;
    h.MoneyUnit = appState().shortText(14);
    h.TimeUnit = type == 1 ? QString() : appState().text(351).trimmed();
    for (DbsiRecord &r : s.db.Records)
        if (type == 1 || type == 6 || type == 7)
            r.Income = r.Cost * (h.ThresholdRatio + 1);
    if (type == 4 && supplemented)
        s.supplements = {dbsifix::supplement(s.db, QStringLiteral("01")),
                         dbsifix::supplement(s.db, QStringLiteral("02"))};
    return s;
}

// Stores the sample under the walk's shell, lists the databases of the mode
// and gives the stored database's file stem.
QString store(CaptionTest &t, const Sample &s)
{
    const QString cipher = dbsiCipher(s.db.Header);
    QDir stored(dbsiFolder(t.programFolder().dir()));
    for (const QString &old : stored.entryList({supplementMask(cipher, t.shell)}, QDir::Files))
        stored.remove(old);
    t.programFolder().write(QStringLiteral("Dbsi/") + dbsiFileName(cipher, t.shell), buildDbsiFile(s.db));
    for (const DbsiSupplement &sup : s.supplements)
        t.programFolder().write(
            QStringLiteral("Dbsi/") + supplementFileName(supplementCipher(cipher, sup.Header.SupplementCode), t.shell),
            buildDbsiSupplementFile(sup, revenueVariantCounts(s.db)));
    RefreshDbsiList(appState(), appState().DbsiList);
    return dbsiFileStem(t.programFolder().dir(), cipher, t.shell);
}

// Checks the wizard's page once the window has taken the size the page
// gives it (a window manager applies it a moment later).
void checkPage(CaptionTest &t, DatabaseWizard *w, const QString &where)
{
    t.waitUntil([w] { return w->size() == w->minimumSize(); }, 2000);
    t.check(w, QStringLiteral("%1, step %2 (%3)")
                   .arg(where)
                   .arg(w->currentStep())
                   .arg(QString::fromLatin1(w->currentPage()->metaObject()->className())));
}

// Next, which goes on to another stage (true) or is refused.
bool next(CaptionTest &t, QPointer<DatabaseWizard> &w)
{
    const WizardStage stage = w->session().flow.stage();
    WindowTest::messages.clear();
    w->nextButton()->click();
    t.flush();
    const bool on = w && w->session().flow.stage() != stage;
    EXPECT_TRUE(on) << "Next refused: " << t.lastMessage().toStdString();
    return on;
}

void closeWizard(CaptionTest &t, QPointer<DatabaseWizard> &w)
{
    if (w)
        w->close();
    t.flush();
}

// Next through every page up to the summary, each page checked (the kind
// grids of types 2 and 5 one after another at step 4).
void walkToSummary(CaptionTest &t, QPointer<DatabaseWizard> &w, const QString &walk)
{
    for (int i = 0; i < 40 && w && w->currentStep() != 6; ++i) {
        const int step = w->currentStep();
        const WizardStage stage = w->session().flow.stage();
        const int kind = w->session().flow.currentKind;
        WindowTest::messages.clear();
        w->nextButton()->click();
        t.flush();
        if (!w)
            break;
        if (w->currentStep() == step && w->session().flow.stage() == stage && w->session().flow.currentKind == kind) {
            ADD_FAILURE() << walk.toStdString() << ": Next refused at step " << step << ": "
                          << t.lastMessage().toStdString();
            return;
        }
        checkPage(t, w, walk);
    }
    EXPECT_TRUE(w && w->currentStep() == 6) << walk.toStdString() << ": the summary was not reached";
}

// Fills page 1 of a new database of the type (a type-4 one with its supplement).
void enterIdentity(QPointer<DatabaseWizard> &w, int type, int kind, const QString &code = QStringLiteral("008"))
{
    choice(w, Choice::TaskType, type)->click();
    choice(w, Choice::Kind, kind)->click();
    entry(w, F::Code)->setText(code);
    entry(w, F::Name)->setText(QStringLiteral("Imported"));
    if (type == 4) {
        entry(w, F::SupplementCode)->setText(QStringLiteral("05"));
        entry(w, F::SupplementName)->setText(QStringLiteral("Summer"));
    }
}

// Page 1 of a new and of an imported database in every mode, with every
// answer its radios give: the types, the kinds, the creation modes of type 4.
void identityInEveryBranch(CaptionTest &t)
{
    for (int mode = 1; mode <= kModes; ++mode)
        for (DatabaseWizardMode wizardMode : {DatabaseWizardMode::Create, DatabaseWizardMode::Import}) {
            prepare(t, mode);
            QPointer<DatabaseWizard> w = t.openDatabaseWizard(wizardMode);
            ASSERT_NE(w, nullptr);
            const QString walk = QStringLiteral("mode %1, wizard mode %2").arg(mode).arg(int(wizardMode));
            for (int type : allowedTaskTypes(mode)) {
                choice(w, Choice::TaskType, type)->click();
                for (int kind = 0; kind < 2; ++kind) {
                    choice(w, Choice::Kind, kind)->click();
                    for (int creation = 1; creation <= (type == 4 ? 3 : 1); ++creation) {
                        if (type == 4)
                            choice(w, Choice::CreationMode, creation)->click();
                        checkPage(t, w, QStringLiteral("%1, type %2, kind %3, creation %4")
                                            .arg(walk)
                                            .arg(type)
                                            .arg(kind)
                                            .arg(creation));
                    }
                }
            }
            closeWizard(t, w);
        }
}

// Page 2 of a new database of every type, in every mode that makes it.
void parametersOfANewDatabase(CaptionTest &t)
{
    for (int mode = 1; mode <= kModes; ++mode)
        for (int type : allowedTaskTypes(mode)) {
            prepare(t, mode);
            QPointer<DatabaseWizard> w = t.openDatabaseWizard(DatabaseWizardMode::Create);
            ASSERT_NE(w, nullptr);
            enterIdentity(w, type, 0, QStringLiteral("321"));
            ASSERT_TRUE(next(t, w));
            checkPage(t, w, QStringLiteral("new database, mode %1, type %2").arg(mode).arg(type));
            closeWizard(t, w);
        }
}

// An imported database of every type and kind, in every mode that makes it:
// page 2 with its import panel (a stored database taken, a workbook as the
// source), the supplement's import of type 4, and every page after it
// filled by the import, as a new database shows them.
void importedDatabase(CaptionTest &t)
{
    for (int mode = 1; mode <= kModes; ++mode)
        for (int type : allowedTaskTypes(mode))
            for (int kind = 0; kind < 2; ++kind) {
                prepare(t, mode);
                store(t, sample(mode, type, kind));
                const QString walk = QStringLiteral("import, mode %1, type %2, kind %3").arg(mode).arg(type).arg(kind);
                QPointer<DatabaseWizard> w = t.openDatabaseWizard(DatabaseWizardMode::Import);
                ASSERT_NE(w, nullptr);
                enterIdentity(w, type, kind);
                ASSERT_TRUE(next(t, w));
                ImportPanel *panel = importPanel(w, Import::Database);
                checkPage(t, w, walk + QStringLiteral(", before the import"));
                ASSERT_EQ(panel->list()->count(), 2) << walk.toStdString();
                panel->list()->setCurrentIndex(1);
                panel->importButton()->click();
                ASSERT_TRUE(WindowTest::messages.isEmpty()) << t.lastMessage().toStdString();
                checkPage(t, w, walk + QStringLiteral(", imported"));
                panel->sourceChoice(Source::Workbook)->click();
                checkPage(t, w, walk + QStringLiteral(", a workbook as the source"));
                panel->sourceChoice(Source::File)->click();
                if (type == 4) {
                    ASSERT_TRUE(next(t, w));
                    ImportPanel *supplement = importPanel(w, Import::Supplement);
                    ASSERT_TRUE(supplement->isVisibleTo(w));
                    checkPage(t, w, walk + QStringLiteral(", the supplement's import"));
                    supplement->list()->setCurrentIndex(1);
                    supplement->importButton()->click();
                    checkPage(t, w, walk + QStringLiteral(", the supplement imported"));
                    supplement->sourceChoice(Source::Workbook)->click();
                    checkPage(t, w, walk + QStringLiteral(", the supplement's import, a workbook as the source"));
                    supplement->sourceChoice(Source::File)->click();
                }
                walkToSummary(t, w, walk);
                closeWizard(t, w);
            }
}

// Picks path in the open dialog the workbook button of the panel shows.
void importWorkbook(ImportPanel *panel, const QString &path)
{
    QTimer::singleShot(0, [path] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(path);
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    panel->sourceChoice(Source::Workbook)->click();
    panel->workbookButton()->click();
}

// Page 2 of an import from workbooks, in every mode and type: the panels
// name the workbook taken (the supplement's too for type 4).
void importedWorkbook(CaptionTest &t)
{
    for (int mode = 1; mode <= kModes; ++mode)
        for (int type : allowedTaskTypes(mode)) {
            prepare(t, mode);
            const Sample s = sample(mode, type, 0);
            const DbsiExport exported = ExportDbsiToWorkbook(t.programFolder().dir(), t.shell, store(t, s),
                                                             dbsiCipher(s.db.Header), appState().Shell,
                                                             appState().decimalSeparator());
            ASSERT_TRUE(exported.status.ok()) << exported.status.message().toStdString();
            const QString walk = QStringLiteral("workbook import, mode %1, type %2").arg(mode).arg(type);
            QPointer<DatabaseWizard> w = t.openDatabaseWizard(DatabaseWizardMode::Import);
            ASSERT_NE(w, nullptr);
            enterIdentity(w, type, 0);
            ASSERT_TRUE(next(t, w));
            importWorkbook(importPanel(w, Import::Database), exported.paths.value(0));
            ASSERT_TRUE(WindowTest::messages.isEmpty()) << t.lastMessage().toStdString();
            checkPage(t, w, walk);
            if (type == 4) {
                ASSERT_TRUE(next(t, w));
                importWorkbook(importPanel(w, Import::Supplement), exported.paths.value(1));
                ASSERT_TRUE(WindowTest::messages.isEmpty()) << t.lastMessage().toStdString();
                checkPage(t, w, walk + QStringLiteral(", the supplement's workbook"));
            }
            closeWizard(t, w);
        }
}

// A new database of type 4 alone (no supplement), and a new supplement of a
// stored one, made and imported, in every mode with type 4.
void typeFourCreationModes(CaptionTest &t)
{
    for (int mode = 1; mode <= kModes; ++mode) {
        if (!allowedTaskTypes(mode).contains(4))
            continue;
        for (DatabaseWizardMode wizardMode : {DatabaseWizardMode::Create, DatabaseWizardMode::Import})
            for (int creation = 2; creation <= 3; ++creation) {
                prepare(t, mode);
                store(t, sample(mode, 4, 0));
                const QString walk = QStringLiteral("type 4, mode %1, wizard mode %2, creation %3")
                                         .arg(mode)
                                         .arg(int(wizardMode))
                                         .arg(creation);
                QPointer<DatabaseWizard> w = t.openDatabaseWizard(wizardMode);
                ASSERT_NE(w, nullptr);
                choice(w, Choice::TaskType, 4)->click();
                choice(w, Choice::CreationMode, creation)->click();
                if (creation == 3) {
                    entry(w, F::Code)->setText(QStringLiteral("007")); // the stored database's
                    entry(w, F::SupplementCode)->setText(QStringLiteral("09"));
                    entry(w, F::SupplementName)->setText(QStringLiteral("Autumn"));
                } else {
                    entry(w, F::Code)->setText(QStringLiteral("008"));
                    entry(w, F::Name)->setText(QStringLiteral("Alone"));
                }
                ASSERT_TRUE(next(t, w));
                checkPage(t, w, walk);
                if (wizardMode == DatabaseWizardMode::Import) {
                    ImportPanel *panel = importPanel(w, creation == 3 ? Import::Supplement : Import::Database);
                    ASSERT_TRUE(panel->isVisibleTo(w)) << walk.toStdString();
                    panel->list()->setCurrentIndex(1);
                    panel->importButton()->click();
                    ASSERT_TRUE(WindowTest::messages.isEmpty()) << t.lastMessage().toStdString();
                    checkPage(t, w, walk + QStringLiteral(", imported"));
                    walkToSummary(t, w, walk);
                } else if (creation == 3) {
                    walkToSummary(t, w, walk); // the records are the stored database's
                }
                closeWizard(t, w);
            }
    }
}

// The correction and the viewing of a stored database of every type and
// kind, in every mode that makes it (a type-4 one with two supplements and
// with none).
void correctedDatabase(CaptionTest &t)
{
    for (int mode = 1; mode <= kModes; ++mode)
        for (int type : allowedTaskTypes(mode))
            for (int kind = 0; kind < 2; ++kind)
                for (bool supplemented : {true, false})
                for (DatabaseWizardMode wizardMode : {DatabaseWizardMode::Correct, DatabaseWizardMode::View}) {
                    if (!supplemented && type != 4)
                        continue;
                    prepare(t, mode);
                    const QString stem = store(t, sample(mode, type, kind, supplemented));
                    const QString walk = QStringLiteral("%1, mode %2, type %3, kind %4%5")
                                             .arg(wizardMode == DatabaseWizardMode::Correct ? "correction" : "view")
                                             .arg(mode)
                                             .arg(type)
                                             .arg(kind)
                                             .arg(supplemented ? "" : ", no supplement");
                    QPointer<DatabaseWizard> w = t.openDatabaseWizard(wizardMode, stem);
                    ASSERT_NE(w, nullptr) << t.lastMessage().toStdString();
                    checkPage(t, w, walk);
                    walkToSummary(t, w, walk);
                    closeWizard(t, w);
                }
}

// The database picker for each of its purposes, in every mode.
void pickerInEveryMode(CaptionTest &t)
{
    for (int mode = 1; mode <= kModes; ++mode) {
        prepare(t, mode);
        store(t, sample(mode, allowedTaskTypes(mode).first(), 0));
        for (int purpose = 3; purpose <= 6; ++purpose) {
            QPointer<DatabasePicker> p = new DatabasePicker(appState(), appState().DbsiList, WindowTest::savedTasks(),
                                                            DatabasePickerPurpose(purpose));
            presentWindow(p);
            t.check(p, QStringLiteral("picker, mode %1, purpose %2").arg(mode).arg(purpose));
            p->close();
            t.flush();
        }
    }
}

} // namespace

QList<CaptionWalk> databaseWizardWalks()
{
    return {
        {"DatabaseIdentity", identityInEveryBranch},
        {"DatabaseParameters", parametersOfANewDatabase},
        {"DatabaseImported", importedDatabase},
        {"DatabaseImportedWorkbook", importedWorkbook},
        {"DatabaseTypeFourCreationModes", typeFourCreationModes},
        {"DatabaseCorrected", correctedDatabase},
        {"DatabasePicker", pickerInEveryMode},
    };
}
