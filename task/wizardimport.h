#pragma once
// The import panel of the task wizard (a new task by import): the tasks of
// the protocol the current mode shows, and the two imports, from another
// task's file and from a task workbook. An import changes the session only
// when it succeeded; the new task keeps the code and name typed so far.

#include "task/taskimport.h"
#include "task/wizardsession.h"

// The panel's list: "none", then "[code] name" per task the mode shows;
// indexes[k - 1] is the protocol index of item k.
QStringList importTaskItems(const TaskWizardSession &s, QList<int> *indexes);

// Imports the task of list item item; item 0 ("none") changes nothing. The
// import's label text is returned in *label (shell text 391 or "[code] name").
Status importFromTask(TaskWizardSession &s, int item, QString *label);
// Imports the task workbook at path.
Status importFromWorkbook(TaskWizardSession &s, const QString &path);

// The session takes a task (loaded for correction or imported): working type,
// cipher and supplement, the variant kind, the first pages' entries.
void adoptTask(TaskWizardSession &s, const TaskFile &task);
