#pragma once
// The task protocol window: every task visible in the current localization
// mode, the chosen task's protocol record as key/value rows, and its three
// actions: delete the task with its files, hand its solver input over to
// "Solving", load its results. The window frees itself when it closes.

#include "frame/protocolfile.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QPushButton;
class QTableWidget;

class ProtocolWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProtocolWindow(QWidget *parent = nullptr);

    QComboBox *taskList = nullptr;
    QPushButton *deleteButton = nullptr;
    QTableWidget *recordTable = nullptr;
    QPushButton *handOverButton = nullptr;
    QPushButton *loadResultsButton = nullptr;
    QPushButton *closeButton = nullptr;
    // One entry per list item: the index of its record in the protocol.
    QList<int> ProtocolListMap;

    void showChosenTask();
    void deleteChosenTask();
    void handChosenTaskOver();
    void loadChosenResults();

private:
    void buildList();
    void chooseItem(int item);
    TaskProtocolRecord *chosenRecord();
    void addRow(const QString &key, const QString &value);
};
