/*
 * Binds each database field rule to a key test through setFieldKeyRule. A code tests each
 * character alone. Counts and ratios test the text the field would hold after the key, built from
 * its text, selection and caret.
 */
#include "dbsi/ui/fieldkeyrules.h"

#include "dbsi/wizardchecks.h"
#include "kit/ui/keyrulefield.h"

void setDatabaseFieldRule(QLineEdit *field, DatabaseFieldRule rule, const FieldTextForm &number)
{
    const auto wouldBe = [](const FieldKeyState &f, QChar ch) {
        return wouldBeText(f.text, f.selectionStart, f.selectionLength, f.caret, ch);
    };
    switch (rule) {
    case DatabaseFieldRule::Code:
        setFieldKeyRule(field, [](const FieldKeyState &, QChar ch) { return codeKeyAccepted(ch); }, {.noBlanks = true});
        break;
    case DatabaseFieldRule::Count:
        setFieldKeyRule(
            field,
            [wouldBe](const FieldKeyState &f, QChar ch) {
                return recordCountKeyAccepted(wouldBe(f, ch), ch);
            },
            numberForm());
        break;
    case DatabaseFieldRule::Ratio:
        setFieldKeyRule(
            field,
            [wouldBe, separator = number.decimalSeparator](const FieldKeyState &f, QChar ch) {
                return thresholdKeyAccepted(wouldBe(f, ch), ch, separator);
            },
            number);
        break;
    }
}
