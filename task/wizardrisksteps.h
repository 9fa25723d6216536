#pragma once
// The pages of task types 2 and 5 in the task wizard's session: the
// risk-limit page (step 5), the distribution panels (step 6, one page that
// shows the panel of one kind at a time) and the review of the chosen types.
// The checks are task/riskvariants.h and task/distributionpanels.h.

#include "task/distributionpanels.h"
#include "task/wizardsession.h"

// The columns of a panel grid: fixed cells, then mark, minimum, admissible.
struct PanelGridColumns {
    int columns = 0;
    int mark = 0;
};
PanelGridColumns panelGridColumns(int taskType, int kind);
// The cells of the shown panel's rows (fixed cells with the entries).
QList<QStringList> panelGridRows(const TaskWizardSession &s, int kind);
// The entries of the panel grid back into the panels' state.
void storePanelGridRows(TaskWizardSession &s, int kind, const QList<QStringList> &rows);

// Step 5: the risk-limit page; on success the first panel is filled.
Status validateRiskLimits(TaskWizardSession &s);
// Step 6: Next on the shown panel (stays on the page until the last panel).
Status validateDistributionPanel(TaskWizardSession &s);
// The field a failed check of a distribution panel names (its grid).
enum class PanelPageField { Grid };
