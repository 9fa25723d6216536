#pragma once
// The pages of task types 3 (piece sale) and 4 (lot sale) in the task
// wizard's session: the investment variants leading to the sale page, the
// sale page (sale term, unsold probability or markdown question, type
// grid), its review and the two read-only pages of the chosen
// records' sub-lists. The checks themselves are task/saleselection.h and
// task/salevariantrows.h; these operations carry the session's grids and
// inputs to them and back.

#include "task/saleselection.h"
#include "task/wizardsession.h"

namespace TaskWizardGrids {
inline const QString SaleFirst = QStringLiteral("sale.first");
inline const QString SaleSecond = QStringLiteral("sale.second");
}

// The columns of the sale page's type grid (task type 3 or 4).
struct SaleGridColumns {
    int columns = 10;
    int mark = 4, initial = 5, requested = 6, minimum = 7, admissible = 8, markdown = 9;
};
SaleGridColumns saleGridColumns(int taskType);
// Whether an editable column takes typing under the task's options (the
// markdown column by the markdown question of the page).
bool saleColumnApplies(const TaskWizardSession &s, int column);

// Fills the sale page's type grid and sale fields from the database and the task.
void fillSaleSelectionPage(TaskWizardSession &s);
// The markdown question answered yes or no on the page.
void answerSaleMarkdown(TaskWizardSession &s, bool yes);

// Step 5 of types 3 and 4: the variants (grid or payback page), their money,
// then the sale page filled.
Status validateSaleVariants(TaskWizardSession &s);
// Step 6: the sale page's Next.
Status validateSaleSelection(TaskWizardSession &s);
// Step 7: the review page's Next: the shown values zeroed, the first list built.
Status buildFirstSaleList(TaskWizardSession &s);
// Step 8: the second list built.
Status buildSecondSaleList(TaskWizardSession &s);
