/*
 * Shows passport lines as caption and value rows of a tight form. render asks for the session's
 * lines at a detail level, and showLines replaces every row with them.
 */
#include "task/ui/wizardpassport.h"

#include "kit/ui/plainlabel.h"
#include "task/wizardpassportlines.h"

#include <QFormLayout>

TaskPassport::TaskPassport(QWidget *parent) : QWidget(parent), m_form(new QFormLayout(this))
{
    m_form->setContentsMargins(0, 0, 0, 0);
    m_form->setVerticalSpacing(1);
}

void TaskPassport::render(const TaskWizardSession &s, Detail detail)
{
    showLines(passportLines(s, int(detail)));
}

void TaskPassport::showLines(const QList<PassportLine> &lines)
{
    // Rows are removed from the top until none remain, so a shorter list leaves no old rows
    // behind.
    while (m_form->rowCount() > 0)
        m_form->removeRow(0);
    for (const PassportLine &line : lines) {
        QLabel *caption = plainLabel(this);
        caption->setText(line.caption);
        // A long value (the kind of sources of some modes) wraps within the
        // page's width.
        QLabel *value = plainLabel(this, true);
        value->setText(line.value);
        m_form->addRow(caption, value);
    }
}
