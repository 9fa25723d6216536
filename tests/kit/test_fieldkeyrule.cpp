// A change made in one go (a paste, a drop) judged as its characters typed
// one by one where it went in.
#include "kit/fieldkeyrule.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct ChangeCase {
    const char *before;
    int selectionStart, selectionLength, caret;
    const char *after;
    QStringList asked; // the field's text after each character the rule was asked about
};

} // namespace

TEST(FieldKeyRule, AChangeIsTypedCharacterByCharacterWhereItWentIn)
{
    const ChangeCase cases[] = {
        {"12", 0, 0, 2, "1234", {"123", "1234"}},               // at the caret
        {"12", 1, 0, 1, "1ab2", {"1a2", "1ab2"}},               // inside the text
        {"12", 0, 2, 2, "101", {"1", "10", "101"}},             // over everything selected
        {"1234", 1, 2, 1, "1x4", {"1x4"}},                      // over a selection, the caret at its start
        {"11", 1, 0, 1, "111", {"111"}},                        // at the caret, though the end would fit too
        {"1234", 0, 0, 4, "12x34", {"12x34"}},                  // elsewhere than the caret (a drop): the difference
        {"1234", 0, 0, 0, "14", {}},                            // removal only
        {"1234", 1, 2, 3, "14", {}},                            // the selection cut
    };
    for (const ChangeCase &c : cases) {
        QStringList asked;
        const FieldKeyRule recording = [&asked](const FieldKeyState &f, QChar ch) {
            asked << f.typed(ch).text;
            return true;
        };
        const FieldKeyState before{QString::fromLatin1(c.before), c.selectionStart, c.selectionLength, c.caret};
        EXPECT_TRUE(fieldChangeAccepted(recording, before, QString::fromLatin1(c.after))) << c.after;
        EXPECT_EQ(asked, c.asked) << c.before << " -> " << c.after;
    }
}

TEST(FieldKeyRule, OneRefusedCharacterRefusesTheChangeAndRemovalAlwaysPasses)
{
    // At most 100, as a count field takes it: each text on the way is checked.
    const FieldKeyRule upTo100 = [](const FieldKeyState &f, QChar ch) {
        bool ok = false;
        const int v = f.typed(ch).text.toInt(&ok);
        return ch.isDigit() && ok && v <= 100;
    };
    EXPECT_TRUE(fieldChangeAccepted(upTo100, {"12", 0, 2, 2}, "100"));
    EXPECT_FALSE(fieldChangeAccepted(upTo100, {"12", 0, 2, 2}, "101"));
    EXPECT_FALSE(fieldChangeAccepted(upTo100, {"1", 1, 0, 1}, "1a"));
    EXPECT_FALSE(fieldChangeAccepted(upTo100, {"", 0, 0, 0}, "5a5"));
    EXPECT_TRUE(fieldChangeAccepted(upTo100, {"500", 1, 0, 1}, "50"));

    // A length limit measured on the field as it stands, as a grid cell
    // measures it: a run pasted over a selected full cell is refused at once.
    const FieldKeyRule fourLong = [](const FieldKeyState &f, QChar) { return f.text.size() + 1 <= 4; };
    EXPECT_FALSE(fieldChangeAccepted(fourLong, {"1234", 0, 4, 4}, "9"));
    EXPECT_TRUE(fieldChangeAccepted(fourLong, {"12", 0, 2, 2}, "9999"));
    EXPECT_FALSE(fieldChangeAccepted(fourLong, {"12", 2, 0, 2}, "12345"));
}
