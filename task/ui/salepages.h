#pragma once
// The pages of task types 3 and 4: the sale page with its type grid, the
// review of the chosen types and the two read-only lists of the chosen
// records.

#include "task/ui/selectionpages.h"
#include "task/ui/wizardpage.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class WizardGrid;

class TaskSalePage : public TaskWizardPage {
    Q_OBJECT
public:
    explicit TaskSalePage(QWidget *parent = nullptr);
    void load(TaskWizardSession &s) override;
    void store(TaskWizardSession &s) override;
    QWidget *firstFocus(const TaskWizardSession &s) const override;
    // The markdown question's answers.
    QRadioButton *markdownYes() const { return m_yes; }
    QRadioButton *markdownNo() const { return m_no; }

protected:
    QWidget *controlAt(const Failure &failure) const override;

private:
    void build(TaskWizardSession &s);
    void showMarkdownColumn();
    TaskWizardSession *m_session = nullptr;
    int m_type = 0;
    QLabel *m_termLabel = nullptr, *m_probabilityLabel = nullptr, *m_markdownQuestion = nullptr;
    QWidget *m_markdownChoice = nullptr; // the question and its two answers
    QLineEdit *m_term = nullptr, *m_probability = nullptr;
    QRadioButton *m_yes = nullptr, *m_no = nullptr;
    WizardGrid *m_grid = nullptr;
    QCheckBox *m_all = nullptr;
};

class TaskSaleReviewPage : public TaskGridViewPage {
    Q_OBJECT
public:
    explicit TaskSaleReviewPage(QWidget *parent = nullptr);

protected:
    QStringList titles(const TaskWizardSession &s) const override;
};

// The first (second) read-only list: purchase-cost variants (sale variants)
// of type 3, revenue variants (sale-time distributions) of type 4.
class TaskSaleListPage : public TaskGridViewPage {
    Q_OBJECT
public:
    TaskSaleListPage(bool second, QWidget *parent = nullptr);

protected:
    QStringList titles(const TaskWizardSession &s) const override;
    QString note(const TaskWizardSession &s) const override;

private:
    bool m_second;
};
