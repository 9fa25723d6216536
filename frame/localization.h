#pragma once
// Localization modes: the twelve modes, their codes and texts, the mode groups
// with their words, and which stored tasks and databases a mode lists.

#include "frame/shelltexts.h"
#include "frame/texttrim.h"

#include <QList>
#include <QString>

struct ProgramContext;

inline constexpr int kModeCount = 12;

// "1.1.1" .. "5" for modes 1..12; empty for any other number.
QString modeCodeOf(int mode);
// The mode whose code equals the text exactly; 0 when none does.
int modeFromCode(const QString &code);
// Shell text number of the mode's description (ModeText); -1 outside 1..12.
int modeTextNumber(int mode);
// Shell text number that follows "<code> - " in the mode window's radio; -1 outside 1..12.
int modeRadioTextNumber(int mode);
// "1.1.1 - " + shell text ... for the radio of the mode window.
QString modeRadioCaption(int mode, const ShellTables &shell);
// ModeGroup 1..5 of a mode (0 outside 1..12).
int modeGroupOf(int mode);
// The task types a mode offers.
QList<int> taskTypesOfMode(int mode);

// The words of a mode group, as the captions use them.
struct ModeGroupWords {
    QString SourceShortName;
    QString ModeGroupAbbrev;
    QString ModeGroupWord1;
    QString ModeGroupWord2;
    QString ModeGroupName;
};
// The words of the group of the given mode (a stored mode for stored files).
ModeGroupWords modeGroupWords(int mode, const ShellTables &shell);

// True when a task or database stored in storedMode is listed under currentMode.
bool ModeVisibility(int currentMode, int storedMode);

// ModeCode and ModeText of the state for the mode.
void SetModeTexts(ProgramContext &state, int mode);

// Captions of the database menu and of its six items.
struct DatabaseMenuCaptions {
    QString databaseMenu, newDatabase, importDatabase, editDatabase, viewDatabase, exportDatabase, deleteDatabase;
};
// Sets ModeGroupAbbrev and ModeGroupName from the state's LocalizationMode and
// returns the seven captions of the database menu.
DatabaseMenuCaptions computeDatabaseMenuCaptions(ProgramContext &state);

