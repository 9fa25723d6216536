#pragma once
// The options page of the task wizard as plain data: the answers, what the
// localization mode forces, which questions and prompts are shown, and the
// one rule that turns the answers into the task type and the option fields
// of the task header. Nothing here touches a widget.

#include "task/taskfile.h"

// The answers, one per question; the defaults are the page's initial answers.
struct OptionAnswers {
    qint32 Objective = 1;          // 1 income from selling, 2 income per time unit from exploiting
    bool VariableYield = false;    // sources whose yield may vary
    qint32 SaleMode = 1;           // 1 after a set term, 2 by their set yield
    qint32 SaleTermAccounting = 1; // 1 by limiting the term, 2 by setting its parameters
    qint32 UnitsPerRequest = 1;    // 1 one unit, 2 all units per sale request
    qint32 PaybackVariant = 0;     // 0 none, 1 of the invested sum, 2 of the owned sources' cost
    bool PaybackConsidered = false; // exploitation: the payback factor is considered
    qint32 StartBehaviour = 1;     // 1 income growing at the start, 2 start delayed at random

    bool operator==(const OptionAnswers &) const = default;
};

// Which questions the mode forces (a forced question is hidden, its answer set
// and disabled).
struct OptionForcing {
    bool Objective = false;
    bool VariableYield = false;
    bool SaleMode = false;
    bool UnitsPerRequest = false;
    bool SaleTermLeft = false; // the sale-term question moves to the left (modes 6, 9)
};

// Forces the answers of a task mode (1..12); mode 12 forces nothing.
OptionForcing forceOptionsByMode(qint32 taskMode, OptionAnswers &answers);
// True when the mode forces every answer: the options page is not shown.
bool modeForcesAllOptions(qint32 taskMode);

// Sets the answers from the option fields of a header that has been through
// the options step before (a field of -1 or an unknown value leaves its answer).
void restoreOptionAnswers(const TaskHeader &h, OptionAnswers &answers);

// What the page shows for the current answers.
struct OptionVisibility {
    bool Objective = true, VariableYield = true; // hidden only by the forcing
    bool ExploitationPanel = false; // payback factor question
    bool StartBehaviour = false;    // inside the panel
    bool SaleMode = false;
    bool SaleTermAccounting = false;
    bool PaybackVariant = false;
    bool UnitsPerRequest = false;
    // Prompts of the database page.
    bool VariantCountPrompt = true;
    bool CreditRatePrompt = true;
};
OptionVisibility optionVisibility(qint32 taskMode, const OptionForcing &forced, const OptionAnswers &a);

// The option fields and the task type the answers give.
struct AppliedOptions {
    qint32 Objective = 1, VariableYield = 0, ExploitationVariant = -1, SaleMode = -1, SaleTermAccounting = -1,
           UnitsPerRequest = -1, PaybackVariant = -1;
    qint32 TaskType = 0;
    bool ExplicitVariants = true; // false for task types 2 and 5 (generated variants)
};
// The options the answers give; reads only the answers of the branch the earlier answers select.
AppliedOptions applyOptionAnswers(const OptionAnswers &a);
// Writes the applied options into the header (RevenueDistribution 1 for
// explicit variants; types 2 and 5 keep theirs).
void storeAppliedOptions(const AppliedOptions &o, TaskHeader &h);
