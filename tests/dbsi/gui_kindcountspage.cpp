// The database wizard's page of kind counts lays itself out: the kinds stand
// in columns over their counts, apart from each other and from the heading.
#include "dbsi/ui/databasewizard.h"
#include "dbsi/ui/kindcountspage.h"
#include "frame/ui/shared.h"
#include "tests/support/windowtest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {
class KindCountsPageTest : public WindowTest {};
} // namespace

TEST_F(KindCountsPageTest, KindsStandInColumnsOverTheirCounts)
{
    loadShell("eng");
    appState().LocalizationMode = 10; // type 2 only
    QPointer<DatabaseWizard> wizard = openDatabaseWizard(DatabaseWizardMode::Create);
    auto child = [&](const char *name) { return wizard->findChild<QWidget *>(QString::fromLatin1(name)); };
    qobject_cast<QLineEdit *>(child("txtKod"))->setText(QStringLiteral("063"));
    qobject_cast<QLineEdit *>(child("txtName"))->setText(QStringLiteral("Kinds"));
    qobject_cast<QPushButton *>(child("btnNext"))->click();
    flush();
    ASSERT_EQ(wizard->currentStep(), 2) << lastMessage().toStdString();
    qobject_cast<QComboBox *>(child("Unit_0"))->setCurrentIndex(0);
    qobject_cast<QComboBox *>(child("Unit_1"))->setCurrentIndex(1);
    qobject_cast<QPushButton *>(child("btnNext"))->click();
    flush();
    ASSERT_EQ(wizard->currentStep(), 3) << lastMessage().toStdString();
    auto *page = wizard->findChild<KindCountsPage *>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    auto placeOf = [page](const QWidget *w) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); };
    EXPECT_LT(placeOf(page->headingArea).bottom(), placeOf(page->title).top());
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        const QRect name = placeOf(page->kindName[k]), count = placeOf(page->countEdit[k]);
        EXPECT_FALSE(page->kindName[k]->text().isEmpty());
        EXPECT_GT(name.top(), placeOf(page->title).bottom());
        EXPECT_LT(name.bottom(), count.top());
        EXPECT_NEAR(name.center().x(), count.center().x(), 1); // the count under its kind
        EXPECT_TRUE(page->rect().contains(count));
        if (k > 1) {
            EXPECT_LT(placeOf(page->kindName[k - 1]).right(), name.left());
        }
    }
}
