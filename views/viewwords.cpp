/*
 * Picks one of five rows of shell text numbers by the group of a stored mode and fills ViewWords
 * from it. Also holds the views' number formats and trimmed shell texts.
 */
#include "views/viewwords.h"

#include "frame/localization.h"
#include "frame/texttrim.h"
#include "kit/numtext.h"

namespace {
struct GroupRow {
    int sourceShort, abbrevShort, word1, word2, name, word3;
};
// Row i holds group i + 1, indexed by storedModeGroup minus one.
constexpr GroupRow kGroups[5] = {
    {41, 4, 553, 552, 537, 555}, {53, 5, 553, 552, 644, 555}, {73, 7, 553, 552, 983, 555},
    {72, 6, 554, 554, 939, 556}, {21, 3, 553, 552, 272, 555},
};
} // namespace

int storedModeGroup(int storedMode)
{
    // The ends are clamped here. For modes 3 to 11, the index into kGroups depends on modeGroupOf
    // returning 1 to 5.
    if (storedMode <= 2)
        return 1;
    if (storedMode >= 12)
        return 5;
    return modeGroupOf(storedMode);
}

ViewWords viewWordsOf(int storedMode, const ShellTables &shell)
{
    const GroupRow &g = kGroups[storedModeGroup(storedMode) - 1];
    ViewWords w;
    w.SourceShortName = shell.shortText(g.sourceShort);
    w.ModeGroupAbbrev = shell.shortText(g.abbrevShort);
    w.ModeGroupWord1 = shell.text(g.word1);
    w.ModeGroupWord2 = shell.text(g.word2);
    w.ModeGroupName = shell.text(g.name);
    w.ModeGroupWord3 = shell.text(g.word3);
    w.TaskModeCode = modeCodeOf(storedMode);
    const int n = modeTextNumber(storedMode);
    // A negative text number leaves the mode text empty.
    w.TaskModeText = n >= 0 ? shell.text(n) : QString();
    return w;
}

QString ViewNumbers::general(double v) const { return numtext::formatGeneral(v, separator); }
QString ViewNumbers::fixed(double v, int decimals) const { return numtext::formatFixed(v, decimals, separator); }
QString ViewNumbers::integer(qint64 v) { return numtext::formatInt(v); }

QString ViewTexts::trimmed(int n) const { return trimmedText(shell.text(n)); }
