#include "solving/ui/protocolwin.h"

#include "task/taskcorrections.h"
#include "task/wizardsteps.h"

#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "solving/protocolactions.h"
#include "solving/resultimport.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmProtocolWin::TfrmProtocolWin(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    const AppState &st = appState();
    setWindowTitle(st.text(998));

    TaskList = new QComboBox(this);
    TaskList->setEditable(false);
    // The window takes the width of the rows; a long item is cut in the box
    // and shown whole in the open list.
    TaskList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    TaskList->setMinimumContentsLength(20);
    TaskList->setObjectName(QStringLiteral("TaskList"));
    btnDeleteTask = new QPushButton(st.text(914), this);
    btnDeleteTask->setObjectName(QStringLiteral("btnDeleteTask"));
    ValueList = new QTableWidget(0, 2, this);
    ValueList->setObjectName(QStringLiteral("ValueList"));
    ValueList->setHorizontalHeaderLabels({QStringLiteral("Key"), QStringLiteral("Value")});
    ValueList->verticalHeader()->hide();
    ValueList->setColumnWidth(0, 266);
    ValueList->setColumnWidth(1, 287);
    ValueList->horizontalHeader()->setStretchLastSection(true);
    ValueList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ValueList->setSelectionMode(QAbstractItemView::NoSelection);
    ValueList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for the seven rows of a solved task, with a name of three lines.
    const int line = ValueList->fontMetrics().lineSpacing();
    ValueList->setMinimumSize(266 + 287 + 2 * ValueList->frameWidth(),
                              ValueList->horizontalHeader()->sizeHint().height() + 7 * (line + 6) + 2 * line
                                  + 2 * ValueList->frameWidth());
    btnCreateInData = new QPushButton(st.text(146), this);
    btnCreateInData->setObjectName(QStringLiteral("btnCreateInData"));
    btnLoadOutData = new QPushButton(st.text(208), this);
    btnLoadOutData->setObjectName(QStringLiteral("btnLoadOutData"));
    btnClose = new QPushButton(st.text(224), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton *b : {btnDeleteTask, btnCreateInData, btnLoadOutData, btnClose})
        b->setAutoDefault(true); // Enter presses the focused button
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QWidget::close);

    auto *top = new QHBoxLayout;
    top->addWidget(TaskList, 1);
    top->addWidget(btnDeleteTask);
    auto *actions = new QHBoxLayout;
    actions->addWidget(btnCreateInData);
    actions->addWidget(btnLoadOutData);
    actions->addStretch(1);
    actions->addWidget(btnClose);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(ValueList, 1);
    lay->addLayout(actions);

    connect(TaskList, &QComboBox::currentIndexChanged, this, [this] { TaskListChange(); });
    connect(btnDeleteTask, &QPushButton::clicked, this, &TfrmProtocolWin::btnDeleteTaskClick);
    connect(btnCreateInData, &QPushButton::clicked, this, &TfrmProtocolWin::btnCreateInDataClick);
    connect(btnLoadOutData, &QPushButton::clicked, this, &TfrmProtocolWin::btnLoadOutDataClick);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);

    buildList();
    chooseItem(TaskList->count() > 0 ? 0 : -1);
    adjustSize();
    setFixedSize(size()); // a dialog border: the window is not resized
    centreOverMainWindow(this);
    show();
}

void TfrmProtocolWin::buildList()
{
    const AppState &st = appState();
    TaskList->clear();
    ProtocolListMap = buildProtocolListMap(st.TaskProtocol, st.LocalizationMode, st.ProgramDir);
    for (int idx : ProtocolListMap)
        TaskList->addItem(protocolItemText(st.TaskProtocol[idx]));
}

void TfrmProtocolWin::chooseItem(int item)
{
    TaskList->setCurrentIndex(item);
    TaskListChange();
}

TaskProtocolRecord *TfrmProtocolWin::chosenRecord()
{
    const int item = TaskList->currentIndex();
    if (item < 0 || item >= ProtocolListMap.size())
        return nullptr;
    const int idx = ProtocolListMap[item];
    QList<TaskProtocolRecord> &protocol = appState().TaskProtocol;
    return idx >= 0 && idx < protocol.size() ? &protocol[idx] : nullptr;
}

void TfrmProtocolWin::addRow(const QString &key, const QString &value)
{
    const int row = ValueList->rowCount();
    ValueList->insertRow(row);
    ValueList->setItem(row, 0, new QTableWidgetItem(key));
    ValueList->setItem(row, 1, new QTableWidgetItem(value));
}

void TfrmProtocolWin::TaskListChange()
{
    const AppState &st = appState();
    ValueList->setRowCount(0);
    const TaskProtocolRecord *rec = chosenRecord();
    ValueList->setEnabled(rec != nullptr);
    if (!rec) {
        btnDeleteTask->setEnabled(false);
        btnCreateInData->setEnabled(false);
        btnLoadOutData->setEnabled(false);
        return;
    }
    addRow(st.text(978), rec->Code);
    addRow(st.text(388), rec->Name);
    const int statusText = rec->Status == TaskEntered ? 990 : rec->Status == TaskHandedToSolver ? 577
                           : rec->Status == TaskSolved                                          ? 223
                                                                                                : -1;
    if (statusText >= 0)
        addRow(st.text(999), st.text(statusText));
    addRow(st.text(168), protocolDateTimeText(rec->CreatedTime));
    addRow(st.text(165), protocolDateTimeText(rec->EditedTime));
    if (rec->Status == TaskHandedToSolver || rec->Status == TaskSolved)
        addRow(st.text(170), protocolDateTimeText(rec->SentTime));
    if (rec->Status == TaskSolved)
        addRow(st.text(164), protocolDateTimeText(rec->SolvedTime));

    ValueList->resizeRowsToContents(); // a long name takes two lines

    const ProtocolButtons b = protocolButtonsFor(*rec, st.ProgramDir);
    btnDeleteTask->setEnabled(b.deleteTask);
    btnCreateInData->setEnabled(b.handOver);
    btnLoadOutData->setEnabled(b.loadResults);
}

void TfrmProtocolWin::btnDeleteTaskClick()
{
    TaskProtocolRecord *rec = chosenRecord();
    if (!rec || !taskDeletable(rec->Code))
        return;
    AppState &st = appState();
    // A task open for correction in a task wizard stays until that wizard closes.
    if (taskUnderCorrection(rec->Code)) {
        showWarning(this, st.text(kTextTaskInCorrection) + QStringLiteral("."));
        return;
    }
    if (!askYesNo(this, st.text(115) + QStringLiteral(" \"") + rec->Name.left(50) + QStringLiteral("\"?")))
        return;
    // A damaged code names no file; its record still leaves the protocol.
    deleteTaskFiles(st.ProgramDir, rec->Code);
    const int item = TaskList->currentIndex();
    st.TaskProtocol.removeAt(ProtocolListMap[item]);
    buildList();
    chooseItem(itemAfterDelete(item, TaskList->count()));
}

void TfrmProtocolWin::btnCreateInDataClick()
{
    TaskProtocolRecord *rec = chosenRecord();
    if (!rec || rec->Status != TaskEntered)
        return;
    if (taskUnderCorrection(rec->Code)) {
        showWarning(this, appState().text(kTextTaskInCorrection) + QStringLiteral("."));
        return;
    }
    const HandOverResult r = handTaskOver(appState().ProgramDir, *rec, QDateTime::currentDateTime());
    if (r == HandOverResult::CopyFailed)
        showError(this, appState().text(1261) + QStringLiteral(" \"") + rec->Code + QStringLiteral("\": \"Solving/ye_")
                            + rec->Code + QStringLiteral("_in.dat\""));
    TaskListChange();
}

void TfrmProtocolWin::btnLoadOutDataClick()
{
    TaskProtocolRecord *rec = chosenRecord();
    if (!rec || rec->Status != TaskHandedToSolver)
        return;
    const AppState &st = appState();
    const ImportOutcome out = importResultFromProtocol(currentImportContext(st.ProgramDir, st.LanguageSuffix, &st.Shell), *rec);
    if (out.status == ImportStatus::Failed)
        showError(this, st.text(1260) + QStringLiteral(" \"") + rec->Code + QStringLiteral("\": ") + out.message);
    TaskListChange();
}

void TfrmProtocolWin::closeEvent(QCloseEvent *event)
{
    setMainWindowEnabled(true);
    event->accept();
}
