// The database wizard's records page lays itself out: the line over the grid
// (number of types, title, decimal separator) keeps apart, the grid stands
// under it and the key hint under the grid, all inside the page; the grid's
// column titles show whole in their columns in both shells. A failed check
// focuses what it names.
#include "dbsi/ui/headinglines.h"
#include "dbsi/ui/recordspage.h"
#include "frame/ui/shared.h"
#include "tests/support/databasewizardcontrols.h"
#include "tests/support/gridtitles.h"
#include "tests/support/windowtest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace {
using namespace wizardcontrols;
using F = DatabaseWizardField;
using Line = DatabaseWizardPage::Line;

// A new limited database of type 1 (the only type of mode 1), walked to its records.
class RecordsPageTest : public WindowTest {
protected:
    QPointer<DatabaseWizard> wizard;

    void openWizard(const char *shell = "eng")
    {
        loadShell(shell);
        appState().LocalizationMode = 1;
        wizard = openDatabaseWizard(DatabaseWizardMode::Create);
    }
    void next()
    {
        wizard->nextButton()->click();
        flush();
    }
    void enterIdentity(const char *code)
    {
        entry(wizard, F::Code)->setText(QString::fromLatin1(code));
        entry(wizard, F::Name)->setText(QStringLiteral("Records"));
        choice(wizard, IdentityPage::Choice::Kind, 1)->click();
    }
    void enterParameters(const char *count, const char *ratio)
    {
        units(wizard, ParametersPage::Unit::Money)->setCurrentIndex(0);
        entry(wizard, F::RecordCount)->setText(QString::fromLatin1(count));
        entry(wizard, F::Threshold)->setText(QString::fromLatin1(ratio));
    }
    // A database of two records, walked to its records page.
    void walkToRecords(const char *shell = "eng")
    {
        openWizard(shell);
        enterIdentity("064");
        next();
        ASSERT_EQ(wizard->currentStep(), 2) << lastMessage().toStdString();
        enterParameters("2", "2");
        next();
        ASSERT_EQ(wizard->currentStep(), 3) << lastMessage().toStdString();
    }
};
} // namespace

TEST_F(RecordsPageTest, TitleLineGridAndKeyHintStandApart)
{
    ASSERT_NO_FATAL_FAILURE(walkToRecords());
    auto *page = shownPage<RecordsPage>(wizard);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    auto placeOf = [page](const QWidget *w) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); };
    for (Line l : {Line::Count, Line::Title, Line::Separator, Line::KeyHint}) {
        ASSERT_NE(page->line(l), nullptr) << int(l);
        EXPECT_FALSE(page->line(l)->text().isEmpty()) << int(l);
    }
    const QRect heading = placeOf(page->findChild<HeadingLines *>()), count = placeOf(page->line(Line::Count)),
                title = placeOf(page->line(Line::Title)), separator = placeOf(page->line(Line::Separator)),
                hint = placeOf(page->line(Line::KeyHint));
    const QRect grid = placeOf(page->grid(1));
    EXPECT_EQ(shownGrid(wizard), page->grid(1));
    EXPECT_LT(heading.bottom(), title.top());
    EXPECT_LT(count.right(), title.left());
    EXPECT_LT(title.right(), separator.left());
    EXPECT_LT(qMax(count.bottom(), separator.bottom()), grid.top());
    EXPECT_LT(grid.bottom(), hint.top());
    EXPECT_NEAR(hint.center().x(), page->width() / 2, 2);
    for (const QRect &r : {count, title, separator, grid, hint})
        EXPECT_TRUE(page->rect().contains(r));
}

// The records grid's titles, broken by the grid itself where a word is wider
// than its column (the description's only at its blanks), each line whole in
// its column in either shell; the grid keeps to its columns' width, with no
// horizontal scroll bar.
TEST_F(RecordsPageTest, GridTitlesFitTheirColumnsInBothShells)
{
    for (const char *shell : {"eng", "rus"}) {
        SCOPED_TRACE(shell);
        ASSERT_NO_FATAL_FAILURE(walkToRecords(shell));
        WizardGrid *grid = shownGrid(wizard);
        ASSERT_NE(grid, nullptr);
        gridtitles::expectTitlesFit(grid, QString::fromLatin1(shell));
        EXPECT_EQ(gridtitles::shownTitle(grid, 1), grid->title(1));
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
        wizard->close();
        flush();
    }
}

// A failed check puts the focus on the field it names: the code on the
// identity page; on the records page the grid, with the failing row scrolled
// to the top and the refused cell current.
TEST_F(RecordsPageTest, AFailedCheckFocusesTheFieldItNames)
{
    openWizard();
    enterIdentity("06");
    QLineEdit *code = entry(wizard, F::Code);
    entry(wizard, F::Name)->setFocus();
    messages.clear();
    next();
    ASSERT_EQ(wizard->currentStep(), 1);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(wizard->focusWidget(), code);
    EXPECT_EQ(wizard->currentPage()->control(F::Code), code);
    EXPECT_EQ(wizard->currentPage()->control(F::Grid), nullptr);

    code->setText(QStringLiteral("065"));
    next();
    ASSERT_EQ(wizard->currentStep(), 2) << lastMessage().toStdString();
    enterParameters("60", "1,5");
    next();
    ASSERT_EQ(wizard->currentStep(), 3) << lastMessage().toStdString();
    WizardGrid *grid = shownGrid(wizard);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->grid()->rowCount(), 60);
    for (int r = 0; r < 60; ++r) {
        grid->grid()->setCell(r, 1, QStringLiteral("Flat %1").arg(r + 1));
        grid->grid()->setCell(r, 2, QStringLiteral("100"));
        grid->grid()->setCell(r, 3, r == 30 ? QStringLiteral("120") : QStringLiteral("150")); // row 30: below cost x 1,5
        grid->grid()->setCell(r, 4, QStringLiteral("3"));
    }
    grid->setCurrentIndex(grid->model()->index(2, 1));
    wizard->backButton()->setFocus();
    messages.clear();
    next();
    ASSERT_EQ(wizard->currentStep(), 3);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(wizard->focusWidget(), grid);
    EXPECT_EQ(grid->rowAt(0), 30);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(30, 3)) << "the income refused below cost x 1,5";
    wizard->close();
}

// A text the file cannot keep is refused at Next with the one message: on the
// identity page the name takes the focus, on the records page the refused
// description becomes the grid's current cell.
TEST_F(RecordsPageTest, ATextTheFileCannotKeepIsRefusedWhereItWasTyped)
{
    openWizard();
    enterIdentity("066");
    QLineEdit *name = entry(wizard, F::Name);
    name->setText(QStringLiteral(u"Café noir"));
    entry(wizard, F::Code)->setFocus();
    messages.clear();
    next();
    ASSERT_EQ(wizard->currentStep(), 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("The text holds characters that cannot be stored."));
    EXPECT_EQ(wizard->focusWidget(), name);

    name->setText(QStringLiteral(u"Квартиры №5"));
    next();
    ASSERT_EQ(wizard->currentStep(), 2) << lastMessage().toStdString();
    enterParameters("2", "1,5");
    next();
    ASSERT_EQ(wizard->currentStep(), 3) << lastMessage().toStdString();
    WizardGrid *grid = shownGrid(wizard);
    ASSERT_NE(grid, nullptr);
    for (int r = 0; r < 2; ++r) {
        grid->grid()->setCell(r, 1, r == 1 ? QStringLiteral(u"Flat 😀") : QStringLiteral("Flat"));
        grid->grid()->setCell(r, 2, QStringLiteral("100"));
        grid->grid()->setCell(r, 3, QStringLiteral("150"));
        grid->grid()->setCell(r, 4, QStringLiteral("3"));
    }
    grid->setCurrentIndex(grid->model()->index(0, 3));
    wizard->backButton()->setFocus();
    messages.clear();
    next();
    ASSERT_EQ(wizard->currentStep(), 3);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("The text holds characters that cannot be stored."));
    EXPECT_EQ(wizard->focusWidget(), grid);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 1));
    EXPECT_FALSE(folder.exists(QStringLiteral("Dbsi/11_066_dbsi_eng.dat")));
    wizard->close();
}
