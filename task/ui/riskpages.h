#pragma once
// The pages of task types 2 and 5: the risk-limit page, the distribution
// panels (one grid per kind, the panel of one kind shown at a time) and the
// review of the chosen types (Tab_21 / Tab_51).

#include "task/ui/selectionpages.h"
#include "task/ui/wizardpage.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class WizardGrid;

class TaskRiskLimitsPage : public TaskWizardPage {
    Q_OBJECT
public:
    explicit TaskRiskLimitsPage(QWidget *parent = nullptr);
    void load(TaskWizardSession &s) override;
    void store(TaskWizardSession &s) override;
    QWidget *firstFocus(const TaskWizardSession &s) const override;

protected:
    QWidget *controlAt(const Failure &failure) const override;

private:
    TaskWizardSession *m_session = nullptr;
    QLabel *m_termLabel = nullptr;
    QLineEdit *m_saleTermEdit = nullptr, *m_ownFundsEdit = nullptr, *m_creditEdit = nullptr;
    QLineEdit *m_thresholdCountEdit = nullptr, *m_reductionMinEdit = nullptr, *m_reductionMaxEdit = nullptr,
              *m_reductionCountEdit = nullptr;
    QList<QLabel *> m_labels;
};

class TaskDistributionPanelPage : public TaskWizardPage {
    Q_OBJECT
public:
    explicit TaskDistributionPanelPage(QWidget *parent = nullptr);
    void load(TaskWizardSession &s) override;
    void store(TaskWizardSession &s) override;
    QWidget *firstFocus(const TaskWizardSession &s) const override;

protected:
    QWidget *controlAt(const Failure &failure) const override;

private:
    TaskWizardSession *m_session = nullptr;
    int m_kind = 0, m_type = 0;
    QLabel *m_kindLabel = nullptr;
    WizardGrid *m_grid = nullptr;
    QCheckBox *m_all = nullptr;
    class QVBoxLayout *m_layout = nullptr;
};

class TaskPanelReviewPage : public TaskGridViewPage {
    Q_OBJECT
public:
    explicit TaskPanelReviewPage(QWidget *parent = nullptr);
    // Leaving the review (Back or Next): the panels start again at the first kind.
    void store(TaskWizardSession &s) override;

protected:
    QStringList titles(const TaskWizardSession &s) const override;
    QString note(const TaskWizardSession &s) const override;
};
