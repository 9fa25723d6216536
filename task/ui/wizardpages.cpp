/*
 * Maps each TaskPage to a new widget of its page class. Both sale list pages share one class, told
 * apart by its flag: false for the first list and true for the second.
 */
#include "task/ui/wizardpages.h"

#include "task/ui/closingpages.h"
#include "task/ui/databasepage.h"
#include "task/ui/identitypage.h"
#include "task/ui/optionspage.h"
#include "task/ui/riskpages.h"
#include "task/ui/salepages.h"
#include "task/ui/selectionpages.h"
#include "task/ui/variantpages.h"
#include "task/wizardsession.h"


TaskWizardPage *createTaskWizardPage(TaskPage page, QWidget *parent)
{
    switch (page) {
    case TaskPage::Identity: return new TaskIdentityPage(parent);
    case TaskPage::Options: return new TaskOptionsPage(parent);
    case TaskPage::Database: return new TaskDatabasePage(parent);
    case TaskPage::VariantGrid: return new TaskVariantGridPage(parent);
    case TaskPage::VariantPayback: return new TaskPaybackPage(parent);
    case TaskPage::RiskLimits: return new TaskRiskLimitsPage(parent);
    case TaskPage::SimpleSelection: return new TaskSelectionPage(parent);
    case TaskPage::SaleSelection: return new TaskSalePage(parent);
    case TaskPage::DistributionPanels: return new TaskDistributionPanelPage(parent);
    case TaskPage::SimpleReview: return new TaskReviewPage(parent);
    case TaskPage::SaleReview: return new TaskSaleReviewPage(parent);
    case TaskPage::PanelReview: return new TaskPanelReviewPage(parent);
    case TaskPage::TableFunctions: return new TaskTableFunctionPage(parent);
    case TaskPage::SaleFirstList: return new TaskSaleListPage(false, parent);
    case TaskPage::SaleSecondList: return new TaskSaleListPage(true, parent);
    case TaskPage::Tact: return new TaskTactPage(parent);
    case TaskPage::Summary: return new TaskSummaryPage(parent);
    }
    // An id outside the listed cases yields nullptr. The window then shows no page for it and
    // refreshes only the caption and the buttons.
    return nullptr;
}
