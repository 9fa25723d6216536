// The task protocol window: the listed tasks, the rows of the chosen one,
// the enabling and effects of its three actions, and Tab through it.
#include "frame/binio.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "solving/ui/protocolwin.h"
#include "tests/support/focuskeys.h"
#include "tests/support/windowtest.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {
// Builds a task file head: the mode as a 32-bit integer followed by 244 zero bytes, 248 bytes in
// all. addTask writes it with mode 5; such tasks are listed while LocalizationMode is 12 and are
// left out when it is 3, as NothingListedDisablesEverything shows.
QByteArray taskHead(qint32 mode)
{
    ByteWriter w;
    w.int32(mode);
    w.zeros(244);
    return w.data();
}

// Each test builds protocol records and their Data files, then opens one ProtocolWindow on the
// shared AppState. win is a QPointer, so it turns null once the window has been deleted.
class ProtocolWindowTest : public WindowTest {
protected:
    QPointer<ProtocolWindow> win;

    void SetUp() override
    {
        WindowTest::SetUp();
        useStandInMain();
        AppState &s = appState();
        // Mode 12 is the mode under which the tasks written by addTask are listed.
        s.LocalizationMode = 12;
        // Texts 0 to 1009 read "text N", so any shell text the window shows can be compared by its
        // number, such as "text 998" for the title.
        for (int n = 0; n < 1010; ++n)
            s.Shell.texts << QStringLiteral("text %1").arg(n);
    }
    void TearDown() override
    {
        // Tests that close the window themselves, or have it deleted, leave win closed or null, so
        // it is closed here only if it still exists.
        if (win)
            win->close();
        WindowTest::TearDown();
    }
    // SentTime is set only for status above 0 and SolvedTime only above 1, so status 0 has
    // neither, 1 has a sent time and 2 has both. The Data input file holds "input CODE", which the
    // hand-over test finds again in Solving.
    void addTask(const QString &code, qint32 status, const QString &name = {})
    {
        TaskProtocolRecord r;
        r.Code = code;
        // An empty name becomes "Task CODE", which gives list texts such as "[AAA001] Task
        // AAA001".
        r.Name = name.isEmpty() ? QStringLiteral("Task ") + code : name;
        r.Status = status;
        r.CreatedTime = 46000.5;
        r.EditedTime = 46001;
        r.SentTime = status > 0 ? 46002.25 : 0;
        r.SolvedTime = status > 1 ? 46003.75 : 0;
        appState().TaskProtocol.append(r);
        folder.write(QStringLiteral("Data/ye_") + code + QStringLiteral(".dat"), taskHead(5));
        folder.write(QStringLiteral("Data/ye_") + code + QStringLiteral("_in.dat"), "input " + code.toLatin1());
    }
    ProtocolWindow *open()
    {
        // The window shows the protocol model it is given, so changes made through that model
        // appear in it.
        win = new ProtocolWindow(appState(), appState().TaskProtocol);
        presentWindow(win);
        return win;
    }
    // Column 0 of each row is the row's label; value() reads column 1, the row's content.
    QStringList keys() const
    {
        QStringList k;
        for (int r = 0; r < win->recordTable()->rowCount(); ++r)
            k << win->recordTable()->item(r, 0)->text();
        return k;
    }
    QString value(int row) const { return win->recordTable()->item(row, 1)->text(); }
    QList<bool> buttons() const
    {
        // The order is Delete, Hand over, Load the results, which the three-bool literals in the
        // tests follow.
        return {win->button(ProtocolWindow::Button::DeleteTask)->isEnabled(), win->button(ProtocolWindow::Button::HandOver)->isEnabled(), win->button(ProtocolWindow::Button::LoadResults)->isEnabled()};
    }
};
} // namespace

TEST_F(ProtocolWindowTest, NothingListedDisablesEverything)
{
    // An empty protocol, and a protocol whose tasks all belong to another mode.
    for (int round = 0; round < 2; ++round) {
        // Second round: a mode-5 task while the mode in force is 3, so the list stays empty
        // although the protocol holds a record.
        if (round == 1) {
            addTask(QStringLiteral("AAA001"), 0);
            appState().LocalizationMode = 3;
        }
        open();
        EXPECT_EQ(win->taskList()->count(), 0);
        EXPECT_EQ(win->recordTable()->rowCount(), 0);
        EXPECT_FALSE(win->recordTable()->isEnabled());
        EXPECT_EQ(buttons(), (QList<bool>{false, false, false}));
        // Closed here because open() replaces win in the next round.
        win->close();
    }
}

TEST_F(ProtocolWindowTest, RowsAndButtonsFollowTheStatus)
{
    addTask(QStringLiteral("AAA001"), 0);
    addTask(QStringLiteral("BBB002"), 1);
    addTask(QStringLiteral("CCC003"), 1);
    addTask(QStringLiteral("DEMR04"), 2);
    // Only CCC003 gets a result in Solving, so of the two tasks with status 1 only it enables Load
    // the results.
    folder.write(QStringLiteral("Solving/ye_CCC003_out.dat"), "result");
    open();
    ASSERT_EQ(win->taskList()->count(), 4);
    EXPECT_EQ(win->taskList()->itemText(0), QStringLiteral("[AAA001] Task AAA001"));
    EXPECT_EQ(win->windowTitle(), QStringLiteral("text 998"));

    // One case per list item: the expected row labels, the status text in row 2 and the three
    // button states. Status 0 gives 5 rows, status 1 adds a sixth and status 2 a seventh; status 2
    // enables no action.
    struct Case {
        int item;
        QStringList keys;
        QString status;
        QList<bool> buttons;
    } cases[] = {
        {0, {"text 978", "text 388", "text 999", "text 168", "text 165"}, "text 990", {true, true, false}},
        {1, {"text 978", "text 388", "text 999", "text 168", "text 165", "text 170"}, "text 577", {true, false, false}},
        {2, {"text 978", "text 388", "text 999", "text 168", "text 165", "text 170"}, "text 577", {true, false, true}},
        {3, {"text 978", "text 388", "text 999", "text 168", "text 165", "text 170", "text 164"}, "text 223",
         {false, false, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        win->taskList()->setCurrentIndex(c.item);
        win->showChosenTask();
        EXPECT_EQ(keys(), c.keys);
        // Row 0 holds the code of the record at the same index as the list item.
        EXPECT_EQ(value(0), appState().TaskProtocol.records()[c.item].Code);
        EXPECT_EQ(value(2), c.status);
        EXPECT_FALSE(value(3).isEmpty());
        EXPECT_EQ(buttons(), c.buttons);
    }
}

TEST_F(ProtocolWindowTest, DeleteAsksRemovesTheFilesAndChoosesTheNeighbour)
{
    // Sixty characters, so the question must cut the name to its first 50.
    const QString longName = QString(60, QLatin1Char('n'));
    addTask(QStringLiteral("AAA001"), 0);
    addTask(QStringLiteral("BBB002"), 1);
    addTask(QStringLiteral("CCC003"), 2, longName);
    open();
    win->taskList()->setCurrentIndex(2);
    win->showChosenTask();

    // No: nothing happens.
    answerYes = false;
    // With answerYes false the question is answered No, so both the record and its files stay.
    win->deleteChosenTask();
    ASSERT_EQ(messages.size(), 1);
    // The question is text 115 followed by the cut name in quotes and a question mark.
    EXPECT_EQ(messages[0].text, QStringLiteral("text 115 \"") + longName.left(50) + QStringLiteral("\"?"));
    EXPECT_EQ(appState().TaskProtocol.records().size(), 3);
    EXPECT_TRUE(folder.exists(QStringLiteral("Data/ye_CCC003.dat")));

    // Yes on the last of three: the new last is chosen.
    answerYes = true;
    win->deleteChosenTask();
    EXPECT_EQ(appState().TaskProtocol.records().size(), 2);
    EXPECT_FALSE(folder.exists(QStringLiteral("Data/ye_CCC003.dat")));
    EXPECT_FALSE(folder.exists(QStringLiteral("Data/ye_CCC003_in.dat")));
    // Deleting index 2 of three leaves two items, and the choice moves back to the new last one,
    // at index 1.
    EXPECT_EQ(win->taskList()->currentIndex(), 1);
    EXPECT_EQ(value(0), QStringLiteral("BBB002"));

    // The first: the next one moves into its place.
    win->taskList()->setCurrentIndex(0);
    win->showChosenTask();
    // Deleting index 0 keeps the index at 0, where BBB002 now stands; its own files stay.
    win->deleteChosenTask();
    EXPECT_EQ(win->taskList()->currentIndex(), 0);
    EXPECT_EQ(value(0), QStringLiteral("BBB002"));
    EXPECT_TRUE(folder.exists(QStringLiteral("Data/ye_BBB002.dat")));

    // The only one: an empty list, no rows, the actions disabled.
    win->deleteChosenTask();
    // Deleting the only task empties the protocol, the list and the table and turns every action
    // off.
    EXPECT_TRUE(appState().TaskProtocol.records().isEmpty());
    EXPECT_EQ(win->taskList()->count(), 0);
    EXPECT_EQ(win->recordTable()->rowCount(), 0);
    EXPECT_EQ(buttons(), (QList<bool>{false, false, false}));
}

TEST_F(ProtocolWindowTest, ADamagedCodeLeavesTheProtocolButDeletesNoFile)
{
    addTask(QStringLiteral("AAA001"), 0);
    TaskProtocolRecord damaged = appState().TaskProtocol.records()[0];
    // A code with path parts in it; the window must not build file paths from it.
    damaged.Code = QStringLiteral("../Sys");
    appState().TaskProtocol.update(0, damaged);
    folder.write(QStringLiteral("System/protocol.ptl"), "keep");
    open();
    // Such a task cannot be handed over.
    EXPECT_FALSE(win->button(ProtocolWindow::Button::HandOver)->isEnabled());
    // Deleting still removes the record, but the file at System/protocol.ptl, which the damaged
    // code could reach, is left as it was.
    win->deleteChosenTask();
    EXPECT_TRUE(appState().TaskProtocol.records().isEmpty());
    EXPECT_TRUE(folder.exists(QStringLiteral("System/protocol.ptl")));
}

TEST_F(ProtocolWindowTest, HandOverThenLoadThroughTheButtons)
{
    addTask(QStringLiteral("AAA001"), 0);
    open();
    win->button(ProtocolWindow::Button::HandOver)->click();
    const TaskProtocolRecord &r = appState().TaskProtocol.records()[0];
    // Hand-over sets status 1 and a sent time later than the fixed times addTask set.
    EXPECT_EQ(r.Status, 1);
    EXPECT_GT(r.SentTime, 46002.0);
    // The input file is copied from Data into Solving with its content unchanged.
    EXPECT_EQ(folder.read(QStringLiteral("Solving/ye_AAA001_in.dat")), QByteArray("input AAA001"));
    EXPECT_EQ(keys().size(), 6);
    // No result yet: nothing to load.
    EXPECT_EQ(buttons(), (QList<bool>{true, false, false}));

    // A result with no task file to read: the load fails with a message and
    // the task stays handed over.
    folder.write(QStringLiteral("Solving/ye_AAA001_out.dat"), "result");
    // The buttons are worked out again only by showChosenTask after the result file has appeared.
    win->showChosenTask();
    EXPECT_EQ(buttons(), (QList<bool>{true, false, true}));
    win->button(ProtocolWindow::Button::LoadResults)->click();
    // The failed load leaves status 1 and records a single error message.
    EXPECT_EQ(appState().TaskProtocol.records()[0].Status, 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageRecord::Error);
}

TEST_F(ProtocolWindowTest, ClosingFreesTheMainWindow)
{
    open();
    // While the window is open it is the modal window.
    EXPECT_EQ(modalWindow(), win.data());
    win->button(ProtocolWindow::Button::Close)->click();
    EXPECT_EQ(modalWindow(), nullptr);
    // Close leaves deletion to the event loop; running the DeferredDelete events deletes the
    // window, so the QPointer becomes null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(win.isNull());
}

TEST_F(ProtocolWindowTest, ChangesOfAnotherWindowAreListedOnTheTaskShown)
{
    addTask(QStringLiteral("AAA001"), 0);
    addTask(QStringLiteral("BBB002"), 0);
    open();
    // Index 1 is BBB002, the task whose rows are checked after the outside changes.
    win->taskList()->setCurrentIndex(1);
    TaskProtocolModel &protocol = appState().TaskProtocol;
    // A wizard saves a new task, then renames the task shown; the first task is deleted elsewhere.
    TaskProtocolRecord added;
    added.Code = QStringLiteral("CCC003");
    added.Name = QStringLiteral("Task CCC003");
    // A record appended through the model is listed at the end without the window being asked.
    protocol.append(added);
    ASSERT_EQ(win->taskList()->count(), 3);
    EXPECT_EQ(win->taskList()->itemText(2), QStringLiteral("[CCC003] Task CCC003"));
    TaskProtocolRecord renamed = protocol.records()[1];
    renamed.Name = QStringLiteral("Renamed");
    protocol.update(1, renamed);
    // After the first task is removed BBB002 moves to index 0 and stays chosen, showing its new
    // name in both the list and row 1.
    protocol.removeAt(0);
    ASSERT_EQ(win->taskList()->count(), 2);
    EXPECT_EQ(win->taskList()->currentText(), QStringLiteral("[BBB002] Renamed"));
    EXPECT_EQ(value(1), QStringLiteral("Renamed"));
    // The window's own hand-over goes through the protocol as well.
    win->handChosenTaskOver();
    // records()[0] is now BBB002, and "text 577" in row 2 is the same status text the status-1
    // tasks show in RowsAndButtonsFollowTheStatus.
    EXPECT_EQ(protocol.records()[0].Status, TaskHandedToSolver);
    EXPECT_EQ(win->taskList()->currentText(), QStringLiteral("[BBB002] Renamed"));
    EXPECT_EQ(value(2), QStringLiteral("text 577"));
}

// Tab passes through the read-only record table to the buttons after it (Load
// the results, off for a task not handed over, is passed by); the arrows move
// inside the table.
TEST_F(ProtocolWindowTest, TabPassesThroughTheRecordTable)
{
    addTask(QStringLiteral("KEYS01"), 0);
    open();
    win->activateWindow();
    // Key presses go to the active window, so the test waits up to 5000 ms for this one to become
    // active.
    ASSERT_TRUE(waitUntil([this] { return QApplication::activeWindow() == win; }, 5000));
    using B = ProtocolWindow::Button;
    QTableWidget *table = win->recordTable();
    // More than two rows, so Down and Up have rows to move between.
    ASSERT_GT(table->rowCount(), 2);
    win->button(B::DeleteTask)->setFocus();
    // Three Tabs from Delete: the table, then Hand over, then Close, passing the disabled Load the
    // results.
    EXPECT_EQ(tabWalkControls(3), (std::vector<QWidget *>{table, win->button(B::HandOver), win->button(B::Close)}));
    // Shift+Tab walks the same controls backwards, from Close to Delete.
    EXPECT_EQ(tabWalkControls(3, false),
              (std::vector<QWidget *>{win->button(B::HandOver), table, win->button(B::DeleteTask)}));
    table->setFocus();
    // Row 0 is made current first, so one Down must give row 1 and one Up row 0 again.
    table->setCurrentCell(0, 1);
    pressKey(Qt::Key_Down);
    EXPECT_EQ(table->currentRow(), 1);
    pressKey(Qt::Key_Up);
    EXPECT_EQ(table->currentRow(), 0);
}
