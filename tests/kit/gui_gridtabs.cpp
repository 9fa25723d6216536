// Tab in the wizards' grid, pressed as a keyboard user presses it: Tab and
// Shift+Tab walk the cells that take input in reading order and leave the
// grid past its last and first, Ctrl+Tab leaves from any cell, a cell being
// edited is committed on the way, and a grid that takes no input lets Tab
// pass through like any control. Tab enters the grid at its first cell that
// takes input and Shift+Tab at its last on every round through the window; a
// focused grid that is hidden or disabled gives the focus on as any widget
// does; a grid opens on its first cell that takes input.
#include "kit/ui/wizardgrid.h"
#include "tests/support/focuskeys.h"
#include "tests/support/windowtest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

const std::string kBefore = "QPushButton Before";
const std::string kAfter = "QPushButton After";
// The cells that take input, in reading order.
const std::vector<std::string> kInputCells{"0,1", "0,2", "0,3", "2,1", "2,2", "2,3"};

// A window of a button, a grid and a button. The grid has a fixed number
// column 0, typing columns 1 and 3, a mark column 2, a typing column 4 that
// is hidden, and three rows of which the middle one is locked.
class GridTabs : public WindowTest {
protected:
    std::unique_ptr<QWidget> window;
    QPushButton *before = nullptr, *after = nullptr;
    WizardGrid *grid = nullptr;

    void SetUp() override
    {
        WindowTest::SetUp();
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        before = new QPushButton(QStringLiteral("Before"), window.get());
        grid = new WizardGrid(5, window.get());
        after = new QPushButton(QStringLiteral("After"), window.get());
        layout->addWidget(before);
        layout->addWidget(grid);
        layout->addWidget(after);
        grid->setColumnLimits({{1, 5}, {3, 5}, {4, 5}});
        grid->isMarkColumn = [](int column) { return column == 2; };
        grid->cellLocked = [](int row, int) { return row == 1; };
        grid->grid()->setRows({{"1"}, {"2"}, {"3"}});
        grid->setColumnHidden(4, true);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(waitUntil([this] { return QApplication::activeWindow() == window.get(); }, 5000));
    }
    void TearDown() override
    {
        window.reset();
        WindowTest::TearDown();
    }

    void focusCell(int row, int column)
    {
        grid->setFocus();
        grid->setCurrentIndex(grid->grid()->index(row, column));
    }
};

} // namespace

TEST_F(GridTabs, TabWalksTheCellsThatTakeInputAndLeavesAtEitherEnd)
{
    // The fixed column, the locked row and the hidden column are passed over.
    focusCell(0, 1);
    EXPECT_EQ(tabWalk(6), (std::vector<std::string>{"0,2", "0,3", "2,1", "2,2", "2,3", kAfter}));
    // Back into the grid at its last cell, and backward out of it.
    EXPECT_EQ(tabWalk(7, false), (std::vector<std::string>{"2,3", "2,2", "2,1", "0,3", "0,2", "0,1", kBefore}));

    // From the fixed column or a locked row, Tab goes to the next cell that takes input.
    focusCell(1, 3);
    pressTab();
    EXPECT_EQ(focusPlace(), "2,1");
    focusCell(2, 0);
    pressBacktab();
    EXPECT_EQ(focusPlace(), "0,3");
}

TEST_F(GridTabs, CtrlTabLeavesFromAnyCell)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::string to;
    };
    const Case cases[] = {
        {Qt::Key_Tab, Qt::ControlModifier, kAfter},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, kBefore},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.to);
        focusCell(0, 2);
        pressKey(c.key, c.modifiers);
        EXPECT_EQ(focusPlace(), c.to);
        EXPECT_EQ(grid->currentIndex(), grid->grid()->index(0, 2)) << "the current cell stays";
    }
}

// Typing opens the cell's editor; Tab commits it and goes on by the same
// rule, the edit going on in a cell that takes typing; at the ends and with
// Ctrl the focus leaves the grid.
TEST_F(GridTabs, TabCommitsTheCellBeingEditedAndGoesOn)
{
    struct Case {
        int row, column;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::string to;
        bool editing; // an editor is open where the focus went
    };
    const Case cases[] = {
        {0, 1, Qt::Key_Tab, Qt::NoModifier, "0,2", false}, // a mark cell: no editor
        {0, 3, Qt::Key_Tab, Qt::NoModifier, "2,1", true},  // over the locked row
        {0, 3, Qt::Key_Backtab, Qt::ShiftModifier, "0,2", false},
        {2, 3, Qt::Key_Tab, Qt::NoModifier, kAfter, false},        // the last cell
        {0, 1, Qt::Key_Backtab, Qt::ShiftModifier, kBefore, false}, // the first cell
        {0, 1, Qt::Key_Tab, Qt::ControlModifier, kAfter, false},
        {2, 3, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, kBefore, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column << " -> " << c.to);
        grid->grid()->setCell(c.row, c.column, QString());
        focusCell(c.row, c.column);
        pressKey(Qt::Key_A);
        pressKey(Qt::Key_B);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "typing opens the cell's editor";
        pressKey(c.key, c.modifiers);
        EXPECT_EQ(grid->grid()->cell(c.row, c.column), "ab");
        const bool editing = qobject_cast<QLineEdit *>(QApplication::focusWidget()) != nullptr;
        EXPECT_EQ(editing, c.editing);
        if (editing) {
            EXPECT_EQ(QApplication::focusWidget()->parentWidget(), grid->viewport());
            pressKey(Qt::Key_Escape);
        }
        EXPECT_EQ(focusPlace(), c.to);
    }
}

// Viewing, or every key refused: no cell takes input, and Tab passes through
// the grid in both directions.
TEST_F(GridTabs, AGridThatTakesNoInputPassesTabThrough)
{
    for (bool viewing : {true, false}) {
        SCOPED_TRACE(viewing ? "viewing" : "every key refused");
        grid->setViewOnly(viewing);
        grid->setTypingLocked(!viewing);
        focusCell(0, 1);
        pressTab();
        EXPECT_EQ(focusPlace(), kAfter);
        focusCell(2, 3);
        pressBacktab();
        EXPECT_EQ(focusPlace(), kBefore);
        before->setFocus();
        pressTab();
        EXPECT_EQ(QApplication::focusWidget(), grid);
        pressTab();
        EXPECT_EQ(focusPlace(), kAfter);
    }
}

// Two rounds of Tab through the window from the button before the grid, then
// two rounds of Shift+Tab from the button after it: every cell that takes
// input is reached in both rounds, the grid entered at its first cell
// forward and at its last backward, wherever it was left.
TEST_F(GridTabs, EveryRoundThroughTheWindowReachesEveryInputCell)
{
    for (bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "Tab" : "Shift+Tab");
        std::vector<std::string> round = kInputCells;
        if (forward) {
            round.insert(round.end(), {kAfter, kBefore});
            before->setFocus();
        } else {
            std::reverse(round.begin(), round.end());
            round.insert(round.end(), {kBefore, kAfter});
            after->setFocus();
        }
        std::vector<std::string> twice = round;
        twice.insert(twice.end(), round.begin(), round.end());
        EXPECT_EQ(tabWalk(twice.size(), forward), twice);
    }
}

// A grid that has the focus hidden (as a wizard page hides the grid of one
// kind to show the next) or disabled: the focus goes on to the next control
// as from any widget, and the grid's current cell stays where it was.
TEST_F(GridTabs, AFocusedGridHiddenOrDisabledGivesTheFocusOn)
{
    for (bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hidden" : "disabled");
        focusCell(2, 2);
        hide ? grid->hide() : grid->setEnabled(false);
        EXPECT_EQ(QApplication::focusWidget(), after);
        EXPECT_EQ(grid->currentIndex(), grid->grid()->index(2, 2));
        hide ? grid->show() : grid->setEnabled(true);
        EXPECT_EQ(grid->currentIndex(), grid->grid()->index(2, 2)) << "shown again on the cell it was left at";
    }
}

// A grid opens on its first cell that takes input, whatever its first row
// and column hold: past a locked first row and the fixed number column, past
// columns that refuse every key to a mark column; and a column hidden once the
// rows are set moves it on when the grid shows.
TEST_F(GridTabs, AGridOpensOnItsFirstCellThatTakesInput)
{
    struct Case {
        const char *what;
        QList<std::pair<int, int>> limits;
        int lockedRow;
        int hiddenAfterRows; // -1: none
        int row, column;     // the first current cell
    };
    const Case cases[] = {
        {"the first row locked", {{1, 5}, {3, 5}}, 0, -1, 1, 1},
        {"typing refused before the mark column", {{1, -1}, {3, 5}}, -1, -1, 0, 2},
        {"its column hidden after the rows", {{1, 5}, {3, 5}}, 0, 1, 1, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WizardGrid g(4, nullptr);
        g.setColumnLimits(c.limits);
        g.isMarkColumn = [](int column) { return column == 2; };
        g.cellLocked = [row = c.lockedRow](int r, int) { return r == row; };
        g.grid()->setRows({{"1"}, {"2"}});
        if (c.hiddenAfterRows >= 0)
            g.setColumnHidden(c.hiddenAfterRows, true);
        g.show();
        EXPECT_EQ(g.currentIndex(), g.grid()->index(c.row, c.column));
    }
}

// Rows set anew while the grid shows (a select-all box refills it): the
// current cell stays where it still takes input, else the grid starts again
// at its first cell that takes input.
TEST_F(GridTabs, AShownGridFilledAnewKeepsItsCurrentCell)
{
    const QList<QStringList> rows{{"1"}, {"2"}, {"3"}};
    focusCell(2, 2);
    grid->grid()->setRows(rows);
    EXPECT_EQ(grid->currentIndex(), grid->grid()->index(2, 2));
    focusCell(2, 3);
    grid->grid()->setRows(rows.mid(0, 2));
    EXPECT_EQ(grid->currentIndex(), grid->grid()->index(0, 1)) << "its row gone";
}
