// Building the view models of the largest tasks the files allow: 1000
// selected types and 16 investment variants.
#include "views/solutionview.h"
#include "views/taskview.h"
#include "views/viewfiles.h"

#include <benchmark/benchmark.h>

namespace {

// A piece-sale task (type 3): every type with 5 purchase steps and 5 sale
// variants, every variant buying a few units of every type.
ViewFiles pieceSaleTask(int types, int variants)
{
    // Builds one consistent set of task, database and result. The type count sets the header's
    // TypeCount and RecordCount and the number of records, selections and plan items per variant.
    // The variant count sets VariantCount, PaybackValueCount, the investment variants, cycles and
    // plans.
    ViewFiles f;
    TaskHeader &h = f.Task.Header;
    h.LocalizationMode = 12;
    h.TaskCode = QStringLiteral("BENCH3");
    h.TaskName = QStringLiteral("Large piece sale");
    h.TaskType = 3;
    h.DbsiCipher = QStringLiteral("30_001");
    h.TypeCount = types;
    h.VariantCount = variants;
    h.Objective = 1;
    h.SaleMode = 2;
    h.SaleTermAccounting = 1;
    h.UnitsPerRequest = 1;
    h.PaybackVariant = 1;
    h.SaleTerm = 24;
    h.MarkdownSale = 1;
    h.PaybackRangeMax = 0.8;
    h.PaybackRangeMin = 0.6;
    h.PaybackValueCount = variants;
    h.PaybackFixed = 12;
    DbsiDatabase &db = f.Database;
    db.Header.TaskType = 3;
    db.Header.RecordCount = types;
    db.Header.MoneyUnit = QStringLiteral("RUB");
    db.Header.TimeUnit = QStringLiteral("month");
    for (int r = 0; r < types; ++r) {
        DbsiType3Record rec;
        rec.Description = QStringLiteral("Goods %1").arg(r + 1);
        rec.PurchaseVariantCount = 5;
        rec.SaleVariantCount = 5;
        db.Type3Records << rec;
        db.PurchaseVariants << QList<PurchaseVariant>{{1, 10, 20}, {11, 20, 19}, {21, 30, 18}, {31, 40, 17}, {41, 0, 16}};
        db.SaleVariants << QList<SaleVariant>{{30, 0.5}, {32, 0.4}, {34, 0.3}, {36, 0.2}, {38, 0.1}};
        // One selection per type, numbered from 1 to match the records.
        f.Task.TypeSelectionsEx << TypeSelectionEx{r + 1, 2, 1, 0, 50, 0.7};
    }
    f.HasResult = true;
    f.Result.Header.Completed = 1;
    for (int v = 0; v < variants; ++v) {
        // Investment rises by 1000 per variant: 1000 for v = 0 and 16000 for v = 15.
        f.Task.InvestmentVariants << InvestmentVariant{1000.0 * (v + 1), 500};
        f.Result.OptimizationCycles << 100;
        QList<PlanItem> plan;
        for (int k = 0; k < types; ++k)
            plan << PlanItem{k + 1, (k + v) % 45, 1 + (k % 5)};
        f.Result.VariantPlans << plan;
    }
    return f;
}

void BM_SolutionViewModel(benchmark::State &state)
{
    // The argument is the type count, 100 or 1000. Every one of the 16 variants is marked for
    // display.
    const ViewFiles f = pieceSaleTask(int(state.range(0)), 16);
    const ShellTables shell;
    for (auto _ : state) {
        SolutionViewModel m = buildSolutionView(f, QList<bool>(16, true), shell, QLatin1Char(','));
        // Returns the plan's row count so the model's construction is not optimised away.
        benchmark::DoNotOptimize(m.plan.rows.size());
    }
}
BENCHMARK(BM_SolutionViewModel)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_TaskViewModel(benchmark::State &state)
{
    // Same files as the solution view, timing only the task view's model.
    const ViewFiles f = pieceSaleTask(int(state.range(0)), 16);
    const ShellTables shell;
    for (auto _ : state) {
        TaskViewModel m = buildTaskView(f, shell, QLatin1Char(','));
        // The size of page2's rows is kept as the observable result.
        benchmark::DoNotOptimize(m.page2.rows.size());
    }
}
BENCHMARK(BM_TaskViewModel)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
