/*
 * Builds line edits whose keys follow a NumericField rule, by turning the rule into a key filter
 * and text form for keyrulefield.
 */
#include "task/ui/numericedit.h"

#include "kit/ui/keyrulefield.h"
#include "task/wizardsession.h"
#include "task/wizardvariants.h"

#include <QLineEdit>

QLineEdit *createNumericEdit(const NumericField *rule, const TaskWizardSession &s, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    setNumericRule(edit, rule, s);
    return edit;
}

void setNumericRule(QLineEdit *edit, const NumericField *rule, const TaskWizardSession &s)
{
    // A null rule accepts any key and leaves the maximum length as it is.
    if (!rule) {
        setFieldKeyRule(edit, {});
        return;
    }
    // Only decimal and caret fields take the session's number entry form. Every other rule uses
    // numberForm.
    const bool number = rule->rule == NumericRule::Decimal || rule->rule == NumericRule::Caret;
    FieldTextForm form = number ? s.numberEntry() : numberForm();
    form.capitals = rule->capitals;
    setFieldKeyRule(
        edit,
        [rule, separator = s.separator()](const FieldKeyState &f, QChar ch) {
            return numericKeyAccepted(*rule, f.text, f.selectionStart, f.selectionLength, f.caret, ch, separator);
        },
        form);
    edit->setMaxLength(rule->maxLength);
}
