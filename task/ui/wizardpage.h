#pragma once
// A page of the task wizard's window: it renders the session's input of its
// page (load), gives the entries back (store, before Next and Back) and
// puts the focus on a control named by a failed check. A page reads and
// writes the session only; it never reaches into another page.

#include <QWidget>

class QLineEdit;
class TaskWizardSession;
class TaskPassport;

class TaskWizardPage : public QWidget {
    Q_OBJECT
public:
    explicit TaskWizardPage(QWidget *parent = nullptr);

    virtual void load(TaskWizardSession &s) = 0;
    virtual void store(TaskWizardSession &) {}
    // The control that gets the focus when the page is shown.
    virtual QWidget *firstFocus() const { return nullptr; }
    // The control of a failed check by object name; a grid scrolls row to the top.
    virtual void focusControl(const QString &name, int row);

protected:
    // The passport lines at the top of the page (task, mode, database).
    TaskPassport *passport() const { return m_passport; }
    void addPassport(class QBoxLayout *layout);
    // Drops the page's layout and every control on it (the passport too), for
    // a page that builds itself anew for another task type.
    void clearContents();
    // A numeric edit named for its key rule (task/wizardvariants.h).
    QLineEdit *numericEdit(const QString &name, const TaskWizardSession &s, bool coefficientSweep = true);

private:
    TaskPassport *m_passport = nullptr;
};
