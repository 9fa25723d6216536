// Line 16 of System/Config and the localization mode table.
#include "frame/appstate.h"
#include "frame/configfile.h"
#include "frame/localization.h"
#include "tests/support/numberedshell.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

namespace {
// Fifteen lines, then the given text as line 16 and what follows it.
QByteArray withLine16(const QByteArray &line16, const char *eol = "\n")
{
    QByteArray out;
    for (int i = 1; i <= 15; ++i)
        out += "line " + QByteArray::number(i) + eol;
    return out + line16;
}
} // namespace

TEST(ConfigLine16, ModeCodes)
{
    struct Case { const char *what; QByteArray content; int mode; } cases[] = {
        {"code between blanks", withLine16("  4.2.1 \t\n"), 9},
        {"code without a line end", withLine16("5"), 12},
        {"first code", withLine16("1.1.1\n"), 1},
        {"CR LF lines", withLine16("3.2\r\n", "\r\n"), 6},
        {"CR lines", withLine16("2.1.2\r", "\r"), 4},
        {"code followed by a dot", withLine16("4.2.1.\n"), 0},
        {"partial code", withLine16("4.2\n"), 0},
        {"empty line 16", withLine16("\nmore\n"), 0},
        {"fifteen lines", withLine16(""), 0},
        {"code on line 1 only", "5\n" + withLine16("\n").mid(7), 0},
        {"code on line 17", withLine16("\n5\n"), 0},
        {"empty file", QByteArray(), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(modeFromConfigText(c.content), c.mode) << c.what;
}

TEST(ConfigLine16, FileInTheProgramFolder)
{
    TestFolder f;
    // A folder without the file reads as mode 0.
    EXPECT_EQ(readConfigMode(f.dir()), 0); // no file
    f.write(QStringLiteral("System/config"), withLine16("4.1.2\n")); // any letter case
    // 4.1.2 is mode 8 in the table checked below, so the file under its lowercase name was found.
    EXPECT_EQ(readConfigMode(f.dir()), 8);
}

TEST(LocalizationModes, TableAndVisibility)
{
    // One row for each mode from 1 to 12: its code, its group (the code's first number), its shell
    // text number and its task types. Code and mode are checked both ways, so modeCodeOf and
    // modeFromCode stay inverse on every row.
    struct Case { int mode; const char *code; int group; int text; QList<int> types; } cases[] = {
        {1, "1.1.1", 1, 538, {1}}, {2, "1.1.2", 1, 539, {6, 7}}, {3, "2.1.1", 2, 645, {1}},
        {4, "2.1.2", 2, 646, {6, 7}}, {5, "3.1", 3, 982, {1}}, {6, "3.2", 3, 981, {3}},
        {7, "4.1.1", 4, 937, {1}}, {8, "4.1.2", 4, 938, {6, 7}}, {9, "4.2.1", 4, 934, {4}},
        {10, "4.2.2", 4, 935, {2}}, {11, "4.2.3", 4, 936, {5}}, {12, "5", 5, 333, {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(modeCodeOf(c.mode), QString::fromLatin1(c.code));
        EXPECT_EQ(modeFromCode(QString::fromLatin1(c.code)), c.mode);
        EXPECT_EQ(modeGroupOf(c.mode), c.group);
        EXPECT_EQ(modeTextNumber(c.mode), c.text);
        EXPECT_EQ(taskTypesOfMode(c.mode), c.types);
    }
    // Outside 1 to 12 the lookups give neutral values: no code for mode 0 and group 0 for mode 13.
    EXPECT_EQ(modeCodeOf(0), QString());
    EXPECT_EQ(modeGroupOf(13), 0);
    EXPECT_TRUE(ModeVisibility(12, 3));
    EXPECT_TRUE(ModeVisibility(3, 3));
    EXPECT_FALSE(ModeVisibility(7, 9));
}

TEST(LocalizationModes, ModeTextsAndDatabaseMenuFromTheEnglishShell)
{
    auto shell = LoadLanguageShell(builtShellPath(QStringLiteral("eng")), QStringLiteral("eng"));
    ASSERT_TRUE(shell.ok());
    AppState s;
    s.Shell = *shell;
    s.LocalizationMode = 9;
    // SetModeTexts takes the mode as an argument, here the same 9 as LocalizationMode. It must
    // yield row 9's code and its text 934.
    SetModeTexts(s, 9);
    EXPECT_EQ(s.ModeCode, QStringLiteral("4.2.1"));
    EXPECT_EQ(s.ModeText, s.text(934));
    // The group's abbreviation and name are read only after computeDatabaseMenuCaptions, which the
    // test expects to fill them into s. Mode 9 is group 4, whose short text is 6 and whose shell
    // text is 939.
    const DatabaseMenuCaptions c = computeDatabaseMenuCaptions(s);
    EXPECT_EQ(s.ModeGroupAbbrev, s.shortText(6));
    EXPECT_EQ(s.ModeGroupName, s.text(939));
    EXPECT_EQ(c.deleteDatabase, s.text(912) + QStringLiteral(" ") + s.shortText(6));
    EXPECT_EQ(c.databaseMenu, QStringLiteral("Work with databases of securities"));
    EXPECT_EQ(c.importDatabase, QStringLiteral("Create a new SECDB by importing data"));
    EXPECT_EQ(c.exportDatabase, QStringLiteral("Export SECDB to an Excel workbook"));
    // A mode's radio caption is its code, " - " and a shell text; for mode 6 that text is 58.
    EXPECT_EQ(modeRadioCaption(6, s.Shell), QStringLiteral("3.2 - ") + s.text(58));

    const ModeGroupWords w = modeGroupWords(1, s.Shell);
    EXPECT_EQ(w.SourceShortName, s.shortText(41));
    EXPECT_EQ(w.ModeGroupWord2, s.text(552));
    EXPECT_EQ(modeGroupWords(0, s.Shell).ModeGroupName, QString());
}

// Every caption of the database menu is composed of the loaded shell's texts
// and the group's short text: a shell written from the list of texts the
// program reads (each text naming itself) gives exactly that composition in
// every mode, even though it lacks the texts the program added later and the
// program falls back to its own wording for those.
TEST(LocalizationModes, DatabaseMenuIsComposedOfTheShellTextsInEveryMode)
{
    // Group of each mode: its abbreviation (short text) and its name (shell text).
    const struct { int abbrev, name; } groups[] = {{4, 537}, {5, 644}, {7, 983}, {6, 939}, {3, 272}};
    // The group of each mode, indexed by mode - 1; the group in turn indexes groups by group - 1.
    // Mode 9 gives group 4 and groups[3], so the abbreviation must read "s6" and the name "T939",
    // matching what the English shell check above finds for that mode.
    const int groupOfMode[kModeCount] = {1, 1, 2, 2, 3, 3, 4, 4, 4, 4, 4, 5};
    AppState s;
    // Each text reads as its own number after its prefix (text 766 as "T766", short text 6 as
    // "s6"). Every expected caption below therefore spells out which texts were joined and in what
    // order.
    s.Shell = numberedShell("T%1", "s%1", 1100, 100);
    s.Shell.programWording = ShellTables::ProgramWording::English;
    for (int mode = 1; mode <= kModeCount; ++mode) {
        SCOPED_TRACE(mode);
        s.LocalizationMode = mode;
        const DatabaseMenuCaptions c = computeDatabaseMenuCaptions(s);
        const auto g = groups[groupOfMode[mode - 1] - 1];
        const QString a = QStringLiteral("s%1").arg(g.abbrev);
        EXPECT_EQ(s.ModeGroupAbbrev, a);
        EXPECT_EQ(s.ModeGroupName, QStringLiteral("T%1").arg(g.name));
        // The menu title is text 766 followed by the group name. Import and export add a text
        // after the abbreviation (764 and 32); the other items put the abbreviation after one
        // command text only.
        EXPECT_EQ(c.databaseMenu, QStringLiteral("T766 T%1").arg(g.name));
        EXPECT_EQ(c.newDatabase, QStringLiteral("T849 ") + a);
        EXPECT_EQ(c.importDatabase, QStringLiteral("T849 ") + a + QStringLiteral(" T764"));
        EXPECT_EQ(c.editDatabase, QStringLiteral("T296 ") + a);
        EXPECT_EQ(c.viewDatabase, QStringLiteral("T753 ") + a);
        EXPECT_EQ(c.exportDatabase, QStringLiteral("T987 ") + a + QStringLiteral(" T32"));
        EXPECT_EQ(c.deleteDatabase, QStringLiteral("T912 ") + a);
    }
}

// The shells the program ships read right for every group: the English
// command words take the abbreviation without an article, whether it is read
// "an" or "a"; the Russian ones name it as the other items do.
TEST(LocalizationModes, DatabaseMenuReadsRightForEveryGroup)
{
    // One mode from each of the five groups, with the exact English captions the shipped shell
    // must give.
    const struct {
        int mode;
        const char *newDatabase, *edit, *view, *exportTo, *remove;
    } english[] = {
        {1, "Create a new REDB", "Correct REDB", "View REDB", "Export REDB to an Excel workbook", "Delete REDB"},
        {3, "Create a new CSDB", "Correct CSDB", "View CSDB", "Export CSDB to an Excel workbook", "Delete CSDB"},
        {5, "Create a new PGDB", "Correct PGDB", "View PGDB", "Export PGDB to an Excel workbook", "Delete PGDB"},
        {9, "Create a new SECDB", "Correct SECDB", "View SECDB", "Export SECDB to an Excel workbook", "Delete SECDB"},
        {12, "Create a new ISDB", "Correct ISDB", "View ISDB", "Export ISDB to an Excel workbook", "Delete ISDB"},
    };
    auto eng = LoadLanguageShell(builtShellPath(QStringLiteral("eng")), QStringLiteral("eng"));
    auto rus = LoadLanguageShell(builtShellPath(QStringLiteral("rus")), QStringLiteral("rus"));
    ASSERT_TRUE(eng.ok() && rus.ok());
    for (const auto &e : english) {
        SCOPED_TRACE(e.mode);
        AppState s;
        s.Shell = *eng;
        s.LocalizationMode = e.mode;
        const DatabaseMenuCaptions c = computeDatabaseMenuCaptions(s);
        EXPECT_EQ(c.newDatabase, QString::fromLatin1(e.newDatabase));
        EXPECT_EQ(c.editDatabase, QString::fromLatin1(e.edit));
        EXPECT_EQ(c.viewDatabase, QString::fromLatin1(e.view));
        EXPECT_EQ(c.exportDatabase, QString::fromLatin1(e.exportTo));
        EXPECT_EQ(c.deleteDatabase, QString::fromLatin1(e.remove));

        AppState r;
        r.Shell = *rus;
        r.LocalizationMode = e.mode;
        const DatabaseMenuCaptions rc = computeDatabaseMenuCaptions(r);
        // The Russian abbreviation is taken from what computeDatabaseMenuCaptions left in r, so
        // these checks pin the command words and their order, not the abbreviation itself.
        const QString abbrev = QLatin1Char(' ') + r.ModeGroupAbbrev;
        EXPECT_EQ(rc.editDatabase, QStringLiteral("Коррекция") + abbrev);
        EXPECT_EQ(rc.viewDatabase, QStringLiteral("Просмотр") + abbrev);
        EXPECT_EQ(rc.exportDatabase, QStringLiteral("Экспорт") + abbrev + QStringLiteral(" в Excel-таблицу"));
        EXPECT_EQ(rc.deleteDatabase, QStringLiteral("Удаление") + abbrev);
    }
}
