#pragma once
// The import panel of the task wizard's identity page (a new task by
// import): import from another task ("DAT": the tasks of the protocol the
// mode shows) or from a task workbook ("XLS": .xlsx or .ods). A refused
// import shows its message and leaves the wizard as it was.

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TaskWizardSession;

class TaskImportPanel : public QWidget {
    Q_OBJECT
public:
    explicit TaskImportPanel(QWidget *parent = nullptr);
    void load(TaskWizardSession &s);
    // Runs before an import so the typed code and name are in the session.
    std::function<void()> storeIdentity;

    // The two imports (the buttons' handlers without their dialogs).
    bool importChosenTask();
    bool importWorkbook(const QString &path);

private:
    void setMode(bool fromTask);
    TaskWizardSession *m_session = nullptr;
    QRadioButton *m_taskRadio = nullptr, *m_workbookRadio = nullptr;
    QLabel *m_sourceCaption = nullptr, *m_listCaption = nullptr, *m_takenCaption = nullptr, *m_takenTask = nullptr;
    QWidget *m_sourceChoice = nullptr; // the two source radios
    QLabel *m_workbookCaption = nullptr, *m_workbookName = nullptr;
    QComboBox *m_taskList = nullptr;
    QPushButton *m_importButton = nullptr, *m_workbookButton = nullptr;
};
