#pragma once
// The type-selection grids of the task wizard (one row per database record,
// a mark column "*" and count columns), their key rules, and the type
// selection of task types 1, 6 and 7 with its review grid and, for type 7,
// the page of the chosen types' table functions.

#include "task/wizardsession.h"

// The field a failed check of the selection page of types 1, 6, 7 names.
enum class SelectionPageField { Grid };

// The columns of a selection grid.
struct SelectionGridLayout {
    int columns = 0;
    int markColumn = 0;
    QList<int> editable;       // columns right of the mark that take typing
    QHash<int, int> limits;    // characters per editable column
};
// The layout of the simple selection grids: task types 1 and 6 (mark 4,
// counts 5 and 6) and 7 (with the table-point column: mark 5, counts 6 and 7).
SelectionGridLayout simpleSelectionLayout(int taskType);

// Whether a key typed in a selection grid is taken: column, the row's lock and the cell's text
// before the key. A column the task's options leave out takes nothing
// (columnApplies false). Backspace, Ctrl+C, Ctrl+V and Ctrl+X pass the length limit.
bool selectionKeyAccepted(const SelectionGridLayout &layout, int column, bool unavailable, bool columnApplies,
                          const QString &cellText, QChar key);
// Space on the mark cell of an available row toggles "*"; true when it toggled.
bool toggleSelectionMark(TaskGridState &grid, const SelectionGridLayout &layout, int row, int column);
// The select-all box: checked marks every available row, unchecked clears every mark.
void applySelectAll(TaskGridState &grid, const SelectionGridLayout &layout, bool checked);

// The largest minimum and admissible counts: 1 in the modes of real estate (1, 2), else 10.
int purchaseCountLimit(qint32 localizationMode);

// Fills the selection grid of task types 1, 6, 7 from the database and the
// task's current selection.
void fillSimpleSelectionGrid(TaskWizardSession &s);
// Next on the selection page of types 1, 6, 7: row checks, stock clip, budget
// check, the selection and the review grid written.
Status validateSimpleSelection(TaskWizardSession &s);
// Next on the review page of type 7: the table-function grid built; shown
// values below 1e-8 become 0 in the wizard's copy of the database.
Status buildTableFunctionPage(TaskWizardSession &s);
