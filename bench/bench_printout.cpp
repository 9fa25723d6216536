// Laying out and exporting the largest solution view: 16 investment variants
// buying 200 types each (3200 plan rows and the separator rows between the
// variants), measured with a fixed-width measuring function (no font).

#include "views/solutionoutput.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

class FixedMeasure : public PrintMeasure {
public:
    int textWidth(const QString &text, bool) const override { return 45 * int(text.size()); }
    int lineHeight(bool) const override { return 78; }
};

// The plan ends up with 16 × 200 = 3200 item rows plus 15 separators, one before every variant but
// the first, 3215 rows in all. There are also 40 parameter rows.
SolutionViewModel largeSolution()
{
    SolutionViewModel m;
    m.task.TaskType = 2;
    m.task.TaskCode = QStringLiteral("BENCH1");
    m.task.TaskName = QStringLiteral("Large solution");
    m.task.Objective = 1;
    m.task.VariableYield = 1;
    m.task.SaleMode = 1;
    m.moneyUnit = QStringLiteral("RUB");
    m.timeUnit = QStringLiteral("month");
    for (int i = 0; i < 40; ++i)
        m.parameters << ParameterRow{QStringLiteral("Parameter %1 of the solved task").arg(i), QString::number(i * 1.5)};
    for (int v = 0; v < 16; ++v) {
        if (v > 0)
            m.plan.addRow(RowKind::Separator);
        for (int k = 0; k < 200; ++k) {
            // addRow returns the new row's index. Only the first row of a variant is Normal; the
            // other 199 are Continuation rows.
            const int r = m.plan.addRow(k == 0 ? RowKind::Normal : RowKind::Continuation);
            GridRow &row = m.plan.rows[r];
            // Starts every row with kSolutionColumns empty cells, so the indexed writes below stay
            // in range. Cells not written stay empty.
            row.cells = QStringList(kSolutionColumns);
            if (k == 0)
                for (int c = 0; c < 6; ++c)
                    row.cells[c] = QString::number(1000000.25 * (v + 1) + c);
            row.cells[6] = QString::number(k + 1);
            row.cells[7] = QStringLiteral("Apartment of type %1 in the northern district, second line").arg(k);
            // For k = 2 and c = 8 the cell is 12345.5 + 16 = 12361.5.
            for (int c = 8; c < kSolutionColumns; ++c)
                row.cells[c] = QString::number(12345.5 + c * k);
        }
    }
    return m;
}

void BM_LayOutSolutionPrintout(benchmark::State &state)
{
    const SolutionViewModel m = largeSolution();
    const ShellTables shell;
    const FixedMeasure measure;
    int pages = 0;
    for (auto _ : state) {
        // The page count of the last iteration is kept for the "pages" counter.
        const PrintDocument doc = layoutSolutionPrintout(m, shell, measure, 4488, 6543);
        pages = doc.pageCount;
        benchmark::DoNotOptimize(doc.ops.size());
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LayOutSolutionPrintout)->Unit(benchmark::kMillisecond);

void BM_ExportSolutionWorkbook(benchmark::State &state)
{
    const SolutionViewModel m = largeSolution();
    const ShellTables shell;
    QTemporaryDir dir;
    for (auto _ : state) {
        // The workbook is rebuilt and saved to the same path on every iteration, each save
        // overwriting the last.
        const Workbook wb = buildSolutionWorkbook(m, shell, QLatin1Char(','));
        if (!wb.save(dir.filePath(QStringLiteral("plan.xlsx"))))
            state.SkipWithError("the workbook was not written");
    }
}
BENCHMARK(BM_ExportSolutionWorkbook)->Unit(benchmark::kMillisecond);

} // namespace
