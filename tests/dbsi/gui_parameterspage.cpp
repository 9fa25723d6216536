// The database wizard's parameters page lays its entries out by itself: no
// caption or entry covers another or the heading lines, whatever their texts.
#include "dbsi/ui/databasewizard.h"
#include "dbsi/ui/identitypage.h"
#include "dbsi/ui/parameterspage.h"
#include "frame/ui/shared.h"
#include "kit/ui/importpanel.h"
#include "tests/support/windowtest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {
class ParametersPageTest : public WindowTest {
protected:
    QPointer<DatabaseWizard> wizard;
    ParametersPage *page = nullptr;

    // Opens the wizard in a mode and goes on to the parameters page of a task type.
    void openAt(int mode, int taskType)
    {
        wizard = openDatabaseWizard(DatabaseWizardMode(mode));
        auto *identity = wizard->findChild<IdentityPage *>();
        page = wizard->findChild<ParametersPage *>();
        ASSERT_NE(identity, nullptr);
        ASSERT_NE(page, nullptr);
        identity->typeRadio[taskType]->click();
        identity->codeEdit->setText(QStringLiteral("061"));
        identity->nameEdit->setText(QStringLiteral("Layout"));
        wizard->findChild<QPushButton *>(QStringLiteral("btnNext"))->click();
        flush();
        ASSERT_EQ(wizard->currentStep(), 2) << lastMessage().toStdString();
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
        QList<QWidget *> parts{page->headingArea};
        for (const char *name : {"_Label3", "Unit_0", "Label30", "Unit_1", "Lm", "txtM", "Lpor", "txtPor"})
            parts << page->findChild<QWidget *>(QString::fromLatin1(name));
        if (mode == 2)
            parts << page->databaseImportPanel;
        for (int i = 0; i < parts.size(); ++i) {
            ASSERT_NE(parts[i], nullptr);
            EXPECT_TRUE(parts[i]->isVisible()) << i;
            EXPECT_TRUE(page->rect().contains(placeOf(parts[i]))) << qPrintable(parts[i]->objectName());
            for (int j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(placeOf(parts[i]).intersects(placeOf(parts[j])))
                    << qPrintable(parts[i]->objectName() + QStringLiteral(" / ") + parts[j]->objectName());
        }
        // A longer caption moves the entry beside it instead of running under it.
        auto *countCaption = page->findChild<QLabel *>(QStringLiteral("Lm"));
        countCaption->setText(countCaption->text() + countCaption->text());
        flush();
        EXPECT_GT(placeOf(page->countEdit).left(), placeOf(countCaption).right());
        wizard->close();
        flush();
    }
}
