// The task wizard walked with the keyboard: the options page asks further
// questions as the answers call for them (clicked or chosen by the arrow
// keys), and Tab reads them where they stand, before the buttons, entering
// each at its checked answer; the variant grid and the type selection grid
// open on their first cells that take input and take Tab through those
// cells, then hand it on along the window's chain (Back, the select-all box),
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
    // A new type-1 task on the database with one variant, on its variant grid.
    void openOnVariantGrid(const DbsiDatabase &db)
    {
        folder.write(QStringLiteral("Dbsi/") + dbsiFileName(dbsiCipher(db.Header), QStringLiteral("eng")),
                     buildDbsiFile(db));
        w = qobject_cast<TaskWizardWindow *>(openWindow(WindowId::TaskWizard, {.mode = 1}));
        ASSERT_TRUE(w);
        w->activateWindow();
        ASSERT_TRUE(waitUntil([this] { return QApplication::activeWindow() == w; }, 5000));
        ASSERT_NO_FATAL_FAILURE(setText(TaskIdentityField::Code, "TABS01"));
        ASSERT_NO_FATAL_FAILURE(setText(TaskIdentityField::Name, "Tabs"));
        w->nextButton()->click();
        w->nextButton()->click();
        auto *list = qobject_cast<QComboBox *>(w->currentPage()->control(TaskDatabaseField::DatabaseList));
        ASSERT_NE(list, nullptr);
        list->setCurrentIndex(list->findText(QStringLiteral("[") + dbsiCipher(db.Header), Qt::MatchStartsWith));
        ASSERT_NO_FATAL_FAILURE(setText(TaskDatabaseField::CreditRate, "10"));
        ASSERT_NO_FATAL_FAILURE(setText(TaskDatabaseField::VariantCount, "1"));
        w->nextButton()->click();
        ASSERT_EQ(w->session().page(), TaskPage::VariantGrid) << lastMessage().toStdString();
    }
    // The variant's own funds given, Next to the type selection.
    void leaveVariantGrid()
    {
        auto *variants = qobject_cast<WizardGrid *>(w->currentPage()->control(VariantGridField::Grid));
        ASSERT_NE(variants, nullptr);
        variants->grid()->setCell(0, 1, QStringLiteral("1000"));
        w->nextButton()->click();
        ASSERT_EQ(w->session().page(), TaskPage::SimpleSelection) << lastMessage().toStdString();
    }
    template <typename F> void setText(F field, const char *text)
    {
        auto *edit = qobject_cast<QLineEdit *>(w->currentPage()->control(field));
        ASSERT_NE(edit, nullptr);
        edit->setText(QString::fromLatin1(text));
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

// The options page entered by Tab and Shift+Tab: each question at its
// checked answer (Qt alone enters a choice at its first radio forward, at
// its last backward, and then at the one it left). The yield's answer is
// its second; answered in code while the focus is on Back, its first, and
// the sale mode it asks (its first answer) is entered backward at that.
TEST_F(TaskWizardKeys, TabEntersEachQuestionAtItsCheckedAnswer)
{
    ASSERT_NO_FATAL_FAILURE(openOnOptions());
    const QList<QGroupBox *> asked = questions(); // the objective and the yield
    ASSERT_EQ(asked.size(), 2);
    ASSERT_EQ(QApplication::focusWidget(), checkedAnswer(asked[0]));
    ASSERT_EQ(checkedAnswer(asked[1]), answer(asked[1], 1));
    EXPECT_EQ(tabWalkControls(2), (std::vector<QWidget *>{answer(asked[1], 1), w->backButton()}));
    answer(asked[1], 0)->setChecked(true);
    const QList<QGroupBox *> now = questions(); // the sale mode asked too
    ASSERT_EQ(now.size(), 3);
    ASSERT_EQ(checkedAnswer(now[2]), answer(now[2], 0));
    EXPECT_EQ(tabWalkControls(2, false), (std::vector<QWidget *>{answer(now[2], 0), answer(asked[1], 0)}));
}

// A new type-1 task on the fixture database (three income sources, the
// first out of stock when asked) with one variant: the variant grid of
// step 5 filled and left for the type selection grid.
TEST_F(TaskWizardKeys, TheVariantAndSelectionGridsHandTabOn)
{
    ASSERT_NO_FATAL_FAILURE(openOnVariantGrid(makeTaskFixture(1).Database));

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
    ASSERT_NO_FATAL_FAILURE(leaveVariantGrid());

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

// The first source out of stock: its row of the type selection takes no
// input (its counts read "-"). The grid opens on the mark of the second
// source, and Tab (from Cancel, round the window) and Shift+Tab (from the
// select-all box) enter it at its first and last cells that take input.
TEST_F(TaskWizardKeys, TheSelectionGridOpensOnItsFirstCellThatTakesInput)
{
    DbsiDatabase db = makeTaskFixture(1).Database;
    db.Records[0].Stock = 0;
    ASSERT_NO_FATAL_FAILURE(openOnVariantGrid(db));
    ASSERT_NO_FATAL_FAILURE(leaveVariantGrid());
    auto *selection = qobject_cast<WizardGrid *>(w->currentPage()->control(SelectionPageField::Grid));
    ASSERT_NE(selection, nullptr);
    ASSERT_EQ(selection->grid()->cell(0, 5), QStringLiteral("-"));
    ASSERT_EQ(QApplication::focusWidget(), selection);
    EXPECT_EQ(focusPlace(), "1,4");
    auto *all = w->currentPage()->findChild<QCheckBox *>();
    ASSERT_NE(all, nullptr);
    all->setFocus();
    pressBacktab();
    EXPECT_EQ(focusPlace(), "2,6");
    w->closeButton()->setFocus();
    pressTab();
    EXPECT_EQ(focusPlace(), "1,4");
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
