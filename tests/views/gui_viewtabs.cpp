// The task view read by keyboard: Tab passes from the parameter list on to
// the table below it (or the page tabs and the page's table), round to the
// list again; the arrows move inside a table.
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "kit/ui/gridpanel.h"
#include "tests/support/focuskeys.h"
#include "tests/support/solvedtasks.h"
#include "tests/support/windowtest.h"
#include "views/ui/taskwindow.h"

#include <QMdiArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <string>
#include <vector>

void registerWindows();

namespace {

class ViewTabs : public WindowTest {
protected:
    QMdiArea *mdi = nullptr;
    QList<TaskProtocolRecord> protocol;

    void SetUp() override
    {
        WindowTest::SetUp();
        registerWindows();
        mdi = useStandInMain(true);
        AppState &s = appState();
        s.LocalizationMode = 12;
        s.LanguageSuffix = QStringLiteral("eng");
        s.Shell = builtEnglishShell();
    }
    void TearDown() override
    {
        mdi->closeAllSubWindows();
        WindowTest::TearDown();
    }
};

} // namespace

TEST_F(ViewTabs, TabPassesFromTheParameterListToTheTablesAndThePages)
{
    for (int type : {1, 4}) {
        SCOPED_TRACE(type);
        TaskFixture fx = makeTaskFixture(type);
        ASSERT_EQ(saveTaskFixture(folder, fx, protocol), QString());
        auto *view = qobject_cast<TaskView *>(
            openWindow(WindowId::TaskView, {.fileStem = folder.path(QStringLiteral("Data/ye_FIXT0%1").arg(type))}));
        ASSERT_NE(view, nullptr);
        QWidget *main = view->window();
        main->show();
        main->activateWindow();
        ASSERT_TRUE(waitUntil([main] { return QApplication::activeWindow() == main; }, 5000));
        QTableWidget *list = view->parameterList();
        list->setFocus();
        list->setCurrentCell(0, 1);
        // A paged task: the page tabs, then the page's table (as Qt orders a tab widget).
        const std::vector<QWidget *> expected =
            type == 4 ? std::vector<QWidget *>{view->pages()->tabBar(), view->page1Panel()->table(), list}
                      : std::vector<QWidget *>{view->tablePanel()->table(), list};
        std::vector<QWidget *> walked;
        while (walked.size() < expected.size()) {
            pressTab();
            walked.push_back(QApplication::focusWidget());
        }
        EXPECT_EQ(walked, expected);
        pressBacktab();
        EXPECT_EQ(QApplication::focusWidget(), expected[expected.size() - 2]);
        // Inside a table the arrows move.
        list->setFocus();
        pressKey(Qt::Key_Down);
        EXPECT_EQ(list->currentRow(), 1);
        mdi->closeAllSubWindows();
    }
}
