#pragma once
// What every window reads of the running program and none writes: the program
// folder, the language shell, the localization mode with its texts, the
// decimal separator and the digit grouping. The frame fills it during the
// start-up (the mode window when the user chooses a mode) and hands it to each
// window's constructor as a const reference; headless code takes it, or the
// parts it needs, the same way.

#include "frame/shelltexts.h"

#include <QChar>
#include <QString>

// What a wizard's session reads of the running program: its folder, the
// language of its files, the mode, the decimal separator, the digit grouping
// and the shell. The sessions are headless: a window takes these from the
// program's context (ProgramContext::forWizard), a test sets them itself.
struct WizardProgramContext {
    QString ProgramDir;
    QString LanguageSuffix;
    qint32 LocalizationMode = 12;               // the current mode
    QChar DecimalSeparator = QLatin1Char(',');
    QChar GroupSeparator;                       // null: none
    const ShellTables *Shell = nullptr;
};

struct ProgramContext {
    QString ModeGroupAbbrev;
    QString ModeGroupName;
    QString ProgramDir;                     // without a trailing separator
    QChar DecimalSeparator;                 // '\0' until read
    QChar GroupSeparator;                   // the user's digit grouping; '\0': none
    qint32 LocalizationMode = 0;            // 0 = none chosen, else 1..12
    QString ModeCode;
    QString ModeText;
    QString ShellFileName;                  // slot of 25
    ShellTables Shell;
    QString LanguageSuffix;

    QString text(int n) const { return Shell.text(n); }
    QString shortText(int n) const { return Shell.shortText(n); }
    QString path(const QString &relative) const;
    QChar decimalSeparator() const { return DecimalSeparator.isNull() ? QLatin1Char(',') : DecimalSeparator; }
    // The part a wizard's session reads; the shell stays this context's.
    WizardProgramContext forWizard() const
    {
        return {ProgramDir, LanguageSuffix, LocalizationMode, decimalSeparator(), GroupSeparator, &Shell};
    }
};
