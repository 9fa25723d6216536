// The database wizard's path (its table of stages on the kit's walk) and captions.
#include "dbsi/wizardflow.h"
#include "dbsi/wizardsession.h"
#include "dbsi/wizardtexts.h"
#include "tests/support/dbsifixtures.h"
#include "tests/support/numberedshell.h"
#include "tests/support/testfolder.h"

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

// A session standing on the identity page, its path as the walk's fields say.
struct Walk {
    DatabaseWizardSession s;
    explicit Walk(int taskType, bool writeSupplement = false, DatabaseWizardMode mode = DatabaseWizardMode::Create)
        : s(context(), mode)
    {
        s.flow.mode = mode;
        s.flow.taskType = taskType;
        s.flow.writeSupplement = writeSupplement;
        s.flow.walk.restart(s);
    }
    static DatabaseWizardContext context()
    {
        DatabaseWizardContext c;
        c.Shell = &shell();
        return c;
    }
    void forward() { s.flow.walk.forward(s); }
    void enter(WizardStage st) { ASSERT_TRUE(s.flow.walk.enter(st, s)); }
    QString caption() const { return s.flow.caption("T", shell()); }
    // Walks forward from step 1 and records each caption until the summary.
    QStringList forwardCaptions()
    {
        QStringList out{caption()};
        for (int guard = 0; guard < 20 && s.flow.step() != 6; ++guard) {
            forward();
            out << caption();
        }
        return out;
    }
};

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
    for (const auto &c : cases)
        EXPECT_EQ(Walk(c.type).forwardCaptions(), c.captions) << c.type;
    // Type 4 with both files: the point-count stage at step 4, then step 5.
    EXPECT_EQ(Walk(4, true).forwardCaptions(), (QStringList{"T (Step 1)", "T (Step 2 of 5)", "T (Step 3 of 5)",
                                                            "T (Step 4 of 5)", "T (Step #10 of 5)", "T (Step 5 of 5)", "T"}));
    // Import of both files: the supplement import stage at step 2.
    EXPECT_EQ(Walk(4, true, DatabaseWizardMode::Import).forwardCaptions().mid(1, 3),
              (QStringList{"T (Step 2 of 5)", "T (Step #9 of 5)", "T (Step 3 of 5)"}));
    // Distribution kinds 2 and 4: one grid each at step 4 (the grid repeats),
    // the trimmed stage word.
    Walk dist(5);
    dist.s.flow.kindsWithRecords = {2, 4};
    dist.s.flow.currentKind = 2;
    dist.s.kindCounts = {0, 1, 0, 1, 0};
    EXPECT_EQ(dist.forwardCaptions().mid(3), (QStringList{"T (Step #11 of 5)", "T (Step expo of 5)", "T (Step 5 of 5)", "T"}));
}

TEST(WizardFlowBack, FromStepTwoEmptiesOnlyInNewModes)
{
    for (int mode : {1, 2, 3, 4}) {
        Walk w(1, false, DatabaseWizardMode(mode));
        w.s.db.Header.MoneyUnit = QStringLiteral("RUB");
        w.forward();
        ASSERT_EQ(w.s.step(), 2);
        w.s.back();
        EXPECT_EQ(w.s.step(), 1);
        EXPECT_EQ(w.s.db.Header.MoneyUnit.isEmpty(), mode <= 2) << mode;
    }
    // Back from the supplement import stage returns to the database import.
    Walk imp(4, true, DatabaseWizardMode::Import);
    imp.forward();
    imp.forward();
    ASSERT_TRUE(imp.s.flow.supplementImportStage());
    imp.s.db.Header.MoneyUnit = QStringLiteral("RUB");
    imp.s.back();
    EXPECT_EQ(imp.s.step(), 2);
    EXPECT_FALSE(imp.s.flow.supplementImportStage());
    EXPECT_EQ(imp.s.db.Header.MoneyUnit, QStringLiteral("RUB"));
}

TEST(WizardFlowBack, TargetsByTaskType)
{
    using S = WizardStage;
    struct Case { int type; bool supplement; S from; S to; } cases[] = {
        {1, false, S::Summary, S::Records},    {6, false, S::Summary, S::Records},
        {7, false, S::Summary, S::Variants},   {3, false, S::Summary, S::Sales},
        {4, false, S::Summary, S::Variants},   {4, true, S::Summary, S::Sales},
        {4, true, S::Sales, S::PointCounts},   {4, true, S::PointCounts, S::Variants},
        {4, true, S::Variants, S::Records},    {3, false, S::Variants, S::Records},
        {7, false, S::Variants, S::Records},   {2, false, S::Summary, S::KindSummary},
    };
    for (const auto &c : cases) {
        Walk w(c.type, c.supplement);
        w.enter(c.from);
        w.s.back();
        EXPECT_EQ(w.s.flow.stage(), c.to) << c.type << " from " << int(c.from);
        EXPECT_EQ(w.s.flow.pointCountStage(), c.type == 4 && (c.to == S::PointCounts || c.to == S::Sales))
            << c.type << " from " << int(c.from);
    }
    // Back from step 5 of a distribution database returns to the first kind.
    Walk d(2);
    d.s.flow.kindsWithRecords = {1, 3, 5};
    d.enter(WizardStage::KindSummary);
    d.s.flow.currentKind = 5;
    d.s.back();
    EXPECT_EQ(d.s.step(), 4);
    EXPECT_EQ(d.s.flow.currentKind, 1);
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

// Viewing a type-4 database with two stored supplements: after the sale
// prices, the point counts and sale times of each supplement in turn (the
// sale times' Next reads the next supplement and stands on its point counts).
TEST(WizardFlowSupplements, ViewingVisitsEveryStoredSupplementInTurn)
{
    TestFolder folder;
    const DbsiDatabase db = dbsifix::sampleDatabase(4, 0);
    const QString stem = dbsifix::store(folder, db,
                                        {dbsifix::supplement(db, QStringLiteral("01")), dbsifix::supplement(db, QStringLiteral("02"))});
    DatabaseWizardContext c = Walk::context();
    c.ProgramDir = folder.dir();
    c.LanguageSuffix = QStringLiteral("eng");
    c.LocalizationMode = 3;
    c.DecimalSeparator = QLatin1Char(',');
    DatabaseWizardSession s(c, DatabaseWizardMode::View, stem);
    ASSERT_TRUE(s.setUp().ok());
    QList<int> steps{s.step()};
    QList<int> supplements{s.flow.currentSupplement};
    for (int guard = 0; guard < 12 && !s.finished(); ++guard) {
        const Status st = s.next();
        ASSERT_TRUE(st.ok()) << "step " << s.step() << ": " << st.message().toStdString();
        steps << s.step();
        supplements << s.flow.currentSupplement;
    }
    EXPECT_EQ(steps, (QList<int>{1, 2, 3, 4, 4, 5, 4, 5, 6, 6}));
    EXPECT_EQ(supplements, (QList<int>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(s.flow.supplementCount, 2);
}
