// The database wizard's parameters page lays its entries out by itself: no
// caption or entry covers another or the heading lines, whatever their texts.
#include "dbsi/ui/headinglines.h"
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

class ParametersPageTest : public WindowTest {
protected:
    QPointer<DatabaseWizard> wizard;
    ParametersPage *page = nullptr;

    // Opens the wizard in a mode and goes on to the parameters page of a task type.
    void openAt(int mode, int taskType)
    {
        wizard = openDatabaseWizard(DatabaseWizardMode(mode));
        choice(wizard, IdentityPage::Choice::TaskType, taskType)->click();
        entry(wizard, DatabaseWizardField::Code)->setText(QStringLiteral("061"));
        entry(wizard, DatabaseWizardField::Name)->setText(QStringLiteral("Layout"));
        wizard->nextButton()->click();
        flush();
        ASSERT_EQ(wizard->currentStep(), 2) << lastMessage().toStdString();
        page = shownPage<ParametersPage>(wizard);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->isVisible());
    }
    QRect placeOf(const QWidget *w) const { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); }
};
} // namespace

TEST_F(ParametersPageTest, EntriesAndHeadingLinesStandApartInEveryMode)
{
    loadShell("eng");
    appState().LocalizationMode = 12;
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        openAt(mode, 6); // every entry shown: both units, the count and the threshold
        // The heading lines, then each caption beside its entry.
        QList<QWidget *> parts{page->findChild<HeadingLines *>()};
        for (QWidget *entry : std::initializer_list<QWidget *>{page->unitChoice(ParametersPage::Unit::Money),
                                                               page->unitChoice(ParametersPage::Unit::Time),
                                                               page->control(DatabaseWizardField::RecordCount),
                                                               page->control(DatabaseWizardField::Threshold)})
            parts << captionOf(entry) << entry;
        if (mode == 2)
            parts << page->importPanel(ParametersPage::Import::Database);
        for (int i = 0; i < parts.size(); ++i) {
            ASSERT_NE(parts[i], nullptr) << i;
            EXPECT_TRUE(parts[i]->isVisible()) << i;
            EXPECT_TRUE(page->rect().contains(placeOf(parts[i]))) << i;
            for (int j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(placeOf(parts[i]).intersects(placeOf(parts[j]))) << i << " / " << j;
        }
        // A longer caption moves the entry beside it instead of running under it.
        QWidget *countEdit = page->control(DatabaseWizardField::RecordCount);
        QLabel *countCaption = captionOf(countEdit);
        countCaption->setText(countCaption->text() + countCaption->text());
        flush();
        EXPECT_GT(placeOf(countEdit).left(), placeOf(countCaption).right());
        wizard->close();
        flush();
    }
}
