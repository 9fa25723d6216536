#pragma once
// The options page: the questions from which the task type follows. The
// forcing by mode, the visibility of the questions and the option rule are
// the session's (task/wizardoptions.h); the page renders them.

#include "task/ui/wizardpage.h"
#include "task/wizardoptions.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;

class TaskOptionsPage : public TaskWizardPage {
    Q_OBJECT
public:
    explicit TaskOptionsPage(QWidget *parent = nullptr);
    void load(TaskWizardSession &s) override;
    void store(TaskWizardSession &s) override;
    QWidget *firstFocus(const TaskWizardSession &s) const override;

    // The answers as the radios hold them.
    OptionAnswers answers() const;

private:
    struct Question {
        QGroupBox *box = nullptr;
        QLabel *prompt = nullptr;
        QButtonGroup *group = nullptr;
        QList<QRadioButton *> radios;
    };
    // A question with its prompt and the given number of answers.
    Question makeQuestion(int answers);
    void caption(TaskWizardSession &s);
    void setAnswers(const OptionAnswers &a);
    void applyVisibility();

    TaskWizardSession *m_session = nullptr;
    Question m_objective, m_yield, m_saleMode, m_saleTerm, m_units, m_payback, m_considered, m_start;
    QWidget *m_exploitationPanel = nullptr; // the questions of the exploitation
    bool m_built = false;
};
