/*
 * Shows the protocol tasks chosen by listPickerTasks for the current FormMode and localization
 * mode, one list row per task, with OK disabled when none qualify. OK maps FormMode to the next
 * window, stores the chosen task's file stem in the shared state and creates that window, then
 * closes the picker only when creation succeeded. closeEvent re-enables the main window unless
 * HandOverFlag is set.
 */
#include "frame/ui/selectwin.h"

#include "frame/taskpicker.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>
#include <optional>

namespace {
// FormMode 1 to 4 each lead to one window; any other value yields no window, and OK then does
// nothing.
std::optional<WindowId> nextWindowFor(qint32 formMode)
{
    switch (formMode) {
    case 1:
        return WindowId::ViewTask;
    case 2:
        return WindowId::SelFlags;
    case 3:
        return WindowId::CreateTaskWin;
    case 4:
        return WindowId::SelCriteria;
    default:
        return std::nullopt;
    }
}
} // namespace

TfrmSelectWin::TfrmSelectWin(QWidget *parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmSelectWin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Список задач"));
    setFixedSize(488, 301);

    GroupBox1 = new QGroupBox(this);
    lbTask = new QListWidget(GroupBox1);
    lbTask->setObjectName(QStringLiteral("lbTask"));
    auto *inner = new QVBoxLayout(GroupBox1);
    inner->addWidget(lbTask);
    btnOK = new QPushButton(QStringLiteral("ОК"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(GroupBox1);
    outer->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &TfrmSelectWin::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSelectWin::btnCancelClick);
    // A double-click acts like OK but is ignored while the list is empty and OK is disabled.
    connect(lbTask, &QListWidget::itemDoubleClicked, this, [this] {
        if (btnOK->isEnabled())
            btnOKClick();
    });

    AppState &s = appState();
    btnCancel->setText(s.text(593));
    // ListedTaskIndexes keeps each row's protocol index, so a row maps back to its record without
    // searching.
    ListedTaskIndexes = listPickerTasks(s.TaskProtocol, s.FormMode, s.LocalizationMode, s.ProgramDir);
    for (int k : ListedTaskIndexes)
        lbTask->addItem(taskPickerLine(s.TaskProtocol[k]));
    if (lbTask->count() > 0)
        lbTask->setCurrentRow(0);
    else
        btnOK->setEnabled(false);
}

QWidget *TfrmSelectWin::open()
{
    auto *w = new TfrmSelectWin;
    w->show();
    centreOverMainWindow(w);
    return w;
}

void TfrmSelectWin::btnOKClick()
{
    const int row = lbTask->currentRow();
    // The row and the protocol index are both range-checked, so an empty selection or an index
    // beyond the protocol returns without opening anything.
    if (row < 0 || row >= ListedTaskIndexes.size())
        return;
    AppState &s = appState();
    const int index = ListedTaskIndexes[row];
    if (index < 0 || index >= s.TaskProtocol.size())
        return;
    const auto next = nextWindowFor(s.FormMode);
    // A command whose window is not part of the program yet does nothing.
    if (!next || !isWindowRegistered(*next))
        return;

    // While createWindow runs the flag is 1, so a close reaching closeEvent during that call
    // leaves the main window disabled. The flag is back to 0 before the picker's own close().
    HandOverFlag = 1;
    // The stem stays in the shared state even if creating the window fails.
    s.CurrentFileStem = taskFileStem(s.ProgramDir, s.TaskProtocol[index].Code);
    QWidget *opened = nullptr;
    try {
        opened = createWindow(*next);
    } catch (const std::exception &e) {
        // Only std::exception is caught and shown; the picker remains open for another choice.
        showError(this, QString::fromLocal8Bit(e.what()));
    }
    HandOverFlag = 0;
    // When the next window could not be created the picker stays open.
    if (opened)
        close();
}

void TfrmSelectWin::btnCancelClick()
{
    close();
}

void TfrmSelectWin::closeEvent(QCloseEvent *event)
{
    if (HandOverFlag == 0)
        setMainWindowEnabled(true);
    event->accept();
}
