// The import panels of the database wizard's parameters page (mode 2):
// a database or a supplement taken from a file of this installation or from
// a workbook. The imports themselves are headless (dbsi/dbsiimport.h); a
// refused source leaves the wizard as it was.

#include "dbsi/dbsiimport.h"
#include "dbsi/dbsinames.h"
#include "dbsi/ui/databasewizard.h"
#include "dbsi/ui/identitypage.h"
#include "dbsi/ui/importpanel.h"
#include "dbsi/ui/kindcountspage.h"
#include "dbsi/ui/parameterspage.h"
#include "frame/appstate.h"
#include "frame/paths.h"
#include "frame/ui/messages.h"
#include "kit/numtext.h"
#include "kit/workbookreader.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

void DatabaseWizard::connectImportPanels()
{
    // Each panel has two buttons. The import button loads from the installation list and the
    // workbook button loads from a chosen file. The handlers whose names begin with "a" serve the
    // supplement panel.
    ImportPanel *database = m_parameters->databaseImportPanel, *supplement = m_parameters->supplementImportPanel;
    connect(database->importButton, &QPushButton::clicked, this, &DatabaseWizard::btnImportClick);
    connect(supplement->importButton, &QPushButton::clicked, this, &DatabaseWizard::abtnImportClick);
    connect(database->workbookButton, &QPushButton::clicked, this, &DatabaseWizard::btnLoadOutDataClick);
    connect(supplement->workbookButton, &QPushButton::clicked, this, &DatabaseWizard::abtnLoadOutDataClick);
}

void DatabaseWizard::captionImportPanels()
{
    const QString sp = QStringLiteral(" ");
    const QString abbr = m_v.ModeGroupAbbrev;
    ImportPanel *panels[2] = {m_parameters->databaseImportPanel, m_parameters->supplementImportPanel};
    // Row 0 holds the database panel's texts and row 1 the supplement panel's, as heading, list
    // caption and "none" entry. The "none" texts 391 and 393 are also what btnImportClick and
    // abtnImportClick show when no entry is chosen.
    struct Texts { int heading, list, none; } texts[2] = {{134, 116, 391}, {133, 119, 393}};
    for (int i = 0; i < 2; ++i) {
        // With an abbreviation "X", the database panel's heading reads text(134) + " X:". Its
        // third caption puts the abbreviation before text(180), while the supplement panel puts
        // text(185) in front of it.
        panels[i]->caption(text(texts[i].heading) + sp + abbr + QStringLiteral(":"),
                           text(texts[i].list) + sp + abbr + QStringLiteral(", ") + text(845) + QStringLiteral(":"),
                           (i == 0 ? abbr + sp + text(180) : text(185) + sp + abbr + sp + text(180))
                               + QStringLiteral(":"),
                           text(texts[i].none), text(250), text(251));
        panels[i]->chooseSource(false);
    }
}

// Page 2's inputs show what the working header holds.
void DatabaseWizard::refillParametersFromHeader()
{
    const DbsiHeader &h = m_s.db.Header;
    m_parameters->showHeader(h, m_separator);
    // countRecordsByKind returns zero-based counts, but countEdit is indexed from 1. So
    // countEdit[1] shows counts[0] and countEdit[5] shows counts[4].
    const KindCounts counts = countRecordsByKind(m_s.db);
    for (int k = 1; k <= 5; ++k)
        m_kindCounts->countEdit[k]->setText(QString::number(counts[k - 1]));
    // The entered count is set from the rows the database actually holds, not from the header's
    // RecordCount.
    m_s.enteredRecordCount = int(m_s.db.rowCount());
}

void DatabaseWizard::takeImportedDatabase(const Result<DbsiImport> &import, const QString &source)
{
    // On a refused import the function only warns. Nothing after this check runs, so m_s.db,
    // listCipher and the panel's source line change together or not at all.
    if (!import) {
        showWarning(this, import.message());
        return;
    }
    m_s.db = import->db;
    // An import that brings no cipher keeps the current listCipher instead of clearing it.
    if (!import->dbsiCipher.isEmpty())
        m_s.listCipher = import->dbsiCipher;
    // The refill runs after m_s.db is replaced, so page 2 shows the imported header and its kind
    // counts.
    refillParametersFromHeader();
    m_parameters->databaseImportPanel->showSource(source);
}

void DatabaseWizard::btnImportClick()
{
    // List index 0 is the "none" entry. Index k maps through m_importListIndex[k - 1] into the
    // catalog, so entry 3 reads m_importListIndex[2].
    const int k = m_parameters->databaseImportPanel->list->currentIndex();
    // The same bounds check sends "none", nothing selected (currentIndex -1) and any index past
    // the mapping to the reset below.
    if (k >= 1 && k - 1 < m_importListIndex.size()) {
        const DbsiListEntry e = m_catalog.entries().value(m_importListIndex[k - 1]);
        const QString stem = dbsiFileStem(m_state.ProgramDir, e.Cipher, m_state.LanguageSuffix);
        takeImportedDatabase(importDbsiFromFile(stem, e.Cipher, m_s.db, m_state.LocalizationMode, m_state.Shell),
                             QLatin1Char('[') + e.Cipher + QStringLiteral("] ") + e.Name);
        return;
    }
    // Choosing "none" clears the parameters and sets listCipher back to the session's own cipher.
    // It then refills page 2 and names text(391) as the source.
    clearParameters(m_s.db);
    m_s.listCipher = m_s.cipher;
    refillParametersFromHeader();
    m_parameters->databaseImportPanel->showSource(text(391) + QLatin1Char('.'));
}

DbsiSupplementHeader DatabaseWizard::supplementIdentity() const
{
    // The code and name are read from the identity page at call time, so each import uses what is
    // typed there now.
    DbsiSupplementHeader h;
    h.Cipher = m_s.cipher;
    h.SupplementCode = m_identity->supplementCodeEdit->text();
    h.Name = m_identity->supplementNameEdit->text();
    return h;
}

static void takeSupplement(const SupplementImport &r, DbsiDatabase &db, DbsiSupplement &sup,
                           QList<QList<QList<TablePoint>>> &saleTimes)
{
    db = r.db;
    sup = r.sup;
    // The sale time points are taken from the imported supplement itself.
    saleTimes = r.sup.SaleTimePoints;
}

void DatabaseWizard::abtnImportClick()
{
    const int k = m_parameters->supplementImportPanel->list->currentIndex();
    // Unlike the database panel, choosing "none" here only changes the source line and leaves the
    // database and supplement untouched.
    if (k < 1 || k - 1 >= m_s.supplementList.size()) {
        m_parameters->supplementImportPanel->showSource(text(393) + QLatin1Char('.'));
        return;
    }
    const DbsiSupplementListEntry e = m_s.supplementList[k - 1];
    const QString stem = supplementFileStem(m_state.ProgramDir, e.SupplementCipher, m_state.LanguageSuffix);
    const Result<SupplementImport> r = importSupplementFromFile(stem, m_s.db, supplementIdentity(), m_state.Shell);
    if (!r) {
        showWarning(this, r.message());
        return;
    }
    // The record count is saved before takeSupplement replaces m_s.db, so it holds the count from
    // before the import.
    m_s.previousRecordCount = m_s.db.Header.RecordCount;
    takeSupplement(*r, m_s.db, m_s.supplement, m_s.saleTimes);
    m_parameters->supplementImportPanel->showSource(QLatin1Char('[') + e.SupplementCipher + QStringLiteral("] ")
                                                    + e.Name);
}

// The open dialog both imports share, so that it offers the file last
// chosen; it starts in the folder the exports write to.
static QString chooseWorkbook(QWidget *wizard, const QString &programDir)
{
    // The dialog is looked up by object name among the wizard's direct children. It is created on
    // the first call only and then kept, so later calls reopen it with its last folder and
    // selection. The Export folder is applied only at creation, and only if it exists.
    auto *dialog = wizard->findChild<QFileDialog *>(QStringLiteral("OpenDialog"), Qt::FindDirectChildrenOnly);
    if (!dialog) {
        dialog = new QFileDialog(wizard);
        dialog->setObjectName(QStringLiteral("OpenDialog"));
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setNameFilter(kWorkbookFileFilter);
        const QString exports = programPath(programDir, QStringLiteral("Export"));
        if (QDir(exports).exists())
            dialog->setDirectory(exports);
    }
    // Cancelling yields an empty path, which both callers treat as "nothing chosen".
    if (dialog->exec() != QDialog::Accepted)
        return {};
    const QString path = dialog->selectedFiles().value(0);
    // Selecting the path again makes the next opening offer the same file.
    dialog->selectFile(path);
    return path;
}

void DatabaseWizard::btnLoadOutDataClick()
{
    const QString path = chooseWorkbook(this, m_state.ProgramDir);
    if (path.isEmpty())
        return;
    const DbsiImportContext ctx{m_state.LocalizationMode, m_state.ModeCode, m_v.ModeGroupAbbrev, m_separator};
    const Result<DbsiImport> r = importDbsiFromWorkbook(path, m_s.db, ctx, m_state.Shell);
    // The panel's current source is passed back unchanged, so a workbook import keeps the source
    // line. On success it adds the workbook line.
    takeImportedDatabase(r, m_parameters->databaseImportPanel->source());
    if (r.ok())
        m_parameters->databaseImportPanel->showWorkbook(text(144) + QLatin1Char(':'), path);
}

void DatabaseWizard::abtnLoadOutDataClick()
{
    const QString path = chooseWorkbook(this, m_state.ProgramDir);
    if (path.isEmpty())
        return;
    const DbsiImportContext ctx{m_state.LocalizationMode, m_state.ModeCode, m_v.ModeGroupAbbrev, m_separator};
    const Result<SupplementImport> r =
        importSupplementFromWorkbook(path, m_s.db, supplementIdentity(), m_s.listCipher, ctx, m_state.Shell);
    // The supplement panel names the workbook chosen also when it was refused.
    if (!r) {
        showWarning(this, r.message());
    } else {
        // As with the list import, the previous count is read before the database is replaced.
        m_s.previousRecordCount = m_s.db.Header.RecordCount;
        takeSupplement(*r, m_s.db, m_s.supplement, m_s.saleTimes);
    }
    // The supplement panel's caption is a fixed text, whatever the shell.
    m_parameters->supplementImportPanel->showWorkbook(QStringLiteral("Выбранный файл:"), path);
}
