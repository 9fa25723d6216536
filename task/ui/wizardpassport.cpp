#include "task/ui/wizardpassport.h"

#include "task/wizardpassportlines.h"

#include <QFormLayout>
#include <QLabel>

TaskPassport::TaskPassport(QWidget *parent) : QWidget(parent), m_form(new QFormLayout(this))
{
    m_form->setContentsMargins(0, 0, 0, 0);
    m_form->setVerticalSpacing(1);
}

void TaskPassport::render(const TaskWizardSession &s, Detail detail)
{
    while (m_form->rowCount() > 0)
        m_form->removeRow(0);
    for (const PassportLine &line : passportLines(s, int(detail))) {
        auto *caption = new QLabel(line.caption, this);
        caption->setTextFormat(Qt::PlainText);
        auto *value = new QLabel(line.value, this);
        value->setTextFormat(Qt::PlainText);
        value->setObjectName(line.name);
        m_form->addRow(caption, value);
    }
}
