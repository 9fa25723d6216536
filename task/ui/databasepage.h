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
    QWidget *firstFocus(const TaskWizardSession &s) const override;

protected:
    QWidget *controlAt(const Failure &failure) const override;

private:
    void caption(TaskWizardSession &s);
    void fillList();
    void kindClicked(int kind);
    void listChanged(int item);
    void showQuestion();

    TaskWizardSession *m_session = nullptr;
    bool m_built = false;
    bool m_filling = false;
    // The kind filter.
    QGroupBox *m_kindChoice = nullptr;
    QLabel *m_kindCaption = nullptr;
    QRadioButton *m_anyKind = nullptr, *m_unlimitedKind = nullptr, *m_limitedKind = nullptr;
    // The database list, and the supplement list of the second phase.
    QGroupBox *m_databaseBox = nullptr, *m_supplementBox = nullptr;
    QLabel *m_databaseCaption = nullptr, *m_supplementCaption = nullptr;
    QComboBox *m_databaseList = nullptr, *m_supplementList = nullptr;
    // The question whether the stock of a limited database is lowered.
    QGroupBox *m_correctionQuestion = nullptr;
    QLabel *m_correctionCaption = nullptr, *m_correctionNote = nullptr;
    QRadioButton *m_correctionYes = nullptr, *m_correctionNo = nullptr;
    // The credit rate, the number of variants and the decimal separator in use.
    QWidget *m_creditRatePrompt = nullptr, *m_variantCountPrompt = nullptr, *m_separatorLine = nullptr;
    QLabel *m_creditRateCaption = nullptr, *m_variantCountCaption = nullptr;
    QLabel *m_separatorCaption = nullptr, *m_separatorSign = nullptr;
    QLineEdit *m_creditRateEdit = nullptr, *m_variantCountEdit = nullptr;
};
