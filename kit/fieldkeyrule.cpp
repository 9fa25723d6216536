#include "kit/fieldkeyrule.h"

#include "frame/storabletext.h"

#include <algorithm>

FieldKeyState FieldKeyState::typed(QChar ch) const
{
    return entered(QString(ch));
}

FieldKeyState FieldKeyState::entered(const QString &inserted) const
{
    FieldKeyState next = *this;
    const int size = int(text.size());
    const int at = std::clamp(selectionLength > 0 ? selectionStart : caret, 0, size);
    next.text.replace(at, std::clamp(selectionLength, 0, size - at), inserted);
    next.caret = next.selectionStart = at + int(inserted.size());
    next.selectionLength = 0;
    return next;
}

namespace {

bool takes(const FieldKeyRule &rule, const FieldKeyState &field, QChar ch)
{
    return !rule || rule(field, ch);
}

// Characters no key types into a line: control characters and line breaks.
bool untypable(QChar ch)
{
    return ch.category() == QChar::Other_Control || ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator;
}

bool isBlank(QChar ch)
{
    return ch.category() == QChar::Separator_Space;
}

QString inCapitals(QString text)
{
    for (QChar &ch : text)
        ch = ch.toUpper();
    return text;
}

// The one line break a copied spreadsheet cell ends with.
QString withoutTrailingLineBreak(QString text)
{
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

QString withoutBlanksAround(const QString &text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

// True when the count characters of text from `from` on are typable and the
// rule takes each of them typed at its place into text without it.
bool charactersAccepted(const FieldKeyRule &rule, const QString &text, qsizetype from, qsizetype count)
{
    for (qsizetype i = from; i < from + count; ++i) {
        if (untypable(text[i]))
            return false;
        QString without = text;
        without.remove(i, 1);
        if (!takes(rule, {without, int(i), 0, int(i)}, text[i]))
            return false;
    }
    return true;
}

// True when ch is "." or "," and not the number field's separator: a key
// that stands for the separator, or for the grouping.
bool otherSeparator(const FieldTextForm &form, QChar ch)
{
    return !form.decimalSeparator.isNull() && ch != form.decimalSeparator
           && (ch == QLatin1Char('.') || ch == QLatin1Char(','));
}

// A text that comes in one go into a number field, with the separator for
// the other of "." and ","; nothing when it holds the grouping character.
std::optional<QString> withSeparator(const FieldTextForm &form, QString text)
{
    for (QChar &ch : text) {
        if (!otherSeparator(form, ch))
            continue;
        if (ch == form.groupSeparator)
            return std::nullopt;
        ch = form.decimalSeparator;
    }
    return text;
}

// The text an input method or a paste enters, judged as it comes and, where
// the form asks for capitals, as it enters.
std::optional<QString> entered(const FieldKeyRule &rule, const FieldTextForm &form, const FieldKeyState &field,
                               const QString &comes, int maxLength)
{
    if (comes.isEmpty())
        return comes;
    const std::optional<QString> number = withSeparator(form, comes);
    if (!number)
        return std::nullopt;
    const QString &text = *number;
    if (!insertionAccepted(rule, field, text, maxLength))
        return std::nullopt;
    if (!form.capitals)
        return text;
    const QString capitals = inCapitals(text);
    if (capitals != text && !insertionAccepted(rule, field, capitals, maxLength))
        return std::nullopt;
    return capitals;
}

} // namespace

FieldTextForm numberForm()
{
    return {.noBlanks = true};
}

FieldTextForm numberForm(QChar decimalSeparator, QChar groupSeparator)
{
    return {.decimalSeparator = decimalSeparator, .groupSeparator = groupSeparator, .noBlanks = true};
}

QChar typedCharacter(const FieldKeyRule &rule, const FieldTextForm &form, const FieldKeyState &field, QChar key,
                     KeyOrigin origin)
{
    if (otherSeparator(form, key)) {
        const bool grouping = key == form.groupSeparator;
        if (grouping && origin != KeyOrigin::Keypad)
            return QChar();
        if (takes(rule, field, form.decimalSeparator))
            return form.decimalSeparator;
        if (grouping)
            return QChar(); // the keypad's key enters the separator or nothing
    }
    if (!takes(rule, field, key))
        return QChar();
    const QChar ch = form.capitals ? key.toUpper() : key;
    return ch == key || takes(rule, field, ch) ? ch : QChar();
}

bool insertionAccepted(const FieldKeyRule &rule, const FieldKeyState &field, const QString &inserted, int maxLength)
{
    const FieldKeyState after = field.entered(inserted);
    if (maxLength >= 0 && after.text.size() > maxLength)
        return false;
    return charactersAccepted(rule, after.text, after.caret - inserted.size(), inserted.size());
}

std::optional<QString> committedText(const FieldKeyRule &rule, const FieldTextForm &form,
                                     const FieldKeyState &field, const QString &committed, int maxLength)
{
    return entered(rule, form, field, committed, maxLength);
}

std::optional<QString> pastedText(const FieldKeyRule &rule, const FieldTextForm &form, const FieldKeyState &field,
                                  const QString &pasted, int maxLength)
{
    QString text = composedText(pasted);
    if (form.noBlanks)
        text = withoutBlanksAround(withoutTrailingLineBreak(withoutBlanksAround(text)));
    else
        text = withoutTrailingLineBreak(text);
    return entered(rule, form, field, text, maxLength);
}

bool fieldChangeAccepted(const FieldKeyRule &rule, const QString &before, const QString &after)
{
    // What the change brings: after less what it shares with before at its
    // start and at its end.
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return charactersAccepted(rule, after, head, after.size() - head - tail);
}

bool latinCodeKeyAccepted(const FieldKeyState &, QChar ch)
{
    const char16_t c = ch.unicode();
    return c == 8 || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
