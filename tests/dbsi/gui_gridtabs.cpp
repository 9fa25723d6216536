// The database wizard's record grid walked with Tab: the cells that take
// input in reading order, then on along the window's chain to Back, which
// Enter then presses; Shift+Tab leaves the grid backward from its first
// cell, and Ctrl+Tab from any cell.
#include "frame/ui/shared.h"
#include "tests/support/databasewizardcontrols.h"
#include "tests/support/focuskeys.h"
#include "tests/support/windowtest.h"

#include <QPointer>
#include <QPushButton>
#include <string>
#include <vector>

namespace {

using namespace wizardcontrols;
using F = DatabaseWizardField;
using Choice = IdentityPage::Choice;
using Unit = ParametersPage::Unit;

class DatabaseGridTabs : public WindowTest {
protected:
    QPointer<DatabaseWizard> w;

    void TearDown() override
    {
        if (w)
            w->close();
        flush();
        WindowTest::TearDown();
    }
};

} // namespace

// A new database of type 1 with two records (no stock limit): each row takes
// its description, cost and income, and the stock and deletion marks.
TEST_F(DatabaseGridTabs, TabWalksTheRecordsAndGoesOnToBack)
{
    loadShell("eng");
    appState().LocalizationMode = 12;
    w = openDatabaseWizard(DatabaseWizardMode::Create);
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(waitUntil([this] { return QApplication::activeWindow() == w; }, 5000));
    choice(w, Choice::TaskType, 1)->click();
    entry(w, F::Code)->setText(QStringLiteral("071"));
    entry(w, F::Name)->setText(QStringLiteral("Tabs"));
    w->nextButton()->click();
    units(w, Unit::Money)->setCurrentIndex(0);
    entry(w, F::RecordCount)->setText(QStringLiteral("2"));
    entry(w, F::Threshold)->setText(QStringLiteral("2"));
    w->nextButton()->click();
    ASSERT_EQ(w->currentStep(), 3) << lastMessage().toStdString();
    WizardGrid *grid = shownGrid(w);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    grid->setCurrentIndex(grid->grid()->index(0, 1));

    const std::vector<std::string> forward{"0,2", "0,3", "0,4", "0,5", "1,1", "1,2", "1,3",
                                           "1,4", "1,5", placeOf(w->backButton())};
    std::vector<std::string> walked;
    while (walked.size() < forward.size()) {
        pressTab();
        walked.push_back(focusPlace());
    }
    EXPECT_EQ(walked, forward);
    pressTab();
    EXPECT_EQ(focusPlace(), placeOf(w->nextButton()));

    // Shift+Tab comes back to the last cell and, from the first, leaves the
    // grid for the control before it, the last of the chain.
    w->backButton()->setFocus();
    pressBacktab();
    EXPECT_EQ(focusPlace(), "1,5");
    grid->setCurrentIndex(grid->grid()->index(0, 1));
    pressBacktab();
    EXPECT_EQ(focusPlace(), placeOf(w->closeButton()));

    // Ctrl+Tab and Ctrl+Shift+Tab leave from the middle of the grid.
    grid->setFocus();
    grid->setCurrentIndex(grid->grid()->index(0, 3));
    pressKey(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(focusPlace(), placeOf(w->backButton()));
    grid->setFocus();
    pressKey(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(focusPlace(), placeOf(w->closeButton()));

    // Back is pressed from the keyboard.
    grid->setFocus();
    pressKey(Qt::Key_Tab, Qt::ControlModifier);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(w->currentStep(), 2);
}
