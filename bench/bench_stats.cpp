// The statistics builder at its largest size: 16 investment variants of
// 100000 cycles each, simulated and sorted, on one thread and on every core.
// A risk-variation task (four types with normal, exponential, uniform and
// discrete yields, one draw per unit) and a piece-sale task (Poisson
// requests drawn as exponential intervals). The whole run as the builder
// window and the tool make it (files read, simulated, file written) on the
// statistics task of tools/taskshapes.h.

#include "frame/heappolicy.h"
#include "stats/statisticsbuilder.h"
#include "tools/taskshapes.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <thread>

namespace {

StatisticsInputs pieceSaleTask()
{
    StatisticsInputs in;
    TaskHeader &h = in.Task.Header;
    h.TaskCode = QStringLiteral("BENCH3");
    h.TaskType = 3;
    h.TypeCount = 4;
    h.VariantCount = 16;
    h.Objective = 1;
    h.VariableYield = 1;
    h.SaleMode = 2;
    h.SaleTermAccounting = 1;
    h.UnitsPerRequest = 1;
    h.PaybackVariant = 0;
    h.MarkdownSale = 1;
    h.SaleTerm = 12;
    h.CreditRate = 10;
    h.StatisticsAllowed = 1;
    in.Database.Header.TaskType = 3;
    for (int k = 0; k < 4; ++k) {
        DbsiType3Record r;
        r.PurchaseVariantCount = 1;
        r.SaleVariantCount = 1;
        in.Database.Type3Records << r;
        in.Database.PurchaseVariants << QList<PurchaseVariant>{{1, 0, 20.0 + k}};
        in.Database.SaleVariants << QList<SaleVariant>{{30.0 + 2 * k, 0.5}};
        in.Task.TypeSelectionsEx << TypeSelectionEx{k + 1, 0, 0, 0, 10, 0.5};
    }
    in.Result.Header.Completed = 1;
    for (int v = 0; v < 16; ++v) {
        in.Task.InvestmentVariants << InvestmentVariant{1000.0, 0};
        in.Result.OptimizationCycles << 10;
        QList<PlanItem> plan;
        for (int k = 0; k < 4; ++k)
            plan << PlanItem{k + 1, 1 + (v + k) % 5, 1};
        in.Result.VariantPlans << plan;
    }
    return in;
}

void run(benchmark::State &state, const StatisticsInputs &in)
{
    const int threads = int(state.range(0));
    const ShellTables shell;
    for (auto _ : state) {
        auto f = computeStatistics(in, 100000, 0, threads, shell);
        if (!f)
            state.SkipWithError(qPrintable(f.message()));
        benchmark::DoNotOptimize(f);
    }
    state.counters["threads"] = threads == 0 ? double(std::thread::hardware_concurrency()) : threads;
    state.counters["cycles_per_s"] =
        benchmark::Counter(16.0 * 100000, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_RiskVariation16x100000(benchmark::State &state) { run(state, riskVariationStatisticsTask()); }

void BM_WholeRun16x100000(benchmark::State &state)
{
    qputenv("ORVIX_NO_DISK_SYNC", "1"); // the disk's sync time is not the builder's
    keepFreedMemoryForReuse(); // as the tools and the program run
    const int threads = int(state.range(0));
    const ShellTables shell;
    QTemporaryDir dir;
    const StatisticsInputs in = riskVariationStatisticsTask();
    if (const Status written = writeStatisticsShape(dir.path(), in); !written) {
        state.SkipWithError(qPrintable(written.message()));
        return;
    }
    const StatisticsRequest request{dir.path(), QStringLiteral("eng"), in.Task.Header.TaskCode, 100000, 0};
    for (auto _ : state) {
        const auto r = runStatistics(request, threads, shell);
        if (!r) {
            state.SkipWithError(qPrintable(r.message()));
            break;
        }
    }
    state.counters["threads"] = threads == 0 ? double(std::thread::hardware_concurrency()) : threads;
}
void BM_PieceSales16x100000(benchmark::State &state) { run(state, pieceSaleTask()); }

} // namespace

// Argument: threads (1 = one thread, 0 = every core).
BENCHMARK(BM_RiskVariation16x100000)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PieceSales16x100000)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WholeRun16x100000)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
