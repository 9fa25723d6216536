#pragma once
// Line edits of the task wizard that keep to the one numeric key rule
// (task/wizardvariants.h) through kit/ui/keyrulefield.h.

class QLineEdit;
class QWidget;
class TaskWizardSession;
struct NumericField;

// An edit keeping to the rule of its field (none: any key); its maximum
// length comes with the rule. A field of the decimal or caret rule is a number
// field with the session's separator, and the task code enters its letters in
// capitals; a field with a rule takes no blanks, so a paste loses those around
// it (kit/fieldkeyrule.h, FieldTextForm).
QLineEdit *createNumericEdit(const NumericField *rule, const TaskWizardSession &s, QWidget *parent);
// Changes the rule of an edit (the payback page's fields follow the sweep).
void setNumericRule(QLineEdit *edit, const NumericField *rule, const TaskWizardSession &s);
