// The task wizard walked with the keyboard: the options page asks further
// questions as the answers call for them, and Tab reads them where they
// stand, before the buttons.
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "task/ui/optionspage.h"
#include "task/ui/taskwizardwin.h"
#include "task/wizardsteps.h"
#include "tests/support/tabround.h"
#include "tests/support/windowtest.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

void registerWindows();

namespace {

class TaskWizardKeys : public WindowTest {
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
    // The questions the page shows, in reading order.
    QList<QGroupBox *> questions() const
    {
        QList<QGroupBox *> shown;
        for (QGroupBox *box : w->currentPage()->findChildren<QGroupBox *>())
            if (box->isVisibleTo(w) && box->findChild<QRadioButton *>())
                shown << box;
        const auto place = [this](const QWidget *x) { return x->mapTo(w, QPoint(0, 0)); };
        std::sort(shown.begin(), shown.end(), [&](const QWidget *a, const QWidget *b) {
            return std::pair(place(a).y(), place(a).x()) < std::pair(place(b).y(), place(b).x());
        });
        return shown;
    }
    static QRadioButton *answer(QGroupBox *question, int i) { return question->findChildren<QRadioButton *>().value(i); }
};

} // namespace

TEST_F(TaskWizardKeys, QuestionsTheAnswersShowAreTabbedWhereTheyStand)
{
    w = qobject_cast<TaskWizardWindow *>(openWindow(WindowId::TaskWizard, {.mode = 1}));
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(waitUntil([this] { return QApplication::activeWindow() == w; }, 5000));
    qobject_cast<QLineEdit *>(w->currentPage()->control(TaskIdentityField::Code))->setText(QStringLiteral("KEYS01"));
    qobject_cast<QLineEdit *>(w->currentPage()->control(TaskIdentityField::Name))->setText(QStringLiteral("Keys"));
    w->nextButton()->click();
    auto *options = qobject_cast<TaskOptionsPage *>(w->currentPage());
    ASSERT_NE(options, nullptr);
    QList<QGroupBox *> asked = questions();
    ASSERT_EQ(asked.size(), 2); // the objective and the yield
    answer(asked[1], 0)->click(); // a yield that may vary: the sale mode is asked
    ASSERT_TRUE(options->answers().VariableYield);
    asked = questions();
    ASSERT_EQ(asked.size(), 3);
    answer(asked[2], 1)->click(); // sale by the set yield: the term, the payback and the units are asked
    ASSERT_EQ(options->answers().SaleMode, 2);
    asked = questions();
    ASSERT_EQ(asked.size(), 6);
    answer(asked[0], 0)->setFocus();
    QList<QWidget *> expected(asked.begin(), asked.end());
    expected << w->backButton() << w->nextButton() << w->closeButton();
    EXPECT_EQ(tabRound(w), expected);
}
