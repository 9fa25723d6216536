// The database wizard's summary page lays its lines out by itself: the lines
// a task type leaves out close up, and no caption covers a value or heading.
#include "dbsi/ui/headinglines.h"
#include "dbsi/ui/summarypage.h"
#include "frame/ui/shared.h"
#include "tests/support/databasewizardcontrols.h"
#include "tests/support/windowtest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {
using namespace wizardcontrols;
using F = DatabaseWizardField;

// Fixture holding the wizard in a QPointer so a closed wizard reads as null.
class SummaryPageTest : public WindowTest {
protected:
    QPointer<DatabaseWizard> wizard;

    // Clicks Next and flushes so the page change and the new page's layout finish before checks.
    void next()
    {
        wizard->nextButton()->click();
        flush();
    }
};
} // namespace

TEST_F(SummaryPageTest, LinesLeftOutCloseUpAndNothingOverlaps)
{
    loadShell("eng");
    appState().LocalizationMode = 1;
    wizard = openDatabaseWizard(DatabaseWizardMode::Create);
    choice(wizard, IdentityPage::Choice::TaskType, 1)->click(); // no time unit: its line is left out
    entry(wizard, F::Code)->setText(QStringLiteral("062"));
    entry(wizard, F::Name)->setText(QStringLiteral("Summary"));
    choice(wizard, IdentityPage::Choice::Kind, 1)->click();
    next();
    ASSERT_EQ(wizard->currentStep(), 2) << lastMessage().toStdString();
    units(wizard, ParametersPage::Unit::Money)->setCurrentIndex(0);
    // One record and a threshold of 2.
    entry(wizard, F::RecordCount)->setText(QStringLiteral("1"));
    entry(wizard, F::Threshold)->setText(QStringLiteral("2"));
    next();
    ASSERT_EQ(wizard->currentStep(), 3) << lastMessage().toStdString();
    WizardGrid *grid = shownGrid(wizard);
    // Cost 1000 and income 5000 put the income above the cost times the threshold.
    grid->grid()->setCell(0, 1, QStringLiteral("Shop"));
    grid->grid()->setCell(0, 2, QStringLiteral("1000"));
    grid->grid()->setCell(0, 3, QStringLiteral("5000"));
    grid->grid()->setCell(0, 4, QStringLiteral("7"));
    // Next from the records page lands on step 6, the summary.
    next();
    ASSERT_EQ(wizard->currentStep(), 6) << lastMessage().toStdString();

    auto *page = shownPage<SummaryPage>(wizard);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    auto placeOf = [page](const QWidget *w) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); };
    // Caption 2 is the line this task type leaves out.
    EXPECT_TRUE(page->parameterCaption(2)->isHidden());
    QList<int> tops;
    const QRect heading = placeOf(page->findChild<HeadingLines *>());
    // Starting from the heading's bottom makes the first shown line stand below the heading.
    int lastBottom = heading.bottom();
    EXPECT_LT(placeOf(page->line(DatabaseWizardPage::Line::Title)).bottom(), heading.top());
    for (int i = 0; i < SummaryPage::kLines; ++i) {
        // Hidden lines are skipped, so they neither count as tops nor move lastBottom.
        if (page->parameterCaption(i)->isHidden())
            continue;
        const QRect c = placeOf(page->parameterCaption(i)), v = placeOf(page->parameterValue(i));
        EXPECT_FALSE(c.intersects(v)) << i;
        EXPECT_GT(c.top(), lastBottom) << i;
        EXPECT_TRUE(page->rect().contains(v)) << i;
        // The taller of caption and value sets lastBottom, so a tall value pushes the next line
        // down.
        lastBottom = qMax(c.bottom(), v.bottom());
        tops << c.top();
    }
    // Three tops give at least two gaps to compare.
    ASSERT_GE(tops.size(), 3);
    // Evenly spaced: no gap where the time unit's line would stand.
    for (int i = 2; i < tops.size(); ++i)
        EXPECT_EQ(tops[i] - tops[i - 1], tops[1] - tops[0]) << i;
}
