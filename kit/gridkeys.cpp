/*
 * Editing keys always pass; any other key passes only while one more character fits, e.g. limit 5
 * takes a key into 4 characters but not into 5.
 */
#include "kit/gridkeys.h"

bool gridKeyAccepted(const QString &cellText, QChar ch, int limit)
{
    const char16_t c = ch.unicode();
    if (c == kBackspace || c == 3 || c == 22 || c == 24)
        return true;
    if (limit < 0)
        return false;
    return cellText.size() + 1 <= limit;
}
