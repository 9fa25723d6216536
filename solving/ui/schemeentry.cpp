/*
 * Checks and reads what a run needs without a window: the four typed scheme parameters, checked in
 * order against fixed ranges; the identity lines read from a text file in UTF-8 or cp1251; and the
 * key filter of the parameter fields.
 */
#include "solving/ui/schemeentry.h"

#include "frame/fileio.h"
#include "frame/textslot.h"
#include "kit/numtext.h"

#include <QFileInfo>
#include <QStringDecoder>

SchemeFieldCheck checkSchemeFields(const QString (&texts)[4], QChar separator, SchemeParameters &params)
{
    // The default value, field -1 with parsed true, means all four passed.
    SchemeFieldCheck res;
    const auto okr = numtext::parseReal(texts[0], separator);
    if (!okr)
        return {0, false, -1};
    // The negated test also refuses NaN. With "." as the separator, the texts "0.7" and "0.2"
    // store ОКР 0.7, then stop at КО with {1, true, 409}.
    if (!(*okr >= 0.49999 && *okr < 0.99999))
        return {0, true, 411};
    params.RelaxationCoefficient = *okr;
    const auto ko = numtext::parseReal(texts[1], separator);
    if (!ko)
        return {1, false, -1};
    if (!(*ko >= 0.00099 && *ko <= 0.10001))
        return {1, true, 409};
    params.StopCriterion = *ko;
    const auto kr = numtext::parseInt(texts[2]);
    if (!kr)
        return {2, false, -1};
    if (*kr < 1)
        return {2, true, 829};
    params.CheckSparseness = *kr;
    const auto lim = numtext::parseInt(texts[3]);
    if (!lim)
        return {3, false, -1};
    // A field that passes is already stored in params, so an early return leaves the values before
    // it in place.
    if (*lim < 10)
        return {3, true, 834};
    params.IterationLimit = *lim;
    return res;
}

QStringList defaultSystemInfoLines(const QString &text1000, const QString &text1001)
{
    const QString second = QStringLiteral("? (") + text1001 + QStringLiteral(")");
    return {QStringLiteral("? (") + text1000 + QStringLiteral(" System\\info)"), second, second};
}

QStringList readSystemInfoLines(const QString &path, const QStringList &defaults)
{
    if (!QFileInfo(path).isFile())
        return defaults;
    // Six short lines are all that is read; a huge file is not loaded whole.
    const auto head = readFileHead(path, 64 * 1024);
    if (!head)
        return defaults;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(*head);
    // The text is decoded again as cp1251 only when it is not valid UTF-8.
    if (utf8.hasError())
        text = cp1251::decode(*head);
    // "\r\n" is replaced before a single '\r'; in the other order each Windows line end would
    // become two breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    QStringList out;
    for (int n : {1, 3, 5})
        out << (n < lines.size() ? lines[n].trimmed() : QString());
    return out;
}

bool schemeKeyAccepted(QChar typed, bool realField, QChar separator)
{
    // Backspace arrives as the character '\b' and always passes, so a field can always be emptied.
    if (typed == QLatin1Char('\b'))
        return true;
    if (typed >= QLatin1Char('0') && typed <= QLatin1Char('9'))
        return true;
    return realField && typed == separator;
}
