// Builds the statistics file of a solved task in a program folder, as the
// statistics builder window does, replacing an existing file without asking.
// Prints the elapsed time; exits non-zero with the message when refused.
//
// usage: stats PROGRAM_DIR --task CODE --cycles N [--threads K] [--same 0|1] [--shell SUFFIX]

#include "frame/heappolicy.h"
#include "frame/paths.h"
#include "frame/shelltexts.h"
#include "frame/startup.h"
#include "frame/textslot.h"
#include "frame/workerpool.h"
#include "stats/statisticsbuilder.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {
int usage()
{
    std::fprintf(stderr,
                 "usage: stats PROGRAM_DIR --task CODE --cycles N [--threads K] [--same 0|1] [--shell SUFFIX]\n");
    return 2;
}
} // namespace

int main(int argc, char **argv)
{
    keepFreedMemoryForReuse();
    QCoreApplication app(argc, argv);
    // Every file's texts pass Windows-1251: nothing is read or written without its converter.
    if (!cp1251::available()) {
        std::fprintf(stderr, "stats: %s\n", qPrintable(noCodePageMessage()));
        return 1;
    }
    const QStringList args = app.arguments();
    // An option in place of the folder (--help) is not taken for a folder name.
    if (args.size() < 2 || args[1].startsWith(QLatin1Char('-')))
        return usage();
    const QString programDir = QDir(args[1]).absolutePath();
    QString code, cycles, shellSuffix = QStringLiteral("eng");
    int threads = 0;
    int same = 1;
    for (int i = 2; i < args.size(); ++i) {
        if (i + 1 >= args.size())
            return usage();
        const QString a = args[i], v = args[++i];
        bool ok = true;
        if (a == QStringLiteral("--task"))
            code = v;
        else if (a == QStringLiteral("--cycles"))
            cycles = v;
        else if (a == QStringLiteral("--threads"))
            threads = v.toInt(&ok);
        else if (a == QStringLiteral("--same"))
            same = v.toInt(&ok);
        else if (a == QStringLiteral("--shell"))
            shellSuffix = v;
        else
            return usage();
        if (!ok || threads < 0 || (same != 0 && same != 1))
            return usage();
    }
    if (code.isEmpty() || cycles.isEmpty())
        return usage();
    // The builder's helpers start while the inputs are read.
    WorkerPool::shared().reserve(WorkerPool::threadsFor(threads) - 1);
    ShellTables shell;
    const QString shellPath = programPath(programDir, QStringLiteral("Shells/") + kShellFilePrefix + shellSuffix);
    const Result<ShellTables> loaded = LoadLanguageShell(shellPath, shellSuffix);
    if (loaded)
        shell = *loaded;
    else
        std::fprintf(stderr, "stats: no shell %s (%s); messages carry numbers only\n", qPrintable(shellPath),
                     qPrintable(loaded.message()));

    const auto accepted = checkStatisticsRequest(programDir, shellSuffix, code, cycles, same, shell);
    if (!accepted) {
        const QString m = accepted.message().isEmpty() ? QStringLiteral("the number of cycles is not a whole number")
                                                       : accepted.message();
        std::fprintf(stderr, "stats: %s\n", qPrintable(m));
        return 1;
    }
    const AcceptedRequest &check = *accepted;
    const auto run = runStatistics(check.Request, threads, shell);
    if (!run) {
        std::fprintf(stderr, "stats: %s\n", qPrintable(run.message()));
        return 1;
    }
    std::printf("%s\tvariants=%lld\tcycles=%d\telapsed=%s\tms=%lld\n", qPrintable(check.Request.TaskCode),
                qint64(run->File.Variants.size()), check.Request.Cycles, qPrintable(run->File.Header.ElapsedTime),
                run->ElapsedMs);
    return 0;
}
