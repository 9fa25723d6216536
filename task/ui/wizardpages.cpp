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
        {TaskWizardPages::Identity, [](QWidget *p) -> TaskWizardPage * { return new IdentityPage(p); }},
        {TaskWizardPages::Options, [](QWidget *p) -> TaskWizardPage * { return new OptionsPage(p); }},
        {TaskWizardPages::Database, [](QWidget *p) -> TaskWizardPage * { return new DatabasePage(p); }},
        {TaskWizardPages::VariantGrid, [](QWidget *p) -> TaskWizardPage * { return new VariantGridPage(p); }},
        {TaskWizardPages::VariantPayback, [](QWidget *p) -> TaskWizardPage * { return new PaybackPage(p); }},
        {TaskWizardPages::SimpleSelection, [](QWidget *p) -> TaskWizardPage * { return new SimpleSelectionPage(p); }},
        {TaskWizardPages::SimpleReview, [](QWidget *p) -> TaskWizardPage * { return new ReviewPage(p); }},
        {TaskWizardPages::TableFunctions, [](QWidget *p) -> TaskWizardPage * { return new TableFunctionPage(p); }},
        {TaskWizardPages::SaleSelection, [](QWidget *p) -> TaskWizardPage * { return new SaleTypePage(p); }},
        {TaskWizardPages::SaleReview, [](QWidget *p) -> TaskWizardPage * { return new SaleReviewPage(p); }},
        {TaskWizardPages::SaleFirstList, [](QWidget *p) -> TaskWizardPage * { return new SaleListPage(false, p); }},
        {TaskWizardPages::SaleSecondList, [](QWidget *p) -> TaskWizardPage * { return new SaleListPage(true, p); }},
        {TaskWizardPages::RiskLimits, [](QWidget *p) -> TaskWizardPage * { return new RiskLimitsPage(p); }},
        {TaskWizardPages::DistributionPanelsPage, [](QWidget *p) -> TaskWizardPage * { return new DistributionPanelPage(p); }},
        {TaskWizardPages::PanelReview, [](QWidget *p) -> TaskWizardPage * { return new PanelReviewPage(p); }},
        {TaskWizardPages::Tact, [](QWidget *p) -> TaskWizardPage * { return new TactPage(p); }},
        {TaskWizardPages::Summary, [](QWidget *p) -> TaskWizardPage * { return new SummaryPage(p); }},
    };
    const auto it = pages.constFind(pageId);
    return it == pages.constEnd() ? nullptr : (*it)(parent);
}
