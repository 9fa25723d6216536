#pragma once
// The closing pages: the tact page (tact, scale factor, rounding) and the
// summary with the choice to solve at once.

#include "task/ui/wizardpage.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class TaskPassport;

class TaskTactPage : public TaskWizardPage {
    Q_OBJECT
public:
    explicit TaskTactPage(QWidget *parent = nullptr);
    void load(TaskWizardSession &s) override;
    void store(TaskWizardSession &s) override;
    QWidget *firstFocus(const TaskWizardSession &s) const override;

protected:
    QWidget *controlAt(const Failure &failure) const override;

private:
    bool m_built = false;
    QLabel *m_roundingCaption = nullptr, *m_tactCaption = nullptr, *m_scaleCaption = nullptr;
    QRadioButton *m_roundNearest = nullptr, *m_roundDown = nullptr, *m_roundUp = nullptr;
    QLineEdit *m_tactEdit = nullptr, *m_scaleEdit = nullptr;
};

class TaskSummaryPage : public TaskWizardPage {
    Q_OBJECT
public:
    explicit TaskSummaryPage(QWidget *parent = nullptr);
    void load(TaskWizardSession &s) override;
    void store(TaskWizardSession &s) override;
    QWidget *firstFocus(const TaskWizardSession &s) const override;
    // The answer "solve at once".
    QRadioButton *solveNowChoice() const { return m_solveNow; }

private:
    bool m_built = false;
    QLabel *m_heading = nullptr, *m_orderCaption = nullptr;
    TaskPassport *m_rows = nullptr; // the whole passport
    QRadioButton *m_solveNow = nullptr, *m_solveLater = nullptr;
};
