// The paths of the task types after the database page: per type, the page
// shown at each of the steps 5 to 9 and the operation its Next runs. A type
// missing here cannot be entered yet: the database page says so.
#include "task/wizardselection.h"
#include "task/wizardsteps.h"
#include "task/wizardvariants.h"

#include <QHash>

static FlowStep fixedPage(int step, const QString &page, StepOperation next)
{
    return FlowStep{step, [page](const TaskWizardSession &) { return page; }, std::move(next)};
}

static TaskTypeFlow simpleSelectionFlow(int taskType)
{
    TaskTypeFlow f;
    f.Steps << FlowStep{5, variantPageId, taskType == 7 ? StepOperation(validateExploitationPayback)
                                                        : StepOperation(validateExplicitVariants)};
    f.Steps << fixedPage(6, TaskWizardPages::SimpleSelection, validateSimpleSelection);
    if (taskType == 7) {
        f.Steps << fixedPage(7, TaskWizardPages::SimpleReview, buildTableFunctionPage);
        f.Steps << fixedPage(9, TaskWizardPages::TableFunctions, leaveReviewPage);
    } else {
        f.Steps << fixedPage(9, TaskWizardPages::SimpleReview, leaveReviewPage);
    }
    return f;
}

const TaskTypeFlow *taskTypeFlow(int taskType)
{
    static const QHash<int, TaskTypeFlow> flows{
        {1, simpleSelectionFlow(1)},
        {6, simpleSelectionFlow(6)},
        {7, simpleSelectionFlow(7)},
    };
    const auto it = flows.constFind(taskType);
    return it == flows.constEnd() ? nullptr : &*it;
}
