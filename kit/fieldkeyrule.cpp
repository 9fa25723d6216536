#include "kit/fieldkeyrule.h"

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

QString inCapitals(QString text)
{
    for (QChar &ch : text)
        ch = ch.toUpper();
    return text;
}

// True when `after` is `before` with characters taken out of one place.
bool onlyRemoves(const QString &before, const QString &after)
{
    if (after.size() >= before.size())
        return false;
    int head = 0;
    while (head < after.size() && before[head] == after[head])
        ++head;
    return QStringView(before).endsWith(QStringView(after).mid(head));
}

} // namespace

QChar typedCharacter(const FieldKeyRule &rule, const FieldTextForm &form, const FieldKeyState &field, QChar key)
{
    const QChar ch = form.capitals ? key.toUpper() : key;
    const QChar separator = form.decimalSeparator;
    const bool otherSeparator = ch == QLatin1Char('.') || ch == QLatin1Char(',');
    if (!separator.isNull() && otherSeparator && ch != separator && takes(rule, field, separator))
        return separator;
    return takes(rule, field, ch) ? ch : QChar();
}

bool resultAccepted(const FieldKeyRule &rule, const QString &text, int maxLength)
{
    if (maxLength >= 0 && text.size() > maxLength)
        return false;
    for (int i = 0; i < text.size(); ++i) {
        if (untypable(text[i]))
            return false;
        QString without = text;
        without.remove(i, 1);
        if (!takes(rule, {without, i, 0, i}, text[i]))
            return false;
    }
    return true;
}

std::optional<QString> committedText(const FieldKeyRule &rule, const FieldTextForm &form,
                                     const FieldKeyState &field, const QString &committed, int maxLength)
{
    const QString text = form.capitals ? inCapitals(committed) : committed;
    if (text.isEmpty() || resultAccepted(rule, field.entered(text).text, maxLength))
        return text;
    return std::nullopt;
}

std::optional<QString> pastedText(const FieldKeyRule &rule, const FieldTextForm &form, const FieldKeyState &field,
                                  const QString &pasted, int maxLength)
{
    return committedText(rule, form, field, pasted.trimmed(), maxLength);
}

bool fieldChangeAccepted(const FieldKeyRule &rule, const QString &before, const QString &after)
{
    return onlyRemoves(before, after) || resultAccepted(rule, after, -1);
}

bool latinCodeKeyAccepted(const FieldKeyState &, QChar ch)
{
    const char16_t c = ch.unicode();
    return c == 8 || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
