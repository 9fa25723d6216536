#pragma once
// A page of the task wizard's window (kit/ui/wizardpagebase.h): the fields
// it names are those of its page's enumeration (TaskIdentityField,
// PaybackField, ...). It puts the focus on the control of the field a failed
// check names, and shows the passport lines of the task at its top.

#include "kit/ui/wizardpagebase.h"

class QLineEdit;
class TaskWizardSession;
class TaskPassport;
struct NumericField;

class TaskWizardPage : public WizardPageBase<TaskWizardSession> {
    Q_OBJECT
public:
    explicit TaskWizardPage(QWidget *parent = nullptr);

    // Focuses the control of the field a failed check names (none named, or
    // a field of another page: the first focus) and selects what it holds; a
    // grid scrolls the failure's row to the top and moves its current cell there.
    void focusFailure(const Failure &failure, const TaskWizardSession &s);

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
