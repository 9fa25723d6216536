/*
 * Counts open corrections per task code in one shared hash, so nested begins need as many ends.
 */
#include "task/taskcorrections.h"

#include <QHash>

static QHash<QString, int> &corrections()
{
    static QHash<QString, int> open;
    return open;
}

void beginTaskCorrection(const QString &taskCode)
{
    ++corrections()[taskCode];
}

void endTaskCorrection(const QString &taskCode)
{
    auto it = corrections().find(taskCode);
    // An end without a matching begin changes nothing.
    if (it != corrections().end() && --*it <= 0)
        corrections().erase(it);
}

bool taskUnderCorrection(const QString &taskCode)
{
    return corrections().contains(taskCode);
}
