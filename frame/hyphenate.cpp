#include "frame/hyphenate.h"

namespace {
// The break before character i (0-based): a plain blank when the break falls
// next to a blank, else a hyphen and a blank.
QString breakBefore(const QString &text, qsizetype i)
{
    const QChar blank = QLatin1Char(' ');
    const bool atBlank = (i > 0 && text[i - 1] == blank) || text[i] == blank;
    return atBlank ? QStringLiteral(" ") : QStringLiteral("- ");
}
} // namespace

QString HyphenateCaption(const QString &text, int width, const TextMeasure &measure)
{
    const int limit = width - 2;
    if (limit <= 0 || measure(text) <= limit)
        return text;

    const qsizetype count = text.size();
    QString result;
    QString line;
    for (qsizetype i = 0; i < count; ++i) {
        const QString previous = line;
        line += text[i];
        const int lineWidth = measure(line);
        if (i < count - 1) {
            // A line that reaches the limit before the last character breaks
            // before character i, which starts the next line.
            if (lineWidth >= limit) {
                result += previous + breakBefore(text, i);
                line = QString(text[i]);
            }
        } else if (lineWidth <= limit) {
            result += line;
        } else {
            result += previous + breakBefore(text, i) + text[i];
        }
    }
    return result;
}
