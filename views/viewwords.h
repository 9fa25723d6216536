#pragma once
// The words and number texts every view of a task uses: the group vocabulary
// and the mode texts of the mode the task was entered in (not the current
// mode), and the number formats of the views.

#include "frame/shelltexts.h"

#include <QChar>
#include <QString>

struct ViewWords {
    QString SourceShortName;  // SS / SSN
    QString ModeGroupAbbrev;  // GA / ABBR
    QString ModeGroupWord1;   // W1
    QString ModeGroupWord2;   // W2
    QString ModeGroupName;    // GN
    QString ModeGroupWord3;   // W3
    QString TaskModeCode;     // empty outside 1..12
    QString TaskModeText;     // empty outside 1..12
};

// The group of a stored mode: 2 or less group 1, 12 or more group 5.
int storedModeGroup(int storedMode);
ViewWords viewWordsOf(int storedMode, const ShellTables &shell);

// Number texts with the user's decimal separator.
struct ViewNumbers {
    QChar separator = QLatin1Char(',');
    QString general(double v) const;          // shortest, at most 15 significant digits
    QString fixed(double v, int decimals) const; // "%-.Nf"
    static QString integer(qint64 v);
};

// Shell texts of a view: t(n) shell text n, s(n) short text n, trimmed(n).
struct ViewTexts {
    const ShellTables &shell;
    QString t(int n) const { return shell.text(n); }
    QString s(int n) const { return shell.shortText(n); }
    QString trimmed(int n) const;
};
