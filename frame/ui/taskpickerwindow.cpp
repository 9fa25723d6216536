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
    return kPurposes[0];
}
} // namespace

TaskPickerWindow::TaskPickerWindow(const ProgramContext &context, const TaskProtocolModel &protocol,
                                   TaskPickerPurpose purpose, QWidget *parent)
    : QWidget(parent, Qt::Dialog), m_context(context), m_protocol(protocol), m_purpose(purpose)
{
    setObjectName(QStringLiteral("frmSelectWin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(488, 301);

    m_box = new QGroupBox(this);
    taskList = new QListWidget(m_box);
    taskList->setObjectName(QStringLiteral("lbTask"));
    auto *inner = new QVBoxLayout(m_box);
    inner->addWidget(taskList);
    okButton = new QPushButton(QStringLiteral("ОК"), this);
    okButton->setObjectName(QStringLiteral("btnOK"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    cancelButton->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(m_box);
    outer->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, &TaskPickerWindow::openChosenTask);
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::close);
    connect(taskList, &QListWidget::itemDoubleClicked, this, [this] {
        if (okButton->isEnabled())
            openChosenTask();
    });

    setWindowTitle(context.text(rowOf(purpose).caption));
    taskList->setAccessibleName(windowTitle());
    cancelButton->setText(context.text(593));
    buildList();
    connect(&protocol, &TaskProtocolModel::changed, this, &TaskPickerWindow::buildList);
}

void TaskPickerWindow::buildList()
{
    const QList<TaskProtocolRecord> &records = m_protocol.records();
    taskList->clear();
    ListedTaskIndexes = listPickerTasks(records, int(m_purpose), m_context.LocalizationMode, m_context.ProgramDir);
    for (int k : ListedTaskIndexes)
        taskList->addItem(taskPickerLine(records[k]));
    if (taskList->count() > 0)
        taskList->setCurrentRow(0);
    okButton->setEnabled(taskList->count() > 0);
}

void TaskPickerWindow::openChosenTask()
{
    const int row = taskList->currentRow();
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
        opened = openWindow(r.next, {.mode = r.nextMode, .fileStem = taskFileStem(m_context.ProgramDir, records[index].Code)});
    } catch (const std::exception &e) {
        showError(this, QString::fromLocal8Bit(e.what()));
    }
    // When the next window could not be created the picker stays open.
    if (opened)
        close();
}
