#include "task/ui/closingpages.h"

#include "frame/ui/accessibility.h"
#include "task/ui/numericedit.h"
#include "task/ui/wizardpassport.h"
#include "task/wizardpassportlines.h"
#include "task/wizardsession.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TaskTactPage::TaskTactPage(QWidget *parent) : TaskWizardPage(parent) {}

void TaskTactPage::load(TaskWizardSession &s)
{
    if (!m_built) {
        m_built = true;
        auto *layout = new QVBoxLayout(this);
        addPassport(layout);
        Label29 = new QLabel(this);
        layout->addWidget(Label29);
        auto *rounding = new QWidget(this);
        rounding->setObjectName(QStringLiteral("roundingChoice"));
        auto *radios = new QHBoxLayout(rounding);
        radios->setContentsMargins(0, 0, 0, 0);
        toc_0 = new QRadioButton(rounding);
        toc_0->setObjectName(QStringLiteral("toc_0"));
        toc_1 = new QRadioButton(rounding);
        toc_1->setObjectName(QStringLiteral("toc_1"));
        toc_2 = new QRadioButton(rounding);
        toc_2->setObjectName(QStringLiteral("toc_2"));
        radios->addWidget(toc_1);
        radios->addWidget(toc_0);
        radios->addWidget(toc_2);
        radios->addStretch(1);
        layout->addWidget(rounding);
        auto *form = new QFormLayout;
        Label35 = new QLabel(this);
        Label35->setWordWrap(true);
        Label39 = new QLabel(this);
        Label39->setWordWrap(true);
        txtDelta = createNumericEdit(QStringLiteral("txtDelta"), s, true, this);
        txtKoe = createNumericEdit(QStringLiteral("txtKoe"), s, true, this);
        txtDelta->setFixedWidth(90);
        txtKoe->setFixedWidth(70);
        form->addRow(Label35, txtDelta);
        form->addRow(Label39, txtKoe);
        layout->addLayout(form);
        layout->addWidget(new QLabel(s.text(173) + QStringLiteral(" - ") + s.separator(), this), 0, Qt::AlignRight);
        layout->addStretch(1);
        Label29->setText(s.text(135));
        toc_0->setText(s.text(671));
        toc_1->setText(s.text(669));
        toc_2->setText(s.text(668));
        nameChoice(rounding, Label29->text());
    }
    passport()->render(s, TaskPassport::Detail::Selection);
    Label35->setText(s.text(59) + QStringLiteral(" (") + s.db.Header.MoneyUnit + QStringLiteral("), ") + s.text(687)
                     + QStringLiteral(" (>0") + s.separator() + QStringLiteral("00):"));
    Label39->setText(s.text(s.task.Header.Objective == 1 ? 62 : 63) + QStringLiteral(" (>=0") + s.separator()
                     + QStringLiteral("01 ") + s.trimmed(1) + QStringLiteral(" <100):"));
    txtDelta->setText(s.input.tact.Tact);
    txtKoe->setText(s.input.tact.Scale);
    (s.input.tact.Rounding == 1 ? toc_1 : s.input.tact.Rounding == 2 ? toc_2 : toc_0)->setChecked(true);
}

void TaskTactPage::store(TaskWizardSession &s)
{
    s.input.tact.Tact = txtDelta->text();
    s.input.tact.Scale = txtKoe->text();
    s.input.tact.Rounding = toc_1->isChecked() ? 1 : toc_2->isChecked() ? 2 : 0;
}

QWidget *TaskTactPage::firstFocus() const
{
    return txtDelta;
}

TaskSummaryPage::TaskSummaryPage(QWidget *parent) : TaskWizardPage(parent) {}

void TaskSummaryPage::load(TaskWizardSession &s)
{
    if (!m_built) {
        m_built = true;
        auto *layout = new QVBoxLayout(this);
        Label72 = new QLabel(this);
        layout->addWidget(Label72);
        m_rows = new QFormLayout;
        m_rows->setVerticalSpacing(1);
        layout->addLayout(m_rows);
        layout->addStretch(1);
        Label67 = new QLabel(this);
        layout->addWidget(Label67);
        auto *order = new QWidget(this);
        order->setObjectName(QStringLiteral("orderChoice"));
        auto *orders = new QVBoxLayout(order);
        orders->setContentsMargins(0, 0, 0, 0);
        Order1 = new QRadioButton(order);
        Order1->setObjectName(QStringLiteral("Order1"));
        Order2 = new QRadioButton(order);
        Order2->setObjectName(QStringLiteral("Order2"));
        orders->addWidget(Order1);
        orders->addWidget(Order2);
        layout->addWidget(order);
        Label72->setText(s.trimmed(536) + QStringLiteral(":"));
        Label67->setText(s.text(127) + QStringLiteral(":"));
        Order1->setText(s.trimmed(861) + QStringLiteral(" (") + s.text(25) + QLatin1Char(')'));
        Order2->setText(s.text(683) + QStringLiteral(" (") + s.text(799) + QLatin1Char(')'));
        nameChoice(order, Label67->text());
    }
    while (m_rows->rowCount() > 0)
        m_rows->removeRow(0);
    for (const PassportLine &line : summaryLines(s)) {
        auto *caption = new QLabel(line.caption, this);
        caption->setTextFormat(Qt::PlainText);
        auto *value = new QLabel(line.value, this);
        value->setTextFormat(Qt::PlainText);
        value->setObjectName(line.name);
        m_rows->addRow(caption, value);
    }
    (s.input.solveNow ? Order1 : Order2)->setChecked(true);
}

void TaskSummaryPage::store(TaskWizardSession &s)
{
    s.input.solveNow = Order1->isChecked();
}

QWidget *TaskSummaryPage::firstFocus() const
{
    return Order2;
}
