// The database wizard's step machine and captions.
#include "dbsi/wizardflow.h"
#include "dbsi/wizardtexts.h"
#include "tests/support/numberedshell.h"

#include <gtest/gtest.h>

namespace {

ShellTables flowShell()
{
    ShellTables s = numberedShell();
    s.texts[975] = " Step ";
    s.texts[244] = "of";
    s.texts[13] = " expo ";
    return s;
}

const ShellTables &shell()
{
    static const ShellTables s = flowShell();
    return s;
}

// Walks forward from step 1 and records each caption until the summary.
QStringList forwardCaptions(WizardFlow f)
{
    QStringList out{f.caption("T", shell())};
    for (int guard = 0; guard < 20 && f.step != 6; ++guard) {
        f.forward();
        out << f.caption("T", shell());
    }
    return out;
}

} // namespace

TEST(WizardFlowCaptions, StepsPerTaskType)
{
    struct Case { int type; QStringList captions; } cases[] = {
        {1, {"T (Step 1)", "T (Step 2 of 3)", "T (Step 3 of 3)", "T"}},
        {6, {"T (Step 1)", "T (Step 2 of 3)", "T (Step 3 of 3)", "T"}},
        {7, {"T (Step 1)", "T (Step 2 of 4)", "T (Step 3 of 4)", "T (Step 4 of 4)", "T"}},
        {3, {"T (Step 1)", "T (Step 2 of 5)", "T (Step 3 of 5)", "T (Step 4 of 5)", "T (Step 5 of 5)", "T"}},
        {4, {"T (Step 1)", "T (Step 2 of 5)", "T (Step 3 of 5)", "T (Step 4 of 5)", "T"}},
    };
    for (const auto &c : cases) {
        WizardFlow f;
        f.taskType = c.type;
        EXPECT_EQ(forwardCaptions(f), c.captions) << c.type;
    }
    // Type 4 with both files: the point-count stage at step 4, then step 5.
    WizardFlow both;
    both.taskType = 4;
    both.writeSupplement = true;
    EXPECT_EQ(forwardCaptions(both), (QStringList{"T (Step 1)", "T (Step 2 of 5)", "T (Step 3 of 5)", "T (Step 4 of 5)",
                                                  "T (Step #10 of 5)", "T (Step 5 of 5)", "T"}));
    // Import of both files: the supplement import stage at step 2.
    both.mode = DatabaseWizardMode::Import;
    EXPECT_EQ(forwardCaptions(both).mid(1, 3),
              (QStringList{"T (Step 2 of 5)", "T (Step #9 of 5)", "T (Step 3 of 5)"}));
    // Distribution kinds 2 and 4: one grid each at step 4, the trimmed stage word.
    WizardFlow dist;
    dist.taskType = 5;
    dist.kindsWithRecords = {2, 4};
    EXPECT_EQ(forwardCaptions(dist).mid(3), (QStringList{"T (Step #11 of 5)", "T (Step expo of 5)", "T (Step 5 of 5)", "T"}));
}

TEST(WizardFlowBack, FromStepTwoEmptiesOnlyInNewModes)
{
    for (int mode : {1, 2, 3, 4}) {
        WizardFlow f;
        f.mode = DatabaseWizardMode(mode);
        f.forward();
        ASSERT_EQ(f.step, 2);
        EXPECT_EQ(f.back(), mode <= 2) << mode;
        EXPECT_EQ(f.step, 1);
    }
    // Back from the supplement import stage returns to the database import.
    WizardFlow imp;
    imp.mode = DatabaseWizardMode::Import;
    imp.taskType = 4;
    imp.writeSupplement = true;
    imp.forward();
    imp.forward();
    ASSERT_TRUE(imp.supplementImportStage);
    EXPECT_FALSE(imp.back());
    EXPECT_EQ(imp.step, 2);
    EXPECT_FALSE(imp.supplementImportStage);
}

TEST(WizardFlowBack, TargetsByTaskType)
{
    struct Case { int type; bool supplement; int from; bool pointStage; int to; bool toPointStage; } cases[] = {
        {1, false, 6, false, 3, false}, {6, false, 6, false, 3, false}, {7, false, 6, false, 4, false},
        {3, false, 6, false, 5, false}, {4, false, 6, false, 4, false}, {4, true, 6, true, 5, true},
        {4, true, 5, true, 4, true},    {4, true, 4, true, 4, false},   {4, true, 4, false, 3, false},
        {3, false, 4, false, 3, false}, {7, false, 4, false, 3, false}, {2, false, 6, false, 5, false},
    };
    for (const auto &c : cases) {
        WizardFlow f;
        f.taskType = c.type;
        f.writeSupplement = c.supplement;
        f.step = c.from;
        f.pointCountStage = c.pointStage;
        f.back();
        EXPECT_EQ(f.step, c.to) << c.type << " from " << c.from;
        EXPECT_EQ(f.pointCountStage, c.toPointStage) << c.type << " from " << c.from;
    }
    // Back from step 5 of a distribution database returns to the first kind.
    WizardFlow d;
    d.taskType = 2;
    d.kindsWithRecords = {1, 3, 5};
    d.step = 5;
    d.currentKind = 5;
    d.back();
    EXPECT_EQ(d.step, 4);
    EXPECT_EQ(d.currentKind, 1);
}

TEST(WizardFlowSupplements, CorrectionVisitsEverySupplement)
{
    WizardFlow f;
    f.mode = DatabaseWizardMode::Correct;
    f.taskType = 4;
    f.writeSupplement = true;
    f.supplementCount = 3;
    f.step = 5;
    f.pointCountStage = true;
    f.forward();
    EXPECT_EQ(f.step, 4);
    EXPECT_EQ(f.currentSupplement, 1);
    f.forward();
    f.forward();
    EXPECT_EQ(f.currentSupplement, 2);
    f.forward();
    f.forward();
    EXPECT_EQ(f.step, 6);
}

TEST(WizardTexts, ModesAndVocabulary)
{
    EXPECT_EQ(allowedTaskTypes(2), (QList<int>{6, 7}));
    EXPECT_EQ(allowedTaskTypes(9), (QList<int>{4}));
    EXPECT_EQ(allowedTaskTypes(12).size(), 7);
    const WizardVocabulary v = wizardVocabulary(shell(), 9);
    EXPECT_EQ(v.SourceShortName, "s72");
    EXPECT_EQ(v.ModeGroupAbbrev, "s6");
    EXPECT_EQ(v.ModeGroupWord2, "#554");
    EXPECT_EQ(v.ModeGroupName, "#939");
    EXPECT_EQ(wizardTitle(shell(), DatabaseWizardMode::Correct, v), "#297 #939");
    EXPECT_EQ(modeCodeText(11), "4.2.3");
    EXPECT_EQ(centredLeft(427, 101), 376); // 376.5 -> even
    EXPECT_EQ(centredLeft(427, 103), 376); // 375.5 -> even
}
