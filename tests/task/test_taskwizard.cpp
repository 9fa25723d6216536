// The task wizard driven without its window: the option rule, the paths and
// captions, the database list, the checks of every page of task types 1, 6
// and 7, and whole tasks entered and saved.
#include "dbsi/dbsinames.h"
#include "frame/textslot.h"
#include "frame/programcontext.h"
#include "task/solverinputfile.h"
#include "task/tasksaving.h"
#include "task/wizardpassportlines.h"
#include "task/wizardselection.h"
#include "task/wizardsteps.h"
#include "task/wizardvariants.h"
#include "tests/support/numberedshell.h"
#include "tests/support/taskfixtures.h"
#include "tests/support/testfolder.h"
#include "tests/support/unstorabletexts.h"

#include <gtest/gtest.h>

namespace {

// Built on the first call and kept for the whole run; wizard contexts hold pointers to it, so it
// must not be a temporary.
const ShellTables &shell()
{
    static const ShellTables s = numberedShell();
    return s;
}

// Runs one wizard session against a temporary program folder. Members are built in declaration
// order and destroyed in reverse, so the program context exists before the protocol model built
// from it, and the session goes before the protocol and shell its context points to.
struct Wizard {
    TestFolder folder;
    ProgramContext program;
    TaskProtocolModel protocol{program};
    std::unique_ptr<TaskWizardSession> s;
    // A test may point this at another shell and call start again; each new context copies the
    // pointer, so that shell must outlive the session.
    const ShellTables *texts = &shell(); // the shell of the sessions started

    // Mode 12 and a new task unless a test asks otherwise.
    explicit Wizard(qint32 mode = 12, TaskWizardMode wm = TaskWizardMode::NewTask, const QString &stem = {})
    {
        start(mode, wm, stem);
    }
    // Replaces any earlier session; the folder, program and protocol persist, so files and
    // protocol records written before survive a restart, which the correction tests rely on.
    void start(qint32 mode, TaskWizardMode wm = TaskWizardMode::NewTask, const QString &stem = {})
    {
        TaskWizardContext c;
        c.ProgramDir = folder.dir();
        c.LanguageSuffix = QStringLiteral("eng");
        c.ShellFileName = QStringLiteral("Shell (YE 2.2).eng");
        c.LocalizationMode = mode;
        // With a comma separator every number the tests type uses a comma: "7,5" is read as 7.5
        // and grids show zeros as "0,0".
        c.DecimalSeparator = QLatin1Char(',');
        c.Shell = texts;
        c.Protocol = &protocol;
        s = std::make_unique<TaskWizardSession>(c, wm);
        // An empty stem opens a new task; in edit mode it is the task file path without extension.
        // A failed set-up is reported but does not stop the test.
        const Status st = s->setUp(stem);
        EXPECT_TRUE(st.ok()) << st.message().toStdString();
    }
    void writeDatabase(const DbsiDatabase &db, const QString &suffix = QStringLiteral("eng"))
    {
        // The name is derived from the header's cipher, so a database written here is listed under
        // its own cipher; a file whose name and header disagree has to be written by hand.
        folder.write(QStringLiteral("Dbsi/") + dbsiFileName(dbsiCipher(db.Header), suffix), buildDbsiFile(db));
    }
    // The tests expect the step to move only when the returned status is ok; a refusal keeps the
    // current page.
    Status next() { return s->next(); }
    // Identity and options as given; stops on the database page.
    void toDatabase(const OptionAnswers &answers, const QString &code = QStringLiteral("ABC123"))
    {
        // This code is the one the whole-task tests later find in the protocol.
        s->input.identity = {code, QStringLiteral("A task")};
        ASSERT_TRUE(next().ok());
        // Modes that force every option skip the options page, so answers are entered only when
        // that page actually appears.
        if (s->step() == TaskWizardSteps::Options) {
            s->input.options = answers;
            ASSERT_TRUE(next().ok());
        }
        ASSERT_EQ(s->step(), TaskWizardSteps::Database);
    }
    // Leaves Chosen unchanged when no entry has the cipher; if several match, the last one wins.
    void chooseCipher(const QString &cipher)
    {
        for (int i = 0; i < s->dbsiList.size(); ++i)
            if (s->dbsiList[i].Cipher == cipher)
                s->input.database.Chosen = i;
    }
};

OptionAnswers sale() { return {}; }
// Objective 2, the one the exploitation cases use. A positive start turns payback on and becomes
// the start behaviour; zero leaves payback off with start behaviour 1, so exploit(0) and
// exploit(1) differ only in payback.
OptionAnswers exploit(int start)
{
    OptionAnswers a;
    a.Objective = 2;
    a.PaybackConsidered = start > 0;
    a.StartBehaviour = start > 0 ? start : 1;
    return a;
}

// Shorthand for comparing refusal texts; a passing status carries an empty message, as the passing
// cases expect.
QString msg(const Status &st) { return st.message(); }

} // namespace

// ---- option rule --------------------------------------------------------------

TEST(TaskWizardOptions, EveryModeAndAnswerGivesTheTypeAndFieldsOfTheOptionRule)
{
    // One row per mode and answer set, with the seven values the applied options must carry after
    // forcing.
    struct Case {
        qint32 mode;
        OptionAnswers answers;
        qint32 type, exploitation, saleMode, saleTerm, units, payback;
        bool explicitVariants;
    };
    // Positional initialisers follow the member order of OptionAnswers; reordering its members
    // silently changes what these cases test.
    OptionAnswers yield2{1, true, 1, 1, 1, 0, false, 1};
    OptionAnswers piece{1, true, 2, 2, 1, 1, false, 1};
    OptionAnswers lot{1, true, 2, 1, 2, 2, false, 1};
    OptionAnswers exploitYield{2, true, 1, 1, 1, 0, true, 2};
    // Forcing runs before the answers are applied: modes 1, 3, 5 and 7 yield type 1 whether the
    // answers were sale, piece or exploitation, and mode 2 yields type 6 even from sale answers.
    const Case cases[] = {
        // Modes that force everything.
        {1, exploit(2), 1, -1, -1, -1, -1, -1, true},
        {3, piece, 1, -1, -1, -1, -1, -1, true},
        {5, sale(), 1, -1, -1, -1, -1, -1, true},
        {7, exploit(0), 1, -1, -1, -1, -1, -1, true},
        {10, sale(), 2, -1, 1, -1, -1, -1, false},
        {11, sale(), 5, 3, -1, -1, -1, -1, false},
        // Modes of exploitation: the panel decides 6 or 7.
        {2, exploit(0), 6, 0, -1, -1, -1, -1, true},
        {4, exploit(1), 7, 1, -1, -1, -1, -1, true},
        {8, exploit(2), 7, 2, -1, -1, -1, -1, true},
        {2, sale(), 6, 0, -1, -1, -1, -1, true}, // forced objective 2 whatever was clicked
        // Modes 6 and 9: sale by yield with the user's term and payback.
        {6, piece, 3, -1, 2, 2, 1, 1, true},
        {6, lot, 3, -1, 2, 1, 1, 2, true},
        {9, piece, 4, -1, 2, 2, 2, 1, true},
        // Mode 12: every answer counts.
        {12, sale(), 1, -1, -1, -1, -1, -1, true},
        {12, yield2, 2, -1, 1, -1, -1, -1, false},
        {12, piece, 3, -1, 2, 2, 1, 1, true},
        {12, lot, 4, -1, 2, 1, 2, 2, true},
        {12, exploitYield, 5, 3, -1, -1, -1, -1, false},
        {12, exploit(0), 6, 0, -1, -1, -1, -1, true},
        {12, exploit(1), 7, 1, -1, -1, -1, -1, true},
        {12, exploit(2), 7, 2, -1, -1, -1, -1, true},
    };
    for (const Case &c : cases) {
        // A copy per case, because forcing rewrites the answers in place.
        OptionAnswers a = c.answers;
        forceOptionsByMode(c.mode, a);
        const AppliedOptions o = applyOptionAnswers(a);
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " type " << c.type);
        EXPECT_EQ(o.TaskType, c.type);
        EXPECT_EQ(o.ExploitationVariant, c.exploitation);
        EXPECT_EQ(o.SaleMode, c.saleMode);
        EXPECT_EQ(o.SaleTermAccounting, c.saleTerm);
        EXPECT_EQ(o.UnitsPerRequest, c.units);
        EXPECT_EQ(o.PaybackVariant, c.payback);
        EXPECT_EQ(o.ExplicitVariants, c.explicitVariants);
        TaskHeader h;
        // Stored into a fresh header; the task type is set by hand before the rule check, so the
        // rule sees exactly the applied values.
        storeAppliedOptions(o, h);
        h.TaskType = o.TaskType;
        EXPECT_TRUE(satisfiesOptionRule(h));
        // Depends only on the mode: forcing all options holds for modes 1, 3, 5, 7, 10 and 11 and
        // for no other mode in the table.
        EXPECT_EQ(modeForcesAllOptions(c.mode), QList<int>({1, 3, 5, 7, 10, 11}).contains(c.mode));
    }
}

// The answers are changed step by step, so each block relies on the state the one before left.
TEST(TaskWizardOptions, QuestionsAndPromptsFollowTheAnswers)
{
    OptionAnswers a;
    OptionForcing none;
    // Mode 12, sale by yield with payback of the owned sources: no count, no credit.
    a = {1, true, 2, 1, 2, 2, false, 1};
    OptionVisibility v = optionVisibility(12, none, a);
    EXPECT_TRUE(v.SaleMode && v.SaleTermAccounting && v.PaybackVariant && v.UnitsPerRequest);
    EXPECT_FALSE(v.VariantCountPrompt);
    EXPECT_FALSE(v.CreditRatePrompt);
    // Switching to sale after a term: type 2, credit asked again.
    a.SaleMode = 1;
    a.PaybackVariant = 0;
    v = optionVisibility(12, none, a);
    EXPECT_FALSE(v.SaleTermAccounting);
    EXPECT_FALSE(v.VariantCountPrompt);
    EXPECT_TRUE(v.CreditRatePrompt);
    // Exploitation with growing income: count shown; with a random start: not.
    a = exploit(1);
    v = optionVisibility(12, none, a);
    EXPECT_TRUE(v.ExploitationPanel && v.StartBehaviour && v.VariantCountPrompt);
    a.StartBehaviour = 2;
    EXPECT_FALSE(optionVisibility(12, none, a).VariantCountPrompt);
    // Mode 6 hides the sale-mode and units questions and moves the term question.
    OptionAnswers m6;
    // Forcing both rewrites the answers and returns what it forced; the visibility call needs
    // both.
    const OptionForcing f6 = forceOptionsByMode(6, m6);
    const OptionVisibility v6 = optionVisibility(6, f6, m6);
    EXPECT_FALSE(v6.Objective || v6.VariableYield || v6.SaleMode || v6.UnitsPerRequest);
    EXPECT_TRUE(v6.SaleTermAccounting && v6.PaybackVariant && f6.SaleTermLeft);
}

// ---- paths, captions and Back -------------------------------------------------

TEST(TaskWizardPath, CaptionNumbersAndBackFollowThePathOfTheTaskType)
{
    // path holds step numbers in the session's order; numbers holds the caption number expected on
    // each of those steps.
    struct Case {
        qint32 mode;
        int type;
        QList<int> path;
        QStringList numbers; // caption number per step of the path
    };
    // Steps 2 to 6 and 9 to 11 are common; type 7 alone adds step 7, its table-function page, so
    // its captions run to 8. Numbers follow the step, not the position: in mode 3 the database
    // page, second on the path, still reads 3.
    const Case cases[] = {
        {12, 1, {2, 3, 4, 5, 6, 9, 10, 11}, {"1", "2", "3", "4", "5", "6", "7", ""}},
        {12, 6, {2, 3, 4, 5, 6, 9, 10, 11}, {"1", "2", "3", "4", "5", "6", "7", ""}},
        {12, 7, {2, 3, 4, 5, 6, 7, 9, 10, 11}, {"1", "2", "3", "4", "5", "6", "7", "8", ""}},
        // Mode 3 forces every option: no options page, the numbers stay.
        {3, 1, {2, 4, 5, 6, 9, 10, 11}, {"1", "3", "4", "5", "6", "7", ""}},
        {4, 7, {2, 3, 4, 5, 6, 7, 9, 10, 11}, {"1", "2", "3", "4", "5", "6", "7", "8", ""}},
    };
    // Each step is shown directly, its caption checked, then Back pressed; from the first step
    // Back is disabled and the step stays put, hence the qMax.
    for (const Case &c : cases) {
        Wizard w(c.mode);
        w.s->workingTaskType = c.type;
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " type " << c.type);
        ASSERT_EQ(w.s->path(), c.path);
        for (int i = 0; i < c.path.size(); ++i) {
            w.s->showStep(c.path[i]);
            EXPECT_EQ(w.s->captionNumber(), c.numbers[i]) << "step " << c.path[i];
            EXPECT_EQ(w.s->backEnabled(), i > 0);
            w.s->back();
            EXPECT_EQ(w.s->step(), c.path[qMax(0, i - 1)]);
        }
        // The summary caption carries no page number.
        w.s->showStep(TaskWizardSteps::Summary);
        EXPECT_EQ(w.s->caption(), QStringLiteral("#88"));
    }
}

TEST(TaskWizardPath, ModeThreeSkipsTheOptionsPageForwardAndBack)
{
    Wizard w(3);
    // Typed in lower case, the code is expected in capitals in the header.
    w.s->input.identity = {QStringLiteral("abc123"), QStringLiteral("Name")};
    ASSERT_TRUE(w.next().ok());
    EXPECT_EQ(w.s->step(), TaskWizardSteps::Database);
    EXPECT_EQ(w.s->workingTaskType, 1);
    EXPECT_EQ(w.s->task.Header.TaskCode, QStringLiteral("ABC123"));
    // The database page is the second one shown, yet its caption carries 3, the number it has in
    // the full path.
    EXPECT_EQ(w.s->caption(), QStringLiteral("#88 (#975 3)"));
    w.s->back();
    EXPECT_EQ(w.s->step(), TaskWizardSteps::Identity);
    EXPECT_EQ(w.s->caption(), QStringLiteral("#88 (#975 1)"));
    EXPECT_FALSE(w.s->backEnabled());
}

// Answers clicked on the options page but left by Back are not applied; coming forward again, the
// page shows the answers last applied, here those of exploit(1).
TEST(TaskWizardPath, BackToIdentityAndForwardRestoresTheLastAppliedOptions)
{
    Wizard w(12);
    w.toDatabase(exploit(1));
    EXPECT_EQ(w.s->workingTaskType, 7);
    w.s->back(); // options page
    w.s->input.options = sale(); // clicked, never applied
    w.s->back(); // identity page
    ASSERT_TRUE(w.next().ok());
    EXPECT_EQ(w.s->step(), TaskWizardSteps::Options);
    EXPECT_EQ(w.s->input.options.Objective, 2);
    EXPECT_TRUE(w.s->input.options.PaybackConsidered);
}

TEST(TaskWizardPath, ANewTaskStartsClearedOnThePageOne)
{
    Wizard w(4);
    const TaskHeader &h = w.s->task.Header;
    // A new task's header starts at these values, with its own localization mode still 0 although
    // the session runs in mode 4.
    EXPECT_EQ(h.LocalizationMode, 0);
    EXPECT_EQ(h.Objective, 1);
    EXPECT_EQ(h.RevenueDistribution, 1);
    EXPECT_EQ(h.SaleMode, 0);
    EXPECT_EQ(h.PaybackVariant, 0);
    EXPECT_TRUE(w.s->caption().endsWith(QStringLiteral(" 1)")));
    EXPECT_EQ(w.s->words.SourceShortName, QStringLiteral("s53"));
    EXPECT_EQ(w.s->words.ModeGroupAbbrev, QStringLiteral("s5"));
}

// ---- identity page ------------------------------------------------------------------

// The captions of the lines the pages repeat about the task and of the
// summary start with a capital in either shell, whatever words they are
// composed of, for every mode.
TEST(TaskWizardPath, PassportAndSummaryCaptionsStartWithACapital)
{
    // One folder and protocol serve every session; the shells are loaded from the built shell
    // files of each language, not the numbered test shell.
    TestFolder folder;
    ProgramContext program;
    TaskProtocolModel protocol{program};
    for (const char *suffix : {"eng", "rus"}) {
        const QString lang = QString::fromLatin1(suffix);
        const Result<ShellTables> shell = LoadLanguageShell(builtShellPath(lang), lang);
        ASSERT_TRUE(shell.ok());
        for (qint32 mode = 1; mode <= kModeCount; ++mode) {
            SCOPED_TRACE(lang.toStdString() + " mode " + std::to_string(mode));
            TaskWizardContext c;
            c.ProgramDir = folder.dir();
            c.LanguageSuffix = lang;
            c.ShellFileName = kShellFilePrefix + lang;
            c.LocalizationMode = mode;
            c.DecimalSeparator = QLatin1Char(',');
            c.Shell = &*shell;
            c.Protocol = &protocol;
            TaskWizardSession s(c, TaskWizardMode::NewTask);
            ASSERT_TRUE(s.setUp().ok());
            // Only the task types the mode allows are checked, each through its passport lines and
            // summary lines.
            for (qint32 type : taskTypesOfMode(mode)) {
                s.workingTaskType = type;
                for (const PassportLine &line : passportLines(s, 3) + summaryLines(s))
                    EXPECT_TRUE(line.caption.front().isUpper()) << line.caption.toStdString();
            }
        }
    }
}

TEST(TaskWizardIdentity, CodeNameAndUniquenessChecks)
{
    // One solved task with code TAKEN1, the code the uniqueness cases collide with.
    QList<TaskProtocolRecord> protocol(1);
    protocol[0].Code = QStringLiteral("TAKEN1");
    protocol[0].Status = TaskSolved;
    struct Case {
        QString code, name;
        bool correction;
        QString message; // "" passes
        std::optional<TaskIdentityField> focus;
    };
    // Each case gives the expected message and the field the failure points at; an empty message
    // pairs with no field. Codes of five and of seven characters get the same message, so a code
    // must be exactly six long.
    const Case cases[] = {
        {"ABC12", "Name", false, "#403.", TaskIdentityField::Code},
        {"ABC1234", "Name", false, "#403.", TaskIdentityField::Code},
        {"ABC 12", "Name", false, "#1451.", TaskIdentityField::Code},   // pasted blank
        {"ABC\u042112", "Name", false, "#1451.", TaskIdentityField::Code}, // pasted Cyrillic letter
        {"ABC-12", "", false, "#1451.", TaskIdentityField::Code},       // the code is checked first
        {"ABC123", "", false, "#75.", TaskIdentityField::Name},
        {"ABC123", "   ", false, "", {}},                  // blanks pass
        {"ABC123", "Name \u4e2d", false, "#1452.", TaskIdentityField::Name},
        {"TAKEN1", "Name", false, "#918. #61.", TaskIdentityField::Code},
        {"taken1", "Name", false, "#918. #61.", TaskIdentityField::Code}, // shown and compared in capitals
        {"TAKEN1", "Name", true, "", {}},                  // correcting that very task
        {"abc123", "Name", false, "", {}},
    };
    for (const Case &c : cases) {
        const Status st = checkTaskIdentity({c.code, c.name}, c.correction, protocol, shell());
        SCOPED_TRACE(c.code.toStdString() + " / " + c.name.toStdString());
        EXPECT_EQ(st.message(), c.message);
        EXPECT_EQ(st.failure().fieldOf<TaskIdentityField>(), c.focus);
    }
    // A name the task file cannot keep; one it keeps passes.
    for (const QString &name : slottexts::unstorable()) {
        const Status st = checkTaskIdentity({QStringLiteral("ABC123"), name}, false, protocol, shell());
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(st.message(), QStringLiteral("#1452."));
        EXPECT_TRUE(st.failure().isAt(TaskIdentityField::Name));
    }
    EXPECT_TRUE(checkTaskIdentity({QStringLiteral("ABC123"), slottexts::storable()}, false, protocol, shell()).ok());
    // Names up to 55 characters come back as they are; a 70-character name keeps its first 55 and
    // gains " ...".
    EXPECT_EQ(shortenedTaskName(QString(55, QLatin1Char('n'))), QString(55, QLatin1Char('n')));
    EXPECT_EQ(shortenedTaskName(QString(70, QLatin1Char('n'))), QString(55, QLatin1Char('n')) + QStringLiteral(" ..."));
}

// ---- database page ----------------------------------------------------------------

TEST(TaskWizardDatabase, TheListTakesTheTypesFilesOfTheLanguageAndModeAndSkipsDamagedOnes)
{
    // The list keeps databases of the session's language, localization mode, working task type and
    // requested kind, and drops files that cannot be read.
    Wizard w(12);
    // A fixture database of the given type with its kind, code and localization mode overridden.
    auto db = [](int type, int kind, const char *code, int mode) {
        DbsiDatabase d = makeTaskFixture(type).Database;
        d.Header.DbsiKind = kind;
        d.Header.Code = QString::fromLatin1(code);
        d.Header.LocalizationMode = mode;
        return d;
    };
    // Type 1, kind 1, mode 1: listed as 11_001 in the cases below.
    w.writeDatabase(db(1, 1, "001", 1));
    // Type 1, kind 0, mode 3: listed as 10_002.
    w.writeDatabase(db(1, 0, "002", 3));
    // Written with the Russian suffix, so this English session never lists it.
    w.writeDatabase(db(1, 0, "003", 1), QStringLiteral("rus"));
    // A type 6 database, never listed while the working task type is 1.
    w.writeDatabase(db(6, 0, "004", 1));
    // Twenty bytes under a database name: unreadable, and absent from every list.
    w.folder.write(QStringLiteral("Dbsi/10_005_dbsi_eng.dat"), QByteArray(20, '\x01'));
    struct Case {
        qint32 mode;
        qint32 kind;
        QStringList ciphers;
    };
    // Kind -1 keeps both kinds; mode 12 keeps the databases of modes 1 and 3, modes 1 and 3 keep
    // only their own, and mode 5 keeps none.
    const Case cases[] = {
        {12, -1, {"10_002", "11_001"}},
        {12, 0, {"10_002"}},
        {12, 1, {"11_001"}},
        {1, -1, {"11_001"}},
        {3, -1, {"10_002"}},
        {5, -1, {}},
    };
    for (const Case &c : cases) {
        // The mode is changed on the live session rather than by starting a new one, and the list
        // is rebuilt for each case.
        w.s->context.LocalizationMode = c.mode;
        w.s->workingTaskType = 1;
        buildDbsiChoiceList(*w.s, c.kind);
        QStringList got;
        for (const DbsiListEntry &e : w.s->dbsiList)
            got << e.Cipher;
        EXPECT_EQ(got, c.ciphers) << "mode " << c.mode << " kind " << c.kind;
        // The choice list always holds one item more than the listed databases.
        EXPECT_EQ(dbsiChoiceItems(*w.s).size(), c.ciphers.size() + 1);
    }
}

TEST(TaskWizardDatabase, ChecksOfTheChoiceTheRateAndTheCount)
{
    Wizard w(12);
    TaskFixture f = makeTaskFixture(1);
    w.writeDatabase(f.Database);
    // A file named under another cipher than its header's.
    DbsiDatabase wrong = f.Database;
    wrong.Header.Code = QStringLiteral("006");
    w.folder.write(QStringLiteral("Dbsi/11_005_dbsi_eng.dat"), buildDbsiFile(wrong));
    w.toDatabase(sale());
    EXPECT_EQ(msg(w.next()), QStringLiteral("#392 #272, #970."));
    w.chooseCipher(QStringLiteral("11_005"));
    Status st = w.next();
    // The refusal names the file as written and the cipher read from its header.
    EXPECT_EQ(msg(st), QStringLiteral("#476 \"11_005_dbsi_eng.dat\" #141 s3. #122: \"11_006\"."));
    // The header's cipher becomes the working cipher even though the choice was refused.
    EXPECT_EQ(w.s->workingDbsiCipher, QStringLiteral("11_006"));
    // From here the valid database is chosen, so each case below fails only on its rate or its
    // count.
    w.chooseCipher(QStringLiteral("11_001"));
    struct Case {
        QString rate, count, message;
        TaskDatabaseField focus;
    };
    // An unreadable rate or an empty count refuses with no message but still points at its field;
    // rates of -1 and 100,5 are out of range, and so are counts of 0 and 11.
    const Case cases[] = {
        {"x", "2", "", TaskDatabaseField::CreditRate},
        {"-1", "2", "#1455.", TaskDatabaseField::CreditRate},
        {"100,5", "2", "#1455.", TaskDatabaseField::CreditRate},
        {"5", "", "", TaskDatabaseField::VariantCount},
        {"5", "0", "#430.", TaskDatabaseField::VariantCount},
        {"5", "11", "#821 (> 10).", TaskDatabaseField::VariantCount},
    };
    // Each refused case leaves the session on the database page, so every case starts from the
    // same place.
    for (const Case &c : cases) {
        w.s->input.database.CreditRate = c.rate;
        w.s->input.database.VariantCount = c.count;
        st = w.next();
        EXPECT_EQ(msg(st), c.message) << c.rate.toStdString() << " " << c.count.toStdString();
        EXPECT_TRUE(st.failure().isAt(c.focus));
        EXPECT_EQ(w.s->step(), TaskWizardSteps::Database);
    }
    // A limited database, correction asked with three variants: notice, no correction.
    w.s->input.database.CreditRate = QStringLiteral("7,5");
    w.s->input.database.VariantCount = QStringLiteral("3");
    w.s->input.database.CorrectionYes = true;
    ASSERT_TRUE(w.next().ok());
    EXPECT_EQ(w.s->step(), TaskWizardSteps::Variants);
    EXPECT_EQ(w.s->takeNotices(), QStringList{QStringLiteral("#219 s3 #547.")});
    // Correction was asked, but on this limited database the header stores 0 and a notice is
    // queued instead.
    EXPECT_EQ(w.s->task.Header.DbsiCorrection, 0);
    EXPECT_DOUBLE_EQ(w.s->task.Header.CreditRate, 7.5);
    EXPECT_EQ(w.s->task.InvestmentVariants.size(), 3);
    // The third row starts as two zero cells written with the session's separator.
    EXPECT_EQ(w.s->input.variants.Grid.value(2), (QStringList{QStringLiteral("0,0"), QStringLiteral("0,0")}));
    EXPECT_EQ(w.s->page(), TaskPage::VariantGrid);
    EXPECT_EQ(w.s->caption(), QStringLiteral("#88 (#975 4)"));
}

TEST(TaskWizardDatabase, ADamagedDatabaseAndADistributionDatabaseWithoutKindsAreRefused)
{
    Wizard w(12);
    TaskFixture f = makeTaskFixture(1);
    QByteArray bytes = buildDbsiFile(f.Database);
    // The last ten bytes are cut, and the file is written under the name 11_001 the fixture's
    // database would have.
    bytes.chop(10);
    w.folder.write(QStringLiteral("Dbsi/11_001_dbsi_eng.dat"), bytes);
    w.toDatabase(sale());
    w.chooseCipher(QStringLiteral("11_001"));
    const Status st = w.next();
    EXPECT_FALSE(st.ok());
    // The refusal keeps the page and points at the database list.
    EXPECT_TRUE(st.failure().isAt(TaskDatabaseField::DatabaseList));
    EXPECT_EQ(w.s->step(), TaskWizardSteps::Database);
}

// ---- key filter ---------------------------------------------------------------------

TEST(TaskWizardKeys, NumericKeyFilterTable)
{
    // Each case gives the field, the current text, the selection, the caret, the key and whether
    // it is accepted.
    struct Case {
        const NumericField *field;
        QString text;
        int selStart, selLength, caret;
        QChar key;
        bool accepted;
    };
    // Backspace, accepted wherever the result stays valid.
    const QChar bs(8);
    // The key is judged on the text it would produce: "10" plus 1 would be 101, above 100, and is
    // refused, while "10" plus 0 makes 100 and passes. The variant count refuses "11", the payback
    // value count takes only 1 to 5 as a first digit, the scale refuses "100", and a code takes a
    // Latin letter but refuses a hyphen.
    const Case cases[] = {
        {numericField(TaskDatabaseField::CreditRate), "12,34", 3, 2, 5, '5', true},   // selection replaced: 12,5
        {numericField(TaskDatabaseField::CreditRate), "12,3", 4, 0, 4, '4', true},
        {numericField(TaskDatabaseField::CreditRate), "12,34", 5, 0, 5, '5', false},  // third decimal
        {numericField(TaskDatabaseField::CreditRate), "10", 2, 0, 2, '1', false},     // 101 > 100
        {numericField(TaskDatabaseField::CreditRate), "10", 2, 0, 2, '0', true},      // 100
        {numericField(TaskDatabaseField::CreditRate), "", 0, 0, 0, '-', false},
        {numericField(TaskDatabaseField::CreditRate), "1", 1, 0, 1, bs, true},
        {numericField(TaskDatabaseField::CreditRate), "1", 1, 0, 1, 'a', false},
        {numericField(VariantGridField::Coefficient), "0,5", 0, 3, 0, '1', false}, // caret: 10,5 > 1
        {numericField(VariantGridField::Coefficient), "", 0, 0, 0, '1', true},
        {numericField(VariantGridField::Coefficient), "0,12", 4, 0, 4, '5', true}, // caret rule: decimals free
        {numericField(TaskDatabaseField::VariantCount), "", 0, 0, 0, '0', true},
        {numericField(TaskDatabaseField::VariantCount), "1", 1, 0, 1, '1', false},     // 11
        {numericField(TaskDatabaseField::VariantCount), "1", 1, 0, 1, ',', false},
        {numericField(RiskLimitField::ReductionCount), "1", 1, 0, 1, '5', true},
        {numericField(PaybackField::ValueCount, true), "", 0, 0, 0, '0', false},
        {numericField(PaybackField::ValueCount, true), "", 0, 0, 0, '6', false},
        {numericField(PaybackField::ValueCount, true), "", 0, 0, 0, '5', true},
        {numericField(TaskTactField::Scale), "9", 1, 0, 1, '9', true},
        {numericField(TaskTactField::Scale), "10", 2, 0, 2, '0', false},    // below 100
        {numericField(PaybackField::RangeMax, true), "1", 1, 0, 1, '0', false},     // coefficient sweep: at most 1
        {numericField(PaybackField::RangeMax, false), "1", 1, 0, 1, '0', true},     // period sweep
        {numericField(PaybackField::Fixed, false), "1", 1, 0, 1, '0', false},    // period sweep: coefficient fixed
        {numericField(TaskIdentityField::Code), "", 0, 0, 0, 'q', true},
        {numericField(TaskIdentityField::Code), "", 0, 0, 0, '-', false},
        {numericField(TaskIdentityField::Code), "", 0, 0, 0, QChar(0x0416), false},
    };
    for (const Case &c : cases) {
        // Stops on a field without a descriptor before it is dereferenced.
        ASSERT_NE(c.field, nullptr);
        EXPECT_EQ(numericKeyAccepted(*c.field, c.text, c.selStart, c.selLength, c.caret, c.key, QLatin1Char(',')), c.accepted)
            << "\"" << c.text.toStdString() << "\" + " << QString(c.key).toStdString();
    }
    // A variant grid cell holds at most twelve characters: eleven plus a key pass, and at twelve
    // even backspace is refused.
    EXPECT_TRUE(variantGridKeyAccepted(QString(11, QLatin1Char('1')), QLatin1Char('1')));
    EXPECT_FALSE(variantGridKeyAccepted(QString(12, QLatin1Char('1')), QLatin1Char('1')));
    EXPECT_FALSE(variantGridKeyAccepted(QString(12, QLatin1Char('1')), QChar(8)));
}

TEST(TaskWizardKeys, SelectionGridRules)
{
    // Type 7 puts the mark in column 5; the minimum and the admissible count follow it.
    const SelectionGridLayout l = simpleSelectionLayout(7);
    EXPECT_EQ(l.markColumn, 5);
    // The mark column takes no typed key at all, not even backspace.
    EXPECT_FALSE(selectionKeyAccepted(l, 5, false, true, "", QChar(8))); // mark column
    EXPECT_TRUE(selectionKeyAccepted(l, 6, false, true, "12", QLatin1Char('3')));
    EXPECT_FALSE(selectionKeyAccepted(l, 6, false, true, "123", QLatin1Char('4')));
    EXPECT_TRUE(selectionKeyAccepted(l, 6, false, true, "123", QChar(8)));
    // The count column holds at most three characters, yet backspace and QChar(22) are still
    // accepted at that limit.
    EXPECT_TRUE(selectionKeyAccepted(l, 6, false, true, "123", QChar(22)));
    EXPECT_TRUE(selectionKeyAccepted(l, 7, false, true, "a", QLatin1Char('b'))); // letters within the limit
    EXPECT_FALSE(selectionKeyAccepted(l, 6, true, true, "", QLatin1Char('1')));  // unavailable row
    EXPECT_FALSE(selectionKeyAccepted(l, 2, false, true, "", QLatin1Char('1')));  // fixed column

    // Three rows of eight empty cells; the middle row is unavailable.
    TaskGridState g;
    g.rows = {QStringList(8), QStringList(8), QStringList(8)};
    g.unavailable = {false, true, false};
    // Toggling sets "*" and toggling again clears it; on an unavailable row it refuses and returns
    // false.
    EXPECT_TRUE(toggleSelectionMark(g, l, 0, 5));
    EXPECT_EQ(g.rows[0][5], QStringLiteral("*"));
    EXPECT_TRUE(toggleSelectionMark(g, l, 0, 5));
    EXPECT_EQ(g.rows[0][5], QString());
    EXPECT_FALSE(toggleSelectionMark(g, l, 1, 5));
    // Selecting all marks only the available rows, so three rows give two marks; clearing removes
    // every mark, even one set by hand on the unavailable row.
    applySelectAll(g, l, true);
    EXPECT_EQ(g.rows[0][5] + g.rows[1][5] + g.rows[2][5], QStringLiteral("**"));
    g.rows[1][5] = QStringLiteral("*");
    applySelectAll(g, l, false);
    EXPECT_EQ(g.rows[0][5] + g.rows[1][5] + g.rows[2][5], QString());
}

// ---- investment variants --------------------------------------------------------

TEST(TaskWizardVariants, MoneyChecksRunAtNextWhateverWasPasted)
{
    // Row 0 is always a valid {1, 1}; only row 1 varies, so every refusal must point at row 1 of
    // the grid.
    struct Case {
        int type;
        double own, credit;
        QString message;
    };
    // Own funds of -0.00000001 are refused as negative, while for type 6 own funds of 0.000000005
    // are refused like zero funds. For type 1, 60000000 plus 40000000 passes; type 6 refuses the
    // same with 0.01 more credit.
    const Case cases[] = {
        {1, -0.00000001, 5, "#457."},
        {1, 5, -1, "#455."},
        {1, 0, 0, "#434."},
        {6, 0.000000005, 0, "#434."},
        {1, 60000000, 40000000, ""},
        {6, 60000000, 40000000.01, "#817."},
        {7, 0, 0, "#435 s21."},
        {7, -5, 10, "#458 s21."},
        {7, 5, -1, "#455."},
        {7, 100000000, 0.5, "#818 s21 (#807)."},
        {7, 1, 0, ""},
    };
    for (const Case &c : cases) {
        Wizard w(12);
        w.s->workingTaskType = c.type;
        // The header matches the option table above: objective 1 only for type 1, exploitation
        // variant 1 for type 7, 0 for type 6, -1 otherwise.
        w.s->task.Header.Objective = c.type == 1 ? 1 : 2;
        w.s->task.Header.ExploitationVariant = c.type == 7 ? 1 : c.type == 6 ? 0 : -1;
        w.s->task.Header.PaybackVariant = -1;
        w.s->task.InvestmentVariants = {{1, 1}, {c.own, c.credit}};
        const Status st = checkVariantMoney(*w.s);
        EXPECT_EQ(st.message(), c.message) << "type " << c.type << " " << c.own << " " << c.credit;
        // Only refusals carry a field and row to check.
        if (!st.ok()) {
            EXPECT_TRUE(st.failure().isAt(VariantGridField::Grid));
            EXPECT_EQ(st.failure().row, 1);
        }
    }
}

TEST(TaskWizardVariants, GridCellsAndPaybackFieldsAreReadAndChecked)
{
    Wizard w(12);
    w.s->workingTaskType = 7;
    TaskHeader &h = w.s->task.Header;
    h.Objective = 2;
    h.ExploitationVariant = 2;
    h.PaybackVariant = -1;
    w.s->task.InvestmentVariants.resize(2);
    // The second row's credit cell is unreadable.
    w.s->input.variants.Grid = {{"1", "2"}, {"3", "x"}};
    Status st = readVariantGrid(*w.s);
    EXPECT_EQ(st.message(), QStringLiteral("#475."));
    EXPECT_EQ(st.failure().row, 1);
    // Cells are read in order into the task, so the own funds of row 1 are already stored when its
    // credit cell fails.
    EXPECT_DOUBLE_EQ(w.s->task.InvestmentVariants[1].OwnFunds, 3); // read before the failure

    struct Case {
        QString max, min, count, fixed, message;
        std::optional<PaybackField> focus;
    };
    // A maximum of exactly 1 passes, 0 and 1,5 do not; a value count must lie from 1 to 5; a count
    // of 1 needs a range of one value, 0,5 to 0,5, and that range with count 3 is refused; a fixed
    // value of 0 is refused. An empty maximum refuses silently with the focus on it.
    const Case cases[] = {
        {"0,9", "0,5", "5", "12", "", {}},
        {"1", "0,5", "2", "12", "", {}},                       // a coefficient of exactly 1
        {"", "0,5", "2", "12", "", PaybackField::RangeMax},
        {"0", "0,5", "2", "12", "#441.", PaybackField::RangeMax},
        {"1,5", "0,5", "2", "12", "#820 (> 1).", PaybackField::RangeMax},
        {"0,9", "0,5", "6", "12", "#461 (< 1 #246 > 5).", PaybackField::ValueCount},
        {"0,9", "0,5", "1", "12", "#508 (#587).", PaybackField::RangeMax},
        {"0,5", "0,5", "1", "12", "", {}},
        {"0,5", "0,5", "3", "12", "#508 (#660).", PaybackField::RangeMax},
        {"0,9", "0,5", "2", "0", "#441.", PaybackField::Fixed},
    };
    // All four fields are set anew for each case on the same session.
    for (const Case &c : cases) {
        w.s->input.variants.RangeMax = c.max;
        w.s->input.variants.RangeMin = c.min;
        w.s->input.variants.ValueCount = c.count;
        w.s->input.variants.Fixed = c.fixed;
        st = readPaybackFields(*w.s);
        EXPECT_EQ(st.message(), c.message) << c.max.toStdString() << " " << c.count.toStdString();
        EXPECT_EQ(st.failure().fieldOf<PaybackField>(), c.focus);
    }
}

// ---- type selection ------------------------------------------------------------------

namespace {
// A type 1 task on the limited fixture database, standing on the selection page.
void toSelection(Wizard &w, int type, const QList<QStringList> &grid, const OptionAnswers &answers)
{
    // The fixture's database is written and chosen, the rate 10 and a variant count equal to the
    // grid's rows are entered, then the grid, period 5 and coefficient 0,9.
    TaskFixture f = makeTaskFixture(type);
    w.writeDatabase(f.Database);
    w.toDatabase(answers);
    w.chooseCipher(dbsiCipher(f.Database.Header));
    w.s->input.database.CreditRate = QStringLiteral("10");
    w.s->input.database.VariantCount = QString::number(grid.size());
    ASSERT_TRUE(w.next().ok());
    ASSERT_EQ(w.s->step(), TaskWizardSteps::Variants);
    w.s->input.variants.Grid = grid;
    w.s->input.variants.Period = QStringLiteral("5");
    w.s->input.variants.Coefficient = QStringLiteral("0,9");
    const Status st = w.next();
    ASSERT_TRUE(st.ok()) << st.message().toStdString();
    ASSERT_EQ(w.s->step(), TaskWizardSteps::Selection);
}

void setRow(Wizard &w, int row, const QString &mark, const QString &min, const QString &max)
{
    // The layout of the working task type fixes the columns: the mark, then the minimum, then the
    // admissible count. The row must already exist in the selection grid.
    const SelectionGridLayout l = simpleSelectionLayout(w.s->workingTaskType);
    QStringList &r = w.s->grids[TaskWizardGrids::Selection].rows[row];
    r[l.markColumn] = mark;
    r[l.markColumn + 1] = min;
    r[l.markColumn + 2] = max;
}
} // namespace

TEST(TaskWizardSelection, RowChecksStockClipAndBudget)
{
    Wizard w(12);
    toSelection(w, 1, {{"1000", "0"}, {"2000", "500"}}, sale());
    struct Case {
        QString min, max, message;
    };
    // Row 0 is marked each time and only its counts change; a minimum of 11 and admissible counts
    // of 0 or 11 fall outside their ranges.
    const Case cases[] = {
        {"", "3", "#622."},
        {"a", "3", "#492."},
        {"11", "3", "#418 (< 0 #246 > 10 #182)."},
        {"6", "8", "#819. #589 s21 #162 s3 #546 (= 5), #971."},
        {"1", "", "#613."},
        {"1", "x", "#1460."},
        {"1", "0", "#412 (<= 0 #246 > 10 #182)."},
        {"3", "2", "#460."},
        {"2", "3", "#825 1#155 1000 (RUB). #329 2000 (#688), #330 s21 #901."},
    };
    for (const Case &c : cases) {
        setRow(w, 0, QStringLiteral("*"), c.min, c.max);
        const Status st = w.next();
        EXPECT_EQ(st.message(), c.message) << c.min.toStdString() << "/" << c.max.toStdString();
        // Every message is tied to row 0 except the budget one, which points at no row.
        EXPECT_EQ(st.failure().row, c.message.startsWith(QLatin1String("#825")) ? -1 : 0);
        EXPECT_EQ(w.s->step(), TaskWizardSteps::Selection);
    }
    // Unmarked, the row's "zz" is never read, and with no row marked next refuses.
    setRow(w, 0, QString(), QStringLiteral("zz"), QString()); // unmarked rows are not read
    EXPECT_EQ(w.next().message(), QStringLiteral("#47 s21, #971."));
    // Stock 3, admissible 5: clipped with a notice, and the step goes on.
    setRow(w, 1, QStringLiteral(" * "), QStringLiteral("1"), QStringLiteral("5"));
    ASSERT_TRUE(w.next().ok());
    EXPECT_EQ(w.s->takeNotices(), QStringList{QStringLiteral("#181 s21 #31 s21 #992 s3 #546. #991.")});
    // The clipped count is written back into the grid: for type 1 the mark sits in column 4, so
    // column 6 holds the admissible count.
    EXPECT_EQ(w.s->grids[TaskWizardGrids::Selection].rows[1][6], QStringLiteral("3"));
    // One selection for the second row, 2, with minimum 1 and the clipped 3; the type count
    // follows it.
    EXPECT_EQ(w.s->task.TypeSelections, (QList<TypeSelection>{{2, 1, 3}}));
    EXPECT_EQ(w.s->task.Header.TypeCount, 1);
    // After the selection page a type 1 task goes to step 9, its review page.
    EXPECT_EQ(w.s->step(), 9);
}

// The range messages of the selection grid and of the tact page read whole in
// both shells: the bounds, then that a count beyond them is not allowed.
TEST(TaskWizardSelection, RangeMessagesReadWholeInBothShells)
{
    struct Shell {
        const char *suffix, *minimum, *admissible, *states;
    } shells[] = {
        {"eng", "The minimum number is out of range (< 0 or > 10 not allowed).",
         "The admissible number is out of range (<= 0 or > 10 not allowed).",
         "The number of phase states of the decision model would be 20003 (> 20000 not allowed). Choose a larger money step or fewer types."},
        {"rus", "Минимальное количество вне диапазона (< 0 или > 10 недопустимо).",
         "Допустимое количество вне диапазона (<= 0 или > 10 недопустимо).",
         "Число фазовых состояний модели решения составило бы 20003 (> 20000 недопустимо). Выберите больший такт или меньше видов."},
    };
    for (const Shell &sh : shells) {
        SCOPED_TRACE(sh.suffix);
        const ShellTables texts = builtShell(QString::fromLatin1(sh.suffix));
        Wizard w;
        // The language's shell replaces the numbered one and the session is restarted, because
        // each new context copies this pointer.
        w.texts = &texts;
        w.start(12);
        toSelection(w, 1, {{"1000", "0"}, {"2000", "500"}}, sale());
        setRow(w, 0, QStringLiteral("*"), QStringLiteral("11"), QStringLiteral("3"));
        EXPECT_EQ(w.next().message(), QString::fromUtf8(sh.minimum));
        setRow(w, 0, QStringLiteral("*"), QStringLiteral("1"), QStringLiteral("11"));
        EXPECT_EQ(w.next().message(), QString::fromUtf8(sh.admissible));
        setRow(w, 0, QString(), QString(), QString());
        // Row 0 is cleared and row 2 marked with valid counts, so the next two steps pass the
        // selection and review pages.
        setRow(w, 2, QStringLiteral("*"), QStringLiteral("1"), QStringLiteral("2"));
        ASSERT_TRUE(w.next().ok());
        ASSERT_TRUE(w.next().ok());
        ASSERT_EQ(w.s->step(), TaskWizardSteps::Tact);
        w.s->input.tact = {QStringLiteral("0,125"), QStringLiteral("1"), 0};
        EXPECT_EQ(w.next().message(), QString::fromUtf8(sh.states));
    }
}

// Modes 1 and 2 allow a count of one; modes 3 and 12 allow ten.
TEST(TaskWizardSelection, RealEstateModesLimitTheCountsToOne)
{
    EXPECT_EQ(purchaseCountLimit(1), 1);
    EXPECT_EQ(purchaseCountLimit(2), 1);
    EXPECT_EQ(purchaseCountLimit(3), 10);
    EXPECT_EQ(purchaseCountLimit(12), 10);
}

TEST(TaskWizardSelection, TypeSevenLocksRecordsWithoutTablesAndBuildsTheTablePage)
{
    Wizard w(12);
    TaskFixture f = makeTaskFixture(7);
    // Record 1 loses its table, so it must be offered locked.
    f.Database.Records[1].TablePointCount = 0;
    f.Database.TablePoints[1].clear();
    // The first table argument lies a billionth below zero; the session's database is expected to
    // hold exactly 0.0 for it.
    f.Database.TablePoints[0][0].Argument = -0.000000001;
    w.writeDatabase(f.Database);
    w.toDatabase(exploit(1));
    w.chooseCipher(QStringLiteral("70_007"));
    w.s->input.database.VariantCount = QStringLiteral("1");
    ASSERT_TRUE(w.next().ok());
    // Positional: one grid row with own funds 1000 and credit 0, period 5, coefficient 0,9, the
    // rest empty.
    w.s->input.variants = {{{"1000", "0"}}, "5", "0,9", {}, {}, {}, {}, {}, {}};
    ASSERT_TRUE(w.next().ok());
    const TaskGridState &g = w.s->grids[TaskWizardGrids::Selection];
    // The record without a table is unavailable, its name prefixed and its admissible cell shown
    // as a dash.
    EXPECT_EQ(g.unavailable, (QList<bool>{false, true}));
    EXPECT_EQ(g.rows[1][1], QStringLiteral(" (#465) Line"));
    EXPECT_EQ(g.rows[1][6], QStringLiteral("-"));
    setRow(w, 0, QStringLiteral("*"), QStringLiteral("0"), QStringLiteral("3"));
    ASSERT_TRUE(w.next().ok());
    // A type 7 task passes step 7, the table page, before the review at step 9.
    EXPECT_EQ(w.s->step(), 7);
    ASSERT_TRUE(w.next().ok());
    EXPECT_EQ(w.s->step(), 9);
    const TaskGridState &t = w.s->grids[TaskWizardGrids::Table];
    ASSERT_EQ(t.rows.size(), 2);
    EXPECT_EQ(t.rows[0], (QStringList{"1", "1", "Machine", "1", "0", "0"}));
    // The second table row comes from the fixture's table points of the selected record.
    EXPECT_EQ(t.rows[1], (QStringList{"2", "  1", "", " 2", "10", "1"}));
    EXPECT_EQ(w.s->db.TablePoints[0][0].Argument, 0.0); // zeroed in the wizard's copy
}

// A refused row of a grid names the cell it refused: the column of the
// amount or the count, as the page shows the grid.
TEST(TaskWizardSelection, ARefusedRowNamesTheColumnOfItsCell)
{
    Wizard w(12);
    w.s->workingTaskType = 1;
    w.s->task.InvestmentVariants.resize(2);
    // Unreadable cells point at both row and column, the column being the credit or own-funds
    // column of the variant grid.
    const struct {
        QList<QStringList> grid;
        int row, column;
    } unread[] = {{{{"1", "2"}, {"3", "x"}}, 1, kCreditColumn}, {{{"y", "2"}}, 0, kOwnFundsColumn}};
    for (const auto &c : unread) {
        w.s->input.variants.Grid = c.grid;
        const Status st = readVariantGrid(*w.s);
        EXPECT_EQ(st.failure().row, c.row);
        EXPECT_EQ(st.failure().column, c.column);
    }
    w.s->task.Header.Objective = 1;
    w.s->task.InvestmentVariants = {{1, 1}, {5, -1}};
    // The money check points at a column as well: a negative credit at the credit column.
    EXPECT_EQ(checkVariantMoney(*w.s).failure().column, kCreditColumn); // a negative credit

    Wizard selection(12);
    toSelection(selection, 1, {{"1000", "0"}, {"2000", "500"}}, sale());
    const SelectionGridLayout l = simpleSelectionLayout(1);
    // Minimum problems point at the column after the mark, admissible ones two after it: 6 with 8
    // is refused on the minimum column, 3 with 2 on the admissible one.
    const struct {
        const char *min, *max;
        int column;
    } counts[] = {{"a", "3", l.markColumn + 1}, {"6", "8", l.markColumn + 1}, {"1", "x", l.markColumn + 2},
                  {"3", "2", l.markColumn + 2}};
    for (const auto &c : counts) {
        setRow(selection, 0, QStringLiteral("*"), QString::fromLatin1(c.min), QString::fromLatin1(c.max));
        const Status st = selection.next();
        EXPECT_EQ(st.failure().row, 0) << c.min << "/" << c.max;
        EXPECT_EQ(st.failure().column, c.column) << c.min << "/" << c.max;
    }
}

// ---- closing pages --------------------------------------------------------------------

TEST(TaskWizardClosing, TactScaleAndPhaseStateBound)
{
    Wizard w(12);
    toSelection(w, 1, {{"1000", "0"}, {"2000", "500"}}, sale());
    // Row 2 is marked so the selection passes, then the review; the session stands on the tact
    // page for every case.
    setRow(w, 2, QStringLiteral("*"), QStringLiteral("1"), QStringLiteral("2"));
    ASSERT_TRUE(w.next().ok());
    ASSERT_TRUE(w.next().ok());
    ASSERT_EQ(w.s->step(), TaskWizardSteps::Tact);
    struct Case {
        QString tact, scale, message;
        std::optional<TaskTactField> focus;
        qint32 count;
    };
    // An unreadable tact or an empty scale refuses silently with focus; tacts of 0 and 0,001 are
    // refused, and so are scales of 0 and 100. Only passing cases set the phase state count.
    const Case cases[] = {
        {"x", "1", "", TaskTactField::Tact, 0},
        {"0", "1", "#1456.", TaskTactField::Tact, 0},      // refused before any division by it
        {"0,001", "1", "#1456.", TaskTactField::Tact, 0},
        {"100", "", "", TaskTactField::Scale, 0},
        {"100", "0", "#408.", TaskTactField::Scale, 0},
        {"100", "100", "#408.", TaskTactField::Scale, 0},
        {"0,125", "1", "#824 20003 (> 20000 #182). #911.", TaskTactField::Tact, 0}, // (20000 + 1) x 1 + 2
        {"0,125018752813", "0,01", "", {}, 20000}, // 15998 + 3999 tacts: (19997 + 1) + 2
        {"100", "0,01", "", {}, 28},                // (25 + 1) x 1 + 2
    };
    for (const Case &c : cases) {
        // Each case starts on the tact page again, because a passing one moves the session to the
        // summary.
        w.s->showStep(TaskWizardSteps::Tact);
        w.s->input.tact = {c.tact, c.scale, 0};
        const Status st = w.next();
        EXPECT_EQ(st.message(), c.message) << c.tact.toStdString() << " " << c.scale.toStdString();
        EXPECT_EQ(st.failure().fieldOf<TaskTactField>(), c.focus);
        if (st.ok()) {
            EXPECT_EQ(w.s->task.Header.PhaseStateCount, c.count);
            EXPECT_EQ(w.s->step(), TaskWizardSteps::Summary);
        }
    }
    // After these entries the header does not allow statistics.
    EXPECT_EQ(statisticsAllowed(w.s->task.Header), 0);
}

// ---- whole tasks ------------------------------------------------------------------------

namespace {
// Saves the fixture as the task-saving core does, with the header the wizard's
// entries give it, and compares both files byte for byte.
void expectSameFilesAsTheSavingCore(Wizard &w, TaskFixture f)
{
    // The four values the wizard fills itself are copied into the fixture, the fixture is saved in
    // a separate folder with an empty protocol, and the task file and the _in file must match byte
    // for byte. The fixture comes by value, so the caller's copy is untouched.
    const TaskHeader &h = w.s->task.Header;
    f.Task.Header.TaskCode = h.TaskCode;
    f.Task.Header.TaskName = h.TaskName;
    f.Task.Header.PhaseStateCount = h.PhaseStateCount;
    f.Task.Header.StatisticsAllowed = h.StatisticsAllowed;
    TestFolder other;
    QList<TaskProtocolRecord> protocol;
    // An empty string from saving means it succeeded.
    ASSERT_EQ(saveTaskFixture(other, f, protocol), QString());
    const QString code = h.TaskCode;
    for (const QString &name : {QStringLiteral("Data/ye_%1.dat"), QStringLiteral("Data/ye_%1_in.dat")}) {
        const QString file = name.arg(code);
        ASSERT_TRUE(w.folder.exists(file)) << file.toStdString();
        EXPECT_EQ(w.folder.read(file), other.read(file)) << file.toStdString();
    }
}
} // namespace

TEST(TaskWizardWholeTask, TypeOneEnteredAndSavedEqualsTheSavingCore)
{
    Wizard w(12);
    TaskProtocolRecord other;
    other.Code = QStringLiteral("OTHER1");
    // An unrelated record first, so the new task must be appended after it.
    w.protocol.append(other);
    toSelection(w, 1, {{"1000", "0"}, {"2000", "500"}}, sale());
    setRow(w, 0, QStringLiteral("*"), QStringLiteral("0"), QStringLiteral("3"));
    setRow(w, 2, QStringLiteral("*"), QStringLiteral("1"), QStringLiteral("5"));
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(w.next().ok()); // selection, review
    w.s->input.tact = {"100", "1", 0};
    ASSERT_TRUE(w.next().ok());
    EXPECT_EQ(w.s->task.Header.PhaseStateCount, 54);
    ASSERT_TRUE(w.next().ok()); // finish
    EXPECT_TRUE(w.s->finished());
    // Finishing adds the task to the protocol as its second record.
    ASSERT_EQ(w.protocol.records().size(), 2);
    EXPECT_EQ(w.protocol.records()[1].Code, QStringLiteral("ABC123"));
    TaskFixture f = makeTaskFixture(1);
    // The wizard stored no correction, so the fixture is set to match before comparing.
    f.Task.Header.DbsiCorrection = 0;
    expectSameFilesAsTheSavingCore(w, f);
}

TEST(TaskWizardWholeTask, TypeSevenEnteredAndSavedEqualsTheSavingCore)
{
    Wizard w(12);
    // Type 7 with payback; both rows marked, so three steps follow: selection, review and table
    // functions.
    toSelection(w, 7, {{"1000", "0"}, {"500", "200"}}, exploit(1));
    setRow(w, 0, QStringLiteral("*"), QStringLiteral("0"), QStringLiteral("3"));
    setRow(w, 1, QStringLiteral("*"), QStringLiteral("0"), QStringLiteral("2"));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(w.next().ok()); // selection, review, table functions
    w.s->input.tact = {"100", "1", 0};
    ASSERT_TRUE(w.next().ok());
    EXPECT_EQ(w.s->task.Header.PhaseStateCount, 222);
    ASSERT_TRUE(w.next().ok());
    expectSameFilesAsTheSavingCore(w, makeTaskFixture(7));
}

TEST(TaskWizardWholeTask, ACorrectionRewritesTheTaskAndRefusesATaskThatLeftTheProtocol)
{
    Wizard w(12);
    TaskFixture f = makeTaskFixture(6);
    // Saved in mode 4 while the wizard runs in mode 12; the correction must take the task's own
    // mode.
    f.Task.Header.LocalizationMode = 4;
    ASSERT_EQ(saveTaskFixture(w.folder, f, w.protocol), QString());
    // Editing starts from the stem of the saved task; identity, options, database, variants and
    // selection come back filled from the file.
    w.start(12, TaskWizardMode::EditTask, w.folder.path(QStringLiteral("Data/ye_FIXT06")));
    EXPECT_EQ(w.s->taskMode, 4); // the task's own mode
    EXPECT_EQ(w.s->words.SourceShortName, QStringLiteral("s53"));
    EXPECT_EQ(w.s->input.identity.Code, QStringLiteral("FIXT06"));
    w.s->input.identity.Name = QStringLiteral("Renamed");
    ASSERT_TRUE(w.next().ok());
    EXPECT_EQ(w.s->input.options.Objective, 2); // restored from the file
    ASSERT_TRUE(w.next().ok());
    EXPECT_EQ(w.s->workingTaskType, 6);
    // The stored database is chosen again in the list.
    EXPECT_EQ(w.s->dbsiList.value(w.s->input.database.Chosen).Cipher, QStringLiteral("60_006"));
    ASSERT_TRUE(w.next().ok()); // the stored rate and count
    // The grid is refilled with the stored amounts, written with the session's separator.
    EXPECT_EQ(w.s->input.variants.Grid, (QList<QStringList>{{"1000", "0,0"}}));
    ASSERT_TRUE(w.next().ok());
    // Columns 4 to 6 of the second row show the stored mark and counts.
    EXPECT_EQ(w.s->grids[TaskWizardGrids::Selection].rows[1].mid(4), (QStringList{"*", "1", "3"}));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(w.next().ok());
    // Meanwhile the task was handed to the solver.
    TaskProtocolRecord record = w.protocol.records()[0];
    record.Status = TaskHandedToSolver;
    w.protocol.update(0, record);
    // Kept to show that the refused save leaves the task file untouched.
    const QByteArray before = w.folder.read(QStringLiteral("Data/ye_FIXT06.dat"));
    // A task handed to the solver is not rewritten.
    EXPECT_EQ(w.next().message(), QStringLiteral("#1453."));
    EXPECT_EQ(w.folder.read(QStringLiteral("Data/ye_FIXT06.dat")), before);
    // Back to entered, the same save now goes through.
    record.Status = TaskEntered;
    w.protocol.update(0, record);
    ASSERT_TRUE(w.next().ok());
    // The correction rewrites the existing record instead of adding one.
    EXPECT_EQ(w.protocol.records().size(), 1);
    EXPECT_EQ(w.protocol.records()[0].Name, QStringLiteral("Renamed"));
}

// A name the task file cannot keep stops the correction on its first page,
// the files and the protocol left as they were; a name of Cyrillic and "№"
// is saved and reads back whole from the task file and the protocol.
TEST(TaskWizardWholeTask, ANameTheFilesCannotKeepIsRefusedAndOneTheyKeepIsSavedWhole)
{
    Wizard w(12);
    TaskFixture f = makeTaskFixture(6);
    ASSERT_EQ(saveTaskFixture(w.folder, f, w.protocol), QString());
    const QString stem = w.folder.path(QStringLiteral("Data/ye_FIXT06"));
    const QByteArray before = w.folder.read(QStringLiteral("Data/ye_FIXT06.dat"));
    // A fresh edit session per name, each refused on the first page and left there.
    for (const QString &name : slottexts::unstorable()) {
        SCOPED_TRACE(name.toStdString());
        w.start(12, TaskWizardMode::EditTask, stem);
        w.s->input.identity.Name = name;
        const Status st = w.next();
        EXPECT_EQ(st.message(), QStringLiteral("#1452."));
        EXPECT_TRUE(st.failure().isAt(TaskIdentityField::Name));
        EXPECT_EQ(w.s->step(), TaskWizardSteps::Identity);
    }
    // After every refusal the task file and the protocol name are as the fixture saved them.
    EXPECT_EQ(w.folder.read(QStringLiteral("Data/ye_FIXT06.dat")), before);
    EXPECT_EQ(w.protocol.records().value(0).Name, f.Task.Header.TaskName);

    w.start(12, TaskWizardMode::EditTask, stem);
    w.s->input.identity.Name = slottexts::storable();
    // At most twelve steps are allowed, so a wizard that never finishes fails instead of looping.
    for (int pages = 0; pages < 12 && !w.s->finished(); ++pages) {
        const Status st = w.next();
        ASSERT_TRUE(st.ok()) << st.message().toStdString();
    }
    ASSERT_TRUE(w.s->finished());
    const Result<TaskFile> saved = readTaskFile(stem);
    ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
    EXPECT_EQ(saved->Header.TaskName, slottexts::storable());
    EXPECT_EQ(w.protocol.records().value(0).Name, slottexts::storable());
}

// A name with a letter in decomposed form ("Е" + U+0308) is taken composed:
// the page shows it so, and the task file (Ё = 0xA8) and the protocol keep it.
TEST(TaskWizardWholeTask, ADecomposedLetterInTheNameIsTakenComposed)
{
    // Each pair gives a name with a decomposed letter and its composed form; every pair runs in a
    // fresh wizard and folder.
    for (const auto &[decomposed, composed] : slottexts::decomposed()) {
        SCOPED_TRACE(composed.toStdString());
        Wizard w(12);
        TaskFixture f = makeTaskFixture(6);
        ASSERT_EQ(saveTaskFixture(w.folder, f, w.protocol), QString());
        const QString stem = w.folder.path(QStringLiteral("Data/ye_FIXT06"));
        w.start(12, TaskWizardMode::EditTask, stem);
        w.s->input.identity.Name = decomposed;
        ASSERT_TRUE(w.next().ok());
        // The first page already composes the name.
        EXPECT_EQ(w.s->input.identity.Name, composed);
        for (int pages = 0; pages < 12 && !w.s->finished(); ++pages) {
            const Status st = w.next();
            ASSERT_TRUE(st.ok()) << st.message().toStdString();
        }
        ASSERT_TRUE(w.s->finished());
        const Result<TaskFile> saved = readTaskFile(stem);
        ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
        EXPECT_EQ(saved->Header.TaskName, composed);
        EXPECT_EQ(w.protocol.records().value(0).Name, composed);
        // The task file holds the name as one length byte, counted in composed characters,
        // followed by the bytes cp1251::encode gives for it.
        EXPECT_TRUE(w.folder.read(QStringLiteral("Data/ye_FIXT06.dat"))
                        .contains(char(composed.size()) + cp1251::encode(composed)));
    }
}

TEST(TaskWizardWholeTask, ADamagedTaskIsNotOpenedForCorrection)
{
    TestFolder folder;
    // A hundred identical bytes under a task file name.
    folder.write(QStringLiteral("Data/ye_BAD001.dat"), QByteArray(100, '\x07'));
    TaskWizardContext c;
    c.ProgramDir = folder.dir();
    // Only the folder and the shell are set; the damaged file must be refused during set-up.
    c.Shell = &shell();
    TaskWizardSession s(c, TaskWizardMode::EditTask);
    const Status st = s.setUp(folder.path(QStringLiteral("Data/ye_BAD001")));
    EXPECT_FALSE(st.ok());
    // The refusal text begins with this prefix.
    EXPECT_TRUE(st.message().startsWith(QStringLiteral("#1303 !!!")));
}
