// The road of two tasks through solving, as a user goes it: hand both over in
// the protocol window, run the batch in the optimization window, load both
// results in the protocol window again.
#include "dbsi/dbsifile.h"
#include "dbsi/dbsinames.h"
#include "frame/ui/mainwindow.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "solving/resultfile.h"
#include "solving/ui/optimizerwin.h"
#include "solving/ui/protocolwin.h"
#include "tests/solving/runwait.h"
#include "tests/support/taskfixtures.h"
#include "tests/support/windowtest.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

// Called once in ThroughTheMenuAndTheSavedProtocol, before MainWindow is built.
void registerWindows();

namespace {
class SolvingRoad : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        useStandInMain();
        // The English shell files are put into the test folder and loaded, so the windows show
        // real shell texts; the first test compares the Start button with s.text(0).
        folder.addShell(QStringLiteral("eng"));
        appState().LocalizationMode = 12;
        loadShell("eng");
    }
    // Picks the list item whose text begins with "[CODE]" and refreshes the rows and buttons
    // through showChosenTask. If no item matches, it records a failure that does not stop the test
    // and leaves the choice as it was.
    static void choose(ProtocolWindow *w, const QString &code)
    {
        for (int i = 0; i < w->taskList()->count(); ++i)
            if (w->taskList()->itemText(i).startsWith(QStringLiteral("[") + code + QStringLiteral("]"))) {
                w->taskList()->setCurrentIndex(i);
                w->showChosenTask();
                return;
            }
        ADD_FAILURE() << "task " << code.toStdString() << " not listed";
    }
};
} // namespace

TEST_F(SolvingRoad, HandTwoTasksOverRunTheBatchLoadBothResults)
{
    // A one-variant task on a limited database that asks for the stock
    // correction, and a task on an unlimited database.
    TaskFixture limited = makeTaskFixture(1);
    // A single investment variant, and DbsiCorrection 1 asks for the database stock to be reduced
    // by what the solved plan buys.
    limited.Task.Header.VariantCount = 1;
    limited.Task.InvestmentVariants = {{1000, 0}};
    limited.Task.Header.DbsiCorrection = 1;
    TaskFixture other = makeTaskFixture(6);
    AppState &s = appState();
    // saveTaskFixture returns an empty string on success. It writes the task's files into the
    // folder and appends its record to the protocol given.
    ASSERT_EQ(saveTaskFixture(folder, limited, s.TaskProtocol), QString());
    ASSERT_EQ(saveTaskFixture(folder, other, s.TaskProtocol), QString());
    ASSERT_EQ(s.TaskProtocol.records().size(), 2);
    // The database file name is built from the cipher of the database header and the language
    // suffix. It is read before solving so its stocks can be compared with those written after
    // loading.
    const QString dbName = QStringLiteral("Dbsi/") + dbsiFileName(dbsiCipher(limited.Database.Header), QStringLiteral("eng"));
    const Result<DbsiDatabase> readBefore = parseDbsiFile(folder.read(dbName), appState().Shell);
    ASSERT_TRUE(readBefore.ok()) << readBefore.message().toStdString();
    const DbsiDatabase before = *readBefore;

    // Hand both over.
    QPointer<ProtocolWindow> protocol = new ProtocolWindow(appState(), appState().TaskProtocol);
    presentWindow(protocol);
    for (const QString &code : {QStringLiteral("FIXT01"), QStringLiteral("FIXT06")}) {
        choose(protocol, code);
        ASSERT_TRUE(protocol->button(ProtocolWindow::Button::HandOver)->isEnabled());
        protocol->button(ProtocolWindow::Button::HandOver)->click();
        // Once handed over, a task can neither be handed over again nor loaded until a result
        // exists.
        EXPECT_FALSE(protocol->button(ProtocolWindow::Button::HandOver)->isEnabled());
        EXPECT_FALSE(protocol->button(ProtocolWindow::Button::LoadResults)->isEnabled());
    }
    protocol->button(ProtocolWindow::Button::Close)->click();
    flush();
    for (const TaskProtocolRecord &r : s.TaskProtocol.records()) {
        EXPECT_EQ(r.Status, 1);
        EXPECT_GT(r.SentTime, 0.0);
    }

    // Run the batch with the default parameters.
    QPointer<OptimizerWindow> optimizer = new OptimizerWindow(appState(), appState().TaskProtocol);
    presentWindow(optimizer);
    // The batch mode is the first stage's default, so Next takes both handed-over tasks into the
    // run.
    optimizer->button(OptimizerWindow::Button::ModeNext)->click();
    ASSERT_EQ(optimizer->RunTaskCount, 2);
    optimizer->button(OptimizerWindow::Button::ParametersNext)->click();
    ASSERT_EQ(optimizer->stage(), OptimizerWindow::Stage::Ready);
    bool runOk = false;
    // runEnded carries whether the run succeeded; runOk keeps that value for the check after the
    // wait.
    QObject::connect(optimizer, &OptimizerWindow::runEnded, [&runOk](bool ok) { runOk = ok; });
    EXPECT_TRUE(optimizer->startRun());
    ASSERT_TRUE(waitForRunEnd(optimizer));
    EXPECT_TRUE(runOk);
    EXPECT_EQ(optimizer->stage(), OptimizerWindow::Stage::Ready);
    // After the run the Start button shows shell text 0 again, trimmed.
    EXPECT_EQ(optimizer->button(OptimizerWindow::Button::Start)->text(), s.text(0).trimmed());
    // The End line names FIXT06, the second task of the batch.
    EXPECT_TRUE(optimizer->runLine(RunLine::End)->text().contains(QStringLiteral("FIXT06")));
    EXPECT_TRUE(messages.isEmpty());
    // End closes the window, and once the posted events have run it is deleted.
    optimizer->button(OptimizerWindow::Button::End)->click();
    flush();
    EXPECT_TRUE(optimizer.isNull());

    // The result is read now because loading takes it out of Solving: the folder is checked to be
    // empty further down.
    const auto result = decodeSolverResult(folder.read(QStringLiteral("Solving/ye_FIXT01_out.dat")), 2, 1);
    ASSERT_TRUE(result.ok()) << result.message().toStdString();
    EXPECT_EQ(result->Header.Completed, 1) << result->Header.message().toStdString();

    // Load both results.
    protocol = new ProtocolWindow(appState(), appState().TaskProtocol);
    presentWindow(protocol);
    for (const QString &code : {QStringLiteral("FIXT01"), QStringLiteral("FIXT06")}) {
        choose(protocol, code);
        ASSERT_TRUE(protocol->button(ProtocolWindow::Button::LoadResults)->isEnabled()) << code.toStdString();
        protocol->button(ProtocolWindow::Button::LoadResults)->click();
        EXPECT_FALSE(protocol->button(ProtocolWindow::Button::LoadResults)->isEnabled());
        // A loaded task shows seven rows, the count for status 2 in the first file's cases.
        EXPECT_EQ(protocol->recordTable()->rowCount(), 7);
        EXPECT_TRUE(folder.exists(QStringLiteral("Data/ye_") + code + QStringLiteral("_out.dat")));
    }
    protocol->button(ProtocolWindow::Button::Close)->click();
    EXPECT_TRUE(messages.isEmpty());
    for (const TaskProtocolRecord &r : s.TaskProtocol.records()) {
        EXPECT_EQ(r.Status, 2);
        EXPECT_GE(r.SolvedTime, r.SentTime);
    }
    // Loading both results leaves no file in Solving.
    EXPECT_TRUE(QDir(folder.path(QStringLiteral("Solving"))).entryList(QDir::Files).isEmpty());

    // The limited database lost the bought quantities, never below 0.
    const Result<DbsiDatabase> readAfter = parseDbsiFile(folder.read(dbName), appState().Shell);
    ASSERT_TRUE(readAfter.ok()) << readAfter.message().toStdString();
    const DbsiDatabase after = *readAfter;
    QList<qint32> expected;
    for (const DbsiRecord &r : before.Records)
        expected << r.Stock;
    int bought = 0;
    // Each plan item of variant 0 lowers one stock. TypeNo 0 is skipped, and TypeNo n points to
    // TypeSelections[n-1], whose RecordNo counts from 1. For example, RecordNo 3 gives index 2,
    // and stock 4 less quantity 6 gives qMax(0, -2) = 0.
    for (const PlanItem &item : result->VariantPlans[0]) {
        if (item.TypeNo == 0)
            continue;
        const int row = limited.Task.TypeSelections[item.TypeNo - 1].RecordNo - 1;
        expected[row] = qMax(0, expected[row] - item.Quantity);
        bought += item.Quantity;
    }
    // At least one item must be bought, or the stock comparison below would prove nothing.
    EXPECT_GT(bought, 0);
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(after.Records[i].Stock, expected[i]) << "record " << i + 1;
    // Writing the corrected database also sets its creation date to whatever dbsiDateText() gives.
    EXPECT_EQ(after.Header.CreationDate, dbsiDateText());
}

// The wizard's "solve at once": the window runs the task by itself, closes and
// loads the result.
TEST_F(SolvingRoad, AutomaticRunSolvesAndLoadsTheTask)
{
    TaskFixture other = makeTaskFixture(6);
    AppState &s = appState();
    ASSERT_EQ(saveTaskFixture(folder, other, s.TaskProtocol), QString());
    // The input is copied into Solving and status 1 set by hand, the state a hand-over leaves.
    QFile::copy(folder.path(QStringLiteral("Data/ye_FIXT06_in.dat")), folder.path(QStringLiteral("Solving/ye_FIXT06_in.dat")));
    TaskProtocolRecord handed = s.TaskProtocol.records()[0];
    handed.Status = 1;
    s.TaskProtocol.update(0, handed);
    // Given a task code, the window runs that task by itself once it is shown.
    QPointer<OptimizerWindow> optimizer = new OptimizerWindow(appState(), appState().TaskProtocol, QStringLiteral("FIXT06"));
    presentWindow(optimizer);
    // The event loop gets one turn after the window is shown, before the wait for the end of the
    // run.
    QCoreApplication::processEvents();
    ASSERT_TRUE(waitForRunEnd(optimizer));
    flush();
    // After a successful automatic run the window has closed and been deleted, and no window is
    // modal any more.
    EXPECT_TRUE(optimizer.isNull());
    EXPECT_EQ(modalWindow(), nullptr);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(s.TaskProtocol.records()[0].Status, 2);
    EXPECT_TRUE(folder.exists(QStringLiteral("Data/ye_FIXT06_out.dat")));
    EXPECT_TRUE(QDir(folder.path(QStringLiteral("Solving"))).entryList(QDir::Files).isEmpty());
}

// The same road from the main window's menu, ending with the protocol saved
// at exit.
TEST_F(SolvingRoad, ThroughTheMenuAndTheSavedProtocol)
{
    // No main window is set, so the MainWindow built below is the one the menu test uses.
    setMainWindow(nullptr, nullptr);
    registerWindows();
    // A Config of fifteen empty lines and then "5"; after start the test expects mode 12 and both
    // saved records.
    folder.write(QStringLiteral("System/Config"), QByteArray("\n").repeated(15) + "5\n");
    QList<TaskProtocolRecord> saved;
    TaskFixture one = makeTaskFixture(1);
    TaskFixture six = makeTaskFixture(6);
    ASSERT_EQ(saveTaskFixture(folder, one, saved), QString());
    ASSERT_EQ(saveTaskFixture(folder, six, saved), QString());
    folder.write(kTaskProtocolPath, encodeTaskProtocol(saved));
    // The state is cleared, so everything the main window shows must come from the files just
    // written.
    appState().reset();
    auto *main = new MainWindow;
    main->start(folder.dir());
    ASSERT_EQ(appState().TaskProtocol.records().size(), 2);
    ASSERT_EQ(appState().LocalizationMode, 12);

    main->menu().protocolAction->trigger();
    ProtocolWindow *protocol = topLevel<ProtocolWindow>();
    ASSERT_NE(protocol, nullptr);
    EXPECT_EQ(modalWindow(), protocol);
    // Unlike choose(), no showChosenTask is called here; the final checks show that setting the
    // index is enough for each click to act on that task.
    for (int i = 0; i < 2; ++i) {
        protocol->taskList()->setCurrentIndex(i);
        protocol->button(ProtocolWindow::Button::HandOver)->click();
    }
    protocol->button(ProtocolWindow::Button::Close)->click();
    flush();
    EXPECT_EQ(modalWindow(), nullptr);

    // The solving menu is brought up to date by hand before the Optimize action is checked.
    main->updateSolvingMenu();
    ASSERT_TRUE(main->menu().optimizeAction->isEnabled());
    main->menu().optimizeAction->trigger();
    OptimizerWindow *optimizer = topLevel<OptimizerWindow>();
    ASSERT_NE(optimizer, nullptr);
    EXPECT_EQ(modalWindow(), optimizer);
    optimizer->button(OptimizerWindow::Button::ModeNext)->click();
    optimizer->button(OptimizerWindow::Button::ParametersNext)->click();
    optimizer->button(OptimizerWindow::Button::Start)->click();
    ASSERT_TRUE(waitForRunEnd(optimizer));
    optimizer->button(OptimizerWindow::Button::End)->click();
    flush();
    EXPECT_EQ(modalWindow(), nullptr);

    main->menu().protocolAction->trigger();
    protocol = topLevel<ProtocolWindow>();
    ASSERT_NE(protocol, nullptr);
    for (int i = 0; i < 2; ++i) {
        protocol->taskList()->setCurrentIndex(i);
        EXPECT_TRUE(protocol->button(ProtocolWindow::Button::LoadResults)->isEnabled()) << i;
        protocol->button(ProtocolWindow::Button::LoadResults)->click();
    }
    protocol->button(ProtocolWindow::Button::Close)->click();
    flush();
    main->updateSolvingMenu();
    // With both results loaded no task is handed over, and Optimize is off.
    EXPECT_FALSE(main->menu().optimizeAction->isEnabled());

    main->close();
    // Closing and deleting the main window saves the protocol, which is then decoded with empty
    // shell tables.
    delete main;
    flush();
    const auto onDisk = decodeTaskProtocol(folder.read(kTaskProtocolPath), ShellTables{});
    ASSERT_TRUE(onDisk.ok()) << onDisk.message().toStdString();
    ASSERT_EQ(onDisk->size(), 2);
    for (const TaskProtocolRecord &r : *onDisk) {
        EXPECT_EQ(r.Status, 2) << r.Code.toStdString();
        EXPECT_GT(r.SolvedTime, 0.0);
    }
    EXPECT_TRUE(folder.exists(QStringLiteral("Data/ye_FIXT01_out.dat")));
    EXPECT_TRUE(folder.exists(QStringLiteral("Data/ye_FIXT06_out.dat")));
    EXPECT_TRUE(messages.isEmpty());
}

// A run that cannot write its result stops the automatic run there: the
// message is shown, the window stays open and nothing is loaded.
TEST_F(SolvingRoad, AutomaticRunStopsWhenTheResultCannotBeWritten)
{
    TaskFixture other = makeTaskFixture(6);
    AppState &s = appState();
    ASSERT_EQ(saveTaskFixture(folder, other, s.TaskProtocol), QString());
    QFile::copy(folder.path(QStringLiteral("Data/ye_FIXT06_in.dat")), folder.path(QStringLiteral("Solving/ye_FIXT06_in.dat")));
    // Writing a file inside "ye_FIXT06_out.dat.tmp~" makes that name a directory, so the run
    // cannot write its result through that path.
    folder.write(QStringLiteral("Solving/ye_FIXT06_out.dat.tmp~/blocker"), "x");
    TaskProtocolRecord handed = s.TaskProtocol.records()[0];
    handed.Status = 1;
    s.TaskProtocol.update(0, handed);
    QPointer<OptimizerWindow> optimizer = new OptimizerWindow(appState(), appState().TaskProtocol, QStringLiteral("FIXT06"));
    presentWindow(optimizer);
    QCoreApplication::processEvents();
    ASSERT_TRUE(waitForRunEnd(optimizer));
    flush();
    // The failed run keeps the window open and modal, with one error message, a filled error line
    // and End visible.
    ASSERT_FALSE(optimizer.isNull());
    EXPECT_TRUE(optimizer->isVisible());
    EXPECT_EQ(modalWindow(), optimizer.data());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageRecord::Error);
    EXPECT_FALSE(optimizer->runLine(RunLine::Error)->text().isEmpty());
    EXPECT_FALSE(optimizer->button(OptimizerWindow::Button::End)->isHidden());
    // Nothing is loaded: the status stays 1, Data gets no result and the input stays in Solving.
    EXPECT_EQ(s.TaskProtocol.records()[0].Status, 1);
    EXPECT_FALSE(folder.exists(QStringLiteral("Data/ye_FIXT06_out.dat")));
    EXPECT_TRUE(folder.exists(QStringLiteral("Solving/ye_FIXT06_in.dat")));
    // Only End closes the window after the failure.
    optimizer->button(OptimizerWindow::Button::End)->click();
    flush();
    EXPECT_EQ(modalWindow(), nullptr);
}
