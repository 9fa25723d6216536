#pragma once
// The identity page: the task's code and name (and, in the import mode, the
// place of the import panel).

#include "task/ui/wizardpage.h"

class QLabel;
class QLineEdit;

class TaskIdentityPage : public TaskWizardPage {
    Q_OBJECT
public:
    explicit TaskIdentityPage(QWidget *parent = nullptr);
    void load(TaskWizardSession &s) override;
    void store(TaskWizardSession &s) override;
    QWidget *firstFocus(const TaskWizardSession &s) const override;
    // Where the import panel of the import mode goes.
    QWidget *importPanel() const { return m_importPlace; }

protected:
    QWidget *controlAt(const Failure &failure) const override;

private:
    QLabel *m_codeCaption, *m_nameCaption;
    QLineEdit *m_codeEdit = nullptr, *m_nameEdit;
    QWidget *m_importPlace;
    bool m_built = false;
};
