/*
 * Runs the start-up sequence on AppState through the StartupUi interface. runStartup checks the
 * code page, reads the mode and finds the shell files. With one file it goes straight to
 * CompleteStartup; with several it opens the language window, whose choice reaches CompleteStartup
 * through chooseLanguage. CompleteStartup loads the shell, installs Qt's translation, applies
 * captions and loads the task protocol. It then applies the fixed mode or opens the mode window.
 * Each path that gets no usable shell warns, calls terminate and returns Terminated.
 */
#include "frame/startup.h"

#include "frame/appstate.h"
#include "frame/configfile.h"
#include "frame/localization.h"
#include "frame/paths.h"
#include "frame/qttranslation.h"
#include "frame/shelltexts.h"
#include "frame/textslot.h"

#include <QFileInfo>
#include <QLocale>

// These texts are fixed English, since they show before any shell is loaded or after one failed to
// load.
QString noShellsMessage()
{
    return QStringLiteral("There are no files of language shells in the folder \"Shells\". "
                          "In this regard, there will an emergency exit from the program.");
}

QString missingShellMessage(const QString &fileName)
{
    return QStringLiteral("The chosen file \"") + fileName
           + QStringLiteral("\" of language shell is missing in the folder \"Shells\". "
                            "In this regard, there will an emergency exit from the program.");
}

QString damagedShellMessage(const QString &fileName, const QString &reason)
{
    return QStringLiteral("The file \"") + fileName + QStringLiteral("\" of language shell is damaged: ") + reason
           + QStringLiteral(". In this regard, there will an emergency exit from the program.");
}

QString noCodePageMessage()
{
    return QStringLiteral("The system cannot convert texts to the code page Windows-1251, in which the program keeps "
                          "its files, and back. In this regard, there will an emergency exit from the program.");
}

QString noLanguageSelectedMessage()
{
    return QStringLiteral("A shell language is not selected.");
}

QString shellFolder(const QString &programDir)
{
    return programPath(programDir, QStringLiteral("Shells"));
}

QList<ShellEntry> listShellFiles(const QString &programDir)
{
    QList<ShellEntry> out;
    const QString folder = shellFolder(programDir);
    for (const QString &name : findFiles(folder, kShellFilePrefix + QStringLiteral("???")))
        out << ShellEntry{readShellTitle(folder + QLatin1Char('/') + name), name};
    return out;
}

QChar systemDecimalSeparator()
{
    const QString dp = QLocale::system().decimalPoint();
    // An empty decimal point from the locale falls back to ','.
    return dp.isEmpty() ? QLatin1Char(',') : dp.front();
}

QChar systemGroupSeparator()
{
    const QString group = QLocale::system().groupSeparator();
    return group.isEmpty() ? QChar() : group.front();
}

StartupEnd runStartup(AppState &state, StartupUi &ui, const QString &programDir)
{
    // ProgramDir is set first because CompleteStartup, which may be reached later from the
    // language window, builds the shell path from it. LocalizationMode starts at 0, so a start
    // that ends early leaves no mode from an earlier value.
    state.ProgramDir = programDir;
    state.LocalizationMode = 0;
    ui.clearCaptions();
    // Every file's texts pass the code page: without its converter the
    // program would read them wrong and could write nothing right.
    if (!cp1251::available()) {
        ui.warning(noCodePageMessage());
        ui.terminate();
        return StartupEnd::Terminated;
    }
    state.LocalizationMode = readConfigMode(programDir);

    const QStringList shells = findFiles(shellFolder(programDir), kShellFilePrefix + QStringLiteral("???"));
    if (shells.isEmpty()) {
        ui.warning(noShellsMessage());
        ui.terminate();
        return StartupEnd::Terminated;
    }
    // With several shells the start-up stops here; the language window finishes it through
    // chooseLanguage.
    if (shells.size() > 1) {
        ui.openLanguageWindow();
        return StartupEnd::WaitingForLanguage;
    }
    const QString name = shells.front();
    // A name made of the 15-character prefix and a three-character suffix has 18 characters. So
    // left(25) keeps it whole, and right(3) is the suffix.
    state.ShellFileName = name.left(25);
    state.LanguageSuffix = name.right(3);
    return CompleteStartup(state, ui);
}

StartupEnd CompleteStartup(AppState &state, StartupUi &ui)
{
    const QString shellPath = shellFolder(state.ProgramDir) + QLatin1Char('/') + state.ShellFileName;
    Result<ShellTables> shell = LoadLanguageShell(shellPath, state.LanguageSuffix);
    if (!shell) {
        // The program never runs without a shell: it ends as it does without one.
        ui.warning(damagedShellMessage(state.ShellFileName, shell.message()));
        ui.terminate();
        return StartupEnd::Terminated;
    }
    // The result of installQtTranslation below is not checked: without a catalogue Qt stays in
    // English and the start-up goes on.
    state.Shell = std::move(shell).value();
    // Qt's own buttons and dialogs speak the shell's language from here on.
    installQtTranslation(state.LanguageSuffix);
    ui.applyShellCaptions();

    const ProtocolLoad protocol = LoadTaskProtocol(state, ui);
    state.DecimalSeparator = systemDecimalSeparator();
    state.GroupSeparator = systemGroupSeparator();
    // Only a protocol that was read (or begun anew) may be saved at exit.
    state.StartupFinished = protocol != ProtocolLoad::Blocked;

    // A mode below 1 leaves the choice to the user in the mode window. A fixed mode clears
    // ModeText before SetModeTexts sets it for that mode.
    if (state.LocalizationMode < 1) {
        ui.openModeWindow();
    } else {
        state.ModeText.clear();
        SetModeTexts(state, state.LocalizationMode);
        ui.applyFixedMode();
    }
    return StartupEnd::Completed;
}

StartupEnd chooseLanguage(AppState &state, StartupUi &ui, const ShellEntry &entry)
{
    const QString fileName = entry.fileName;
    // The entry comes from the listing made when the window opened, so the file's presence is
    // checked again here. A missing file ends the program.
    if (!QFileInfo(shellFolder(state.ProgramDir) + QLatin1Char('/') + fileName).isFile()) {
        ui.warning(missingShellMessage(fileName));
        ui.terminate();
        return StartupEnd::Terminated;
    }
    // The suffix is everything after the prefix, which for a listed name is its last three
    // characters.
    state.LanguageSuffix = fileName.mid(kShellFilePrefix.size());
    state.ShellFileName = fileName.left(25);
    return CompleteStartup(state, ui);
}
