#pragma once
// The type-selection pages of task types 1, 6 and 7: the selection grid
// with its select-all box, the review grid of the chosen types and the table
// functions of type 7.

#include "task/ui/wizardpage.h"

class QCheckBox;
class QLabel;
class WizardGrid;

class TaskSelectionPage : public TaskWizardPage {
    Q_OBJECT
public:
    explicit TaskSelectionPage(QWidget *parent = nullptr);
    void load(TaskWizardSession &s) override;
    void store(TaskWizardSession &s) override;
    QWidget *firstFocus(const TaskWizardSession &s) const override;

protected:
    QWidget *controlAt(const Failure &failure) const override;

private:
    void build(TaskWizardSession &s);
    TaskWizardSession *m_session = nullptr;
    int m_type = 0;
    WizardGrid *m_grid = nullptr;
    QCheckBox *m_all = nullptr;
    QLabel *m_request = nullptr, *m_hint = nullptr;
};

// A read-only grid of the session (the review or the table functions).
class TaskGridViewPage : public TaskWizardPage {
    Q_OBJECT
public:
    TaskGridViewPage(const QString &gridRole, QWidget *parent = nullptr);
    void load(TaskWizardSession &s) override;
    QWidget *firstFocus(const TaskWizardSession &s) const override;

protected:
    virtual QStringList titles(const TaskWizardSession &s) const = 0;
    virtual QString note(const TaskWizardSession &) const { return QString(); }

private:
    QString m_role;
    WizardGrid *m_grid = nullptr;
    QLabel *m_note = nullptr;
    int m_columns = 0;
};

class TaskReviewPage : public TaskGridViewPage {
    Q_OBJECT
public:
    explicit TaskReviewPage(QWidget *parent = nullptr);

protected:
    QStringList titles(const TaskWizardSession &s) const override;
};

class TaskTableFunctionPage : public TaskGridViewPage {
    Q_OBJECT
public:
    explicit TaskTableFunctionPage(QWidget *parent = nullptr);

protected:
    QStringList titles(const TaskWizardSession &s) const override;
    QString note(const TaskWizardSession &s) const override;
};
