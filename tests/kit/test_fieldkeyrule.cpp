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
    const FieldTextForm comma{.decimalSeparator = QLatin1Char(',')};
    const FieldTextForm point{.decimalSeparator = QLatin1Char('.')};
    const FieldTextForm capitals{.capitals = true};
    const Case cases[] = {
        {"the separator itself", ratio, comma, at("0", 1, 0), u',', u','},
        {"a point enters the comma", ratio, comma, at("0", 1, 0), u'.', u','},
        {"a comma enters the point", wholeNumber(0, 9), point, at("0", 1, 0), u',', QChar()},
        {"no separator where it may not stand", ratio, comma, at("0,5", 3, 0), u'.', QChar()},
        {"no separator in a field that is no number", ratio, {}, at("0", 1, 0), u'.', QChar()},
        {"a digit as it is", ratio, comma, at("0,", 2, 0), u'5', u'5'},
        {"a third decimal refused", ratio, comma, at("0,05", 4, 0), u'1', QChar()},
        {"a letter in capitals", code, capitals, at("ab", 2, 0), u'c', u'C'},
        {"a capital stays", code, capitals, at("", 0, 0), u'Q', u'Q'},
        {"a blank refused", code, capitals, at("AB", 2, 0), u' ', QChar()},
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

TEST(FieldKeyRule, APasteIsJudgedByTheTextItLeaves)
{
    struct Case {
        const char *what;
        FieldKeyRule rule;
        FieldKeyState field;
        QString pasted;
        int maxLength;
        std::optional<QString> inserted; // none: refused
    };
    const Case cases[] = {
        // A cost cell of ten characters.
        {"full cell all selected", lengthLimit(10), at("1234567890", 0, 10), "1500", -1, takes("1500")},
        {"nine characters all selected", lengthLimit(10), at("123456789", 0, 9), "1500", -1, takes("1500")},
        {"partial selection", lengthLimit(10), at("1234567890", 2, 4), "0000", -1, takes("0000")},
        {"partial selection, one too many", lengthLimit(10), at("1234567890", 2, 4), "00000", -1, refused()},
        {"at the caret of a full cell", lengthLimit(10), at("1234567890", 10, 0), "1", -1, refused()},
        {"blank before", lengthLimit(10), at("", 0, 0), " 12", -1, takes("12")},
        {"line break after", lengthLimit(10), at("", 0, 0), "12\n", -1, takes("12")},
        {"Windows line break after", lengthLimit(10), at("", 0, 0), "12\r\n", -1, takes("12")},
        {"tab, blanks and breaks about", lengthLimit(2), at("99", 0, 2), "\t 12 \r\n", -1, takes("12")},
        {"line break inside", lengthLimit(10), at("", 0, 0), "1\n2", -1, refused()},
        {"tab inside (two cells)", lengthLimit(10), at("", 0, 0), "1\t2", -1, refused()},
        {"blanks only over a selection", lengthLimit(10), at("123", 0, 3), "  ", -1, takes("")},
        // A count field of at most 1000, four characters.
        {"count over all", wholeNumber(0, 1000), at("12", 0, 2), "1000", 4, takes("1000")},
        {"count above its range", wholeNumber(0, 1000), at("12", 0, 2), "1001", 4, refused()},
        {"count beside a selection", wholeNumber(0, 1000), at("500", 1, 1), "2", 4, takes("2")},
        {"count with a letter", wholeNumber(0, 1000), at("", 0, 0), "5a5", 4, refused()},
        {"longer than the field", wholeNumber(0, 100000), at("", 0, 0), "12345", 4, refused()},
        // The result counts, not the way typing would go: 10 is within 2..10
        // though typing "1" first would leave 1.
        {"a bound typing passes on the way", wholeNumber(2, 10), at("", 0, 0), "10", 2, takes("10")},
        {"ratio over all", ratio, at("1", 0, 1), " 0,05\n", 6, takes("0,05")},
        {"ratio with three decimals", ratio, at("1", 0, 1), "0,125", 6, refused()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pastedText(c.rule, {}, c.field, c.pasted, c.maxLength), c.inserted) << c.what;

    // A code takes a paste in capitals; a commit keeps its blanks.
    const FieldTextForm capitals{.capitals = true};
    EXPECT_EQ(pastedText(code, capitals, at("", 0, 0), QStringLiteral(" ab12\n"), 6), takes("AB12"));
    EXPECT_EQ(pastedText(code, capitals, at("", 0, 0), QStringLiteral("ab-12"), 6), refused());
    EXPECT_EQ(committedText(code, capitals, at("A", 1, 0), QStringLiteral("b"), 6), takes("B"));
    EXPECT_EQ(committedText(code, capitals, at("A", 1, 0), QStringLiteral(" b"), 6), refused());
}

TEST(FieldKeyRule, AChangeTheGuardDidNotJudgeIsHeldToItsResultUnlessItOnlyRemoves)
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
}
