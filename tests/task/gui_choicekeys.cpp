// The task wizard's questions answered with the arrow keys: an answer that
// asks further questions, or takes them back, leaves Tab reading the page
// in order from the question answered.
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "task/ui/optionspage.h"
#include "task/ui/taskwizardwin.h"
#include "tests/support/tabround.h"
#include "tests/support/windowtest.h"

#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>

void registerWindows();

namespace {

class ChoiceKeys : public WindowTest {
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
    static void type(int key) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key)); }
    static void type(const char *text) { QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text)); }
    // The questions the page shows, in reading order.
    QList<QWidget *> questions() const
    {
        QList<QWidget *> shown;
        for (QGroupBox *box : w->currentPage()->findChildren<QGroupBox *>())
            if (box->isVisibleTo(w) && box->findChild<QRadioButton *>())
                shown << box;
        const auto place = [this](const QWidget *x) { return x->mapTo(w, QPoint(0, 0)); };
        std::sort(shown.begin(), shown.end(), [&](const QWidget *a, const QWidget *b) {
            return std::pair(place(a).y(), place(a).x()) < std::pair(place(b).y(), place(b).x());
        });
        return shown;
    }
    // The page read in order, then its buttons, from the question given on.
    QList<QWidget *> readingFrom(QWidget *question) const
    {
        const QList<QWidget *> all = questions() + QList<QWidget *>{w->backButton(), w->nextButton(), w->closeButton()};
        const qsizetype at = all.indexOf(question);
        return all.mid(at) + all.mid(0, at);
    }
    static QRadioButton *checkedAnswer(QWidget *question)
    {
        for (QRadioButton *r : question->findChildren<QRadioButton *>())
            if (r->isChecked())
                return r;
        return nullptr;
    }
};

} // namespace

// The options page, entered by the keys: the yield made variable asks the
// sale mode; the sale by the set yield asks the term, the payback and the
// units; the sale mode back to the first answer takes them back. Each answer
// is the neighbour of the checked one, chosen by an arrow key.
TEST_F(ChoiceKeys, AnswersChosenByArrowKeysKeepTheTabChainInReadingOrder)
{
    w = qobject_cast<TaskWizardWindow *>(openWindow(WindowId::TaskWizard, {.mode = 1}));
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(waitUntil([this] { return QApplication::activeWindow() == w; }, 5000));
    type("KEYS01");
    type(Qt::Key_Tab);
    type("Keys");
    type(Qt::Key_Return);
    auto *options = qobject_cast<TaskOptionsPage *>(w->currentPage());
    ASSERT_NE(options, nullptr);
    ASSERT_EQ(questions().size(), 2); // the objective and the yield
    const struct {
        int question; // in reading order, before the key
        int key;
        int questionsAfter;
        bool (*holds)(const OptionAnswers &);
    } steps[] = {
        {1, Qt::Key_Up, 3, [](const OptionAnswers &a) { return a.VariableYield; }},
        {2, Qt::Key_Down, 6, [](const OptionAnswers &a) { return a.SaleMode == 2; }},
        {2, Qt::Key_Up, 3, [](const OptionAnswers &a) { return a.SaleMode == 1; }},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.questionsAfter);
        QWidget *question = questions().value(step.question);
        ASSERT_TRUE(question);
        QRadioButton *from = checkedAnswer(question);
        ASSERT_TRUE(from);
        from->setFocus(Qt::TabFocusReason); // where Tab and the arrows bring the user
        type(step.key);
        ASSERT_TRUE(step.holds(options->answers()));
        ASSERT_NE(QApplication::focusWidget(), from);
        ASSERT_EQ(QApplication::focusWidget()->parentWidget(), question);
        ASSERT_EQ(questions().size(), step.questionsAfter);
        EXPECT_EQ(tabRound(w), readingFrom(question));
    }
}
