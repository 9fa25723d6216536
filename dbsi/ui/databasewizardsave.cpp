// The database wizard's last step: the database, its supplement, or both
// written; a corrected type-4 database with its supplements together or not
// at all. Nothing reaches the disk before this step.
#include "dbsi/dbsinames.h"
#include "dbsi/ui/databasewizard.h"
#include "dbsi/ui/identitypage.h"
#include "frame/appstate.h"
#include "frame/fileio.h"
#include "frame/paths.h"
#include "frame/ui/messages.h"

#include <QLineEdit>

// Picks one write path from formMode and the write flags. On a failure the error is shown and the
// wizard stays open; with no matching branch, as in mode 4, it closes without writing.
void DatabaseWizard::saveAndClose()
{
    if (m_s.flow.formMode == 3 && m_s.db.Header.TaskType == 4 && !m_s.pendingSupplements.isEmpty()) {
        if (const Status saved = saveCorrectedType4(); !saved) {
            showError(this, saved.message());
            return;
        }
    } else if (m_s.flow.formMode < 3 && !m_s.flow.writeMainFile && m_s.flow.writeSupplement) {
        // The supplement header takes its code and name from the identity page's edits.
        m_s.supplement.Header.Cipher = m_s.cipher;
        m_s.supplement.Header.SupplementCode = m_identity->supplementCodeEdit->text();
        m_s.supplement.Header.Name = m_identity->supplementNameEdit->text();
        const Status saved = WriteDbsiSupplementFile(m_state.ProgramDir, m_state.LanguageSuffix, m_s.db,
                                                     m_s.deleteMarks, m_s.supplement, m_s.supplementCipher,
                                                     dbsiDateText());
        if (!saved) {
            showError(this, saved.message());
            return;
        }
    } else if (m_s.flow.formMode < 3 && m_s.flow.writeMainFile && m_s.flow.writeSupplement) {
        m_s.supplement.Header.Cipher = m_s.cipher;
        m_s.supplement.Header.SupplementCode = m_identity->supplementCodeEdit->text();
        m_s.supplement.Header.Name = m_identity->supplementNameEdit->text();
        QString cipher;
        // The main file and its supplement are written by one call. The new cipher comes back
        // through the last argument and is added to the catalog.
        const Status saved = WriteDbsiFile(m_state.ProgramDir, m_state.LanguageSuffix, m_s.db, m_s.deleteMarks,
                                           dbsiDateText(), &m_s.supplement, m_s.supplementCipher, &cipher);
        if (!saved) {
            showError(this, saved.message());
            return;
        }
        m_catalog.add(DbsiListEntry{cipher, m_s.db.Header.Name});
    } else if (m_s.flow.formMode < 4 && m_s.flow.writeMainFile) {
        QString cipher;
        const Status saved = WriteDbsiFile(m_state.ProgramDir, m_state.LanguageSuffix, m_s.db, m_s.deleteMarks,
                                           dbsiDateText(), nullptr, QString(), &cipher);
        if (!saved) {
            showError(this, saved.message());
            return;
        }
        // Only modes 1 and 2 add a catalog entry; mode 3 writes over an existing database.
        if (m_s.flow.formMode == 1 || m_s.flow.formMode == 2)
            m_catalog.add(DbsiListEntry{cipher, m_s.db.Header.Name});
    }
    close();
}

// Correction of a type-4 database: the main file and every corrected
// supplement replace their old files together, or none does.
Status DatabaseWizard::saveCorrectedType4()
{
    const QString date = dbsiDateText();
    // Writing a copy leaves the session's database date untouched, and every file gets the same
    // date.
    DbsiDatabase toWrite = m_s.db;
    toWrite.Header.CreationDate = date;
    QList<PendingFile> files;
    files.append({dbsiFileStem(m_state.ProgramDir, dbsiCipher(toWrite.Header), m_state.LanguageSuffix)
                      + QStringLiteral(".dat"),
                  buildDbsiFile(toWrite, m_s.deleteMarks)});
    // Each supplement is built to the corrected database's variant counts, not to the shape it was
    // read with.
    const QList<qint32> shape = revenueVariantCounts(m_s.db);
    // The binding is by value, so setting the date changes a copy, not pendingSupplements.
    for (auto [cipher, sup] : m_s.pendingSupplements) {
        sup.Header.CreationDate = date;
        files.append({supplementFileStem(m_state.ProgramDir, cipher, m_state.LanguageSuffix) + QStringLiteral(".dat"),
                      buildDbsiSupplementFile(sup, shape, m_s.deleteMarks)});
    }
    return saveFilesTogether(files);
}
