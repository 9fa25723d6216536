// The optimization module at the largest admissible size: about 20000
// states per investment variant and 16 variants, for a simple-model task and
// a stochastic (piece-sale) task. Measures the preparing of a variant's model
// (also of the deep task's, and in a model that starts empty as a worker's does),
// one sweep of the value iteration (and the nanoseconds per decision
// evaluated, the decisions worked out as it sweeps) and a whole
// task of 16 variants; the counters carry the peak memory of the process.
// The run of a whole task as the program makes it (input file in, models
// prepared, result file out) is measured with its variants solved on 1, 2, 4
// threads and every core, also for the wide and deep tasks of
// tools/taskshapes.h (16 variants of about 20,000 states converging in a
// few sweeps, so that each worker's start weighs as much as its sweeps).

#include "frame/heappolicy.h"
#include "solving/optimizationrun.h"
#include "solving/stategraph.h"
#include "solving/valueiteration.h"
#include "task/solverinputfile.h"
#include "tools/taskshapes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

double peakMegabytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// Ten types of up to 10 units each; X = 1998 gives (1998 + 1) x 10 + 2 = 19992 states.
SolverInputFile largestSimpleTask()
{
    SolverInputFile f;
    SolverInputHeader &h = f.Header;
    h.LocalizationMode = 1;
    h.TypeCount = 10;
    h.VariantCount = 16;
    h.CreditRate = 12;
    h.MoneyUnit = 1;
    h.Objective = 1;
    h.SaleMode = 1;
    h.UnitsPerRequest = 1;
    for (int v = 0; v < 16; ++v) {
        f.OwnFundsUnits << 1998 - 100 * v;
        f.CreditUnits << (v % 2 == 0 ? 0 : 100 * v);
        f.VariationLimits << (v < 8 ? kNoVariationLimit : -0.1 * (v - 7));
    }
    for (int k = 0; k < 10; ++k) {
        f.SimpleTypes << SolverSimpleType{0, 10, 40.0 + 7 * k, 30.0 + 3 * k};
        f.TypeVariationCoefficients << 0.05 * k;
    }
    return f;
}

// Four piece-sale types of up to 20 units with four sale variants each and
// stepped prices; X = 4998 gives (4998 + 1) x 4 + 2 = 19998 states.
SolverInputFile largestPieceSaleTask()
{
    SolverInputFile f;
    SolverInputHeader &h = f.Header;
    h.LocalizationMode = 5;
    h.TypeCount = 4;
    h.VariantCount = 16;
    h.CreditRate = 12;
    h.MoneyUnit = 1;
    h.Objective = 1;
    h.SaleMode = 2;
    h.SaleTermAccounting = 1;
    h.UnitsPerRequest = 1;
    h.SaleTerm = 6;
    h.MarkdownSale = 1;
    h.MaxUnsoldProbability = 0.5;
    for (int v = 0; v < 16; ++v) {
        f.OwnFundsUnits << 4998 - 200 * v;
        f.CreditUnits << 0;
    }
    for (int k = 0; k < 4; ++k) {
        f.PieceSaleTypes << SolverPieceSaleType{2, 1, 0, 20, 3, 4, 0.6};
        f.PurchaseVariants << QList<SolverPurchaseVariant>{{1, 5, 220.0 + 10 * k}, {6, 12, 200.0 + 10 * k}, {13, 0, 180.0 + 10 * k}};
        QList<SolverSaleVariant> sales;
        for (int j = 0; j < 4; ++j)
            sales << SolverSaleVariant{260.0 + 25 * j + 5 * k, 3.0 - 0.6 * j, 0};
        f.SaleVariants << sales;
    }
    return f;
}

void modelPrepare(benchmark::State &state, const SolverInputFile &f)
{
    const SolverTaskModel t = makeTaskModel(f);
    VariantModel vm;
    for (auto _ : state) {
        prepareVariant(t, 0, vm);
        benchmark::DoNotOptimize(vm.Offers.data());
    }
    state.counters["states"] = vm.S;
    state.counters["decisions"] = double(vm.Size);
    state.counters["peak_MB"] = peakMegabytes();
}

// A worker's first variant: the model's arrays start empty and grow.
void firstModelPrepare(benchmark::State &state, const SolverInputFile &f)
{
    const SolverTaskModel t = makeTaskModel(f);
    for (auto _ : state) {
        VariantModel vm;
        prepareVariant(t, 0, vm);
        benchmark::DoNotOptimize(vm.Offers.data());
    }
}

void oneSweep(benchmark::State &state, const SolverInputFile &f)
{
    const SolverTaskModel t = makeTaskModel(f);
    VariantModel vm;
    prepareVariant(t, 0, vm);
    // Exactly 20 sweeps: the only test runs after the 20th.
    SchemeParameters p;
    p.CheckSparseness = 20;
    p.IterationLimit = 20;
    p.StopCriterion = 0;
    IterationBuffers buffers;
    qint64 sweeps = 0;
    for (auto _ : state) {
        const IterationResult r = RelativeValueIteration(t, vm, p, &buffers);
        sweeps += r.Sweeps;
        benchmark::DoNotOptimize(r.G);
    }
    state.counters["decisions"] = double(vm.Size);
    state.counters["sweep_us"] = benchmark::Counter(double(sweeps) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["ns_per_decision"] = benchmark::Counter(double(sweeps) * double(vm.Size) * 1e-9,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["peak_MB"] = peakMegabytes();
}

void wholeTask(benchmark::State &state, const SolverInputFile &f)
{
    const SolverTaskModel t = makeTaskModel(f);
    VariantModel vm;
    IterationBuffers buffers;
    const SchemeParameters p; // the window's defaults
    qint64 sweeps = 0, solved = 0;
    for (auto _ : state) {
        sweeps = solved = 0;
        for (int v = 0; v < t.H; ++v) {
            prepareVariant(t, v, vm);
            const IterationResult r = RelativeValueIteration(t, vm, p, &buffers);
            QList<PlanItem> items;
            if (r.Status == IterationSolved && ExtractPlan(t, vm, r, items))
                ++solved;
            sweeps += r.Sweeps;
        }
    }
    state.counters["variants_solved"] = double(solved);
    state.counters["sweeps_all_variants"] = double(sweeps);
    state.counters["peak_MB"] = peakMegabytes();
}

// The whole run of one task; the argument is the thread count (0: every core).
// Wall time: the threads work side by side.
void runTask(benchmark::State &state, const SolverInputFile &f)
{
    qputenv("ORVIX_NO_DISK_SYNC", "1"); // the disk's sync time is not the solver's
    keepFreedMemoryForReuse(); // as the tools and the program run
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Solving"));
    QFile in(dir.path() + QStringLiteral("/Solving/ye_BENCH1_in.dat"));
    if (!in.open(QIODevice::WriteOnly) || in.write(encodeSolverInput(f)) < 0) {
        state.SkipWithError("input not written");
        return;
    }
    in.close();
    OptimizationRunSettings s;
    s.ProgramDir = dir.path();
    s.BatchMode = false;
    s.RunTaskCode = QStringLiteral("BENCH1");
    s.Threads = int(state.range(0));
    for (auto _ : state) {
        const QList<TaskOutcome> out = runOptimization(s, nullptr);
        if (out.size() != 1 || out[0].Kind != TaskOutcomeKind::Solved || !out[0].ResultWritten) {
            state.SkipWithError("task not solved");
            break;
        }
    }
    state.counters["threads"] = optimizationThreadCount(s.Threads);
    state.counters["peak_MB"] = peakMegabytes();
}

} // namespace

BENCHMARK_CAPTURE(modelPrepare, simple, largestSimpleTask())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(modelPrepare, piece_sale, largestPieceSaleTask())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(modelPrepare, deep, deepSolverTask())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstModelPrepare, deep, deepSolverTask())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oneSweep, simple, largestSimpleTask())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oneSweep, piece_sale, largestPieceSaleTask())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wholeTask, simple, largestSimpleTask())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wholeTask, piece_sale, largestPieceSaleTask())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runTask, simple, largestSimpleTask())->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(runTask, piece_sale, largestPieceSaleTask())->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(runTask, wide, wideSolverTask())->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(runTask, deep, deepSolverTask())->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
