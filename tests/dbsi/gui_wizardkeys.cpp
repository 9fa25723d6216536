// The database wizard walked with the keyboard: a page with no field to focus
// gives the focus to Next (Enter goes on, never back), the identity page of
// type 4 tabs through the fields it shows once the type is chosen (by click
// or by the arrow keys) before the buttons, a grid check that fails puts the
// current cell on the cell it refused, Tab walks the record grid's cells
// before it goes on to Back, and each kind grid shown has the keys.
#include "dbsi/dbsinames.h"
#include "frame/ui/shared.h"
#include "tests/support/databasewizardcontrols.h"
#include "tests/support/dbsifixtures.h"
#include "tests/support/focuskeys.h"
#include "tests/support/windowtest.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace {

using namespace wizardcontrols;
using F = DatabaseWizardField;
using Choice = IdentityPage::Choice;
using Unit = ParametersPage::Unit;

class WizardKeys : public WindowTest {
protected:
    QPointer<DatabaseWizard> w;

    void TearDown() override
    {
        if (w)
            w->close();
        flush();
        WindowTest::TearDown();
    }
    // The wizard in a mode, shown and holding the keyboard.
    void open(DatabaseWizardMode mode, const QString &stem = QString())
    {
        w = openDatabaseWizard(mode, stem);
        ASSERT_TRUE(w);
        w->activateWindow();
        ASSERT_TRUE(waitUntil([this] { return QApplication::activeWindow() == w; }, 5000));
    }
    // A key pressed where the focus is.
    void press(int key)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : w.data();
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
        flush();
    }
    // A new database of type 1 of the kind (1: limited, a stock column)
    // entered with Enter up to its grid of so many records.
    void enterRecordGrid(int kind, const QString &code, int records)
    {
        loadShell("eng");
        appState().LocalizationMode = 12;
        open(DatabaseWizardMode::Create);
        choice(w, Choice::TaskType, 1)->click();
        choice(w, Choice::Kind, kind)->click();
        entry(w, F::Code)->setText(code);
        entry(w, F::Name)->setText(QStringLiteral("Cells"));
        ASSERT_NO_FATAL_FAILURE(enterTo(2));
        units(w, Unit::Money)->setCurrentIndex(0);
        entry(w, F::RecordCount)->setText(QString::number(records));
        entry(w, F::Threshold)->setText(QStringLiteral("2"));
        ASSERT_NO_FATAL_FAILURE(enterTo(3));
    }
    // Enter from the focus; the wizard goes on to the step.
    void enterTo(int step)
    {
        messages.clear();
        press(Qt::Key_Return);
        ASSERT_TRUE(w);
        ASSERT_EQ(w->currentStep(), step) << lastMessage().toStdString();
    }
};

} // namespace

// Types 1 and 4 (its main file alone), in both shells: each page is left
// with Enter from where the focus stands, and on the summary, which has no
// field, the focus is on Next: Enter saves the database.
TEST_F(WizardKeys, TheSummaryGivesTheFocusToNextAndEnterSaves)
{
    for (const char *language : {"eng", "rus"}) {
        for (int type : {1, 4}) {
            SCOPED_TRACE(std::string(language) + " type " + std::to_string(type));
            loadShell(language);
            appState().LocalizationMode = 12;
            open(DatabaseWizardMode::Create);
            // A code of its own: a cipher is taken in every language.
            const QString code = QString::fromLatin1(language[0] == 'e' ? "08" : "09") + QString::number(type);
            choice(w, Choice::TaskType, type)->click();
            if (type == 4)
                choice(w, Choice::CreationMode, 2)->click(); // the main file alone
            entry(w, F::Code)->setText(code);
            entry(w, F::Name)->setText(QStringLiteral("Keys"));
            ASSERT_NO_FATAL_FAILURE(enterTo(2));
            units(w, Unit::Money)->setCurrentIndex(0);
            if (type == 4)
                units(w, Unit::Time)->setCurrentIndex(1);
            entry(w, F::RecordCount)->setText(QStringLiteral("1"));
            if (type == 1)
                entry(w, F::Threshold)->setText(QStringLiteral("2"));
            ASSERT_NO_FATAL_FAILURE(enterTo(3));
            WizardGridModel *grid = shownGrid(w)->grid();
            for (auto [col, text] : type == 1 ? QList<std::pair<int, const char *>>{{1, "Shop"}, {2, "1000"}, {3, "5000"}}
                                              : QList<std::pair<int, const char *>>{{1, "Bond"}, {2, "100"}, {3, "1"}, {4, "2"}})
                grid->setCell(0, col, QString::fromLatin1(text));
            if (type == 4) {
                ASSERT_NO_FATAL_FAILURE(enterTo(4));
                shownGrid(w)->grid()->setCell(0, 5, QStringLiteral("110"));
                shownGrid(w)->grid()->setCell(1, 5, QStringLiteral("120"));
            }
            ASSERT_NO_FATAL_FAILURE(enterTo(6));
            EXPECT_EQ(QApplication::focusWidget(), w->nextButton());
            press(Qt::Key_Return);
            EXPECT_FALSE(w) << "Enter saved the database and closed the wizard";
            const QString cipher = QString::number(type) + QStringLiteral("0_") + code;
            EXPECT_TRUE(folder.exists(QStringLiteral("Dbsi/") + dbsiFileName(cipher, QString::fromLatin1(language))));
        }
    }
}

// Viewing: the identity fields are closed, so the wizard opens on Next, and
// Enter alone pages through the database to its end.
TEST_F(WizardKeys, ViewingOpensOnNextAndEnterPagesToTheEnd)
{
    loadShell("eng");
    appState().LocalizationMode = 12;
    DbsiDatabase db = dbsifix::database(1, 3, 1, 12, QStringLiteral("001"));
    for (DbsiRecord &r : db.Records)
        r.Income = 2 * r.Cost; // above the cost times the ratio: every check passes
    dbsifix::writeDatabase(folder.dir(), QStringLiteral("eng"), db);
    open(DatabaseWizardMode::View, dbsiFileStem(folder.dir(), dbsiCipher(db.Header), QStringLiteral("eng")));
    EXPECT_EQ(QApplication::focusWidget(), w->nextButton());
    ASSERT_NO_FATAL_FAILURE(enterTo(2));
    ASSERT_NO_FATAL_FAILURE(enterTo(3));
    EXPECT_EQ(QApplication::focusWidget(), shownGrid(w));
    ASSERT_NO_FATAL_FAILURE(enterTo(6));
    EXPECT_EQ(QApplication::focusWidget(), w->nextButton());
    press(Qt::Key_Return);
    EXPECT_FALSE(w);
}

// Choosing type 4 shows the supplement's code and name and the choice of
// files; Tab reads them in their place, before the buttons, and again when
// the choice of files hides the database's name.
TEST_F(WizardKeys, TypeFourTabsThroughTheFieldsItShowsBeforeTheButtons)
{
    loadShell("eng");
    appState().LocalizationMode = 12;
    open(DatabaseWizardMode::Create);
    DatabaseWizardPage *page = w->currentPage();
    choice(w, Choice::TaskType, 4)->click();
    ASSERT_EQ(QApplication::focusWidget(), page->control(F::Code));
    const auto choiceOf = [this](Choice which) { return choice(w, which, 1)->parentWidget(); };
    const QList<QWidget *> both{page->control(F::Code),
                                page->control(F::Name),
                                page->control(F::SupplementCode),
                                page->control(F::SupplementName),
                                choiceOf(Choice::TaskType),
                                choiceOf(Choice::Kind),
                                choiceOf(Choice::CreationMode),
                                w->nextButton(),
                                w->closeButton()};
    EXPECT_EQ(tabRound(w), both);
    choice(w, Choice::CreationMode, 3)->click(); // the supplement alone: no name of the database
    ASSERT_EQ(QApplication::focusWidget(), page->control(F::Code));
    QList<QWidget *> supplementOnly = both;
    supplementOnly.removeAt(1);
    EXPECT_EQ(tabRound(w), supplementOnly);
}

// Code, Tab, name, Tab, then Down three times in the type choice: type 4,
// whose supplement's code and name and choice of files show; Up to type 3
// hides them again, Down brings them back. After each key the focus stays on
// the type checked, and Tab reads on from there in reading order.
TEST_F(WizardKeys, TheTypeChosenByArrowKeysKeepsTheTabChainInReadingOrder)
{
    loadShell("eng");
    appState().LocalizationMode = 12;
    open(DatabaseWizardMode::Create);
    DatabaseWizardPage *page = w->currentPage();
    ASSERT_EQ(QApplication::focusWidget(), page->control(F::Code));
    entry(w, F::Code)->setText(QStringLiteral("104"));
    press(Qt::Key_Tab);
    entry(w, F::Name)->setText(QStringLiteral("Keys"));
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), choice(w, Choice::TaskType, 1));
    const QList<QWidget *> four{choice(w, Choice::TaskType, 1)->parentWidget(),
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
        press(step.key);
        ASSERT_TRUE(checked->isChecked());
        ASSERT_EQ(QApplication::focusWidget(), checked);
        EXPECT_EQ(tabRound(w), step.chain);
        checked->setFocus(Qt::TabFocusReason);
    }
}

// A refused cell of the record grid becomes the current cell, its row
// scrolled to the top, whatever cell was current: an empty description, a
// cost that is no number, a stock out of range.
TEST_F(WizardKeys, AFailedGridCheckPutsTheCurrentCellOnTheRefusedCell)
{
    ASSERT_NO_FATAL_FAILURE(enterRecordGrid(1, QStringLiteral("091"), 40)); // limited: a stock column
    WizardGrid *grid = shownGrid(w);
    const QStringList good{QString(), QStringLiteral("Shop"), QStringLiteral("100"), QStringLiteral("500"),
                           QStringLiteral("3")};
    for (int r = 0; r < 40; ++r)
        for (int c = 1; c < good.size(); ++c)
            grid->grid()->setCell(r, c, good[c]);
    const RecordGridColumns c = recordGridColumns(1);
    const struct {
        int column;
        const char *text;
    } cases[] = {{c.description, " "}, {c.cost, "1x"}, {c.stock, "-1"}};
    for (const auto &bad : cases) {
        SCOPED_TRACE(bad.text);
        grid->grid()->setCell(30, bad.column, QString::fromLatin1(bad.text));
        grid->setCurrentIndex(grid->grid()->index(2, c.income));
        w->backButton()->setFocus();
        messages.clear();
        w->nextButton()->click();
        ASSERT_EQ(w->currentStep(), 3);
        EXPECT_EQ(messages.size(), 1);
        EXPECT_EQ(QApplication::focusWidget(), grid);
        EXPECT_EQ(grid->currentIndex(), grid->grid()->index(30, bad.column));
        EXPECT_EQ(grid->rowAt(0), 30);
        grid->grid()->setCell(30, bad.column, good[bad.column]);
    }
}

// A new database of type 1 with two records (no stock limit): each row takes
// its description, cost and income, and the stock and deletion marks; Tab
// walks them and goes on to Back, which Enter then presses. Shift+Tab leaves
// the grid backward from its first cell, Ctrl+Tab from any cell.
TEST_F(WizardKeys, TabWalksTheRecordGridAndGoesOnToBack)
{
    ASSERT_NO_FATAL_FAILURE(enterRecordGrid(0, QStringLiteral("071"), 2));
    WizardGrid *grid = shownGrid(w);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    grid->setCurrentIndex(grid->grid()->index(0, 1));
    EXPECT_EQ(tabWalk(11), (std::vector<std::string>{"0,2", "0,3", "0,4", "0,5", "1,1", "1,2", "1,3", "1,4", "1,5",
                                                     placeOf(w->backButton()), placeOf(w->nextButton())}));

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

// A new type-2 database with one record of kind 1 and two of kind 2, the
// kind grids left with Enter: each grid shown (the next kind, the first
// again by Back from the summary) has the keys, the next kind's on its first
// cell that takes input; the grid before it, hidden while it had the keys,
// hands them on to no other control.
TEST_F(WizardKeys, EachKindGridShownHasTheKeys)
{
    loadShell("eng");
    appState().LocalizationMode = 10;
    open(DatabaseWizardMode::Create);
    ASSERT_TRUE(choice(w, Choice::TaskType, 2)->isChecked());
    entry(w, F::Code)->setText(QStringLiteral("092"));
    entry(w, F::Name)->setText(QStringLiteral("Kinds"));
    ASSERT_NO_FATAL_FAILURE(enterTo(2));
    units(w, Unit::Money)->setCurrentIndex(0);
    units(w, Unit::Time)->setCurrentIndex(1);
    ASSERT_NO_FATAL_FAILURE(enterTo(3));
    entry(w, F::KindCount, 1)->setText(QStringLiteral("1"));
    entry(w, F::KindCount, 2)->setText(QStringLiteral("2"));
    ASSERT_NO_FATAL_FAILURE(enterTo(4));
    WizardGrid *first = shownGrid(w);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_EQ(focusPlace(), "0,1");
    const QStringList plot{QString(), QStringLiteral("Plot"), QStringLiteral("100"), QStringLiteral("1"),
                           QStringLiteral("150")};
    for (int c = 1; c < plot.size(); ++c)
        first->grid()->setCell(0, c, plot[c]);
    first->setCurrentIndex(first->grid()->index(0, 4));
    ASSERT_NO_FATAL_FAILURE(enterTo(4));
    WizardGrid *second = shownGrid(w);
    ASSERT_NE(second, first);
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_EQ(focusPlace(), "0,1");
    const QStringList wood{QString(), QStringLiteral("Wood"), QStringLiteral("300"), QStringLiteral("3"),
                           QStringLiteral("400"), QStringLiteral("20")};
    for (int r = 0; r < 2; ++r)
        for (int c = 1; c < wood.size(); ++c)
            second->grid()->setCell(r, c, wood[c]);
    ASSERT_NO_FATAL_FAILURE(enterTo(5));
    w->backButton()->click();
    ASSERT_EQ(w->currentStep(), 4);
    EXPECT_EQ(shownGrid(w), first);
    EXPECT_EQ(QApplication::focusWidget(), first);
}
