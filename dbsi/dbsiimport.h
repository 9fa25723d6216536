#pragma once
// The imports of the database wizard: a database or a supplement taken from
// another database file or from a workbook in the layout the export writes
// (dbsi/dbsiexport.h). Each import reads its whole source into a scratch copy
// of the wizard's working data, checking every count and value range before
// anything is sized; the wizard takes the copy only when the import
// succeeded, so a refused source leaves the wizard exactly as it was.
// The new database's identity (TaskType, DbsiKind, Code, Name, and a new
// supplement's code and name) is never taken from the source.

#include "dbsi/dbsifile.h"
#include "frame/result.h"
#include "frame/shelltexts.h"

#include <QChar>
#include <QString>
#include <array>

// What the wizard knows of the program when it imports.
struct DbsiImportContext {
    qint32 LocalizationMode = 0;  // the mode in force
    QString ModeCode;             // its code ("1.1.1" .. "5")
    QString ModeGroupAbbrev;      // the wizard's group word
    QChar DecimalSeparator = QLatin1Char(',');
};

// What an import brings; a refused import gives the warning to show.
struct DbsiImport {
    DbsiDatabase db;     // the new working data
    QString dbsiCipher;  // the cipher whose supplements the next stage lists; empty: keep the wizard's
    KindCounts kindCounts{};
};

struct SupplementImport {
    DbsiDatabase db;     // the working data with the point counts in its RevenueVariant slots
    DbsiSupplement sup;  // the supplement header and its sale-time points
};

// Imports the database fileStem + ".dat" (cipher sourceCipher).
// working holds the identity page's header. The mode in force replaces the
// stored one; Code and Name stay the working ones.
Result<DbsiImport> importDbsiFromFile(const QString &fileStem, const QString &sourceCipher,
                                      const DbsiDatabase &working, qint32 modeInForce, const ShellTables &shell);

// Imports a database workbook (.xlsx or .ods). Checks that it is
// a database workbook of the mode in force (any mode under mode 12) and of
// the working TaskType and DbsiKind, then reads the passport's header rows,
// the records and the sub-lists. The units and the descriptions must be
// storable in the file (frame/storabletext.h): a refusal names the cell.
Result<DbsiImport> importDbsiFromWorkbook(const QString &path, const DbsiDatabase &working,
                                          const DbsiImportContext &ctx, const ShellTables &shell);

// Imports the supplement fileStem + ".dat", shaped by the
// first RecordCount type-4 records of working. The supplement header keeps
// the identity's SupplementCode and Name.
Result<SupplementImport> importSupplementFromFile(const QString &fileStem, const DbsiDatabase &working,
                                                  const DbsiSupplementHeader &identity, const ShellTables &shell);

// Imports a supplement workbook of the database whose
// cipher is wizardDbsiCipher, shaped like importSupplementFromFile. The
// header's CreationDate comes from the workbook, the rest from identity.
Result<SupplementImport> importSupplementFromWorkbook(const QString &path, const DbsiDatabase &working,
                                                      const DbsiSupplementHeader &identity,
                                                      const QString &wizardDbsiCipher, const DbsiImportContext &ctx,
                                                      const ShellTables &shell);

