/*
 * Checks the sizes and amounts in a statistics run's inputs against the bounds declared in
 * statisticsbounds.h. It works through the task header, then the selected types with their
 * database records (and supplement points for task type 4), then the solver's plans. The helpers
 * real, count and amount record only the first value that fails and ignore every later check, so
 * the refusal names the first failing field in that order. Header failures are reported at once
 * without a type; later failures carry the trimmed database description of the type involved.
 */
#include "stats/statisticsbounds.h"

#include <cmath>

namespace {

// Shell text numbers that are joined into the refusal message.
constexpr int kTextTheTask = 179;
constexpr int kTextBeyondRange = 1675; // statistics cannot be built: a value beyond the range
constexpr int kTextOfType = 1676;      // type

// NaN and infinities fail every range because isfinite is tested first; both bounds are inclusive,
// so the maximum itself passes.
bool within(double v, double low, double high) { return std::isfinite(v) && v >= low && v <= high; }

class BoundsCheck {
public:
    BoundsCheck(const StatisticsInputs &in, const ShellTables &shell) : in(in), shell(shell) {}

    Status run();

private:
    // Records the first value out of its range.
    void real(double v, double low, double high, const char *field, const QString &type = QString())
    {
        if (m_field.isEmpty() && !within(v, low, high)) {
            m_field = QLatin1String(field);
            m_type = type;
        }
    }
    // Integer counterpart of real, with the same first-failure rule; no finiteness test is needed.
    void count(qint64 v, qint64 low, qint64 high, const char *field, const QString &type = QString())
    {
        if (m_field.isEmpty() && (v < low || v > high)) {
            m_field = QLatin1String(field);
            m_type = type;
        }
    }
    // Money amounts may be negative, down to the same magnitude as the upper bound.
    void amount(double v, const char *field, const QString &type)
    {
        real(v, -kStatisticsMaxAmount, kStatisticsMaxAmount, field, type);
    }
    void checkRecord(qint32 rec, double horizon);
    QString description(qint32 rec) const;

    // Held by reference, so the check must not outlive the inputs and shell texts it was built
    // from.
    const StatisticsInputs &in;
    const ShellTables &shell;
    // Empty until a check fails. Once set, it stops every later check from recording, so it keeps
    // the first failing field and m_type keeps that field's type.
    QString m_field;
    QString m_type;
};

// An unknown record number yields a default record through value(), so the description is then
// empty and the message leaves out the type.
QString BoundsCheck::description(qint32 rec) const
{
    const DbsiDatabase &db = in.Database;
    switch (in.Task.Header.TaskType) {
    case 3: return db.Type3Records.value(rec - 1).Description.trimmed();
    case 4: return db.Type4Records.value(rec - 1).Description.trimmed();
    default: return db.Records.value(rec - 1).Description.trimmed();
    }
}

// Picks the record list by task type in the same way as description, then checks every amount and
// term that the simulation of that record reads.
void BoundsCheck::checkRecord(qint32 rec, double horizon)
{
    const DbsiDatabase &db = in.Database;
    const int row = rec - 1;
    const QString type = description(rec);
    switch (in.Task.Header.TaskType) {
    case 3:
        // A record number past the end of its list is not checked.
        if (row >= db.Type3Records.size())
            return;
        for (const PurchaseVariant &p : db.PurchaseVariants.value(row))
            amount(p.UnitCost, "UnitCost", type);
        for (const SaleVariant &s : db.SaleVariants.value(row)) {
            amount(s.RetailPrice, "RetailPrice", type);
            real(s.RequestIntensity, 0, kStatisticsMaxAmount, "RequestIntensity", type);
            // Bounds the expected number of requests over the horizon. With a horizon of 500 and
            // an intensity of 3 the product is 1500, above kStatisticsMaxRequests of 1000, so it
            // fails even though the intensity alone passes.
            real(s.RequestIntensity * horizon, 0, kStatisticsMaxRequests, "RequestIntensity", type);
        }
        break;
    case 4: {
        if (row >= db.Type4Records.size())
            return;
        amount(db.Type4Records[row].Cost, "Cost", type);
        amount(db.Type4Records[row].OwnershipIncome, "OwnershipIncome", type);
        for (const RevenueVariant &v : db.RevenueVariants.value(row))
            amount(v.SalePrice, "SalePrice", type);
        // Supplement points are held as one list per revenue variant of the row.
        for (const QList<TablePoint> &points : in.Supplement.SaleTimePoints.value(row))
            for (const TablePoint &p : points) {
                real(p.Argument, -kStatisticsMaxTerm, kStatisticsMaxTerm, "Argument", type);
                amount(p.Value, "Value", type);
            }
        break;
    }
    default:
        if (row >= db.Records.size())
            return;
        amount(db.Records[row].Cost, "Cost", type);
        amount(db.Records[row].Income, "Income", type);
        // The distribution is checked only when the row has one.
        if (row < db.Distributions.size()) {
            const DbsiDistribution &d = db.Distributions[row];
            for (double p : d.Parameters)
                amount(p, "Parameters", type);
            amount(d.Mean, "Mean", type);
        }
        for (const TablePoint &p : db.TablePoints.value(row)) {
            real(p.Argument, -kStatisticsMaxTerm, kStatisticsMaxTerm, "Argument", type);
            amount(p.Value, "Value", type);
        }
        break;
    }
}

Status BoundsCheck::run()
{
    const TaskFile &task = in.Task;
    const TaskHeader &h = task.Header;
    // The terms the task's options give a meaning.
    double horizon = 0;
    // The sale term counts only for task types 2 to 4, and the horizon is the largest term in use.
    // It stays 0 when no option sets one, and then the request product passes for any finite
    // intensity.
    if (h.TaskType >= 2 && h.TaskType <= 4) {
        real(h.SaleTerm, 0, kStatisticsMaxTerm, "SaleTerm");
        horizon = std::max(horizon, h.SaleTerm);
    }
    if (h.PaybackVariant > 0 || h.ExploitationVariant == 1 || h.ExploitationVariant == 2) {
        real(h.PaybackFixed, 0, kStatisticsMaxTerm, "PaybackFixed");
        real(h.PaybackRangeMax, 0, kStatisticsMaxTerm, "PaybackRangeMax");
        real(h.PaybackRangeMin, 0, kStatisticsMaxTerm, "PaybackRangeMin");
        horizon = std::max({horizon, h.PaybackFixed, h.PaybackRangeMax, h.PaybackRangeMin});
    }
    real(h.CreditRate, 0, kStatisticsMaxCreditRate, "CreditRate");
    for (const InvestmentVariant &v : task.InvestmentVariants) {
        real(v.OwnFunds, 0, kStatisticsMaxTaskMoney, "OwnFunds");
        real(v.Credit, 0, kStatisticsMaxTaskMoney, "Credit");
    }
    for (double limit : task.VariationLimits)
        real(limit, -kStatisticsMaxAmount, kStatisticsMaxAmount, "VariationLimit");
    for (double income : task.PaybackPeriodIncomes)
        real(income, -kStatisticsMaxAmount, kStatisticsMaxAmount, "PaybackPeriodIncomes");
    // A header failure ends the check here, so its message names no type.
    if (!m_field.isEmpty())
        return fail(shell.text(kTextTheTask) + QStringLiteral(" \"") + h.TaskCode + QStringLiteral("\" ")
                    + shell.text(kTextBeyondRange) + QStringLiteral(" (") + m_field + QStringLiteral(")."));

    // The selected types with their database records.
    for (const TypeSelectionEx &s : task.TypeSelectionsEx) {
        // The description is fetched first so that a failing count of this selection carries its
        // type.
        const QString type = description(s.RecordNo);
        count(s.InitialCount, 0, kStatisticsMaxUnits, "InitialCount", type);
        count(s.RequestedCount, 0, kStatisticsMaxUnits, "RequestedCount", type);
        real(s.Markdown, 0, 1, "Markdown", type);
        checkRecord(s.RecordNo, horizon);
    }
    for (const TypeSelection &s : task.TypeSelections)
        checkRecord(s.RecordNo, horizon);
    // The plans: units bought of each type.
    const bool ex = !task.TypeSelectionsEx.isEmpty();
    for (const QList<PlanItem> &plan : in.Result.VariantPlans)
        for (const PlanItem &item : plan) {
            if (item.TypeNo == 0)
                continue;
            const qint32 rec = ex ? task.TypeSelectionsEx.value(item.TypeNo - 1).RecordNo
                                  : task.TypeSelections.value(item.TypeNo - 1).RecordNo;
            // Extended selections admit up to 999 units per plan item; the plain ones admit 10.
            count(item.Quantity, 0, ex ? kStatisticsMaxUnits : kStatisticsMaxSimpleUnits, "Quantity", description(rec));
        }
    if (m_field.isEmpty())
        return {};
    QString message = shell.text(kTextTheTask) + QStringLiteral(" \"") + h.TaskCode + QStringLiteral("\" ")
                      + shell.text(kTextBeyondRange);
    // The type is added only when the failing check recorded one.
    if (!m_type.isEmpty())
        message += QStringLiteral(", ") + shell.text(kTextOfType) + QStringLiteral(" \"") + m_type + QLatin1Char('"');
    return fail(message + QStringLiteral(" (") + m_field + QStringLiteral(")."));
}

} // namespace

Status checkStatisticsBounds(const StatisticsInputs &inputs, const ShellTables &shell)
{
    return BoundsCheck(inputs, shell).run();
}
