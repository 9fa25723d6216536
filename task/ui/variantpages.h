#pragma once
// The investment-variant pages: the variant grid (own funds and credit per
// variant, with the payback period and coefficient of task type 7 with
// growing income) and the payback page (one amount, the swept payback
// parameter and the fixed one).

#include "task/ui/wizardpage.h"

class QLabel;
class QLineEdit;
class WizardGrid;

class TaskVariantGridPage : public TaskWizardPage {
    Q_OBJECT
public:
    explicit TaskVariantGridPage(QWidget *parent = nullptr);
    void load(TaskWizardSession &s) override;
    void store(TaskWizardSession &s) override;
    QWidget *firstFocus(const TaskWizardSession &s) const override;

protected:
    QWidget *controlAt(const Failure &failure) const override;

private:
    bool m_built = false;
    bool m_paybackShown = false;
    WizardGrid *m_grid = nullptr;
    QWidget *m_paybackLines = nullptr;
    QLabel *m_periodCaption = nullptr, *m_coefficientCaption = nullptr, *m_separatorLine = nullptr;
    QLineEdit *m_periodEdit = nullptr, *m_coefficientEdit = nullptr;
};

class TaskPaybackPage : public TaskWizardPage {
    Q_OBJECT
public:
    explicit TaskPaybackPage(QWidget *parent = nullptr);
    void load(TaskWizardSession &s) override;
    void store(TaskWizardSession &s) override;
    QWidget *firstFocus(const TaskWizardSession &s) const override;

protected:
    QWidget *controlAt(const Failure &failure) const override;

private:
    bool m_built = false;
    QLabel *m_heading = nullptr, *m_separatorLine = nullptr;
    QLabel *m_ownFundsCaption = nullptr, *m_creditCaption = nullptr, *m_fixedCaption = nullptr;
    QLabel *m_rangeMaxCaption = nullptr, *m_rangeMinCaption = nullptr, *m_valueCountCaption = nullptr;
    QLineEdit *m_ownFundsEdit = nullptr, *m_creditEdit = nullptr, *m_fixedEdit = nullptr;
    QLineEdit *m_rangeMaxEdit = nullptr, *m_rangeMinEdit = nullptr, *m_valueCountEdit = nullptr;
};
