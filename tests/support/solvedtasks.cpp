/*
 * Prepares solved tasks for tests. solveTaskFixture saves a fixture, copies its input file from
 * Data into Solving, runs the optimization for that one task, imports the result and rewrites the
 * protocol file. The same protocol list is carried through the save, the import and the final
 * write. statisticsClassFixtures builds fixtures with distinct codes and with sale term and
 * payback settings varied per kind. prepareSolvedProgramFolder sets up the shell and config, then
 * solves the fixtures of types 2 and 3 in turn.
 */
#include "tests/support/solvedtasks.h"

#include "solving/optimizationrun.h"
#include "solving/resultimport.h"
#include "tests/support/testfolder.h"

QString solveTaskFixture(const TestFolder &folder, TaskFixture &fixture, QList<TaskProtocolRecord> &protocol,
                         const ShellTables &shell, const QString &languageSuffix)
{
    // An error text from saving is returned unchanged, and nothing is run.
    const QString saved = saveTaskFixture(folder, fixture, protocol, languageSuffix);
    if (!saved.isEmpty())
        return saved;
    const QString code = fixture.Task.Header.TaskCode;
    // The input file is named from the code: code ST2000 gives ye_ST2000_in.dat, copied from Data/
    // to Solving/.
    const QString input = QStringLiteral("ye_") + code + QStringLiteral("_in.dat");
    folder.write(QStringLiteral("Solving/") + input, folder.read(QStringLiteral("Data/") + input));

    OptimizationRunSettings s;
    s.ProgramDir = folder.dir();
    s.Shell = &shell;
    // The run uses a comma as its decimal separator and is not in batch mode.
    s.DecimalSeparator = QLatin1Char(',');
    s.BatchMode = false;
    s.RunTaskCode = code;
    s.SystemInfoLines = {QStringLiteral("Orvix test"), QStringLiteral("line two"), QStringLiteral("line three")};
    s.RunMessagePrefix = shell.text(221);
    const QList<TaskOutcome> out = runOptimization(s, nullptr);
    // Success needs exactly one outcome with ResultWritten set. No outcome, or more than one, also
    // returns the code in the message.
    if (out.size() != 1 || !out[0].ResultWritten)
        return QStringLiteral("no result written for ") + code;

    // The import uses the same folder, language suffix and shell as the run.
    const ResultImportContext ctx = currentImportContext(folder.dir(), languageSuffix, &shell);
    const ImportOutcome loaded = importResultAfterRun(ctx, protocol, code);
    if (loaded.status != ImportStatus::Loaded)
        return QStringLiteral("result not loaded: ") + loaded.message;
    // The protocol on disk as the program saves it after loading the result.
    folder.write(kTaskProtocolPath, encodeTaskProtocol(protocol));
    // An empty text means the task was solved and loaded.
    return QString();
}

QList<NamedFixture> statisticsClassFixtures()
{
    QList<NamedFixture> out;
    // The fixture is taken by value, so each entry owns its copy. Its code is set and statistics
    // are allowed before it is moved into the list.
    const auto add = [&out](const char *name, const QString &code, TaskFixture f) {
        f.Task.Header.TaskCode = code;
        f.Task.Header.StatisticsAllowed = 1;
        out << NamedFixture{name, std::move(f)};
    };
    add("risk variation, type 2", QStringLiteral("ST2000"), makeTaskFixture(2));
    add("risk variation, type 5", QStringLiteral("ST5000"), makeTaskFixture(5));
    {
        TaskFixture f = makeTaskFixture(7);
        TaskHeader &h = f.Task.Header;
        h.ExploitationVariant = 2; // the coefficient varies over the two variants
        // The payback coefficient spans 0.6 to 0.9 over two values.
        h.PaybackRangeMax = 0.9;
        h.PaybackRangeMin = 0.6;
        h.PaybackValueCount = 2;
        h.PaybackFixed = 9;
        add("delayed start, type 7", QStringLiteral("ST7200"), f);
    }
    // Types 3 and 4 each add four fixtures, so the list holds 3 + 2 × 4 = 11. Codes follow the
    // pattern: type 3 with markdown gives ST3010, and type 4 with payback variant 1 gives ST4100.
    for (int type : {3, 4}) {
        // Sold within a limited term, with and without the markdown of what is left.
        for (int markdown : {0, 1}) {
            TaskFixture f = makeTaskFixture(type);
            TaskHeader &h = f.Task.Header;
            h.SaleTermAccounting = 1;
            h.PaybackVariant = 0;
            h.MarkdownSale = markdown;
            h.SaleTerm = 10;
            // With payback variant 0, the payback range, the fixed value and the value count are
            // all zero.
            h.PaybackRangeMax = h.PaybackRangeMin = h.PaybackFixed = 0;
            h.PaybackValueCount = 0;
            for (TypeSelectionEx &s : f.Task.TypeSelectionsEx)
                s.Markdown = markdown ? 0.5 : 0;
            add(markdown ? "limited sale term with markdown" : "limited sale term",
                QStringLiteral("ST") + QString::number(type) + (markdown ? QStringLiteral("010") : QStringLiteral("000")),
                f);
        }
        // Payback of the invested sum: the coefficient varies, no sources owned at the start.
        {
            TaskFixture f = makeTaskFixture(type);
            TaskHeader &h = f.Task.Header;
            h.PaybackVariant = 1;
            // One payback value per variant. With a single variant, the range collapses to 0.8 at
            // both ends.
            h.PaybackValueCount = h.VariantCount;
            h.PaybackRangeMax = 0.8;
            h.PaybackRangeMin = h.VariantCount > 1 ? 0.6 : 0.8;
            h.PaybackFixed = 12;
            for (TypeSelectionEx &s : f.Task.TypeSelectionsEx)
                s.InitialCount = 0;
            add("payback of the investment", QStringLiteral("ST") + QString::number(type) + QStringLiteral("100"), f);
        }
        // Payback of the sources owned at the start: the period varies.
        {
            TaskFixture f = makeTaskFixture(type);
            TaskHeader &h = f.Task.Header;
            h.PaybackVariant = 2;
            h.PaybackValueCount = h.VariantCount;
            h.PaybackFixed = 0.5;
            // Only the first type selection owns units at the start, which needs TypeSelectionsEx
            // to be non-empty.
            f.Task.TypeSelectionsEx[0].InitialCount = 2;
            if (type == 3) { // what two units of goods A can pay back
                h.PaybackRangeMax = 24;
                h.PaybackRangeMin = 12;
                f.Task.InvestmentVariants = {{100, 0}, {60, 0}};
            } else { // two shares A
                // The period is fixed at 6, at both ends of the range.
                h.PaybackRangeMax = h.PaybackRangeMin = 6;
                f.Task.InvestmentVariants = {{1000, 0}};
            }
            add("payback of the initial stock", QStringLiteral("ST") + QString::number(type) + QStringLiteral("200"), f);
        }
    }
    return out;
}

QString prepareSolvedProgramFolder(TestFolder &folder, const ShellTables &shell, const QString &languageSuffix)
{
    folder.addShell(languageSuffix);
    // Fifteen empty lines, then 5, so the config's sixteenth line holds 5.
    folder.write(QStringLiteral("System/Config"), QByteArray("\n").repeated(15) + "5\n");
    QList<TaskProtocolRecord> protocol;
    // One protocol list is passed to both solves.
    for (int type : {2, 3}) {
        TaskFixture f = makeTaskFixture(type);
        // The first error stops the loop, so type 3 is not solved if type 2 fails.
        if (const QString error = solveTaskFixture(folder, f, protocol, shell, languageSuffix); !error.isEmpty())
            return error;
    }
    return {};
}
