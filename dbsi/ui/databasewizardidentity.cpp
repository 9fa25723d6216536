// The database wizard's identity step: the page's input checked and taken into
// the session (code, name, type, kind, creation mode), and for a supplement
// of an existing database that database read.
#include "dbsi/ui/databasewizard.h"
#include "dbsi/ui/parameterspage.h"
#include "dbsi/ui/salepage.h"
#include "dbsi/ui/wizardpagelayout.h"
#include "frame/ui/elidedlabel.h"

#include "dbsi/dbsinames.h"
#include "dbsi/ui/fieldkeyfilter.h"
#include "dbsi/ui/identitypage.h"
#include "dbsi/ui/importpanel.h"
#include "dbsi/wizardchecks.h"
#include "frame/paths.h"
#include "frame/ui/accessibility.h"
#include "frame/ui/hyphenatelabel.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "kit/numtext.h"
#include "kit/ui/wizardgrid.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace wizardlayout;

// ---- step 1 ----------------------------------------------------------------------

QStringList DatabaseWizard::dbsiFolderNames() const
{
    return findFiles(m_state.path(QStringLiteral("Dbsi")), QStringLiteral("*"));
}

void DatabaseWizard::ValidateIdentityPage()
{
    DbsiHeader &h = m_s.db.Header;
    // Page 2 is refilled from the working header first.
    m_parameters->showHeader(h, m_separator);

    const int type = m_identity->taskType();
    const int cm = type == 4 ? m_identity->creationMode() : 1;
    m_s.flow.writeMainFile = cm != 3;
    m_s.flow.writeSupplement = type == 4 && cm != 2;
    if (m_s.flow.formMode == 2) {
        m_parameters->databaseImportPanel->setVisible(m_s.flow.writeMainFile);
        m_parameters->supplementImportPanel->setVisible(!m_s.flow.writeMainFile);
    }
    const int kind = m_identity->dbsiKind();
    IdentityInput in;
    in.formMode = m_s.flow.formMode;
    in.writeMainFile = m_s.flow.writeMainFile;
    in.writeSupplement = m_s.flow.writeSupplement;
    in.code = m_identity->codeEdit->text();
    in.name = m_identity->nameEdit->text();
    in.supplementCode = m_identity->supplementCodeEdit->text();
    in.supplementName = m_identity->supplementNameEdit->text();
    in.cipher = dbsiCipherOf(type, kind, in.code);
    for (const DbsiListEntry &e : m_catalog.entries())
        in.listedCiphers << e.Cipher;
    const Status fields = checkIdentityFields(in, m_state.Shell, m_v);
    auto focusOf = [this](std::optional<DatabaseWizardField> f) -> QWidget * {
        switch (f.value_or(DatabaseWizardField::Code)) {
        case DatabaseWizardField::Name: return m_identity->nameEdit;
        case DatabaseWizardField::SupplementCode: return m_identity->supplementCodeEdit;
        case DatabaseWizardField::SupplementName: return m_identity->supplementNameEdit;
        default: return m_identity->codeEdit;
        }
    };
    if (!fields) {
        focusOf(fields.failure().fieldOf<DatabaseWizardField>())->setFocus();
        showWarning(this, fields.message());
        return;
    }
    applyTaskTypeFlags(h, type);
    m_s.flow.taskType = type;

    // Page 2 inputs by task type.
    m_parameters->showInputsFor(type);

    h.DbsiKind = kind;
    h.Code = in.code;
    if (m_s.flow.writeMainFile)
        h.Name = in.name;
    m_s.cipher = in.cipher;
    m_s.listCipher = m_s.cipher;
    m_s.supplementCipher = m_s.cipher + QLatin1Char('_') + m_identity->supplementCodeEdit->text();
    if (m_s.flow.writeSupplement) {
        m_s.supplement.Header.Cipher = m_s.cipher;
        m_s.supplement.Header.SupplementCode = m_identity->supplementCodeEdit->text();
        m_s.supplement.Header.Name = m_identity->supplementNameEdit->text();
    }
    const QString sp = QStringLiteral(" ");
    m_parameters->thresholdLabel->setText(fit(text(h.IncomeKind == 1 ? 70 : 71) + sp + m_v.ModeGroupWord1 + sp + m_v.SourceShortName + sp
                          + text(238) + (h.IncomeKind == 1 ? QStringLiteral(" (>1):") : QStringLiteral(" (>0):")),
                      m_parameters->thresholdLabel));

    // The cipher must be new: not listed, and no file of it on disk in any
    // mode or language, so a save never replaces another database.
    in.dbsiFolderNames = dbsiFolderNames();
    const Status unique = checkCipherUnique(in, m_state.Shell, m_v);
    if (!unique) {
        m_identity->codeEdit->setFocus();
        showWarning(this, unique.message());
        return;
    }
    // A new database with its supplement: no supplement file of that cipher
    // may be left on disk either, in any language.
    if ((m_s.flow.formMode == 1 || m_s.flow.formMode == 2) && m_s.flow.writeMainFile && m_s.flow.writeSupplement
        && supplementFileExists(in.dbsiFolderNames, m_s.supplementCipher)) {
        m_identity->supplementCodeEdit->setFocus();
        showWarning(this, supplementTakenMessage(m_state.Shell, m_v));
        return;
    }
    if (m_s.flow.formMode == 1 || m_s.flow.formMode == 2)
        h.LocalizationMode = m_state.LocalizationMode;
    fillHeadings();
    // The supplement in hand, on the sale-time pages.
    m_sales->supplementLine->setVisible(type == 4);
    if (type == 4 && m_s.flow.writeSupplement && m_s.flow.formMode <= 2) {
        showSupplementInHand(m_identity->supplementCodeEdit->text(), m_identity->supplementNameEdit->text(), QString());
    }

    m_parameters->countEdit->setEnabled(m_s.flow.formMode != 4);
    if (type == 4 && (m_s.flow.formMode == 1 || m_s.flow.formMode == 2) && !m_s.flow.writeMainFile
        && m_s.flow.writeSupplement && !takeParentDatabase())
        return;

    if (m_s.flow.formMode == 2) {
        QComboBox *list = m_parameters->databaseImportPanel->list;
        list->clear();
        list->addItem(QStringLiteral("none"));
        m_importListIndex.clear();
        const QString prefix = QString::number(type) + QString::number(kind);
        for (int i = 0; i < m_catalog.entries().size(); ++i) {
            const DbsiListEntry &e = m_catalog.entries()[i];
            if (e.Cipher.startsWith(prefix)) {
                list->addItem(QLatin1Char('[') + e.Cipher + QStringLiteral("] ") + e.Name);
                m_importListIndex << i;
            }
        }
        list->setCurrentIndex(0);
    }

    m_s.flow.leaveIdentity();
    showPage(m_parameters);
    btnPrev->setEnabled(true);
    if (m_s.flow.formMode != 4) {
        if (m_parameters->countEdit->isVisibleTo(m_parameters))
            m_parameters->countEdit->setFocus();
        else if (m_parameters->thresholdEdit->isVisibleTo(m_parameters))
            m_parameters->thresholdEdit->setFocus();
    }
    updateCaption();
}

// Only a supplement is made: the database it belongs to must exist; it is
// read whole, its record count stays as stored (the supplement must match it)
// and the supplement code must be new, on disk in any language too.
bool DatabaseWizard::takeParentDatabase()
{
    const QString stem = dbsiFileStem(m_state.ProgramDir, m_s.cipher, m_state.LanguageSuffix);
    if (!QFileInfo::exists(stem + QStringLiteral(".dat"))) {
        showWarning(this, missingParentMessage(m_state.Shell, m_v, m_s.cipher));
        m_identity->codeEdit->setFocus();
        return false;
    }
    Result<DbsiDatabase> parent = ReadDbsiFile(stem, m_state.Shell);
    if (!parent) {
        showError(this, parent.message());
        return false;
    }
    m_s.db = std::move(parent).value();
    m_s.loadedRevenueCounts = revenueVariantCounts(m_s.db);
    m_s.previousRecordCount = m_s.db.Header.RecordCount;
    const DbsiHeader &h = m_s.db.Header;
    m_parameters->showUnitsAndCount(h);
    m_parameters->countEdit->setEnabled(false);
    fillHeadings();
    if (!listSupplements())
        return false;
    bool taken = supplementFileExists(dbsiFolderNames(), m_s.supplementCipher);
    for (const DbsiSupplementListEntry &e : m_s.supplementList)
        taken = taken || e.SupplementCipher == m_s.supplementCipher;
    if (taken) {
        m_identity->supplementCodeEdit->setFocus();
        showWarning(this, supplementTakenMessage(m_state.Shell, m_v));
        return false;
    }
    m_s.flow.supplementCount = 0; // the new supplement is the one in hand
    return true;
}
