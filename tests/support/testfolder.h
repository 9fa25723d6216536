#pragma once
// A throw-away program folder for tests: Data, Dbsi, Shells, Solving, System
// and Export, with the built shells copied in on request.

#include "frame/shelltexts.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TestFolder {
public:
    TestFolder();
    QString dir() const { return m_dir.path(); }
    QString path(const QString &relative) const;
    // Copies the built shells (eng, rus, or both) into Shells.
    void addShell(const QString &suffix);
    void write(const QString &relative, const QByteArray &bytes) const;
    QByteArray read(const QString &relative) const;
    bool exists(const QString &relative) const;

private:
    QTemporaryDir m_dir;
};

// The built shells' folder.
QString builtShellPath(const QString &suffix);
// A shell ("eng" or "rus") as the build made it (empty tables when it is missing).
ShellTables builtShell(const QString &suffix);
ShellTables builtEnglishShell();
