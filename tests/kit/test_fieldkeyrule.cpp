// The key rule apart from any widget: the character a typed key enters, and a
// paste, a drop or an input method's commit judged by the text it leaves.
#include "kit/fieldkeyrule.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A grid cell's rule: the text as it stands and the key at most `limit` long.
FieldKeyRule lengthLimit(int limit)
{
    return [limit](const FieldKeyState &f, QChar) { return f.text.size() + 1 <= limit; };
}

// A count field's rule: digits whose text after the key reads lower..upper.
FieldKeyRule wholeNumber(int lower, int upper)
{
    return [lower, upper](const FieldKeyState &f, QChar ch) {
        bool ok = false;
        const int v = f.typed(ch).text.toInt(&ok);
        return ch.isDigit() && ok && v >= lower && v <= upper;
    };
}

// A ratio field's rule: digits and one comma, at most two decimals.
const FieldKeyRule ratio = [](const FieldKeyState &f, QChar ch) {
    const QString t = f.typed(ch).text;
    const int comma = int(t.indexOf(QLatin1Char(',')));
    return (ch.isDigit() || ch == QLatin1Char(',')) && t.count(QLatin1Char(',')) <= 1
           && (comma < 0 || t.size() - comma - 1 <= 2);
};

// A code's rule: Latin letters and digits.
const FieldKeyRule code = latinCodeKeyAccepted;

FieldKeyState at(const char *text, int selectionStart, int selectionLength)
{
    return {QString::fromLatin1(text), selectionStart, selectionLength, selectionStart + selectionLength};
}

std::optional<QString> refused() { return std::nullopt; }
std::optional<QString> takes(const char *inserted) { return QString::fromLatin1(inserted); }

} // namespace

TEST(FieldKeyRule, ATypedKeyEntersItsCharacterTheSeparatorOrACapital)
{
    struct Case {
        const char *what;
        FieldKeyRule rule;
        FieldTextForm form;
        FieldKeyState field;
        QChar key, entered; // null: refused
    };
    const FieldTextForm comma = numberForm(QLatin1Char(','), QChar());
    const FieldTextForm point = numberForm(QLatin1Char('.'), QChar());
    const FieldTextForm capitals = kCodeForm;
    const Case cases[] = {
        {"the separator itself", ratio, comma, at("0", 1, 0), u',', u','},
        {"a point enters the comma", ratio, comma, at("0", 1, 0), u'.', u','},
        {"a comma enters the point", wholeNumber(0, 9), point, at("0", 1, 0), u',', QChar()},
        {"no separator where it may not stand", ratio, comma, at("0,5", 3, 0), u'.', QChar()},
        {"no separator in a field that is no number", ratio, {}, at("0", 1, 0), u'.', QChar()},
        {"a point enters the comma in a cell of any length", lengthLimit(10), comma, at("12", 2, 0), u'.', u','},
        {"a digit as it is", ratio, comma, at("0,", 2, 0), u'5', u'5'},
        {"a third decimal refused", ratio, comma, at("0,05", 4, 0), u'1', QChar()},
        {"a letter in capitals", code, capitals, at("ab", 2, 0), u'c', u'C'},
        {"a capital stays", code, capitals, at("", 0, 0), u'Q', u'Q'},
        {"a blank refused", code, capitals, at("AB", 2, 0), u' ', QChar()},
        // The letter is judged before its capital is made: these two have
        // Latin capitals but are no Latin letters.
        {"dotless i refused", code, capitals, at("AB", 2, 0), QChar(0x0131), QChar()},
        {"long s refused", code, capitals, at("AB", 2, 0), QChar(0x017F), QChar()},
        {"a Cyrillic letter refused", code, capitals, at("AB", 2, 0), QChar(0x0430), QChar()},
        // A full cell refuses a typed key also over a selection: the typing
        // rule reads the text as it stands.
        {"full cell, all selected", lengthLimit(4), {}, at("1234", 0, 4), u'5', QChar()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(typedCharacter(c.rule, c.form, c.field, c.key), c.entered) << c.what;

    // The point typed after "0" under a comma separator: "0.05" reads "0,05".
    FieldKeyState field = at("", 0, 0);
    for (QChar key : QStringLiteral("0.05"))
        field = field.typed(typedCharacter(ratio, comma, field, key));
    EXPECT_EQ(field.text, QStringLiteral("0,05"));
}

// "." and "," in a number field under the conventions of three locales: the
// other of the two than the decimal separator enters the separator unless it
// is the user's digit grouping, which is refused wherever it comes from but
// the numeric keypad's decimal key; a paste and a commit go in as their
// characters would be typed, or not at all.
TEST(FieldKeyRule, PointAndCommaEnterTheSeparatorUnlessTheyAreTheUsersGrouping)
{
    const FieldTextForm russian = numberForm(QLatin1Char(','), QChar(0x00A0));
    const FieldTextForm german = numberForm(QLatin1Char(','), QLatin1Char('.'));
    const FieldTextForm english = numberForm(QLatin1Char('.'), QLatin1Char(','));
    // A cost cell of ten characters takes any character: only the form
    // keeps "1,500" from meaning 1.5 there.
    const FieldKeyRule cell = lengthLimit(10);
    // A rate field: digits and one separator.
    const auto rate = [](QChar separator) -> FieldKeyRule {
        return [separator](const FieldKeyState &f, QChar ch) {
            return (ch.isDigit() || ch == separator) && f.typed(ch).text.count(separator) <= 1;
        };
    };
    enum class Way { Typed, Keypad, Pasted, Committed };
    struct Case {
        const char *what;
        FieldTextForm form;
        FieldKeyRule rule;
        Way way;
        QString input;
        std::optional<QString> result; // typed: the text the keys leave; else what goes in (none: refused)
    };
    const Case cases[] = {
        {"ru: comma typed", russian, cell, Way::Typed, "1,500", takes("1,500")},
        {"ru: point typed", russian, cell, Way::Typed, "1.500", takes("1,500")},
        {"ru: point typed into a rate", russian, rate(u','), Way::Typed, "0.0.5", takes("0,05")},
        {"ru: keypad point", russian, cell, Way::Keypad, "1.5", takes("1,5")},
        {"ru: keypad comma", russian, cell, Way::Keypad, "1,5", takes("1,5")},
        {"ru: point pasted", russian, cell, Way::Pasted, "300.5", takes("300,5")},
        {"ru: comma pasted", russian, cell, Way::Pasted, "300,5", takes("300,5")},
        {"ru: point committed", russian, rate(u','), Way::Committed, "0.05", takes("0,05")},

        {"de: grouping point typed", german, cell, Way::Typed, "1.500", takes("1500")},
        {"de: grouping point typed into a rate", german, rate(u','), Way::Typed, "1.5", takes("15")},
        {"de: comma typed", german, cell, Way::Typed, "1,5", takes("1,5")},
        {"de: keypad point", german, cell, Way::Keypad, "1.5", takes("1,5")},
        {"de: keypad point into a rate", german, rate(u','), Way::Keypad, "1..5", takes("1,5")},
        {"de: keypad comma", german, cell, Way::Keypad, "1,5", takes("1,5")},
        {"de: grouping point pasted", german, cell, Way::Pasted, "1.500", refused()},
        {"de: grouped number pasted", german, cell, Way::Pasted, "1.500,25", refused()},
        {"de: comma pasted", german, cell, Way::Pasted, "300,5", takes("300,5")},
        {"de: grouping point committed", german, cell, Way::Committed, "1.500", refused()},
        {"de: comma committed", german, rate(u','), Way::Committed, "0,5", takes("0,5")},

        {"en: grouping comma typed", english, cell, Way::Typed, "1,500", takes("1500")},
        {"en: grouping commas typed", english, cell, Way::Typed, "1,500,000", takes("1500000")},
        {"en: point typed", english, cell, Way::Typed, "1.5", takes("1.5")},
        {"en: grouping comma typed into a rate", english, rate(u'.'), Way::Typed, "0,5", takes("05")},
        {"en: keypad comma", english, cell, Way::Keypad, "1,5", takes("1.5")},
        {"en: keypad point", english, cell, Way::Keypad, "1.5", takes("1.5")},
        {"en: grouping comma pasted", english, cell, Way::Pasted, "1,500", refused()},
        {"en: a comma locale's number pasted", english, cell, Way::Pasted, "300,5", refused()},
        {"en: point pasted", english, cell, Way::Pasted, "300.5", takes("300.5")},
        {"en: grouping comma committed", english, rate(u'.'), Way::Committed, "1,5", refused()},
        {"en: point committed", english, rate(u'.'), Way::Committed, "0.05", takes("0.05")},

        // The keypad's key enters the separator or nothing, never itself.
        {"de: keypad point into a full cell", german, lengthLimit(2), Way::Keypad, "12.", takes("12")},
        {"en: keypad comma into a full cell", english, lengthLimit(2), Way::Keypad, "12,", takes("12")},
        // A whole number takes neither, from the keypad neither.
        {"whole number: keypad point", numberForm(), rate(QChar()), Way::Keypad, "1.5", takes("15")},
        {"whole number: point pasted", numberForm(), rate(QChar()), Way::Pasted, "1.5", refused()},
        // A field of words takes both as they are.
        {"words: comma typed", FieldTextForm{}, cell, Way::Typed, "a,b.c", takes("a,b.c")},
        {"words: comma pasted", FieldTextForm{}, cell, Way::Pasted, "a,b.c", takes("a,b.c")},
    };
    for (const Case &c : cases) {
        std::optional<QString> result;
        switch (c.way) {
        case Way::Typed:
        case Way::Keypad: {
            // Each key as the widget takes it: a refused one leaves the field as it was.
            const KeyOrigin origin = c.way == Way::Keypad ? KeyOrigin::Keypad : KeyOrigin::Keyboard;
            FieldKeyState field = at("", 0, 0);
            for (QChar key : c.input) {
                const bool decimalKey = key == QLatin1Char('.') || key == QLatin1Char(',');
                const QChar ch =
                    typedCharacter(c.rule, c.form, field, key, decimalKey ? origin : KeyOrigin::Keyboard);
                if (!ch.isNull())
                    field = field.typed(ch);
            }
            result = field.text;
            break;
        }
        case Way::Pasted:
            result = pastedText(c.rule, c.form, at("", 0, 0), c.input, -1);
            break;
        case Way::Committed:
            result = committedText(c.rule, c.form, at("", 0, 0), c.input, -1);
            break;
        }
        EXPECT_EQ(result, c.result) << c.what;
    }
}

// A paste's length is that of its composed text: a letter that comes as a
// base letter and a combining mark counts once, and goes in composed.
TEST(FieldKeyRule, APastesLengthIsJudgedComposed)
{
    const FieldTextForm words;
    const QString decomposed = QStringLiteral(u"Е\u0308лка"), composed = QStringLiteral(u"Ёлка");
    EXPECT_EQ(pastedText({}, words, at("", 0, 0), decomposed, 4), std::optional<QString>(composed));
    EXPECT_EQ(pastedText(lengthLimit(4), words, at("", 0, 0), decomposed + QStringLiteral("\n"), -1),
              std::optional<QString>(composed));
    EXPECT_EQ(pastedText({}, words, at("", 0, 0), decomposed, 3), refused());
    EXPECT_EQ(pastedText(lengthLimit(5), words, at("ab", 2, 0), decomposed, -1), refused());
    // A mark with no letter to compose with stays, and counts.
    EXPECT_EQ(pastedText({}, words, at("", 0, 0), QStringLiteral(u"\u0308a"), 2),
              std::optional<QString>(QStringLiteral(u"\u0308a")));
}

TEST(FieldKeyRule, APasteIsJudgedByWhatItBringsAndTheTextItLeaves)
{
    struct Case {
        const char *what;
        FieldKeyRule rule;
        FieldTextForm form;
        FieldKeyState field;
        QString pasted;
        int maxLength;
        std::optional<QString> inserted; // none: refused
    };
    const FieldTextForm cost = numberForm(QLatin1Char(','), QChar());
    const FieldTextForm count = numberForm();
    const FieldTextForm words; // a name, a description
    const QString lineBreak = QStringLiteral("\n"), controlChar = QString(QChar(0x98));
    const Case cases[] = {
        // A cost cell of ten characters.
        {"full cell all selected", lengthLimit(10), cost, at("1234567890", 0, 10), "1500", -1, takes("1500")},
        {"nine characters all selected", lengthLimit(10), cost, at("123456789", 0, 9), "1500", -1, takes("1500")},
        {"partial selection", lengthLimit(10), cost, at("1234567890", 2, 4), "0000", -1, takes("0000")},
        {"partial selection, one too many", lengthLimit(10), cost, at("1234567890", 2, 4), "00000", -1, refused()},
        {"at the caret of a full cell", lengthLimit(10), cost, at("1234567890", 10, 0), "1", -1, refused()},
        {"number: blank before", lengthLimit(10), cost, at("", 0, 0), " 12", -1, takes("12")},
        {"number: line break after", lengthLimit(10), cost, at("", 0, 0), "12\n", -1, takes("12")},
        {"number: Windows line break after", lengthLimit(10), cost, at("", 0, 0), "12\r\n", -1, takes("12")},
        {"number: carriage return after", lengthLimit(10), cost, at("", 0, 0), "12\r", -1, takes("12")},
        {"number: blanks and a break about", lengthLimit(2), cost, at("99", 0, 2), " 12 \r\n", -1, takes("12")},
        {"number: a no-break blank about", lengthLimit(10), cost, at("", 0, 0), "\u00a012\n", -1, takes("12")},
        {"number: tab before (two cells)", lengthLimit(10), cost, at("", 0, 0), "\t12", -1, refused()},
        {"number: tab after", lengthLimit(10), cost, at("", 0, 0), "12\t\n", -1, refused()},
        {"number: two line breaks after", lengthLimit(10), cost, at("", 0, 0), "12\n\n", -1, refused()},
        {"number: line break inside", lengthLimit(10), cost, at("", 0, 0), "1\n2", -1, refused()},
        {"number: tab inside (two cells)", lengthLimit(10), cost, at("", 0, 0), "1\t2", -1, refused()},
        {"number: blanks only over a selection", lengthLimit(10), cost, at("123", 0, 3), "  ", -1, takes("")},
        // A description cell of fifty characters and a name field: the blanks
        // pasted stay where they land.
        {"text: blank at the end", lengthLimit(50), words, at("Flat A", 6, 0), " two", -1, takes(" two")},
        {"text: blank at the start", lengthLimit(50), words, at("House B", 0, 0), "three ", -1, takes("three ")},
        {"text: blanks inside and around", lengthLimit(50), words, at("", 0, 0), " a  b ", -1, takes(" a  b ")},
        {"text: a cell's line break", {}, words, at("", 0, 0), "Plan A\n", 70, takes("Plan A")},
        {"text: a cell's Windows line break", {}, words, at("", 0, 0), "Plan A\r\n", 70, takes("Plan A")},
        {"text: a cell's carriage return", {}, words, at("", 0, 0), "Plan A\r", 70, takes("Plan A")},
        {"text: blanks before the break stay", {}, words, at("", 0, 0), "Plan A \n", 70, takes("Plan A ")},
        {"text: two line breaks", {}, words, at("", 0, 0), "Plan A\n\n", 70, refused()},
        {"text: line break inside", {}, words, at("", 0, 0), "Plan\nA", 70, refused()},
        {"text: tab inside", {}, words, at("", 0, 0), "Plan\tA", 70, refused()},
        {"text: line separator inside", {}, words, at("", 0, 0), "Plan\u2028A", 70, refused()},
        {"text: longer than the field", {}, words, at("Plan", 4, 0), " A\n", 5, refused()},
        // What the cell held before is not judged again.
        {"text: a cell holding a line break", lengthLimit(50), words, {"one" + lineBreak + "two", 7, 0, 7}, " three",
         -1, takes(" three")},
        {"text: a cell holding the byte 0x98", lengthLimit(50), words, {"ab" + controlChar, 3, 0, 3}, "c", -1,
         takes("c")},
        {"text: a cell holding a tab", lengthLimit(50), words, at("a\tb", 3, 0), "c\r\n", -1, takes("c")},
        {"text: the result too long all the same", lengthLimit(5), words, {"one" + lineBreak + "t", 5, 0, 5}, "w",
         -1, refused()},
        // A count field of at most 1000, four characters.
        {"count over all", wholeNumber(0, 1000), count, at("12", 0, 2), "1000", 4, takes("1000")},
        {"count above its range", wholeNumber(0, 1000), count, at("12", 0, 2), "1001", 4, refused()},
        {"count beside a selection", wholeNumber(0, 1000), count, at("500", 1, 1), "2", 4, takes("2")},
        {"count with a letter", wholeNumber(0, 1000), count, at("", 0, 0), "5a5", 4, refused()},
        {"longer than the field", wholeNumber(0, 100000), count, at("", 0, 0), "12345", 4, refused()},
        // The result counts, not the way typing would go: 10 is within 2..10
        // though typing "1" first would leave 1.
        {"a bound typing passes on the way", wholeNumber(2, 10), count, at("", 0, 0), "10", 2, takes("10")},
        {"ratio over all", ratio, cost, at("1", 0, 1), " 0,05\n", 6, takes("0,05")},
        {"ratio with three decimals", ratio, cost, at("1", 0, 1), "0,125", 6, refused()},
        {"ratio: a second comma", ratio, cost, at("0,5", 3, 0), ",1", 6, refused()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pastedText(c.rule, c.form, c.field, c.pasted, c.maxLength), c.inserted) << c.what;

    // A code takes a paste in capitals, judged before they are made.
    EXPECT_EQ(pastedText(code, kCodeForm, at("", 0, 0), QStringLiteral(" ab12\n"), 6), takes("AB12"));
    EXPECT_EQ(pastedText(code, kCodeForm, at("", 0, 0), QStringLiteral("ab-12"), 6), refused());
    EXPECT_EQ(pastedText(code, kCodeForm, at("", 0, 0), QStringLiteral("\u0131x"), 6), refused());
    EXPECT_EQ(pastedText(code, kCodeForm, at("", 0, 0), QStringLiteral("\u017F1"), 6), refused());
}

TEST(FieldKeyRule, AnInputMethodsCommitKeepsItsWhitespaceAndEntersTheSeparator)
{
    const FieldTextForm comma = numberForm(QLatin1Char(','), QChar());
    const FieldTextForm words;
    const QString lineBreak = QStringLiteral("\n");
    EXPECT_EQ(committedText(code, kCodeForm, at("A", 1, 0), QStringLiteral("b"), 6), takes("B"));
    EXPECT_EQ(committedText(code, kCodeForm, at("A", 1, 0), QStringLiteral(" b"), 6), refused());
    EXPECT_EQ(committedText(code, kCodeForm, at("A", 1, 0), QStringLiteral("\u0131"), 6), refused());
    // The other of "." and "," enters the separator where the rule takes it.
    EXPECT_EQ(committedText(ratio, comma, at("0", 1, 0), QStringLiteral("."), 6), takes(","));
    EXPECT_EQ(committedText(ratio, comma, at("", 0, 0), QStringLiteral("0.05"), 6), takes("0,05"));
    EXPECT_EQ(committedText(lengthLimit(10), comma, at("12", 2, 0), QStringLiteral("."), -1), takes(","));
    EXPECT_EQ(committedText(ratio, comma, at("0,5", 3, 0), QStringLiteral("."), 6), refused());
    EXPECT_EQ(committedText(lengthLimit(50), words, at("a", 1, 0), QStringLiteral("."), -1), takes("."));
    // Blanks stay; a line break or a tab never enters; what the cell held
    // before is not judged again.
    EXPECT_EQ(committedText(lengthLimit(50), words, at("a", 1, 0), QStringLiteral(" b "), -1), takes(" b "));
    EXPECT_EQ(committedText(lengthLimit(50), words, at("a", 1, 0), QStringLiteral("b\n"), -1), refused());
    EXPECT_EQ(committedText(lengthLimit(50), words, at("a", 1, 0), QStringLiteral("\tb"), -1), refused());
    EXPECT_EQ(committedText(lengthLimit(50), words, {"a" + lineBreak + "b", 3, 0, 3}, QStringLiteral("c"), -1),
              takes("c"));
}

TEST(FieldKeyRule, AChangeTheGuardDidNotJudgeIsJudgedByWhatItBringsUnlessItOnlyRemoves)
{
    const FieldKeyRule upTo100 = wholeNumber(0, 100);
    EXPECT_TRUE(fieldChangeAccepted(upTo100, "12", "100"));
    EXPECT_FALSE(fieldChangeAccepted(upTo100, "12", "101"));
    EXPECT_FALSE(fieldChangeAccepted(upTo100, "1", "1a"));
    // Taking characters out of one place always passes, whatever is left.
    EXPECT_TRUE(fieldChangeAccepted(upTo100, "5000", "500"));
    EXPECT_TRUE(fieldChangeAccepted(upTo100, "a5b", "ab"));
    EXPECT_TRUE(fieldChangeAccepted(upTo100, "1234", ""));
    EXPECT_FALSE(fieldChangeAccepted(upTo100, "a5b", "b5a"));
    // A field of any character: what it held is not judged, what comes is.
    EXPECT_TRUE(fieldChangeAccepted({}, QStringLiteral("a\nb"), QStringLiteral("a\nbc")));
    EXPECT_TRUE(fieldChangeAccepted({}, QStringLiteral("a\tb"), QStringLiteral("xa\tb")));
    EXPECT_FALSE(fieldChangeAccepted({}, QStringLiteral("ab"), QStringLiteral("a\tb")));
    EXPECT_FALSE(fieldChangeAccepted({}, QStringLiteral("ab"), QStringLiteral("ab\n")));
}
