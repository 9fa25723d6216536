// Replays the fuzz corpus (fuzz/corpus/<target>/: good files, broken files
// and every file a fuzz run once found) through the readers' fuzz entries,
// so each fault found stays fixed in every build, sanitizers or not. Every
// file also goes through every other reader: a file of one kind is a foreign
// file to all the others.

#include "fuzz/targets.h"

#include "dbsi/dbsifile.h"
#include "dbsi/workbook.h"
#include "frame/protocolfile.h"
#include "solving/resultfile.h"
#include "stats/statisticsfile.h"
#include "task/taskworkbooklayout.h"
#include "tests/support/dbsifixtures.h"
#include "tests/support/rawimage.h"
#include "tests/support/taskfixtures.h"
#include "tests/support/testfolder.h"
#include "tests/support/workbookcheck.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList corpus(const char *target)
{
    const QDir dir(QStringLiteral(FUZZ_CORPUS_DIR "/") + QLatin1String(target));
    QStringList files;
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

void run(fuzz::Target target, const QByteArray &bytes)
{
    target(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
}

} // namespace

TEST(FuzzCorpus, EveryTargetHasGoodAndBrokenFiles)
{
    for (const fuzz::NamedTarget &t : fuzz::kTargets)
        EXPECT_GE(corpus(t.name).size(), 2) << t.name;
}

TEST(FuzzCorpus, EveryFileGoesThroughEveryReader)
{
    for (const fuzz::NamedTarget &own : fuzz::kTargets)
        for (const QString &file : corpus(own.name)) {
            SCOPED_TRACE(file.toStdString());
            const QByteArray bytes = contents(file);
            for (const fuzz::NamedTarget &t : fuzz::kTargets)
                run(t.run, bytes);
        }
}

// Writes the seed corpus of good and broken files into $FUZZ_SEED_DIR (run
// with --gtest_also_run_disabled_tests when a file format changes; the files
// are kept in fuzz/corpus/).
TEST(FuzzCorpus, DISABLED_WriteSeeds)
{
    const QString out = qEnvironmentVariable("FUZZ_SEED_DIR");
    ASSERT_FALSE(out.isEmpty());
    const auto put = [&](const char *target, const QString &name, const QByteArray &bytes) {
        QDir().mkpath(out + QLatin1Char('/') + QLatin1String(target));
        QFile f(out + QLatin1Char('/') + QLatin1String(target) + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const auto half = [](const QByteArray &b) { return b.left(b.size() / 2); };

    for (const char *suffix : {"eng", "rus"}) {
        const QByteArray shell = contents(builtShellPath(QLatin1String(suffix)));
        ASSERT_FALSE(shell.isEmpty());
        put("shell", QStringLiteral("good.") + QLatin1String(suffix), shell);
        put("shell", QStringLiteral("half.") + QLatin1String(suffix), half(shell));
    }

    QList<TaskProtocolRecord> protocol;
    TestFolder folder;
    const QString python = systemPython();
    for (int type = 1; type <= 7; ++type) {
        TaskFixture fixture = makeTaskFixture(type);
        ASSERT_EQ(saveTaskFixture(folder, fixture, protocol, QStringLiteral("eng")), QString());
        const QString code = fixture.Task.Header.TaskCode;
        const QByteArray task = folder.read(QStringLiteral("Data/ye_") + code + QStringLiteral(".dat"));
        const QByteArray input = folder.read(QStringLiteral("Data/ye_") + code + QStringLiteral("_in.dat"));
        const QString n = QString::number(type);
        put("taskfile", QStringLiteral("good_t") + n, task);
        put("taskfile", QStringLiteral("rounding9_t") + n, RawImage(task).setInt32(120, 9));
        put("solverinput", QStringLiteral("good_t") + n, input);
        put("solverinput", QStringLiteral("cut_t") + n, input.chopped(30));

        // Another task's file as the task wizard imports it.
        put("taskimport", QStringLiteral("good_t") + n, task);
        put("taskimport", QStringLiteral("cut_t") + n, task.chopped(30));
        put("taskimport", QStringLiteral("saleterm_huge_t") + n, RawImage(task).setReal(176, 1e308));

        // The task workbook of the task as the export lays it out.
        Workbook book(QLatin1Char(','));
        for (const char *name : {"Passport", "Variants", "Types"})
            book.addSheet(QLatin1String(name));
        for (const TaskWorkbookCell &c : taskWorkbookValueCells(fixture.Task, QStringLiteral("5"), QLatin1Char(','))) {
            CellBlock &block = book.sheet(c.Sheet).cells;
            while (block.size() <= c.Row)
                block.append(QStringList());
            while (block[c.Row].size() <= c.Column)
                block[c.Row].append(QString());
            block[c.Row][c.Column] = c.Text;
        }
        book.sheet(0).format(CellRange{0, 1, 4, 1}, CellFormat::makeText());
        const QString bookPath = folder.path(QStringLiteral("Export/task") + n + QStringLiteral(".xlsx"));
        ASSERT_TRUE(book.save(bookPath).ok());
        const QByteArray xlsx = contents(bookPath);
        put("taskworkbook", QStringLiteral("good_t") + n + QStringLiteral(".xlsx"), xlsx);
        put("taskworkbook", QStringLiteral("half_t") + n + QStringLiteral(".xlsx"), half(xlsx));
        if (!python.isEmpty()) {
            const QString other = folder.path(QStringLiteral("Export/openpyxl") + n + QStringLiteral(".xlsx"));
            ASSERT_TRUE(resaveWithOpenpyxl(python, bookPath, other));
            put("taskworkbook", QStringLiteral("openpyxl_t") + n + QStringLiteral(".xlsx"), contents(other));
            const QString cell = QStringLiteral("B%1").arg(passportRow(type, 0, PassportField::TypeCount) + 1);
            if (passportRow(type, 0, PassportField::TypeCount) >= 0
                && replaceXlsxCell(python, bookPath, QStringLiteral("xl/worksheets/sheet1.xml"), cell,
                                   QStringLiteral("<c r=\"%1\"><v>2abc</v></c>").arg(cell)))
                put("taskworkbook", QStringLiteral("typecount_2abc_t") + n + QStringLiteral(".xlsx"), contents(bookPath));
        }

        // The files of the task's views: task, database, supplement, result.
        SolverResultFile solved;
        solved.Header.StatusText = blankStatusText();
        solved.Header.Completed = 1;
        for (int v = 0; v < fixture.Task.Header.VariantCount; ++v) {
            solved.OptimizationCycles << 7;
            QList<PlanItem> items;
            for (int k = 0; k < fixture.Task.Header.TypeCount; ++k)
                items << PlanItem{k + 1, 1 + (k + v) % 2, 1};
            solved.VariantPlans << items;
        }
        const QByteArray out = encodeSolverResult(solved, fixture.Task.Header.TypeCount, fixture.Task.Header.VariantCount);
        const QByteArray db = buildDbsiFile(fixture.Database);
        const QByteArray sup = fixture.HasSupplement
                                   ? buildDbsiSupplementFile(fixture.Supplement, revenueVariantCounts(fixture.Database))
                                   : QByteArray();
        const QByteArray sep(fuzz::kFileSeparator);
        put("viewfiles", QStringLiteral("good_t") + n, task + sep + db + sep + sup + sep + out);
        put("viewfiles", QStringLiteral("cut_result_t") + n, task + sep + db + sep + sup + sep + out.chopped(9));
        put("viewfiles", QStringLiteral("no_database_t") + n, task + sep + sep + sup + sep + out);
        put("viewfiles", QStringLiteral("plan_beyond_t") + n,
            task + sep + db + sep + sup + sep + RawImage(out).setInt32(kSolverResultHeaderSize + 4 * fixture.Task.Header.VariantCount, 999).data());
    }
    const QByteArray ptl = encodeTaskProtocol(protocol);
    put("protocol", QStringLiteral("good"), ptl);
    put("protocol", QStringLiteral("status77"), RawImage(ptl).setInt32(kProtocolHeaderSize + 4 + 7 + 101, 77));
    put("protocol", QStringLiteral("count_beyond"), RawImage(ptl).setInt32(28, 1000));

    put("configuration", QStringLiteral("good"), QByteArray("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n4.2.1\n"));
    put("configuration", QStringLiteral("binary"), QByteArray("\0\xff\r\r\n\x01", 6).repeated(20));

    for (int type = 1; type <= 7; ++type) {
        const QByteArray db = buildDbsiFile(dbsifix::database(type, 3, type % 2));
        put("database", QStringLiteral("good_t%1").arg(type), db);
        put("database", QStringLiteral("cut_t%1").arg(type), db.chopped(3));
    }
    put("database", QStringLiteral("nan_cost_t1"),
        RawImage(buildDbsiFile(dbsifix::database(1, 2, 1))).setReal(kDbsiHeaderSize + 56, std::nan("")));

    const DbsiDatabase db4 = dbsifix::database(4, 4);
    const QList<qint32> shape = revenueVariantCounts(db4);
    QByteArray shapeBytes(1, char(shape.size()));
    for (qint32 n : shape)
        shapeBytes += char(n + 1);
    const QByteArray sup = buildDbsiSupplementFile(dbsifix::supplement(db4), shape);
    put("supplement", QStringLiteral("good"), shapeBytes + sup);
    put("supplement", QStringLiteral("cut"), shapeBytes + sup.chopped(5));
    put("supplement", QStringLiteral("point_count_1"), shapeBytes + RawImage(sup).setInt32(kDbsiSupplementHeaderSize, 1).data());

    SolverResultFile result;
    result.Header.SystemInfo1 = QStringLiteral("identity");
    result.Header.StatusText = blankStatusText();
    result.Header.Completed = 1;
    result.OptimizationCycles = {10, 12};
    result.VariantPlans = {{{1, 2, 0}, {2, 1, 1}, {0, 0, 0}}, {{2, 4, 0}, {0, 0, 0}, {0, 0, 0}}};
    const QByteArray res = encodeSolverResult(result, 3, 2);
    put("resultfile", QStringLiteral("good"), QByteArray("\x05\x04", 2) + res);
    put("resultfile", QStringLiteral("other_counts"), QByteArray("\x07\x03", 2) + res);
    put("resultfile", QStringLiteral("completed_7"), QByteArray("\x05\x04", 2) + RawImage(res).setInt32(428, 7).data());
    put("resultfile", QStringLiteral("type_no_9"), QByteArray("\x05\x04", 2) + RawImage(res).setInt32(480, 9).data());

    StatisticsFile stat;
    stat.Header.SimulationCycles = 1000;
    stat.Header.MoneyUnit = QStringLiteral("RUB");
    for (int v = 1; v <= 3; ++v) {
        VariantStatistics s;
        s.VariantNo = 4 - v;
        s.ExpectedIncome = 100.0 / v;
        stat.Variants << s;
        stat.Quantiles << RiskQuantiles{};
    }
    const QByteArray st = encodeStatisticsFile(stat);
    put("statistics", QStringLiteral("good"), QByteArray(1, char(4)) + st);
    put("statistics", QStringLiteral("cycles_0"), QByteArray(1, char(4)) + RawImage(st).setInt32(0, 0).data());
    put("statistics", QStringLiteral("repeated_variant"), QByteArray(1, char(4)) + RawImage(st).setInt32(92, 2).data());
    put("statistics", QStringLiteral("same_parameters_5"), QByteArray(1, char(4)) + RawImage(st).setInt32(4, 5).data());

    Workbook wb(QLatin1Char(','));
    wb.addSheet(QStringLiteral("Passport")).cells = {{QStringLiteral("Code"), QStringLiteral("007")},
                                                      {QStringLiteral("Cost"), QStringLiteral("12,5")}};
    wb.addSheet(QStringLiteral("Records")).cells = {{QStringLiteral("1"), QStringLiteral("Flat"), QStringLiteral("1000")}};
    const QString path = folder.path(QStringLiteral("Export/seed.xlsx"));
    ASSERT_TRUE(wb.save(path).ok());
    const QByteArray xlsx = contents(path);
    put("workbook", QStringLiteral("good.xlsx"), xlsx);
    put("workbook", QStringLiteral("half.xlsx"), half(xlsx));
    put("workbook", QStringLiteral("stored_truncated_sheet.xlsx"),
        storedZip({{"[Content_Types].xml", "<?xml version=\"1.0\"?><Types/>"}, {"xl/workbook.xml", "<workbook><sheets"}}));
}
