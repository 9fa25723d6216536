#include "tests/support/solvedtasks.h"

#include "solving/optimizationrun.h"
#include "solving/resultimport.h"
#include "tests/support/testfolder.h"

QString solveTaskFixture(const TestFolder &folder, TaskFixture &fixture, QList<TaskProtocolRecord> &protocol,
                         const ShellTables &shell, const QString &languageSuffix)
{
    const QString saved = saveTaskFixture(folder, fixture, protocol, languageSuffix);
    if (!saved.isEmpty())
        return saved;
    const QString code = fixture.Task.Header.TaskCode;
    const QString input = QStringLiteral("ye_") + code + QStringLiteral("_in.dat");
    folder.write(QStringLiteral("Solving/") + input, folder.read(QStringLiteral("Data/") + input));

    OptimizationRunSettings s;
    s.ProgramDir = folder.dir();
    s.Shell = &shell;
    s.DecimalSeparator = QLatin1Char(',');
    s.BatchMode = false;
    s.RunTaskCode = code;
    s.SystemInfoLines = {QStringLiteral("Orvix test"), QStringLiteral("line two"), QStringLiteral("line three")};
    s.RunMessagePrefix = shell.text(221);
    const QList<TaskOutcome> out = runOptimization(s, nullptr);
    if (out.size() != 1 || !out[0].ResultWritten)
        return QStringLiteral("no result written for ") + code;

    const ResultImportContext ctx = currentImportContext(folder.dir(), languageSuffix, &shell);
    const ImportOutcome loaded = importResultAfterRun(ctx, protocol, code);
    if (loaded.status != ImportStatus::Loaded)
        return QStringLiteral("result not loaded: ") + loaded.message;
    // The protocol on disk as the program saves it after loading the result.
    folder.write(kTaskProtocolPath, encodeTaskProtocol(protocol));
    return QString();
}

QString prepareSolvedProgramFolder(TestFolder &folder, const ShellTables &shell, const QString &languageSuffix)
{
    folder.addShell(languageSuffix);
    folder.write(QStringLiteral("System/Config"), QByteArray("\n").repeated(15) + "5\n");
    QList<TaskProtocolRecord> protocol;
    for (int type : {2, 3}) {
        TaskFixture f = makeTaskFixture(type);
        if (const QString error = solveTaskFixture(folder, f, protocol, shell, languageSuffix); !error.isEmpty())
            return error;
    }
    return {};
}
