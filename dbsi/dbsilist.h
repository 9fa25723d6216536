#pragma once
// The list of databases the user may work with (DbsiList, the database
// catalog of frame/databasecatalog.h): the databases of the current language
// that the current localization mode shows. It is rebuilt from the "Dbsi"
// folder every time the database menu opens and before each database
// command's window opens, however the command is taken.

#include "dbsi/dbsifile.h"
#include "dbsi/wizardtexts.h"
#include "frame/databasecatalog.h"
#include "frame/programcontext.h"
#include "frame/shelltexts.h"

#include <QList>
#include <QString>
#include <QStringList>

struct DbsiListScan {
    QList<DbsiListEntry> entries; // sorted by file name
    QStringList warnings;         // one text per skipped file, for warning boxes
};

// Scans "<programDir>/Dbsi" for "??????_dbsi_<suffix>.dat" (when any file
// matches "??_???_dbsi_<suffix>.dat") in file-name order. A file whose name
// does not match the cipher of its own header, or that cannot be read, or
// whose header is shorter or unsound, is skipped with a warning and the scan
// goes on with the other files. A kept file is listed when ModeVisibility
// allows it: {first six characters of its name, its header's Name}.
DbsiListScan RefreshDbsiList(const QString &programDir, const QString &languageSuffix,
                             qint32 localizationMode, const QString &modeGroupAbbrev,
                             const ShellTables &shell);
// The same for the program's context; the catalog's list is replaced.
QStringList RefreshDbsiList(const ProgramContext &context, DatabaseCatalog &catalog);

// How a supplement listing takes a file whose name differs from its header's
// Cipher + "_" + SupplementCode: listed like any other, or the end of the
// listing (the database wizard refuses such a database).
enum class MisnamedSupplement { Listed, StopsListing };

struct SupplementListing {
    QList<DbsiSupplementListEntry> entries; // in file-name order
    // With MisnamedSupplement::StopsListing, the file that stopped the
    // listing (entries hold the files before it) and its header.
    QString misnamedFile;
    DbsiSupplementHeader misnamedHeader;
};

// The supplement files of the database dbsiCipher in "<programDir>/Dbsi"
// ("<dbsiCipher>_??#_<suffix>.dat"), in file-name order: {first nine
// characters of the name, its header's Name}. A file whose header cannot be
// read whole gives an empty header (so its name differs from it).
SupplementListing listDbsiSupplements(const QString &programDir, const QString &dbsiCipher,
                                      const QString &languageSuffix, MisnamedSupplement misnamed);

// "[" + cipher + "] " + name, as lists show an entry.
QString dbsiListText(const DbsiListEntry &e);
QString dbsiSupplementListText(const DbsiSupplementListEntry &e);

// After a database was saved: a new one (created or imported) is appended
// unless its cipher is listed already; a corrected one renames the entry of
// its cipher. Nothing else changes.
void noteSavedDatabase(QList<DbsiListEntry> &list, DatabaseWizardMode mode, const QString &cipher,
                       const QString &name);
void noteSavedSupplement(QList<DbsiSupplementListEntry> &list, DatabaseWizardMode mode,
                         const QString &supplementCipher, const QString &name);
