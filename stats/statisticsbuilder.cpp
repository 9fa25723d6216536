/*
 * Turns a solved task into risk statistics. readStatisticsInputs loads the task, its database, the
 * supplement for task type 4 and the solver's plans. computeStatistics checks them and then drives
 * Builder through prepare, simulate and finish in that order. prepare builds each variant's
 * simulated items, draw tables and calculated figures according to the class that
 * statisticsClassOf picks; simulate runs N income cycles per variant across threads and reduces
 * each variant to a mean and ten order statistics; finish applies cost and credit deductions and
 * assembles the file, sorted by expected income. runStatistics times the whole run and writes the
 * result.
 */
#include "stats/statisticsbuilder.h"

#include "dbsi/dbsinames.h"
#include "frame/fileio.h"
#include "frame/localization.h"
#include "frame/paths.h"
#include "frame/texttrim.h"
#include "frame/workerpool.h"
#include "solving/incomemodel.h"
#include "solving/resultimport.h"
#include "stats/incomesimulation.h"
#include "stats/orderstatistics.h"
#include "stats/statisticsbounds.h"
#include "stats/statisticsinputcheck.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// Texts of the refusals that the checks before a run give.
constexpr int kTextCodeLength = 403;
constexpr int kTextCycleBounds = 1664;
constexpr int kTextNoFile = 404;
constexpr int kTextTaskFileMissing = 41;
constexpr int kTextResultMissing = 42;
// Refusals of inputs that cannot be simulated.
constexpr int kTextDistributionLead = 1657;
constexpr int kTextNoRange = 1658;

// The fewest cycles of a variant worth a thread of their own.
constexpr qint64 kCyclesWorthAPart = 8192;

QString quoted(const QString &s) { return QStringLiteral(" \"") + s + QStringLiteral("\" "); }

// Accepts exactly six ASCII letters or digits; the expression is static, so it is compiled once.
bool isTaskCode(const QString &code)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9]{6}$"));
    return re.match(code).hasMatch();
}

QString resultPath(const QString &programDir, const QString &code)
{
    return programPath(programDir, QStringLiteral("Data/ye_") + code + QStringLiteral("_out.dat"));
}

// What one variant's simulation needs and what it gives back.
struct VariantJob {
    VariantStatistics Stats;
    SimulationTerms Terms;
    std::vector<SimulatedItem> Items;
    // Items hold pointers into this vector, so it is reserved before it is filled and must not
    // grow afterwards.
    std::vector<DrawTable> OwnTables; // tables built for this variant's plan
    // Income fixed by the plan and kept outside the simulated cycles; finish adds it back.
    double FixedSaleIncome = 0;
    // The variant's ten order statistics of cycle income, filled by simulate.
    std::array<double, kRiskQuantileCount> Thresholds{};
};

// Keeps references to the inputs, so they must outlive it. prepare, simulate and finish must run
// once each in that order, because each one reads what the one before it left in jobs.
class Builder {
public:
    Builder(const StatisticsInputs &in, qint32 cycles, qint32 same, const ShellTables &shell)
        : task(in.Task), head(in.Task.Header), db(in.Database), supp(in.Supplement), result(in.Result),
          N(cycles), same(same), shell(shell)
    {
    }

    // Takes inputs that passed checkStatisticsInputs: every index they hold
    // points inside what it names.
    Status prepare();
    void simulate(int threads, StatisticsRunControl *control);
    StatisticsFile finish();

private:
    // When the cost exceeds own funds, the shortfall is credited and its interest is deducted as
    // well. With value 1000, cost 600, funds 400 and rate 10, the result is 1000 - 600 - 200 × 0.1
    // = 380. Otherwise only the cost is subtracted.
    double deduct(double value, int v) const
    {
        const double C = jobs[size_t(v)].Stats.TotalCost;
        const double F = task.InvestmentVariants[v].OwnFunds;
        return C > F ? (value - C) - (C - F) * head.CreditRate / 100 : value - C;
    }
    Failure planBroken(int v) const { return fail(statisticsPlanBrokenMessage(v, shell)); }
    Failure noRange(const QString &description) const
    {
        return fail(shell.text(kTextDistributionLead) + quoted(description.trimmed()) + shell.text(kTextNoRange)
                    + QStringLiteral("."));
    }
    // The income model's view of the type of database record rec (1-based),
    // with the counts of the first selection row that names it.
    IncomeSourceType sourceType(qint32 rec) const;
    IncomeTerms incomeTerms() const { return {head.PaybackVariant, head.MarkdownSale, head.SaleTerm}; }
    QString recordDescription(qint32 rec) const;
    Status prepareRiskVariation();
    Status prepareDelayedStart();
    Status prepareSales();

    const TaskFile &task;
    const TaskHeader &head;
    const DbsiDatabase &db;
    const DbsiSupplement &supp;
    const SolverResultFile &result;
    // Cycles per variant; this is also the length of each income buffer.
    qint32 N;
    qint32 same;
    const ShellTables &shell;
    StatisticsClass cls = StatisticsClass::None;
    // Shared by every variant's items, which point into it. It is sized once, before any pointer
    // is taken.
    std::vector<DrawTable> rowTables; // risk variation: one per selection row
    std::vector<VariantJob> jobs;
    // Per-variant values from paybackSweep; value() yields 0 past its end.
    QList<double> sweep;
};

QString Builder::recordDescription(qint32 rec) const
{
    switch (head.TaskType) {
    case 3:
        return db.Type3Records.value(rec - 1).Description;
    case 4:
        return db.Type4Records.value(rec - 1).Description;
    default:
        return db.Records.value(rec - 1).Description;
    }
}

IncomeSourceType Builder::sourceType(qint32 rec) const
{
    IncomeSourceType t;
    // Counts stay at their defaults when no extended selection names rec; when several do, the
    // first one wins.
    for (const TypeSelectionEx &s : task.TypeSelectionsEx)
        if (s.RecordNo == rec) {
            t.InitialCount = s.InitialCount;
            t.RequestedCount = s.RequestedCount;
            t.Markdown = s.Markdown;
            break;
        }
    const int row = rec - 1;
    if (head.TaskType == 3) {
        for (const PurchaseVariant &p : db.PurchaseVariants.value(row))
            t.Steps.push_back({p.MinLot, p.MaxLot, p.UnitCost});
        for (const SaleVariant &s : db.SaleVariants.value(row))
            t.Variants.push_back({s.RetailPrice, s.RequestIntensity, {}});
    } else {
        // Any task type other than 3 reads the type-4 lists; value() gives empty lists for a
        // missing row.
        t.OwnershipIncome = db.Type4Records.value(row).OwnershipIncome;
        const QList<RevenueVariant> variants = db.RevenueVariants.value(row);
        for (int j = 0; j < variants.size(); ++j) {
            IncomeSaleVariant v{variants[j].SalePrice, 0, {}};
            for (const TablePoint &p : supp.SaleTimePoints.value(row).value(j))
                v.Points.push_back({p.Argument, p.Value});
            t.Variants.push_back(v);
        }
    }
    return t;
}

Status Builder::prepare()
{
    const int V = head.VariantCount;
    cls = statisticsClassOf(head);
    // Non-finite header terms are refused before any job is built.
    if (!std::isfinite(head.SaleTerm) || !std::isfinite(head.PaybackFixed) || !std::isfinite(head.PaybackRangeMax)
        || !std::isfinite(head.PaybackRangeMin) || !std::isfinite(head.CreditRate))
        return fail(noStatisticsMessage(head.TaskCode, shell));
    // One job per variant, indexed by variant number minus one from here on.
    jobs.assign(size_t(V), VariantJob{});
    sweep = paybackSweep(head, V);
    for (int v = 0; v < V; ++v) {
        jobs[size_t(v)].Stats.VariantNo = v + 1;
        jobs[size_t(v)].Terms.SameParameters = same;
        jobs[size_t(v)].Terms.SaleTerm = head.SaleTerm;
        jobs[size_t(v)].Terms.MarkdownAtTerm = head.SaleTermAccounting == 1 && head.MarkdownSale == 1;
    }
    // The PaybackCondition, LimitedSaleTerm and None classes all take the sales path.
    switch (cls) {
    case StatisticsClass::RiskVariation:
        return prepareRiskVariation();
    case StatisticsClass::DelayedStart:
        return prepareDelayedStart();
    default:
        return prepareSales();
    }
}

Status Builder::prepareRiskVariation()
{
    const int T = head.TypeCount;
    // One table per selection row, built from the row's distribution. A row with no usable table
    // refuses the run and names its record.
    rowTables.resize(size_t(T));
    for (int p = 0; p < T; ++p) {
        const qint32 rec = task.TypeSelections[p].RecordNo;
        TableBuild b = riskVariationTable(db.Distributions[rec - 1]);
        if (b.fault != TableFault::None)
            return noRange(recordDescription(rec));
        rowTables[size_t(p)] = std::move(b.table);
    }
    for (size_t v = 0; v < jobs.size(); ++v) {
        VariantJob &job = jobs[v];
        job.Terms.Family = SimulationFamily::RiskVariation;
        for (const PlanItem &item : result.VariantPlans[qsizetype(v)]) {
            if (item.TypeNo == 0)
                continue; // an empty item adds nothing and draws nothing
            const qint32 rec = task.TypeSelections[item.TypeNo - 1].RecordNo;
            const DbsiRecord &r = db.Records[rec - 1];
            const double q = item.Quantity;
            // The item points at its row's shared table, so variants that use the same row draw
            // from the same table.
            job.Items.push_back({&rowTables[size_t(item.TypeNo - 1)], item.Quantity, 0, 0, 0, 0, 0});
            job.Stats.TotalCost += q * r.Cost;
            job.Stats.CalculatedMeanIncome += q * db.Distributions[rec - 1].Mean;
            if (head.TaskType == 2)
                job.FixedSaleIncome += r.Income * head.SaleTerm * q;
            // The test follows the sums, so the first item with a non-finite figure stops the
            // preparation.
            if (!std::isfinite(r.Cost) || !std::isfinite(r.Income) || !std::isfinite(db.Distributions[rec - 1].Mean))
                return noRange(r.Description);
        }
    }
    return {};
}

Status Builder::prepareDelayedStart()
{
    for (size_t v = 0; v < jobs.size(); ++v) {
        VariantJob &job = jobs[v];
        job.Terms.Family = SimulationFamily::DelayedStart;
        // Delayed-start cycles run over the fixed payback period.
        job.Terms.Horizon = head.PaybackFixed;
        const QList<PlanItem> &plan = result.VariantPlans[qsizetype(v)];
        // Reserved to the plan's size: at most one table is pushed per item, so the pointer taken
        // from back() stays valid.
        job.OwnTables.reserve(size_t(plan.size()));
        for (const PlanItem &item : plan) {
            if (item.TypeNo == 0)
                continue;
            const qint32 rec = task.TypeSelections[item.TypeNo - 1].RecordNo;
            const DbsiRecord &r = db.Records[rec - 1];
            const double q = item.Quantity;
            job.Stats.TotalCost += q * r.Cost;
            job.Stats.ExpectedIncome += q * r.Income;
            // Payback-period incomes are indexed by selection row (TypeNo - 1), not by record.
            job.Stats.CalculatedMeanIncome += q * task.PaybackPeriodIncomes[item.TypeNo - 1];
            if (!std::isfinite(r.Cost) || !std::isfinite(r.Income)
                || !std::isfinite(task.PaybackPeriodIncomes[item.TypeNo - 1]))
                return noRange(r.Description);
            // A zero-quantity item has already added zeros to the sums; it gets no table and no
            // simulated item.
            if (item.Quantity == 0)
                continue; // no units: nothing is drawn for the item
            TableBuild b = interpolatedTable(db.TablePoints[rec - 1]);
            if (b.fault != TableFault::None)
                return noRange(r.Description);
            job.OwnTables.push_back(std::move(b.table));
            job.Items.push_back({&job.OwnTables.back(), item.Quantity, 0, 0, 0, 0, r.Income});
        }
    }
    return {};
}

Status Builder::prepareSales()
{
    const int T = head.TypeCount;
    const bool piece = head.UnitsPerRequest == 1;
    const IncomeTerms terms = incomeTerms();
    const double x = head.SaleTermAccounting == 1 ? head.SaleTerm : 1000000;
    for (size_t v = 0; v < jobs.size(); ++v) {
        VariantJob &job = jobs[v];
        job.Terms.Family = piece ? SimulationFamily::PieceSales : SimulationFamily::LotSales;
        // A limited sale term simulates over the sale term; payback variant 2 takes the variant's
        // value from the sweep; the other cases use the fixed payback period.
        job.Terms.Horizon = cls == StatisticsClass::LimitedSaleTerm ? head.SaleTerm
                            : head.PaybackVariant == 2             ? sweep.value(qsizetype(v))
                                                                    : head.PaybackFixed;
        const QList<PlanItem> &plan = result.VariantPlans[qsizetype(v)];
        job.OwnTables.reserve(size_t(T));
        double E = 0;
        for (int t = 0; t < T; ++t) {
            // Here the plan is read by selection position, one item per row, so TypeNo only marks
            // whether the row is used.
            const PlanItem &item = plan[t];
            if (item.TypeNo == 0)
                continue; // the position of an empty item is skipped
            const TypeSelectionEx &sel = task.TypeSelectionsEx[t];
            const qint32 rec = sel.RecordNo;
            const IncomeSourceType type = sourceType(rec);
            const int s = item.SaleVariantNo;
            // Under payback variant 2 the bought quantity is left out of cost and expected income,
            // although it still counts in the units sold.
            const qint32 c = head.PaybackVariant == 2 ? 0 : item.Quantity;
            // For piece sales the cost is the step price for quantity c times c; for lot sales it
            // is c times the record's cost. Both are 0 when c is 0.
            job.Stats.TotalCost += piece ? income::stepPriceLookup(type, c) * c
                                         : c * db.Type4Records[rec - 1].Cost;
            // Initial stock is ignored under payback variant 1, and requested counts matter only
            // for piece sales. A row with no initial, requested or bought units adds no expected
            // income.
            const qint32 a = head.PaybackVariant == 1 ? 0 : sel.InitialCount;
            const qint32 b = piece ? sel.RequestedCount : 0;
            if (a > 0 || b > 0 || c != 0)
                E += income::expectedIncome(head.SaleTermAccounting, head.UnitsPerRequest, type, terms, c, s, x);
            // The simulated item.
            SimulatedItem it;
            it.Quantity = item.Quantity;
            it.Units = head.PaybackVariant == 1 ? item.Quantity : sel.InitialCount + item.Quantity;
            it.RequestedCount = sel.RequestedCount;
            it.Markdown = sel.Markdown;
            // SaleVariantNo is 1-based.
            it.Price = type.Variants[size_t(s - 1)].Price;
            it.OwnershipIncome = type.OwnershipIncome;
            const double cost = piece ? income::stepPriceLookup(type, c) : db.Type4Records[rec - 1].Cost;
            if (!std::isfinite(it.Price) || !std::isfinite(it.Markdown) || !std::isfinite(it.OwnershipIncome)
                || !std::isfinite(cost))
                return noRange(recordDescription(rec));
            // Only rows with units to sell are simulated. The table is pushed first so that
            // it.table can point at its final place.
            if (it.Units > 0) {
                TableBuild tb;
                if (piece) {
                    tb = requestIntervalTable(type.Variants[size_t(s - 1)].RequestIntensity);
                } else {
                    tb = interpolatedTable(supp.SaleTimePoints.value(rec - 1).value(s - 1));
                }
                if (tb.fault != TableFault::None)
                    return noRange(recordDescription(rec));
                job.OwnTables.push_back(std::move(tb.table));
                it.table = &job.OwnTables.back();
                job.Items.push_back(it);
            }
        }
        // The cost (and any credit interest) comes off the expected income when markdown is taken
        // at the sale term, or under sale-term accounting 2.
        if ((head.SaleTermAccounting == 1 && head.MarkdownSale == 1) || head.SaleTermAccounting == 2)
            E = deduct(E, int(v));
        job.Stats.ExpectedIncome = E;
        // A horizon taken from the sweep may be negative or non-finite; that variant's plan is
        // then refused. A missing sweep value gives 0, which passes.
        if (!std::isfinite(job.Terms.Horizon) || job.Terms.Horizon < 0)
            return planBroken(int(v));
    }
    return {};
}

void Builder::simulate(int threads, StatisticsRunControl *control)
{
    const int V = int(jobs.size());
    // The product is taken in 64 bits, so many variants with many cycles do not overflow.
    if (control)
        control->CyclesTotal = qint64(V) * N;
    threads = WorkerPool::threadsFor(threads);
    std::atomic<qint64> *done = control ? &control->CyclesDone : nullptr;
    const std::atomic<bool> *cancel = control ? &control->Cancel : nullptr;

    // The work in parts, variant after variant: a variant whose cycles draw
    // a fixed count of random values is cut into consecutive runs of cycles,
    // each starting the generator where the cycles before it leave it; one
    // whose draws vary (piece sales) is one part.
    struct Part {
        int v;
        qint64 from, to;
    };
    std::vector<Part> parts;
    // Parts still running per variant; the worker that brings a count to zero finishes that
    // variant.
    std::vector<std::atomic<int>> partsLeft(size_t(std::max(V, 0)));
    for (int v = 0; v < V; ++v) {
        const bool cuttable = drawsPerCycle(jobs[size_t(v)].Terms, jobs[size_t(v)].Items) >= 0;
        // With N = 100000 and 8 threads, 100000 / 8192 = 12 is clamped to 8 parts. With N = 20000
        // it gives 2 parts, and with N = 5000 it gives 1.
        const qint64 pieces = cuttable ? std::clamp<qint64>(N / kCyclesWorthAPart, 1, threads) : 1;
        for (qint64 i = 0; i < pieces; ++i)
            parts.push_back({v, N * i / pieces, N * (i + 1) / pieces});
        partsLeft[size_t(v)] = int(pieces);
    }

    // The cycle incomes of the variants under way, in buffers made once and
    // handed on from a finished variant to the next. At most one for every
    // two threads (and two) are made: a fresh buffer's pages cost more to
    // take from the system than a short wait for a variant before it to
    // finish (the parts are taken in variant order, so the variants holding
    // buffers always finish without one).
    const int buffersAtOnce = std::max(2, threads / 2 + 1);
    std::mutex buffersMutex;
    std::condition_variable bufferFreed;
    int buffersMade = 0;
    std::vector<std::unique_ptr<double[]>> spare;
    std::vector<std::unique_ptr<double[]>> incomesOf(size_t(std::max(V, 0)));
    auto incomes = [&](int v) {
        std::unique_lock lock(buffersMutex);
        std::unique_ptr<double[]> &b = incomesOf[size_t(v)];
        if (!b) {
            // Another part of the same variant may get its buffer meanwhile.
            bufferFreed.wait(lock, [&] {
                // Wakes when another part of the same variant got the buffer, a spare was
                // returned, there is room to make one, or the run was cancelled.
                return b || !spare.empty() || buffersMade < buffersAtOnce || (cancel && cancel->load());
            });
            if (b)
                return b.get();
            // With no buffer, no spare and no room left, only a cancel can have ended the wait.
            if (spare.empty() && buffersMade == buffersAtOnce)
                return static_cast<double *>(nullptr); // cancelled
            if (spare.empty()) {
                // Allocated without zeroing; this buffer holds every cycle's income for one
                // variant.
                b = std::make_unique_for_overwrite<double[]>(size_t(N));
                ++buffersMade;
            } else {
                b = std::move(spare.back());
                spare.pop_back();
            }
            // Other parts of the same variant may be waiting for this buffer.
            bufferFreed.notify_all(); // the variant's other parts may wait for it
        }
        return b.get();
    };
    // The mean in cycle order and the ten order statistics of the ascending
    // incomes (the values a full sort puts at these positions).
    auto finishVariant = [&](int v) {
        VariantJob &job = jobs[size_t(v)];
        double *const first = incomes(v), *const last = first + N;
        double sum = 0;
        for (const double *x = first; x != last; ++x)
            sum += *x;
        job.Stats.SimulatedMeanIncome = sum / double(N);
        std::array<qint64, kRiskQuantileCount> ranks{};
        for (int k = 1; k <= kRiskQuantileCount; ++k)
            ranks[size_t(k - 1)] = quantilePosition(N, k) - 1;
        orderStatistics(first, last, ranks.data(), job.Thresholds.data(), kRiskQuantileCount);
        {
            std::lock_guard lock(buffersMutex);
            // The buffer goes back as a spare, leaving incomesOf[v] empty for the next variant
            // that needs one.
            spare.push_back(std::move(incomesOf[size_t(v)]));
        }
        bufferFreed.notify_all();
    };
    // Parts are handed out in order by this counter, and each variant's parts are consecutive, so
    // earlier variants claim buffers first.
    std::atomic<size_t> next{0};
    auto work = [&] {
        // A worker that stops on a cancel wakes those waiting for a buffer.
        auto stop = [&] { bufferFreed.notify_all(); };
        for (size_t i = next.fetch_add(1); i < parts.size(); i = next.fetch_add(1)) {
            // Cancel is checked before each part. A worker that stops notifies, so that no other
            // worker waits for a buffer forever.
            if (cancel && cancel->load())
                return stop();
            const Part &p = parts[i];
            const VariantJob &job = jobs[size_t(p.v)];
            double *const buffer = incomes(p.v);
            // A null buffer means the run was cancelled; a false return from simulateCycles also
            // stops this worker.
            if (!buffer || !simulateCycles(job.Terms, job.Items, buffer, p.from, p.to, done, cancel))
                return stop();
            // acq_rel makes the buffer writes of the variant's other parts visible to the thread
            // that finishes it.
            if (partsLeft[size_t(p.v)].fetch_sub(1, std::memory_order_acq_rel) == 1)
                finishVariant(p.v);
        }
    };
    // There are never more threads than parts, and one thread runs everything on the caller.
    threads = int(std::min<size_t>(size_t(threads), parts.size()));
    if (threads <= 1) {
        work();
        return;
    }
    // The caller works as one of the threads, then waits for the helpers before the buffers and
    // jobs go out of scope.
    const std::unique_ptr<WorkerPool::Batch> helpers = WorkerPool::shared().start(threads - 1, [&](int) { work(); });
    work();
    helpers->wait();
}

StatisticsFile Builder::finish()
{
    const int V = int(jobs.size());
    const IncomeTerms terms = incomeTerms();
    StatisticsFile f;
    for (int v = 0; v < V; ++v) {
        VariantJob &job = jobs[size_t(v)];
        VariantStatistics &s = job.Stats;
        // Adjustments of the simulated mean by class.
        if (cls == StatisticsClass::RiskVariation) {
            // Under objective 1, the fixed sale income joins both means, and then cost and credit
            // come off them.
            if (head.Objective == 1) {
                s.CalculatedMeanIncome += job.FixedSaleIncome;
                s.SimulatedMeanIncome += job.FixedSaleIncome;
                s.CalculatedMeanIncome = deduct(s.CalculatedMeanIncome, v);
                s.SimulatedMeanIncome = deduct(s.SimulatedMeanIncome, v);
            }
            s.ExpectedIncome = s.CalculatedMeanIncome;
        } else if (cls == StatisticsClass::LimitedSaleTerm) {
            // The simulated mean of a limited sale term has its cost deducted only with markdown
            // sale; the calculated mean copies the expected income set in prepareSales.
            if (head.MarkdownSale == 1)
                s.SimulatedMeanIncome = deduct(s.SimulatedMeanIncome, v);
            s.CalculatedMeanIncome = s.ExpectedIncome;
        }
        // Quantiles.
        RiskQuantiles block;
        for (int k = 1; k <= kRiskQuantileCount; ++k) {
            double value = job.Thresholds[size_t(k - 1)];
            // Each order statistic k gets probability k / 10; for example, k = 3 gives 0.3. Under
            // sale mode 1 the fixed income is added and the deduction applied, as for the means.
            if (head.SaleMode == 1)
                value += job.FixedSaleIncome;
            if (head.SaleMode == 1 || (head.SaleTermAccounting == 1 && head.PaybackVariant == 0 && head.MarkdownSale == 1))
                value = deduct(value, v);
            block[size_t(k - 1)] = {k / 10.0, value};
        }
        f.Quantiles << block;
        // Money, limits and the payback sweep.
        s.OwnFunds = task.InvestmentVariants[v].OwnFunds;
        s.Credit = task.InvestmentVariants[v].Credit;
        // Variation limits exist only for task types 2 and 5.
        if (head.TaskType == 2 || head.TaskType == 5)
            s.VariationLimit = task.VariationLimits.value(v);
        if (head.PaybackVariant > 0 || head.ExploitationVariant == 2) {
            const double w = sweep.value(v);
            double term, coefficient;
            // Under payback variant 2, the sweep gives the term and the fixed payback is the
            // coefficient on own funds. Otherwise the term is fixed and the sweep gives the
            // coefficient on total cost: a cost of 500 with coefficient 1.5 requires 750.
            if (head.PaybackVariant == 2) {
                term = w;
                coefficient = head.PaybackFixed;
                s.RequiredPayback = s.OwnFunds * coefficient;
            } else {
                term = head.PaybackFixed;
                coefficient = w;
                s.RequiredPayback = s.TotalCost * coefficient;
            }
            s.PaybackTerm = term;
            s.PaybackCoefficient = coefficient;
            // With a payback condition, the calculated mean is recomputed over the payback term,
            // replacing any earlier value.
            if (head.PaybackVariant > 0) {
                double sum = 0;
                const QList<PlanItem> &plan = result.VariantPlans[v];
                for (int t = 0; t < plan.size(); ++t) {
                    if (plan[t].TypeNo == 0)
                        continue;
                    const IncomeSourceType type = sourceType(task.TypeSelectionsEx[t].RecordNo);
                    const qint32 c = head.PaybackVariant == 2 ? 0 : plan[t].Quantity;
                    sum += income::expectedIncome(head.SaleTermAccounting, head.UnitsPerRequest, type, terms, c,
                                                  plan[t].SaleVariantNo, term);
                }
                s.CalculatedMeanIncome = sum;
            }
        }
        f.Variants << s;
    }
    // Variants are listed by descending expected income, not by variant number.
    sortByExpectedIncome(f.Variants);
    return f;
}

} // namespace

StatisticsClass statisticsClassOf(const TaskHeader &h)
{
    // The order of the tests sets precedence. For example, sale mode 1 with exploitation variant 2
    // is classed as RiskVariation, not DelayedStart.
    if (h.SaleMode == 1 || h.ExploitationVariant == 3)
        return StatisticsClass::RiskVariation;
    if (h.ExploitationVariant == 2)
        return StatisticsClass::DelayedStart;
    if (h.PaybackVariant > 0)
        return StatisticsClass::PaybackCondition;
    if (h.SaleTermAccounting == 1 && h.PaybackVariant == 0)
        return StatisticsClass::LimitedSaleTerm;
    return StatisticsClass::None;
}

bool cycleCountKeyAccepted(const FieldKeyState &, QChar ch)
{
    const char16_t c = ch.unicode();
    // Allows backspace (character 8), space and the digits 0–9.
    return c == 8 || c == ' ' || (c >= '0' && c <= '9');
}

Result<AcceptedRequest> checkStatisticsRequest(const QString &programDir, const QString &languageSuffix,
                                               const QString &codeText, const QString &cyclesText,
                                               qint32 sameParameters, const ShellTables &shell)
{
    const QString code = codeText;
    if (code.size() != 6 || !isTaskCode(code))
        return failAt(StatisticsRequestField::Code, shell.text(kTextCodeLength) + QStringLiteral("."));
    bool isNumber = false;
    const qint64 cycles = cyclesText.trimmed().toLongLong(&isNumber);
    // A non-number only flags the cycles field and gives no text.
    if (!isNumber)
        return failAt(StatisticsRequestField::Cycles, QString());
    // The range is checked on the 64-bit value, so an oversized entry is refused before it is
    // narrowed to qint32.
    if (cycles < kMinSimulationCycles || cycles > kMaxSimulationCycles)
        return failAt(StatisticsRequestField::Cycles, shell.text(kTextCycleBounds) + QStringLiteral("."));
    const QString stem = programPath(programDir, QStringLiteral("Data/ye_") + code);
    // The task file, then the result file, then the header, the task checks and the statistics
    // permission are tested in that order; each refusal points at the code field.
    if (!QFileInfo(stem + QStringLiteral(".dat")).isFile())
        return failAt(StatisticsRequestField::Code,
                      shell.text(kTextNoFile) + quoted(code) + shell.text(kTextTaskFileMissing) + QStringLiteral("."));
    if (!QFileInfo(resultPath(programDir, code)).isFile())
        return failAt(StatisticsRequestField::Code,
                      shell.text(kTextNoFile) + quoted(code) + shell.text(kTextResultMissing) + QStringLiteral("."));
    auto header = readTaskHeaderFile(stem);
    if (!header)
        return failAt(StatisticsRequestField::Code, header.message());
    if (const Status task = checkStatisticsTask(*header, shell); !task)
        return failAt(StatisticsRequestField::Code, task.message());
    if (header->StatisticsAllowed == 0)
        return failAt(StatisticsRequestField::Code, noStatisticsMessage(code, shell));
    return AcceptedRequest{{programDir, languageSuffix, code, qint32(cycles), sameParameters}, *header};
}

QString replaceQuestion(const QString &taskCode, const StatisticsHeader &stored, const TaskHeader &task,
                        const ShellTables &shell)
{
    // Builds the text from the stored run's cycle count and same-parameters value, together with
    // the source short name of the task's localization mode.
    const QString W = modeGroupWords(task.LocalizationMode, shell).SourceShortName;
    return shell.text(878) + quoted(taskCode) + shell.text(892) + QStringLiteral(" - ")
           + QString::number(stored.SimulationCycles) + QStringLiteral("; ") + shell.text(704) + QStringLiteral(" ") + W
           + QStringLiteral(" - ") + QString::number(stored.SameParameters) + QStringLiteral(". ") + shell.text(109);
}

Result<StatisticsInputs> readStatisticsInputs(const StatisticsRequest &request, const ShellTables &shell)
{
    StatisticsInputs in;
    const QString stem = programPath(request.ProgramDir, QStringLiteral("Data/ye_") + request.TaskCode);
    auto task = readTaskFile(stem);
    if (!task)
        return task.failure();
    in.Task = std::move(*task);
    const TaskHeader &h = in.Task.Header;
    const QString dbPath = taskDbsiPath(request.ProgramDir, h.DbsiCipher, request.LanguageSuffix);
    if (dbPath.isEmpty())
        return fail(noStatisticsMessage(request.TaskCode, shell));
    // The database reader takes a stem: the path without its last four characters.
    const QString dbStem = dbPath.left(dbPath.size() - 4);
    Result<DbsiDatabase> dbRead = ReadDbsiFile(dbStem, shell);
    if (!dbRead)
        return dbRead.failure();
    in.Database = std::move(dbRead).value();
    // Task type 4 also needs a supplement, whose code must be exactly two digits.
    if (h.TaskType == 4) {
        static const QRegularExpression twoDigits(QStringLiteral("^[0-9]{2}$"));
        if (!twoDigits.match(h.SupplementCode).hasMatch())
            return fail(noStatisticsMessage(request.TaskCode, shell));
        const QString suppStem = supplementFileStem(request.ProgramDir, supplementCipher(h.DbsiCipher, h.SupplementCode),
                                                    request.LanguageSuffix);
        Result<DbsiSupplement> sr = ReadDbsiSupplementFile(suppStem, in.Database, shell);
        if (!sr)
            return sr.failure();
        in.Supplement = std::move(sr).value();
    }
    const QString rp = resultPath(request.ProgramDir, request.TaskCode);
    const auto bytes = readWholeFile(rp);
    // A result file that cannot be read is reported in the same way as a missing one.
    if (!bytes)
        return fail(shell.text(kTextNoFile) + quoted(request.TaskCode) + shell.text(kTextResultMissing)
                    + QStringLiteral("."));
    // Plans are decoded with the type and variant counts from the task header.
    auto result = decodeSolverResult(*bytes, h.TypeCount, h.VariantCount);
    if (!result)
        return fail(QFileInfo(rp).fileName() + QStringLiteral(": ") + result.message());
    in.Result = std::move(*result);
    return in;
}

Result<StatisticsFile> computeStatistics(const StatisticsInputs &inputs, qint32 cycles, qint32 sameParameters,
                                         int threads, const ShellTables &shell, StatisticsRunControl *control)
{
    // Bounds are checked again here, so a call that bypasses checkStatisticsRequest is refused
    // too.
    if (cycles < kMinSimulationCycles || cycles > kMaxSimulationCycles)
        return fail(shell.text(kTextCycleBounds) + QStringLiteral("."));
    // The input check runs first; the bounds check and prepare rely on inputs that have passed it.
    if (const Status checked = checkStatisticsInputs(inputs, shell); !checked)
        return checked.failure();
    if (const Status bounded = checkStatisticsBounds(inputs, shell); !bounded)
        return bounded.failure();
    Builder b(inputs, cycles, sameParameters, shell);
    const Status prepared = b.prepare();
    if (!prepared)
        return prepared.failure();
    b.simulate(threads, control);
    // A cancelled run ends as a failure with an empty message, and no file is built.
    if (control && control->Cancel.load())
        return fail(QString());
    StatisticsFile f = b.finish();
    f.Header.SimulationCycles = cycles;
    f.Header.SameParameters = sameParameters;
    return f;
}

// Selection sort into descending expected income. The strict comparison keeps the earliest of
// equal values as the best for each position; the work is quadratic in the number of variants.
void sortByExpectedIncome(QList<VariantStatistics> &records)
{
    const qsizetype V = records.size();
    for (qsizetype i = 0; i + 1 < V; ++i) {
        qsizetype best = i;
        for (qsizetype j = i + 1; j < V; ++j)
            if (records[j].ExpectedIncome > records[best].ExpectedIncome)
                best = j;
        std::swap(records[i], records[best]);
    }
}

QString elapsedDurationText(qint64 ms)
{
    // For example, 3723456 ms gives "1:02:03.456". The hours are not padded.
    return QStringLiteral("%1:%2:%3.%4")
        .arg(ms / 3600000)
        .arg((ms / 60000) % 60, 2, 10, QLatin1Char('0'))
        .arg((ms / 1000) % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

Result<StatisticsRunOutcome> runStatistics(const StatisticsRequest &request, int threads, const ShellTables &shell,
                                           StatisticsRunControl *control)
{
    QElapsedTimer clock;
    clock.start();
    auto inputs = readStatisticsInputs(request, shell);
    if (!inputs)
        return inputs.failure();
    auto computed = computeStatistics(*inputs, request.Cycles, request.SameParameters, threads, shell, control);
    if (!computed)
        return computed.failure();
    StatisticsRunOutcome out;
    out.File = std::move(*computed);
    // Money and time units are copied from the database header.
    out.File.Header.MoneyUnit = inputs->Database.Header.MoneyUnit;
    out.File.Header.TimeUnit = inputs->Database.Header.TimeUnit;
    // The elapsed time is taken before the file is written, so writing is not counted.
    out.ElapsedMs = clock.elapsed();
    out.File.Header.ElapsedTime = elapsedDurationText(out.ElapsedMs);
    const Status written =
        writeStatisticsFile(statisticsFilePath(request.ProgramDir, request.TaskCode), out.File, shell);
    if (!written)
        return written.failure();
    return out;
}

QString statisticsBuiltMessage(const QString &taskCode, const ShellTables &shell)
{
    return shell.text(997) + quoted(taskCode) + trimmedText(shell.text(921)) + QStringLiteral(".");
}
