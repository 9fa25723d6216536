/*
 * Builds fixed test tasks in memory and writes them into a program folder. Both solver shapes
 * start from simpleTask's shared header, then fill per-variant funds, credit and limits and
 * per-type rows. The statistics shape fills a database, a task and a solved result whose counts
 * must agree, because writeStatisticsShape encodes the result with the task header's type and
 * variant counts. The writers make their folders first, then save each file atomically and return
 * the first failing status.
 */
#include "tools/taskshapes.h"

#include "dbsi/dbsinames.h"
#include "frame/fileio.h"
#include "frame/paths.h"
#include "solving/resultfile.h"
#include "task/taskfile.h"

#include <QDir>

namespace {

// A simple-model task (income minus the cost of the money, credit at 12 %).
SolverInputFile simpleTask(int types, int variants)
{
    SolverInputFile f;
    SolverInputHeader &h = f.Header;
    h.LocalizationMode = 1;
    h.TypeCount = types;
    h.VariantCount = variants;
    h.CreditRate = 12;
    h.MoneyUnit = 1;
    h.Objective = 1;
    h.SaleMode = 1;
    h.UnitsPerRequest = 1;
    return f;
}

} // namespace

SolverInputFile wideSolverTask()
{
    SolverInputFile f = simpleTask(4, 16);
    // X = own funds + credit: 4998 down to 4953, (X + 1) x 4 + 2 states.
    for (int v = 0; v < 16; ++v) {
        // Own funds plus credit is 4998 - 3v for every variant: even variants hold it all as own
        // funds and odd ones move 400 into credit, so v = 1 gives 4595 + 400 = 4995.
        const int own = 4998 - 3 * v;
        f.OwnFundsUnits << (v % 2 == 0 ? own : own - 400);
        f.CreditUnits << (v % 2 == 0 ? 0 : 400);
        f.VariationLimits << kNoVariationLimit;
    }
    for (int k = 0; k < 4; ++k) {
        f.SimpleTypes << SolverSimpleType{0, 9, 70.0 + 9 * k, 50.0 + 10 * k};
        f.TypeVariationCoefficients << 0.05 * (k + 1);
    }
    return f;
}

SolverInputFile deepSolverTask()
{
    SolverInputFile f = simpleTask(999, 16);
    // A budget of 19 money units: 20 x 999 + 2 states.
    for (int v = 0; v < 16; ++v) {
        // Funds and credit always add up to 19, with credit cycling 0, 1, 2, 3; from v = 8 the
        // limit turns negative, -0.1 at v = 8 down to -0.8 at v = 15.
        f.OwnFundsUnits << 19 - v % 4;
        f.CreditUnits << v % 4;
        f.VariationLimits << (v < 8 ? kNoVariationLimit : -0.1 * (v - 7));
    }
    for (int k = 0; k < 999; ++k) {
        // The residues of k repeat the type rows in cycles of 11, 5 and 30 (coefficients 0 to
        // 0.29), so many of the 999 types share values.
        f.SimpleTypes << SolverSimpleType{0, 2, 1.5 + 0.37 * (k % 11), 1.0 + k % 5};
        f.TypeVariationCoefficients << 0.01 * (k % 30);
    }
    return f;
}

StatisticsInputs riskVariationStatisticsTask()
{
    StatisticsInputs in;
    DbsiHeader &d = in.Database.Header;
    d.LocalizationMode = 12;
    d.TaskType = 2;
    d.DbsiKind = 0;
    d.Code = QStringLiteral("002");
    d.Name = QStringLiteral("Shapes database");
    d.IncomeKind = 1;
    d.VariableYield = 1;
    d.SaleMode = 1;
    d.MoneyUnit = QStringLiteral("RUB");
    d.TimeUnit = QStringLiteral("month");
    d.RecordCount = 4;
    d.CreationDate = QStringLiteral("14.12.2026");

    TaskHeader &h = in.Task.Header;
    h.LocalizationMode = 12;
    h.TaskCode = QStringLiteral("SHAPES");
    h.TaskName = QStringLiteral("Shapes statistics task");
    h.TaskType = 2;
    // The cipher is derived from the database header, so it must be taken after that header is
    // filled; writeStatisticsShape later uses it to name the database file.
    h.DbsiCipher = dbsiCipher(d);
    h.TypeCount = 4;
    h.VariantCount = 16;
    h.CreditRate = 10;
    h.Tact = 100;
    h.ScaleFactor = 1;
    h.RevenueDistribution = 2;
    h.Objective = 1;
    h.VariableYield = 1;
    h.ExploitationVariant = -1;
    h.SaleMode = 1;
    h.SaleTerm = 2;
    h.SaleTermAccounting = -1;
    h.UnitsPerRequest = -1;
    h.PaybackVariant = -1;
    h.PhaseStateCount = 100;
    h.DbsiCorrection = -1;
    h.StatisticsAllowed = 1;
    in.Task.RiskLimits = {1, 0.2, 1.0, 3};
    static const char *const names[] = {"Normal yield", "Exponential yield", "Uniform yield", "Discrete yield"};
    for (int k = 0; k < 4; ++k) {
        DbsiRecord r;
        r.Description = QString::fromLatin1(names[k]);
        r.Cost = 100 + 10 * k;
        r.Income = 3;
        in.Database.Records << r;
        DbsiDistribution dist;
        dist.Kind = k + 2;
        // The fourth type gets six leading parameters; the other three get two, the second being
        // 130 for k = 2 and 30 otherwise.
        dist.Parameters = k == 3 ? std::array<double, 8>{100, 0.3, 120, 0.3, 150, 0.4, 0, 0}
                                 : std::array<double, 8>{90, k == 2 ? 130.0 : 30.0, 0, 0, 0, 0, 0, 0};
        dist.Mean = 120;
        dist.VariationCoefficient = 0.2;
        in.Database.Distributions << dist;
        in.Task.TypeSelections << TypeSelection{k + 1, 0, 10};
    }
    in.Result.Header.Completed = 1;
    for (int v = 0; v < 16; ++v) {
        in.Task.InvestmentVariants << InvestmentVariant{1000.0 + 100 * v, 0};
        in.Task.VariationLimits << kNoVariationLimit;
        in.Result.OptimizationCycles << 10;
        QList<PlanItem> plan;
        for (int k = 0; k < 4; ++k)
            plan << PlanItem{k + 1, 1 + (v + k) % 4, 0};
        in.Result.VariantPlans << plan;
    }
    return in;
}

Status writeSolverShape(const QString &programDir, const QString &code, const SolverInputFile &in)
{
    if (!QDir(programDir).mkpath(QStringLiteral("Solving")))
        return fail(QStringLiteral("cannot make ") + programDir + QStringLiteral("/Solving"));
    return saveFileAtomically(programPath(programDir, QStringLiteral("Solving/ye_") + code + QStringLiteral("_in.dat")),
                              encodeSolverInput(in));
}

Status writeStatisticsShape(const QString &programDir, const StatisticsInputs &in, const QString &languageSuffix)
{
    const TaskHeader &h = in.Task.Header;
    for (const char *folder : {"Data", "Dbsi"})
        if (!QDir(programDir).mkpath(QString::fromLatin1(folder)))
            return fail(QStringLiteral("cannot make ") + programDir + QLatin1Char('/') + QString::fromLatin1(folder));
    const QString stem = QStringLiteral("Data/ye_") + h.TaskCode;
    // The database, the task and the result are saved in that order, and the loop returns at the
    // first failure, leaving any file already saved in place.
    for (const auto &[path, bytes] :
         {std::pair{QStringLiteral("Dbsi/") + dbsiFileName(h.DbsiCipher, languageSuffix), buildDbsiFile(in.Database)},
          std::pair{stem + QStringLiteral(".dat"), encodeTaskFile(in.Task)},
          std::pair{stem + QStringLiteral("_out.dat"), encodeSolverResult(in.Result, h.TypeCount, h.VariantCount)}})
        if (const Status saved = saveFileAtomically(programPath(programDir, path), bytes); !saved)
            return saved;
    return {};
}
