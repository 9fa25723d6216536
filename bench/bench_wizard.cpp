// The database wizard's checks at their largest grids: 1000 record rows, and
// 1000 records x 10 revenue variants x 10 sale-time points.
#include "dbsi/wizardchecks.h"
#include "dbsi/wizardsubgrids.h"

#include <benchmark/benchmark.h>

// Fills the shell with 1100 distinct texts "#0" to "#1099", so each text the checks read below
// number 1100 is a distinct non-empty string.
static ShellTables benchShell()
{
    ShellTables s;
    for (int i = 0; i < 1100; ++i)
        s.texts << QStringLiteral("#%1").arg(i);
    return s;
}

static void BM_RecordGrid1000(benchmark::State &state)
{
    const ShellTables s = benchShell();
    RecordGridInput in;
    in.taskType = 1;
    in.dbsiKind = 1;
    in.threshold = 1.5;
    // All 1000 rows carry the same five cells after their number (r + 1), which gives the largest
    // record grid the wizard takes.
    for (int r = 0; r < 1000; ++r)
        in.rows << QStringList{QString::number(r + 1), "Flat", "100,25", "200,5", "12", ""};
    // The vocabulary is built once, outside the timed loop, so only the check and the read of the
    // grid are measured.
    const WizardVocabulary v = wizardVocabulary(s, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(checkRecordGrid(in, s, v).ok());
        benchmark::DoNotOptimize(readRecordGrid(in).size());
    }
}
BENCHMARK(BM_RecordGrid1000);

static void BM_SaleTimeGrid100k(benchmark::State &state)
{
    const ShellTables s = benchShell();
    QList<QStringList> rows;
    // 1000 records x 10 variants x 10 points gives 100,000 rows; point j of each variant takes the
    // value "0,j", except the last point, which takes "1".
    for (int r = 0; r < 1000; ++r)
        for (int v = 0; v < 10; ++v)
            for (int j = 0; j < 10; ++j)
                rows << QStringList{recordLabel(r, v + j), "", "", QString::number(v + 1), subLabel(j, 9),
                                    QString::number(j), j == 9 ? "1" : QStringLiteral("0,%1").arg(j)};
    // The point lists are sized ahead to the same 1000 x 10 x 10 shape as the rows, each point
    // default-built.
    QList<QList<QList<TablePoint>>> lists(1000, QList<QList<TablePoint>>(10, QList<TablePoint>(10)));
    for (auto _ : state)
        benchmark::DoNotOptimize(checkSaleTimeGrid(rows, QLatin1Char(','), lists, s).ok());
}
// One pass over 100,000 rows takes long enough that the time is shown in milliseconds.
BENCHMARK(BM_SaleTimeGrid100k)->Unit(benchmark::kMillisecond);
