/*
 * Cuts characters with codes up to 32 from both ends only.
 */
#include "frame/texttrim.h"

QString trimmedText(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 32)
        ++b;
    while (e > b && s[e - 1].unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}
