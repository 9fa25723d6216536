#pragma once
// The import panel of the task wizard's identity page (a new task by
// import): import from another task ("DAT": the tasks of the protocol the
// mode shows) or from a task workbook ("XLS": .xlsx or .ods). A refused
// import shows its message and leaves the wizard as it was.

#include "kit/ui/importpanel.h"

#include <functional>

class TaskWizardSession;

class TaskImportPanel : public ImportPanel {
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
    TaskWizardSession *m_session = nullptr;
};
