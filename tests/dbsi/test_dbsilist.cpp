// The database list: languages, modes, file-name order and skipped files.
#include "dbsi/dbsilist.h"
#include "dbsi/dbsinames.h"
#include "frame/appstate.h"
#include "tests/support/dbsifixtures.h"
#include "tests/support/testfolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Builds a database through dbsifix::database with the given type, kind, mode and code, then puts
// the given name in its header so the list's Name field and its display text can be checked.
DbsiDatabase named(qint32 type, qint32 kind, const char *code, qint32 mode, const char *name)
{
    DbsiDatabase db = dbsifix::database(type, 2, kind, mode, QString::fromLatin1(code));
    db.Header.Name = QString::fromUtf8(name);
    return db;
}

// Keeps only the ciphers, in list order, so one comparison checks both which entries are listed
// and their order.
QStringList ciphers(const QList<DbsiListEntry> &list)
{
    QStringList out;
    for (const auto &e : list)
        out << e.Cipher;
    return out;
}

// Databases of two languages and several modes, a renamed file and a cut one.
class DbsiListFolder : public ::testing::Test {
protected:
    // The expected lists show how a cipher is formed: the type and kind digits, an underscore,
    // then the code. For example, type 6, kind 0 and code 010 give 60_010. Shops is written first,
    // but 11_001 still comes first in the list, so the list is sorted by file name, not by the
    // order the files were written.
    void SetUp() override
    {
        const QString eng = QStringLiteral("eng");
        const QString rus = QStringLiteral("rus");
        dbsifix::writeDatabase(f.dir(), eng, named(6, 0, "010", 3, "Shops"));
        dbsifix::writeDatabase(f.dir(), eng, named(1, 1, "001", 3, "Flats"));
        dbsifix::writeDatabase(f.dir(), eng, named(2, 1, "002", 5, "Shares"));
        // The header says 41_007 but the file is named 41_008. The file is left out of every list
        // and gives one English warning that names the expected file name.
        dbsifix::writeDatabase(f.dir(), eng, named(4, 1, "007", 3, "Renamed"), QStringLiteral("41_008"));
        dbsifix::writeDatabase(f.dir(), rus, named(1, 1, "003", 3, "Квартиры"));
        // 100 zero bytes under an English database name. It is never listed and is reported by the
        // second warning.
        f.write(QStringLiteral("Dbsi/70_011_dbsi_eng.dat"), QByteArray(100, '\0'));
        // Neither a supplement nor a left-over temporary file is a database.
        f.write(QStringLiteral("Dbsi/41_007_03#_eng.dat"), QByteArray(122, '\0'));
        f.write(QStringLiteral("Dbsi/11_001_dbsi_eng.dat.tmp~"), QByteArray(208, '\0'));
    }
    // Scans one language suffix and mode. RE is the mode group word that appears in warning texts,
    // and the built English shell supplies the texts.
    DbsiListScan scan(qint32 mode, const char *suffix = "eng")
    {
        return RefreshDbsiList(f.dir(), QString::fromLatin1(suffix), mode, QStringLiteral("RE"), shell);
    }
    TestFolder f;
    // Built for each test. Both the direct scans and the AppState in the refresh test use these
    // tables.
    ShellTables shell = builtEnglishShell();
};

} // namespace

TEST_F(DbsiListFolder, ListsTheLanguageAndModeSortedAndWarnsOnceAboutEachBadFile)
{
    struct Case {
        qint32 mode;
        const char *suffix;
        QStringList expected;
    };
    // Mode 3 picks the two mode-3 databases and mode 5 picks the mode-5 one. Mode 12 lists every
    // database of the suffix here, and mode 7 lists none. An unknown suffix such as deu gives
    // nothing.
    const Case cases[] = {
        {3, "eng", {"11_001", "60_010"}},
        {5, "eng", {"21_002"}},
        {12, "eng", {"11_001", "21_002", "60_010"}},
        {7, "eng", {}},
        {3, "rus", {"11_003"}},
        {12, "rus", {"11_003"}},
        {12, "deu", {}},
    };
    // Even mode 7, which lists nothing, still gives two English warnings, so the bad files are
    // reported for their language whatever mode filters the entries.
    for (const Case &c : cases) {
        const DbsiListScan s = scan(c.mode, c.suffix);
        EXPECT_EQ(ciphers(s.entries), c.expected) << c.mode << c.suffix;
        // The renamed and the cut file belong to the English set only.
        EXPECT_EQ(s.warnings.size(), QString::fromLatin1(c.suffix) == QStringLiteral("eng") ? 2 : 0)
            << c.mode << c.suffix;
    }
    const DbsiListScan s = scan(3);
    ASSERT_EQ(s.entries.size(), 2);
    EXPECT_EQ(s.entries[0].Name, QStringLiteral("Flats"));
    // The display text is the cipher in brackets followed by the header name.
    EXPECT_EQ(dbsiListText(s.entries[1]), QStringLiteral("[60_010] Shops"));
    ASSERT_EQ(s.warnings.size(), 2);
    // The warning quotes the file's real name, and it builds the expected name from the cipher in
    // the file's header.
    EXPECT_EQ(s.warnings[0], QStringLiteral("The file \"41_008_dbsi_eng.dat\" of the database of RE has a name that "
                                            "does not match its contents. Expected name: \"41_007_dbsi_eng.dat\"."));
    EXPECT_TRUE(s.warnings[1].startsWith(QStringLiteral("The file \"70_011_dbsi_eng.dat\" ")));
    // The Cyrillic header name comes back intact, so UTF-8 names survive writing and scanning.
    EXPECT_EQ(scan(3, "rus").entries[0].Name, QStringLiteral("Квартиры"));
}

TEST_F(DbsiListFolder, RefreshReplacesTheSharedListAndForgetsDeletedFiles)
{
    AppState state;
    state.ProgramDir = f.dir();
    state.LanguageSuffix = QStringLiteral("eng");
    state.LocalizationMode = 12;
    state.ModeGroupAbbrev = QStringLiteral("RE");
    state.Shell = shell;
    // The stale 99_999 entry has no file. It must be gone after the refresh, which shows the
    // refresh replaces the shared list and does not merge into it.
    state.DbsiList.replace({DbsiListEntry{QStringLiteral("99_999"), QStringLiteral("stale")}});
    // The returned collection has two elements while the list gets three entries. The two match
    // the fixture's two English warnings.
    EXPECT_EQ(RefreshDbsiList(state, state.DbsiList).size(), 2);
    EXPECT_EQ(ciphers(state.DbsiList.entries()), (QStringList{"11_001", "21_002", "60_010"}));
    // Once the file is deleted, the next refresh drops its entry, and the other entries keep their
    // order.
    QFile::remove(f.path(QStringLiteral("Dbsi/21_002_dbsi_eng.dat")));
    RefreshDbsiList(state, state.DbsiList);
    EXPECT_EQ(ciphers(state.DbsiList.entries()), (QStringList{"11_001", "60_010"}));
}

TEST(DbsiList, EmptyFolderGivesAnEmptyList)
{
    TestFolder f;
    // With default ShellTables and no files, the scan gives neither entries nor warnings.
    const DbsiListScan s = RefreshDbsiList(f.dir(), QStringLiteral("eng"), 12, QStringLiteral("RE"), ShellTables{});
    EXPECT_TRUE(s.entries.isEmpty());
    EXPECT_TRUE(s.warnings.isEmpty());
}

TEST(DbsiList, SavedDatabasesAndSupplementsEnterTheLists)
{
    // Traced: Create appends 41_007 "New"; Import of the same cipher only renames it "Again";
    // Correct renames 11_001; Correct of an unknown cipher and View both change nothing. That
    // leaves two entries.
    QList<DbsiListEntry> list{{QStringLiteral("11_001"), QStringLiteral("A")}};
    noteSavedDatabase(list, DatabaseWizardMode::Create, QStringLiteral("41_007"), QStringLiteral("New"));
    noteSavedDatabase(list, DatabaseWizardMode::Import, QStringLiteral("41_007"), QStringLiteral("Again")); // no second entry
    noteSavedDatabase(list, DatabaseWizardMode::Correct, QStringLiteral("11_001"), QStringLiteral("Renamed"));
    noteSavedDatabase(list, DatabaseWizardMode::Correct, QStringLiteral("12_001"), QStringLiteral("Unknown")); // nothing to rename
    noteSavedDatabase(list, DatabaseWizardMode::View, QStringLiteral("13_001"), QStringLiteral("Viewing"));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].Name, QStringLiteral("Renamed"));
    EXPECT_EQ(list[1].Cipher, QStringLiteral("41_007"));
    EXPECT_EQ(list[1].Name, QStringLiteral("Again"));

    QList<DbsiSupplementListEntry> sups;
    // Create adds the supplement, and Correct with the same code renames it in place, so one entry
    // remains with the later name.
    noteSavedSupplement(sups, DatabaseWizardMode::Create, QStringLiteral("41_007_03"), QStringLiteral("Summer"));
    noteSavedSupplement(sups, DatabaseWizardMode::Correct, QStringLiteral("41_007_03"), QStringLiteral("Winter"));
    ASSERT_EQ(sups.size(), 1);
    EXPECT_EQ(dbsiSupplementListText(sups[0]), QStringLiteral("[41_007_03] Winter"));
}

// The supplements of one database beside a misnamed one, a cut one and the
// supplements of another language and another database.
TEST(DbsiList, SupplementsAreListedInNameOrderAndAMisnamedOneStopsAListingThatChecksNames)
{
    // Builds supplement file bytes from a header of cipher, supplement code, name and an empty
    // fourth text, with no body. This lets each file's header disagree with its file name when
    // needed.
    const auto headerBytes = [](const char *cipher, const char *code, const char *name) {
        DbsiSupplement s;
        s.Header = {QString::fromLatin1(cipher), QString::fromLatin1(code), QString::fromUtf8(name), QString()};
        return buildDbsiSupplementFile(s, {});
    };
    TestFolder f;
    // File code 04 but header code 03: this is the misnamed supplement.
    f.write(QStringLiteral("Dbsi/41_007_04#_eng.dat"), headerBytes("41_007", "03", "Copied"));
    f.write(QStringLiteral("Dbsi/41_007_03#_eng.dat"), headerBytes("41_007", "03", "Summer"));
    // The header is cut to 121 bytes, so it cannot be read.
    f.write(QStringLiteral("Dbsi/41_007_05#_eng.dat"), headerBytes("41_007", "05", "Cut").left(121));
    // The Russian file and the 41_008 file below belong to another language and another cipher, so
    // no listing of 41_007 in English ever includes them.
    f.write(QStringLiteral("Dbsi/41_007_06#_rus.dat"), headerBytes("41_007", "06", "Зима"));
    f.write(QStringLiteral("Dbsi/41_008_01#_eng.dat"), headerBytes("41_008", "01", "Other"));
    const QString eng = QStringLiteral("eng");
    const QString cipher = QStringLiteral("41_007");

    // In Listed mode every English 41_007 file appears in file-name order under the code from its
    // file name. The misnamed one carries its header name, and the cut one carries an empty name.
    const SupplementListing all = listDbsiSupplements(f.dir(), cipher, eng, MisnamedSupplement::Listed);
    EXPECT_EQ(all.entries, (QList<DbsiSupplementListEntry>{{"41_007_03", "Summer"}, {"41_007_04", "Copied"},
                                                           {"41_007_05", ""}}));
    EXPECT_TRUE(all.misnamedFile.isEmpty());

    // In StopsListing mode the listing ends at the first misnamed file, 04. Entries before it are
    // kept, 05 is never reached, and the refused header is returned.
    const SupplementListing checked = listDbsiSupplements(f.dir(), cipher, eng, MisnamedSupplement::StopsListing);
    EXPECT_EQ(checked.entries, (QList<DbsiSupplementListEntry>{{"41_007_03", "Summer"}}));
    EXPECT_EQ(checked.misnamedFile, QStringLiteral("41_007_04#_eng.dat"));
    EXPECT_EQ(checked.misnamedHeader.SupplementCode, QStringLiteral("03"));

    // A header cut short is no header: its file is misnamed too.
    QFile::remove(f.path(QStringLiteral("Dbsi/41_007_04#_eng.dat")));
    // With 04 removed, the cut 05 is the first bad file. Because its header cannot be read, the
    // returned header is the default one.
    const SupplementListing cut = listDbsiSupplements(f.dir(), cipher, eng, MisnamedSupplement::StopsListing);
    EXPECT_EQ(cut.entries.size(), 1);
    EXPECT_EQ(cut.misnamedFile, QStringLiteral("41_007_05#_eng.dat"));
    EXPECT_EQ(cut.misnamedHeader, DbsiSupplementHeader{});

    // A cipher with no supplement files gives an empty listing.
    EXPECT_TRUE(listDbsiSupplements(f.dir(), QStringLiteral("41_009"), eng, MisnamedSupplement::StopsListing)
                    .entries.isEmpty());
}
