/*
 * Turns the options page's answers into header codes and a task type. forceOptionsByMode fixes the
 * answers a localization mode imposes and reports which ones it fixed. restoreOptionAnswers turns
 * a saved header back into answers, and optionVisibility decides from the mode, the forcing and
 * the answers which questions and database-page prompts appear. applyOptionAnswers turns the
 * answers into header codes and works out the task type, which storeAppliedOptions then writes.
 */
#include "task/wizardoptions.h"

// Modes outside 1..11, such as 12, force nothing; every mode from 1 to 11 forces the objective and
// the variable-yield answer.
OptionForcing forceOptionsByMode(qint32 taskMode, OptionAnswers &a)
{
    OptionForcing f;
    if (taskMode < 1 || taskMode > 11)
        return f;
    f.Objective = f.VariableYield = true;
    switch (taskMode) {
    case 1: case 3: case 5: case 7:
        a.Objective = 1;
        a.VariableYield = false;
        break;
    case 2: case 4: case 8:
        a.Objective = 2;
        a.VariableYield = false;
        break;
    // Mode 6 forces one unit per request and mode 9 forces two; both also fix sale mode 2 and the
    // sale-term question.
    case 6: case 9:
        a.Objective = 1;
        a.VariableYield = true;
        a.SaleMode = 2;
        a.UnitsPerRequest = taskMode == 6 ? 1 : 2;
        f.SaleMode = f.UnitsPerRequest = true;
        f.SaleTermLeft = true;
        break;
    case 10:
        a.Objective = 1;
        a.VariableYield = true;
        a.SaleMode = 1;
        f.SaleMode = true;
        break;
    case 11:
        a.Objective = 2;
        a.VariableYield = true;
        break;
    }
    return f;
}

// Modes 2, 4, 6, 8 and 9 force only some answers, so their options page is still asked.
bool modeForcesAllOptions(qint32 taskMode)
{
    switch (taskMode) {
    case 1: case 3: case 5: case 7: case 10: case 11:
        return true;
    default:
        return false;
    }
}

// Header values out of their range leave the current answer untouched, except the objective, where
// any value other than 1 becomes 2.
void restoreOptionAnswers(const TaskHeader &h, OptionAnswers &a)
{
    a.Objective = h.Objective == 1 ? 1 : 2;
    a.VariableYield = h.VariableYield == 1;
    switch (h.ExploitationVariant) {
    case 0: a.PaybackConsidered = false; break;
    case 1: a.PaybackConsidered = true; a.StartBehaviour = 1; break;
    case 2: a.PaybackConsidered = true; a.StartBehaviour = 2; break;
    default: break;
    }
    if (h.SaleMode == 1 || h.SaleMode == 2)
        a.SaleMode = h.SaleMode;
    if (h.SaleTermAccounting == 1 || h.SaleTermAccounting == 2)
        a.SaleTermAccounting = h.SaleTermAccounting;
    if (h.UnitsPerRequest == 1 || h.UnitsPerRequest == 2)
        a.UnitsPerRequest = h.UnitsPerRequest;
    if (h.PaybackVariant >= 0 && h.PaybackVariant <= 2)
        a.PaybackVariant = h.PaybackVariant;
}

OptionVisibility optionVisibility(qint32 taskMode, const OptionForcing &forced, const OptionAnswers &a)
{
    OptionVisibility v;
    v.Objective = !forced.Objective;
    v.VariableYield = !forced.VariableYield;
    const bool sell = a.Objective == 1, exploit = a.Objective == 2;
    v.ExploitationPanel = exploit && !a.VariableYield;
    v.StartBehaviour = v.ExploitationPanel && a.PaybackConsidered;
    // The sale-mode and units-per-request questions appear only in mode 12.
    v.SaleMode = sell && a.VariableYield && taskMode == 12;
    v.SaleTermAccounting = v.PaybackVariant = sell && a.VariableYield && a.SaleMode == 2;
    v.UnitsPerRequest = v.SaleTermAccounting && taskMode == 12;

    const bool type5 = exploit && a.VariableYield;
    const bool type2 = sell && a.VariableYield && a.SaleMode == 1;
    const bool type7Delay = exploit && !a.VariableYield && a.PaybackConsidered && a.StartBehaviour == 2;
    const bool saleWithPayback = sell && a.VariableYield && a.SaleMode == 2 && a.PaybackVariant != 0;
    // The variant-count prompt is hidden for types 2 and 5, for type 7 with start behaviour 2, and
    // for sale with a payback variant other than 0.
    v.VariantCountPrompt = !(type5 || type2 || type7Delay || saleWithPayback);
    v.CreditRatePrompt = a.PaybackVariant != 2;
    return v;
}

// Objective 1 with variable yield and sale mode 2 gives type 3 for one unit per request and type 4
// otherwise. Objective 2 without variable yield gives type 6 when payback is not considered, and
// type 7 when it is.
AppliedOptions applyOptionAnswers(const OptionAnswers &a)
{
    AppliedOptions o;
    if (a.Objective == 1) {
        o.Objective = 1;
        o.VariableYield = a.VariableYield ? 1 : 0;
        if (a.VariableYield) {
            if (a.SaleMode == 1) {
                o.SaleMode = 1;
            } else {
                o.SaleMode = 2;
                o.SaleTermAccounting = a.SaleTermAccounting == 1 ? 1 : 2;
                o.UnitsPerRequest = a.UnitsPerRequest == 1 ? 1 : 2;
                o.PaybackVariant = a.PaybackVariant == 0 ? 0 : a.PaybackVariant == 1 ? 1 : 2;
            }
        }
    } else {
        o.Objective = 2;
        if (a.VariableYield) {
            o.VariableYield = 1;
            o.ExploitationVariant = 3;
        } else {
            o.VariableYield = 0;
            // Start behaviour 1 gives variant 1; any other value gives 2.
            o.ExploitationVariant = !a.PaybackConsidered ? 0 : a.StartBehaviour == 1 ? 1 : 2;
        }
    }
    if (o.Objective == 1 && o.VariableYield == 0)
        o.TaskType = 1;
    else if (o.Objective == 1 && o.SaleMode == 1)
        o.TaskType = 2;
    else if (o.Objective == 1 && o.SaleMode == 2)
        o.TaskType = o.UnitsPerRequest == 1 ? 3 : 4;
    else if (o.Objective == 2 && o.VariableYield == 1)
        o.TaskType = 5;
    else
        o.TaskType = o.ExploitationVariant < 1 ? 6 : 7;
    // Only types 2 and 5 work from risk limits instead of explicit variants.
    o.ExplicitVariants = o.TaskType != 2 && o.TaskType != 5;
    return o;
}

void storeAppliedOptions(const AppliedOptions &o, TaskHeader &h)
{
    h.Objective = o.Objective;
    h.VariableYield = o.VariableYield;
    h.ExploitationVariant = o.ExploitationVariant;
    h.SaleMode = o.SaleMode;
    h.SaleTermAccounting = o.SaleTermAccounting;
    h.UnitsPerRequest = o.UnitsPerRequest;
    h.PaybackVariant = o.PaybackVariant;
    // For risk-limit types the header's revenue distribution is left as it was.
    if (o.ExplicitVariants)
        h.RevenueDistribution = 1;
}
