#pragma once
// A page of the task wizard's window: it renders the session's input of its
// page (load), gives the entries back (store, before Next and Back) and
// puts the focus on the control of the field a failed check names. A page
// reads and writes the session only; it never reaches into another page.

#include "frame/result.h"

#include <QWidget>

class QLineEdit;
class TaskWizardSession;
class TaskPassport;
struct NumericField;

class TaskWizardPage : public QWidget {
    Q_OBJECT
public:
    explicit TaskWizardPage(QWidget *parent = nullptr);

    virtual void load(TaskWizardSession &s) = 0;
    virtual void store(TaskWizardSession &) {}
    // The control that gets the focus when the page is shown.
    virtual QWidget *firstFocus() const { return nullptr; }
    // Focuses the control of the field a failed check names (none named, or
    // a field of another page: the first focus); a grid scrolls the
    // failure's row to the top.
    void focusFailure(const Failure &failure);
    // The control of a field of the page's enumeration (TaskIdentityField,
    // PaybackField, ...); null for a field of another page.
    template <typename F>
    QWidget *control(F field) const
    {
        return controlAt(failAt(field, QString()));
    }

protected:
    // The passport lines at the top of the page (task, mode, database).
    TaskPassport *passport() const { return m_passport; }
    void addPassport(class QBoxLayout *layout);
    // Drops the page's layout and every control on it (the passport too), for
    // a page that builds itself anew for another task type.
    void clearContents();
    // The control of the field the failure names; null when it names none of the page's.
    virtual QWidget *controlAt(const Failure &) const { return nullptr; }
    // A numeric edit keeping to the key rule of its field (task/wizardvariants.h).
    QLineEdit *numericEdit(const NumericField *rule, const TaskWizardSession &s);

private:
    TaskPassport *m_passport = nullptr;
};
