// Compiles the readable shell sources (shells/<lang>/*.txt, their lines as
// frame/shellsource.h describes them) into a binary language shell file.
//
// usage: mkshell OUTPUT russian|plain SOURCE...

#include "frame/shellsource.h"
#include "frame/shelltexts.h"
#include "frame/startup.h"
#include "frame/textslot.h"

#include <QFile>

#include <cstdio>

static int failed(const QString &msg)
{
    std::fprintf(stderr, "mkshell: %s\n", qPrintable(msg));
    return 1;
}

int main(int argc, char **argv)
{
    if (argc < 4)
        return failed(QStringLiteral("usage: mkshell OUTPUT russian|plain SOURCE..."));
    const QString out = QString::fromLocal8Bit(argv[1]);
    const bool russian = QString::fromLatin1(argv[2]) == QStringLiteral("russian");
    QStringList paths;
    for (int a = 3; a < argc; ++a)
        paths << QString::fromLocal8Bit(argv[a]);
    // The shell's texts are written in Windows-1251: without its converter
    // they would lose every character beyond ASCII.
    if (!cp1251::available())
        return failed(noCodePageMessage());
    const Result<ShellTables> shell = readShellSources(paths);
    if (!shell)
        return failed(shell.message());
    QFile f(out);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return failed(out + QStringLiteral(": cannot be written"));
    f.write(buildLanguageShell(*shell, russian));
    return 0;
}
