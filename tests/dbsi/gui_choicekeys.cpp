// The identity page of the database wizard walked with the keys alone: the
// task type chosen with the arrow keys inside its choice shows or hides the
// supplement's fields, and Tab still reads the page in order.
#include "frame/ui/shared.h"
#include "tests/support/databasewizardcontrols.h"
#include "tests/support/tabround.h"
#include "tests/support/windowtest.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

using namespace wizardcontrols;
using F = DatabaseWizardField;
using Choice = IdentityPage::Choice;

class ChoiceKeys : public WindowTest {
protected:
    QPointer<DatabaseWizard> w;

    void TearDown() override
    {
        if (w)
            w->close();
        flush();
        WindowTest::TearDown();
    }
    static void type(int key) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key)); }
    static void type(const char *text) { QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text)); }
};

} // namespace

// Code, Tab, name, Tab, then Down three times in the type choice: type 4,
// whose supplement's code and name and choice of files show; Up to type 3
// hides them again, Down brings them back. After each key the focus stays on
// the type checked and Tab reads on from there in reading order.
TEST_F(ChoiceKeys, TheTypeChosenByArrowKeysKeepsTheTabChainInReadingOrder)
{
    loadShell("eng");
    appState().LocalizationMode = 12;
    w = openDatabaseWizard(DatabaseWizardMode::Create);
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(waitUntil([this] { return QApplication::activeWindow() == w; }, 5000));
    DatabaseWizardPage *page = w->currentPage();
    ASSERT_EQ(QApplication::focusWidget(), page->control(F::Code));
    type("104");
    type(Qt::Key_Tab);
    type("Keys");
    type(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), choice(w, Choice::TaskType, 1));
    QWidget *types = choice(w, Choice::TaskType, 1)->parentWidget();
    const QList<QWidget *> four{types,
                                choice(w, Choice::Kind, 0)->parentWidget(),
                                choice(w, Choice::CreationMode, 1)->parentWidget(),
                                w->nextButton(),
                                w->closeButton(),
                                page->control(F::Code),
                                page->control(F::Name),
                                page->control(F::SupplementCode),
                                page->control(F::SupplementName)};
    const QList<QWidget *> three{four[0], four[1], four[3], four[4], four[5], four[6]};
    const struct {
        int key;
        int taskType;
        const QList<QWidget *> &chain;
    } steps[] = {{Qt::Key_Down, 2, three}, {Qt::Key_Down, 3, three}, {Qt::Key_Down, 4, four},
                 {Qt::Key_Up, 3, three},   {Qt::Key_Down, 4, four}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.taskType);
        QRadioButton *checked = choice(w, Choice::TaskType, step.taskType);
        type(step.key);
        ASSERT_TRUE(checked->isChecked());
        ASSERT_EQ(QApplication::focusWidget(), checked);
        EXPECT_EQ(tabRound(w), step.chain);
        checked->setFocus(Qt::TabFocusReason);
    }
}
