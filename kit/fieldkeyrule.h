#pragma once
// The key rule of an entry field, apart from any widget.
//
// A typed key is judged by the rule as one character typed into the field as
// it stands (its selection, its caret). What comes in one go (a paste, a
// drop, an input method's commit) is judged by the text it leaves: the
// selection replaced, the result held to the field's rule and length. A
// result passes when each of its characters, typed at its place into the
// result without it, passes the rule: the rule sees the whole result, every
// character as if typed last. So the length a rule measures is the result's
// length, whatever was selected before, and a rule that reads the text a key
// would leave (a number in its range, its decimals) reads the result. A
// result no typing could make never passes: one longer than the field takes,
// or one holding a control character or a line break.

#include <QChar>
#include <QString>
#include <functional>
#include <optional>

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
    // The same with a text in place of one character.
    FieldKeyState entered(const QString &inserted) const;
};

// True when ch may be typed into the field in this state. Backspace comes as
// character 8.
using FieldKeyRule = std::function<bool(const FieldKeyState &field, QChar ch)>;

// What a field makes of the characters that come in, besides its rule.
struct FieldTextForm {
    // A number field's decimal separator: there the other of "." and ","
    // typed (the numeric keypad's decimal key too) enters the separator where
    // the rule takes it. Null in a field that is no number.
    QChar decimalSeparator;
    // Letters enter in capitals (the task codes).
    bool capitals = false;
};

// The character a typed key enters into the field (in capitals, or the
// decimal separator, as the form says), or a null character when the rule
// refuses it.
QChar typedCharacter(const FieldKeyRule &rule, const FieldTextForm &form, const FieldKeyState &field, QChar key);

// True when text may stand in the field as what one change left there: at
// most maxLength characters (a negative limit: any length), none of them a
// control character or a line break, and the rule takes each of them typed
// at its place into the text without it (nothing selected, the caret there).
bool resultAccepted(const FieldKeyRule &rule, const QString &text, int maxLength);

// The text a paste or a drop puts in place of the field's selection (or at
// its caret): the pasted text without its leading and trailing whitespace,
// line breaks included, with capitals where the form asks for them. Nothing
// when the text it would leave is refused (resultAccepted).
std::optional<QString> pastedText(const FieldKeyRule &rule, const FieldTextForm &form, const FieldKeyState &field,
                                  const QString &pasted, int maxLength);

// The same for an input method's commit, which keeps its whitespace.
std::optional<QString> committedText(const FieldKeyRule &rule, const FieldTextForm &form,
                                     const FieldKeyState &field, const QString &committed, int maxLength);

// True when the field may go from before to after in one change of a kind the
// field's guard did not judge on its way in: a change that only removes
// characters always passes, any other is held to its result.
bool fieldChangeAccepted(const FieldKeyRule &rule, const QString &before, const QString &after);

// The rule of the task codes typed into the optimizer and the statistics
// builder: Latin letters, digits and Backspace.
bool latinCodeKeyAccepted(const FieldKeyState &field, QChar ch);
