/*
 * Base helpers for the task wizard's pages. Construction fixes the failure-focus options given to
 * WizardPageBase, and the helpers add the passport, clear a page for rebuilding and make numeric
 * edits and captions parented to the page.
 */
#include "task/ui/wizardpage.h"

#include "kit/ui/plainlabel.h"
#include "task/ui/numericedit.h"
#include "task/ui/wizardpassport.h"

#include <QBoxLayout>
#include <QLineEdit>

TaskWizardPage::TaskWizardPage(QWidget *parent)
    : WizardPageBase({.firstWhenUnnamed = true, .selectEntry = true, .moveCurrentCell = true}, parent)
{
}

void TaskWizardPage::addPassport(QBoxLayout *layout)
{
    m_passport = new TaskPassport(this);
    layout->addWidget(m_passport);
}

void TaskWizardPage::clearContents()
{
    delete layout();
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    // The passport was one of the deleted children, so its pointer is reset.
    m_passport = nullptr;
}

QLineEdit *TaskWizardPage::numericEdit(const NumericField *rule, const TaskWizardSession &s)
{
    return createNumericEdit(rule, s, this);
}

QLabel *TaskWizardPage::fieldCaption(QWidget *parent)
{
    return plainLabel(parent ? parent : this);
}
