#pragma once
// The task protocol window: every task visible in the current localization
// mode, the chosen task's protocol record as key/value rows, and its three
// actions: delete the task with its files, hand its solver input over to
// "Solving", load its results. Every change goes through the protocol model,
// and the window lists the tasks again when another window changes it. The
// window frees itself when it closes.

#include "frame/protocolfile.h"

#include <QList>
#include <QWidget>

struct ProgramContext;
class TaskProtocolModel;
class QComboBox;
class QPushButton;
class QTableWidget;

class ProtocolWindow : public QWidget {
    Q_OBJECT
public:
    ProtocolWindow(const ProgramContext &context, TaskProtocolModel &protocol, QWidget *parent = nullptr);

    // The window's controls, for tests.
    enum class Button { DeleteTask, HandOver, LoadResults, Close };
    QPushButton *button(Button b) const;
    QComboBox *taskList() const { return m_taskList; }
    QTableWidget *recordTable() const { return m_recordTable; }

    void showChosenTask();
    void deleteChosenTask();
    void handChosenTaskOver();
    void loadChosenResults();

private:
    void buildList();
    void chooseItem(int item);
    // The index in the protocol of the chosen item's record; -1 for none.
    int chosenIndex() const;
    const TaskProtocolRecord *chosenRecord() const;
    // The record changed by one of the window's own actions, into the protocol.
    void storeChosenRecord(const TaskProtocolRecord &record);
    // Another window changed the protocol: the list again, on the task shown.
    void followProtocol();
    void addRow(const QString &key, const QString &value);

    const ProgramContext &m_context;
    TaskProtocolModel &m_protocol;
    bool m_ownChange = false; // a change of this window is going into the protocol
    QString m_shownCode;      // the code of the record shown
    // One entry per list item: the index of its record in the protocol.
    QList<int> m_listMap;
    QComboBox *m_taskList = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QTableWidget *m_recordTable = nullptr;
    QPushButton *m_handOverButton = nullptr;
    QPushButton *m_loadResultsButton = nullptr;
    QPushButton *m_closeButton = nullptr;
};
