#pragma once
// The program's start-up: program folder, localization mode from System/Config,
// the language shell (one loaded at once, several offered in the language
// window), captions, task protocol, decimal separator and the mode step.
// The windows are reached through StartupUi, so the sequence runs without a
// display in tests.

#include "frame/taskprotocol.h"

#include <QChar>
#include <QList>
#include <QString>

struct AppState;

class StartupUi : public StartupMessages {
public:
    // Clears the main window's caption and its 30 menu captions.
    virtual void clearCaptions() = 0;
    // Captions the main window and its mode-independent menu items from the shell.
    virtual void applyShellCaptions() = 0;
    // Opens the language window (several shells; it finishes the start-up itself).
    virtual void openLanguageWindow() = 0;
    // Opens the mode window (no mode known yet; it applies the user's choice).
    virtual void openModeWindow() = 0;
    // Applies the mode of System/Config (ModeCode and ModeText are set): the
    // database menu captions, the mode labels, and the mode command disabled.
    virtual void applyFixedMode() = 0;
    // Ends the program without saving anything.
    virtual void terminate() = 0;
};

enum class StartupEnd {
    Completed,          // shell loaded, protocol read, mode applied or mode window open
    WaitingForLanguage, // the language window is open
    Terminated,         // no usable shell: the program ends
};

// One shell file of the folder Shells, as the language window lists it.
struct ShellEntry {
    QString title;
    QString fileName;
};
QString shellFolder(const QString &programDir);
// The shell files "Shell (YE 2.2).???" (regular files, any letter case), by name.
QList<ShellEntry> listShellFiles(const QString &programDir);

// The user's decimal separator from the system locale; ',' when it has none.
QChar systemDecimalSeparator();
// The user's digit grouping from the system locale (",", ".", a blank); null
// when it has none.
QChar systemGroupSeparator();

// The whole start-up, run once as the main window is created, for the program
// folder programDir: captions cleared, the code page's converter checked (the
// program ends without it), mode from System/Config, then the one shell file
// loaded (CompleteStartup) or the language window opened.
StartupEnd runStartup(AppState &state, StartupUi &ui, const QString &programDir);
// The tail shared by a single shell and the language window (the shell
// loaded, Qt's own texts put in its language, frame/qttranslation.h): expects
// ProgramDir, LocalizationMode, ShellFileName and LanguageSuffix to be set.
StartupEnd CompleteStartup(AppState &state, StartupUi &ui);
// The language window's OK for the chosen entry: the shell loaded is that
// entry's own file, and its extension is the language suffix.
StartupEnd chooseLanguage(AppState &state, StartupUi &ui, const ShellEntry &entry);

// Fixed texts of the start-up (no shell is loaded when they show).
QString noShellsMessage();
QString missingShellMessage(const QString &fileName);
QString damagedShellMessage(const QString &fileName, const QString &reason);
QString noCodePageMessage();
QString noLanguageSelectedMessage();
