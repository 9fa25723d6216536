#pragma once
// The closing pages: the tact page (tact, scale factor, rounding) and the
// summary with the choice to solve at once.

#include "task/ui/wizardpage.h"

class QFormLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

class TaskTactPage : public TaskWizardPage {
    Q_OBJECT
public:
    explicit TaskTactPage(QWidget *parent = nullptr);
    void load(TaskWizardSession &s) override;
    void store(TaskWizardSession &s) override;
    QWidget *firstFocus() const override;

private:
    bool m_built = false;
    QLabel *Label29 = nullptr, *Label35 = nullptr, *Label39 = nullptr;
    QRadioButton *toc_0 = nullptr, *toc_1 = nullptr, *toc_2 = nullptr;
    QLineEdit *txtDelta = nullptr, *txtKoe = nullptr;
};

class TaskSummaryPage : public TaskWizardPage {
    Q_OBJECT
public:
    explicit TaskSummaryPage(QWidget *parent = nullptr);
    void load(TaskWizardSession &s) override;
    void store(TaskWizardSession &s) override;
    QWidget *firstFocus() const override;

private:
    bool m_built = false;
    QLabel *Label72 = nullptr, *Label67 = nullptr;
    QFormLayout *m_rows = nullptr;
    QRadioButton *Order1 = nullptr, *Order2 = nullptr;
};
