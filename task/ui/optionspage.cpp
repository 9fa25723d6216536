/*
 * Eight questions, each a group box with a prompt and a QButtonGroup of radios, built in the
 * constructor; their texts are set on the first load. load checks the stored answers, disables the
 * answers the session forces, and then applies visibility. Every checked toggle re-runs
 * optionVisibility on the current answers, so questions appear and disappear as the user answers.
 * The considered and start questions share the exploitation panel, which hides them together.
 * store reads the radios back through answers(), the inverse of setAnswers.
 */
#include "task/ui/optionspage.h"

#include "frame/ui/accessibility.h"
#include "frame/ui/wrappingbutton.h"
#include "task/ui/wizardpassport.h"
#include "task/wizardsteps.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

TaskOptionsPage::TaskOptionsPage(QWidget *parent) : TaskWizardPage(parent)
{
    // Every question has two answers except payback, which has three.
    m_objective = makeQuestion(2);
    m_yield = makeQuestion(2);
    m_saleMode = makeQuestion(2);
    m_saleTerm = makeQuestion(2);
    m_units = makeQuestion(2);
    m_payback = makeQuestion(3);
    m_considered = makeQuestion(2);
    m_start = makeQuestion(2);

    m_exploitationPanel = new QWidget(this);
    auto *panel = new QVBoxLayout(m_exploitationPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(m_considered.box);
    panel->addWidget(m_start.box);

    auto *layout = new QVBoxLayout(this);
    addPassport(layout);
    auto *grid = new QGridLayout;
    grid->addWidget(m_objective.box, 0, 0);
    grid->addWidget(m_yield.box, 0, 1);
    grid->addWidget(m_saleMode.box, 1, 0);
    grid->addWidget(m_units.box, 1, 1);
    grid->addWidget(m_saleTerm.box, 2, 0);
    grid->addWidget(m_payback.box, 2, 1);
    grid->addWidget(m_exploitationPanel, 3, 0, 1, 2);
    layout->addLayout(grid);
    layout->addStretch(1);
    for (Question *q : {&m_objective, &m_yield, &m_saleMode, &m_saleTerm, &m_units, &m_payback, &m_considered, &m_start})
        // Keyboard, mouse and assistive tools all change the checked state.
        connect(q->group, &QButtonGroup::idToggled, this, [this](int, bool on) {
            if (on)
                applyVisibility();
        });
}

TaskOptionsPage::Question TaskOptionsPage::makeQuestion(int answers)
{
    Question q;
    q.box = new QGroupBox(this);
    auto *l = new QVBoxLayout(q.box);
    q.prompt = new QLabel(q.box);
    q.prompt->setWordWrap(true);
    l->addWidget(q.prompt);
    q.group = new QButtonGroup(q.box);
    int id = 0;
    for (int a = 0; a < answers; ++a) {
        auto *radio = new WrappingRadioButton(q.box);
        // The ids run from 0 and match each button's position in q.radios.
        q.group->addButton(radio, id++);
        q.radios << radio;
        l->addWidget(radio);
    }
    return q;
}

void TaskOptionsPage::caption(TaskWizardSession &s)
{
    const QString ssn = s.words.SourceShortName, sp = QStringLiteral(" ");
    m_objective.prompt->setText(s.text(126) + QStringLiteral(":"));
    m_objective.radios[0]->setText(s.text(17) + sp + ssn);
    m_objective.radios[1]->setText(s.text(595) + sp + ssn);
    m_yield.prompt->setText(s.text(201) + sp + ssn + sp + s.text(897) + QStringLiteral("?"));
    m_yield.radios[0]->setText(s.trimmed(2));
    m_yield.radios[1]->setText(s.text(515));
    m_saleMode.prompt->setText(s.text(284) + sp + ssn + QStringLiteral("?"));
    m_saleMode.radios[0]->setText(s.text(940) + QStringLiteral(" (") + ssn + sp + s.text(792) + QLatin1Char(')'));
    m_saleMode.radios[1]->setText(s.text(667) + QStringLiteral(" (") + ssn + sp + s.text(844) + QLatin1Char(')'));
    m_considered.prompt->setText(s.text(113));
    m_considered.radios[0]->setText(s.trimmed(2));
    m_considered.radios[1]->setText(s.text(515));
    m_start.prompt->setText(s.text(118) + sp + ssn + sp + s.text(383) + QStringLiteral(":"));
    m_start.radios[0]->setText(s.text(793));
    m_start.radios[1]->setText(s.text(843));
    m_saleTerm.prompt->setText(s.text(283) + sp + ssn + QStringLiteral("?"));
    m_saleTerm.radios[0]->setText(s.text(762));
    m_saleTerm.radios[1]->setText(s.text(763));
    m_units.prompt->setText(s.text(812) + sp + ssn + sp + s.text(670) + QStringLiteral("?"));
    m_units.radios[0]->setText(s.text(551));
    m_units.radios[1]->setText(s.text(105));
    m_payback.prompt->setText(s.text(1025) + QStringLiteral(":"));
    m_payback.radios[0]->setText(s.text(515));
    m_payback.radios[1]->setText(s.text(584) + sp + ssn);
    m_payback.radios[2]->setText(s.text(585) + sp + ssn + sp + s.text(691));
    // Each group box gets its prompt text through nameChoice.
    for (Question *q : {&m_objective, &m_yield, &m_saleMode, &m_saleTerm, &m_units, &m_payback, &m_considered, &m_start})
        nameChoice(q->box, q->prompt->text());
}

void TaskOptionsPage::load(TaskWizardSession &s)
{
    m_session = &s;
    if (!m_built) {
        m_built = true;
        caption(s);
    }
    passport()->render(s, TaskPassport::Detail::Task);
    // Each setChecked can fire the toggle handler while the answers are only partly set. The
    // applyVisibility call at the end sees them all.
    setAnswers(s.input.options);
    const OptionForcing &f = s.forcing;
    // Forced options keep their shown answer but cannot be changed. Sale term, payback, considered
    // and start are never disabled here.
    for (QRadioButton *r : m_objective.radios)
        r->setEnabled(!f.Objective);
    for (QRadioButton *r : m_yield.radios)
        r->setEnabled(!f.VariableYield);
    for (QRadioButton *r : m_saleMode.radios)
        r->setEnabled(!f.SaleMode);
    for (QRadioButton *r : m_units.radios)
        r->setEnabled(!f.UnitsPerRequest);
    applyVisibility();
}

void TaskOptionsPage::setAnswers(const OptionAnswers &a)
{
    // Objective 1 checks the first answer and any other value checks the second. answers() writes
    // back 1 or 2, so a stored 0 returns as 2.
    m_objective.radios[a.Objective == 1 ? 0 : 1]->setChecked(true);
    m_yield.radios[a.VariableYield ? 0 : 1]->setChecked(true);
    m_saleMode.radios[a.SaleMode == 1 ? 0 : 1]->setChecked(true);
    m_saleTerm.radios[a.SaleTermAccounting == 1 ? 0 : 1]->setChecked(true);
    m_units.radios[a.UnitsPerRequest == 1 ? 0 : 1]->setChecked(true);
    // PaybackVariant is clamped to the three buttons: -1 checks 0 and 5 checks 2.
    m_payback.radios[qBound(0, int(a.PaybackVariant), 2)]->setChecked(true);
    m_considered.radios[a.PaybackConsidered ? 0 : 1]->setChecked(true);
    m_start.radios[a.StartBehaviour == 1 ? 0 : 1]->setChecked(true);
}

OptionAnswers TaskOptionsPage::answers() const
{
    OptionAnswers a;
    a.Objective = m_objective.radios[0]->isChecked() ? 1 : 2;
    a.VariableYield = m_yield.radios[0]->isChecked();
    a.SaleMode = m_saleMode.radios[0]->isChecked() ? 1 : 2;
    a.SaleTermAccounting = m_saleTerm.radios[0]->isChecked() ? 1 : 2;
    a.UnitsPerRequest = m_units.radios[0]->isChecked() ? 1 : 2;
    // Payback is 0, 1 or 2 by which button is checked. With none checked it falls to 2.
    a.PaybackVariant = m_payback.radios[0]->isChecked() ? 0 : m_payback.radios[1]->isChecked() ? 1 : 2;
    a.PaybackConsidered = m_considered.radios[0]->isChecked();
    a.StartBehaviour = m_start.radios[0]->isChecked() ? 1 : 2;
    return a;
}

void TaskOptionsPage::applyVisibility()
{
    if (!m_session)
        return;
    // Visibility depends on the task mode, the forcing and the answers as they stand in the
    // radios, not as stored in the session.
    const OptionVisibility v = optionVisibility(m_session->taskMode, m_session->forcing, answers());
    m_objective.box->setVisible(v.Objective);
    m_yield.box->setVisible(v.VariableYield);
    m_exploitationPanel->setVisible(v.ExploitationPanel);
    m_start.box->setVisible(v.StartBehaviour);
    m_saleMode.box->setVisible(v.SaleMode);
    m_saleTerm.box->setVisible(v.SaleTermAccounting);
    m_payback.box->setVisible(v.PaybackVariant);
    m_units.box->setVisible(v.UnitsPerRequest);
}

void TaskOptionsPage::store(TaskWizardSession &s)
{
    s.input.options = answers();
}

QWidget *TaskOptionsPage::firstFocus(const TaskWizardSession &) const
{
    // The first visible, enabled answer among objective, considered and sale term gets focus.
    // isVisibleTo measures against the page, so this works before the page is shown, and it
    // returns nullptr when none qualifies.
    for (QRadioButton *r : {m_objective.radios[0], m_considered.radios[0], m_saleTerm.radios[0]})
        if (r->isVisibleTo(const_cast<TaskOptionsPage *>(this)) && r->isEnabled())
            return r;
    return nullptr;
}
