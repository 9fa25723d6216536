// The task wizard walked with the keyboard: the options page asks further
// questions as the answers call for them (clicked or chosen by the arrow
// keys), and Tab reads them where they stand, before the buttons, entering
// each at its checked answer; the variant grid and the type selection grid
// open on their first cells that take input and take Tab through those
// cells, then hand it on along the window's chain (Back, the select-all box),
// and Shift+Tab and Ctrl+Tab leave them the other way; every distribution
// panel of types 2 and 5 shown has the keys in its grid.
#include "dbsi/dbsifile.h"
#include "dbsi/dbsinames.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "kit/ui/wizardgrid.h"
#include "task/distributionpanels.h"
#include "task/riskvariants.h"
#include "task/ui/optionspage.h"
#include "task/ui/taskwizardwin.h"
#include "task/ui/wizardpage.h"
#include "task/wizardrisksteps.h"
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
#include <QTest>
#include <algorithm>
#include <functional>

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
    // The entries a user makes on the page shown (its fields or its
    // choices), then Next.
    void enter(const std::function<void(TaskWizardSession &)> &entries)
    {
        TaskWizardPage *page = w->currentPage();
        ASSERT_NE(page, nullptr);
        page->store(w->session());
        entries(w->session());
        page->load(w->session());
        w->nextButton()->click();
    }
    // A new task of type 2 or 5 on a database of that type with records of
    // several kinds, on the panel of its first kind; the risk limits left by Enter.
    void openOnPanels(int type, const DbsiDatabase &db)
    {
        const QString cipher = dbsiCipher(db.Header);
        folder.write(QStringLiteral("Dbsi/") + dbsiFileName(cipher, QStringLiteral("eng")), buildDbsiFile(db));
        w = qobject_cast<TaskWizardWindow *>(openWindow(WindowId::TaskWizard, {.mode = 1}));
        ASSERT_TRUE(w);
        w->activateWindow();
        ASSERT_TRUE(waitUntil([this] { return QApplication::activeWindow() == w; }, 5000));
        ASSERT_NO_FATAL_FAILURE(setText(TaskIdentityField::Code, type == 2 ? "PANEL2" : "PANEL5"));
        ASSERT_NO_FATAL_FAILURE(setText(TaskIdentityField::Name, "Panels"));
        w->nextButton()->click();
        ASSERT_NO_FATAL_FAILURE(enter([type](TaskWizardSession &s) {
            s.input.options.Objective = type == 2 ? 1 : 2;
            s.input.options.VariableYield = true;
        }));
        ASSERT_NO_FATAL_FAILURE(enter([cipher](TaskWizardSession &s) {
            for (int i = 0; i < s.dbsiList.size(); ++i)
                if (s.dbsiList[i].Cipher == cipher)
                    s.input.database.Chosen = i;
            s.input.database.CreditRate = QStringLiteral("10");
            s.input.database.VariantCount = QStringLiteral("1");
        }));
        ASSERT_EQ(w->session().page(), TaskPage::RiskLimits) << lastMessage().toStdString();
        ASSERT_NO_FATAL_FAILURE(setText(RiskLimitField::OwnFunds, "100000"));
        ASSERT_NO_FATAL_FAILURE(setText(RiskLimitField::Credit, "0"));
        ASSERT_NO_FATAL_FAILURE(setText(RiskLimitField::ThresholdCount, "1"));
        ASSERT_NO_FATAL_FAILURE(setText(RiskLimitField::ReductionMin, "0,2"));
        ASSERT_NO_FATAL_FAILURE(setText(RiskLimitField::ReductionMax, "1"));
        ASSERT_NO_FATAL_FAILURE(setText(RiskLimitField::ReductionCount, "3"));
        if (type == 2) {
            ASSERT_NO_FATAL_FAILURE(setText(RiskLimitField::SaleTerm, "2"));
        }
        pressKey(Qt::Key_Return);
        ASSERT_EQ(w->session().page(), TaskPage::DistributionPanels) << lastMessage().toStdString();
    }
    WizardGrid *panelGrid() const { return qobject_cast<WizardGrid *>(w->currentPage()->control(PanelPageField::Grid)); }
    // The panel of the kind shows with the keys in its grid, on the mark of the row.
    void expectKeysOnPanel(int kind, int row, int column = -1)
    {
        ASSERT_EQ(w->session().page(), TaskPage::DistributionPanels) << lastMessage().toStdString();
        ASSERT_EQ(w->session().panels.ShownKind, kind);
        WizardGrid *grid = panelGrid();
        ASSERT_NE(grid, nullptr);
        ASSERT_TRUE(grid->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), grid) << focusPlace();
        const int mark = panelGridColumns(w->session().workingTaskType, kind).mark;
        EXPECT_EQ(focusPlace(), std::to_string(row) + "," + std::to_string(column < 0 ? mark : column));
    }
    // The marks of the panel shown, row by row.
    QStringList panelMarks() const
    {
        const int mark = panelGridColumns(w->session().workingTaskType, w->session().panels.ShownKind).mark;
        QStringList marks;
        for (const QStringList &row : panelGrid()->grid()->rows())
            marks << row.value(mark);
        return marks;
    }
    // Space turns the mark of the row the keys stand on, and of no other row.
    void expectSpaceTurnsTheMarkOf(int row)
    {
        QStringList marks = panelMarks();
        ASSERT_LT(row, marks.size());
        marks[row] = marks[row].isEmpty() ? QStringLiteral("*") : QString();
        pressKey(Qt::Key_Space);
        EXPECT_EQ(panelMarks(), marks);
    }
    // Typed as the keys come: each text into the cell the keys stand on, Tab between them.
    static void typeCells(const QStringList &texts)
    {
        for (qsizetype i = 0; i < texts.size(); ++i) {
            if (i > 0)
                pressTab();
            for (QChar c : texts[i])
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QCoreApplication::sendPostedEvents();
        }
        pressKey(Qt::Key_Return); // the edit ends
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

DbsiDistribution distributionOfKind(qint32 kind, double value)
{
    DbsiDistribution d;
    d.Kind = kind;
    d.Parameters[0] = value;
    if (kind == 5)
        d.Parameters = {value, 0.5, 2 * value, 1, 0, 0, 0, 0};
    else if (kind != 1)
        d.Parameters[1] = value / 10;
    d.Mean = kind == 5 ? 1.5 * value : value;
    d.VariationCoefficient = kind == 1 ? 0 : 0.3;
    return d;
}

// The fixture database of the type with a record of kind 1 before its own
// and two of kind 5 after them, the first of these absent: the panel of
// kind 5 opens on its second row.
DbsiDatabase severalKinds(int type)
{
    const DbsiDatabase fixture = makeTaskFixture(type).Database;
    DbsiDatabase db = fixture;
    db.Records.clear();
    db.Distributions.clear();
    auto add = [&](const char *description, qint32 kind, double cost, const QString &absence) {
        DbsiRecord r;
        r.Description = QString::fromLatin1(description);
        r.Cost = cost;
        r.Income = type == 2 ? 5 : 0;
        r.AbsenceMark = absence;
        db.Records << r;
        db.Distributions << distributionOfKind(kind, 2 * cost);
    };
    add("Kind one", 1, 300, {});
    db.Records << fixture.Records;
    db.Distributions << fixture.Distributions;
    add("Kind five, absent", 5, 400, QStringLiteral("*"));
    add("Kind five", 5, 450, {});
    db.Header.RecordCount = qint32(db.Records.size());
    return db;
}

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

// The distribution panels of types 2 and 5 walked with the keys: each panel
// shown (by Enter or a click on Next, after a refused row check, Back from
// the review and the return after a refused selection) has the keys in its
// grid on its first cell that takes input, and Space there turns the mark of
// that row alone, whatever the page's select-all box holds; a refused row
// check puts them on the row's refused cell.
TEST_F(TaskWizardKeys, EachDistributionPanelShownHasTheKeysInItsGrid)
{
    for (int type : {2, 5}) {
        SCOPED_TRACE(type);
        ASSERT_NO_FATAL_FAILURE(openOnPanels(type, severalKinds(type)));
        const QList<int> kinds = type == 2 ? QList<int>{1, 2, 5} : QList<int>{1, 3, 4, 5};
        const int minimumColumn = panelGridColumns(type, 1).mark + 1;
        auto *all = w->currentPage()->findChild<QCheckBox *>();
        ASSERT_NE(all, nullptr);

        // The first panel: its one source chosen, Enter refused for its
        // empty minimum, the counts typed where the check put the keys.
        ASSERT_NO_FATAL_FAILURE(expectKeysOnPanel(1, 0));
        expectSpaceTurnsTheMarkOf(0);
        pressKey(Qt::Key_Return);
        ASSERT_NO_FATAL_FAILURE(expectKeysOnPanel(1, 0, minimumColumn));
        typeCells({QStringLiteral("1"), QStringLiteral("2")});
        pressKey(Qt::Key_Return);
        // Every later panel: its first source that may be chosen marked and
        // taken off again, left by a click on Next on the second panel and by Enter on the others.
        for (qsizetype k = 1; k < kinds.size(); ++k) {
            SCOPED_TRACE(kinds[k]);
            const int first = kinds[k] == 5 ? 1 : 0;
            ASSERT_NO_FATAL_FAILURE(expectKeysOnPanel(kinds[k], first));
            expectSpaceTurnsTheMarkOf(first);
            expectSpaceTurnsTheMarkOf(first);
            if (k == 1)
                QTest::mouseClick(w->nextButton(), Qt::LeftButton);
            else
                pressKey(Qt::Key_Return);
        }
        ASSERT_EQ(w->session().page(), TaskPage::PanelReview) << lastMessage().toStdString();

        // Back from the review: the first panel as it was left. Its source
        // taken off after a click on the select-all box, which stays checked
        // (it keeps its state across the panels): nothing is chosen, and
        // after the last panel the first shows again.
        QTest::mouseClick(w->backButton(), Qt::LeftButton);
        ASSERT_NO_FATAL_FAILURE(expectKeysOnPanel(1, 0));
        all->click();
        ASSERT_TRUE(all->isChecked());
        ASSERT_NO_FATAL_FAILURE(expectKeysOnPanel(1, 0));
        expectSpaceTurnsTheMarkOf(0);
        for (int kind : kinds) {
            SCOPED_TRACE(kind);
            ASSERT_NO_FATAL_FAILURE(expectKeysOnPanel(kind, kind == 5 ? 1 : 0));
            pressKey(Qt::Key_Return);
        }
        ASSERT_TRUE(lastMessage().startsWith(appState().text(40))) << lastMessage().toStdString();
        ASSERT_NO_FATAL_FAILURE(expectKeysOnPanel(1, 0));
        EXPECT_TRUE(all->isChecked());
        expectSpaceTurnsTheMarkOf(0);
        for (qsizetype k = 0; k < kinds.size(); ++k)
            pressKey(Qt::Key_Return);
        ASSERT_EQ(w->session().page(), TaskPage::PanelReview) << lastMessage().toStdString();
        ASSERT_EQ(w->session().task.TypeSelections.size(), 1);
        EXPECT_EQ(w->session().task.TypeSelections[0].RecordNo, 1);
        w->close();
        flush();
    }
}

// A database of one kind: its panel is the first and the last. A selection
// refused (nothing chosen) shows it again at its first cell that takes
// input, wherever the keys stood when Enter was pressed.
TEST_F(TaskWizardKeys, ThePanelOfTheOnlyKindShowsAgainAtItsFirstCell)
{
    ASSERT_NO_FATAL_FAILURE(openOnPanels(2, makeTaskFixture(2).Database));
    ASSERT_NO_FATAL_FAILURE(expectKeysOnPanel(2, 0));
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Right);
    ASSERT_NE(focusPlace(), "0,6");
    messages.clear();
    pressKey(Qt::Key_Return);
    ASSERT_EQ(messages.size(), 1);
    ASSERT_TRUE(lastMessage().startsWith(appState().text(40))) << lastMessage().toStdString();
    ASSERT_NO_FATAL_FAILURE(expectKeysOnPanel(2, 0));
    expectSpaceTurnsTheMarkOf(0);
}
