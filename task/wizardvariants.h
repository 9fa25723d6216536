#pragma once
// The investment-variant pages of the task wizard (the variant grid and the
// payback page) and the one key rule of every numeric field of the wizard.

#include "task/wizardsession.h"
#include "task/wizardsteps.h"

// The fields a failed check of the variant grid page names (the grid, and the
// payback period and coefficient of task type 7 with growing income).
enum class VariantGridField { Grid, Period, Coefficient };
// The variant grid's columns as its page shows them, after the variant's
// number (TaskVariantInput::Grid holds a row's own funds and credit).
inline constexpr int kOwnFundsColumn = 1, kCreditColumn = 2;
// The fields a failed check of the payback page names.
enum class PaybackField { OwnFunds, Credit, Fixed, RangeMax, RangeMin, ValueCount };

// ---- numeric key rule -------------------------------------------------------
enum class NumericRule {
    Decimal,   // at most two decimals; the selection is replaced by the key
    Caret,     // the key goes in at the caret, a selection stays in the candidate
    Integer,   // digits only
    Character, // Latin letters and digits
};
struct NumericField {
    NumericRule rule = NumericRule::Decimal;
    double lower = 0;          // integer rule: the smallest value
    double upper = 0;          // the bound
    bool upperIncluded = true; // "at most" (true) or "below" (false)
    int maxLength = 0;
    bool capitals = false;     // letters show and are stored in capitals (the task code)
};
// The rule of a numeric field of a page; null for a field that is no number
// (a list, a grid). The payback page's swept bounds and fixed parameter take
// the rule of the sweep.
const NumericField *numericField(TaskIdentityField field);
const NumericField *numericField(TaskDatabaseField field);
const NumericField *numericField(TaskTactField field);
const NumericField *numericField(VariantGridField field);
const NumericField *numericField(PaybackField field, bool coefficientSweep);
const NumericField *numericField(RiskLimitField field);
const NumericField *numericField(SaleSelectionField field);
// True when the typed key passes: text, selection and caret as the edit has
// them just before the key.
bool numericKeyAccepted(const NumericField &f, const QString &text, int selectionStart, int selectionLength,
                        int caret, QChar key, QChar separator);
// The variant grid: a key passes while the cell's text and the key are at
// most 12 characters (Backspace included).
bool variantGridKeyAccepted(const QString &cellText, QChar key);

// ---- checks ------------------------------------------------------------------
// Reads the grid's own funds and credit into the variants, row by row; a cell
// that does not read stops with shell text 475 at its cell (values before it stay).
Status readVariantGrid(TaskWizardSession &s);
// The money checks of the variants of a task type on its page. On the grid a
// refused variant names its row and the column of the refused amount (a sum
// of both: the own funds, as the payback page names its field).
Status checkVariantMoney(const TaskWizardSession &s);
// The payback page's fields and their checks (coefficient or period sweep);
// VariantCount becomes the number of values.
Status readPaybackFields(TaskWizardSession &s);
// Types 1 and 6: the grid, the money checks, the type-selection grid filled.
Status validateExplicitVariants(TaskWizardSession &s);
// Type 7: period and coefficient with the grid, or the payback page.
Status validateExploitationPayback(TaskWizardSession &s);
