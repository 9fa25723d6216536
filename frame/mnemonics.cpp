/*
 * Assigns '&' marks to menu captions in two passes sharing one set of taken keys: first
 * word-initial letters, then any letter or digit, each caption keeping its first free choice in
 * list order. Marks are held as positions and rendered only at the end, where every literal '&' is
 * doubled; withoutMnemonic undoes that rendering.
 */
#include "frame/mnemonics.h"

#include <QSet>

namespace {

// The key a character is chosen by: Alt+letter matches the upper-case letter.
char16_t keyOf(QChar c)
{
    // Upper-casing makes "f" and "F" one key, so the taken set compares case-insensitively.
    return c.toUpper().unicode();
}

bool choosable(QChar c)
{
    return c.isLetter() || c.isDigit();
}

bool startsWord(const QString &caption, qsizetype i)
{
    return caption[i].isLetter() && (i == 0 || !caption[i - 1].isLetterOrNumber());
}

// The first position of the caption whose character fits and whose key is free; -1 when none.
template <typename Fits>
qsizetype firstFree(const QString &caption, const QSet<char16_t> &taken, Fits fits)
{
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (fits(caption, i) && !taken.contains(keyOf(caption[i])))
            return i;
    return -1;
}

QString marked(const QString &caption, qsizetype at)
{
    QString out;
    out.reserve(caption.size() + 2);
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (i == at)
            out += QLatin1Char('&');
        out += caption[i];
        if (caption[i] == QLatin1Char('&'))
            out += QLatin1Char('&');
    }
    return out;
}

} // namespace

QStringList withMnemonics(const QStringList &captions)
{
    QList<qsizetype> at(captions.size(), -1);
    QSet<char16_t> taken;
    const auto assign = [&](auto fits) {
        for (qsizetype k = 0; k < captions.size(); ++k) {
            // Captions marked in the first pass keep their mark through the second.
            if (at[k] >= 0)
                continue;
            at[k] = firstFree(captions[k], taken, fits);
            if (at[k] >= 0)
                taken.insert(keyOf(captions[k][at[k]]));
        }
    };
    assign(startsWord);
    // E.g. "File", "Format": File takes F in the first pass, Format's only word start is then
    // taken, so the second pass gives it "o": "&File", "F&ormat".
    assign([](const QString &caption, qsizetype i) { return choosable(caption[i]); });
    QStringList out;
    out.reserve(captions.size());
    for (qsizetype k = 0; k < captions.size(); ++k)
        out << marked(captions[k], at[k]);
    return out;
}

QString withoutMnemonic(const QString &marked)
{
    QString out;
    out.reserve(marked.size());
    for (qsizetype i = 0; i < marked.size(); ++i) {
        // The character after '&' is always kept, so "&&" yields one '&'; a lone trailing '&' is
        // dropped.
        if (marked[i] == QLatin1Char('&') && ++i == marked.size())
            break;
        out += marked[i];
    }
    return out;
}
