#include "frame/hyphenate.h"

namespace {
const QChar kBlank = QLatin1Char(' ');

// A word-wrapping label never breaks a line before closing punctuation or
// after opening punctuation, not even at a blank: a break point put there
// would show its hyphen in the middle of a line ("(RUB- )").
bool closesText(QChar c)
{
    static const QString closing = QStringLiteral(")]}»,.:;!?/\"'");
    return closing.contains(c);
}

bool opensText(QChar c)
{
    static const QString opening = QStringLiteral("([{«„\"'");
    return opening.contains(c);
}

// The break before character i (0-based) is a plain blank when it falls next
// to a blank, else a hyphen and a blank.
bool breaksAtBlank(const QString &text, qsizetype i)
{
    return (i > 0 && text[i - 1] == kBlank) || text[i] == kBlank;
}

QString breakBefore(const QString &text, qsizetype i)
{
    return breaksAtBlank(text, i) ? QStringLiteral(" ") : QStringLiteral("- ");
}

// Where the line text[start..i] breaks when it reaches the limit at character
// i: before i, unless the label could not break there or the line with its
// hyphen would not fit the label; then at the nearest earlier place that
// works, keeping at least one character on the line. With no such place the
// break stays before i.
qsizetype chooseBreak(const QString &text, qsizetype start, qsizetype i, int width, const TextMeasure &measure)
{
    for (qsizetype b = i; b > start; --b) {
        if (closesText(text[b]) || opensText(text[b - 1]))
            continue;
        if (!breaksAtBlank(text, b) && measure(text.mid(start, b - start) + QLatin1Char('-')) > width)
            continue;
        return b;
    }
    return i;
}
} // namespace

QString HyphenateCaption(const QString &text, int width, const TextMeasure &measure)
{
    const int limit = width - 2;
    if (limit <= 0 || measure(text) <= limit)
        return text;

    const qsizetype count = text.size();
    QString result;
    qsizetype start = 0; // the current line is text[start..i]
    for (qsizetype i = 0; i < count; ++i) {
        const int lineWidth = measure(text.mid(start, i - start + 1));
        const bool last = i == count - 1;
        // A line that reaches the limit before the last character breaks;
        // a final line of exactly the limit stays whole.
        if (last ? lineWidth <= limit : lineWidth < limit) {
            if (last)
                result += text.mid(start);
            continue;
        }
        const qsizetype b = chooseBreak(text, start, i, width, measure);
        result += text.mid(start, b - start) + breakBefore(text, b);
        start = b; // the next line starts with character b (a blank included)
        if (last)
            result += text.mid(start);
    }
    return result;
}
