/*
 * Tests the optimization run end to end on a temporary folder. Input files are written under
 * Solving as ye_<code>_in.dat, runOptimization is called in batch or single-task mode, and the
 * ye_<code>_out.dat results are decoded and checked. A Recorder observer collects the start and
 * finish calls and every progress line, so tests can compare messages across runs. The fixture's
 * settings object is shared by a test's successive calls, so values set for one run, such as
 * BatchMode, Threads or Cancel, carry into the next. Further tests cover task-code parsing, the
 * input check rule by rule, the standalone batch tool and randomly damaged inputs.
 */
#include "solving/optimizationrun.h"
#include "solving/solvervalidation.h"
#include "tests/solving/solvertasks.h"
#include "tests/support/testfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

// Observer that counts start and finish calls and keeps every progress line with its kind, in
// arrival order.
struct Recorder : OptimizationRunObserver {
    QList<QPair<RunLine, QString>> lines;
    int started = 0, finished = 0;
    void runStarted() override { ++started; }
    void showLine(RunLine l, const QString &t) override { lines << qMakePair(l, t); }
    void runFinished() override { ++finished; }
    // Searches from the newest line back, so it returns the latest text shown on that line, or an
    // empty string if the line was never shown.
    QString last(RunLine l) const
    {
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->first == l)
                return it->second;
        return {};
    }
};

class RunFixture : public ::testing::Test {
protected:
    // The English shell texts let the expected messages be written in English; the text used as
    // the run message prefix must exist, or every message check below would be meaningless.
    void SetUp() override
    {
        shell = builtEnglishShell();
        ASSERT_FALSE(shell.text(221).isEmpty());
        s.ProgramDir = folder.dir();
        s.Shell = &shell;
        s.DecimalSeparator = QLatin1Char('.');
        s.RunMessagePrefix = shell.text(221);
        // Three system-info lines, so that the header field SystemInfo2 can be checked against the
        // second one.
        s.SystemInfoLines = {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
    }
    void put(const QString &code, const SolverInputFile &f)
    {
        folder.write(QStringLiteral("Solving/ye_") + code + QStringLiteral("_in.dat"), encodeSolverInput(f));
    }
    // Decodes the result for N types and h variants and checks its size: a 472-byte header, then 4
    // bytes per variant and 12 per plan item, or the header alone when either count is 0; for 2
    // types and 3 variants that is 472 + 12 + 72 = 556.
    SolverResultFile result(const QString &code, int N, int h)
    {
        const QByteArray b = folder.read(QStringLiteral("Solving/ye_") + code + QStringLiteral("_out.dat"));
        auto r = decodeSolverResult(b, N, h);
        EXPECT_TRUE(r.ok()) << r.message().toStdString();
        EXPECT_EQ(b.size(), N > 0 && h > 0 ? 472 + 4 * h + 12 * h * N : 472);
        // On a decode failure, the EXPECT above records it and an empty result is returned, so the
        // test can go on.
        return r ? std::move(*r) : SolverResultFile{};
    }
    QList<TaskOutcome> runBatch()
    {
        // Lists every input file in the folder and runs them all in one call, with the fixture's
        // recorder.
        s.BatchMode = true;
        s.RunFileNames = batchInputFiles(folder.dir());
        return runOptimization(s, &rec);
    }

    TestFolder folder;
    ShellTables shell;
    OptimizationRunSettings s;
    Recorder rec;
};

SolverInputFile goodTask()
{
    // Two types and three variants with own and credit funds (4,0), (2,2) and (6,1) and credit
    // rate 10; the task passes the input check and solves.
    return simpleTask({{0, 2, 3, 1}, {1, 3, 2.5, 1.5}}, {{4, 0}, {2, 2}, {6, 1}}, 1, 1, 10);
}

} // namespace

TEST_F(RunFixture, BatchSolvesEveryTaskAndWritesEveryResult)
{
    SolverInputFile bad = goodTask();
    // Rounding mode 5 fails the check, so this task takes the failure path while the other one
    // solves.
    bad.Header.RoundingMode = 5;
    put(QStringLiteral("AAA001"), bad);
    // A name spelt in capitals is found and run all the same.
    folder.write(QStringLiteral("Solving/YE_BBB002_IN.DAT"), encodeSolverInput(goodTask()));
    const QList<TaskOutcome> out = runBatch();
    ASSERT_EQ(out.size(), 2);
    // A single run spans both tasks, so start and finish are each reported once.
    EXPECT_EQ(rec.started, 1);
    EXPECT_EQ(rec.finished, 1);

    EXPECT_EQ(out[0].Code, QStringLiteral("AAA001"));
    EXPECT_EQ(out[0].Kind, TaskOutcomeKind::ValidationFailed);
    // A failed check still writes a result of full shape, with zero cycle counts and empty plan
    // items for 2 types and 3 variants.
    const SolverResultFile r0 = result(QStringLiteral("AAA001"), 2, 3);
    EXPECT_EQ(r0.Header.Completed, 0);
    EXPECT_EQ(r0.Header.StatusText,
              QStringLiteral("Optimization of the task \"AAA001\". Error. Inadmissible rounding mode 5."));
    EXPECT_EQ(r0.OptimizationCycles, (QList<qint32>{0, 0, 0}));
    for (const auto &row : r0.VariantPlans)
        for (const PlanItem &i : row)
            EXPECT_EQ(i, PlanItem{});

    EXPECT_EQ(out[1].Kind, TaskOutcomeKind::Solved);
    const SolverResultFile r1 = result(QStringLiteral("BBB002"), 2, 3);
    EXPECT_EQ(r1.Header.Completed, 1);
    EXPECT_EQ(r1.Header.StatusText, blankStatusText());
    EXPECT_EQ(r1.Header.SystemInfo2, QStringLiteral("two"));
    // The default scheme parameters go into the header: a check every 5 sweeps, a limit of 3000
    // and relaxation 0.9.
    EXPECT_EQ(r1.Header.CheckSparseness, 5);
    EXPECT_EQ(r1.Header.IterationLimit, 3000);
    EXPECT_DOUBLE_EQ(r1.Header.RelaxationCoefficient, 0.9);
    EXPECT_GT(r1.Header.EndDate, 40000.0);
    EXPECT_GE(r1.Header.EndTime, 0.0);
    EXPECT_LT(r1.Header.EndTime, 1.0);
    for (int v = 0; v < 3; ++v) {
        EXPECT_GT(r1.OptimizationCycles[v], 0);
        // Cycle counts come in multiples of the check sparseness of 5.
        EXPECT_EQ(r1.OptimizationCycles[v] % 5, 0);
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(r1.VariantPlans[v][k].TypeNo, k + 1);
    }
    // Variant 1: 4 units of money, income 3 per 1 and 2.5 per 1.5: two of the first, one of the second is the
    // minimum of the second type; 2 + 1.5 = 3.5 -> 4 units (ties to even) fits the budget.
    EXPECT_EQ(r1.VariantPlans[0][0].Quantity, 2);
    EXPECT_EQ(r1.VariantPlans[0][1].Quantity, 1);

    EXPECT_TRUE(rec.last(RunLine::Stage1).startsWith(QStringLiteral("1. ")));
    EXPECT_TRUE(rec.last(RunLine::Stage4).startsWith(QStringLiteral("4. Investment variant 3 of the task. Solved! ")));
    EXPECT_EQ(rec.last(RunLine::Stage6),
              QStringLiteral("6. The result file was written for the task \"BBB002\", with 3 investment variant(s)."));
    EXPECT_TRUE(rec.last(RunLine::End).startsWith(QStringLiteral("Time spent on the task \"BBB002\" - 0:00:")));
    // The later successful task does not clear the error line, so it still shows the first task's
    // failure.
    EXPECT_EQ(rec.last(RunLine::Error), r0.Header.StatusText); // the red line keeps the last message
}

TEST_F(RunFixture, TooManyTypesFailsWithTheCountAndKeepsTheShape)
{
    // 1001 types is above the accepted count, yet the result is written with 1001 items per
    // variant for both variants.
    QList<SimpleTypeSpec> types(1001, SimpleTypeSpec{0, 1, 1, 1});
    put(QStringLiteral("BIG001"), simpleTask(types, {{1, 0}, {2, 0}}));
    const QList<TaskOutcome> out = runBatch();
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out[0].Message, QStringLiteral("Optimization of the task \"BIG001\". Error. Inadmissible number of "
                                             "selected types of RE, the number given is 1001."));
    const SolverResultFile r = result(QStringLiteral("BIG001"), 1001, 2);
    EXPECT_EQ(r.VariantPlans.size(), 2);
    EXPECT_EQ(r.VariantPlans[1].size(), 1001);

    // Too many variants, though the file holds their records: h zero counts and h x N zero items,
    // and the end line names the variants of the input.
    put(QStringLiteral("BIG002"), simpleTask({{0, 1, 1, 1}}, QList<QPair<qint32, qint32>>(40, {1, 0})));
    s.BatchMode = false;
    s.RunTaskCode = QStringLiteral("BIG002");
    const QList<TaskOutcome> many = runOptimization(s, &rec);
    EXPECT_EQ(many[0].Kind, TaskOutcomeKind::ValidationFailed);
    EXPECT_TRUE(many[0].Message.endsWith(QStringLiteral("(from 1 to 16): 40."))) << qPrintable(many[0].Message);
    const SolverResultFile r40 = result(QStringLiteral("BIG002"), 1, 40);
    EXPECT_EQ(r40.OptimizationCycles, QList<qint32>(40, 0));
    EXPECT_EQ(rec.last(RunLine::Stage6),
              QStringLiteral("6. The result file was written for the task \"BIG002\", with 40 investment variant(s)."));
}

TEST_F(RunFixture, SolverStopKeepsEarlierPlansOnly)
{
    // Variant 2 cannot afford the minimum count: every plan breaks its budget.
    put(QStringLiteral("STP001"), simpleTask({{1, 2, 3, 1}}, {{3, 0}, {0, 0}, {3, 0}}));
    // The type's minimum of one unit costs 1, while variant 2 has no money at all.
    const QList<TaskOutcome> out = runBatch();
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out[0].Kind, TaskOutcomeKind::SolverStopped);
    const SolverResultFile r = result(QStringLiteral("STP001"), 1, 3);
    EXPECT_EQ(r.Header.Completed, 0);
    EXPECT_EQ(r.Header.StatusText, QStringLiteral("Optimization of the task \"STP001\". Solving stopped at investment "
                                                  "variant 2 of the task. No purchase plan keeps within the budget for RE."));
    // Variant 1 is solved and keeps its plan; stopping at variant 2 leaves variants 2 and 3 with
    // zero cycles and empty items, although variant 3 has the same funds as variant 1.
    EXPECT_GT(r.OptimizationCycles[0], 0);
    EXPECT_EQ(r.OptimizationCycles[1], 0);
    EXPECT_EQ(r.OptimizationCycles[2], 0);
    EXPECT_EQ(r.VariantPlans[0][0], (PlanItem{1, 2, 0}));
    EXPECT_EQ(r.VariantPlans[1][0], PlanItem{});
    EXPECT_EQ(r.VariantPlans[2][0], PlanItem{});
}

TEST_F(RunFixture, IterationLimitStopsTheSecondOfThreeVariants)
{
    // Ten types: a small budget converges at the first check, a large one needs more than 10 sweeps.
    QList<SimpleTypeSpec> types;
    for (int k = 0; k < 10; ++k)
        types << SimpleTypeSpec{0, 10, 40.0 + 7 * k, 30.0 + 3 * k};
    // Money unit 10. A limit of 10 sweeps with checks every 5 allows two checks per variant.
    put(QStringLiteral("LIM001"), simpleTask(types, {{50, 0}, {300, 0}, {50, 0}}, 10));
    s.Scheme.IterationLimit = 10;
    const QList<TaskOutcome> out = runBatch();
    ASSERT_EQ(out.size(), 1);
    const SolverResultFile r = result(QStringLiteral("LIM001"), 10, 3);
    EXPECT_EQ(r.Header.Completed, 0);
    EXPECT_EQ(r.Header.IterationLimit, 10);
    EXPECT_EQ(r.Header.StatusText, QStringLiteral("Optimization of the task \"LIM001\". Solving stopped at investment "
                                                  "variant 2 of the task. The iteration limit was reached before the "
                                                  "values converged."));
    // Variant 1 converged at its first check, after 5 sweeps; variant 2 reached the limit, so it
    // and variant 3 report 0.
    EXPECT_EQ(r.OptimizationCycles, (QList<qint32>{5, 0, 0}));
    EXPECT_EQ(r.VariantPlans[0][0].TypeNo, 1);
    for (int v = 1; v < 3; ++v)
        for (const PlanItem &i : r.VariantPlans[v])
            EXPECT_EQ(i, PlanItem{});
}

TEST_F(RunFixture, UnreadableInputAndUnwritableResultEndOnlyTheirTask)
{
    put(QStringLiteral("AAA001"), goodTask());
    put(QStringLiteral("CCC003"), goodTask());
    // A damaged input: cut short.
    folder.write(QStringLiteral("Solving/ye_DDD004_in.dat"), encodeSolverInput(goodTask()).left(150));
    // A result that cannot be written: a folder stands where its new file is made.
    folder.write(QStringLiteral("Solving/ye_CCC003_out.dat.tmp~/keep"), "x");
    s.BatchMode = true;
    s.RunFileNames = batchInputFiles(folder.dir());
    s.RunFileNames.insert(1, QStringLiteral("ye_BBB002_in.dat")); // listed, then removed before its turn
    const QList<TaskOutcome> out = runOptimization(s, &rec);
    ASSERT_EQ(out.size(), 4);
    EXPECT_EQ(out[0].Kind, TaskOutcomeKind::Solved);
    // A file that is listed but absent gives NotRead and no result file, and the batch goes on to
    // the next task.
    EXPECT_EQ(out[1].Kind, TaskOutcomeKind::NotRead);
    EXPECT_EQ(out[1].Message, QStringLiteral("Optimization of the task \"BBB002\". Error. The input file of the task "
                                             "cannot be read \"ye_BBB002_in.dat\"."));
    EXPECT_FALSE(folder.exists(QStringLiteral("Solving/ye_BBB002_out.dat")));
    EXPECT_EQ(out[2].Kind, TaskOutcomeKind::Solved);
    // A task whose result cannot be written still counts as solved, with ResultWritten false and a
    // message naming the file.
    EXPECT_FALSE(out[2].ResultWritten);
    EXPECT_TRUE(out[2].Message.contains(QStringLiteral("cannot be written \"ye_CCC003_out.dat\"")));
    EXPECT_EQ(out[3].Kind, TaskOutcomeKind::ValidationFailed);
    EXPECT_TRUE(out[3].Message.contains(QStringLiteral("is damaged \"ye_DDD004_in.dat\"")));
    // A short input is reported as damaged by the check, and a result of zero counts and zero
    // items is still written for it.
    EXPECT_TRUE(out[3].ResultWritten);
    // The counts of the damaged input lie in their ranges: header, zero counts and zero items.
    const SolverResultFile r = result(QStringLiteral("DDD004"), 2, 3);
    EXPECT_EQ(r.Header.Completed, 0);
    EXPECT_EQ(r.OptimizationCycles, (QList<qint32>{0, 0, 0}));

    // A header that claims a huge count is refused before anything is sized.
    SolverInputFile huge = goodTask();
    // Four header bytes are overwritten so that the declared count is huge, and the run must
    // refuse it from the header alone.
    QByteArray bytes = encodeSolverInput(huge);
    bytes[4] = char(0xFF);
    bytes[5] = char(0xFF);
    bytes[6] = char(0xFF);
    bytes[7] = char(0x7F);
    folder.write(QStringLiteral("Solving/ye_EEE005_in.dat"), bytes);
    s.BatchMode = false;
    s.RunTaskCode = QStringLiteral("EEE005");
    const QList<TaskOutcome> one = runOptimization(s, &rec);
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].Kind, TaskOutcomeKind::ValidationFailed);
    // Only the 472-byte header is written, because the counts are outside their ranges.
    EXPECT_EQ(folder.read(QStringLiteral("Solving/ye_EEE005_out.dat")).size(), 472);

    // A code that could leave the folder is refused.
    s.RunTaskCode = QStringLiteral("../x01");
    // The code is refused as unreadable rather than as a failed check.
    EXPECT_EQ(runOptimization(s, &rec)[0].Kind, TaskOutcomeKind::NotRead);
}

TEST_F(RunFixture, ElapsedTimeAcrossMidnight)
{
    put(QStringLiteral("MID001"), goodTask());
    QList<QDateTime> clock = {QDateTime(QDate(2026, 3, 1), QTime(23, 59, 50)),
                              QDateTime(QDate(2026, 3, 2), QTime(0, 0, 10))};
    // The first call returns the start time and every later call the end time, so the run spans 20
    // seconds across midnight.
    s.Now = [&clock]() { return clock.size() > 1 ? clock.takeFirst() : clock.first(); };
    runBatch();
    const SolverResultFile r = result(QStringLiteral("MID001"), 2, 3);
    EXPECT_EQ(r.Header.ElapsedTime, QStringLiteral("0:00:20"));
    // EndTime is a fraction of the day: 10 seconds after midnight is 10/86400.
    EXPECT_NEAR(r.Header.EndTime, 10.0 / 86400, 1e-9);
    // Hours do not wrap at 24, so one day plus 1:02:03 reads 25:02:03.
    EXPECT_EQ(elapsedText(QDateTime(QDate(2026, 1, 1), QTime(10, 0)), QDateTime(QDate(2026, 1, 2), QTime(11, 2, 3))),
              QStringLiteral("25:02:03"));
}

namespace {
// A batch of several variants per task that ends every way a task can end:
// solved (simple and piece-sale models), stopped at a middle variant, and,
// under a small iteration limit, stopped by the limit.
void putParallelBatch(const std::function<void(const QString &, const SolverInputFile &)> &put)
{
    QList<SimpleTypeSpec> ten;
    for (int k = 0; k < 10; ++k)
        ten << SimpleTypeSpec{0, 10, 40.0 + 7 * k, 30.0 + 3 * k, 0.05 * k};
    QList<QPair<qint32, qint32>> funds;
    // Twelve variants, with own funds falling by 60 from 998 and credit of 50 x v on odd v; v =
    // 11, for example, gives 338 own and 550 credit.
    for (int v = 0; v < 12; ++v)
        funds << qMakePair(998 - 60 * v, v % 2 == 0 ? 0 : 50 * v);
    put(QStringLiteral("PAR001"), simpleTask(ten, funds, 1, 1, 12));
    // Type 1 needs at least one unit at cost 1, which the third variant's zero funds cannot buy,
    // so PAR002 stops at variant 3.
    put(QStringLiteral("PAR002"), simpleTask({{1, 2, 3, 1}, {0, 4, 2, 1}}, {{6, 0}, {5, 1}, {0, 0}, {6, 0}, {7, 0}}));
    PieceTypeSpec piece;
    piece.Type = {2, 1, 0, 12, 3, 4, 0.6};
    piece.Steps = {{1, 5, 22.0}, {6, 0, 20.0}};
    piece.Variants = {{26, 3.0, 0}, {28.5, 2.4, 0}, {31, 1.8, 0}};
    QList<QPair<qint32, qint32>> pieceFunds;
    for (int v = 0; v < 6; ++v)
        pieceFunds << qMakePair(80 + 30 * v, 0);
    // Six piece-sale variants with own funds from 80 to 230 in steps of 30, three identical types
    // and sale term 6.
    put(QStringLiteral("PAR003"), pieceTask({piece, piece, piece}, pieceFunds, 1, 6));
    // Stages of about 3000 states: each variant is shared out over a team of threads.
    put(QStringLiteral("PAR004"), simpleTask({{0, 9, 70, 50}, {1, 6, 45, 31}}, {{2600, 400}, {3000, 0}, {2950, 0}}, 1, 1, 12));
}
} // namespace

// The variants of a task are solved side by side: with one thread or eight,
// the result files are the same bytes and the progress lines the same lines.
TEST_F(RunFixture, ThreadCountChangesNeitherResultsNorLines)
{
    putParallelBatch([this](const QString &code, const SolverInputFile &f) { put(code, f); });
    const QDateTime at(QDate(2026, 5, 4), QTime(10, 20, 30));
    // A fixed clock makes the time fields identical, so the result files can be compared byte for
    // byte.
    s.Now = [at] { return at; };
    // Limit 3000 lets every task end the way it is meant to, and limit 10 also stops PAR001 at the
    // limit.
    for (qint32 limit : {3000, 10}) {
        SCOPED_TRACE(limit);
        s.Scheme.IterationLimit = limit;
        QList<QByteArray> files[2];
        QList<QPair<RunLine, QString>> lines[2];
        QList<TaskOutcome> outcomes[2];
        for (int i = 0; i < 2; ++i) {
            s.Threads = i == 0 ? 1 : 8;
            // The recorder is reused across runs, so its lines are cleared first.
            rec.lines.clear();
            outcomes[i] = runBatch();
            lines[i] = rec.lines;
            for (const QString &code : {QStringLiteral("PAR001"), QStringLiteral("PAR002"), QStringLiteral("PAR003"),
                                        QStringLiteral("PAR004")})
                files[i] << folder.read(QStringLiteral("Solving/ye_") + code + QStringLiteral("_out.dat"));
        }
        ASSERT_EQ(outcomes[0].size(), 4);
        for (int k = 0; k < 4; ++k) {
            EXPECT_FALSE(files[0][k].isEmpty());
            EXPECT_TRUE(files[0][k] == files[1][k]) << "task " << k + 1;
            EXPECT_EQ(outcomes[0][k].Kind, outcomes[1][k].Kind);
            EXPECT_EQ(outcomes[0][k].Message, outcomes[1][k].Message);
        }
        EXPECT_EQ(lines[0], lines[1]);
        // The batch ends each way meant: the second task stops at its third variant.
        EXPECT_EQ(outcomes[0][1].Kind, TaskOutcomeKind::SolverStopped);
        EXPECT_TRUE(outcomes[0][1].Message.contains(QStringLiteral("variant 3 "))) << outcomes[0][1].Message.toStdString();
        EXPECT_EQ(outcomes[0][2].Kind, TaskOutcomeKind::Solved);
        EXPECT_EQ(outcomes[0][0].Kind, limit == 10 ? TaskOutcomeKind::SolverStopped : TaskOutcomeKind::Solved);
        // PAR004's outcome is checked only under the larger limit.
        if (limit == 3000) {
            EXPECT_EQ(outcomes[0][3].Kind, TaskOutcomeKind::Solved);
        }
    }
}

// The batch tool as a user runs it: one thread and every core write the same result files.
TEST_F(RunFixture, BatchToolWritesTheSameResultsOnOneThreadAndOnEveryCore)
{
    putParallelBatch([this](const QString &code, const SolverInputFile &f) { put(code, f); });
    folder.addShell(QStringLiteral("eng"));
    QList<QByteArray> files[2];
    for (int i = 0; i < 2; ++i) {
        // --at fixes the run time so the two runs' files can match; the first run forces one
        // thread and the second uses the tool's default.
        QStringList args = {folder.dir(), QStringLiteral("--at"), QStringLiteral("2026-05-04T10:20:30")};
        if (i == 0)
            args << QStringLiteral("--threads") << QStringLiteral("1");
        QProcess tool;
        tool.start(QStringLiteral(SOLVE_TOOL), args);
        ASSERT_TRUE(tool.waitForFinished(120000));
        const QByteArray out = tool.readAllStandardOutput();
        // Exit code 1 reports a batch in which a task stopped, which PAR002 always does.
        EXPECT_EQ(tool.exitCode(), 1) << out.constData(); // the second task stops
        EXPECT_TRUE(out.contains(i == 0 ? "threads=1\t" : "threads=")) << out.constData();
        for (const QString &code : {QStringLiteral("PAR001"), QStringLiteral("PAR002"), QStringLiteral("PAR003"),
                                        QStringLiteral("PAR004")})
            files[i] << folder.read(QStringLiteral("Solving/ye_") + code + QStringLiteral("_out.dat"));
    }
    for (int k = 0; k < 4; ++k) {
        EXPECT_FALSE(files[0][k].isEmpty());
        EXPECT_TRUE(files[0][k] == files[1][k]) << "task " << k + 1;
    }
    // A thread count that is not a positive number is refused.
    QProcess bad;
    // A zero thread count makes the tool exit with code 2.
    bad.start(QStringLiteral(SOLVE_TOOL), {folder.dir(), QStringLiteral("--threads"), QStringLiteral("0")});
    ASSERT_TRUE(bad.waitForFinished(30000));
    EXPECT_EQ(bad.exitCode(), 2);
    // An option where the folder belongs is no folder name: nothing is made.
    QProcess help;
    help.setWorkingDirectory(folder.dir());
    help.start(QStringLiteral(SOLVE_TOOL), {QStringLiteral("--help")});
    ASSERT_TRUE(help.waitForFinished(30000));
    EXPECT_EQ(help.exitCode(), 2);
    // The working directory is the test folder, so a folder made from the argument would appear
    // there.
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("--help"))));
}

// Cancelling amid a task ends the run there: that task writes no result and
// the later tasks are not run; the earlier results stand.
TEST_F(RunFixture, CancelStopsBeforeTheNextVariant)
{
    putParallelBatch([this](const QString &code, const SolverInputFile &f) { put(code, f); });
    for (int threads : {1, 8}) {
        SCOPED_TRACE(threads);
        // The previous pass's results are removed, so the existence checks below see only this
        // run's files.
        for (const QString &name : QDir(folder.path(QStringLiteral("Solving"))).entryList({QStringLiteral("*_out.dat")}))
            QFile::remove(folder.path(QStringLiteral("Solving/") + name));
        std::atomic<bool> cancel{false};
        struct Canceller : Recorder {
            std::atomic<bool> *flag = nullptr;
            int variants = 0;
            void showLine(RunLine l, const QString &t) override
            {
                Recorder::showLine(l, t);
                // Empty Stage2 lines are not counted, so only lines that announce a variant move
                // the counter.
                if (l == RunLine::Stage2 && !t.isEmpty() && ++variants == 2)
                    flag->store(true); // the first task's second variant
            }
        } canceller;
        canceller.flag = &cancel;
        s.Threads = threads;
        s.Cancel = &cancel;
        s.BatchMode = true;
        s.RunFileNames = batchInputFiles(folder.dir());
        const QList<TaskOutcome> out = runOptimization(s, &canceller);
        // Only the cancelled task appears in the outcomes, because the later tasks are never
        // started.
        ASSERT_EQ(out.size(), 1);
        EXPECT_EQ(out[0].Kind, TaskOutcomeKind::Cancelled);
        EXPECT_FALSE(out[0].ResultWritten);
        EXPECT_FALSE(folder.exists(QStringLiteral("Solving/ye_PAR001_out.dat")));
        EXPECT_FALSE(folder.exists(QStringLiteral("Solving/ye_PAR002_out.dat")));
        // The observer still gets its finish call when the run is cancelled.
        EXPECT_EQ(canceller.finished, 1);
    }
    // cancel lives only inside the loop, so the fixture's pointer to it is cleared before it goes
    // out of scope.
    s.Cancel = nullptr;
}

TEST(TaskCodes, FromInputFileNames)
{
    // The code is the part between the ye_ prefix and the _in.dat suffix.
    EXPECT_EQ(taskCodeFromInputName(QStringLiteral("ye_ABC123_in.dat")), QStringLiteral("ABC123"));
    TestFolder f;
    f.write(QStringLiteral("Solving/ye_ZZZ999_in.dat"), "x");
    f.write(QStringLiteral("Solving/ye_AAA111_in.dat"), "x");
    f.write(QStringLiteral("Solving/ye_AAA111_out.dat"), "x");
    f.write(QStringLiteral("Solving/ye_AB_in.dat"), "x");
    // Only input files are listed, sorted by name; the out file and the short AB code are left
    // out.
    EXPECT_EQ(batchInputFiles(f.dir()), (QStringList{QStringLiteral("ye_AAA111_in.dat"), QStringLiteral("ye_ZZZ999_in.dat")}));
}

// Each rule of the input check as the first one to fail, with its message.
TEST(SolverInputCheck, EachRuleFirstToFail)
{
    const ShellTables shell = builtEnglishShell();
    // The '.' separator sets how the numbers in the messages are formatted.
    const RunTexts texts(&shell, QLatin1Char('.'));
    struct Case {
        std::function<void(SolverInputFile &, SchemeParameters &)> change;
        QString message;
    };
    // Each case starts from a fresh valid task and default scheme, so its change is the only
    // failure.
    const QList<Case> cases = {
        {[](SolverInputFile &f, SchemeParameters &) { f.Header.RoundingMode = 3; },
         "Inadmissible rounding mode 3."},
        {[](SolverInputFile &f, SchemeParameters &) { f.Header.TypeCount = 0; },
         "Inadmissible number of selected types of RE, the number given is 0."},
        {[](SolverInputFile &f, SchemeParameters &) { f.Header.MoneyUnit = 0.000001; },
         "Inadmissible money unit (from 0.00001 to 1000000): 0.000."},
        {[](SolverInputFile &f, SchemeParameters &) { f.Header.VariantCount = 17; },
         "Inadmissible number of investment variants (from 1 to 16): 17."},
        {[](SolverInputFile &f, SchemeParameters &) { f.Header.CreditRate = -0.5; },
         "Negative credit rate: -0.50."},
        {[](SolverInputFile &, SchemeParameters &p) { p.RelaxationCoefficient = 0.999999; },
         "Inadmissible relaxation coefficient (from 0.1 to below 1): 1.000."},
        {[](SolverInputFile &, SchemeParameters &p) { p.CheckSparseness = 0; },
         "Inadmissible check sparseness (at least 1): 0."},
        {[](SolverInputFile &, SchemeParameters &p) { p.IterationLimit = 9; },
         "Inadmissible iteration limit (at least 10): 9."},
        {[](SolverInputFile &, SchemeParameters &p) { p.StopCriterion = 0.1000011; },
         "Inadmissible stop criterion (from 0.001 to 0.1): 0.100 ."},
        // Type 1's cost fails before type 2's counts: the rules run type by type.
        {
         [](SolverInputFile &f, SchemeParameters &) {
             // Type 1's zero cost and type 2's reversed counts are broken together, and the
             // message names only type 1.
             f.SimpleTypes[0].Cost = 0;
             f.SimpleTypes[1].MinCount = 3;
             f.SimpleTypes[1].MaxCount = 2;
         },
         "The cost of one RE 1 in the list of types is not above 0.00001: 0.000."},
        {[](SolverInputFile &f, SchemeParameters &) { f.SimpleTypes[1].MaxCount = 11; },
         "Inadmissible counts (minimum 0 to 10, admissible 1 to 10 and not below the minimum) of RE 2 in the "
         "list of types."},
        {[](SolverInputFile &f, SchemeParameters &) { f.TypeVariationCoefficients[1] = -0.01; },
         "Negative variation coefficient of RE 2 in the list of types."},
        {[](SolverInputFile &f, SchemeParameters &) { f.OwnFundsUnits[1] = -3; },
         "Negative own funds in investment variant 2: -30.00 c.u."},
        {[](SolverInputFile &f, SchemeParameters &) { f.CreditUnits[0] = -1; },
         "Negative credit in investment variant 1: -10.00 c.u."},
        {[](SolverInputFile &f, SchemeParameters &) { f.OwnFundsUnits[1] = 10000; },
         "Too many states of the decision model in investment variant 2, states: 20006 (>20000 not allowed)."},
        {[](SolverInputFile &f, SchemeParameters &) { f.SimpleTypes[0].Income = INFINITY; },
         "The input holds a number that cannot be valued or a negative price, cost or intensity."},
        // Finite, but so large that the rewards and values would overflow to infinity and NaN.
        {[](SolverInputFile &f, SchemeParameters &) { f.SimpleTypes[1].Income = 1e300; },
         "The input holds a number that cannot be valued or a negative price, cost or intensity."},
        {[](SolverInputFile &f, SchemeParameters &) { f.Header.CreditRate = 1e300; },
         "The input holds a number that cannot be valued or a negative price, cost or intensity."},
    };
    for (const Case &c : cases) {
        // Money unit 10, so amounts in messages are units times 10: own funds of -3 show as -30.00
        // c.u. Variant 2 with own 10000 and credit 1 has (10001 + 1) x 2 + 2 = 20006 states.
        SolverInputFile f = simpleTask({{0, 2, 3, 10}, {1, 3, 2, 10}}, {{5, 0}, {4, 1}}, 10);
        SchemeParameters p;
        c.change(f, p);
        const Status checked = checkSolverInput(f, p, texts);
        EXPECT_FALSE(checked.ok()) << qPrintable(c.message);
        EXPECT_EQ(checked.message(), c.message) << qPrintable(checked.message());
    }
    // Bounds that pass.
    SolverInputFile f = simpleTask({{0, 2, 3, 10}}, {{5, 0}}, 10);
    SchemeParameters p;
    // Values a hair outside the stated bounds pass here, while those in the cases above fail;
    // together these pairs pin how much the bound checks tolerate.
    p.StopCriterion = 0.1000005;
    p.RelaxationCoefficient = 0.099999;
    EXPECT_TRUE(checkSolverInput(f, p, texts).ok());
    f.OwnFundsUnits[0] = 9998; // (9998 + 1) x 2 + 2 = 20000 states with two types
    f = simpleTask({{0, 2, 3, 10}, {0, 2, 3, 10}}, {{9998, 0}}, 10);
    EXPECT_TRUE(checkSolverInput(f, p, texts).ok());
    // A money sum beyond the int32 range counts its states without wrapping.
    f.OwnFundsUnits[0] = 2147483647;
    f.CreditUnits[0] = 2147483647;
    const QString message = checkSolverInput(f, p, texts).message();
    EXPECT_TRUE(message.startsWith(shell.text(742))) << qPrintable(message);
    EXPECT_TRUE(message.contains(QStringLiteral("8589934592")));
}

// The bound of the decision model's states reads whole in both shells: the
// count, then the bound it must not pass.
TEST(SolverInputCheck, TheStateBoundReadsWholeInBothShells)
{
    // Each shell's message must place the count before the bound, whatever the word order of its
    // language.
    const std::pair<const char *, const char *> shells[] = {
        {"eng", "Too many states of the decision model in investment variant 2, states: 20006 (>20000 not allowed)."},
        {"rus", "Слишком много состояний модели в варианте инвестиций 2, состояний: 20006 (>20000 недопустимо)."},
    };
    for (const auto &[suffix, message] : shells) {
        const ShellTables shell = builtShell(QString::fromLatin1(suffix));
        const RunTexts texts(&shell, QLatin1Char('.'));
        SolverInputFile f = simpleTask({{0, 2, 3, 10}, {1, 3, 2, 10}}, {{5, 0}, {4, 1}}, 10);
        f.OwnFundsUnits[1] = 10000;
        EXPECT_EQ(checkSolverInput(f, SchemeParameters{}, texts).message(), QString::fromUtf8(message)) << suffix;
    }
}

TEST(SolverInputCheck, StochasticCountsAndPriceSteps)
{
    const ShellTables shell = builtEnglishShell();
    const RunTexts texts(&shell, QLatin1Char('.'));
    PieceTypeSpec t;
    t.Type = {0, 0, 1, 5, 0, 0, 0};
    t.Steps = {{1, 3, 2.0}, {4, 0, 1.5}};
    t.Variants = {{3, 1, 0}};
    SolverInputFile f = pieceTask({t, t}, {{10, 0}});
    EXPECT_TRUE(checkSolverInput(f, {}, texts).ok());
    // A maximum count of 10001 is refused, and the message names PG 2.
    f.PieceSaleTypes[1].MaxCount = 10001;
    QString message = checkSolverInput(f, {}, texts).message();
    EXPECT_TRUE(message.startsWith(shell.text(1202))) << qPrintable(message);
    EXPECT_TRUE(message.endsWith(QStringLiteral("of PG 2 in the list of types."))) << qPrintable(message);
    f = pieceTask({t, t}, {{10, 0}});
    f.PurchaseVariants[0] = {{1, 3, 2.0}, {5, 0, 1.5}}; // 4 has no price
    message = checkSolverInput(f, {}, texts).message();
    EXPECT_TRUE(message.startsWith(shell.text(1203))) << qPrintable(message);
    f = pieceTask({t, t}, {{10, 0}});
    // A negative request intensity is refused.
    f.SaleVariants[1][0].RequestIntensity = -1;
    message = checkSolverInput(f, {}, texts).message();
    EXPECT_TRUE(message.startsWith(shell.text(1201))) << qPrintable(message);
}

TEST_F(RunFixture, DamagedInputsNeverCrashTheRun)
{
    // Valid inputs of the three bodies, then bytes changed at random: every task
    // ends with a result or a message, and the run goes on.
    PieceTypeSpec piece;
    piece.Type = {1, 0, 0, 3, 0, 0, 0.5};
    piece.Steps = {{1, 0, 2.0}};
    piece.Variants = {{3, 1, 0}, {4, 0.5, 0}};
    LotTypeSpec lot;
    lot.Type = {0, 0, 3, 2.0, 0.1, 0, 0.3};
    lot.Variants = {{5, 0, 0}, {3, 0, 0}};
    lot.Points = {{{0, 0}, {1, 1}}, {{0, 0}, {2, 0.5}, {3, 1}}};
    // One valid encoding each of the simple, piece-sale and lot-sale layouts seeds the mutations.
    const QList<QByteArray> seeds = {encodeSolverInput(goodTask()), encodeSolverInput(pieceTask({piece, piece}, {{9, 1}}, 2, 2)),
                                     encodeSolverInput(lotTask({lot}, {{7, 0}, {3, 2}}, 1, 1.5))};
    // A fixed seed makes the 300 rounds the same on every run.
    std::mt19937 rng(11);
    int solved = 0, refused = 0;
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = seeds[round % seeds.size()];
        const int changes = 1 + int(rng() % 3);
        for (int c = 0; c < changes; ++c) {
            const int at = int(rng() % bytes.size());
            // Each round changes one to three bytes, and about a quarter of the changes write
            // 0xFF.
            bytes[at] = char(rng() % 4 == 0 ? 0xFF : rng() % 256);
        }
        if (rng() % 10 == 0)
            bytes.truncate(int(rng() % bytes.size()));
        // Codes run from F00000 to F00299, so each round has its own input and result file.
        const QString code = QStringLiteral("F%1").arg(round, 5, 10, QLatin1Char('0'));
        folder.write(QStringLiteral("Solving/ye_") + code + QStringLiteral("_in.dat"), bytes);
        s.BatchMode = false;
        s.RunTaskCode = code;
        const QList<TaskOutcome> out = runOptimization(s, nullptr);
        ASSERT_EQ(out.size(), 1);
        // Every round writes a result, whether solved or refused, and a message is present exactly
        // when the task was not solved.
        EXPECT_TRUE(out[0].ResultWritten) << round;
        EXPECT_EQ(out[0].Kind == TaskOutcomeKind::Solved, out[0].Message.isEmpty()) << round;
        for (const QList<PlanItem> &row : out[0].Result.VariantPlans)
            for (const PlanItem &i : row)
                EXPECT_GE(i.Quantity, 0);
        (out[0].Kind == TaskOutcomeKind::Solved ? solved : refused)++;
    }
    // Both outcomes must occur more than 10 times, so the mutations neither break every input nor
    // leave every input valid.
    EXPECT_GT(solved, 10);
    EXPECT_GT(refused, 10);
}
