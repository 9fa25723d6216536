/*
 * Builds, for one variant at a time, the state and decision model that the value iteration solves.
 * makeTaskModel copies the solver input into per-type arrays. prepareVariant resets a VariantModel
 * and fills in its bounds, its working counts and each type's choice arrays (quantities and costs,
 * plus per-sale-variant marks, rewards and payback units in the stochastic model). It then builds
 * the offers and counts the decisions, refusing a model whose count passes kDecisionBound.
 * BuildStateGraph and decisionChoice rely on prepareVariant having run, because StateDecisions
 * reads its choices and offers. State 0 is the root, states 1 to S - 2 run stage by stage from
 * stage N down to stage 1, and S - 1 is the start state.
 */
#include "solving/stategraph.h"

#include "solving/statedecisions.h"
#include "solving/statesplit.h"
#include "task/phasestates.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Larger than any X, so a saturated cost fails every affordability test of StateDecisions::of and
// of stageDecisions.
constexpr qint32 kUnaffordable = std::numeric_limits<qint32>::max();

// Money units of an amount already divided by the unit; a count beyond the
// int32 range is saturated instead of wrapped, so that it never looks cheap.
qint32 saturatedUnits(qint32 mode, double x)
{
    // When the count fits, it is rounded by the input's rounding mode.
    if (income::unitsFit(mode, x))
        return income::roundToUnits(mode, x);
    // A NaN amount is taken as zero units.
    if (std::isnan(x))
        return 0;
    // Positive overflow becomes the largest qint32 and negative overflow the smallest, so the sign
    // of the amount is kept.
    return x > 0 ? kUnaffordable : std::numeric_limits<qint32>::min();
}

// Elements [first, first + count) of a, or none when a does not hold them
// (a field that the task's model leaves empty).
template <class T>
std::span<const T> slice(const std::vector<T> &a, size_t first, size_t count)
{
    // A vector that is too short yields an empty view rather than a partial one. For example, the
    // simple model never fills Marks or Reward, so their slices are empty.
    return a.size() < first + count ? std::span<const T>() : std::span<const T>(a.data() + first, count);
}

} // namespace

int modelStateOf(const SolverInputHeader &h)
{
    return paybackModelState(h.PaybackVariant, h.ExploitationVariant);
}

// Negative type and variant counts become 0. Every per-type array gets N entries that start at
// zero, and a type with no row in the input keeps those zeros.
SolverTaskModel makeTaskModel(const SolverInputFile &in)
{
    SolverTaskModel t;
    t.In = in;
    const SolverInputHeader &h = in.Header;
    t.N = std::max(0, h.TypeCount);
    t.H = std::max(0, h.VariantCount);
    t.ModelState = modelStateOf(h);
    // SaleMode 2 and above selects the stochastic model, and a single unit per request within it
    // selects piece sales. Any other unit count is read as lot sales.
    t.Stochastic = h.SaleMode >= 2;
    t.PieceSale = t.Stochastic && h.UnitsPerRequest == 1;
    t.Terms.PaybackVariant = h.PaybackVariant;
    t.Terms.MarkdownSale = h.MarkdownSale;
    t.Terms.SaleTerm = h.SaleTerm;
    t.MinCount.assign(size_t(t.N), 0);
    t.MaxCountRead.assign(size_t(t.N), 0);
    t.LotCost.assign(size_t(t.N), 0);
    if (t.Stochastic)
        t.IncomeTypes.resize(size_t(t.N));
    // The simple model reads only the minimum and maximum counts. The stochastic types also carry
    // their initial count, markdown and sale variants.
    for (int k = 0; k < t.N; ++k) {
        if (!t.Stochastic) {
            if (k < in.SimpleTypes.size()) {
                t.MinCount[k] = in.SimpleTypes[k].MinCount;
                t.MaxCountRead[k] = in.SimpleTypes[k].MaxCount;
            }
            continue;
        }
        IncomeSourceType &it = t.IncomeTypes[size_t(k)];
        // Piece sales keep the purchase price steps and the sale variants without time points.
        if (t.PieceSale) {
            if (k >= in.PieceSaleTypes.size())
                continue;
            const SolverPieceSaleType &p = in.PieceSaleTypes[k];
            t.MinCount[k] = p.MinCount;
            t.MaxCountRead[k] = p.MaxCount;
            it.InitialCount = p.InitialCount;
            it.RequestedCount = p.RequestedCount;
            it.Markdown = p.Markdown;
            if (k < in.PurchaseVariants.size())
                for (const SolverPurchaseVariant &s : in.PurchaseVariants[k])
                    it.Steps.push_back({s.MinLot, s.MaxLot, s.UnitCost});
            if (k < in.SaleVariants.size())
                for (const SolverSaleVariant &s : in.SaleVariants[k])
                    it.Variants.push_back({s.Price, s.RequestIntensity, {}});
        } else {
            // Lot sales keep a fixed lot cost and ownership income. Each revenue variant takes the
            // table points stored at the same type and variant index, and gets none when they are
            // missing.
            if (k >= in.LotSaleTypes.size())
                continue;
            const SolverLotSaleType &l = in.LotSaleTypes[k];
            t.MinCount[k] = l.MinCount;
            t.MaxCountRead[k] = l.MaxCount;
            t.LotCost[k] = l.Cost;
            it.InitialCount = l.InitialCount;
            it.Markdown = l.Markdown;
            it.OwnershipIncome = l.OwnershipIncome;
            // The variant index j lines up SaleTimePoints[k][j] with RevenueVariants[k][j].
            if (k < in.RevenueVariants.size()) {
                const auto &rows = in.RevenueVariants[k];
                for (int j = 0; j < rows.size(); ++j) {
                    IncomeSaleVariant sv{rows[j].Price, rows[j].RequestIntensity, {}};
                    if (k < in.SaleTimePoints.size() && j < in.SaleTimePoints[k].size())
                        for (const SolverTablePoint &p : in.SaleTimePoints[k][j])
                            sv.Points.push_back({p.Argument, p.Value});
                    it.Variants.push_back(std::move(sv));
                }
            }
        }
    }
    return t;
}

// Own funds, credit and payback target default to 0 for a variant past the end of their arrays.
VariantBounds variantBounds(const SolverTaskModel &t, int v)
{
    const SolverInputFile &in = t.In;
    const qint64 own = v < in.OwnFundsUnits.size() ? in.OwnFundsUnits[v] : 0;
    const qint64 credit = v < in.CreditUnits.size() ? in.CreditUnits[v] : 0;
    const qint64 target = v < in.PaybackTargetUnits.size() ? in.PaybackTargetUnits[v] : 0;
    // The same count as the task wizard's tact page (task/phasestates.h).
    const PhaseDimensions d = phaseDimensions(t.ModelState, own, credit, target);
    const qint64 X = d.X, Y = d.Y;
    VariantBounds b;
    b.StateCount = phaseStateCount(d, t.N);
    // X and Y are capped at the qint32 range because states are numbered in qint32.
    b.X = qint32(std::min<qint64>(X, std::numeric_limits<qint32>::max()));
    b.Y = qint32(std::min<qint64>(Y, std::numeric_limits<qint32>::max()));
    // Model state 1 has no payback horizon, so the Poisson and table terms over the horizon are
    // computed for a horizon of 0.
    b.Horizon = t.ModelState == 1 ? 0.0 : (v < in.PaybackTerm.size() ? in.PaybackTerm[v] : 0.0);
    return b;
}

bool ChoiceList::excluded(int i, int j, const SolverTaskModel &t) const
{
    // Marks are laid out choice by choice, with Variants cells per choice. Sale variants j are
    // numbered from 1, so choice i with variant j uses cell i * Variants + j - 1. Mark 1 excludes
    // a cell only under term accounting 2, and mark 2 only for lot sales.
    const qint32 mark = Marks[size_t(i) * size_t(Variants) + size_t(j - 1)];
    const SolverInputHeader &h = t.In.Header;
    return (h.SaleTermAccounting == 2 && mark == 1) || (h.UnitsPerRequest == 2 && mark == 2);
}

void ChoiceArrays::clear()
{
    for (auto *a : {&FirstChoice, &FirstCell, &Variants, &Quantity, &CostUnits, &SimplePayback, &Marks, &PaybackUnits})
        a->clear();
    Income.clear();
    Reward.clear();
}

ChoiceList VariantModel::choices(int k) const
{
    const ChoiceArrays &a = Choices;
    // A type whose list has not been ended by endChoiceList yet, or any out-of-range k, gives an
    // empty list.
    if (k < 0 || size_t(k) + 1 >= a.FirstChoice.size())
        return {};
    const size_t first = size_t(a.FirstChoice[size_t(k)]), count = size_t(a.FirstChoice[size_t(k) + 1]) - first;
    const size_t cell = size_t(a.FirstCell[size_t(k)]), cells = size_t(a.FirstCell[size_t(k) + 1]) - cell;
    return {.Quantity = slice(a.Quantity, first, count),
            .CostUnits = slice(a.CostUnits, first, count),
            .Income = slice(a.Income, first, count),
            .Variants = a.Variants[size_t(k)],
            .Marks = slice(a.Marks, cell, cells),
            .Reward = slice(a.Reward, cell, cells),
            .PaybackUnits = slice(a.PaybackUnits, cell, cells),
            .SimplePayback = slice(a.SimplePayback, first, count)};
}

qint32 VariantModel::stateNumber(qint32 m, qint32 y, qint32 c) const
{
    // The start state (0, 0, 0) takes the last number.
    if (c == 0 && m == 0 && y == 0 && S > 0)
        return S - 1; // the start state
    // A state outside the bounds maps to 0, the root.
    if (c < 1 || c > N || m < 0 || m > Bounds.X || y < 0 || y > Bounds.Y)
        return 0;
    // For example, with N = 2, X = 1 and Y = 0, each stage holds 2 states. Stage 2 takes numbers 1
    // and 2, stage 1 takes 3 and 4, and the start state is 5.
    return qint32(stageFirst(c) + qint64(y) * (qint64(Bounds.X) + 1) + m);
}

PhaseState VariantModel::state(qint32 s) const
{
    // The root 0 and numbers at or past S give the marker (-1, -1, -1).
    if (s <= 0 || s >= S)
        return {-1, -1, -1};
    if (s == S - 1)
        return {0, 0, 0};
    const qint64 size = stageSize(), r = s - 1;
    const qint64 inStage = r % size;
    const qint64 X1 = qint64(Bounds.X) + 1;
    // This inverts stateNumber: r counts from the first stage-N state. For example, with X = 1, Y
    // = 0 and N = 2, s = 3 gives r = 2 and in-stage position 0, so m = 0, y = 0 and stage 2 - 1 =
    // 1.
    return {qint32(inStage % X1), qint32(inStage / X1), qint32(N - r / size)};
}

// Empties every array, so that a model reused for another variant keeps nothing from the one
// before.
void VariantModel::reset()
{
    V = N = 0;
    Bounds = {};
    S = 0;
    Size = 0;
    WorkingMaxCount.clear();
    Choices.clear();
    for (auto *a : {&OutcomeCount, &ActionCount, &OutcomeActionNo, &OutcomeTarget})
        a->clear();
    for (auto *a : {&Probability, &OutcomeReward, &ExpectedReward})
        a->clear();
    for (auto *a : {&FirstDecision, &Target})
        a->clear();
    FirstOffer.clear();
    OffersByCost.clear();
    Offers.clear();
    Reward.clear();
}

std::vector<qint32> variationLimitedCounts(const SolverTaskModel &t, int v)
{
    std::vector<qint32> counts = t.MaxCountRead;
    // Stochastic types use their read maximum counts unchanged.
    if (t.Stochastic)
        return counts;
    const SolverInputFile &in = t.In;
    const double L = v < in.VariationLimits.size() ? in.VariationLimits[v] : kNoVariationLimit;
    double vcMax = 0;
    for (int k = 0; k < t.N; ++k)
        if (k < in.TypeVariationCoefficients.size() && in.TypeVariationCoefficients[k] > vcMax)
            vcMax = in.TypeVariationCoefficients[k];
    for (int k = 0; k < t.N; ++k) {
        const double vc = k < in.TypeVariationCoefficients.size() ? in.TypeVariationCoefficients[k] : 0.0;
        const qint32 M = t.MaxCountRead[k];
        // With a nonnegative limit, a type whose variation coefficient exceeds it (and is not
        // about zero) is held at its minimum count. Every other type keeps its maximum.
        if (L >= 0) {
            counts[k] = (vc >= 0.000001 && vc > L) ? t.MinCount[k] : M;
        } else {
            // With a negative limit, the count shrinks with the type's share of the largest
            // coefficient. For example, L = -0.5, vc = 0.2, vcMax = 0.4 and M = 10 give (1 - 0.25)
            // * 10 = 7.5, which rounds to 8. The 1e-10 keeps the division finite when every
            // coefficient is 0, and then x = M.
            const double x = std::nearbyint((L * vc / (vcMax + 1e-10) + 1) * M);
            // The clamp keeps the double-to-int conversion in range, and a non-finite result falls
            // back to M. The count then stays within [MinCount, M].
            qint32 c = std::isfinite(x) ? qint32(std::clamp<double>(x, -2147483648.0, 2147483647.0)) : M;
            c = std::min(c, M);
            c = std::max(c, t.MinCount[k]);
            counts[k] = c;
        }
    }
    return counts;
}

namespace {

// Hands the quantity and cost of every choice of type k, in list order, to
// each(quantity, cost).
template <class Each>
void forChoices(const SolverTaskModel &t, const VariantModel &vm, int k, Each &&each)
{
    const SolverInputHeader &h = t.In.Header;
    const qint32 X = vm.Bounds.X;
    if (!t.Stochastic) {
        const SolverSimpleType &type = t.In.SimpleTypes[k];
        // q is 64-bit, so the loop ends even when the upper count is the largest qint32.
        for (qint64 q = t.MinCount[k]; q <= vm.WorkingMaxCount[size_t(k)]; ++q) {
            const qint32 cost = saturatedUnits(h.RoundingMode, double(q) * type.Cost / h.MoneyUnit);
            // The minimum count is always listed, even when it is too dear. After it, the first
            // quantity whose cost passes X ends the list.
            if (q != t.MinCount[k] && cost > X)
                break;
            each(qint32(q), cost);
        }
    } else if (t.ModelState == 3) {
        // Model state 3 of the stochastic model offers one choice: buy nothing, at no cost.
        each(0, 0);
    } else {
        const IncomeSourceType &type = t.IncomeTypes[size_t(k)];
        for (qint64 q = t.MinCount[k]; q <= t.MaxCountRead[k]; ++q) {
            const double u = t.PieceSale ? income::stepPriceLookup(type, q) : t.LotCost[k];
            const qint32 cost = saturatedUnits(h.RoundingMode, double(q) * u / h.MoneyUnit);
            // Stochastic quantities that are too dear are skipped without stopping, so a later
            // quantity whose cost fits X is still listed.
            if (q == t.MinCount[k] || cost <= X)
                each(qint32(q), cost);
        }
    }
}

// Ends the list of the type whose choices were just added, with the given
// count of sale variants per choice.
void endChoiceList(ChoiceArrays &c, qint32 variants)
{
    // count is the number of choices added since the previous end. For example, 4 choices with 3
    // sale variants each add 12 cells to FirstCell.
    const qint32 count = qint32(c.Quantity.size()) - c.FirstChoice.back();
    c.FirstChoice.push_back(qint32(c.Quantity.size()));
    c.FirstCell.push_back(c.FirstCell.back() + count * variants);
    c.Variants.push_back(variants);
}

void buildSimpleChoices(const SolverTaskModel &t, VariantModel &vm, int k)
{
    const SolverInputFile &in = t.In;
    const double income = in.SimpleTypes[k].Income;
    const qint32 mode = in.Header.RoundingMode;
    const double mu = in.Header.MoneyUnit;
    const double ppi = k < in.PaybackPeriodIncomes.size() ? in.PaybackPeriodIncomes[k] : 0.0;
    ChoiceArrays &c = vm.Choices;
    forChoices(t, vm, k, [&](qint32 q, qint32 cost) {
        c.Quantity.push_back(q);
        c.CostUnits.push_back(cost);
        c.Income.push_back(double(q) * income);
        // Payback units per choice are kept only in model state 2. That is the only state in which
        // buildOffers reads SimplePayback.
        if (t.ModelState == 2)
            c.SimplePayback.push_back(saturatedUnits(mode, double(q) * ppi / mu));
    });
    endChoiceList(c, 0);
}

// The choices of type k and their cells, which prepareVariant has sized.
void buildStochasticChoices(const SolverTaskModel &t, VariantModel &vm, int k)
{
    const SolverInputHeader &h = t.In.Header;
    const IncomeSourceType &type = t.IncomeTypes[size_t(k)];
    const int V = int(type.Variants.size());
    ChoiceArrays &choices = vm.Choices;
    forChoices(t, vm, k, [&choices](qint32 q, qint32 cost) {
        choices.Quantity.push_back(q);
        choices.CostUnits.push_back(cost);
    });
    // The list has to be ended before vm.choices(k) can see it.
    endChoiceList(choices, V);
    const ChoiceList c = vm.choices(k);
    // These pointers write into cells that prepareVariant has already sized and zeroed. Excluded
    // cells therefore keep reward 0 and payback 0.
    qint32 *const marks = choices.Marks.data() + choices.FirstCell[size_t(k)];
    double *const rewards = choices.Reward.data() + choices.FirstCell[size_t(k)];
    qint32 *const paybackUnits = choices.PaybackUnits.data() + choices.FirstCell[size_t(k)];

    // The Poisson terms of each sale variant over the sale term and over the
    // payback horizon, computed once for all quantities.
    const double T = h.SaleTerm;
    std::vector<income::PoissonCache> saleCaches, horizonCaches;
    saleCaches.reserve(size_t(V));
    horizonCaches.reserve(size_t(V));
    // Each cache is indexed by j - 1, so sale variants are numbered from 1.
    for (int j = 1; j <= V; ++j) {
        saleCaches.emplace_back(income::requestMean(type, j, T));
        horizonCaches.emplace_back(income::requestMean(type, j, vm.Bounds.Horizon));
    }
    // Lot sales: what a variant's table gives does not depend on the quantity.
    const bool lot = h.UnitsPerRequest != 1;
    const double horizon = vm.Bounds.Horizon;
    std::vector<double> unsoldByTerm, tableMeans, unitReward, unitPayback;
    // For lot sales, a variant's unsold probability, table mean and per-unit incomes are the same
    // for every quantity, so they are computed once per variant.
    if (lot) {
        const int paybackFlag = income::tabularMarkdownFlag(h.SaleTermAccounting, t.Terms, horizon);
        for (int j = 1; j <= V; ++j) {
            const IncomeSaleVariant &sv = type.Variants[size_t(j - 1)];
            unsoldByTerm.push_back(1 - income::saleProbabilityBy(sv.Points, T));
            tableMeans.push_back(sv.Points.size() < 2 ? 0.0 : income::tableMean(sv.Points));
            unitReward.push_back(income::tabularUnitIncome(type, j, 1, T));
            unitPayback.push_back(income::tabularUnitIncome(type, j, paybackFlag, horizon));
        }
    }
    const double held = double(income::ownedAtStart(type, t.Terms));

    // Exclusion marks.
    const qint64 ownedForMarks = h.PaybackVariant == 1 ? 0 : type.InitialCount;
    // Marks count owned units in addition to the quantity, except when PaybackVariant is 1.
    for (size_t i = 0; i < c.Quantity.size(); ++i) {
        for (int j = 1; j <= V; ++j) {
            const IncomeSaleVariant &sv = type.Variants[size_t(j - 1)];
            qint32 &mark = marks[i * size_t(V) + size_t(j - 1)];
            qint64 n = qint64(c.Quantity[i]) + ownedForMarks;
            // Piece sales under term accounting 2 first subtract the requested count. The cell is
            // marked when the probability from the cache reaches the allowed unsold probability,
            // with a 1e-8 tolerance.
            if (h.SaleTermAccounting == 2 && h.UnitsPerRequest == 1) {
                n = std::max<qint64>(n - type.RequestedCount, 0);
                if (n > 0) {
                    const double p = saleCaches[size_t(j - 1)].below(n);
                    if (p >= h.MaxUnsoldProbability + 1e-8)
                        mark = 1;
                }
            }
            // Lot sales under term accounting 2 mark a variant with table points whose unsold
            // probability by the sale term reaches the same limit.
            if (h.SaleTermAccounting == 2 && h.UnitsPerRequest == 2 && n > 0 && !sv.Points.empty()) {
                const double p = unsoldByTerm[size_t(j - 1)];
                if (p >= h.MaxUnsoldProbability + 1e-8)
                    mark = 1;
            }
            // A lot variant without table points gets mark 2. This runs last, so it overrides mark
            // 1.
            if (h.UnitsPerRequest == 2 && sv.Points.empty())
                mark = 2;
        }
    }

    // Rewards and payback incomes, once per choice and sale variant.
    const qint64 I = t.ModelState == 2 ? 0 : type.InitialCount;
    // Markdown sale 1 passes flag 1 to the piece-sale revenue, and any other value passes 0.
    const int markdownFlag = h.MarkdownSale == 1 ? 1 : 0;
    for (size_t i = 0; i < c.Quantity.size(); ++i) {
        const qint64 q = c.Quantity[i];
        for (int j = 1; j <= V; ++j) {
            const size_t cell = i * size_t(V) + size_t(j - 1);
            // Excluded cells keep their zeros.
            if (c.excluded(int(i), j, t))
                continue;
            const IncomeSaleVariant &sv = type.Variants[size_t(j - 1)];
            double r;
            if (h.SaleTermAccounting == 1 && h.UnitsPerRequest == 1) {
                r = income::expectedSaleRevenue(type, t.Terms, j, q, markdownFlag, T, &saleCaches[size_t(j - 1)]);
            } else if (h.SaleTermAccounting == 1) {
                r = unitReward[size_t(j - 1)] * (double(q) + held); // = expectedTabularIncome(q, flag 1, T)
            } else if (h.UnitsPerRequest == 1) {
                r = double(q + I) * sv.Price;
            } else {
                const double D = tableMeans[size_t(j - 1)];
                // A lot with no table mean whose lot cost is not below the price gets the
                // infeasible reward, provided at least one unit is bought.
                if (q >= 1 && D <= 1e-8 && t.LotCost[k] + 1e-8 > sv.Price)
                    r = kInfeasibleReward;
                else
                    r = double(q + I) * (type.OwnershipIncome * D + sv.Price);
            }
            rewards[cell] = r;
            // Payback units are needed only outside model state 1. The income is divided by the
            // money unit and saturated like costs.
            if (t.ModelState != 1) {
                const double value = lot ? unitPayback[size_t(j - 1)] * (double(q) + held)
                                         : income::expectedIncome(h.SaleTermAccounting, h.UnitsPerRequest, type, t.Terms,
                                                                  q, j, horizon, &horizonCaches[size_t(j - 1)]);
                paybackUnits[cell] = saturatedUnits(h.RoundingMode, value / h.MoneyUnit);
            }
        }
    }
}

// The offers of every type, in creation order: each choice with each
// admitted sale variant (stochastic model) or alone (simple model).
void buildOffers(const SolverTaskModel &t, VariantModel &vm)
{
    // At most one offer per choice (simple model) or per cell (stochastic
    // model): the offers grow once.
    const ChoiceArrays &c = vm.Choices;
    // Offers are rebuilt from scratch. FirstOffer[k] to FirstOffer[k + 1] will bound type k's
    // offers.
    vm.Offers.clear();
    vm.Offers.reserve(size_t(t.Stochastic ? c.FirstCell.back() : c.FirstChoice.back()));
    vm.FirstOffer.reserve(size_t(t.N) + 1);
    vm.FirstOffer.assign(1, 0);
    vm.OffersByCost.clear();
    vm.OffersByCost.reserve(size_t(t.N));
    for (int k = 0; k < t.N; ++k) {
        const ChoiceList L = vm.choices(k);
        if (!t.Stochastic) {
            // In the simple model each choice becomes one offer. Its choice number counts from 1,
            // its sale variant is 0, and it carries payback units only in model state 2.
            for (size_t i = 0; i < L.Quantity.size(); ++i)
                vm.Offers.push_back(
                    {L.CostUnits[i], qint32(i + 1), 0, t.ModelState == 2 ? L.SimplePayback[i] : 0, L.Income[i]});
        } else {
            const int V = L.Variants;
            for (size_t i = 0; i < L.Quantity.size(); ++i) {
                for (int j = 1; j <= V; ++j) {
                    // In the stochastic model each admitted cell becomes one offer with its sale
                    // variant j. The offers stay in choice order, then variant order.
                    if (L.excluded(int(i), j, t))
                        continue;
                    const size_t cell = i * size_t(V) + size_t(j - 1);
                    vm.Offers.push_back({L.CostUnits[i], qint32(i + 1), j, L.PaybackUnits[cell], L.Reward[cell]});
                }
            }
        }
        const auto first = vm.Offers.begin() + vm.FirstOffer.back();
        // The flag is set when a type's offers rise by cost and the first is nonnegative; an empty
        // range counts as sorted. StateDecisions::of then stops at the first offer whose cost
        // fails its unsigned test, because a negative cost would read as a huge unsigned one.
        vm.OffersByCost.push_back(std::is_sorted(first, vm.Offers.end(), [](const Offer &a, const Offer &b) {
            return a.Cost < b.Cost;
        }) && (first == vm.Offers.end() || first->Cost >= 0));
        vm.FirstOffer.push_back(qint32(vm.Offers.size()));
    }
}

} // namespace

bool prepareVariant(const SolverTaskModel &t, int v, VariantModel &out)
{
    // Returns false when the model passes kDecisionBound. Size then holds the count that was too
    // large: the cells, or the decisions.
    out.reset();
    out.V = v;
    out.N = t.N;
    out.Bounds = variantBounds(t, v);
    out.S = qint32(out.Bounds.StateCount);
    out.WorkingMaxCount = variationLimitedCounts(t, v);
    // Room for every type's choices, made once. The simple model's counts
    // bound its lists closely. The stochastic model's lists leave out the
    // quantities too dear anywhere in the range, so they are counted, with
    // their cells, and a model too large is refused before any is built.
    ChoiceArrays &c = out.Choices;
    for (auto *a : {&c.FirstChoice, &c.FirstCell})
        a->reserve(size_t(t.N) + 1);
    c.Variants.reserve(size_t(t.N));
    c.FirstChoice.assign(1, 0);
    c.FirstCell.assign(1, 0);
    qint64 room = 0, cells = 0;
    for (int k = 0; k < t.N; ++k) {
        if (!t.Stochastic) {
            // A simple type lists at most WorkingMaxCount - MinCount + 1 quantities, and none when
            // the maximum is below the minimum.
            room += std::max<qint64>(0, qint64(out.WorkingMaxCount[size_t(k)]) - t.MinCount[k] + 1);
            continue;
        }
        qint64 n = 0;
        // A dry run of forChoices counts the stochastic choices before any is stored. It needs
        // only the bounds and counts that are already set.
        forChoices(t, out, k, [&n](qint32, qint32) { ++n; });
        room += n;
        cells += n * qint64(t.IncomeTypes[size_t(k)].Variants.size());
        // The refusal comes before Marks, Reward and PaybackUnits are allocated with cells
        // entries.
        if (cells > kDecisionBound) {
            out.Size = cells;
            return false;
        }
    }
    const size_t choiceRoom = size_t(std::min(room, kDecisionBound));
    c.Quantity.reserve(choiceRoom);
    c.CostUnits.reserve(choiceRoom);
    if (t.Stochastic) {
        // The cell arrays are sized in full here, because buildStochasticChoices writes into them
        // through pointers.
        c.Marks.assign(size_t(cells), 0);
        c.Reward.assign(size_t(cells), 0.0);
        c.PaybackUnits.assign(size_t(cells), 0);
    } else {
        c.Income.reserve(choiceRoom);
        if (t.ModelState == 2)
            c.SimplePayback.reserve(choiceRoom);
    }
    // Types are built in order because each endChoiceList appends type k's bounds after type k -
    // 1's.
    for (int k = 0; k < t.N; ++k) {
        if (t.Stochastic)
            buildStochasticChoices(t, out, k);
        else
            buildSimpleChoices(t, out, k);
    }

    buildOffers(t, out);
    // The root's outcome record: one outcome action, to the start state.
    out.OutcomeCount.assign(1, 1);
    out.ActionCount.assign(1, 1);
    out.OutcomeActionNo.assign(1, 1);
    out.OutcomeTarget.assign(1, out.S - 1);
    out.Probability.assign(1, 1.0);
    out.OutcomeReward.assign(1, 0.0);
    out.ExpectedReward.assign(1, 0.0);
    // The decision count is taken from the finished choices, before BuildStateGraph allocates
    // anything.
    out.Size = countDecisions(t, out);
    return out.Size <= kDecisionBound;
}

namespace {

// Decisions of a non-last-stage state per money used: for each m, the
// number of affordable (choice, admitted sale variant) pairs, or 1 for the
// infeasible end when even the first choice is too dear.
// byCost is room for the count by cost, reused from type to type.
qint64 stageDecisions(const SolverTaskModel &t, const VariantModel &vm, int k, qint32 mLimit,
                      std::vector<qint64> &byCost)
{
    // Counts what StateDecisions::of gives a stage-k state for each m from 0 to mLimit, without
    // walking the offers. In the stochastic model each choice weighs its admitted sale variants.
    const ChoiceList c = vm.choices(k);
    const qint32 X = vm.Bounds.X;
    if (c.Quantity.empty())
        return 0;
    // Costs below 0 or above X are never affordable, so they are left out of the histogram.
    byCost.assign(size_t(X) + 1, 0);
    for (size_t i = 0; i < c.Quantity.size(); ++i) {
        const qint32 cost = c.CostUnits[i];
        if (cost < 0 || cost > X)
            continue;
        qint64 w = 1;
        if (t.Stochastic) {
            w = 0;
            for (int j = 1; j <= c.Variants; ++j)
                w += c.excluded(int(i), j, t) ? 0 : 1;
        }
        byCost[size_t(cost)] += w;
    }
    // After the prefix sum, byCost[x] is the number of decisions costing at most x.
    for (size_t x = 1; x < byCost.size(); ++x)
        byCost[x] += byCost[x - 1];
    qint64 total = 0;
    for (qint32 m = 0; m <= mLimit; ++m) {
        // For example, X = 3 and costs 0, 2 and 5 give the prefix sums 1, 1, 2, 2. Then m = 0
        // counts 2, m = 2 counts 1 and m = 3 counts 1, and cost 5 is never counted. When even the
        // first choice is too dear, the state still has one infeasible decision.
        if (qint64(X) < qint64(m) + c.CostUnits[0])
            total += 1;
        else
            total += byCost[size_t(X - m)];
    }
    return total;
}

} // namespace

qint64 countDecisions(const SolverTaskModel &t, const VariantModel &vm)
{
    // A stage's decisions do not depend on the payback y, so each stage's per-m count is
    // multiplied by Y + 1. The payback test of the last type replaces a decision but does not add
    // one.
    const qint64 X = vm.Bounds.X, Y = vm.Bounds.Y;
    std::vector<qint64> byCost;
    qint64 total = (X + 1) * (Y + 1); // last stage: one decision each
    for (int c = 1; c < t.N; ++c)     // stages 1 .. N-1 decide type c+1
        total += (Y + 1) * stageDecisions(t, vm, c, vm.Bounds.X, byCost);
    if (t.N > 0) // the start state decides type 1 with nothing spent
        total += stageDecisions(t, vm, 0, 0, byCost);
    return total;
}

namespace {


// Calls each(s, state) for the states [1, S) in number order, their parts on
// the split's threads when one is given.
template <class Each>
void forStates(StateSplit *split, const VariantModel &vm, Each &&each)
{
    // Visits states 1 to S - 1, with the start state last, matching the decision arrays' order.
    const qint32 S = vm.S;
    if (S <= 1)
        return;
    const qint32 X = vm.Bounds.X, Y = vm.Bounds.Y;
    auto part = [&](qint64 b, qint64 e) {
        // Each part decodes only its first state, then steps with nextState. Stepping past the
        // last stage-1 state gives (0, 0, 0), the start state S - 1.
        PhaseState st = vm.state(qint32(b + 1));
        for (qint64 s = b + 1; s < e + 1; ++s) {
            each(qint32(s), st);
            nextState(st, X, Y);
        }
    };
    // part(b, e) covers states b + 1 to e. Given the offset range [0, S - 1), a split must hand
    // parts disjoint ranges for the writes below not to overlap.
    if (split)
        split->run(S - 1, part);
    else
        part(0, S - 1);
}

} // namespace

void BuildStateGraph(const SolverTaskModel &t, VariantModel &vm, StateSplit *split)
{
    // Lays out every state's decisions in two passes over the same order of StateDecisions::of.
    // FirstDecision[s] to FirstDecision[s + 1] then bound state s's targets and rewards.
    const qint32 S = vm.S;
    const StateDecisions g(t, vm);
    // The decisions of every state counted first, then written in place.
    vm.FirstDecision.resize(size_t(std::max(S, 1)) + 1);
    qint32 *first = vm.FirstDecision.data();
    // The root has no decisions here, because its single action lives in the outcome arrays.
    first[0] = first[1] = 0;
    forStates(split, vm, [&](qint32 s, const PhaseState &st) {
        qint32 n = 0;
        g.of(st, [&n](qint32, double, qint32, qint32) { ++n; });
        // The first pass stores each state's count one slot ahead, in first[s + 1].
        first[s + 1] = n;
    });
    // After the prefix sum, first[s] is where state s begins and first[S] is the total. With S of
    // 1 or less, the total is first[1] = 0.
    for (qint32 s = 1; s < S; ++s)
        first[s + 1] += first[s];
    const size_t total = size_t(first[std::max(S, 1)]);
    vm.Target.resize(total);
    vm.Reward.resize(total);
    qint32 *target = vm.Target.data();
    double *reward = vm.Reward.data();
    // The second pass writes each state from its own offset, so parts run on different threads
    // touch disjoint ranges.
    forStates(split, vm, [&](qint32 s, const PhaseState &st) {
        qint32 d = first[s];
        g.of(st, [&](qint32 to, double r, qint32, qint32) {
            target[d] = to;
            reward[d] = r;
            ++d;
        });
    });
}

// Replays state s's decisions and returns the choice and sale variant of the one at index. The
// result is empty for the root, for an index past the state's decisions, or when the offers have
// not been built.
std::optional<DecisionChoice> decisionChoice(const SolverTaskModel &t, const VariantModel &vm, qint32 s, qint32 index)
{
    std::optional<DecisionChoice> found;
    // A FirstOffer of any size other than N + 1 means prepareVariant has not finished building
    // offers.
    if (s <= 0 || s >= vm.S || index < 0 || vm.FirstOffer.size() != size_t(vm.N) + 1)
        return found;
    qint32 n = 0;
    // The order is that of BuildStateGraph, so index is a position within FirstDecision[s] to
    // FirstDecision[s + 1].
    StateDecisions(t, vm).of(vm.state(s), [&](qint32, double, qint32 choice, qint32 sale) {
        if (n++ == index)
            found = DecisionChoice{choice, sale};
    });
    return found;
}

void ComputeActionRewards(VariantModel &vm)
{
    // Rows with a positive action number open an action and set its expected reward to probability
    // times reward. Each following row with outcome count 0 adds its own product to that action's
    // row. Rows before the first action are ignored.
    qint32 a = -1;
    for (size_t r = 0; r < vm.OutcomeCount.size(); ++r) {
        if (vm.OutcomeActionNo[r] > 0) {
            vm.ExpectedReward[r] = vm.Probability[r] * vm.OutcomeReward[r];
            a = qint32(r);
        } else if (vm.OutcomeCount[r] == 0 && a >= 0) {
            vm.ExpectedReward[size_t(a)] += vm.Probability[r] * vm.OutcomeReward[r];
        }
    }
}
