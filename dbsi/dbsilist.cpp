/*
 * Builds the lists the database wizard and catalog show from the "Dbsi" folder, formats their
 * entries, and keeps them current after a save. RefreshDbsiList reads each matching database
 * file's header, checks the file name against the cipher rebuilt from that header, and lists only
 * the files the current mode shows; the context overload puts those entries into the catalog and
 * hands the warnings back. listDbsiSupplements reads the supplement headers of one database and
 * can stop at the first misnamed file. noteSavedDatabase and noteSavedSupplement match ciphers
 * without regard to letter case, so a saved entry is renamed rather than duplicated.
 */
#include "dbsi/dbsilist.h"

#include "dbsi/dbsinames.h"
#include "frame/paths.h"

namespace {

// The fault part joins two shell texts around the mode group word, and the expected name is the
// file name built from the header's own cipher in the same language.
QString mismatchWarning(const ShellTables &shell, const QString &fileName, const QString &modeGroupAbbrev,
                        const QString &expectedCipher, const QString &languageSuffix)
{
    return misnamedFileMessage(shell, 249, fileName,
                               shell.text(925) + QLatin1Char(' ') + modeGroupAbbrev + QLatin1Char(' ') + shell.text(929),
                               663, dbsiFileName(expectedCipher, languageSuffix));
}

} // namespace

DbsiListScan RefreshDbsiList(const QString &programDir, const QString &languageSuffix,
                             qint32 localizationMode, const QString &modeGroupAbbrev,
                             const ShellTables &shell)
{
    DbsiListScan scan;
    const QString folder = dbsiFolder(programDir);
    if (findFiles(folder, dbsiCountMask(languageSuffix)).isEmpty())
        return scan;
    const QStringList names = findFiles(folder, dbsiListMask(languageSuffix));
    for (const QString &name : names) {
        // A header that cannot be read becomes one warning, and the loop goes on with the next
        // file.
        const Result<DbsiHeader> read = readDbsiHeaderFile(folder + QLatin1Char('/') + name, shell);
        if (!read) {
            scan.warnings.append(read.message());
            continue;
        }
        const DbsiHeader &h = *read;
        if (!CheckDbsiFileName(name, h)) {
            scan.warnings.append(mismatchWarning(shell, name, modeGroupAbbrev, dbsiCipher(h), languageSuffix));
            continue;
        }
        // A sound file that the mode does not show is dropped without a warning. The entry keeps
        // the cipher as written in the file name, which may differ in letter case from the rebuilt
        // one.
        if (ModeVisibility(localizationMode, h.LocalizationMode))
            scan.entries.append(DbsiListEntry{name.left(kDbsiCipherChars), h.Name});
    }
    return scan;
}

QStringList RefreshDbsiList(const ProgramContext &context, DatabaseCatalog &catalog)
{
    DbsiListScan scan = RefreshDbsiList(context.ProgramDir, context.LanguageSuffix, context.LocalizationMode,
                                        context.ModeGroupAbbrev, context.Shell);
    // The catalog takes the new entries by move, and the warnings go back to the caller to show.
    catalog.replace(std::move(scan.entries));
    return scan.warnings;
}

SupplementListing listDbsiSupplements(const QString &programDir, const QString &dbsiCipher,
                                      const QString &languageSuffix, MisnamedSupplement misnamed)
{
    SupplementListing listing;
    const QString folder = dbsiFolder(programDir);
    for (const QString &name : findFiles(folder, supplementMask(dbsiCipher, languageSuffix))) {
        // An unreadable header becomes a default header: with Listed the file is still listed,
        // under that header's Name.
        const DbsiSupplementHeader h =
            readDbsiSupplementHeaderFile(folder + QLatin1Char('/') + name).value_or(DbsiSupplementHeader{});
        // With StopsListing the first misnamed file ends the loop, so entries hold only the files
        // before it; misnamedFile stays empty unless a file stopped the listing.
        if (misnamed == MisnamedSupplement::StopsListing && !CheckDbsiSupplementFileName(name, h)) {
            listing.misnamedFile = name;
            listing.misnamedHeader = h;
            break;
        }
        listing.entries.append({name.left(kSupplementCipherChars), h.Name});
    }
    return listing;
}

QString dbsiListText(const DbsiListEntry &e)
{
    return QLatin1Char('[') + e.Cipher + QStringLiteral("] ") + e.Name;
}

QString dbsiSupplementListText(const DbsiSupplementListEntry &e)
{
    return QLatin1Char('[') + e.SupplementCipher + QStringLiteral("] ") + e.Name;
}

// Create and Import append an unknown cipher or rename a known one; Correct only renames a known
// one; any other mode changes nothing. For example, importing "41_007" when "41_007" is listed
// already renames that entry instead of adding a second one.
void noteSavedDatabase(QList<DbsiListEntry> &list, DatabaseWizardMode mode, const QString &cipher, const QString &name)
{
    auto found = std::find_if(list.begin(), list.end(), [&](const DbsiListEntry &e) {
        return e.Cipher.compare(cipher, Qt::CaseInsensitive) == 0;
    });
    if (mode == DatabaseWizardMode::Create || mode == DatabaseWizardMode::Import) {
        if (found == list.end())
            list.append(DbsiListEntry{cipher, name});
        else
            found->Name = name;
    } else if (mode == DatabaseWizardMode::Correct && found != list.end()) {
        found->Name = name;
    }
}

// Follows the same rules as noteSavedDatabase, keyed by the supplement cipher.
void noteSavedSupplement(QList<DbsiSupplementListEntry> &list, DatabaseWizardMode mode, const QString &supplementCipher,
                         const QString &name)
{
    auto found = std::find_if(list.begin(), list.end(), [&](const DbsiSupplementListEntry &e) {
        return e.SupplementCipher.compare(supplementCipher, Qt::CaseInsensitive) == 0;
    });
    if (mode == DatabaseWizardMode::Create || mode == DatabaseWizardMode::Import) {
        if (found == list.end())
            list.append(DbsiSupplementListEntry{supplementCipher, name});
        else
            found->Name = name;
    } else if (mode == DatabaseWizardMode::Correct && found != list.end()) {
        found->Name = name;
    }
}
