#pragma once
// Column titles of the task wizard's type grids of task types 1, 6 and 7, from
// the shell, the group words and the chosen database's units.

#include "task/wizardsession.h"

QStringList simpleSelectionTitles(const TaskWizardSession &s);
QStringList simpleReviewTitles(const TaskWizardSession &s);
QStringList tableFunctionTitles(const TaskWizardSession &s);
