#include "kit/fieldkeyrule.h"

#include <algorithm>

FieldKeyState FieldKeyState::typed(QChar ch) const
{
    FieldKeyState next = *this;
    const int size = int(text.size());
    const int at = std::clamp(selectionLength > 0 ? selectionStart : caret, 0, size);
    next.text.replace(at, std::clamp(selectionLength, 0, size - at), ch);
    next.caret = next.selectionStart = at + 1;
    next.selectionLength = 0;
    return next;
}

namespace {

// The characters `after` holds in place of the selection (or at the caret) of
// `before`; false when the change does not fit there.
bool typedAtSelection(const FieldKeyState &before, const QString &after, QString &run)
{
    const QString &old = before.text;
    const int start = before.selectionLength > 0 ? before.selectionStart : before.caret;
    const int end = start + before.selectionLength;
    if (start < 0 || end > old.size())
        return false;
    const int kept = int(old.size()) - before.selectionLength;
    if (after.size() < kept || !after.startsWith(QStringView(old).left(start))
        || !after.endsWith(QStringView(old).mid(end)))
        return false;
    run = after.mid(start, after.size() - kept);
    return true;
}

// The smallest difference: the characters between the common beginning and
// the common end of the two texts, as a selection of `before` replaced by a run.
FieldKeyState differingRun(const QString &old, const QString &after, QString &run)
{
    int head = 0;
    while (head < old.size() && head < after.size() && old[head] == after[head])
        ++head;
    int tail = 0;
    while (tail < old.size() - head && tail < after.size() - head
           && old[old.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const int removed = int(old.size()) - head - tail;
    run = after.mid(head, after.size() - head - tail);
    return {old, head, removed, head + removed};
}

} // namespace

bool fieldChangeAccepted(const FieldKeyRule &rule, const FieldKeyState &before, const QString &after)
{
    QString run;
    FieldKeyState field = before;
    if (!typedAtSelection(before, after, run))
        field = differingRun(before.text, after, run);
    for (QChar ch : run) {
        if (!rule(field, ch))
            return false;
        field = field.typed(ch);
    }
    return true;
}
