// The task wizard's grids walked with Tab: the variant grid and the type
// selection grid take Tab through their cells that take input, then hand it
// on along the window's chain (the select-all box, Back), and Shift+Tab and
// Ctrl+Tab leave them the other way.
#include "dbsi/dbsifile.h"
#include "dbsi/dbsinames.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "kit/ui/wizardgrid.h"
#include "task/ui/taskwizardwin.h"
#include "task/ui/wizardpage.h"
#include "task/wizardselection.h"
#include "task/wizardsteps.h"
#include "task/wizardvariants.h"
#include "tests/support/focuskeys.h"
#include "tests/support/taskfixtures.h"
#include "tests/support/windowtest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <string>
#include <vector>

void registerWindows();

namespace {

class TaskGridTabs : public WindowTest {
protected:
    QPointer<TaskWizardWindow> w;

    void SetUp() override
    {
        WindowTest::SetUp();
        registerWindows();
        loadShell("eng");
        appState().LocalizationMode = 12;
        appState().ShellFileName = QStringLiteral("Shell (YE 2.2).eng");
        folder.addShell(QStringLiteral("eng"));
    }
    void TearDown() override
    {
        if (w)
            w->close();
        flush();
        WindowTest::TearDown();
    }
    void setText(QWidget *field, const QString &text)
    {
        auto *e = qobject_cast<QLineEdit *>(field);
        ASSERT_NE(e, nullptr);
        e->setText(text);
    }
    // A new type-1 task on the fixture database (three income sources), one
    // variant, up to its variant grid; the window holds the keyboard.
    void enterUpToVariants()
    {
        const DbsiDatabase db = makeTaskFixture(1).Database;
        folder.write(QStringLiteral("Dbsi/") + dbsiFileName(dbsiCipher(db.Header), QStringLiteral("eng")),
                     buildDbsiFile(db));
        w = qobject_cast<TaskWizardWindow *>(openWindow(WindowId::TaskWizard, {.mode = 1}));
        ASSERT_TRUE(w);
        w->activateWindow();
        ASSERT_TRUE(waitUntil([this] { return QApplication::activeWindow() == w; }, 5000));
        setText(w->currentPage()->control(TaskIdentityField::Code), QStringLiteral("TABS01"));
        setText(w->currentPage()->control(TaskIdentityField::Name), QStringLiteral("Tabs"));
        w->nextButton()->click();
        w->nextButton()->click();
        auto *list = qobject_cast<QComboBox *>(w->currentPage()->control(TaskDatabaseField::DatabaseList));
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i)
            if (list->itemText(i).startsWith(QStringLiteral("[11_001]")))
                list->setCurrentIndex(i);
        setText(w->currentPage()->control(TaskDatabaseField::CreditRate), QStringLiteral("10"));
        setText(w->currentPage()->control(TaskDatabaseField::VariantCount), QStringLiteral("1"));
        w->nextButton()->click();
        ASSERT_EQ(w->session().page(), TaskPage::VariantGrid) << lastMessage().toStdString();
    }
    // Tab pressed until the list is as long as expected: where the focus stood after each.
    static std::vector<std::string> tabs(size_t count)
    {
        std::vector<std::string> walked;
        while (walked.size() < count) {
            pressTab();
            walked.push_back(focusPlace());
        }
        return walked;
    }
};

} // namespace

TEST_F(TaskGridTabs, TheVariantAndSelectionGridsHandTabOn)
{
    ASSERT_NO_FATAL_FAILURE(enterUpToVariants());
    auto *variants = qobject_cast<WizardGrid *>(w->currentPage()->control(VariantGridField::Grid));
    ASSERT_NE(variants, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), variants);
    ASSERT_EQ(variants->currentIndex(), variants->grid()->index(0, 1));
    // Own funds, credit, then Back.
    EXPECT_EQ(tabs(2), (std::vector<std::string>{"0,2", placeOf(w->backButton())}));
    pressBacktab();
    EXPECT_EQ(focusPlace(), "0,2");
    pressKey(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(focusPlace(), placeOf(w->closeButton()));
    variants->grid()->setCell(0, 1, QStringLiteral("1000"));
    w->nextButton()->click();
    ASSERT_EQ(w->session().page(), TaskPage::SimpleSelection) << lastMessage().toStdString();

    // The mark, the two counts of each of the three sources, then the select-all box.
    auto *selection = qobject_cast<WizardGrid *>(w->currentPage()->control(SelectionPageField::Grid));
    ASSERT_NE(selection, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), selection);
    auto *all = w->currentPage()->findChild<QCheckBox *>();
    ASSERT_NE(all, nullptr);
    selection->setCurrentIndex(selection->grid()->index(0, 4));
    EXPECT_EQ(tabs(9), (std::vector<std::string>{"0,5", "0,6", "1,4", "1,5", "1,6", "2,4", "2,5", "2,6", placeOf(all)}));
    pressTab();
    EXPECT_EQ(focusPlace(), placeOf(w->backButton()));
    // Back into the grid at its last cell; Ctrl+Tab from there to the box again.
    all->setFocus();
    pressBacktab();
    EXPECT_EQ(focusPlace(), "2,6");
    selection->setCurrentIndex(selection->grid()->index(1, 5));
    pressKey(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(focusPlace(), placeOf(all));
}
