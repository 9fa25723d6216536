/*
 * Builds the protocol window and runs its three actions. The combo box lists only the records that
 * buildProtocolListMap picks, and m_listMap turns a combo item into an index in the protocol.
 * showChosenTask fills the key/value table and enables the buttons for the record of the current
 * item. Each action works on a copy of that record and writes it back through the model with
 * m_ownChange set, so followProtocol skips the change and the action refreshes the window itself.
 * Changes from elsewhere make followProtocol rebuild the list and choose the same task code again.
 */
#include "solving/ui/protocolwin.h"

#include "frame/programcontext.h"
#include "frame/taskprotocolmodel.h"
#include "frame/ui/messages.h"
#include "solving/protocolactions.h"
#include "solving/resultimport.h"
#include "task/wizardsteps.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

ProtocolWindow::ProtocolWindow(const ProgramContext &context, TaskProtocolModel &protocol, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_context(context), m_protocol(protocol)
{
    // Because of this attribute, the Close button (wired to QWidget::close) also destroys the
    // object, so no pointer to the window may be kept after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    const ProgramContext &st = context;
    setWindowTitle(st.text(998));

    m_taskList = new QComboBox(this);
    m_taskList->setEditable(false);
    // The window takes the width of the rows; a long item is cut in the box
    // and shown whole in the open list.
    m_taskList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_taskList->setMinimumContentsLength(20);
    m_taskList->setAccessibleName(st.text(978));
    m_deleteButton = new QPushButton(st.text(914), this);
    m_recordTable = new QTableWidget(0, 2, this);
    // This reads the title set above, so setWindowTitle must come first.
    m_recordTable->setAccessibleName(windowTitle());
    m_recordTable->setHorizontalHeaderLabels({QStringLiteral("Key"), QStringLiteral("Value")});
    m_recordTable->verticalHeader()->hide();
    // These widths also set the minimum width below, so change both places together.
    m_recordTable->setColumnWidth(0, 266);
    m_recordTable->setColumnWidth(1, 287);
    m_recordTable->horizontalHeader()->setStretchLastSection(true);
    m_recordTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_recordTable->setTabKeyNavigation(false); // Tab passes on to the buttons; the arrows move inside
    m_recordTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_recordTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for the seven rows of a solved task, with a name of three lines.
    const int line = m_recordTable->fontMetrics().lineSpacing();
    // The width is the two columns plus the frame, 553 + 2·frame. The height is the header plus
    // seven rows of one line and 6 pixels each, plus two more lines for a name that wraps to
    // three. With a 16-pixel line this gives header + 154 + 32 + 2·frame.
    m_recordTable->setMinimumSize(266 + 287 + 2 * m_recordTable->frameWidth(),
                              m_recordTable->horizontalHeader()->sizeHint().height() + 7 * (line + 6) + 2 * line
                                  + 2 * m_recordTable->frameWidth());
    m_handOverButton = new QPushButton(st.text(146), this);
    m_loadResultsButton = new QPushButton(st.text(208), this);
    m_closeButton = new QPushButton(st.text(224), this);
    for (QPushButton *b : {m_deleteButton, m_handOverButton, m_loadResultsButton, m_closeButton})
        b->setAutoDefault(true); // Enter presses the focused button

    auto *top = new QHBoxLayout;
    top->addWidget(m_taskList, 1);
    top->addWidget(m_deleteButton);
    auto *actions = new QHBoxLayout;
    actions->addWidget(m_handOverButton);
    actions->addWidget(m_loadResultsButton);
    actions->addStretch(1);
    actions->addWidget(m_closeButton);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(m_recordTable, 1);
    lay->addLayout(actions);

    // clear() and the first addItem in buildList also change the index, so this fires during every
    // rebuild.
    connect(m_taskList, &QComboBox::currentIndexChanged, this, [this] { showChosenTask(); });
    connect(m_deleteButton, &QPushButton::clicked, this, &ProtocolWindow::deleteChosenTask);
    connect(m_handOverButton, &QPushButton::clicked, this, &ProtocolWindow::handChosenTaskOver);
    connect(m_loadResultsButton, &QPushButton::clicked, this, &ProtocolWindow::loadChosenResults);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);

    // The model signals every change, including the window's own; followProtocol tells the two
    // apart through m_ownChange.
    connect(&m_protocol, &TaskProtocolModel::changed, this, &ProtocolWindow::followProtocol);

    buildList();
    chooseItem(m_taskList->count() > 0 ? 0 : -1);
    adjustSize();
    // The size is taken from adjustSize after the list and the table are filled, so the longest
    // first view sets it.
    setFixedSize(size()); // a dialog border: the window is not resized
}

// Every enum value has a case; nullptr comes back only for a value outside the enum.
QPushButton *ProtocolWindow::button(Button b) const
{
    switch (b) {
    case Button::DeleteTask: return m_deleteButton;
    case Button::HandOver: return m_handOverButton;
    case Button::LoadResults: return m_loadResultsButton;
    case Button::Close: return m_closeButton;
    }
    return nullptr;
}

void ProtocolWindow::buildList()
{
    // m_listMap is rebuilt from the same records the items are made from, so item k always shows
    // records[m_listMap[k]].
    const QList<TaskProtocolRecord> &records = m_protocol.records();
    m_taskList->clear();
    m_listMap = buildProtocolListMap(records, m_context.LocalizationMode, m_context.ProgramDir);
    for (int idx : m_listMap)
        m_taskList->addItem(protocolItemText(records[idx]));
}

void ProtocolWindow::followProtocol()
{
    if (m_ownChange)
        return;
    // This is saved before buildList, because the index changes during the rebuild run
    // showChosenTask and overwrite m_shownCode.
    const QString shown = m_shownCode;
    buildList();
    // When the shown task is no longer listed, the first item is chosen, or -1 when the list is
    // empty.
    int item = m_taskList->count() > 0 ? 0 : -1;
    for (int k = 0; k < m_listMap.size(); ++k)
        if (m_protocol.records()[m_listMap[k]].Code == shown) {
            item = k;
            break;
        }
    chooseItem(item);
}

void ProtocolWindow::chooseItem(int item)
{
    m_taskList->setCurrentIndex(item);
    // This is called directly because setCurrentIndex emits nothing when the index stays the same,
    // and the table would not be refilled.
    showChosenTask();
}

int ProtocolWindow::chosenIndex() const
{
    const int item = m_taskList->currentIndex();
    // Item -1 (empty list) and a map out of step with the protocol both come back as -1, so
    // callers need only one test.
    if (item < 0 || item >= m_listMap.size())
        return -1;
    const int idx = m_listMap[item];
    return idx >= 0 && idx < m_protocol.records().size() ? idx : -1;
}

const TaskProtocolRecord *ProtocolWindow::chosenRecord() const
{
    const int idx = chosenIndex();
    // The pointer goes into the model's list and is only used until the next change; the actions
    // copy the record before they store it.
    return idx >= 0 ? &m_protocol.records()[idx] : nullptr;
}

void ProtocolWindow::storeChosenRecord(const TaskProtocolRecord &record)
{
    // The flag is up only for the duration of update, so followProtocol ignores this change; the
    // caller refreshes the table itself.
    m_ownChange = true;
    m_protocol.update(chosenIndex(), record);
    m_ownChange = false;
}

void ProtocolWindow::addRow(const QString &key, const QString &value)
{
    const int row = m_recordTable->rowCount();
    m_recordTable->insertRow(row);
    m_recordTable->setItem(row, 0, new QTableWidgetItem(key));
    m_recordTable->setItem(row, 1, new QTableWidgetItem(value));
}

void ProtocolWindow::showChosenTask()
{
    const ProgramContext &st = m_context;
    // The old rows go first. A missing record leaves the table empty and disabled, with all three
    // actions off.
    m_recordTable->setRowCount(0);
    const TaskProtocolRecord *rec = chosenRecord();
    m_recordTable->setEnabled(rec != nullptr);
    m_shownCode = rec ? rec->Code : QString();
    if (!rec) {
        m_deleteButton->setEnabled(false);
        m_handOverButton->setEnabled(false);
        m_loadResultsButton->setEnabled(false);
        return;
    }
    addRow(st.text(978), rec->Code);
    addRow(st.text(388), rec->Name);
    // A status outside these three gets no status row at all.
    const int statusText = rec->Status == TaskEntered ? 990 : rec->Status == TaskHandedToSolver ? 577
                           : rec->Status == TaskSolved                                          ? 223
                                                                                                : -1;
    if (statusText >= 0)
        addRow(st.text(999), st.text(statusText));
    addRow(st.text(168), protocolDateTimeText(rec->CreatedTime));
    addRow(st.text(165), protocolDateTimeText(rec->EditedTime));
    // Rows build up with the status: entered gives five rows, handed over six, solved seven. This
    // matches the seven rows the minimum height allows for.
    if (rec->Status == TaskHandedToSolver || rec->Status == TaskSolved)
        addRow(st.text(170), protocolDateTimeText(rec->SentTime));
    if (rec->Status == TaskSolved)
        addRow(st.text(164), protocolDateTimeText(rec->SolvedTime));

    m_recordTable->resizeRowsToContents(); // a long name takes two lines

    // protocolButtonsFor also looks at the program directory, so the buttons can depend on the
    // task's files as well as its status.
    const ProtocolButtons b = protocolButtonsFor(*rec, st.ProgramDir);
    m_deleteButton->setEnabled(b.deleteTask);
    m_handOverButton->setEnabled(b.handOver);
    m_loadResultsButton->setEnabled(b.loadResults);
}

void ProtocolWindow::deleteChosenTask()
{
    const TaskProtocolRecord *rec = chosenRecord();
    if (!rec || !taskDeletable(rec->Code))
        return;
    const ProgramContext &st = m_context;
    // A task open for correction in a task wizard stays until that wizard closes.
    if (m_protocol.underCorrection(rec->Code)) {
        // The warning comes before the confirmation question, so a task under correction is never
        // asked about.
        showWarning(this, st.text(kTextTaskInCorrection) + QStringLiteral("."));
        return;
    }
    // The question shows at most the first 50 characters of the name.
    if (!askYesNo(this, st.text(115) + QStringLiteral(" \"") + rec->Name.left(50) + QStringLiteral("\"?")))
        return;
    // A damaged code names no file; its record still leaves the protocol.
    deleteTaskFiles(st.ProgramDir, rec->Code);
    // The item is read before removeAt. Because chosenRecord was not null, it indexes m_listMap
    // validly.
    const int item = m_taskList->currentIndex();
    m_ownChange = true;
    m_protocol.removeAt(m_listMap[item]);
    m_ownChange = false;
    // The rebuild is done here because followProtocol skipped this change. itemAfterDelete then
    // chooses a neighbour of the removed item within the new count.
    buildList();
    chooseItem(itemAfterDelete(item, m_taskList->count()));
}

void ProtocolWindow::handChosenTaskOver()
{
    const TaskProtocolRecord *chosen = chosenRecord();
    // Only an entered task is handed over; for any other status the click does nothing.
    if (!chosen || chosen->Status != TaskEntered)
        return;
    const ProgramContext &st = m_context;
    if (m_protocol.underCorrection(chosen->Code)) {
        showWarning(this, st.text(kTextTaskInCorrection) + QStringLiteral("."));
        return;
    }
    TaskProtocolRecord rec = *chosen;
    const HandOverResult r = handTaskOver(st.ProgramDir, rec, QDateTime::currentDateTime());
    // Only Done stores the changed copy. CopyFailed shows the path of the input file that could
    // not be copied, and any other result changes nothing.
    if (r == HandOverResult::Done)
        storeChosenRecord(rec);
    if (r == HandOverResult::CopyFailed)
        showError(this, st.text(1261) + QStringLiteral(" \"") + rec.Code + QStringLiteral("\": \"Solving/ye_") + rec.Code
                            + QStringLiteral("_in.dat\""));
    // The table is refreshed on every path, so the buttons follow the stored status.
    showChosenTask();
}

void ProtocolWindow::loadChosenResults()
{
    const TaskProtocolRecord *chosen = chosenRecord();
    // Results load only for a task already handed to the solver.
    if (!chosen || chosen->Status != TaskHandedToSolver)
        return;
    const ProgramContext &st = m_context;
    TaskProtocolRecord rec = *chosen;
    const ImportOutcome out =
        importResultFromProtocol(currentImportContext(st.ProgramDir, st.LanguageSuffix, &st.Shell), rec);
    // Loaded stores the copy that the import updated; Failed shows the importer's message with the
    // task code. Other outcomes leave the protocol unchanged.
    if (out.status == ImportStatus::Loaded)
        storeChosenRecord(rec);
    if (out.status == ImportStatus::Failed)
        showError(this, st.text(1260) + QStringLiteral(" \"") + rec.Code + QStringLiteral("\": ") + out.message);
    showChosenTask();
}
