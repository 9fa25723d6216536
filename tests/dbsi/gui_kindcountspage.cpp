// The database wizard's page of kind counts lays itself out: the kinds stand
// in columns over their counts, apart from each other and from the heading.
#include "dbsi/ui/headinglines.h"
#include "dbsi/ui/kindcountspage.h"
#include "frame/ui/shared.h"
#include "tests/support/databasewizardcontrols.h"
#include "tests/support/windowtest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {
// Fixture built on WindowTest; its one helper holds every check so the test below can run them
// once per shell.
class KindCountsPageTest : public WindowTest {
protected:
    void kindsStandInColumnsOverTheirCounts(const char *shell);
};
} // namespace

// In both shells, each kind's name shows whole: no word is wider than its label.
TEST_F(KindCountsPageTest, KindsStandInColumnsOverTheirCounts)
{
    for (const char *shell : {"eng", "rus"}) {
        // Each shell's failures are labelled with its name, since both shells run the same checks.
        SCOPED_TRACE(shell);
        kindsStandInColumnsOverTheirCounts(shell);
    }
}

// Walks a new database from the identity page through the parameters page to step 3, then measures
// the kind counts page.
void KindCountsPageTest::kindsStandInColumnsOverTheirCounts(const char *shell)
{
    loadShell(shell);
    appState().LocalizationMode = 10; // type 2 only
    // QPointer empties itself if the wizard is deleted, so a closed wizard reads as null rather
    // than dangling.
    QPointer<DatabaseWizard> wizard = openDatabaseWizard(DatabaseWizardMode::Create);
    using namespace wizardcontrols;
    entry(wizard, DatabaseWizardField::Code)->setText(QStringLiteral("063"));
    entry(wizard, DatabaseWizardField::Name)->setText(QStringLiteral("Kinds"));
    wizard->nextButton()->click();
    // The flush lets the page change and its layout finish before the step is read; the assert
    // prints the last message so a refused step shows why.
    flush();
    ASSERT_EQ(wizard->currentStep(), 2) << lastMessage().toStdString();
    units(wizard, ParametersPage::Unit::Money)->setCurrentIndex(0);
    units(wizard, ParametersPage::Unit::Time)->setCurrentIndex(1);
    wizard->nextButton()->click();
    flush();
    ASSERT_EQ(wizard->currentStep(), 3) << lastMessage().toStdString();
    auto *page = shownPage<KindCountsPage>(wizard);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    QLabel *title = page->line(DatabaseWizardPage::Line::Title);
    // Maps each widget's top-left into page coordinates so that rectangles of widgets with
    // different parents compare, e.g. a label at (5,3) inside a panel at (20,40) becomes (25,43).
    auto placeOf = [page](const QWidget *w) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); };
    EXPECT_LT(placeOf(page->findChild<HeadingLines *>()).bottom(), placeOf(title).top());
    QLabel *kindBefore = nullptr;
    // Five kinds are checked, each found by its count entry's index k.
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        QLineEdit *countEdit = entry(wizard, DatabaseWizardField::KindCount, k);
        QLabel *kindName = captionOf(countEdit);
        ASSERT_TRUE(countEdit && kindName);
        const QRect name = placeOf(kindName), count = placeOf(countEdit);
        EXPECT_FALSE(kindName->text().isEmpty());
        // Each blank-separated word is measured against the label's contents width; SkipEmptyParts
        // drops the empty pieces that double blanks would leave.
        for (const QString &word : kindName->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            EXPECT_LE(kindName->fontMetrics().horizontalAdvance(word), kindName->contentsRect().width())
                << word.toStdString();
        EXPECT_GT(name.top(), placeOf(title).bottom());
        EXPECT_LT(name.bottom(), count.top());
        // One pixel of tolerance absorbs the rounding of QRect::center on odd and even widths.
        EXPECT_NEAR(name.center().x(), count.center().x(), 1); // the count under its kind
        EXPECT_TRUE(page->rect().contains(count));
        if (kindBefore) {
            // Each label must start right of the previous one's right edge, so the columns run
            // left to right without touching.
            EXPECT_LT(placeOf(kindBefore).right(), name.left());
        }
        kindBefore = kindName;
    }
    // The wizard is closed and flushed so the next shell opens a fresh one.
    wizard->close();
    flush();
}
