/*
 * Builds the widget-free model of a solved task's window. A SolutionBuilder holds references to
 * the task, database, supplement and result files for one build. It sets the plan table's column
 * titles from the task header's modes, then fills one block of rows per ticked investment variant,
 * but only when the result reports a completed run. Next it computes each variant's credit used
 * and, under objective 2, its payback time; the parameter list and the returned model both read
 * those lists, so that step must run before appendSolutionParameters. Income-model types are built
 * lazily per database row and cached in mutable members, so a builder serves a single build.
 */
#include "views/solutionview.h"

#include "solving/incomemodel.h"
#include "views/solutionparameters.h"
#include "views/viewfiles.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Returned by recordRowOf when a plan item leads to no usable database row; callers then show the
// item's counts but add no cost or revenue for it.
constexpr int kNoRecord = -1;

class SolutionBuilder {
public:
    SolutionBuilder(const ViewFiles &files, const ShellTables &shell, QChar separator)
        : f(files), task(files.Task), h(files.Task.Header), db(files.Database), tx{shell}
    {
        num.separator = separator;
        words = viewWordsOf(h.LocalizationMode, shell);
        M = db.Header.MoneyUnit;
        T = db.Header.TimeUnit;
        SSN = words.SourceShortName;
        // A sale mode above 1 selects the extended selections (TypeSelectionsEx) and the income
        // model; modes 0 and 1 use the plain selections and the database's records and
        // distributions.
        stochastic = h.SaleMode > 1;
        // When set, column 1 of each variant block shows a payback term and coefficient instead of
        // the variant's own funds and credit.
        paybackClass = h.PaybackVariant > 0 || h.ExploitationVariant == 1 || h.ExploitationVariant == 2;
        noDistributions = !(h.TaskType == 2 || h.TaskType == 5);
    }

    SolutionViewModel build(const QList<bool> &flags);

private:
    // ---- the task's data -------------------------------------------------
    int typeCount() const { return int(stochastic ? task.TypeSelectionsEx.size() : task.TypeSelections.size()); }
    int variantCount() const { return int(task.InvestmentVariants.size()); }
    // The database record (0-based row) of plan item k of variant v, or kNoRecord
    // when the item names no selection row or the row names no record.
    int recordRowOf(const PlanItem &item) const;
    double swept(int v) const;
    double paybackTerm(int v) const;
    double paybackCoefficient(int v) const;
    // The income model's view of the type in a database row, built once per row.
    const IncomeSourceType &incomeTypeOf(int row) const;
    IncomeSourceType makeIncomeType(int row) const;
    IncomeTerms incomeTerms() const { return IncomeTerms{h.PaybackVariant, h.MarkdownSale, h.SaleTerm}; }
    bool saleVariantValid(int row, int s) const;
    double unitCost(int row, qint64 q, int *step = nullptr) const;

    // ---- the parts of the view ---------------------------------------------
    void titles(ViewGrid &g) const;
    void fillPlan(ViewGrid &g, const QList<bool> &flags);
    void creditAndPayback();
    void parameters(QList<ParameterRow> &rows) const;

    QString t(int n) const { return tx.t(n); }
    QString s(int n) const { return tx.s(n); }
    QString trimmed(int n) const { return tx.trimmed(n); }
    QString g(double v) const { return num.general(v); }
    QString fx(double v, int d) const { return num.fixed(v, d); }
    static QString i(qint64 v) { return ViewNumbers::integer(v); }

    const ViewFiles &f;
    const TaskFile &task;
    const TaskHeader &h;
    const DbsiDatabase &db;
    ViewTexts tx;
    ViewNumbers num;
    ViewWords words;
    QString M, T, SSN;
    bool stochastic = false;
    bool paybackClass = false;
    bool noDistributions = true;
    QList<double> creditUsed;
    QList<double> paybackTime;
    // One slot per database row, filled on first request by incomeTypeOf; an empty vector means
    // the cache and m_firstSelection are not built yet.
    mutable std::vector<std::optional<IncomeSourceType>> m_incomeTypes;
    mutable QHash<qint32, int> m_firstSelection; // record number -> its first selection row
};

// A result file with fewer variants or fewer items than the task yields null here, so such plan
// items are skipped rather than read out of range.
const PlanItem *planItem(const SolverResultFile &r, int v, int k)
{
    if (v < 0 || v >= r.VariantPlans.size() || k < 0 || k >= r.VariantPlans[v].size())
        return nullptr;
    return &r.VariantPlans[v][k];
}

// Both numbers are 1-based: TypeNo picks the selection and the selection's RecordNo picks the
// database row. For example, TypeNo 3 reads selection 2, and a RecordNo of 5 gives row 4.
// Deterministic tasks with distributions also need a distribution entry for the record.
int SolutionBuilder::recordRowOf(const PlanItem &item) const
{
    const int n = typeCount();
    if (item.TypeNo < 1 || item.TypeNo > n)
        return kNoRecord;
    const qint32 rec = stochastic ? task.TypeSelectionsEx[item.TypeNo - 1].RecordNo
                                  : task.TypeSelections[item.TypeNo - 1].RecordNo;
    if (rec < 1 || rec > db.rowCount())
        return kNoRecord;
    if (!stochastic && !noDistributions && rec > db.Distributions.size())
        return kNoRecord;
    return rec - 1;
}

// The swept value falls from PaybackRangeMax to PaybackRangeMin in equal steps, one per variant.
// With Max 10, Min 4 and 4 values the step is 2, so variant 0 gets 10 and variant 3 gets 4. With
// fewer than 2 values the step is 0 and every variant gets Max.
double SolutionBuilder::swept(int v) const
{
    const double step = h.PaybackValueCount >= 2
                            ? (h.PaybackRangeMax - h.PaybackRangeMin) / (h.PaybackValueCount - 1)
                            : 0.0;
    return h.PaybackRangeMax - v * step;
}

// Term and coefficient swap roles: under PaybackVariant 1 or ExploitationVariant 2 the term is the
// fixed value and the coefficient is swept per variant; otherwise the term is swept and the
// coefficient fixed.
double SolutionBuilder::paybackTerm(int v) const
{
    return (h.PaybackVariant == 1 || h.ExploitationVariant == 2) ? h.PaybackFixed : swept(v);
}

double SolutionBuilder::paybackCoefficient(int v) const
{
    return (h.PaybackVariant == 1 || h.ExploitationVariant == 2) ? swept(v) : h.PaybackFixed;
}

// The income model's view of the type in database row `row`: its selection
// row is the first one that names the record.
const IncomeSourceType &SolutionBuilder::incomeTypeOf(int row) const
{
    // The selections are walked from last to first, and insert replaces an existing key, so each
    // record number ends up mapped to its lowest selection index.
    if (m_incomeTypes.empty()) {
        m_incomeTypes.resize(size_t(db.rowCount()));
        for (int k = int(task.TypeSelectionsEx.size()) - 1; k >= 0; --k)
            m_firstSelection.insert(task.TypeSelectionsEx[k].RecordNo, k);
    }
    // The row must lie in 0 .. rowCount - 1; callers pass rows that recordRowOf has already
    // checked.
    std::optional<IncomeSourceType> &cached = m_incomeTypes[size_t(row)];
    if (!cached)
        cached = makeIncomeType(row);
    return *cached;
}

// Counts and markdown come from the record's first selection, not from the plan item's own
// selection. Type 3 takes purchase steps and sale variants; other types take ownership income and
// revenue variants with their sale-time points from the supplement. Missing lists read as empty
// through value().
IncomeSourceType SolutionBuilder::makeIncomeType(int row) const
{
    IncomeSourceType t;
    if (const auto it = m_firstSelection.constFind(row + 1); it != m_firstSelection.constEnd()) {
        const TypeSelectionEx &sel = task.TypeSelectionsEx[*it];
        t.InitialCount = sel.InitialCount;
        t.RequestedCount = sel.RequestedCount;
        t.Markdown = sel.Markdown;
    }
    if (h.TaskType == 3) {
        for (const PurchaseVariant &p : db.PurchaseVariants.value(row))
            t.Steps.push_back({p.MinLot, p.MaxLot, p.UnitCost});
        for (const SaleVariant &sv : db.SaleVariants.value(row))
            t.Variants.push_back({sv.RetailPrice, sv.RequestIntensity, {}});
    } else {
        t.OwnershipIncome = db.Type4Records.value(row).OwnershipIncome;
        const QList<RevenueVariant> revenue = db.RevenueVariants.value(row);
        const QList<QList<TablePoint>> points = f.Supplement.SaleTimePoints.value(row);
        for (int j = 0; j < revenue.size(); ++j) {
            IncomeSaleVariant sv;
            sv.Price = revenue[j].SalePrice;
            for (const TablePoint &p : points.value(j))
                sv.Points.push_back({p.Argument, p.Value});
            t.Variants.push_back(sv);
        }
    }
    return t;
}

// s is the 1-based sale variant number from the plan item; type 3 counts sale variants, and other
// types count revenue variants.
bool SolutionBuilder::saleVariantValid(int row, int s) const
{
    const qsizetype n = h.TaskType == 3 ? db.SaleVariants.value(row).size() : db.RevenueVariants.value(row).size();
    return s >= 1 && s <= n;
}

// For type 3 the unit price depends on the quantity bought, looked up in the purchase steps, and
// step receives the step used. Other types take the record's flat cost and leave step as the
// caller set it.
double SolutionBuilder::unitCost(int row, qint64 q, int *step) const
{
    if (h.TaskType == 3)
        return income::stepPriceLookup(incomeTypeOf(row), q, step);
    return db.Type4Records.value(row).Cost;
}

// ---- column titles ------------------------------------------------------------

void SolutionBuilder::titles(ViewGrid &grid) const
{
    grid.columns = columnsFromDesign({{37, 37, 37}, {50, 50, 65}, {50, 50, 65}, {63, 50, 63}, {87, 60, 87},
                                      {42, 38, 42}, {25, 25, 40}, {111, 80, 200}, {96, 60, 96}, {65, 50, 76},
                                      {81, 50, 81}, {72, 50, 72}, {63, 50, 63}, {80, 50, 93}});
    // Per the view's width rule, column 0 is sized from its title less 2 rather than plus 1.
    grid.firstColumnOffset = -2;
    QList<GridColumn> &c = grid.columns;
    const QString sp = QStringLiteral(" ");
    const QString mUnit = QStringLiteral(" (") + M + QStringLiteral(")");
    const QString rate = QStringLiteral(" (") + M + QStringLiteral("/") + T + QStringLiteral(")");
    const QString W1 = words.ModeGroupWord1, W3 = words.ModeGroupWord3;
    const int pv = h.PaybackVariant, ev = h.ExploitationVariant;
    // A request above 0 asks the column for that width before its title is set.
    auto set = [&c](int col, const QString &title, int request = 0) {
        if (request > 0)
            c[col].requestWidth(request);
        c[col].title = title;
    };

    set(0, t(517));
    set(1, paybackClass ? t(873) + QStringLiteral(" (") + T + QStringLiteral(") /") + t(1009) : t(883) + mUnit);
    // Column 2 gets one of three titles: a credit-with-source title for PaybackVariant 1 (or no
    // payback variant with exploitation 1 or 2), another for PaybackVariant 2 and above, and a
    // narrower plain title otherwise.
    if (pv == 1 || (pv <= 0 && (ev == 1 || ev == 2)))
        set(2, t(581) + QStringLiteral(" (") + t(745) + sp + SSN + sp + t(378) + QStringLiteral(")") + mUnit, 70);
    else if (pv >= 2)
        set(2, t(581) + QStringLiteral(" (") + t(744) + sp + SSN + sp + t(378) + QStringLiteral(")") + mUnit, 70);
    else
        set(2, t(692) + mUnit, 43);
    if (pv <= 0 && ev == 1)
        set(3, t(1010) + mUnit);
    else if ((pv <= 0 && ev == 2) || pv >= 1)
        set(3, t(562) + mUnit);
    else
        set(3, t(886) + sp + SSN + mUnit);
    // The text for column 4 depends on sale mode, term accounting, markdown, units per request and
    // payback variant. For example, SaleMode 2 with SaleTermAccounting 1, MarkdownSale 0 and pv 1
    // gives 565; SaleMode 0 keeps the default 568.
    if (h.Objective == 1) {
        int n = 568;
        if (h.SaleMode > 1) {
            if (h.SaleTermAccounting == 1 && h.MarkdownSale == 0)
                n = pv == 1 ? 565 : 564;
            else if (h.UnitsPerRequest == 1)
                n = pv == 0 ? 567 : pv == 1 ? 568 : 566;
            else
                n = pv == 0 ? 570 : pv == 1 ? 571 : 569;
        } else if (h.SaleMode == 1) {
            n = 571;
        }
        set(4, t(n) + sp + SSN + mUnit);
    } else {
        set(4, t(572) + sp + SSN + rate);
    }
    set(5, t(968));
    set(6, trimmed(904) + sp + SSN);
    set(7, trimmed(590) + sp + SSN);
    // For exploitation variants 1 and 2 without distributions, column 8 holds the money total that
    // fillPlan writes on the block's first row; otherwise such tasks collapse it.
    if (h.SaleMode > 1) {
        if (pv == 1)
            set(8, t(886) + sp + SSN + mUnit, 60);
        else
            set(8, t(951) + sp + SSN, 40);
    } else if (noDistributions) {
        if (ev == 1 || ev == 2)
            set(8, t(886) + sp + SSN + mUnit, 60);
        else
            c[8].collapse();
    } else {
        set(8, t(772) + sp + SSN + QStringLiteral(": ") + t(5));
    }
    if (h.Objective == 1) {
        if (h.SaleMode > 1) {
            if (h.UnitsPerRequest == 1)
                set(9, t(957) + sp + SSN);
            else
                c[9].collapse();
        } else if (noDistributions) {
            c[9].collapse();
        } else {
            set(9, t(307) + QStringLiteral("  ") + W3 + sp + SSN);
        }
    } else if (noDistributions) {
        c[9].collapse();
    } else {
        set(9, t(310) + sp + W3 + sp + SSN, 76);
    }
    // Under stochastic payback variant 2, fillPlan zeroes quantities and writes no count or cost
    // cells, so columns 10 to 12 are collapsed here to match.
    const bool noCounts = h.SaleMode > 1 && pv == 2;
    if (noCounts) {
        c[10].collapse();
        c[11].collapse();
    } else {
        set(10, t(368) + sp + SSN);
        set(11, t(927) + sp + SSN);
    }
    if (h.SaleMode <= 1)
        set(12, t(881) + sp + SSN + mUnit);
    else if (noCounts)
        c[12].collapse();
    else if (h.UnitsPerRequest == 1)
        set(12, t(225) + sp + W1 + sp + SSN + QStringLiteral(", ") + M + QStringLiteral(" (") + t(198) + QStringLiteral(")"));
    else
        set(12, t(880) + sp + W1 + sp + SSN + QStringLiteral(", ") + M);
    if (h.Objective == 1) {
        if (h.SaleMode > 1 && h.UnitsPerRequest == 1)
            set(13, t(788) + sp + W1 + sp + SSN + QStringLiteral(", ") + M + QStringLiteral(" (") + t(199)
                        + QStringLiteral(", 1/") + T + QStringLiteral(")"),
                86);
        else if (h.SaleMode > 1)
            set(13, t(1011) + sp + W1 + sp + SSN + QStringLiteral(", ") + M + QStringLiteral(" (") + t(200)
                        + QStringLiteral(", ") + T + QStringLiteral(")"),
                93);
        else if (h.SaleMode == 1)
            set(13, t(560) + sp + SSN + mUnit, 82);
        else
            set(13, t(559) + sp + SSN + mUnit, 82);
    } else {
        set(13, t(576) + sp + SSN + rate, 86);
    }
}

// ---- the plan table -------------------------------------------------------------

void SolutionBuilder::fillPlan(ViewGrid &grid, const QList<bool> &flags)
{
    const SolverResultFile &r = f.Result;
    const int h_ = variantCount();
    const int n = typeCount();
    const IncomeTerms terms = incomeTerms();
    // A variant without a flag counts as not ticked.
    auto shown = [&flags](int v) { return flags.value(v, false); };

    for (int v = 0; v < h_; ++v) {
        if (!shown(v))
            continue;
        const InvestmentVariant &iv = task.InvestmentVariants[v];
        // The block's first row carries the variant's money, totals and cycles; the first shown
        // type shares this row.
        const int r0 = grid.addRow(RowKind::Normal);
        grid.setCell(r0, 0, i(v + 1));
        if (paybackClass) {
            // Term with one decimal, coefficient with two, as "term/coefficient".
            grid.setCell(r0, 1, fx(paybackTerm(v), 1) + QStringLiteral("/") + fx(paybackCoefficient(v), 2));
            if (h.PaybackVariant == 2)
                grid.setCell(r0, 2, fx(iv.OwnFunds * h.PaybackFixed, 2));
        } else {
            grid.setCell(r0, 1, g(iv.OwnFunds));
            grid.setCell(r0, 2, g(iv.Credit));
        }
        double totalCost = 0, expected = 0, payback = 0;
        int typeRows = 0;
        QSet<qint32> seenKinds;
        // The first type row reuses r0, and each later type adds a Continuation row; typeRows
        // counts the types shown.
        auto nextRow = [&]() { return typeRows++ == 0 ? r0 : grid.addRow(RowKind::Continuation); };

        for (int k = 0; k < n; ++k) {
            const PlanItem *item = planItem(r, v, k);
            if (!item)
                continue;
            const int row = recordRowOf(*item);
            qint64 Q = item->Quantity;
            if (!stochastic) {
                // Deterministic plans list only the types actually bought.
                if (Q == 0)
                    continue;
                const TypeSelection &selK = task.TypeSelections[k];
                const int rr = nextRow();
                // The counts are written before the record check, so a type missing from the
                // database still shows its limits and quantity.
                grid.setCell(rr, 10, i(selK.MinCount) + QStringLiteral("/") + i(selK.MaxCount));
                grid.setCell(rr, 11, i(Q));
                if (row == kNoRecord)
                    continue; // a type the database does not hold: nothing more to show or add
                const DbsiRecord &d = db.Records[row];
                grid.setCell(rr, 6, i(row + 1));
                grid.setCell(rr, 7, d.Description);
                // Income defaults to quantity times the record's income. With distributions, sale
                // mode 1 uses (Mean + Income × SaleTerm) × Q; for example, Q 2, Mean 10, Income 3
                // and SaleTerm 4 give 44. Task type 5 uses Q × Mean.
                double inc = double(Q) * d.Income;
                if (!noDistributions) {
                    const DbsiDistribution &dist = db.Distributions[row];
                    const QString digit = i(dist.Kind);
                    // A distribution kind already seen in this block is indented by two spaces.
                    grid.setCell(rr, 8, seenKinds.contains(dist.Kind) ? QStringLiteral("  ") + digit : digit);
                    seenKinds.insert(dist.Kind);
                    grid.setCell(rr, 9, fx(dist.VariationCoefficient, 2));
                    if (h.SaleMode == 1)
                        inc = (dist.Mean + d.Income * h.SaleTerm) * double(Q);
                    else if (h.TaskType == 5)
                        inc = double(Q) * dist.Mean;
                }
                grid.setCell(rr, 12, g(double(Q) * d.Cost));
                grid.setCell(rr, 13, g(inc));
                expected += inc;
                totalCost += double(Q) * d.Cost;
                // Task type 7 adds the selection's payback-period income per unit; value() gives 0
                // for a missing entry.
                if (h.TaskType == 7)
                    payback += double(Q) * task.PaybackPeriodIncomes.value(k);
                continue;
            }
            // The stochastic model (task types 3 and 4).
            const TypeSelectionEx &selK = task.TypeSelectionsEx[k];
            // Under PaybackVariant 1 initial counts are ignored, both for showing the row and for
            // column 8.
            const qint32 i0 = h.PaybackVariant == 1 ? 0 : selK.InitialCount;
            const bool show = i0 > 0 || Q != 0 || (h.TaskType == 3 && selK.RequestedCount > 0);
            if (!show)
                continue;
            // Under PaybackVariant 2 the item is valued at zero units bought, so its cost adds
            // nothing.
            if (h.PaybackVariant == 2)
                Q = 0;
            const int s_ = item->SaleVariantNo;
            const int rr = nextRow();
            if (h.PaybackVariant != 1)
                grid.setCell(rr, 8, i(selK.InitialCount));
            if (h.TaskType == 3)
                grid.setCell(rr, 9, i(selK.RequestedCount));
            if (h.PaybackVariant != 2) {
                grid.setCell(rr, 10, i(selK.MinCount) + QStringLiteral("/") + i(selK.MaxCount));
                grid.setCell(rr, 11, i(Q));
            }
            if (row == kNoRecord)
                continue;
            grid.setCell(rr, 6, i(row + 1));
            grid.setCell(rr, 7, h.TaskType == 3 ? db.Type3Records[row].Description : db.Type4Records[row].Description);
            int step = 0;
            const double cost = unitCost(row, Q, &step);
            // A cost cell is shown only for units actually bought; type 3 appends the purchase
            // step used.
            if (h.PaybackVariant != 2 && Q >= 1)
                grid.setCell(rr, 12, h.TaskType == 3 ? g(cost) + QStringLiteral(" (") + i(step) + QStringLiteral(")")
                                                     : g(cost));
            totalCost += double(Q) * cost;
            if (!saleVariantValid(row, s_))
                continue; // no sale variant: no revenue to show or add
            const IncomeSourceType &type = incomeTypeOf(row);
            if (h.TaskType == 3) {
                const SaleVariant &sv = db.SaleVariants[row][s_ - 1];
                grid.setCell(rr, 13, g(sv.RetailPrice) + QStringLiteral(" (") + i(s_) + QStringLiteral(": ")
                                         + g(sv.RequestIntensity) + QStringLiteral(")"));
            } else {
                // The revenue variant's mean is taken over its sale-time point table from the
                // supplement.
                const double mean = income::tableMean(type.Variants[size_t(s_ - 1)].Points);
                grid.setCell(rr, 13, g(db.RevenueVariants[row][s_ - 1].SalePrice) + QStringLiteral(" (") + i(s_)
                                         + QStringLiteral(": ") + fx(mean, 1) + QStringLiteral(")"));
            }
            // The model's work grows with the units it values: the units bought and the
            // counts of the record's first selection, which need not be selection k. The
            // loader refuses counts beyond the wizard's; files built otherwise add nothing.
            if (!viewUnitCountFits(Q) || !viewUnitCountFits(type.InitialCount)
                || !viewUnitCountFits(type.RequestedCount))
                continue;
            // Payback income is valued over the variant's payback term. The expected income below
            // uses the sale term when SaleTermAccounting is 1, and otherwise a horizon of 1000000
            // time units.
            if (h.PaybackVariant > 0)
                payback += income::expectedIncome(h.SaleTermAccounting, h.UnitsPerRequest, type, terms, Q, s_,
                                                  paybackTerm(v));
            const double horizon = h.SaleTermAccounting == 1 ? h.SaleTerm : 1000000.0;
            expected += income::expectedIncome(h.SaleTermAccounting, h.UnitsPerRequest, type, terms, Q, s_, horizon);
        }

        // Totals on the block's first row.
        if (h.PaybackVariant == 1 || h.ExploitationVariant == 1 || h.ExploitationVariant == 2) {
            // Column 2 gets the total cost times the variant's payback coefficient, column 3 the
            // payback income, and column 8 the plain total cost.
            grid.setCell(r0, 2, fx(totalCost * paybackCoefficient(v), 2));
            grid.setCell(r0, 3, fx(payback, 2));
            grid.setCell(r0, 8, g(totalCost));
        } else if (h.PaybackVariant == 2) {
            grid.setCell(r0, 3, fx(payback, 2));
        } else {
            grid.setCell(r0, 3, g(totalCost));
        }
        if (h.Objective == 1) {
            // Net income is expected income less cost, less interest on the borrowed part. For
            // example, expected 500, cost 300, own funds 200 and a 10 percent rate give 500 − 300
            // − 10 = 190. With term accounting 1 and no markdown, net is the expected income
            // alone.
            double net = expected - totalCost;
            if (!(h.SaleTermAccounting == 1 && h.MarkdownSale == 0)) {
                if (totalCost - iv.OwnFunds > 0)
                    net -= h.CreditRate * 0.01 * (totalCost - iv.OwnFunds);
            } else {
                net = expected;
            }
            grid.setCell(r0, 4, fx(net, 2));
        } else {
            grid.setCell(r0, 4, fx(expected, 2));
        }
        // A missing cycle count shows as 0.
        grid.setCell(r0, 5, i(r.OptimizationCycles.value(v)));

        // A Separator follows a block only if that block showed types and some later variant is
        // ticked.
        bool laterShown = false;
        for (int w = v + 1; w < h_; ++w)
            laterShown = laterShown || shown(w);
        if (typeRows > 0 && laterShown)
            grid.addRow(RowKind::Separator);
    }
    // The grid is never left without rows.
    if (grid.rows.isEmpty())
        grid.addRow(RowKind::Normal);
}

// ---- credit used and payback time ---------------------------------------------

void SolutionBuilder::creditAndPayback()
{
    const int h_ = variantCount();
    // Every variant starts with zero credit used; paybackTime is sized only under objective 2 and
    // otherwise stays empty.
    creditUsed = QList<double>(h_, 0.0);
    if (h.Objective == 2)
        paybackTime = QList<double>(h_, 0.0);
    // Without a completed run, credit and payback stay at their zero values.
    if (f.Result.Header.Completed != 1)
        return;
    for (int v = 0; v < h_; ++v) {
        const double own = task.InvestmentVariants[v].OwnFunds;
        double totalCost = 0, rate = 0, payback = 0;
        for (int k = 0; k < typeCount(); ++k) {
            const PlanItem *item = planItem(f.Result, v, k);
            if (!item)
                continue;
            const int row = recordRowOf(*item);
            const qint64 Q = item->Quantity;
            if (row == kNoRecord || (!stochastic && Q == 0))
                continue;
            // Stochastic plans add only cost here, valued at each item's quantity-dependent unit
            // price; no income rate or payback is computed for them.
            if (stochastic) {
                totalCost += double(Q) * unitCost(row, Q);
                continue;
            }
            const DbsiRecord &d = db.Records[row];
            totalCost += double(Q) * d.Cost;
            rate += h.TaskType == 5 ? double(Q) * db.Distributions[row].Mean : double(Q) * d.Income;
            if (h.TaskType == 7)
                payback += double(Q) * task.PaybackPeriodIncomes.value(k);
        }
        if (!stochastic && h.Objective == 2) {
            // The outlay is the total cost plus interest on the part above own funds. Task type 7
            // then subtracts the payback-period income, floored at 0.
            const double outlay = totalCost > own ? totalCost + h.CreditRate * 0.01 * (totalCost - own) : totalCost;
            const double remaining = h.TaskType == 7 ? std::max(0.0, outlay - payback) : outlay;
            // A plan that spends (almost) nothing gets −1.
            if (outlay < 1e-8)
                paybackTime[v] = -1;
            else if (remaining > 0 && rate <= 0)
                paybackTime[v] = -1; // an outlay that no income earns back: no payback
            else if (h.TaskType == 7)
                paybackTime[v] = remaining / (rate + 1e-10)
                                 + (h.ExploitationVariant == 1 ? swept(v)
                                    : h.ExploitationVariant == 2 ? h.PaybackFixed
                                                                 : 0.0);
            else
                paybackTime[v] = outlay / (rate + 1e-10);
        }
        // Credit used is the part of the total cost above own funds, never negative.
        creditUsed[v] = totalCost - own > 0 ? totalCost - own : 0.0;
    }
}

} // namespace

SolutionViewModel SolutionBuilder::build(const QList<bool> &flags)
{
    SolutionViewModel m;
    m.caption = t(758) + QStringLiteral(" \"") + h.TaskName + QStringLiteral("\"");
    m.keyTitle = t(650);
    m.valueTitle = t(1012);
    titles(m.plan);
    m.plan.name = t(785);
    // A run that did not complete shows only one empty plan row.
    if (f.Result.Header.Completed == 1)
        fillPlan(m.plan, flags);
    else
        m.plan.addRow(RowKind::Normal);
    // Must come before the parameter list, which reads creditUsed and paybackTime.
    creditAndPayback();
    appendSolutionParameters(m.parameters, f, words, tx.shell, num, creditUsed, paybackTime);
    m.task = h;
    m.moneyUnit = M;
    m.timeUnit = T;
    m.words = words;
    m.noDistributions = noDistributions;
    m.creditUsed = creditUsed;
    m.paybackTime = paybackTime;
    return m;
}

SolutionViewModel buildSolutionView(const ViewFiles &files, const QList<bool> &variantFlags,
                                    const ShellTables &shell, QChar decimalSeparator)
{
    // Each call uses a fresh builder, so the lazily built caches never outlive one set of files.
    SolutionBuilder b(files, shell, decimalSeparator);
    return b.build(variantFlags);
}
