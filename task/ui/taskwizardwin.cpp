/*
 * Drives the task wizard's dialog. A stacked widget holds one page per TaskPage, made on first
 * visit and kept, and three buttons move the session forward, move it back or close the window.
 * Each move first stores the current page's entries in the session, lets the session act, and then
 * loads the session's page; the session decides the step, the caption and whether Back is enabled.
 * setUp must run after construction and before use, because it reads the task and sets the button
 * texts. An edit opens a correction in the protocol, and closeEvent ends it.
 */
#include "task/ui/taskwizardwin.h"

#include "frame/programcontext.h"
#include "frame/ui/accessibility.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowkeys.h"
#include "kit/ui/wizardwindow.h"
#include "task/ui/wizardpage.h"
#include "task/ui/wizardpages.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TaskWizardWindow::TaskWizardWindow(const TaskWizardContext &context, TaskWizardMode mode,
                                   const QString &taskFileStem, QWidget *parent)
    : QDialog(parent), m_session(context, mode), m_taskFileStem(taskFileStem)
{
    // The window deletes itself once closed, so nothing may use it or its session after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setMinimumSize(900, 560);
    auto *layout = new QVBoxLayout(this);
    m_pages = new QStackedWidget(this);
    layout->addWidget(m_pages, 1);
    auto *buttons = new QHBoxLayout;
    m_back = new QPushButton(this);
    m_next = new QPushButton(this);
    m_close = new QPushButton(this);
    buttons->addStretch(1);
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);
    // Next is the default button, so Enter steps forward. Back and Close are kept out of
    // auto-default so that a focused one does not take Enter over.
    m_next->setDefault(true);
    m_next->setAutoDefault(true);
    m_back->setAutoDefault(false);
    m_close->setAutoDefault(false);
    connect(m_next, &QPushButton::clicked, this, &TaskWizardWindow::nextClicked);
    connect(m_back, &QPushButton::clicked, this, &TaskWizardWindow::backClicked);
    connect(m_close, &QPushButton::clicked, this, &TaskWizardWindow::closeClicked);
}

Status TaskWizardWindow::setUp()
{
    // A refused set-up returns before any correction is registered, so closing such a window ends
    // nothing in the protocol.
    if (Status st = m_session.setUp(m_taskFileStem); !st)
        return st;
    // Only an edit that has a protocol registers a correction. The flag lets closeEvent end
    // exactly this correction, and only once.
    if (m_session.mode == TaskWizardMode::EditTask && m_session.context.Protocol) {
        m_session.context.Protocol->beginCorrection(m_session.task.Header.TaskCode);
        m_correctionRegistered = true;
    }
    m_back->setText(m_session.text(384));
    m_close->setText(m_session.text(593));
    // The first page is shown only after the session is set up and the button texts are in place.
    showCurrentPage();
    return {};
}

// The protocol is kept by address in the context, so it must outlive the wizard.
static TaskWizardContext taskWizardContext(const ProgramContext &program, TaskProtocolModel &protocol)
{
    TaskWizardContext ctx(program.forWizard());
    ctx.ShellFileName = program.ShellFileName;
    ctx.Protocol = &protocol;
    return ctx;
}

TaskWizardWindow *createTaskWizard(const ProgramContext &program, TaskProtocolModel &protocol, TaskWizardMode mode,
                                   const QString &taskFileStem)
{
    return createWizardWindow<TaskWizardWindow>(taskWizardContext(program, protocol), mode, taskFileStem);
}

TaskWizardPage *TaskWizardWindow::currentPage() const
{
    return qobject_cast<TaskWizardPage *>(m_pages->currentWidget());
}

TaskWizardPage *TaskWizardWindow::pageFor(TaskPage id)
{
    // Pages are cached by id. A page revisited through Back is the same widget and keeps what it
    // built; load refills it from the session.
    if (TaskWizardPage *p = m_pageById.value(id))
        return p;
    // An id the factory does not know gives nullptr, and showCurrentPage then updates only the
    // caption and the buttons.
    TaskWizardPage *p = createTaskWizardPage(id, m_pages);
    if (!p)
        return nullptr;
    m_pages->addWidget(p);
    m_pageById.insert(id, p);
    return p;
}

void TaskWizardWindow::showCurrentPage()
{
    TaskWizardPage *page = pageFor(m_session.page());
    if (page) {
        // The page is loaded before it is made current, so it is filled when it appears; focus and
        // key order are set once it is visible.
        page->load(m_session);
        nameFormFields(page);
        m_pages->setCurrentWidget(page);
        page->focusFirst(m_session);
        arrangePageKeys(page, {m_back, m_next, m_close});
    }
    setWindowTitle(m_session.caption());
    m_back->setEnabled(m_session.backEnabled());
    // On the Summary step Next takes a different session text than on the other steps.
    m_next->setText(m_session.text(m_session.step() == TaskWizardSteps::Summary ? 160 : 101));
}

void TaskWizardWindow::nextClicked()
{
    TaskWizardPage *page = currentPage();
    // Entries reach the session before next() checks them, so a refused step still leaves them
    // stored there.
    if (page)
        page->store(m_session);
    const int before = m_session.step();
    const Status st = m_session.next();
    // Notices queued by the step are shown whether the step succeeded or failed.
    for (const QString &n : m_session.takeNotices())
        showInformation(this, n);
    if (!st) {
        const Failure f = st.failure();
        // The page shows what the step left (a clipped count, values read so far).
        if (page) {
            page->load(m_session);
            nameFormFields(page);
        }
        setWindowTitle(m_session.caption()); // a refused panel walk starts again at its first kind
        // A failure with an empty message shows no warning and only moves focus to the failing
        // control.
        if (!f.message.isEmpty())
            showWarning(this, f.message);
        if (page)
            page->focusFailure(f, m_session);
        return;
    }
    if (m_session.finished()) {
        // The code and the solve flag are copied before close(), so the signal does not read the
        // session of a closing window.
        const QString code = m_session.task.Header.TaskCode;
        const bool solveNow = m_session.input.solveNow;
        close();
        // The optimizer comes up after this window has gone.
        if (solveNow)
            emit solveNowRequested(code);
        return;
    }
    Q_UNUSED(before);
    showCurrentPage();
}

void TaskWizardWindow::backClicked()
{
    if (TaskWizardPage *page = currentPage())
        page->store(m_session);
    m_session.back();
    showCurrentPage();
}

void TaskWizardWindow::closeClicked()
{
    close();
}

void TaskWizardWindow::closeEvent(QCloseEvent *event)
{
    // Every way of closing passes here (the Close button, the finish, the title bar), and the flag
    // makes the correction end only once.
    if (m_correctionRegistered) {
        m_session.context.Protocol->endCorrection(m_session.task.Header.TaskCode);
        m_correctionRegistered = false;
    }
    event->accept();
}
