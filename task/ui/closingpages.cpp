/*
 * Two wizard pages that move values between the session's input and Qt widgets. The tact page
 * edits the tact, the scale factor and a three-way rounding choice, and the summary page shows the
 * summary lines and asks whether to solve at once. Each page builds its widgets on its first load
 * only, guarded by m_built, and each later load refreshes the passport, the session-dependent
 * captions and the values from s.input. store reads widgets that load creates, so load must have
 * run before store. firstFocus and controlAt tell the wizard which control to focus at the start
 * of the page or at a failed field.
 */
#include "task/ui/closingpages.h"

#include "frame/ui/accessibility.h"
#include "task/ui/wizardpassport.h"
#include "task/wizardpassportlines.h"
#include "task/wizardsession.h"
#include "task/wizardvariants.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TaskTactPage::TaskTactPage(QWidget *parent) : TaskWizardPage(parent) {}

void TaskTactPage::load(TaskWizardSession &s)
{
    // The widgets and the fixed texts are made once, from the session of the first load. The tact
    // and scale captions are set below on every load because they depend on the money unit, the
    // objective and the separator.
    if (!m_built) {
        m_built = true;
        auto *layout = new QVBoxLayout(this);
        addPassport(layout);
        m_roundingCaption = new QLabel(this);
        layout->addWidget(m_roundingCaption);
        auto *rounding = new QWidget(this);
        auto *radios = new QHBoxLayout(rounding);
        radios->setContentsMargins(0, 0, 0, 0);
        m_roundNearest = new QRadioButton(rounding);
        m_roundDown = new QRadioButton(rounding);
        m_roundUp = new QRadioButton(rounding);
        // The buttons are created nearest, down, up but laid out down, nearest, up, so nearest
        // sits in the middle.
        radios->addWidget(m_roundDown);
        radios->addWidget(m_roundNearest);
        radios->addWidget(m_roundUp);
        radios->addStretch(1);
        layout->addWidget(rounding);
        auto *form = new QFormLayout;
        m_tactCaption = fieldCaption();
        m_scaleCaption = fieldCaption();
        // Each edit takes its key rule from its TaskTactField entry, and controlAt maps the same
        // two fields back to these edits.
        m_tactEdit = numericEdit(numericField(TaskTactField::Tact), s);
        m_scaleEdit = numericEdit(numericField(TaskTactField::Scale), s);
        m_tactEdit->setFixedWidth(90);
        m_scaleEdit->setFixedWidth(70);
        form->addRow(m_tactCaption, m_tactEdit);
        form->addRow(m_scaleCaption, m_scaleEdit);
        layout->addLayout(form);
        // This label is built once, so it keeps the separator of the first load's session.
        layout->addWidget(new QLabel(s.text(173) + QStringLiteral(" - ") + s.separator(), this), 0, Qt::AlignRight);
        layout->addStretch(1);
        m_roundingCaption->setText(s.text(135));
        m_roundNearest->setText(s.text(671));
        m_roundDown->setText(s.text(669));
        m_roundUp->setText(s.text(668));
        nameChoice(rounding, m_roundingCaption->text());
    }
    // The passport is redrawn at Selection detail on every load, so it reflects choices made on
    // earlier pages.
    passport()->render(s, TaskPassport::Detail::Selection);
    m_tactCaption->setText(s.text(59) + QStringLiteral(" (") + s.db.Header.MoneyUnit + QStringLiteral("), ") + s.text(687)
                           + QStringLiteral(" (>0") + s.separator() + QStringLiteral("00):"));
    // An Objective of 1 picks text 62, and any other value picks text 63.
    m_scaleCaption->setText(s.text(s.task.Header.Objective == 1 ? 62 : 63) + QStringLiteral(" (>=0") + s.separator()
                            + QStringLiteral("01 ") + s.trimmed(1) + QStringLiteral(" <100):"));
    // Rounding 1 checks down, 2 checks up, and any other value checks nearest. store writes 0 for
    // nearest, so a stored 5 comes back as 0 after a load and store.
    m_tactEdit->setText(s.input.tact.Tact);
    m_scaleEdit->setText(s.input.tact.Scale);
    (s.input.tact.Rounding == 1 ? m_roundDown : s.input.tact.Rounding == 2 ? m_roundUp : m_roundNearest)->setChecked(true);
}

void TaskTactPage::store(TaskWizardSession &s)
{
    s.input.tact.Tact = m_tactEdit->text();
    s.input.tact.Scale = m_scaleEdit->text();
    // This is the inverse of the mapping in load: down is 1, up is 2, and nearest (or no button
    // checked) is 0.
    s.input.tact.Rounding = m_roundDown->isChecked() ? 1 : m_roundUp->isChecked() ? 2 : 0;
}

QWidget *TaskTactPage::firstFocus(const TaskWizardSession &) const
{
    return m_tactEdit;
}

QWidget *TaskTactPage::controlAt(const Failure &failure) const
{
    // Tact maps to the tact edit and any other TaskTactField maps to the scale edit. A failure
    // whose field is not a TaskTactField yields nullptr.
    if (const auto field = failure.fieldOf<TaskTactField>())
        return *field == TaskTactField::Tact ? m_tactEdit : m_scaleEdit;
    return nullptr;
}

TaskSummaryPage::TaskSummaryPage(QWidget *parent) : TaskWizardPage(parent) {}

void TaskSummaryPage::load(TaskWizardSession &s)
{
    // Built once, so the heading and answer texts keep the session of the first load.
    if (!m_built) {
        m_built = true;
        auto *layout = new QVBoxLayout(this);
        m_heading = new QLabel(this);
        layout->addWidget(m_heading);
        m_rows = new TaskPassport(this);
        layout->addWidget(m_rows);
        layout->addStretch(1);
        m_orderCaption = new QLabel(this);
        layout->addWidget(m_orderCaption);
        auto *order = new QWidget(this);
        auto *orders = new QVBoxLayout(order);
        orders->setContentsMargins(0, 0, 0, 0);
        m_solveNow = new QRadioButton(order);
        m_solveLater = new QRadioButton(order);
        orders->addWidget(m_solveNow);
        orders->addWidget(m_solveLater);
        layout->addWidget(order);
        m_heading->setText(s.trimmed(536) + QStringLiteral(":"));
        m_orderCaption->setText(s.text(127) + QStringLiteral(":"));
        m_solveNow->setText(s.trimmed(861) + QStringLiteral(" (") + s.text(25) + QLatin1Char(')'));
        m_solveLater->setText(s.text(683) + QStringLiteral(" (") + s.text(799) + QLatin1Char(')'));
        nameChoice(order, m_orderCaption->text());
    }
    // The summary lines are recomputed on every load, so edits made on earlier pages since the
    // last visit show up here.
    m_rows->showLines(summaryLines(s));
    (s.input.solveNow ? m_solveNow : m_solveLater)->setChecked(true);
}

void TaskSummaryPage::store(TaskWizardSession &s)
{
    // solveNow is true only when the first answer is checked. load always checks one of the two,
    // so the stored value follows the user's choice.
    s.input.solveNow = m_solveNow->isChecked();
}

QWidget *TaskSummaryPage::firstFocus(const TaskWizardSession &) const
{
    // Focus goes to the "later" answer whichever answer is checked.
    return m_solveLater;
}
