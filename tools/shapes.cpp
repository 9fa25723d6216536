// Writes the largest tasks of the benchmarks into a program folder, to time
// the command-line tools as a user meets them:
//   shapes PROGRAM_DIR
// gives Solving/ye_WIDE01_in.dat and Solving/ye_DEEP01_in.dat (solve with
// "solve PROGRAM_DIR --task WIDE01") and the solved task SHAPES with its
// database in Data and Dbsi ("stats PROGRAM_DIR --task SHAPES --cycles 100000").

#include "frame/startup.h"
#include "frame/textslot.h"
#include "tools/taskshapes.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Every file's texts pass Windows-1251: nothing is written without its converter.
    if (!cp1251::available()) {
        std::fprintf(stderr, "shapes: %s\n", qPrintable(noCodePageMessage()));
        return 1;
    }
    const QStringList args = app.arguments();
    if (args.size() != 2 || args[1].startsWith(QLatin1Char('-'))) { // --help is no folder name
        std::fprintf(stderr, "usage: shapes PROGRAM_DIR\n");
        return 2;
    }
    const QString dir = QDir(args[1]).absolutePath();
    for (const Status &s : {writeSolverShape(dir, QStringLiteral("WIDE01"), wideSolverTask()),
                            writeSolverShape(dir, QStringLiteral("DEEP01"), deepSolverTask()),
                            writeStatisticsShape(dir, riskVariationStatisticsTask())})
        if (!s) {
            std::fprintf(stderr, "shapes: %s\n", qPrintable(s.message()));
            return 1;
        }
    return 0;
}
