// The database wizard's identity page as a user, a keyboard or an assistive
// tool works it: every way of checking a radio gives the same page.
#include "dbsi/ui/databasewizard.h"
#include "dbsi/ui/identitypage.h"
#include "frame/ui/shared.h"
#include "tests/support/windowtest.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {
class IdentityPageTest : public WindowTest {
protected:
    QPointer<DatabaseWizard> wizard;
    IdentityPage *page = nullptr;

    void SetUp() override
    {
        WindowTest::SetUp();
        loadShell("eng");
        appState().LocalizationMode = 12;
        wizard = openDatabaseWizard(DatabaseWizardMode::Create);
        page = wizard->findChild<IdentityPage *>();
        ASSERT_NE(page, nullptr);
        flush();
    }
    static void checkThroughAccessibility(QRadioButton *radio)
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(radio);
        ASSERT_NE(iface, nullptr);
        ASSERT_NE(iface->actionInterface(), nullptr);
        iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        flush(); // the page lays itself out again
    }
};
} // namespace

TEST_F(IdentityPageTest, TypeFourCheckedThroughAccessibilityShowsTheSupplementAndGoesOn)
{
    const QPoint kindBoxAlone = page->kindBox->mapTo(page, QPoint(0, 0));
    checkThroughAccessibility(page->typeRadio[4]);
    ASSERT_TRUE(page->typeRadio[4]->isChecked());
    EXPECT_TRUE(page->creationBox->isVisible());
    EXPECT_TRUE(page->supplementCodeEdit->isVisible());
    EXPECT_TRUE(page->supplementNameEdit->isVisible());
    // The kind box moves to make room for the creation-mode box beside it.
    EXPECT_NE(page->kindBox->mapTo(page, QPoint(0, 0)), kindBoxAlone);
    EXPECT_FALSE(page->creationBox->geometry().intersects(page->kindBox->geometry()));

    page->codeEdit->setText(QStringLiteral("004"));
    page->nameEdit->setText(QStringLiteral("Shares"));
    page->supplementCodeEdit->setText(QStringLiteral("01"));
    page->supplementNameEdit->setText(QStringLiteral("Prices"));
    wizard->findChild<QPushButton *>(QStringLiteral("btnNext"))->click();
    EXPECT_EQ(wizard->currentStep(), 2) << lastMessage().toStdString();

    // Back on page 1, another type through the keyboard's way hides the supplement again.
    wizard->findChild<QPushButton *>(QStringLiteral("btnPrev"))->click();
    ASSERT_EQ(wizard->currentStep(), 1);
    checkThroughAccessibility(page->typeRadio[1]);
    EXPECT_FALSE(page->creationBox->isVisible());
    EXPECT_FALSE(page->supplementCodeEdit->isVisible());
    EXPECT_EQ(page->kindBox->mapTo(page, QPoint(0, 0)), kindBoxAlone);
}

TEST_F(IdentityPageTest, CreationModeThroughAccessibilityCaptionsTheCodeForASupplementOnly)
{
    checkThroughAccessibility(page->typeRadio[4]);
    const QString databaseCode = page->codeEdit->accessibleName();
    checkThroughAccessibility(page->creationRadio[3]);
    EXPECT_FALSE(page->nameEdit->isVisible());
    EXPECT_TRUE(page->supplementCodeEdit->isVisible());
    EXPECT_NE(page->codeEdit->accessibleName(), databaseCode);
    checkThroughAccessibility(page->creationRadio[2]);
    EXPECT_TRUE(page->nameEdit->isVisible());
    EXPECT_FALSE(page->supplementCodeEdit->isVisible());
}

TEST_F(IdentityPageTest, FieldsAndRadiosCarryAccessibleNames)
{
    for (QWidget *w : std::initializer_list<QWidget *>{page->codeEdit, page->nameEdit, page->supplementCodeEdit,
                                                       page->supplementNameEdit, page->typeRadio[1], page->typeRadio[4],
                                                       page->kindRadio[0], page->creationRadio[3]}) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(iface, nullptr);
        EXPECT_FALSE(iface->text(QAccessible::Name).trimmed().isEmpty()) << w->objectName().toStdString();
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(page->kindBox)->text(QAccessible::Name), page->kindBox->title());
}
