// Deleting a database touches only its cipher and language, and reports
// every file it could not delete.
#include "dbsi/dbsideletion.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

// Only files whose cipher is 41_007 and whose language is eng are deleted, with the language
// matched regardless of case, as the 04#_ENG file shows. The main "dbsi" file and the supplements
// with two-digit numbers go. The other language, the other cipher and the one-digit "3#"
// supplement stay.
TEST(DbsiDeletion, OnlyTheChosenCipherAndLanguage)
{
    TestFolder f;
    const QStringList names{"41_007_dbsi_eng.dat", "41_007_03#_eng.dat", "41_007_04#_ENG.dat", "41_007_dbsi_rus.dat",
                            "41_007_03#_rus.dat",  "41_008_dbsi_eng.dat", "41_008_03#_eng.dat", "41_007_3#_eng.dat"};
    for (const QString &n : names)
        f.write("Dbsi/" + n, "x");
    EXPECT_TRUE(deleteDatabaseFiles(f.dir(), "41_007", "eng").isEmpty());
    for (const QString &n : names) {
        // These are the three files that match 41_007 and eng. Each name gets its own check, so a
        // failure prints the name that broke.
        const bool gone = n == "41_007_dbsi_eng.dat" || n == "41_007_03#_eng.dat" || n == "41_007_04#_ENG.dat";
        EXPECT_EQ(f.exists("Dbsi/" + n), !gone) << n.toStdString();
    }
}

TEST(DbsiDeletion, ReportsEveryFileLeftAndDeletesTheRest)
{
    TestFolder f;
    for (const char *n : {"41_007_dbsi_eng.dat", "41_007_03#_eng.dat", "41_007_04#_eng.dat"})
        f.write(QStringLiteral("Dbsi/") + n, "x");
    // The injected remover refuses the main file and supplement 04 and really deletes only 03. The
    // result lists bare file names, with the main file before the supplement.
    const QStringList left = deleteDatabaseFiles(f.dir(), "41_007", "eng", [](const QString &path) {
        return !path.endsWith("dbsi_eng.dat") && !path.endsWith("04#_eng.dat") && QFile::remove(path);
    });
    EXPECT_EQ(left, (QStringList{"41_007_dbsi_eng.dat", "41_007_04#_eng.dat"}));
    EXPECT_FALSE(f.exists("Dbsi/41_007_03#_eng.dat"));
    // A database already gone is not reported.
    EXPECT_TRUE(deleteDatabaseFiles(f.dir(), "41_009", "eng").isEmpty());
    // The question joins its parts with single spaces and puts the cipher in double quotes before
    // the question mark.
    EXPECT_EQ(deletionQuestion("Delete", "SECDB", "with the cipher", "41_007"), "Delete SECDB with the cipher \"41_007\"?");
}
