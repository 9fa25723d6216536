// Runs the optimization module headless on a program folder: every input in
// "Solving" (or one task) with the given scheme parameters; prints each
// task's outcome with its plans (quantity:sale variant per type). The benchmarks and comparisons with other solvers use it.
// The variants of a task are solved on --threads threads (default: one per
// core); the result files are the same for any count. --at stamps the results
// with a fixed time (yyyy-MM-ddTHH:mm:ss) instead of the clock, so that the
// files of two runs can be compared byte for byte.
//
// usage: solve PROGRAM_DIR [--task CODE] [--omega W] [--sparseness K]
//                          [--limit L] [--stop C] [--shell SUFFIX] [--threads N]
//                          [--at TIME] [--verbose]

#include "frame/heappolicy.h"
#include "frame/paths.h"
#include "frame/shelltexts.h"
#include "frame/startup.h"
#include "frame/textslot.h"
#include "frame/workerpool.h"
#include "solving/optimizationrun.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <charconv>
#include <cstdio>
#include <string>

namespace {

class PrintingObserver : public OptimizationRunObserver {
public:
    explicit PrintingObserver(bool verbose) : m_verbose(verbose) {}
    void showLine(RunLine line, const QString &text) override
    {
        if (text.isEmpty())
            return;
        if (m_verbose || line == RunLine::Error)
            std::fprintf(stderr, "  %s\n", qPrintable(text));
    }

private:
    bool m_verbose;
};

int usage()
{
    std::fprintf(stderr, "usage: solve PROGRAM_DIR [--task CODE] [--omega W] [--sparseness K] [--limit L] "
                         "[--stop C] [--shell SUFFIX] [--threads N] [--at yyyy-MM-ddTHH:mm:ss] [--verbose]\n");
    return 2;
}

QStringList systemInfoLines(const QString &programDir)
{
    QStringList lines = {QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?")};
    QFile f(programPath(programDir, QStringLiteral("System/Info")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    QStringList all;
    QTextStream in(&f);
    while (!in.atEnd())
        all << in.readLine();
    return {all.value(1).trimmed(), all.value(3).trimmed(), all.value(5).trimmed()};
}

const char *kindName(TaskOutcomeKind k)
{
    switch (k) {
    case TaskOutcomeKind::Solved:
        return "solved";
    case TaskOutcomeKind::ValidationFailed:
        return "refused";
    case TaskOutcomeKind::SolverStopped:
        return "stopped";
    case TaskOutcomeKind::NotRead:
        return "not read";
    case TaskOutcomeKind::Cancelled:
        return "cancelled";
    }
    return "?";
}

// One line per variant: " quantity:saleVariant" per type.
void printPlan(int v, const QList<PlanItem> &items)
{
    std::string line = "\tvariant " + std::to_string(v + 1) + ':';
    char number[16];
    for (const PlanItem &i : items) {
        line += ' ';
        line.append(number, std::to_chars(number, number + sizeof number, i.Quantity).ptr);
        line += ':';
        line.append(number, std::to_chars(number, number + sizeof number, i.SaleVariantNo).ptr);
    }
    line += '\n';
    std::fputs(line.c_str(), stdout);
}

} // namespace

int main(int argc, char **argv)
{
    keepFreedMemoryForReuse();
    QCoreApplication app(argc, argv);
    // Every file's texts pass Windows-1251: nothing is read or written without its converter.
    if (!cp1251::available()) {
        std::fprintf(stderr, "solve: %s\n", qPrintable(noCodePageMessage()));
        return 1;
    }
    const QStringList args = app.arguments();
    // An option in place of the folder (--help) is not taken for a folder name.
    if (args.size() < 2 || args[1].startsWith(QLatin1Char('-')))
        return usage();
    OptimizationRunSettings s;
    s.ProgramDir = QDir(args[1]).absolutePath();
    QString shellSuffix = QStringLiteral("eng");
    bool verbose = false;
    for (int i = 2; i < args.size(); ++i) {
        const QString a = args[i];
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        if (a == QStringLiteral("--verbose")) {
            verbose = true;
        } else if (!hasValue) {
            return usage();
        } else if (a == QStringLiteral("--task")) {
            s.BatchMode = false;
            s.RunTaskCode = args[++i];
        } else if (a == QStringLiteral("--omega")) {
            s.Scheme.RelaxationCoefficient = args[++i].toDouble(&ok);
        } else if (a == QStringLiteral("--sparseness")) {
            s.Scheme.CheckSparseness = args[++i].toInt(&ok);
        } else if (a == QStringLiteral("--limit")) {
            s.Scheme.IterationLimit = args[++i].toInt(&ok);
        } else if (a == QStringLiteral("--stop")) {
            s.Scheme.StopCriterion = args[++i].toDouble(&ok);
        } else if (a == QStringLiteral("--shell")) {
            shellSuffix = args[++i];
        } else if (a == QStringLiteral("--threads")) {
            s.Threads = args[++i].toInt(&ok);
            ok = ok && s.Threads >= 1;
        } else if (a == QStringLiteral("--at")) {
            const QDateTime at = QDateTime::fromString(args[++i], Qt::ISODate);
            ok = at.isValid();
            s.Now = [at] { return at; };
        } else {
            return usage();
        }
        if (!ok)
            return usage();
    }
    // The workers start while the inputs are read.
    WorkerPool::shared().reserve(optimizationThreadCount(s.Threads));
    ShellTables shell;
    const QString shellPath = programPath(s.ProgramDir, QStringLiteral("Shells/") + kShellFilePrefix + shellSuffix);
    const Result<ShellTables> loaded = LoadLanguageShell(shellPath, shellSuffix);
    if (loaded)
        shell = *loaded;
    else
        std::fprintf(stderr, "solve: no shell %s (%s); messages carry numbers only\n", qPrintable(shellPath),
                     qPrintable(loaded.message()));
    s.Shell = &shell;
    s.DecimalSeparator = QLatin1Char('.');
    s.RunMessagePrefix = shell.text(221);
    s.SystemInfoLines = systemInfoLines(s.ProgramDir);
    if (s.BatchMode) {
        s.RunFileNames = batchInputFiles(s.ProgramDir);
        if (s.RunFileNames.isEmpty()) {
            std::fprintf(stderr, "solve: no input files in %s/Solving\n", qPrintable(s.ProgramDir));
            return 1;
        }
    }

    PrintingObserver observer(verbose);
    QElapsedTimer timer;
    timer.start();
    const QList<TaskOutcome> outcomes = runOptimization(s, &observer);
    int failures = 0;
    for (const TaskOutcome &o : outcomes) {
        QString cycles;
        for (qint32 c : o.Result.OptimizationCycles)
            cycles += (cycles.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(c);
        std::printf("%s\t%s\tvariants=%d\ttypes=%d\tsweeps=%s\tresult=%s\t%s\n", qPrintable(o.Code), kindName(o.Kind),
                    o.VariantCount, o.TypeCount, qPrintable(cycles), o.ResultWritten ? "written" : "not written",
                    qPrintable(o.Message));
        for (int v = 0; v < o.Result.VariantPlans.size(); ++v)
            printPlan(v, o.Result.VariantPlans[v]);
        if (o.Kind != TaskOutcomeKind::Solved || !o.ResultWritten)
            ++failures;
    }
    std::printf("tasks=%lld\tfailed=%d\tthreads=%d\tms=%lld\n", qint64(outcomes.size()), failures,
                optimizationThreadCount(s.Threads), qint64(timer.elapsed()));
    return failures == 0 ? 0 : 1;
}
