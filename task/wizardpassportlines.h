#pragma once
// The lines the task wizard's pages repeat about the task: caption and value
// per line, by how far the task has come (0 task only, 1 with the maximized
// parameter, 2 with the database, 3 with the chosen types).

#include "task/wizardsession.h"

struct PassportLine {
    QString caption;
    QString value;
};
QList<PassportLine> passportLines(const TaskWizardSession &s, int detail);
// The maximized parameter as the pages name it.
QString objectiveText(const TaskWizardSession &s);

// The rows of the summary page, from the localization mode down to the
// database correction.
QList<PassportLine> summaryLines(const TaskWizardSession &s);
