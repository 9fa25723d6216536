#include "task/ui/wizardpage.h"

#include "kit/ui/wizardgrid.h"
#include "task/ui/numericedit.h"
#include "task/ui/wizardpassport.h"

#include <QBoxLayout>
#include <QLineEdit>

TaskWizardPage::TaskWizardPage(QWidget *parent) : WizardPageBase(parent) {}

void TaskWizardPage::addPassport(QBoxLayout *layout)
{
    m_passport = new TaskPassport(this);
    layout->addWidget(m_passport);
}

void TaskWizardPage::clearContents()
{
    delete layout();
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    m_passport = nullptr;
}

QLineEdit *TaskWizardPage::numericEdit(const NumericField *rule, const TaskWizardSession &s)
{
    return createNumericEdit(rule, s, this);
}

void TaskWizardPage::focusFailure(const Failure &failure, const TaskWizardSession &s)
{
    const int row = failure.row;
    QWidget *w = controlAt(failure);
    if (!w)
        w = firstFocus(s);
    if (!w)
        return;
    if (auto *grid = qobject_cast<WizardGrid *>(w); grid && grid->model()->rowCount() > 0) {
        // The current cell stands in a column the user may type into (the
        // fixed number column takes no key), on the row asked for.
        const QModelIndex cur = grid->currentIndex();
        int column = cur.isValid() ? cur.column() : 0;
        if (!grid->grid()->isEditableColumn(column))
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                if (grid->grid()->isEditableColumn(c)) {
                    column = c;
                    break;
                }
        if (row >= 0)
            grid->scrollRowToTop(row);
        const int r = row >= 0 ? row : (cur.isValid() ? cur.row() : 0);
        if (row >= 0 || !cur.isValid() || column != cur.column())
            grid->setCurrentIndex(grid->model()->index(r, column));
    }
    w->setFocus();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->selectAll();
}
