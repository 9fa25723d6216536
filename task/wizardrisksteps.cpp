/*
 * Connects the session to the risk-limit and distribution-panel checks and maps each panel's rows
 * to and from a grid of strings. Each grid row holds the fixed cells, then the mark, minimum and
 * admissible entries, and panelGridColumns places the mark for both directions of the mapping.
 * validateRiskLimits has to succeed before any panel exists, because it opens them.
 * validateDistributionPanel then runs on each Next, keeping the wizard on the step until the last
 * panel and finally storing the review rows in the session's review grid.
 */
#include "task/wizardrisksteps.h"

#include "task/riskvariants.h"
#include "task/wizardsteps.h"

namespace {

WizardWords wordsOf(const TaskWizardSession &s)
{
    return WizardWords{s.words.SourceShortName, s.words.ModeGroupAbbrev, s.db.Header.MoneyUnit, s.separator()};
}

// Parameter columns by kind: 1 for kind 1, 8 for kind 5, 2 for any other kind.
int parameterColumns(int kind) { return kind == 1 ? 1 : kind == 5 ? 8 : 2; }

} // namespace

PanelGridColumns panelGridColumns(int taskType, int kind)
{
    // Example: type 2 with kind 5 gives fixed = 3 + 1 + 8 = 12, so the mark is column 12 in a
    // 15-column grid; another type with kind 1 gives mark 4 and 7 columns.
    const int fixed = 3 + (taskType == 2 ? 1 : 0) + parameterColumns(kind);
    return PanelGridColumns{fixed + 3, fixed};
}

QList<QStringList> panelGridRows(const TaskWizardSession &s, int kind)
{
    QList<QStringList> rows;
    // A kind outside 1..kDistributionKinds yields no rows instead of reading a panel.
    if (kind < 1 || kind > kDistributionKinds)
        return rows;
    const PanelGridColumns c = panelGridColumns(s.workingTaskType, kind);
    for (const PanelRow &row : s.panels.rows(kind)) {
        QStringList cells = panelFixedCells(s.workingTaskType, s.db, row.RecordNo, s.separator(), s.shell());
        // Short fixed cells are padded so the three entries land at mark, mark + 1 and mark + 2.
        while (cells.size() < c.mark)
            cells << QString();
        cells << row.Mark << row.Minimum << row.Admissible;
        rows << cells;
    }
    return rows;
}

void storePanelGridRows(TaskWizardSession &s, int kind, const QList<QStringList> &rows)
{
    if (kind < 1 || kind > kDistributionKinds)
        return;
    const PanelGridColumns c = panelGridColumns(s.workingTaskType, kind);
    QList<PanelRow> &panel = s.panels.rows(kind);
    // Rows pair by index; surplus rows on either side are left alone, and a missing cell reads as
    // an empty string.
    for (qsizetype r = 0; r < panel.size() && r < rows.size(); ++r) {
        panel[r].Mark = rows[r].value(c.mark);
        panel[r].Minimum = rows[r].value(c.mark + 1);
        panel[r].Admissible = rows[r].value(c.mark + 2);
    }
}

Status validateRiskLimits(TaskWizardSession &s)
{
    // The step receives the task, so the working type is copied into its header first.
    s.task.Header.TaskType = s.workingTaskType;
    RiskLimitField field = RiskLimitField::Keep;
    if (Status st = runRiskLimitStep(s.task, s.input.risk, wordsOf(s), s.shell(), &field); !st)
        return field == RiskLimitField::Keep ? fail(st.message()) : failAt(field, st.message());
    // If no panel can be opened, the page fails with the database-without-kinds text.
    if (!openDistributionPanels(s.panels, s.task, s.db))
        return fail(s.text(kTextDbsiWithoutKinds) + QLatin1Char('.'));
    return {};
}

Status validateDistributionPanel(TaskWizardSession &s)
{
    s.task.Header.TaskType = s.workingTaskType;
    PanelStepReport report;
    const Result<PanelStepOutcome> r = runDistributionPanelStep(s.panels, s.task, s.db, wordsOf(s), s.shell(), &report);
    if (!report.notice.isEmpty())
        s.notice(report.notice);
    if (!r) {
        // The minimum and admissible counts stand after the mark (storePanelGridRows).
        const int mark = panelGridColumns(s.workingTaskType, s.panels.ShownKind).mark;
        const int cell = report.focus.cell;
        // Only the minimum and admissible cells map to grid columns; any other cell gives column
        // -1.
        const int column = cell == int(PanelCell::Minimum) ? mark + 1 : cell == int(PanelCell::Admissible) ? mark + 2 : -1;
        return failAt(PanelPageField::Grid, r.message(), report.focus.row, column);
    }
    // NextPanel keeps the wizard on this step so that the next kind's panel can be shown; the
    // review grid is filled only once the last panel passes.
    if (*r == PanelStepOutcome::NextPanel) {
        s.stayOnStep();
        return {};
    }
    TaskGridState review;
    review.rows = report.reviewRows;
    s.grids[TaskWizardGrids::Review] = review;
    return {};
}
