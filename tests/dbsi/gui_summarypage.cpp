// The database wizard's summary page lays its lines out by itself: the lines
// a task type leaves out close up, and no caption covers a value or heading.
#include "dbsi/ui/databasewizard.h"
#include "dbsi/ui/identitypage.h"
#include "dbsi/ui/summarypage.h"
#include "frame/ui/shared.h"
#include "kit/ui/wizardgrid.h"
#include "tests/support/windowtest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {
class SummaryPageTest : public WindowTest {
protected:
    QPointer<DatabaseWizard> wizard;

    template <typename T> T *child(const char *name) const
    {
        T *c = wizard->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    void next()
    {
        child<QPushButton>("btnNext")->click();
        flush();
    }
};
} // namespace

TEST_F(SummaryPageTest, LinesLeftOutCloseUpAndNothingOverlaps)
{
    loadShell("eng");
    appState().LocalizationMode = 1;
    wizard = openDatabaseWizard(DatabaseWizardMode::Create);
    child<QRadioButton>("RB1")->click(); // no time unit: its line is left out
    child<QLineEdit>("txtKod")->setText(QStringLiteral("062"));
    child<QLineEdit>("txtName")->setText(QStringLiteral("Summary"));
    child<QRadioButton>("RBtip_1")->click();
    next();
    ASSERT_EQ(wizard->currentStep(), 2) << lastMessage().toStdString();
    child<QComboBox>("Unit_0")->setCurrentIndex(0);
    child<QLineEdit>("txtM")->setText(QStringLiteral("1"));
    child<QLineEdit>("txtPor")->setText(QStringLiteral("2"));
    next();
    ASSERT_EQ(wizard->currentStep(), 3) << lastMessage().toStdString();
    auto *grid = child<WizardGrid>("Table1");
    grid->grid()->setCell(0, 1, QStringLiteral("Shop"));
    grid->grid()->setCell(0, 2, QStringLiteral("1000"));
    grid->grid()->setCell(0, 3, QStringLiteral("5000"));
    grid->grid()->setCell(0, 4, QStringLiteral("7"));
    next();
    ASSERT_EQ(wizard->currentStep(), 6) << lastMessage().toStdString();

    auto *page = wizard->findChild<SummaryPage *>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    auto placeOf = [page](const QWidget *w) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); };
    EXPECT_TRUE(page->caption[2]->isHidden());
    QList<int> tops;
    int lastBottom = placeOf(page->headingArea).bottom();
    EXPECT_LT(placeOf(page->title).bottom(), placeOf(page->headingArea).top());
    for (int i = 0; i < SummaryPage::kLines; ++i) {
        if (page->caption[i]->isHidden())
            continue;
        const QRect c = placeOf(page->caption[i]), v = placeOf(page->value[i]);
        EXPECT_FALSE(c.intersects(v)) << i;
        EXPECT_GT(c.top(), lastBottom) << i;
        EXPECT_TRUE(page->rect().contains(v)) << i;
        lastBottom = qMax(c.bottom(), v.bottom());
        tops << c.top();
    }
    ASSERT_GE(tops.size(), 3);
    // Evenly spaced: no gap where the time unit's line would stand.
    for (int i = 2; i < tops.size(); ++i)
        EXPECT_EQ(tops[i] - tops[i - 1], tops[1] - tops[0]) << i;
}
