// Key filters and page checks of the database wizard, at their boundaries.
#include "dbsi/wizardchecks.h"
#include "tests/support/numberedshell.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// Built once on the first call, as a function-local static, and shared by reference across every
// test; the expected messages below, such as "#400 s4.", are the text this shell yields.
const ShellTables &shell()
{
    static const ShellTables s = numberedShell();
    return s;
}

// Rebuilt on each call from the shared shell, unlike shell() itself; every check in this file
// takes both.
WizardVocabulary vocab() { return wizardVocabulary(shell(), 1); }

// A message with no space is kept whole by section(), so "#626." becomes "626." after mid(1) drops
// the '#', and then "626" once the dot is removed.
QString firstNumber(const QString &message)
{
    // "#630 ..." -> "630"
    return message.section(QLatin1Char(' '), 0, 0).mid(1).remove(QLatin1Char('.'));
}

// The comma separator is what lets cells such as "0,00000001" and "149,99999998" parse as numbers;
// threshold 1.5 and income kind 1 are the defaults most cases rely on.
RecordGridInput grid(int type, int kind, QList<QStringList> rows, double threshold = 1.5, int incomeKind = 1)
{
    RecordGridInput in;
    in.taskType = type;
    in.dbsiKind = kind;
    in.incomeKind = incomeKind;
    in.threshold = threshold;
    in.separator = QLatin1Char(',');
    in.rows = rows;
    return in;
}

} // namespace

TEST(WizardKeys, WouldBeTextReplacesSelectionOrInsertsAtCaret)
{
    // Index 1 of "123" is replaced, giving "193", while the next call keeps all three characters
    // and puts '9' after the first; an empty text simply becomes the typed character.
    EXPECT_EQ(wouldBeText("123", 1, 1, 2, QLatin1Char('9')), "193");
    EXPECT_EQ(wouldBeText("123", 0, 0, 1, QLatin1Char('9')), "1923");
    EXPECT_EQ(wouldBeText("", 0, 0, 0, QLatin1Char('5')), "5");
}

TEST(WizardKeys, CodeFieldsTakeDigitsAndBackspaceOnly)
{
    EXPECT_TRUE(codeKeyAccepted(QLatin1Char('0')));
    // Code 8 is backspace, the one control key that code fields take.
    EXPECT_TRUE(codeKeyAccepted(QChar(8)));
    // Codes 3, 22 and 24 are the Ctrl+C, Ctrl+V and Ctrl+X characters, refused here though grid
    // cells pass them; the Arabic-Indic digit three shows that only 0 to 9 count as digits.
    for (char16_t c : {u'a', u'-', u' ', char16_t(3), char16_t(22), char16_t(24), u'٣'})
        EXPECT_FALSE(codeKeyAccepted(QChar(c))) << int(c);
}

TEST(WizardKeys, RecordCountUpTo1000)
{
    // The filter judges the text as it would be after the key: leading zeros pass, and "0" passes
    // here, though checkParameters later refuses a zero count with #431.
    struct Case { const char *wouldBe; char ch; bool ok; } cases[] = {
        {"1000", '0', true}, {"1001", '1', false}, {"0012", '2', true}, {"0", '0', true},
        {"9999", '9', false}, {"12a", 'a', false}, {"-1", '-', false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(recordCountKeyAccepted(QString::fromLatin1(c.wouldBe), QLatin1Char(c.ch)), c.ok) << c.wouldBe;
    // Backspace passes even when the text is over the limit, so an oversized entry can always be
    // shortened.
    EXPECT_TRUE(recordCountKeyAccepted("5000", QChar(8)));
    EXPECT_FALSE(recordCountKeyAccepted("12", QChar(22)));
}

TEST(WizardKeys, ThresholdThreeDecimalsUpTo100)
{
    const QChar sep = QLatin1Char(',');
    // With ',' as separator: at most three decimals ("0,1234" fails), at most 100 ("100,5" fails),
    // a '.' is refused, and a trailing separator as in "1," passes so the decimals can still be
    // typed.
    struct Case { const char *wouldBe; char ch; bool ok; } cases[] = {
        {"100", '0', true}, {"0,125", '5', true}, {"100,5", '5', false}, {"0,1234", '4', false},
        {"-1", '-', false}, {"1,5", '5', true}, {"1.5", '5', false}, {"1,", ',', true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(thresholdKeyAccepted(QString::fromLatin1(c.wouldBe), QLatin1Char(c.ch), sep), c.ok) << c.wouldBe;
    EXPECT_FALSE(thresholdKeyAccepted("12", QChar(3), sep));
}

TEST(WizardKeys, GridCellsLimitByLengthAndPassClipboardKeys)
{
    EXPECT_TRUE(gridKeyAccepted("999", QLatin1Char('9'), 4));
    EXPECT_FALSE(gridKeyAccepted("9999", QLatin1Char('9'), 4));
    EXPECT_FALSE(gridKeyAccepted("", QLatin1Char('*'), -1));
    // Backspace and the clipboard codes pass even into a full cell, where the code and count
    // fields refuse the clipboard codes.
    for (char16_t c : {char16_t(8), char16_t(3), char16_t(22), char16_t(24)})
        EXPECT_TRUE(gridKeyAccepted("9999", QChar(c), 4));
    // Limits of the record grids: stock only in a limited database.
    EXPECT_EQ(recordGridLimit(1, 1, 4), 4);
    // An unlimited database gives -1 for these type-1 columns, the same limit at which the '*'
    // above is refused.
    EXPECT_EQ(recordGridLimit(1, 0, 4), -1);
    EXPECT_EQ(recordGridLimit(1, 0, 5), -1);
    // Type 3 gets one character in column 2, matching the counts 1 to 5 its rows accept.
    EXPECT_EQ(recordGridLimit(3, 0, 2), 1);
    EXPECT_EQ(recordGridLimit(7, 1, 4), 2);
    // Type 4 rows have seven cells, so its stock sits at column 5 where type 1 keeps it at column
    // 4; both allow four characters, in line with the 9999 stock cap in the grid tests.
    EXPECT_EQ(recordGridLimit(4, 1, 5), 4);
}

TEST(WizardIdentity, CodesMustBeDigitsOfFullLength)
{
    IdentityInput in;
    in.name = "Houses";
    // Codes are three characters and each must be a digit; a space or a letter fails like a short
    // code.
    struct Case { const char *code; bool ok; } cases[] = {{"007", true}, {"07", false}, {"0a7", false}, {"0 7", false}};
    for (const auto &c : cases) {
        in.code = QString::fromLatin1(c.code);
        const Status r = checkIdentityFields(in, shell(), vocab());
        EXPECT_EQ(r.ok(), c.ok) << c.code;
        if (!r) {
            // Each refused code gives the same message and puts the failure on the Code field.
            EXPECT_EQ(r.message(), "#400 s4.");
            EXPECT_TRUE(r.failure().isAt(DatabaseWizardField::Code));
        }
    }
    in.code = "007";
    in.writeSupplement = true;
    in.supplementCode = "0x";
    // With a supplement, its code is checked as well ("0x" gives #401); a valid "03" then fails on
    // the still empty supplement name with #74.
    EXPECT_EQ(checkIdentityFields(in, shell(), vocab()).message(), "#401 s4.");
    in.supplementCode = "03";
    EXPECT_EQ(checkIdentityFields(in, shell(), vocab()).message(), "#74 s4.");
    in.supplementName = "S";
    EXPECT_TRUE(checkIdentityFields(in, shell(), vocab()).ok());
    in.name.clear();
    // An empty database name is refused even when every code is valid.
    EXPECT_EQ(checkIdentityFields(in, shell(), vocab()).message(), "#72 s4.");
    // Correction does not ask for the supplement inputs.
    in.name = "Houses";
    // In correction the supplement code and name are not required, even with writeSupplement still
    // set and the code now empty.
    in.newDatabase = false;
    in.supplementCode.clear();
    EXPECT_TRUE(checkIdentityFields(in, shell(), vocab()).ok());
}

TEST(WizardIdentity, CipherUniqueInListAndOnDiskInEveryModeAndSuffix)
{
    // The cipher joins the task type digit, the kind digit, an underscore and the code: 4, 1 and
    // "007" give "41_007".
    EXPECT_EQ(dbsiCipherOf(4, 1, "007"), "41_007");
    IdentityInput in;
    in.cipher = "11_001";
    in.listedCiphers = {"61_001", "10_001"};
    // A file of the same cipher named with "_02#" instead of "_dbsi" is a supplement, so it does
    // not make "11_001" taken.
    in.dbsiFolderNames = {"61_001_dbsi_eng.dat", "11_001_02#_eng.dat"};
    EXPECT_TRUE(checkCipherUnique(in, shell(), vocab()).ok());
    in.listedCiphers << "11_001";
    const Status listed = checkCipherUnique(in, shell(), vocab());
    EXPECT_FALSE(listed.ok());
    // Listing the cipher is enough to refuse it, with the folder unchanged.
    EXPECT_EQ(listed.message(), "#917 s4 #803. #973 s4.");
    // Not listed (another mode), but its file is on disk, in another language too.
    in.listedCiphers = {};
    // The "_dbsi" part is matched in any letter case and with either language suffix.
    for (const char *name : {"11_001_dbsi_eng.dat", "11_001_DBSI_Rus.dat"}) {
        in.dbsiFolderNames = {QString::fromLatin1(name)};
        EXPECT_FALSE(checkCipherUnique(in, shell(), vocab()).ok()) << name;
    }
    // Correction keeps its own file.
    in.newDatabase = false;
    // The folder still holds "11_001_DBSI_Rus.dat" from the last loop pass; correction accepts it
    // as the database's own file.
    EXPECT_TRUE(checkCipherUnique(in, shell(), vocab()).ok());
    // "41_007_03" finds the file "41_007_03#_rus.dat", while "41_007_04", differing only in the
    // supplement code, does not.
    EXPECT_TRUE(supplementFileExists({"41_007_03#_rus.dat"}, "41_007_03"));
    EXPECT_FALSE(supplementFileExists({"41_007_03#_rus.dat"}, "41_007_04"));
}

TEST(WizardParameters, CountAndThresholdChecks)
{
    struct Case {
        const char *count, *threshold;
        int incomeKind;
        bool ok;
        std::optional<DatabaseWizardField> focus;
        const char *message;
    } cases[] = {
        {"1000", "1,001", 1, true, std::nullopt, ""},
        {"0012", "2", 1, true, std::nullopt, ""},
        {"1001", "2", 1, false, DatabaseWizardField::RecordCount, "#822 s41 (> 1000)."},
        {"0", "2", 1, false, DatabaseWizardField::RecordCount, "#431 s41."},
        {"", "2", 1, false, DatabaseWizardField::RecordCount, ""},
        {"5", "", 1, false, DatabaseWizardField::Threshold, ""},
        {"5", "1", 1, false, DatabaseWizardField::Threshold, "#410 (<= 1)."},
        {"5", "1,00000001", 1, true, std::nullopt, ""},
        {"5", "0", 2, false, DatabaseWizardField::Threshold, "#433."},
        {"5", "0,001", 2, true, std::nullopt, ""},
        {"5", "250", 2, true, std::nullopt, ""},
    };
    // Unlike the key filters, these checks parse the full text: a threshold over 100 ("250") and
    // eight decimals ("1,00000001") pass, income kind 1 needs a threshold above 1 and kind 2 one
    // above 0, and empty fields fail with no message but still take the focus.
    for (const auto &c : cases) {
        ParametersInput in;
        in.countText = QString::fromLatin1(c.count);
        in.thresholdText = QString::fromLatin1(c.threshold);
        in.incomeKind = c.incomeKind;
        const ParametersResult r = checkParameters(in, shell(), vocab());
        EXPECT_EQ(r.check.ok(), c.ok) << c.count << " " << c.threshold;
        // fieldOf gives std::nullopt for a passing check, which the cases use to say that no field
        // gets the focus.
        EXPECT_EQ(r.check.failure().fieldOf<DatabaseWizardField>(), c.focus) << c.count << " " << c.threshold;
        EXPECT_EQ(r.check.message(), QString::fromLatin1(c.message)) << c.count << " " << c.threshold;
    }
    ParametersInput hidden;
    hidden.countShown = false;
    hidden.thresholdShown = false;
    // Both texts are left unset, which would fail if shown, yet the check passes, so hidden fields
    // are not checked.
    EXPECT_TRUE(checkParameters(hidden, shell(), vocab()).check.ok());
    ParametersInput twelve;
    twelve.countText = "0012";
    twelve.thresholdText = "2";
    // Leading zeros are dropped in the parsed count: "0012" yields 12.
    EXPECT_EQ(checkParameters(twelve, shell(), vocab()).recordCount, 12);
}

TEST(WizardRecordGrid, TypeOneAndSixRowRules)
{
    // What follows "#630" in the full empty-cost message, checked once after the loop.
    const QString costTail = " #553 s41 ...\" #33.";
    struct Case {
        QStringList row;
        int kind;
        int incomeKind;
        const char *message; // "" = passes
    } cases[] = {
        {{"1", "A", "0,00000001", "1", "", ""}, 0, 2, ""},
        {{"1", "A", "0,000000009", "1", "", ""}, 0, 2, "#444"},
        {{"1", "A", "100", "150", "", ""}, 0, 1, ""},
        {{"1", "A", "100", "149,99999998", "", ""}, 0, 1, "#831"},
        {{"1", "A", "100", "149,99999998", "", ""}, 0, 2, "#832"},
        {{"1", " ", "100", "150", "", ""}, 0, 1, "#626"},
        {{"1", "A", "", "150", "", ""}, 0, 1, "#630"},
        {{"1", "A", "1x", "150", "", ""}, 0, 1, "#499"},
        {{"1", "A", "100", "", "", ""}, 0, 1, "#623"},
        {{"1", "A", "100", "", "", ""}, 0, 2, "#625"},
        {{"1", "A", "100", "z", "", ""}, 0, 1, "#493"},
        {{"1", "A", "100", "z", "", ""}, 0, 2, "#495"},
        {{"1", "A", "100", "150", "9999", ""}, 1, 1, ""},
        {{"1", "A", "100", "150", "", ""}, 1, 1, "#636"},
        {{"1", "A", "100", "150", "12a", ""}, 1, 1, "#505"},
        {{"1", "A", "100", "150", "-1", ""}, 1, 1, "#454"},
        {{"1", "A", "100", "150", "12345", ""}, 1, 1, "#953"},
    };
    // Income kind 2 needs a cost of at least 0,00000001; with threshold 1.5, a cost of 100 needs a
    // price of at least 150, and 149,99999998 already fails (#831 for income kind 1, #832 for 2);
    // a blank description counts as empty (#626); kind 1 adds the stock, which must be digits, not
    // negative and at most 9999.
    for (const auto &c : cases) {
        const Status r = checkRecordGrid(grid(1, c.kind, {c.row}, 1.5, c.incomeKind), shell(), vocab());
        const QString want = QString::fromLatin1(c.message);
        EXPECT_EQ(r.ok(), want.isEmpty()) << c.row.join('|').toStdString();
        if (!r.ok()) {
            // Only the leading number is compared, so the loop cases need not spell out each
            // message's tail.
            EXPECT_EQ(firstNumber(r.message()), want.mid(1)) << r.message().toStdString();
            EXPECT_EQ(r.failure().row, 0);
        }
    }
    const Status cost = checkRecordGrid(grid(1, 0, {{"1", "A", "", "1", "", ""}}), shell(), vocab());
    EXPECT_EQ(cost.message(), "#630" + costTail);
    const Status ratio =
        checkRecordGrid(grid(1, 0, {{"1", "A", "100", "149,99999998", "", ""}}), shell(), vocab());
    // The threshold appears in the message written with the comma separator, as 1,5.
    EXPECT_EQ(ratio.message(), "#831 s41 #238 (=1,5).");
}

TEST(WizardRecordGrid, CountRulesOfTypesThreeFourSeven)
{
    struct Case {
        int type;
        QStringList row;
        const char *message;
    } cases[] = {
        {3, {"1", "A", "0", "1", "", ""}, "#425"},
        {3, {"1", "A", "6", "1", "", ""}, "#425"},
        {3, {"1", "A", "5", "0", "", ""}, "#424"},
        {3, {"1", "A", "", "1", "", ""}, "#634"},
        {3, {"1", "A", "x", "1", "", ""}, "#503"},
        {3, {"1", "A", "1", "", "", ""}, "#633"},
        {3, {"1", "A", "1", "x", "", ""}, "#502"},
        {3, {"1", "A", "5", "5", "", ""}, ""},
        {4, {"1", "A", "10", "0", "10", "", ""}, ""},
        {4, {"1", "A", "10", "-0,00000002", "1", "", ""}, "#453"},
        {4, {"1", "A", "10", "", "1", "", ""}, "#631"},
        {4, {"1", "A", "10", "q", "1", "", ""}, "#500"},
        {4, {"1", "A", "10", "0", "", "", ""}, "#632"},
        {4, {"1", "A", "10", "0", "q", "", ""}, "#501"},
        {4, {"1", "A", "10", "0", "0", "", ""}, "#423"},
        {4, {"1", "A", "10", "0", "11", "", ""}, "#423"},
        {7, {"1", "A", "10", "20", "0", "", ""}, ""},
        {7, {"1", "A", "10", "20", "10", "", ""}, ""},
        {7, {"1", "A", "10", "20", "1", "", ""}, "#428"},
        {7, {"1", "A", "10", "20", "11", "", ""}, "#428"},
        {7, {"1", "A", "10", "20", "", "", ""}, "#638"},
        {7, {"1", "A", "10", "20", "x", "", ""}, "#507"},
        {7, {"1", "A", "10", "14", "2", "", ""}, "#832"},
    };
    // Type 3 takes a first count of 1 to 5 and a second of at least 1; type 4 allows a zero in
    // column 3 but not -0,00000002, and 1 to 10 in column 4; type 7 takes 0 or 2 to 10 points, and
    // its price 14 against cost 10 fails because 1.5 × 10 = 15.
    for (const auto &c : cases) {
        // Type 7 is checked with income kind 2, the others with 1.
        const Status r = checkRecordGrid(grid(c.type, 0, {c.row}, 1.5, c.type == 7 ? 2 : 1), shell(), vocab());
        const QString want = QString::fromLatin1(c.message);
        EXPECT_EQ(r.ok(), want.isEmpty()) << c.type << " " << c.row.join('|').toStdString();
        if (!r.ok()) {
            EXPECT_EQ(firstNumber(r.message()), want.mid(1)) << r.message().toStdString();
        }
    }
    // A type-7 row with a point count of 0 has no table; one with 2 has one.
    EXPECT_TRUE(hasRecordWithoutTable(grid(7, 0, {{"1", "A", "10", "20", "0", "", ""}})));
    EXPECT_FALSE(hasRecordWithoutTable(grid(7, 0, {{"1", "A", "10", "20", "2", "", ""}})));
}

TEST(WizardRecordGrid, FirstBadRowStopsAndAllMarkedIsRefused)
{
    const QStringList good{"1", "A", "100", "200", "", ""};
    const QStringList bad{"2", "", "100", "200", "", "*"};
    const Status second = checkRecordGrid(grid(1, 0, {good, bad, bad}), shell(), vocab());
    // Checking stops at the first bad row, index 1, so the third row's equal fault is not
    // reported; the '*' in its last cell does not spare it.
    EXPECT_EQ(second.failure().row, 1);
    EXPECT_EQ(second.message(), "#626.");

    const QStringList marked{"1", "A", "100", "200", "", "*"};
    const Status all = checkRecordGrid(grid(1, 0, {marked, marked}), shell(), vocab());
    EXPECT_FALSE(all.ok());
    // When every row carries the '*' in its last cell, the grid is refused as a whole; the type-4
    // message differs only in #842.
    EXPECT_EQ(all.message(), "#48. #841 s41 (#323).");
    const QStringList marked4{"1", "A", "10", "0", "1", "", "*"};
    EXPECT_EQ(checkRecordGrid(grid(4, 0, {marked4}), shell(), vocab()).message(), "#48. #842 s41 (#323).");
    // One unmarked row is enough to pass.
    EXPECT_TRUE(checkRecordGrid(grid(1, 0, {marked, good}), shell(), vocab()).ok());
}

TEST(WizardRecordGrid, ReadBackTrimsCutsAndTakesMarks)
{
    const QString longText(60, QLatin1Char('d'));
    const QList<RecordRowValues> rows =
        readRecordGrid(grid(1, 0, {{"1", "  " + longText, "100,5", "200", " * ", " *"}, {"2", "B", "1", "2", "", ""}}));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].description, QString(50, QLatin1Char('d')));
    EXPECT_DOUBLE_EQ(rows[0].cost, 100.5);
    EXPECT_TRUE(rows[0].absent);
    EXPECT_EQ(rows[0].deleteMark, "*");
    EXPECT_FALSE(rows[1].absent);
    EXPECT_TRUE(rows[1].deleteMark.isEmpty());
    // In a limited type-7 grid, column 4 feeds count1 and column 5 the stock.
    const QList<RecordRowValues> limited = readRecordGrid(grid(7, 1, {{"1", "A", "1", "2", "3", "9999", ""}}));
    EXPECT_EQ(limited[0].count1, 3);
    EXPECT_EQ(limited[0].stock, 9999);
}
