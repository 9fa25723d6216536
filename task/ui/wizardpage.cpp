#include "task/ui/wizardpage.h"

#include "dbsi/ui/wizardgrid.h"
#include "task/ui/numericedit.h"
#include "task/ui/wizardpassport.h"

#include <QBoxLayout>
#include <QLineEdit>

TaskWizardPage::TaskWizardPage(QWidget *parent) : QWidget(parent) {}

void TaskWizardPage::addPassport(QBoxLayout *layout)
{
    m_passport = new TaskPassport(this);
    layout->addWidget(m_passport);
}

QLineEdit *TaskWizardPage::numericEdit(const QString &name, const TaskWizardSession &s, bool coefficientSweep)
{
    return createNumericEdit(name, s, coefficientSweep, this);
}

void TaskWizardPage::focusControl(const QString &name, int row)
{
    QWidget *w = name.isEmpty() ? nullptr : findChild<QWidget *>(name);
    if (!w)
        w = firstFocus();
    if (!w)
        return;
    if (auto *grid = qobject_cast<WizardGrid *>(w); grid && row >= 0) {
        grid->scrollRowToTop(row);
        grid->setCurrentIndex(grid->model()->index(row, grid->currentIndex().isValid() ? grid->currentIndex().column() : 0));
    }
    w->setFocus();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->selectAll();
}
