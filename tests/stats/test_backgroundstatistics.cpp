// The statistics run on a thread of its own: the caller's loop goes on, the
// outcome arrives with runFinished, and a cancelled run writes nothing.

#include "stats/backgroundstatistics.h"
#include "tests/support/solvedtasks.h"
#include "tests/support/testfolder.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Waits on a local event loop that quits on runFinished or after 60 s, whichever comes first. The
// loop runs only while the run is still going: a run that already ended would not emit runFinished
// again, and the wait would last the full minute.
void waitFor(BackgroundStatisticsRun &run)
{
    QEventLoop loop;
    QObject::connect(&run, &BackgroundStatisticsRun::runFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    if (run.isRunning())
        loop.exec();
}

TEST(BackgroundStatistics, FinishesOrCancelsWithoutWriting)
{
    int argc = 0;
    // A QCoreApplication must exist before an event loop and timers are used. argc 0 with a null
    // argv gives it no arguments.
    QCoreApplication app(argc, nullptr);
    TestFolder folder;
    TaskFixture f = makeTaskFixture(5);
    QList<TaskProtocolRecord> protocol;
    const ShellTables shell = builtEnglishShell();
    ASSERT_EQ(solveTaskFixture(folder, f, protocol, shell), QString());
    // 100000 cycles make the first run long enough that the cancel below arrives while it is still
    // working.
    const StatisticsRequest request{folder.dir(), QStringLiteral("eng"), QStringLiteral("FIXT05"), 100000, 1};

    BackgroundStatisticsRun run;
    ASSERT_TRUE(run.start(request, shell, 2));
    // While a run is active, a second start with the same request is turned down.
    EXPECT_FALSE(run.start(request, shell, 2)); // one run at a time
    // After cancel the run still finishes: cancelled() is set, the outcome is present but not ok,
    // and no statistics file is written.
    run.cancel();
    waitFor(run);
    EXPECT_FALSE(run.isRunning());
    EXPECT_TRUE(run.cancelled());
    ASSERT_TRUE(run.outcome().has_value());
    EXPECT_FALSE(run.outcome()->ok());
    EXPECT_FALSE(folder.exists(QStringLiteral("Data/ye_FIXT05_stat.dat")));

    // The same run object is reused after the cancel. With 1000 cycles the run ends normally,
    // reports progress 1.0 and writes the file.
    StatisticsRequest small = request;
    small.Cycles = 1000;
    ASSERT_TRUE(run.start(small, shell));
    waitFor(run);
    ASSERT_TRUE(run.outcome().has_value());
    ASSERT_TRUE(run.outcome()->ok()) << run.outcome()->message().toStdString();
    EXPECT_FALSE(run.cancelled());
    EXPECT_DOUBLE_EQ(run.progress(), 1.0);
    EXPECT_TRUE(folder.exists(QStringLiteral("Data/ye_FIXT05_stat.dat")));
}

} // namespace
