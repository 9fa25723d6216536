// The task wizard walked with the keyboard: the options page asks further
// questions as the answers call for them (clicked or chosen by the arrow
// keys), and Tab reads them where they stand, before the buttons; the variant
// grid and the type selection grid take Tab through their cells that take
// input, then hand it on along the window's chain (Back, the select-all box),
// and Shift+Tab and Ctrl+Tab leave them the other way.
#include "dbsi/dbsifile.h"
#include "dbsi/dbsinames.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "kit/ui/wizardgrid.h"
#include "task/ui/optionspage.h"
#include "task/ui/taskwizardwin.h"
#include "task/wizardselection.h"
#include "task/wizardsteps.h"
#include "task/wizardvariants.h"
#include "tests/support/focuskeys.h"
#include "tests/support/taskfixtures.h"
#include "tests/support/windowtest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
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
    static QRadioButton *checkedAnswer(QGroupBox *question)
    {
        for (QRadioButton *r : question->findChildren<QRadioButton *>())
            if (r->isChecked())
                return r;
        return nullptr;
    }
    // The wizard on the options page, the fields of the first page typed and left with Enter.
    void openOnOptions()
    {
        w = qobject_cast<TaskWizardWindow *>(openWindow(WindowId::TaskWizard, {.mode = 1}));
        ASSERT_TRUE(w);
        w->activateWindow();
        ASSERT_TRUE(waitUntil([this] { return QApplication::activeWindow() == w; }, 5000));
        qobject_cast<QLineEdit *>(w->currentPage()->control(TaskIdentityField::Code))->setText(QStringLiteral("KEYS01"));
        qobject_cast<QLineEdit *>(w->currentPage()->control(TaskIdentityField::Name))->setText(QStringLiteral("Keys"));
        pressKey(Qt::Key_Return);
        ASSERT_NE(qobject_cast<TaskOptionsPage *>(w->currentPage()), nullptr);
    }
    // The questions shown and the buttons, in reading order from the question given on.
    QList<QWidget *> readingFrom(QGroupBox *question) const
    {
        QList<QWidget *> all;
        for (QGroupBox *box : questions())
            all << box;
        all << w->backButton() << w->nextButton() << w->closeButton();
        const qsizetype at = all.indexOf(question);
        return all.mid(at) + all.mid(0, at);
    }
};

} // namespace

TEST_F(TaskWizardKeys, QuestionsTheAnswersShowAreTabbedWhereTheyStand)
{
    ASSERT_NO_FATAL_FAILURE(openOnOptions());
    auto *options = qobject_cast<TaskOptionsPage *>(w->currentPage());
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

// A new type-1 task on the fixture database (three income sources) with one variant.
TEST_F(TaskWizardKeys, TheVariantAndSelectionGridsHandTabOn)
{
    const DbsiDatabase db = makeTaskFixture(1).Database;
    folder.write(QStringLiteral("Dbsi/") + dbsiFileName(dbsiCipher(db.Header), QStringLiteral("eng")), buildDbsiFile(db));
    w = qobject_cast<TaskWizardWindow *>(openWindow(WindowId::TaskWizard, {.mode = 1}));
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(waitUntil([this] { return QApplication::activeWindow() == w; }, 5000));
    const auto setText = [this](auto field, const char *text) {
        auto *edit = qobject_cast<QLineEdit *>(w->currentPage()->control(field));
        ASSERT_NE(edit, nullptr);
        edit->setText(QString::fromLatin1(text));
    };
    setText(TaskIdentityField::Code, "TABS01");
    setText(TaskIdentityField::Name, "Tabs");
    w->nextButton()->click();
    w->nextButton()->click();
    auto *list = qobject_cast<QComboBox *>(w->currentPage()->control(TaskDatabaseField::DatabaseList));
    ASSERT_NE(list, nullptr);
    list->setCurrentIndex(list->findText(QStringLiteral("[11_001]"), Qt::MatchStartsWith));
    setText(TaskDatabaseField::CreditRate, "10");
    setText(TaskDatabaseField::VariantCount, "1");
    w->nextButton()->click();
    ASSERT_EQ(w->session().page(), TaskPage::VariantGrid) << lastMessage().toStdString();

    // Own funds, credit, then Back.
    auto *variants = qobject_cast<WizardGrid *>(w->currentPage()->control(VariantGridField::Grid));
    ASSERT_NE(variants, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), variants);
    ASSERT_EQ(variants->currentIndex(), variants->grid()->index(0, 1));
    EXPECT_EQ(tabWalk(2), (std::vector<std::string>{"0,2", placeOf(w->backButton())}));
    pressBacktab();
    EXPECT_EQ(focusPlace(), "0,2");
    pressKey(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(focusPlace(), placeOf(w->closeButton()));
    variants->grid()->setCell(0, 1, QStringLiteral("1000"));
    w->nextButton()->click();
    ASSERT_EQ(w->session().page(), TaskPage::SimpleSelection) << lastMessage().toStdString();

    // The mark and the two counts of each of the three sources, then the
    // select-all box, then Back.
    auto *selection = qobject_cast<WizardGrid *>(w->currentPage()->control(SelectionPageField::Grid));
    ASSERT_NE(selection, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), selection);
    auto *all = w->currentPage()->findChild<QCheckBox *>();
    ASSERT_NE(all, nullptr);
    selection->setCurrentIndex(selection->grid()->index(0, 4));
    EXPECT_EQ(tabWalk(10), (std::vector<std::string>{"0,5", "0,6", "1,4", "1,5", "1,6", "2,4", "2,5", "2,6",
                                                     placeOf(all), placeOf(w->backButton())}));
    // Back into the grid at its last cell; Ctrl+Tab from the middle to the box again.
    all->setFocus();
    pressBacktab();
    EXPECT_EQ(focusPlace(), "2,6");
    selection->setCurrentIndex(selection->grid()->index(1, 5));
    pressKey(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(focusPlace(), placeOf(all));
}

// The same page by the keys alone: the yield made variable asks the sale
// mode; the sale by the set yield asks the term, the payback and the units;
// the sale mode back to the first answer takes them back. Each answer is the
// neighbour of the checked one, chosen by an arrow key from it, and Tab reads
// on from the question answered in reading order.
TEST_F(TaskWizardKeys, AnswersChosenByArrowKeysKeepTheTabChainInReadingOrder)
{
    ASSERT_NO_FATAL_FAILURE(openOnOptions());
    auto *options = qobject_cast<TaskOptionsPage *>(w->currentPage());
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
        QGroupBox *question = questions().value(step.question);
        ASSERT_TRUE(question);
        QRadioButton *from = checkedAnswer(question);
        ASSERT_TRUE(from);
        from->setFocus(Qt::TabFocusReason); // where Tab and the arrows bring the user
        pressKey(Qt::Key(step.key));
        ASSERT_TRUE(step.holds(options->answers()));
        ASSERT_NE(QApplication::focusWidget(), from);
        ASSERT_EQ(QApplication::focusWidget()->parentWidget(), question);
        ASSERT_EQ(questions().size(), step.questionsAfter);
        EXPECT_EQ(tabRound(w), readingFrom(question));
    }
}
