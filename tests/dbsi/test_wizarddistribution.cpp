// Distribution pages: counts per kind, numbering across kinds, and the
// summary's reordering of the records by kind.
#include "dbsi/wizarddistribution.h"
#include "tests/support/numberedshell.h"

#include <gtest/gtest.h>

namespace {
// The patterns given here, "#%1" and the space-padded " s%1 ", produce the double spaces expected
// in the full #407 message below.
const ShellTables &shell()
{
    static const ShellTables s = numberedShell("#%1", " s%1 ");
    return s;
}
const QChar sep = QLatin1Char(',');
} // namespace

TEST(WizardDistribution, KindCounts)
{
    const WizardVocabulary v = wizardVocabulary(shell(), 10);
    // A total above 1000 fails with no count focused, while exactly 1000 passes; all zeros focus
    // kind 1; a lone kind-1 count of 3 fails with the focus on kind 2 (#440) until kind 5 adds
    // one; an empty third count focuses kind 3.
    struct Case { std::array<QString, 5> texts; bool ok; const char *message; int focus; } cases[] = {
        {{"0", "0", "0", "0", "0"}, false, "#439", 1},
        {{"1000", "1", "0", "0", "0"}, false, "#407", 0},
        {{"500", "500", "0", "0", "0"}, true, "", 0},
        {{"3", "0", "0", "0", "0"}, false, "#440", 2},
        {{"3", "0", "0", "0", "1"}, true, "", 0},
        {{"0", "0", "", "0", "1"}, false, "", 3},
    };
    for (const auto &c : cases) {
        const KindCountsResult r = checkKindCounts(c.texts, shell(), v);
        EXPECT_EQ(r.check.ok(), c.ok) << c.message;
        EXPECT_EQ(r.check.message().section(' ', 0, 0), QString::fromLatin1(c.message));
        // The kind whose count gets the focus (0: none).
        const int focus = r.check.failure().isAt(DatabaseWizardField::KindCount) ? r.check.failure().row : 0;
        EXPECT_EQ(focus, c.focus) << c.message;
    }
    EXPECT_EQ(checkKindCounts({"1000", "1", "0", "0", "0"}, shell(), v).check.message(), "#407  s72  #801 (> 1000).");
}

TEST(WizardDistribution, GridLayoutAndLimits)
{
    // The stock sits at column 5 for kind 1 and at 12 for kind 5, and kind 3's mark at column 7.
    EXPECT_EQ(kindGridColumns(1).stock, 5);
    EXPECT_EQ(kindGridColumns(3).mark, 7);
    EXPECT_EQ(kindGridColumns(5).stock, 12);
    EXPECT_EQ(kindGridLimit(5, 5, 2, 0), 4);  // a probability
    EXPECT_EQ(kindGridLimit(5, 6, 2, 0), 10); // a value
    EXPECT_EQ(kindGridLimit(2, 3, 5, 0), -1); // no income for type 5
    EXPECT_EQ(kindGridLimit(2, 6, 5, 1), 4);
    EXPECT_EQ(kindGridLimit(2, 7, 5, 1), -1);
}

TEST(WizardDistribution, SummaryOrdersByKindAndNumbersAcrossKinds)
{
    DbsiDatabase db;
    db.Header.TaskType = 5;
    db.Header.DbsiKind = 0;
    // Stored in mixed order: an exponential type, then a fixed one.
    db.Records = {DbsiRecord{"Exp", 10, 0, 0, {}, 0}, DbsiRecord{"Fix", 20, 0, 0, "*", 0}};
    db.Distributions = {DbsiDistribution{3, {1, 2}, 3, 0}, DbsiDistribution{1, {5}, 5, 0}};
    QList<bool> marks{false, false};
    // Kind 1's grid lists "Fix" first, though it is stored second, with its absence mark, numbers
    // its rows from 1 and adds a new row of zeros; kind 3's grid numbers on from 3, so its third
    // row is 5.
    const QList<QStringList> fixed = fillKindGrid(db, marks, 1, 2, 1, sep);
    ASSERT_EQ(fixed.size(), 2);
    EXPECT_EQ(fixed[0][1], "Fix");
    EXPECT_EQ(fixed[0][5], "*");
    EXPECT_EQ(fixed[1][0], "2");
    EXPECT_EQ(fixed[1][2], "0"); // a new row
    const QList<QStringList> expo = fillKindGrid(db, marks, 3, 3, 3, sep);
    EXPECT_EQ(expo[0][0], "3");
    EXPECT_EQ(expo[0][1], "Exp");
    EXPECT_EQ(expo[2][0], "5");

    std::array<QList<QStringList>, 5> grids;
    grids[0] = {{"1", "Fix", "20", "", "5", "*", ""}, {"2", "Fix 2", "21", "", "6", "", "*"}};
    grids[2] = {{"3", "Exp", "10", "", "1", "2", "", ""}};
    // Building the summary rewrites db in kind order: the two kind-1 rows come first and "Exp"
    // moves to index 2 with its kind-3 distribution of mean 3, marks grows to one entry per row,
    // set for the second row whose last cell holds "*", and the record count becomes 3.
    const QList<QStringList> summary = buildDistributionSummary(grids, db, marks, sep, shell());
    ASSERT_EQ(summary.size(), 3);
    EXPECT_EQ(db.Records[0].Description, "Fix");
    EXPECT_EQ(db.Records[0].AbsenceMark, "*");
    EXPECT_EQ(db.Records[2].Description, "Exp");
    EXPECT_EQ(db.Distributions[2].Kind, 3);
    EXPECT_DOUBLE_EQ(db.Distributions[2].Mean, 3);
    EXPECT_EQ(summary[0][4], "#605");
    EXPECT_EQ(summary[1][4], "  s52");
    EXPECT_EQ(summary[2][4], "#985");
    EXPECT_EQ(summary[2][5], "3,00");
    EXPECT_EQ(marks, (QList<bool>{false, true, false}));
    EXPECT_EQ(db.Header.RecordCount, 3);
    // The index maps each kind slot to its records' positions in the reordered list.
    const auto index = kindRecordIndex(db);
    EXPECT_EQ(index[0], (QList<int>{0, 1}));
    EXPECT_EQ(index[2], (QList<int>{2}));
}
