#pragma once
// The database page: the kind filter, the database list (and for task type 4
// the supplement list of the second phase), the correction question, the
// credit rate and the number of investment variants.

#include "task/ui/wizardpage.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class TaskDatabasePage : public TaskWizardPage {
    Q_OBJECT
public:
    explicit TaskDatabasePage(QWidget *parent = nullptr);
    void load(TaskWizardSession &s) override;
    void store(TaskWizardSession &s) override;
    QWidget *firstFocus() const override;

private:
    void caption(TaskWizardSession &s);
    void fillList();
    void kindClicked(int kind);
    void listChanged(int item);
    void showQuestion();

    TaskWizardSession *m_session = nullptr;
    bool m_built = false;
    bool m_filling = false;
    QGroupBox *GB1 = nullptr, *GB21 = nullptr, *GB22 = nullptr, *DbsiCorrectionQuestion = nullptr;
    QLabel *Label8 = nullptr, *L_list1 = nullptr, *L_list2 = nullptr, *Lprk_1 = nullptr, *Lprk_4 = nullptr;
    QRadioButton *tdb2 = nullptr, *tdb0 = nullptr, *tdb1 = nullptr, *Prk1 = nullptr, *Prk0 = nullptr;
    QComboBox *List1 = nullptr, *List2 = nullptr;
    QWidget *CreditRatePrompt = nullptr, *VariantCountPrompt = nullptr, *DecimalLine = nullptr;
    QLabel *Label7 = nullptr, *_Label4 = nullptr, *Label68 = nullptr, *Decimal_22 = nullptr;
    QLineEdit *txtPS = nullptr, *txtNSG = nullptr;
};
