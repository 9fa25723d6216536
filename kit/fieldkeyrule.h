#pragma once
// The key rule of an entry field, apart from any widget: the rule says whether
// one character may be typed into the field as it stands, and a change made
// in one go (a paste, a drop) is judged as the same characters typed one by
// one where the change went in.

#include <QChar>
#include <QString>
#include <functional>

// The field as a key finds it. With nothing selected the selection is empty
// and starts at the caret.
struct FieldKeyState {
    QString text;
    int selectionStart = 0;
    int selectionLength = 0;
    int caret = 0;

    // The field after ch is typed: the selection replaced by ch where it
    // began, or ch inserted at the caret; the caret follows ch.
    FieldKeyState typed(QChar ch) const;
};

// True when ch may be typed into the field in this state. Backspace comes as
// character 8.
using FieldKeyRule = std::function<bool(const FieldKeyState &field, QChar ch)>;

// True when the field may go from `before` to `after` in one change. The
// inserted characters are typed one by one at the selection (or the caret)
// when the change fits it, else where the two texts first differ; each must
// pass the rule, checked against the field as the characters before it left
// it. A change that only removes characters always passes.
bool fieldChangeAccepted(const FieldKeyRule &rule, const FieldKeyState &before, const QString &after);
