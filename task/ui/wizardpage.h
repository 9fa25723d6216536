#pragma once
// A page of the task wizard's window (kit/ui/wizardpagebase.h): the fields
// it names are those of its page's enumeration (TaskIdentityField,
// PaybackField, ...). A failure naming none of its fields focuses its first
// control, an entry's text is selected and a grid's current cell moves to
// the failing cell (to the failing row when no column is named). It shows the
// passport lines of the task at its top.

#include "kit/ui/wizardpagebase.h"

class QLineEdit;
class TaskWizardSession;
class TaskPassport;
struct NumericField;

class TaskWizardPage : public WizardPageBase<TaskWizardSession> {
    Q_OBJECT
public:
    explicit TaskWizardPage(QWidget *parent = nullptr);

protected:
    // The passport lines at the top of the page (task, mode, database).
    TaskPassport *passport() const { return m_passport; }
    void addPassport(class QBoxLayout *layout);
    // Drops the page's layout and every control on it (the passport too), for
    // a page that builds itself anew for another task type.
    void clearContents();
    // A numeric edit keeping to the key rule of its field (task/wizardvariants.h).
    QLineEdit *numericEdit(const NumericField *rule, const TaskWizardSession &s);

private:
    TaskPassport *m_passport = nullptr;
};
