// The database wizard's identity page as a user, a keyboard or an assistive
// tool works it: every way of checking a radio gives the same page.
#include "frame/ui/shared.h"
#include "tests/support/databasewizardcontrols.h"
#include "tests/support/windowtest.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {
using Choice = IdentityPage::Choice;

// Opens a create wizard at mode 12 on the identity page and keeps its four line edits and the two
// group boxes that hold the kind and creation-mode radios.
class IdentityPageTest : public WindowTest {
protected:
    QPointer<DatabaseWizard> wizard;
    // Owned by the wizard; it stays valid only while the wizard is open.
    IdentityPage *page = nullptr;
    QLineEdit *codeEdit = nullptr, *nameEdit = nullptr, *supplementCodeEdit = nullptr, *supplementNameEdit = nullptr;
    QGroupBox *kindBox = nullptr, *creationBox = nullptr; // the choices of the kind and of the creation mode

    void SetUp() override
    {
        WindowTest::SetUp();
        loadShell("eng");
        appState().LocalizationMode = 12;
        wizard = openDatabaseWizard(DatabaseWizardMode::Create);
        page = wizardcontrols::shownPage<IdentityPage>(wizard);
        ASSERT_NE(page, nullptr);
        // qobject_cast returns null when a control is not a QLineEdit, which the loop below turns
        // into a failure.
        const auto entry = [this](DatabaseWizardField f) { return qobject_cast<QLineEdit *>(page->control(f)); };
        codeEdit = entry(DatabaseWizardField::Code);
        nameEdit = entry(DatabaseWizardField::Name);
        supplementCodeEdit = entry(DatabaseWizardField::SupplementCode);
        supplementNameEdit = entry(DatabaseWizardField::SupplementName);
        for (QLineEdit *e : {codeEdit, nameEdit, supplementCodeEdit, supplementNameEdit})
            ASSERT_NE(e, nullptr);
        // The group boxes are found as the radios' parents; the cast is null if a radio sits
        // elsewhere.
        kindBox = qobject_cast<QGroupBox *>(page->choice(Choice::Kind, 0)->parentWidget());
        creationBox = qobject_cast<QGroupBox *>(page->choice(Choice::CreationMode, 1)->parentWidget());
        ASSERT_TRUE(kindBox && creationBox);
        // Layout is flushed so that later geometry checks see final positions.
        flush();
    }
    static void checkThroughAccessibility(QRadioButton *radio)
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(radio);
        ASSERT_NE(iface, nullptr);
        ASSERT_NE(iface->actionInterface(), nullptr);
        // Checks the radio the way an assistive tool does, through its toggle action instead of a
        // click.
        iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        flush(); // the page lays itself out again
    }
};
} // namespace

TEST_F(IdentityPageTest, TypeFourCheckedThroughAccessibilityShowsTheSupplementAndGoesOn)
{
    // The kind box's place while it stands alone, before type 4 adds the creation-mode box.
    const QPoint kindBoxAlone = kindBox->mapTo(page, QPoint(0, 0));
    checkThroughAccessibility(page->choice(Choice::TaskType, 4));
    ASSERT_TRUE(page->choice(Choice::TaskType, 4)->isChecked());
    EXPECT_TRUE(creationBox->isVisible());
    EXPECT_TRUE(supplementCodeEdit->isVisible());
    EXPECT_TRUE(supplementNameEdit->isVisible());
    // The kind box moves to make room for the creation-mode box beside it.
    EXPECT_NE(kindBox->mapTo(page, QPoint(0, 0)), kindBoxAlone);
    EXPECT_FALSE(creationBox->geometry().intersects(kindBox->geometry()));

    codeEdit->setText(QStringLiteral("004"));
    nameEdit->setText(QStringLiteral("Shares"));
    supplementCodeEdit->setText(QStringLiteral("01"));
    supplementNameEdit->setText(QStringLiteral("Prices"));
    // Reaching step 2 shows the page accepts the four filled fields.
    wizard->nextButton()->click();
    EXPECT_EQ(wizard->currentStep(), 2) << lastMessage().toStdString();

    // Back on page 1, another type through the keyboard's way hides the supplement again.
    wizard->backButton()->click();
    ASSERT_EQ(wizard->currentStep(), 1);
    checkThroughAccessibility(page->choice(Choice::TaskType, 1));
    EXPECT_FALSE(creationBox->isVisible());
    EXPECT_FALSE(supplementCodeEdit->isVisible());
    EXPECT_EQ(kindBox->mapTo(page, QPoint(0, 0)), kindBoxAlone);
}

TEST_F(IdentityPageTest, CreationModeThroughAccessibilityCaptionsTheCodeForASupplementOnly)
{
    checkThroughAccessibility(page->choice(Choice::TaskType, 4));
    // The code field's caption while a new database is being created, compared below after
    // switching to supplement mode.
    const QString databaseCode = codeEdit->accessibleName();
    // Creation mode 3 hides the name and relabels the code for a supplement; mode 2 undoes both.
    checkThroughAccessibility(page->choice(Choice::CreationMode, 3));
    EXPECT_FALSE(nameEdit->isVisible());
    EXPECT_TRUE(supplementCodeEdit->isVisible());
    EXPECT_NE(codeEdit->accessibleName(), databaseCode);
    checkThroughAccessibility(page->choice(Choice::CreationMode, 2));
    EXPECT_TRUE(nameEdit->isVisible());
    EXPECT_FALSE(supplementCodeEdit->isVisible());
}

TEST_F(IdentityPageTest, FieldsAndRadiosCarryAccessibleNames)
{
    const QList<QWidget *> named{codeEdit,
                                 nameEdit,
                                 supplementCodeEdit,
                                 supplementNameEdit,
                                 page->choice(Choice::TaskType, 1),
                                 page->choice(Choice::TaskType, 4),
                                 page->choice(Choice::Kind, 0),
                                 page->choice(Choice::CreationMode, 3)};
    // The index is printed on failure to tell which control lacks a name.
    for (int i = 0; i < named.size(); ++i) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(named[i]);
        ASSERT_NE(iface, nullptr) << i;
        EXPECT_FALSE(iface->text(QAccessible::Name).trimmed().isEmpty()) << i;
    }
    // The kind box's accessible name is its visible title.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(kindBox)->text(QAccessible::Name), kindBox->title());
}
