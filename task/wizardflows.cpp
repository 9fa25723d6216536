// The paths of the task types: per type, the pages every type passes and,
// between the database page and the tact page, the page shown at each of the
// steps 5 to 9, the operation its Next runs and when it is taken. A type
// missing here cannot be entered yet: the database page says so.
#include "task/wizardrisksteps.h"
#include "task/wizardsalesteps.h"
#include "task/wizardselection.h"
#include "task/wizardsteps.h"
#include "task/wizardvariants.h"

namespace {

using Row = TaskFlowRow;
using P = TaskPage;
namespace Step = TaskWizardSteps;

bool optionsAsked(const TaskWizardSession &s)
{
    return !modeForcesAllOptions(s.taskMode);
}
// Step 5 of the types with explicit variants: the grid or the payback fields.
bool variantGridShown(const TaskWizardSession &s)
{
    return variantLayout(s) == VariantLayout::Grid;
}
bool paybackShown(const TaskWizardSession &s)
{
    return variantLayout(s) == VariantLayout::Payback;
}

constexpr Row kIdentity{Step::Identity, P::Identity, validateTaskIdentity};
constexpr Row kOptions{Step::Options, P::Options, applyTaskOptions, optionsAsked};
constexpr Row kDatabase{Step::Database, P::Database, validateDatabaseChoice};
constexpr Row kTact{Step::Tact, P::Tact, validateTactPage};
constexpr Row kSummary{Step::Summary, P::Summary, finishTask};

// A type without its pages: the database page refuses it.
constexpr Row kNoType[] = {kIdentity, kOptions, kDatabase, kTact, kSummary};

// Types 1 and 6: variants, the type selection, its review.
constexpr Row kSimple[] = {
    kIdentity, kOptions, kDatabase,
    {Step::Variants, P::VariantGrid, validateExplicitVariants, variantGridShown},
    {Step::Variants, P::VariantPayback, validateExplicitVariants, paybackShown},
    {Step::Selection, P::SimpleSelection, validateSimpleSelection},
    {9, P::SimpleReview, leaveReviewPage},
    kTact, kSummary,
};

// Type 7: as types 1 and 6, with the chosen types' table functions after the review.
constexpr Row kExploitation[] = {
    kIdentity, kOptions, kDatabase,
    {Step::Variants, P::VariantGrid, validateExploitationPayback, variantGridShown},
    {Step::Variants, P::VariantPayback, validateExploitationPayback, paybackShown},
    {Step::Selection, P::SimpleSelection, validateSimpleSelection},
    {7, P::SimpleReview, buildTableFunctionPage},
    {9, P::TableFunctions, leaveReviewPage},
    kTact, kSummary,
};

// Types 3 and 4: variants, the sale page, its review, then the two lists of
// the chosen records' sub-lists.
constexpr Row kSale[] = {
    kIdentity, kOptions, kDatabase,
    {Step::Variants, P::VariantGrid, validateSaleVariants, variantGridShown},
    {Step::Variants, P::VariantPayback, validateSaleVariants, paybackShown},
    {Step::Selection, P::SaleSelection, validateSaleSelection},
    {7, P::SaleReview, buildFirstSaleList},
    {8, P::SaleFirstList, buildSecondSaleList},
    {9, P::SaleSecondList, leaveReviewPage},
    kTact, kSummary,
};

// Types 2 and 5: the risk limits, the distribution panels (one page that
// stays until the last panel), the review.
constexpr Row kRisk[] = {
    kIdentity, kOptions, kDatabase,
    {Step::Variants, P::RiskLimits, validateRiskLimits},
    {Step::Selection, P::DistributionPanels, validateDistributionPanel},
    {9, P::PanelReview, leaveReviewPage},
    kTact, kSummary,
};

std::span<const Row> pathOf(int taskType)
{
    switch (taskType) {
    case 1: case 6: return kSimple;
    case 7: return kExploitation;
    case 2: case 5: return kRisk;
    case 3: case 4: return kSale;
    default: return {};
    }
}

} // namespace

std::span<const TaskFlowRow> taskFlowRows(const TaskWizardSession &s)
{
    const std::span<const Row> rows = pathOf(s.workingTaskType);
    return rows.empty() ? std::span<const Row>(kNoType) : rows;
}

bool taskTypeHasPath(int taskType)
{
    return !pathOf(taskType).empty();
}
