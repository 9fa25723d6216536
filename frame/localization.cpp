/*
 * Maps mode numbers 1..12 to a fixed table row holding the code, description text number, group
 * and radio text number, and group numbers 1..5 to the shell text numbers of their words; each
 * lookup returns an empty or sentinel value outside those ranges. The database menu captions are
 * built from the current mode's group abbreviation and name plus fixed shell texts, and that step
 * also stores the two group words into the context.
 */
#include "frame/localization.h"

#include "frame/programcontext.h"

namespace {

struct ModeRow {
    const char *code;
    int textNumber;
    int group;
    int radioText;
};

// Row k-1 describes mode k; e.g. mode 5 is code "3.1", text 982, group 3, radio text 932.
constexpr ModeRow kModes[kModeCount] = {
    {"1.1.1", 538, 1, 780}, {"1.1.2", 539, 1, 808}, {"2.1.1", 645, 2, 779}, {"2.1.2", 646, 2, 809},
    {"3.1", 982, 3, 932},   {"3.2", 981, 3, 58},    {"4.1.1", 937, 4, 780}, {"4.1.2", 938, 4, 984},
    {"4.2.1", 934, 4, 781}, {"4.2.2", 935, 4, 782}, {"4.2.3", 936, 4, 984}, {"5", 333, 5, 252},
};

struct GroupRow {
    int sourceShort, abbrevShort, word1, word2, name;
};

// Row g-1 holds group g's numbers: the first two go through shortText, the other three through
// text.
constexpr GroupRow kGroups[5] = {
    {41, 4, 553, 552, 537}, // real estate
    {53, 5, 553, 552, 644}, // construction shares
    {73, 7, 553, 552, 983}, // piece goods
    {72, 6, 554, 554, 939}, // securities
    {21, 3, 553, 552, 272}, // any sources
};

// Converts the 1-based mode to its row; 0, negative numbers and 13 or more give null, which each
// caller turns into its empty value.
const ModeRow *row(int mode)
{
    return mode >= 1 && mode <= kModeCount ? &kModes[mode - 1] : nullptr;
}

} // namespace


QString modeCodeOf(int mode)
{
    const ModeRow *r = row(mode);
    return r ? QString::fromLatin1(r->code) : QString();
}

int modeFromCode(const QString &code)
{
    // Exact, case-sensitive comparison; e.g. "4.2.1" gives 9.
    for (int k = 1; k <= kModeCount; ++k)
        if (code == QLatin1String(kModes[k - 1].code))
            return k;
    return 0;
}

int modeTextNumber(int mode)
{
    const ModeRow *r = row(mode);
    return r ? r->textNumber : -1;
}

int modeRadioTextNumber(int mode)
{
    const ModeRow *r = row(mode);
    return r ? r->radioText : -1;
}

QString modeRadioCaption(int mode, const ShellTables &shell)
{
    const ModeRow *r = row(mode);
    return r ? QString::fromLatin1(r->code) + QStringLiteral(" - ") + shell.text(r->radioText) : QString();
}

int modeGroupOf(int mode)
{
    const ModeRow *r = row(mode);
    return r ? r->group : 0;
}

QList<int> taskTypesOfMode(int mode)
{
    switch (mode) {
    case 1: case 3: case 5: case 7:
        return {1};
    case 2: case 4: case 8:
        return {6, 7};
    case 6:
        return {3};
    case 9:
        return {4};
    case 10:
        return {2};
    case 11:
        return {5};
    case 12:
        // Mode 12 offers all seven task types.
        return {1, 2, 3, 4, 5, 6, 7};
    default:
        return {};
    }
}

ModeGroupWords modeGroupWords(int mode, const ShellTables &shell)
{
    ModeGroupWords w;
    const int g = modeGroupOf(mode);
    if (g == 0)
        return w;
    const GroupRow &r = kGroups[g - 1];
    w.SourceShortName = shell.shortText(r.sourceShort);
    w.ModeGroupAbbrev = shell.shortText(r.abbrevShort);
    w.ModeGroupWord1 = shell.text(r.word1);
    w.ModeGroupWord2 = shell.text(r.word2);
    w.ModeGroupName = shell.text(r.name);
    return w;
}

bool ModeVisibility(int currentMode, int storedMode)
{
    // Mode 12 lists everything stored, whatever the stored mode; every other mode lists only its
    // own.
    return currentMode == 12 || currentMode == storedMode;
}

void SetModeTexts(ProgramContext &state, int mode)
{
    state.ModeCode = modeCodeOf(mode);
    state.ModeText = state.text(modeTextNumber(mode));
}

DatabaseMenuCaptions computeDatabaseMenuCaptions(ProgramContext &state)
{
    const ModeGroupWords w = modeGroupWords(state.LocalizationMode, state.Shell);
    // These two context fields are written here as a side effect, before the captions read the
    // abbreviation.
    state.ModeGroupAbbrev = w.ModeGroupAbbrev;
    state.ModeGroupName = w.ModeGroupName;
    const QString a = state.ModeGroupAbbrev;
    const QString sp = QStringLiteral(" ");
    DatabaseMenuCaptions c;
    c.databaseMenu = state.text(766) + sp + state.ModeGroupName;
    c.newDatabase = trimmedText(state.text(849)) + sp + a;
    c.importDatabase = trimmedText(state.text(849)) + sp + a + sp + state.text(764);
    c.editDatabase = state.text(296) + sp + a;
    c.viewDatabase = state.text(753) + sp + a;
    c.exportDatabase = state.text(987) + sp + a + sp + state.text(32);
    c.deleteDatabase = state.text(912) + sp + a;
    return c;
}
