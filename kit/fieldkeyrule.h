#pragma once
// The key rule of an entry field, apart from any widget.
//
// A typed key is judged by the rule as one character typed into the field as
// it stands (its selection, its caret). What comes in one go (a paste, a
// drop, an input method's commit) is judged by what it brings and by the text
// it leaves: the selection replaced, each character it brings taken by the
// rule as if typed at its place into the result without it (so a rule that
// reads the text a key would leave, a number in its range or its decimals,
// reads the result), and the result no longer than the field takes. The
// characters the field held before are not judged again: a description that
// holds a line break from a workbook still takes a pasted word. Nothing a
// single-line field takes in one go holds a control character, a tab or a
// line break.
//
// A pasted or dropped text is what the user copied, composed (Unicode NFC, as
// a slot of a file takes it: frame/storabletext.h), less the one line break a
// copied spreadsheet cell ends with (CR LF, LF or CR). A field of words (a
// name, a unit, a description) keeps the blanks a paste brings where they
// land; a number or a code takes no blank, and the blanks around a pasted
// text go.
//
// A number field takes "." and "," as the user means them: the other of the
// two than the decimal separator enters the separator, typed, pasted or from
// an input method, unless it is the user's digit grouping ("," under an
// English locale, "." under a German one), which a number field refuses as
// any other character it does not take: "1,500" never turns into 1.5. The
// numeric keypad's decimal key enters the separator in every locale.
//
// The letters of a code are judged as they come, before their capitals are
// made: a letter whose capital is a Latin one ("ı", "ſ") is no Latin letter.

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
    // enters the separator where the rule takes it, unless it is the
    // grouping character. Null in a field that is no number.
    QChar decimalSeparator;
    // The user's digit grouping in a number field ("," or "." in some
    // locales, a blank in others; null: none): never entered, never a
    // separator.
    QChar groupSeparator;
    // Letters enter in capitals (the task codes).
    bool capitals = false;
    // A number or a code, which takes no blank: the blanks around a pasted
    // text go. A field of words keeps the blanks a paste brings.
    bool noBlanks = false;
};

// The form of a whole number: no separator, no blanks.
FieldTextForm numberForm();
// The form of a number field with decimals: the user's decimal separator and
// digit grouping (QLocale's, taken at the program's start), no blanks.
FieldTextForm numberForm(QChar decimalSeparator, QChar groupSeparator);
// The form of a code: Latin letters in capitals, no blanks.
inline constexpr FieldTextForm kCodeForm{.capitals = true, .noBlanks = true};

// Where a key comes from: the numeric keypad's decimal key enters a number
// field's separator whatever character it gives.
enum class KeyOrigin { Keyboard, Keypad };

// The character a typed key enters into the field (in capitals, or the
// decimal separator, as the form says), or a null character when the rule
// refuses it. A key that enters in capitals is judged as it is and as its
// capital. In a number field "." or "," other than the separator enters the
// separator where the rule takes it there, else it is judged as it is; but
// the grouping character enters nothing, and from the keypad the separator
// or nothing.
QChar typedCharacter(const FieldKeyRule &rule, const FieldTextForm &form, const FieldKeyState &field, QChar key,
                     KeyOrigin origin = KeyOrigin::Keyboard);

// True when inserted may take the place of the field's selection (or go in
// at its caret) as one change: none of its characters a control character or
// a line break, each of them taken by the rule typed at its place into the
// result without it (nothing selected, the caret there), and the result at
// most maxLength characters long (a negative limit: any length).
bool insertionAccepted(const FieldKeyRule &rule, const FieldKeyState &field, const QString &inserted,
                       int maxLength);

// The text a paste or a drop puts in place of the field's selection (or at
// its caret): the pasted text composed, less one trailing line break, less
// the blanks around it where the form takes no blank, in capitals where the
// form asks for them, in a number field with the separator for the other of
// "." and ",". Nothing when it still holds a line break or a tab, in a number
// field the grouping character, or when the rule refuses it
// (insertionAccepted, its length judged composed).
std::optional<QString> pastedText(const FieldKeyRule &rule, const FieldTextForm &form, const FieldKeyState &field,
                                  const QString &pasted, int maxLength);

// The same for an input method's commit, which keeps its whitespace and comes
// as the input method composed it; in a number field the other of "." and ","
// enters the separator, and the grouping character is refused, as typed.
std::optional<QString> committedText(const FieldKeyRule &rule, const FieldTextForm &form,
                                     const FieldKeyState &field, const QString &committed, int maxLength);

// True when the field may go from before to after in one change of a kind the
// field's guard did not judge on its way in: a change that only removes
// characters always passes, any other is judged by the characters it brings
// (insertionAccepted, any length).
bool fieldChangeAccepted(const FieldKeyRule &rule, const QString &before, const QString &after);

// The rule of the task codes typed into the optimizer and the statistics
// builder: Latin letters, digits and Backspace.
bool latinCodeKeyAccepted(const FieldKeyState &field, QChar ch);
