#pragma once
// The task picker: lists the protocol's tasks that suit the command that
// opened it and the current localization mode, and opens the command's
// window for the chosen task with that task's file stem.

#include <QList>
#include <QWidget>

struct ProgramContext;
class TaskProtocolModel;
class QGroupBox;
class QListWidget;
class QPushButton;

// What the picker chooses a task for (the task listing's modes, frame/taskpicker.h).
enum class TaskPickerPurpose { ViewTask = 1, ViewSolution = 2, CorrectTask = 3, ViewStatistics = 4 };

class TaskPickerWindow : public QWidget {
    Q_OBJECT
public:
    // Lists the tasks of the protocol, and lists them again when it changes.
    TaskPickerWindow(const ProgramContext &context, const TaskProtocolModel &protocol, TaskPickerPurpose purpose,
                     QWidget *parent = nullptr);

    QListWidget *taskList() const { return m_taskList; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    // Item k of the task list shows TaskProtocol record ListedTaskIndexes[k].
    QList<int> ListedTaskIndexes;

public slots:
    // Opens the command's window for the chosen task; the picker closes once it is up.
    void openChosenTask();

private:
    void buildList();

    const ProgramContext &m_context;
    const TaskProtocolModel &m_protocol;
    TaskPickerPurpose m_purpose;
    QGroupBox *m_box = nullptr;
    QListWidget *m_taskList = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
