#include "solving/ui/protocolwin.h"

#include "task/taskcorrections.h"
#include "task/wizardsteps.h"

#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "solving/protocolactions.h"
#include "solving/resultimport.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

ProtocolWindow::ProtocolWindow(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    const AppState &st = appState();
    setWindowTitle(st.text(998));

    taskList = new QComboBox(this);
    taskList->setEditable(false);
    // The window takes the width of the rows; a long item is cut in the box
    // and shown whole in the open list.
    taskList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    taskList->setMinimumContentsLength(20);
    taskList->setObjectName(QStringLiteral("TaskList"));
    taskList->setAccessibleName(st.text(978));
    deleteButton = new QPushButton(st.text(914), this);
    deleteButton->setObjectName(QStringLiteral("btnDeleteTask"));
    recordTable = new QTableWidget(0, 2, this);
    recordTable->setObjectName(QStringLiteral("ValueList"));
    recordTable->setAccessibleName(windowTitle());
    recordTable->setHorizontalHeaderLabels({QStringLiteral("Key"), QStringLiteral("Value")});
    recordTable->verticalHeader()->hide();
    recordTable->setColumnWidth(0, 266);
    recordTable->setColumnWidth(1, 287);
    recordTable->horizontalHeader()->setStretchLastSection(true);
    recordTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    recordTable->setSelectionMode(QAbstractItemView::NoSelection);
    recordTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for the seven rows of a solved task, with a name of three lines.
    const int line = recordTable->fontMetrics().lineSpacing();
    recordTable->setMinimumSize(266 + 287 + 2 * recordTable->frameWidth(),
                              recordTable->horizontalHeader()->sizeHint().height() + 7 * (line + 6) + 2 * line
                                  + 2 * recordTable->frameWidth());
    handOverButton = new QPushButton(st.text(146), this);
    handOverButton->setObjectName(QStringLiteral("btnCreateInData"));
    loadResultsButton = new QPushButton(st.text(208), this);
    loadResultsButton->setObjectName(QStringLiteral("btnLoadOutData"));
    closeButton = new QPushButton(st.text(224), this);
    closeButton->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton *b : {deleteButton, handOverButton, loadResultsButton, closeButton})
        b->setAutoDefault(true); // Enter presses the focused button
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QWidget::close);

    auto *top = new QHBoxLayout;
    top->addWidget(taskList, 1);
    top->addWidget(deleteButton);
    auto *actions = new QHBoxLayout;
    actions->addWidget(handOverButton);
    actions->addWidget(loadResultsButton);
    actions->addStretch(1);
    actions->addWidget(closeButton);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(recordTable, 1);
    lay->addLayout(actions);

    connect(taskList, &QComboBox::currentIndexChanged, this, [this] { showChosenTask(); });
    connect(deleteButton, &QPushButton::clicked, this, &ProtocolWindow::deleteChosenTask);
    connect(handOverButton, &QPushButton::clicked, this, &ProtocolWindow::handChosenTaskOver);
    connect(loadResultsButton, &QPushButton::clicked, this, &ProtocolWindow::loadChosenResults);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    buildList();
    chooseItem(taskList->count() > 0 ? 0 : -1);
    adjustSize();
    setFixedSize(size()); // a dialog border: the window is not resized
}

void ProtocolWindow::buildList()
{
    const AppState &st = appState();
    taskList->clear();
    ProtocolListMap = buildProtocolListMap(st.TaskProtocol, st.LocalizationMode, st.ProgramDir);
    for (int idx : ProtocolListMap)
        taskList->addItem(protocolItemText(st.TaskProtocol[idx]));
}

void ProtocolWindow::chooseItem(int item)
{
    taskList->setCurrentIndex(item);
    showChosenTask();
}

TaskProtocolRecord *ProtocolWindow::chosenRecord()
{
    const int item = taskList->currentIndex();
    if (item < 0 || item >= ProtocolListMap.size())
        return nullptr;
    const int idx = ProtocolListMap[item];
    QList<TaskProtocolRecord> &protocol = appState().TaskProtocol;
    return idx >= 0 && idx < protocol.size() ? &protocol[idx] : nullptr;
}

void ProtocolWindow::addRow(const QString &key, const QString &value)
{
    const int row = recordTable->rowCount();
    recordTable->insertRow(row);
    recordTable->setItem(row, 0, new QTableWidgetItem(key));
    recordTable->setItem(row, 1, new QTableWidgetItem(value));
}

void ProtocolWindow::showChosenTask()
{
    const AppState &st = appState();
    recordTable->setRowCount(0);
    const TaskProtocolRecord *rec = chosenRecord();
    recordTable->setEnabled(rec != nullptr);
    if (!rec) {
        deleteButton->setEnabled(false);
        handOverButton->setEnabled(false);
        loadResultsButton->setEnabled(false);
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

    recordTable->resizeRowsToContents(); // a long name takes two lines

    const ProtocolButtons b = protocolButtonsFor(*rec, st.ProgramDir);
    deleteButton->setEnabled(b.deleteTask);
    handOverButton->setEnabled(b.handOver);
    loadResultsButton->setEnabled(b.loadResults);
}

void ProtocolWindow::deleteChosenTask()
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
    const int item = taskList->currentIndex();
    st.TaskProtocol.removeAt(ProtocolListMap[item]);
    buildList();
    chooseItem(itemAfterDelete(item, taskList->count()));
}

void ProtocolWindow::handChosenTaskOver()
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
    showChosenTask();
}

void ProtocolWindow::loadChosenResults()
{
    TaskProtocolRecord *rec = chosenRecord();
    if (!rec || rec->Status != TaskHandedToSolver)
        return;
    const AppState &st = appState();
    const ImportOutcome out = importResultFromProtocol(currentImportContext(st.ProgramDir, st.LanguageSuffix, &st.Shell), *rec);
    if (out.status == ImportStatus::Failed)
        showError(this, st.text(1260) + QStringLiteral(" \"") + rec->Code + QStringLiteral("\": ") + out.message);
    showChosenTask();
}
