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
    QWidget *firstFocus() const override;

private:
    bool m_built = false;
    bool m_paybackShown = false;
    WizardGrid *StringGrid = nullptr;
    QWidget *PaybackLines = nullptr;
    QLabel *LtxtTm_3 = nullptr, *LtxtKok_3 = nullptr, *Label68 = nullptr;
    QLineEdit *txtTm_3 = nullptr, *txtKok_3 = nullptr;
};

class TaskPaybackPage : public TaskWizardPage {
    Q_OBJECT
public:
    explicit TaskPaybackPage(QWidget *parent = nullptr);
    void load(TaskWizardSession &s) override;
    void store(TaskWizardSession &s) override;
    QWidget *firstFocus() const override;

private:
    bool m_built = false;
    QLabel *Label261 = nullptr, *Label_Sum1a = nullptr, *Label_Sum2a = nullptr, *Label265 = nullptr,
           *Label262 = nullptr, *Label263 = nullptr, *Label264 = nullptr, *Label68 = nullptr;
    QLineEdit *Sum1a = nullptr, *Sum2a = nullptr, *txtKok = nullptr, *txtTmx = nullptr, *txtTmn = nullptr,
              *txtNt = nullptr;
};
