// Reading and writing the largest databases: 1000 records of TaskType 7 with
// ten table points each, and TaskType 4 with ten revenue variants and a full
// supplement.
#include "dbsi/dbsifile.h"
#include "dbsi/dbsinames.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Builds a type-7 database with kDbsiMaxRecords records. TablePoints runs parallel to Records:
// exactly one list of kMaxTablePoints points is appended per record, so index r of both lists
// belongs to the same record.
DbsiDatabase largest7()
{
    DbsiDatabase db;
    db.Header.TaskType = 7;
    db.Header.LocalizationMode = 12;
    db.Header.Code = QStringLiteral("001");
    db.Header.Name = QStringLiteral("Benchmark");
    for (int r = 0; r < kDbsiMaxRecords; ++r) {
        // The description and the second value both grow with r, so no two records are alike and
        // the descriptions differ in length as r gains digits.
        db.Records.append(DbsiRecord{QStringLiteral("Type %1 with a longer description").arg(r), 100.0 + r, 5.0, 0, {}, 10});
        QList<TablePoint> pts;
        // Each point's second value is (i + 1) / 10. With ten points this runs 0.1, 0.2, … up to
        // 1.0 at i = 9.
        for (int i = 0; i < kMaxTablePoints; ++i)
            pts.append(TablePoint{double(i), (i + 1) / 10.0});
        db.TablePoints.append(pts);
    }
    return db;
}

// Fills the supplement through the out parameter. Its SaleTimePoints stays parallel to
// Type4Records and RevenueVariants: one entry per record, and each entry holds one table per
// revenue variant.
DbsiDatabase largest4(DbsiSupplement &sup)
{
    DbsiDatabase db;
    db.Header.TaskType = 4;
    db.Header.LocalizationMode = 12;
    db.Header.Code = QStringLiteral("001");
    sup.Header.Cipher = QStringLiteral("40_001");
    sup.Header.SupplementCode = QStringLiteral("01");
    for (int r = 0; r < kDbsiMaxRecords; ++r) {
        // The kMaxRevenueVariants passed in the record equals the number of variants the inner
        // loop appends. This keeps the record's count and its variant list consistent.
        db.Type4Records.append(DbsiType4Record{QStringLiteral("Type %1").arg(r), 100.0 + r, 1.5, kMaxRevenueVariants, 0, {}});
        QList<RevenueVariant> rv;
        // Collects one table of points per revenue variant of this record. It becomes the record's
        // entry in the supplement.
        QList<QList<TablePoint>> st;
        for (int v = 0; v < kMaxRevenueVariants; ++v) {
            rv.append(RevenueVariant{150.0 + v, 0});
            QList<TablePoint> pts;
            for (int i = 0; i < kMaxTablePoints; ++i)
                pts.append(TablePoint{double(i), (i + 1) / 10.0});
            st.append(pts);
        }
        db.RevenueVariants.append(rv);
        sup.SaleTimePoints.append(st);
    }
    return db;
}

void BM_BuildType7(benchmark::State &state)
{
    // The database is built once, outside the timed loop, so only the encoding is measured.
    const DbsiDatabase db = largest7();
    for (auto _ : state)
        benchmark::DoNotOptimize(buildDbsiFile(db));
    // This extra build runs after the loop and is not timed. It only supplies the byte size that
    // the throughput counter multiplies by the iteration count.
    state.SetBytesProcessed(state.iterations() * buildDbsiFile(db).size());
}
BENCHMARK(BM_BuildType7);

void BM_ParseType7(benchmark::State &state)
{
    const QByteArray bytes = buildDbsiFile(largest7());
    // A default-constructed, empty shell is passed wherever the parser takes one.
    const ShellTables shell;
    for (auto _ : state) {
        const Result<DbsiDatabase> db = parseDbsiFile(bytes, shell);
        // A refused parse marks the run as errored instead of timing a failure path. The loop
        // still goes on.
        if (!db)
            state.SkipWithError("refused");
        benchmark::DoNotOptimize(db);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ParseType7);

void BM_SaveAndReadType7(benchmark::State &state)
{
    // Each iteration writes into this one temporary directory and reads back from it. The
    // directory is removed when the benchmark ends.
    QTemporaryDir dir;
    DbsiDatabase db = largest7();
    // The stem is computed once, from the same directory and language code that every write uses.
    const QString stem = dbsiFileStem(dir.path(), dbsiCipher(db.Header), QStringLiteral("eng"));
    const ShellTables shell;
    for (auto _ : state) {
        if (!WriteDbsiFile(dir.path(), QStringLiteral("eng"), db, {}, QStringLiteral("d")))
            state.SkipWithError("save failed");
        const Result<DbsiDatabase> back = ReadDbsiFile(stem, shell);
        if (!back)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(back);
    }
}
// Reported in milliseconds because each iteration includes file writing and reading.
BENCHMARK(BM_SaveAndReadType7)->Unit(benchmark::kMillisecond);

void BM_ParseType4WithSupplement(benchmark::State &state)
{
    DbsiSupplement sup;
    const DbsiDatabase src = largest4(sup);
    const QByteArray dbBytes = buildDbsiFile(src);
    // The supplement's encoding needs the revenue variant counts of its database, here taken from
    // the source database.
    const QByteArray supBytes = buildDbsiSupplementFile(sup, revenueVariantCounts(src));
    const ShellTables shell;
    for (auto _ : state) {
        const Result<DbsiDatabase> db = parseDbsiFile(dbBytes, shell);
        const Result<DbsiSupplement> s =
            parseDbsiSupplementFile(supBytes, db ? revenueVariantCounts(*db) : QList<qint32>(), shell);
        if (!db || !s)
            state.SkipWithError("refused");
        benchmark::DoNotOptimize(s);
    }
    // Throughput counts both files, the database and the supplement, per iteration.
    state.SetBytesProcessed(state.iterations() * (dbBytes.size() + supBytes.size()));
}
BENCHMARK(BM_ParseType4WithSupplement);

} // namespace
