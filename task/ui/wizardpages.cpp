#include "task/ui/wizardpages.h"

#include "task/ui/closingpages.h"
#include "task/ui/databasepage.h"
#include "task/ui/identitypage.h"
#include "task/ui/optionspage.h"
#include "task/ui/riskpages.h"
#include "task/ui/salepages.h"
#include "task/ui/selectionpages.h"
#include "task/ui/variantpages.h"
#include "task/wizardrisksteps.h"
#include "task/wizardsalesteps.h"
#include "task/wizardselection.h"
#include "task/wizardsession.h"

#include <QHash>
#include <functional>

TaskWizardPage *createTaskWizardPage(const QString &pageId, QWidget *parent)
{
    using Factory = std::function<TaskWizardPage *(QWidget *)>;
    static const QHash<QString, Factory> pages{
        {TaskWizardPages::Identity, [](QWidget *p) -> TaskWizardPage * { return new TaskIdentityPage(p); }},
        {TaskWizardPages::Options, [](QWidget *p) -> TaskWizardPage * { return new TaskOptionsPage(p); }},
        {TaskWizardPages::Database, [](QWidget *p) -> TaskWizardPage * { return new TaskDatabasePage(p); }},
        {TaskWizardPages::VariantGrid, [](QWidget *p) -> TaskWizardPage * { return new TaskVariantGridPage(p); }},
        {TaskWizardPages::VariantPayback, [](QWidget *p) -> TaskWizardPage * { return new TaskPaybackPage(p); }},
        {TaskWizardPages::SimpleSelection, [](QWidget *p) -> TaskWizardPage * { return new TaskSelectionPage(p); }},
        {TaskWizardPages::SimpleReview, [](QWidget *p) -> TaskWizardPage * { return new TaskReviewPage(p); }},
        {TaskWizardPages::TableFunctions, [](QWidget *p) -> TaskWizardPage * { return new TaskTableFunctionPage(p); }},
        {TaskWizardPages::SaleSelection, [](QWidget *p) -> TaskWizardPage * { return new TaskSalePage(p); }},
        {TaskWizardPages::SaleReview, [](QWidget *p) -> TaskWizardPage * { return new TaskSaleReviewPage(p); }},
        {TaskWizardPages::SaleFirstList, [](QWidget *p) -> TaskWizardPage * { return new TaskSaleListPage(false, p); }},
        {TaskWizardPages::SaleSecondList, [](QWidget *p) -> TaskWizardPage * { return new TaskSaleListPage(true, p); }},
        {TaskWizardPages::RiskLimits, [](QWidget *p) -> TaskWizardPage * { return new TaskRiskLimitsPage(p); }},
        {TaskWizardPages::DistributionPanelsPage, [](QWidget *p) -> TaskWizardPage * { return new TaskDistributionPanelPage(p); }},
        {TaskWizardPages::PanelReview, [](QWidget *p) -> TaskWizardPage * { return new TaskPanelReviewPage(p); }},
        {TaskWizardPages::Tact, [](QWidget *p) -> TaskWizardPage * { return new TaskTactPage(p); }},
        {TaskWizardPages::Summary, [](QWidget *p) -> TaskWizardPage * { return new TaskSummaryPage(p); }},
    };
    const auto it = pages.constFind(pageId);
    return it == pages.constEnd() ? nullptr : (*it)(parent);
}
