#pragma once
// Line edits of the task wizard that apply the one numeric key rule
// (task/wizardvariants.h) to every typed character.

#include <QString>

class QLineEdit;
class QWidget;
class TaskWizardSession;

// An edit named for its rule; its maximum length comes with the rule.
QLineEdit *createNumericEdit(const QString &name, const TaskWizardSession &s, bool coefficientSweep, QWidget *parent);
// Changes the rule of an edit (the payback page's fields follow the sweep).
void setNumericRule(QLineEdit *edit, bool coefficientSweep);
