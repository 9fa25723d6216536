#pragma once
// The shared state of the running program: what every window reads and
// writes through the main window. One instance lives as long as the main
// window; headless code takes it (or the parts it needs) as an argument.

#include "frame/protocolfile.h"
#include "frame/shelltexts.h"

#include <QChar>
#include <QList>
#include <QString>

// One database of DbsiList, shown as "[" + Cipher + "] " + Name.
struct DbsiListEntry {
    QString Cipher; // slot of 6
    QString Name;   // slot of 70
};

struct AppState {
    QString ModeGroupAbbrev;
    QString ModeGroupName;
    QString ProgramDir;                     // without a trailing separator
    QList<TaskProtocolRecord> TaskProtocol;
    QList<DbsiListEntry> DbsiList;
    QChar DecimalSeparator;                 // '\0' until read
    qint32 LocalizationMode = 0;            // 0 = none chosen, else 1..12
    QString ModeCode;
    QString ModeText;
    QString ShellFileName;                  // slot of 25
    ShellTables Shell;
    QString LanguageSuffix;
    // True once a shell is loaded and the protocol read: only then may the
    // protocol be saved at exit.
    bool StartupFinished = false;

    QString text(int n) const { return Shell.text(n); }
    QString shortText(int n) const { return Shell.shortText(n); }
    QString path(const QString &relative) const;
    QChar decimalSeparator() const { return DecimalSeparator.isNull() ? QLatin1Char(',') : DecimalSeparator; }
};
