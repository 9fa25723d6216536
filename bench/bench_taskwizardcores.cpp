// The task wizard's largest steps on the largest inputs: the sale selection
// of 1000 chosen records, the distribution panels' final stage over 1000
// records with GenerateVariationLimits, and the import of a task workbook of
// 1000 selected types.
#include "kit/workbook.h"
#include "task/distributionpanels.h"
#include "task/saleselection.h"
#include "task/taskimport.h"
#include "task/taskworkbooklayout.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A shell with 1600 empty texts, so every text number from 0 to 1599 has an entry in the list.
ShellTables shell()
{
    ShellTables s;
    for (int n = 0; n < 1600; ++n)
        s.texts << QString();
    return s;
}

void BM_SaleSelection1000(benchmark::State &state)
{
    DbsiDatabase db;
    db.Header.TaskType = 3;
    // Each of the 1000 records gets two purchase variants and one sale variant. The lists stay
    // parallel to Type3Records.
    for (int i = 0; i < 1000; ++i) {
        DbsiType3Record r;
        r.Description = QStringLiteral("Goods %1").arg(i);
        db.Type3Records << r;
        db.PurchaseVariants << QList<PurchaseVariant>{{1, 5, 10}, {6, 0, 8}};
        db.SaleVariants << QList<SaleVariant>{{30, 0.5}};
    }
    TaskFile task;
    task.Header.TaskType = 3;
    task.Header.SaleTermAccounting = 1;
    task.Header.PaybackVariant = 0;
    task.Header.VariantCount = 16;
    // Sixteen investment variants of 1e8 each.
    task.InvestmentVariants = QList<InvestmentVariant>(16, {1e8, 0});
    SaleSelectionPage page;
    page.SaleTerm = QStringLiteral("24");
    for (int i = 0; i < 1000; ++i)
        page.Rows << SaleSelectionRow{"*", "1", "2", "3", "5", "0,5"};
    const ShellTables sh = shell();
    for (auto _ : state) {
        // Fresh copies in each iteration let every run start from the same task and page.
        TaskFile t = task;
        SaleSelectionPage p = page;
        auto r = runSaleSelectionStep(t, p, db, WizardWords{}, sh);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_SaleSelection1000)->Unit(benchmark::kMillisecond);

void BM_PanelsFinalStage1000(benchmark::State &state)
{
    DbsiDatabase db;
    db.Header.TaskType = 2;
    for (int i = 0; i < 1000; ++i) {
        DbsiRecord r;
        r.Cost = 1;
        db.Records << r;
        DbsiDistribution d;
        // Kinds cycle 1 to 5 and coefficients cycle 0.00 to 0.96. For example, i = 98 gives kind 4
        // and coefficient 0.01.
        d.Kind = 1 + i % 5;
        d.VariationCoefficient = (i % 97) / 100.0;
        db.Distributions << d;
    }
    TaskFile task;
    task.Header.TaskType = 2;
    task.RiskLimits = {8, 0.2, 1, 7};
    task.InvestmentVariants = QList<InvestmentVariant>(16, {1e8, 0});
    DistributionPanels panels;
    // The panels are opened once, then each of the five kinds is filled. Every row is marked with
    // minimum 0 and admissible 10, all before timing starts.
    openDistributionPanels(panels, task, db);
    for (int k = 1; k <= 5; ++k) {
        fillDistributionPanel(panels, k, task, db);
        for (PanelRow &r : panels.rows(k))
            r.Mark = QStringLiteral("*"), r.Minimum = QStringLiteral("0"), r.Admissible = QStringLiteral("10");
    }
    const ShellTables sh = shell();
    for (auto _ : state) {
        TaskFile t = task;
        DistributionPanels p = panels;
        // Kind 5 is the last one filled above, so the step starts from the last panel.
        p.ShownKind = 5;
        auto r = runDistributionPanelStep(p, t, db, WizardWords{}, sh);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_PanelsFinalStage1000)->Unit(benchmark::kMillisecond);

void BM_TaskWorkbookImport1000(benchmark::State &state)
{
    TaskFile task;
    TaskHeader &h = task.Header;
    h.TaskType = 1;
    h.DbsiCipher = QStringLiteral("10_001");
    h.TypeCount = 1000;
    h.VariantCount = 16;
    h.Objective = 1;
    // One chained assignment sets these five header fields to -1.
    h.ExploitationVariant = h.SaleMode = h.SaleTermAccounting = h.UnitsPerRequest = h.PaybackVariant = -1;
    h.Tact = 1;
    h.ScaleFactor = 1;
    task.InvestmentVariants = QList<InvestmentVariant>(16, {1000, 0});
    for (int i = 0; i < 1000; ++i)
        task.TypeSelections << TypeSelection{i + 1, 0, 5};
    Workbook wb(QLatin1Char(','));
    for (int s = 0; s < 3; ++s)
        wb.addSheet(QStringLiteral("S%1").arg(s + 1));
    // Writes the task's value cells into the three sheets. The mode code "5" here is the one the
    // import context uses later.
    for (const TaskWorkbookCell &c : taskWorkbookValueCells(task, QStringLiteral("5"), QLatin1Char(','))) {
        CellBlock &b = wb.sheet(c.Sheet).cells;
        // Rows and columns grow only as far as the cell needs, so rows stay ragged. A cell at row
        // 3, column 2 of an empty sheet first appends four rows, then three cells to row 3.
        while (b.size() <= c.Row)
            b.append(QStringList());
        while (b[c.Row].size() <= c.Column)
            b[c.Row].append(QString());
        b[c.Row][c.Column] = c.Text;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("task.xlsx"));
    // Without the saved file there is nothing to import, so the benchmark stops here.
    if (!wb.save(path)) {
        state.SkipWithError("the workbook could not be written");
        return;
    }
    TaskImportContext ctx;
    ctx.ModeCode = QStringLiteral("5");
    const ShellTables sh = shell();
    for (auto _ : state) {
        auto r = importTaskFromWorkbook(path, ctx, sh);
        // A refused import marks the run as errored; the loop still goes on.
        if (!r.ok())
            state.SkipWithError("import refused");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_TaskWorkbookImport1000)->Unit(benchmark::kMillisecond);

} // namespace
