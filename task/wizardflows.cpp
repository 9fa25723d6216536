// The paths of the task types after the database page: per type, the page
// shown at each of the steps 5 to 9 and the operation its Next runs. A type
// missing here cannot be entered yet: the database page says so.
#include "task/wizardrisksteps.h"
#include "task/wizardsalesteps.h"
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

// Types 3 and 4: variants, the sale page, its review, then the two lists of
// the chosen records' sub-lists.
static TaskTypeFlow saleFlow()
{
    TaskTypeFlow f;
    f.Steps << FlowStep{5, variantPageId, validateSaleVariants};
    f.Steps << fixedPage(6, TaskWizardPages::SaleSelection, validateSaleSelection);
    f.Steps << fixedPage(7, TaskWizardPages::SaleReview, buildFirstSaleList);
    f.Steps << fixedPage(8, TaskWizardPages::SaleFirstList, buildSecondSaleList);
    f.Steps << fixedPage(9, TaskWizardPages::SaleSecondList, leaveReviewPage);
    return f;
}

// Types 2 and 5: the risk limits, the distribution panels (one page that
// stays until the last panel), the review.
static TaskTypeFlow riskFlow()
{
    TaskTypeFlow f;
    f.Steps << fixedPage(5, TaskWizardPages::RiskLimits, validateRiskLimits);
    f.Steps << fixedPage(6, TaskWizardPages::DistributionPanelsPage, validateDistributionPanel);
    f.Steps << fixedPage(9, TaskWizardPages::PanelReview, leaveReviewPage);
    return f;
}

const TaskTypeFlow *taskTypeFlow(int taskType)
{
    static const QHash<int, TaskTypeFlow> flows{
        {1, simpleSelectionFlow(1)},
        {6, simpleSelectionFlow(6)},
        {7, simpleSelectionFlow(7)},
        {2, riskFlow()},
        {5, riskFlow()},
        {3, saleFlow()},
        {4, saleFlow()},
    };
    const auto it = flows.constFind(taskType);
    return it == flows.constEnd() ? nullptr : &*it;
}
