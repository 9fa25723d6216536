// Writing and reading database workbooks of the largest size a database
// takes (1000 records of type 2, every parameter filled).

#include "dbsi/dbsiexport.h"
#include "dbsi/dbsiimport.h"
#include "task/taskimport.h"

#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

DbsiDatabase largeDatabase()
{
    DbsiDatabase db;
    db.Header.LocalizationMode = 3;
    db.Header.TaskType = 2;
    db.Header.DbsiKind = 1;
    db.Header.Code = QStringLiteral("001");
    db.Header.MoneyUnit = QStringLiteral("USD");
    db.Header.TimeUnit = QStringLiteral("month");
    for (int i = 0; i < kDbsiMaxRecords; ++i) {
        DbsiRecord r;
        r.Description = QStringLiteral("Object number %1 of the large database").arg(i);
        r.Cost = 1000.5 + i;
        r.Income = 17.25 + i / 7.0;
        r.Stock = i % 50;
        db.Records << r;
        DbsiDistribution d;
        d.Kind = 5;
        for (int p = 0; p < kDistributionParameters; ++p)
            d.Parameters[p] = p + i / 3.0;
        db.Distributions << d;
    }
    db.Header.RecordCount = kDbsiMaxRecords;
    return db;
}

void BM_WriteDatabaseWorkbook(benchmark::State &state)
{
    const DbsiDatabase db = largeDatabase();
    const ShellTables shell;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("db.xlsx"));
    for (auto _ : state) {
        const Status saved = buildDbsiWorkbook(db, shell, QLatin1Char(',')).save(path);
        benchmark::DoNotOptimize(saved);
    }
}
BENCHMARK(BM_WriteDatabaseWorkbook)->Unit(benchmark::kMillisecond);

void BM_ImportDatabaseWorkbook(benchmark::State &state)
{
    const DbsiDatabase db = largeDatabase();
    const ShellTables shell;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("db.xlsx"));
    if (!buildDbsiWorkbook(db, shell, QLatin1Char(',')).save(path)) {
        state.SkipWithError("the workbook could not be written");
        return;
    }
    DbsiDatabase working;
    working.Header = db.Header;
    DbsiImportContext ctx;
    ctx.LocalizationMode = 12;
    ctx.ModeCode = QStringLiteral("5");
    for (auto _ : state) {
        const Result<DbsiImport> r = importDbsiFromWorkbook(path, working, ctx, shell);
        if (!r) {
            state.SkipWithError("the workbook was refused");
            break;
        }
        benchmark::DoNotOptimize(r->db.Records.size());
    }
}
BENCHMARK(BM_ImportDatabaseWorkbook)->Unit(benchmark::kMillisecond);

// Workbooks far beyond any task or database workbook, refused by the database
// import (second argument 0) or the task import (1): a sheet unpacking to
// 250 MB of blanks, a 200 MB text, a million rows, a 2,000-character cell
// text, an .ods row of 1,000 values standing 100,000 times
// (tests/support/ceilingworkbook.py). Run one at a time under
// /usr/bin/time -v to see the peak memory of a refusal.
void BM_RefuseWorkbookBeyondTheCeiling(benchmark::State &state)
{
    static const char *kinds[] = {"blanks", "longtext", "rows", "celltext", "odsrepeat"};
    const char *kind = kinds[state.range(0)];
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(kind) + QStringLiteral(".xlsx"));
    QProcess make;
    make.start(QStringLiteral("python3"),
               {QStringLiteral(SOURCE_DIR "/tests/support/ceilingworkbook.py"), path, QLatin1String(kind)});
    if (!make.waitForFinished(300000) || make.exitCode() != 0) {
        state.SkipWithError("python3 could not make the workbook");
        return;
    }
    const ShellTables shell;
    DbsiDatabase working;
    working.Header.TaskType = 2;
    DbsiImportContext dbContext;
    dbContext.ModeCode = QStringLiteral("5");
    TaskImportContext taskContext;
    taskContext.ModeCode = QStringLiteral("5");
    for (auto _ : state) {
        const bool taken = state.range(1) == 0 ? importDbsiFromWorkbook(path, working, dbContext, shell).ok()
                                               : importTaskFromWorkbook(path, taskContext, shell).ok();
        if (taken) {
            state.SkipWithError("the workbook was taken");
            break;
        }
    }
    state.SetLabel(kind);
}
BENCHMARK(BM_RefuseWorkbookBeyondTheCeiling)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace
