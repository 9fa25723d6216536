// The command-line tool "stats" on a program folder, as the end-to-end
// checks and the benchmarks run it: a solved task's statistics are built
// (an existing file replaced without asking), the elapsed time printed; a
// refused request exits non-zero with the message.

#include "fuzz/targets.h"
#include "stats/statisticsfile.h"
#include "tests/support/solvedtasks.h"
#include "tests/support/testfolder.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The outcome of one run of the tool: its exit code and all it wrote to standard output and
// standard error, decoded with the local 8-bit codec.
struct ToolRun {
    int exitCode = -1;
    QString out, err;
};

// Starts the tool from the tools folder beside PROGRAM_DIR and blocks until it ends or 120000 ms
// pass.
ToolRun runTool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(PROGRAM_DIR "/../tools/stats"), args);
    // EXPECT rather than ASSERT: a run that times out fails the test, yet the exit code and output
    // gathered so far are still returned and checked.
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

TEST(StatsTool, BuildsReplacesAndRefuses)
{
    TestFolder folder;
    folder.addShell(QStringLiteral("eng"));
    TaskFixture f = makeTaskFixture(5);
    QList<TaskProtocolRecord> protocol;
    ASSERT_EQ(solveTaskFixture(folder, f, protocol, builtEnglishShell()), QString());
    folder.write(QStringLiteral("Data/ye_FIXT05_stat.dat"), "old");

    // The first build runs on one thread with 2000 cycles.
    const ToolRun one = runTool({folder.dir(), QStringLiteral("--task"), QStringLiteral("FIXT05"),
                                 QStringLiteral("--cycles"), QStringLiteral("2000"), QStringLiteral("--threads"),
                                 QStringLiteral("1")});
    ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
    EXPECT_TRUE(one.out.contains(QStringLiteral("elapsed="))) << one.out.toStdString();
    QByteArray first = folder.read(QStringLiteral("Data/ye_FIXT05_stat.dat"));
    // The placeholder is gone: the file now has the size statisticsFileSize gives for 5.
    ASSERT_EQ(first.size(), statisticsFileSize(5));

    // The same build without --threads must give the same file, apart from the range blanked
    // below.
    const ToolRun all = runTool({folder.dir(), QStringLiteral("--task"), QStringLiteral("FIXT05"),
                                 QStringLiteral("--cycles"), QStringLiteral("2000")});
    ASSERT_EQ(all.exitCode, 0) << all.err.toStdString();
    QByteArray second = folder.read(QStringLiteral("Data/ye_FIXT05_stat.dat"));
    // Bytes 8 to 48 (41 bytes from offset 8) are zeroed in both copies, so only that range may
    // differ between the two runs.
    first.replace(8, 41, QByteArray(41, '\0'));
    second.replace(8, 41, QByteArray(41, '\0'));
    EXPECT_EQ(first, second);

    // 99 cycles is refused with exit code 1 and shell text 1664 on standard error; an unknown task
    // is refused with its name in quotes.
    const ToolRun refused = runTool({folder.dir(), QStringLiteral("--task"), QStringLiteral("FIXT05"),
                                     QStringLiteral("--cycles"), QStringLiteral("99")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(builtEnglishShell().text(1664))) << refused.err.toStdString();
    const ToolRun missing = runTool({folder.dir(), QStringLiteral("--task"), QStringLiteral("NOTASK"),
                                     QStringLiteral("--cycles"), QStringLiteral("100")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("\"NOTASK\""))) << missing.err.toStdString();
}

// A damaged task (the statistics fuzz corpus's task of type 2 with a payback
// variant) ends the tool with the builder's message and no statistics file.
TEST(StatsTool, RefusesADamagedTaskWithItsMessage)
{
    TestFolder folder;
    folder.addShell(QStringLiteral("eng"));
    QFile seed(QStringLiteral(FUZZ_CORPUS_DIR "/statsfiles/payback_variant_t2"));
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    // The seed is split into task files and placed under the stem ST2000.
    fuzz::placeTaskFiles(folder.dir(), QStringLiteral("ST2000"), fuzz::splitFiles(seed.readAll()));
    const ToolRun run = runTool({folder.dir(), QStringLiteral("--task"), QStringLiteral("ST2000"),
                                 QStringLiteral("--cycles"), QStringLiteral("100"), QStringLiteral("--threads"),
                                 QStringLiteral("1")});
    EXPECT_EQ(run.exitCode, 1);
    // The whole of standard error is compared, including the "stats: " prefix and the closing
    // newline.
    EXPECT_EQ(run.err, QStringLiteral("stats: For the task \"ST2000\" no statistics are built: its options do not "
                                      "agree with its task type (PaybackVariant 20001 is not -1 in a task of type 2).\n"));
    EXPECT_FALSE(folder.exists(QStringLiteral("Data/ye_ST2000_stat.dat")));
}

} // namespace
