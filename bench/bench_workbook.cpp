// Writing and reading database workbooks of the largest size a database
// takes (1000 records of type 2, every parameter filled).

#include "dbsi/dbsiexport.h"
#include "dbsi/dbsiimport.h"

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

} // namespace
