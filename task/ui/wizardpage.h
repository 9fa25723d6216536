#pragma once
// A page of the task wizard's window (kit/ui/wizardpagebase.h): the fields
// it names are those of its page's enumeration (TaskIdentityField,
// PaybackField, ...). A failure naming none of its fields focuses its first
// control, an entry's text is selected and a grid's current cell moves to
// the failing cell (to the failing row when no column is named). It shows the
// passport lines of the task at its top.

#include "kit/ui/wizardpagebase.h"

class QLabel;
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
    // The caption of a field in a form's row: its text on one line, whole. A
    // caption that wraps is laid out in a form's caption column at the width
    // it prefers, narrower than the column, and gets the height of one line
    // there: its lines show cut.
    QLabel *fieldCaption(QWidget *parent = nullptr);

private:
    TaskPassport *m_passport = nullptr;
};
