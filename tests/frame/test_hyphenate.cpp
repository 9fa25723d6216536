/*
 * Checks HyphenateCaption, which takes a caption, a pixel width and a measuring function, and
 * returns the caption with breaks inserted: either an extra blank or a hyphen followed by a blank.
 * A fixed measure of 10 pixels a character (30 for 'W') lets every expected result be counted by
 * hand, and onlyBreaksInserted proves that no character was lost or changed. A table pins exact
 * results, a sweep of widths checks that no piece passes width - 2, and a recording measure pins
 * the order in which lines are measured.
 */
#include "frame/hyphenate.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <map>
#include <vector>

namespace {
// Every character is 10 pixels wide except 'W', which is 30.
int fixedWidth(const QString &s)
{
    int w = 0;
    for (QChar c : s)
        w += c == QLatin1Char('W') ? 30 : 10;
    return w;
}

// True when result is text with only " " and "- " units inserted.
bool onlyBreaksInserted(const QString &text, const QString &result)
{
    // Memoized search over i, the position in text, and j, the position in result. Each result
    // character either matches the next text character or starts an inserted " " or "- ". A blank
    // in result can be either kind, so without the memo the same (i, j) pair would be tried again
    // and again.
    std::map<std::pair<qsizetype, qsizetype>, bool> memo;
    std::function<bool(qsizetype, qsizetype)> from = [&](qsizetype i, qsizetype j) -> bool {
        // Succeeds only when result and text run out together; a text character left over means
        // one was dropped.
        if (j == result.size())
            return i == text.size();
        auto key = std::make_pair(i, j);
        if (auto it = memo.find(key); it != memo.end())
            return it->second;
        bool ok = (i < text.size() && result[j] == text[i] && from(i + 1, j + 1))
            || (result[j] == QLatin1Char(' ') && from(i, j + 1))
            || (result.mid(j, 2) == QStringLiteral("- ") && from(i, j + 2));
        memo[key] = ok;
        return ok;
    };
    return from(0, 0);
}
} // namespace

TEST(HyphenateCaption, TableWithFixedWidthMeasure)
{
    struct Case {
        const char *what;
        QString text;
        int width;
        QString expected;
    };
    // Worked with fixedWidth: "abcdefgh" at 42 gives three-character lines because "abc-" is 40
    // pixels, while at 38 that line no longer fits and the lines shrink to two characters. "abc"
    // stays whole at 32 (30 ≤ 32 - 2) but breaks at 31. Widths of 2 or less return the text
    // untouched.
    const std::vector<Case> cases = {
        {"fits exactly in width - 2", QStringLiteral("abc"), 32, QStringLiteral("abc")},
        {"fits with room", QStringLiteral("ab cd"), 200, QStringLiteral("ab cd")},
        {"width 2 leaves the text", QStringLiteral("abcdef"), 2, QStringLiteral("abcdef")},
        {"width 0 leaves the text", QStringLiteral("abcdef"), 0, QStringLiteral("abcdef")},
        {"negative width leaves the text", QStringLiteral("abcdef"), -5, QStringLiteral("abcdef")},
        {"empty text", QString(), 40, QString()},
        {"one long word", QStringLiteral("abcdefgh"), 42, QStringLiteral("abc- def- gh")},
        {"blank where the line reaches the limit", QStringLiteral("abc de"), 42, QStringLiteral("abc  de")},
        {"blank before the breaking character", QStringLiteral("ab cdef"), 42, QStringLiteral("ab  cdef")},
        {"final line of exactly the limit stays whole", QStringLiteral("abcd ef"), 42, QStringLiteral("abc- d ef")},
        {"one pixel short of fitting", QStringLiteral("abc"), 31, QStringLiteral("ab- c")},
        {"wide last character breaks before it", QStringLiteral("abcW"), 42, QStringLiteral("abc- W")},
        {"single wide character", QStringLiteral("W"), 22, QStringLiteral("- W")},
        {"single character wider than a tiny limit", QStringLiteral("a"), 3, QStringLiteral("- a")},
        // The label cannot break before closing or after opening punctuation,
        // so the break moves to the nearest earlier place it can take.
        {"no break before a closing parenthesis", QStringLiteral("ab (RUB)"), 81, QStringLiteral("ab (RU- B)")},
        {"no break before a colon", QStringLiteral("abc:"), 41, QStringLiteral("ab- c:")},
        {"no break after an opening parenthesis", QStringLiteral("ab (cd"), 52, QStringLiteral("ab  (cd")},
        {"no break between two closing marks", QStringLiteral("x (ab))"), 62, QStringLiteral("x (a- b))")},
        // A line ending in a hyphen that does not fit the label would be wrapped
        // again at an earlier place, leaving the hyphen inside the line.
        {"the hyphen fits the label", QStringLiteral("abcdefgh"), 38, QStringLiteral("ab- cd- ef- gh")},
        {"no earlier place keeps the break", QStringLiteral("a)"), 12, QStringLiteral("- a- )")},
    };
    for (const Case &c : cases) {
        const QString got = HyphenateCaption(c.text, c.width, fixedWidth);
        EXPECT_EQ(got, c.expected) << c.what << ": got \"" << got.toStdString() << '"';
        EXPECT_TRUE(onlyBreaksInserted(c.text, got)) << c.what;
    }
}

TEST(HyphenateCaption, NeverLosesCharactersAndKeepsLinesUnderTheLimit)
{
    const QStringList texts = {
        QStringLiteral("Expected income of the investment variant per time unit"),
        QStringLiteral("Supercalifragilisticexpialidocious"),
        QStringLiteral("a  b   c    d"),
        QStringLiteral(" leading and trailing blanks "),
        QStringLiteral("Доход от реализации источников дохода"),
        QStringLiteral("WWW W WWWW"),
    };
    for (const QString &t : texts) {
        for (int width = 3; width <= 200; width += 7) {
            const QString got = HyphenateCaption(t, width, fixedWidth);
            ASSERT_TRUE(onlyBreaksInserted(t, got)) << t.toStdString() << " at " << width;
            // The per-word bound is checked only where no character is 30 pixels wide and the
            // limit width - 2 holds at least two characters. Below that, a single character may
            // pass the limit by itself, as the table's "- a" and "- W" rows show.
            if (!t.contains(QLatin1Char('W')) && width - 2 >= 20) {
                // With 10-pixel characters no piece between breaks passes the limit.
                for (const QString &piece : got.split(QStringLiteral("- ")))
                    for (const QString &word : piece.split(QLatin1Char(' ')))
                        EXPECT_LE(fixedWidth(word), width - 2) << t.toStdString() << " at " << width;
            }
        }
    }
}

TEST(HyphenateCaption, MeasuresEachLineAsItGrows)
{
    std::vector<QString> measured;
    // Records every string handed to the measure, in order, while still measuring with fixedWidth.
    const auto recording = [&measured](const QString &s) {
        measured.push_back(s);
        return fixedWidth(s);
    };
    EXPECT_EQ(HyphenateCaption(QStringLiteral("abcde"), 42, recording), QStringLiteral("abc- de"));
    // The whole caption is measured first. Then the line grows one character at a time up to
    // "abcd" (40 pixels), then "abc-" is measured as the line with its hyphen, and then the rest,
    // "de".
    const std::vector<QString> expected = {QStringLiteral("abcde"), QStringLiteral("a"), QStringLiteral("ab"),
                                           QStringLiteral("abc"),   QStringLiteral("abcd"), QStringLiteral("abc-"),
                                           QStringLiteral("de")};
    EXPECT_EQ(measured, expected);
}
