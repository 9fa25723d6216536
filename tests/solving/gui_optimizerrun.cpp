// The optimization window's run on its own thread: the window stays painted
// and takes no input while the lines come, the result files do not depend on
// the thread count, and closing or destroying the window amid a run is safe.
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "solving/backgroundrun.h"
#include "solving/ui/optimizerwin.h"
#include "tests/solving/runwait.h"
#include "tests/solving/solvertasks.h"
#include "tests/support/windowtest.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>

namespace {
using Button = OptimizerWindow::Button;

// Eight variants of up to 10000 states each (some 40 ms on one thread).
SolverInputFile largeTask()
{
    QList<SimpleTypeSpec> types;
    for (int k = 0; k < 10; ++k)
        types << SimpleTypeSpec{0, 10, 40.0 + 7 * k, 30.0 + 3 * k};
    QList<QPair<qint32, qint32>> funds;
    for (int v = 0; v < 8; ++v)
        funds << qMakePair(998 - 100 * v, 0);
    return simpleTask(types, funds, 1, 1, 12);
}

// Counts the paint events of the watched widgets and the user input that reaches them.
struct EventCounter : QObject {
    int paints = 0;
    int paintsWhileRunning = 0;
    QPointer<OptimizerWindow> win;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            ++paints;
            if (win && win->isRunning())
                ++paintsWhileRunning;
        }
        return false;
    }
};

class OptimizerRun : public WindowTest {
protected:
    QPointer<OptimizerWindow> win;

    void SetUp() override
    {
        WindowTest::SetUp();
        useStandInMain();
        appState().LocalizationMode = 12;
        loadShell("eng");
    }
    void TearDown() override
    {
        delete win.data();
        WindowTest::TearDown();
    }
    void put(const QString &code, const SolverInputFile &f)
    {
        folder.write(QStringLiteral("Solving/ye_") + code + QStringLiteral("_in.dat"), encodeSolverInput(f));
    }
    // A window ready to run the batch with the default parameters.
    OptimizerWindow *readyWindow(int threads)
    {
        win = new OptimizerWindow(appState(), appState().TaskProtocol);
        presentWindow(win);
        win->RunThreads = threads;
        win->button(Button::ModeNext)->click();
        win->button(Button::ParametersNext)->click();
        EXPECT_EQ(win->stage(), OptimizerWindow::Stage::Ready);
        return win;
    }
    static void click(QWidget *w)
    {
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
    QStringList solvingFiles() const
    {
        return QDir(folder.path(QStringLiteral("Solving"))).entryList(QDir::Files, QDir::Name);
    }
};
} // namespace

// The run goes on while the window's event loop does: its lines arrive and
// are painted meanwhile, and clicks, keys and closing do nothing until it ends.
// Each time the run reads its clock (as a task starts and ends) it waits for
// the window's loop to have gone round twice, so what the loop sees of the
// run does not depend on how the threads are scheduled.
TEST_F(OptimizerRun, WindowIsPaintedAndTakesNoInputDuringTheRun)
{
    for (int i = 0; i < 12; ++i)
        put(QStringLiteral("LRG%1").arg(i + 1, 3, 10, QLatin1Char('0')), largeTask());
    readyWindow(1);
    EventCounter counter;
    counter.win = win;
    for (RunLine line : {RunLine::Stage2, RunLine::Stage4})
        win->runLine(line)->installEventFilter(&counter);
    QStringList linesWhileRunning;
    std::atomic<int> ticksWhileRunning{0};
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (!win || !win->isRunning())
            return;
        if (linesWhileRunning.isEmpty() || linesWhileRunning.last() != win->runLine(RunLine::Start)->text())
            linesWhileRunning << win->runLine(RunLine::Start)->text();
        ++ticksWhileRunning;
    });
    ticker.start(10);
    std::atomic<bool> heldTooLong{false};
    win->RunClock = [&] {
        // On the run's thread.
        const int seen = ticksWhileRunning.load();
        QDeadlineTimer deadline(60000);
        while (ticksWhileRunning.load() < seen + 2 && !deadline.hasExpired())
            QThread::msleep(1);
        if (deadline.hasExpired())
            heldTooLong.store(true);
        return QDateTime::currentDateTime();
    };
    bool ended = false, endedOk = false;
    QObject::connect(win, &OptimizerWindow::runEnded, [&](bool ok) {
        ended = true;
        endedOk = ok;
    });

    ASSERT_TRUE(win->startRun());
    // Main returned with the run still on: it is not on this thread.
    EXPECT_TRUE(win->isRunning());
    EXPECT_EQ(win->stage(), OptimizerWindow::Stage::Running);
    EXPECT_FALSE(win->startRun()); // one run at a time
    // Input meant for the window does nothing while the run is on.
    click(win->button(Button::End));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(win->button(Button::Start), &enter);
    win->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(win->isVisible());
    EXPECT_TRUE(win->isRunning());

    ASSERT_TRUE(waitForRunEnd(win));
    ticker.stop();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(endedOk);
    EXPECT_FALSE(heldTooLong.load());
    EXPECT_GT(ticksWhileRunning.load(), 1);
    EXPECT_GT(counter.paintsWhileRunning, 0);
    // The start lines of the tasks were seen while the run was on.
    EXPECT_EQ(linesWhileRunning.filter(QStringLiteral("LRG0")).size(), 12)
        << linesWhileRunning.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(win->stage(), OptimizerWindow::Stage::Ready);
    EXPECT_TRUE(win->runLine(RunLine::End)->text().contains(QStringLiteral("LRG012")));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(solvingFiles().filter(QStringLiteral("_out.dat")).size(), 12);
    // The run over, the window takes input again.
    click(win->button(Button::End));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(win.isNull());
    EXPECT_EQ(modalWindow(), nullptr);
}

// One thread or every core: the window writes the same result files.
TEST_F(OptimizerRun, OneThreadAndAllCoresWriteTheSameResults)
{
    put(QStringLiteral("LRG001"), largeTask());
    put(QStringLiteral("STP002"), simpleTask({{1, 2, 3, 1}, {0, 4, 2, 1}}, {{6, 0}, {5, 1}, {0, 0}, {6, 0}}));
    const QDateTime at(QDate(2026, 5, 4), QTime(10, 20, 30));
    QList<QByteArray> results[2];
    QStringList lines[2];
    for (int i = 0; i < 2; ++i) {
        readyWindow(i == 0 ? 1 : 0);
        win->RunClock = [at] { return at; };
        ASSERT_TRUE(win->startRun());
        ASSERT_TRUE(waitForRunEnd(win));
        for (const QString &code : {QStringLiteral("LRG001"), QStringLiteral("STP002")})
            results[i] << folder.read(QStringLiteral("Solving/ye_") + code + QStringLiteral("_out.dat"));
        for (RunLine line : {RunLine::Stage1, RunLine::Stage2, RunLine::Stage3, RunLine::Stage4, RunLine::Stage5,
                             RunLine::Stage6, RunLine::Error})
            lines[i] << win->runLine(line)->text();
        delete win.data();
    }
    for (int k = 0; k < 2; ++k) {
        EXPECT_FALSE(results[0][k].isEmpty());
        EXPECT_TRUE(results[0][k] == results[1][k]) << k;
    }
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_FALSE(lines[0].last().isEmpty()); // the second task stopped at its third variant
}

// Destroying the window amid a run (the program ending) cancels the run and
// waits for it: no half-written file is left, the task it stopped in has no result.
// The run is held at the start of the second task (its clock is read there)
// until the cancel has come, so what is asserted does not depend on how far
// the run's thread got meanwhile.
TEST_F(OptimizerRun, DestroyedAmidARunLeavesNoHalfWrittenFile)
{
    for (int i = 0; i < 3; ++i)
        put(QStringLiteral("LRG00%1").arg(i + 1), largeTask());
    readyWindow(1);
    auto *run = win->findChild<BackgroundOptimizationRun *>();
    ASSERT_NE(run, nullptr);
    const QString firstResult = folder.path(QStringLiteral("Solving/ye_LRG001_out.dat"));
    std::atomic<bool> held{false}, heldTooLong{false};
    win->RunClock = [&] {
        // On the run's thread: the first task's result written, the next task waits here.
        if (!held.load() && QFileInfo::exists(firstResult)) {
            held.store(true);
            QDeadlineTimer deadline(120000);
            while (!run->cancelRequested() && !deadline.hasExpired())
                QThread::msleep(1);
            heldTooLong.store(!run->cancelRequested());
        }
        return QDateTime::currentDateTime();
    };
    ASSERT_TRUE(win->startRun());
    waitUntil([&] { return held.load() || !win->isRunning(); }, 120000);
    ASSERT_TRUE(held.load());
    delete win.data(); // cancels the run and waits for its thread
    EXPECT_FALSE(heldTooLong.load());
    EXPECT_TRUE(solvingFiles().filter(QStringLiteral("~")).isEmpty()) << solvingFiles().join(' ').toStdString();
    EXPECT_EQ(solvingFiles().filter(QStringLiteral("_out.dat")), QStringList{QStringLiteral("ye_LRG001_out.dat")});
    QCoreApplication::processEvents();
}
