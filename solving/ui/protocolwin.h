#pragma once
// The task protocol window: every task visible in the current localization
// mode, the chosen task's protocol record as key/value rows, and its three
// actions: delete the task with its files, hand its solver input over to
// "Solving", load its results. Closing the window enables the main window
// again; the window frees itself.

#include "frame/protocolfile.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QPushButton;
class QTableWidget;

class TfrmProtocolWin : public QWidget {
    Q_OBJECT
public:
    explicit TfrmProtocolWin(QWidget *parent = nullptr);

    QComboBox *TaskList = nullptr;
    QPushButton *btnDeleteTask = nullptr;
    QTableWidget *ValueList = nullptr;
    QPushButton *btnCreateInData = nullptr;
    QPushButton *btnLoadOutData = nullptr;
    QPushButton *btnClose = nullptr;
    // One entry per list item: the index of its record in the protocol.
    QList<int> ProtocolListMap;

    void TaskListChange();
    void btnDeleteTaskClick();
    void btnCreateInDataClick();
    void btnLoadOutDataClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildList();
    void chooseItem(int item);
    TaskProtocolRecord *chosenRecord();
    void addRow(const QString &key, const QString &value);
};
