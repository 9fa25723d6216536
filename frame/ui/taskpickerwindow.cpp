/*
 * Lists the protocol tasks that suit a picker purpose and opens the matching next window for the
 * chosen one. Each purpose fixes the caption, the next window and its mode through one row of
 * kPurposes. The list is rebuilt from the protocol model whenever it signals changed, with OK
 * enabled only when there are rows. OK passes the chosen task's file stem and mode to openWindow,
 * and the picker closes only if a window was opened.
 */
#include "frame/ui/taskpickerwindow.h"

#include "frame/programcontext.h"
#include "frame/taskpicker.h"
#include "frame/taskprotocolmodel.h"
#include "frame/ui/messages.h"
#include "frame/ui/windowregistry.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

namespace {
// Each purpose has one row in kPurposes and is looked up with rowOf.
struct PurposeRow {
    TaskPickerPurpose purpose;
    int caption;   // the window's caption (shell text)
    WindowId next; // the window opened for the chosen task
    int nextMode;  // that window's mode (0: it has one way of working)
};
constexpr PurposeRow kPurposes[] = {
    {TaskPickerPurpose::ViewTask, 857, WindowId::TaskView, 0},
    {TaskPickerPurpose::ViewSolution, 859, WindowId::VariantChoice, 0},
    {TaskPickerPurpose::CorrectTask, 858, WindowId::TaskWizard, 3},
    {TaskPickerPurpose::ViewStatistics, 860, WindowId::CriteriaChoice, 0},
};
const PurposeRow &rowOf(TaskPickerPurpose purpose)
{
    for (const PurposeRow &r : kPurposes)
        if (r.purpose == purpose)
            return r;
    // A purpose missing from the table falls back to the first row, the task view.
    return kPurposes[0];
}
} // namespace

TaskPickerWindow::TaskPickerWindow(const ProgramContext &context, const TaskProtocolModel &protocol,
                                   TaskPickerPurpose purpose, QWidget *parent)
    : QWidget(parent, Qt::Dialog), m_context(context), m_protocol(protocol), m_purpose(purpose)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(488, 301);

    m_box = new QGroupBox(this);
    m_taskList = new QListWidget(m_box);
    auto *inner = new QVBoxLayout(m_box);
    inner->addWidget(m_taskList);
    m_okButton = new QPushButton(QStringLiteral("ОК"), this);
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(m_box);
    outer->addLayout(buttons);
    connect(m_okButton, &QPushButton::clicked, this, &TaskPickerWindow::openChosenTask);
    // Cancel only closes the picker; it leaves the main window's enabled state alone.
    connect(m_cancelButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_taskList, &QListWidget::itemDoubleClicked, this, [this] {
        if (m_okButton->isEnabled())
            openChosenTask();
    });

    setWindowTitle(context.text(rowOf(purpose).caption));
    m_taskList->setAccessibleName(windowTitle());
    m_cancelButton->setText(context.text(593));
    buildList();
    // Connecting after the first build keeps the list in step with later protocol changes while
    // the picker is open.
    connect(&protocol, &TaskProtocolModel::changed, this, &TaskPickerWindow::buildList);
}

void TaskPickerWindow::buildList()
{
    const QList<TaskProtocolRecord> &records = m_protocol.records();
    m_taskList->clear();
    // The purpose's integer value is passed as the listing mode, and the current selection is lost
    // on each rebuild.
    ListedTaskIndexes = listPickerTasks(records, int(m_purpose), m_context.LocalizationMode, m_context.ProgramDir);
    for (int k : ListedTaskIndexes)
        m_taskList->addItem(taskPickerLine(records[k]));
    if (m_taskList->count() > 0)
        m_taskList->setCurrentRow(0);
    // OK is disabled on an empty list, which also makes double-click do nothing.
    m_okButton->setEnabled(m_taskList->count() > 0);
}

void TaskPickerWindow::openChosenTask()
{
    const int row = m_taskList->currentRow();
    // The index is checked against the current records, so a stale or empty selection opens
    // nothing.
    if (row < 0 || row >= ListedTaskIndexes.size())
        return;
    const QList<TaskProtocolRecord> &records = m_protocol.records();
    const int index = ListedTaskIndexes[row];
    if (index < 0 || index >= records.size())
        return;
    const PurposeRow &r = rowOf(m_purpose);
    // A command whose window is not part of the program yet does nothing.
    if (!isWindowRegistered(r.next))
        return;
    QWidget *opened = nullptr;
    try {
        // The file stem is built from the chosen record's Code. The mode comes from the purpose
        // row, for example 3 when correcting a task and 0 otherwise.
        opened = openWindow(r.next, {.mode = r.nextMode, .fileStem = taskFileStem(m_context.ProgramDir, records[index].Code)});
    } catch (const std::exception &e) {
        // Only std::exception is caught and its message shown; the picker stays open.
        showError(this, QString::fromLocal8Bit(e.what()));
    }
    // When the next window could not be created the picker stays open.
    if (opened)
        close();
}
