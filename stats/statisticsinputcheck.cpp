#include "stats/statisticsinputcheck.h"

#include <algorithm>

namespace {

constexpr int kTextTheTask = 179;       // For the task
constexpr int kTextNoStatistics = 850;  // no statistics are built
constexpr int kTextIncompleteLead = 1655;
constexpr int kTextIncomplete = 1656;
constexpr int kTextPlanLead = 1659;
constexpr int kTextPlanBroken = 1660;
constexpr int kTextOptionsBreakType = 1751; // its options do not agree with its task type
constexpr int kTextDatabaseOfOtherType = 1752;
constexpr int kTextSelectedType = 1753;     // its selected type
constexpr int kTextNamesRecord = 1754;      // names record
constexpr int kTextRecordMissing = 1755;    // which its database does not have

QString quoted(const QString &s) { return QStringLiteral(" \"") + s + QStringLiteral("\" "); }

Failure noStatistics(const TaskHeader &h, const ShellTables &shell, const QString &reason = QString())
{
    return fail(noStatisticsMessage(h.TaskCode, shell, reason));
}

// The records a selection may name: the rows of the database's record list
// of the task's type that every list the builder reads for them has.
qsizetype selectableRecords(const StatisticsInputs &in)
{
    const DbsiDatabase &db = in.Database;
    switch (in.Task.Header.TaskType) {
    case 2:
    case 5:
        return std::min(db.Records.size(), db.Distributions.size());
    case 3:
        return std::min({db.Type3Records.size(), db.PurchaseVariants.size(), db.SaleVariants.size()});
    case 4:
        return std::min(db.Type4Records.size(), db.RevenueVariants.size());
    case 7:
        return std::min(db.Records.size(), db.TablePoints.size());
    default:
        return db.Records.size();
    }
}

// The sale variants of a record row (task types 3 and 4).
qsizetype saleVariantsOf(const StatisticsInputs &in, qsizetype row)
{
    return in.Task.Header.TaskType == 3 ? in.Database.SaleVariants[row].size()
                                        : in.Database.RevenueVariants[row].size();
}

} // namespace

QString noStatisticsMessage(const QString &taskCode, const ShellTables &shell, const QString &reason)
{
    return shell.text(kTextTheTask) + quoted(taskCode) + shell.text(kTextNoStatistics)
           + (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason) + QStringLiteral(".");
}

QString statisticsPlanBrokenMessage(int variant, const ShellTables &shell)
{
    return shell.text(kTextPlanLead) + QStringLiteral(" ") + QString::number(variant + 1) + QStringLiteral(" ")
           + shell.text(kTextPlanBroken) + QStringLiteral(".");
}

Status checkStatisticsTask(const TaskHeader &h, const ShellTables &shell)
{
    if (const QString breach = optionRuleBreach(h); !breach.isEmpty())
        return noStatistics(h, shell, shell.text(kTextOptionsBreakType) + QStringLiteral(" (") + breach + QStringLiteral(")"));
    if (statisticsClassOf(h) == StatisticsClass::None)
        return noStatistics(h, shell);
    return {};
}

Status checkStatisticsInputs(const StatisticsInputs &in, const ShellTables &shell)
{
    const TaskFile &task = in.Task;
    const TaskHeader &h = task.Header;
    if (const Status s = checkStatisticsTask(h, shell); !s)
        return s;
    if (in.Database.Header.TaskType != h.TaskType)
        return noStatistics(h, shell, shell.text(kTextDatabaseOfOtherType));

    // Only the complete result of a run describes every variant's plan.
    const SolverResultFile &result = in.Result;
    const int V = h.VariantCount, T = h.TypeCount;
    bool complete = result.Header.Completed == 1 && result.VariantPlans.size() == V;
    for (qint32 c : result.OptimizationCycles)
        complete = complete && c > 0;
    if (!complete)
        return fail(shell.text(kTextIncompleteLead) + quoted(h.TaskCode) + shell.text(kTextIncomplete)
                    + QStringLiteral("."));

    // The selections: the task's own kind, one per type, each naming a record.
    const bool ex = taskUsesSelectionsEx(h.TaskType);
    if ((ex ? task.TypeSelectionsEx.size() : task.TypeSelections.size()) != T
        || (taskHasPaybackIncomes(h.TaskType) && task.PaybackPeriodIncomes.size() != T))
        return fail(statisticsPlanBrokenMessage(0, shell));
    const qsizetype records = selectableRecords(in);
    for (int p = 0; p < T; ++p) {
        const qint32 rec = ex ? task.TypeSelectionsEx[p].RecordNo : task.TypeSelections[p].RecordNo;
        if (rec < 1 || rec > records)
            return noStatistics(h, shell,
                                shell.text(kTextSelectedType) + QStringLiteral(" ") + QString::number(p + 1)
                                    + QStringLiteral(" ") + shell.text(kTextNamesRecord) + QStringLiteral(" ")
                                    + QString::number(rec) + QStringLiteral(", ") + shell.text(kTextRecordMissing));
    }

    // The plans: a position per selection; an item names one of the task's
    // types (0: empty) and, where sources are sold, a sale variant of its record.
    for (int v = 0; v < V; ++v) {
        const QList<PlanItem> &plan = result.VariantPlans[v];
        if (v >= task.InvestmentVariants.size() || plan.size() != T)
            return fail(statisticsPlanBrokenMessage(v, shell));
        for (int t = 0; t < T; ++t) {
            const PlanItem &item = plan[t];
            if (item.TypeNo == 0)
                continue;
            if (item.TypeNo < 1 || item.TypeNo > T || item.Quantity < 0)
                return fail(statisticsPlanBrokenMessage(v, shell));
            // Sales take the selection and its record by the item's position.
            if (ex) {
                const qsizetype row = task.TypeSelectionsEx[t].RecordNo - 1;
                if (item.SaleVariantNo < 1 || item.SaleVariantNo > saleVariantsOf(in, row))
                    return fail(statisticsPlanBrokenMessage(v, shell));
            }
        }
    }
    return {};
}
