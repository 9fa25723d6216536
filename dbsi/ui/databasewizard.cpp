/*
 * The database wizard's window. The constructor builds the session from the program context and
 * catalog, creates one page widget per step in a list indexed by WizardPage, and stacks them in a
 * fixed-size layout with only one visible. setUp gives the buttons their texts and shows the
 * session's first page, so the window is incomplete until it has run. next stores the visible page
 * into the session and asks it to advance. It then shows the new page, reports a failure and
 * focuses the field at fault, or closes when the session is finished; back stores the page and
 * steps back.
 */
#include "dbsi/ui/databasewizard.h"

#include "dbsi/ui/distributionsummarypage.h"
#include "dbsi/ui/identitypage.h"
#include "dbsi/ui/kindcountspage.h"
#include "dbsi/ui/kindgridspage.h"
#include "dbsi/ui/parameterspage.h"
#include "dbsi/ui/recordspage.h"
#include "dbsi/ui/salepage.h"
#include "dbsi/ui/sublistpage.h"
#include "dbsi/ui/summarypage.h"
#include "dbsi/ui/wizardpagelayout.h"
#include "frame/databasecatalog.h"
#include "frame/programcontext.h"
#include "frame/ui/accessibility.h"
#include "frame/ui/shared.h"
#include "frame/ui/messages.h"
#include "frame/ui/windowkeys.h"
#include "frame/ui/windowregistry.h"
#include "kit/ui/importpanel.h"
#include "kit/ui/wizardwindow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// The session member is built in the initializer list, so its context comes from the static
// sessionContext rather than from members set in the body.
DatabaseWizard::DatabaseWizard(const ProgramContext &context, DatabaseCatalog &catalog, SavedTaskChoices savedTasks,
                               DatabaseWizardMode mode, const QString &fileStem, QWidget *parent)
    : QDialog(parent), m_session(sessionContext(context, catalog, std::move(savedTasks)), mode, fileStem)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_identity = new IdentityPage(this);
    // One number form serves both ParametersPage and the grid columns every page lays out below.
    const FieldTextForm number = numberForm(context.decimalSeparator(), context.GroupSeparator);
    // In the order of WizardPage.
    m_pages = {m_identity, new ParametersPage(number, this), new RecordsPage(this),
               new KindCountsPage(this), new SubListPage(this), new KindGridsPage(this),
               new SalePage(this), new DistributionSummaryPage(this), new SummaryPage(this)};
    m_backButton = new QPushButton(this);
    // Back stays disabled until showCurrentPage enables it from the session's backEnabled.
    m_backButton->setEnabled(false);
    m_backButton->setAutoDefault(false);
    m_nextButton = new QPushButton(this);
    // Next is the default button, so Enter advances; Back and Close are kept from becoming the
    // default when they take focus.
    m_nextButton->setDefault(true);
    m_closeButton = new QPushButton(this);
    m_closeButton->setAutoDefault(false);
    // One page at a time above the buttons; the window takes the size its
    // pages and buttons need in the current font, and keeps it.
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(6, 6, 6, 8);
    frame->setSizeConstraint(QLayout::SetFixedSize);
    for (DatabaseWizardPage *page : m_pages) {
        page->formGridColumns(number);
        page->setMinimumSize(wizardlayout::kPageWidth, wizardlayout::kPageHeight);
        // Until setUp shows the session's page, only the identity page is visible.
        page->setVisible(page == m_identity);
        frame->addWidget(page);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {m_backButton, m_nextButton, m_closeButton}) {
        b->setMinimumSize(90, 28);
        buttons->addWidget(b);
    }
    frame->addLayout(buttons);
    connect(m_nextButton, &QPushButton::clicked, this, &DatabaseWizard::next);
    connect(m_backButton, &QPushButton::clicked, this, &DatabaseWizard::back);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
}

DatabaseWizardContext DatabaseWizard::sessionContext(const ProgramContext &context, DatabaseCatalog &catalog,
                                                     SavedTaskChoices savedTasks)
{
    DatabaseWizardContext ctx(context.forWizard());
    ctx.ModeCode = context.ModeCode;
    ctx.Catalog = &catalog;
    ctx.SavedTasks = std::move(savedTasks);
    return ctx;
}

DatabaseWizardPage *DatabaseWizard::pageOf(WizardPage page) const
{
    // QList::value returns nullptr for a page number outside the list instead of reading past its
    // end.
    return m_pages.value(int(page));
}

DatabaseWizardPage *DatabaseWizard::currentPage() const
{
    return pageOf(m_session.page());
}

Status DatabaseWizard::setUp()
{
    // A refused session returns before the buttons get their texts or any page is loaded.
    if (Status st = m_session.setUp(); !st)
        return st;
    m_backButton->setText(m_session.text(384));
    m_nextButton->setText(m_session.text(101));
    m_closeButton->setText(m_session.text(593));
    showCurrentPage();
    return {};
}

DatabaseWizard *createDatabaseWizard(const ProgramContext &context, DatabaseCatalog &catalog,
                                     SavedTaskChoices savedTasks, DatabaseWizardMode mode, const QString &fileStem)
{
    return createWizardWindow<DatabaseWizard>(context, catalog, std::move(savedTasks), mode, fileStem);
}

void DatabaseWizard::showCurrentPage()
{
    DatabaseWizardPage *shown = currentPage();
    // The page is loaded before it becomes visible, and its focus, names and key order are set
    // afterwards on the filled page.
    shown->load(m_session);
    for (DatabaseWizardPage *page : m_pages)
        page->setVisible(page == shown);
    nameFieldsByCaptions(shown);
    shown->focusFirst(m_session);
    arrangePageKeys(shown, {m_backButton, m_nextButton, m_closeButton});
    setWindowTitle(m_session.caption());
    m_backButton->setEnabled(m_session.backEnabled());
}

void DatabaseWizard::next()
{
    DatabaseWizardPage *page = currentPage();
    // Entries are stored first so that tasksMovedBySave judges what the user has just typed.
    page->store(m_session);
    // Saved tasks whose chosen records the save would move: only the user's
    // Yes lets it write; No stays on the page with nothing written.
    if (const QStringList moved = m_session.tasksMovedBySave(); !moved.isEmpty()
        && !askYesNo(this, renumberingQuestion(m_session.shell(), moved), DefaultAnswer::No))
        return;
    // Stage and supplement are remembered so that a failure can tell whether the session moved on
    // within the same page.
    const WizardStage before = m_session.flow.stage();
    const int supplementBefore = m_session.flow.currentSupplement;
    const Status st = m_session.next();
    // Notices collected during the step are shown whether or not it succeeded.
    for (const QString &notice : m_session.takeNotices())
        showInformation(this, notice);
    if (!st) {
        const Failure f = st.failure();
        // A step that failed after moving on (a later stage of the same page)
        // shows where it stands.
        if (m_session.flow.stage() != before || m_session.flow.currentSupplement != supplementBefore)
            showCurrentPage();
        setWindowTitle(m_session.caption());
        m_backButton->setEnabled(m_session.backEnabled());
        // A failure at the stored file is shown as an error, any other failure with a message as a
        // warning, and one without a message only moves the focus.
        if (f.isAt(DatabaseWizardField::StoredFile))
            showError(this, f.message);
        else if (!f.message.isEmpty())
            showWarning(this, f.message);
        for (const QString &second : m_session.takeSecondWarnings())
            showWarning(this, second);
        currentPage()->focusFailure(f, m_session);
        return;
    }
    // A finished session closes the window, which deletes it.
    if (m_session.finished()) {
        close();
        return;
    }
    showCurrentPage();
}

void DatabaseWizard::back()
{
    // Steps 1 and below have nothing before them, so Back does nothing there.
    if (m_session.step() <= 1)
        return;
    // The page is stored before stepping back, so the session holds what the page showed.
    currentPage()->store(m_session);
    m_session.back();
    showCurrentPage();
}
