/*
 * Runs a temporary program folder for tests: the constructor makes the six subfolders and every
 * path is joined onto the temporary root. The built shells are read from PROGRAM_DIR, which is
 * fixed at build time.
 */
#include "tests/support/testfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TestFolder::TestFolder()
{
    QDir d(m_dir.path());
    for (const char *sub : {"Data", "Dbsi", "Shells", "Solving", "System", "Export"})
        d.mkpath(QString::fromLatin1(sub));
}

QString TestFolder::path(const QString &relative) const
{
    return m_dir.path() + QLatin1Char('/') + relative;
}

QString builtShellPath(const QString &suffix)
{
    return QString::fromUtf8(PROGRAM_DIR "/Shells/Shell (YE 2.2).") + suffix;
}

void TestFolder::addShell(const QString &suffix)
{
    // QFile::copy does not overwrite an existing file and returns false on failure, which is
    // ignored here.
    QFile::copy(builtShellPath(suffix), path(QStringLiteral("Shells/Shell (YE 2.2).") + suffix));
}

void TestFolder::write(const QString &relative, const QByteArray &bytes) const
{
    // Parent folders are made first, so a relative path may name subfolders that do not exist yet.
    QDir().mkpath(QFileInfo(path(relative)).path());
    QFile f(path(relative));
    // A file that cannot be opened is left unwritten, with no report.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray TestFolder::read(const QString &relative) const
{
    QFile f(path(relative));
    // A missing or unreadable file gives the same empty array as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool TestFolder::exists(const QString &relative) const
{
    return QFileInfo::exists(path(relative));
}

ShellTables builtShell(const QString &suffix)
{
    const Result<ShellTables> r = LoadLanguageShell(builtShellPath(suffix), suffix);
    // A shell that fails to load gives empty tables rather than an error.
    return r ? *r : ShellTables{};
}

ShellTables builtEnglishShell()
{
    return builtShell(QStringLiteral("eng"));
}
