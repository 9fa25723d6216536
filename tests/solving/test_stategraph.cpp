/*
 * Tests the solver's per-variant model and its solutions. prepareVariant fills a choice list per
 * type: quantities, cost units, marks, rewards and payback units. BuildStateGraph then numbers the
 * states by money used, payback collected and stage, and gives each state its decisions with
 * targets and rewards. solveVariant runs the iteration on that model. Hand-made tasks check
 * numbering, budgets, variation limits, exclusion marks, last-stage charges and payback. A
 * brute-force oracle enumerates every admissible plan from the task data and must agree with the
 * solver on hundreds of random tasks. Further tests cover finiteness with huge inputs, refusal of
 * an oversized model, reuse of one model across variants, and bit-exact rewards.
 */
#include "tests/solving/solvertasks.h"
#include "tests/solving/solvevariant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>

namespace {

// Task model, variant preparation and graph build in one step, for tests that only read the built
// graph.
VariantModel prepared(const SolverInputFile &f, int v = 0)
{
    const SolverTaskModel t = makeTaskModel(f);
    VariantModel vm;
    prepareVariant(t, v, vm);
    BuildStateGraph(t, vm);
    return vm;
}

// Copies a span into a vector so EXPECT_EQ can compare it and print it on failure.
template <class T>
std::vector<T> listOf(std::span<const T> s)
{
    return {s.begin(), s.end()};
}

// The (choice, sale variant) pairs of the decisions of state s of task f's model vm.
QList<QPair<qint32, qint32>> decisionsOf(const SolverInputFile &f, const VariantModel &vm, qint32 s)
{
    const SolverTaskModel t = makeTaskModel(f);
    QList<QPair<qint32, qint32>> out;
    for (qint32 i = 0; i < vm.decisionCount(s); ++i) {
        const std::optional<DecisionChoice> d = decisionChoice(t, vm, s, i);
        EXPECT_TRUE(d.has_value()) << "decision " << i << " of state " << s;
        // value_or keeps the loop going when a decision is missing, so one failure is reported
        // without hiding the rest of the list.
        out << qMakePair(d.value_or(DecisionChoice{}).ChoiceNo, d.value_or(DecisionChoice{}).SaleVariantNo);
    }
    // One past the last decision must give an empty optional.
    EXPECT_FALSE(decisionChoice(t, vm, s, vm.decisionCount(s))) << "beyond the state's decisions";
    return out;
}

// A piece-sale type with a single price step at unitCost. The other fields of the type record are
// zero.
PieceTypeSpec pieceType(qint32 initial, qint32 requested, qint32 minCount, qint32 maxCount,
                        const QList<SolverSaleVariant> &variants, double unitCost = 1.0)
{
    PieceTypeSpec t;
    t.Type = {initial, requested, minCount, maxCount, 0, 0, 0};
    t.Steps = {{1, 0, unitCost}};
    t.Variants = variants;
    return t;
}

} // namespace

TEST(StateGraph, StateNumbering)
{
    // Two types with quantities 0..3 and a budget of 3 money units give 10 states. State 0 has
    // Stage -1, states 1–4 are stage 2 with money used 0..3, the stage-1 states start at 5, and
    // state 9 is the single stage-0 state.
    const VariantModel vm = prepared(simpleTask({{0, 3, 1, 1}, {0, 3, 1, 1}}, {{3, 0}}));
    ASSERT_EQ(vm.S, 10);
    EXPECT_EQ(vm.state(0).Stage, -1);
    const PhaseState expect[] = {{0, 0, 2}, {1, 0, 2}, {2, 0, 2}, {3, 0, 2}, {0, 0, 1}};
    for (int s = 1; s <= 5; ++s) {
        EXPECT_EQ(vm.state(s).MoneyUsed, expect[s - 1].MoneyUsed) << s;
        EXPECT_EQ(vm.state(s).Stage, expect[s - 1].Stage) << s;
        // stateNumber inverts state(): (money used, payback, stage) maps back to the same number,
        // and (-1, -1, -1) gives state 0.
        EXPECT_EQ(vm.stateNumber(expect[s - 1].MoneyUsed, 0, expect[s - 1].Stage), s);
    }
    EXPECT_EQ(vm.state(9).Stage, 0);
    EXPECT_EQ(vm.stateNumber(-1, -1, -1), 0);
    // The graph's decision total must equal countDecisions, which is computed separately.
    EXPECT_EQ(vm.totalDecisions(), countDecisions(makeTaskModel(simpleTask({{0, 3, 1, 1}, {0, 3, 1, 1}}, {{3, 0}})), vm));
}

TEST(StateGraph, SimpleChoicesAndBudget)
{
    // Type 2: MinCount 2, MaxCount 5, two money units per unit, X = 7: quantities 2 and 3.
    const SolverInputFile f = simpleTask({{0, 1, 1, 1}, {2, 5, 1, 2}}, {{7, 0}});
    const VariantModel vm = prepared(f);
    // Quantity 4 would cost 8 units, over the budget of 7, so the list stops at 3; quantity 2
    // stays as the minimum.
    EXPECT_EQ(listOf(vm.choices(1).Quantity), (std::vector<qint32>{2, 3}));
    EXPECT_EQ(listOf(vm.choices(1).CostUnits), (std::vector<qint32>{4, 6}));
    const qint32 m2 = vm.stateNumber(2, 0, 1), m4 = vm.stateNumber(4, 0, 1);
    // From money 2, only choice 1 (quantity 2, cost 4) fits, since 2 + 4 ≤ 7; quantity 3 would end
    // at 8.
    EXPECT_EQ(decisionsOf(f, vm, m2), (QList<QPair<qint32, qint32>>{{1, 0}}));
    ASSERT_EQ(vm.decisionCount(m4), 1);
    EXPECT_EQ(vm.Target[vm.FirstDecision[m4]], 0);
    // From money 4 even the minimum purchase overflows (4 + 4 > 7). The state keeps a single
    // decision to target 0 with the infeasible reward, as in the oracle's walk.
    EXPECT_EQ(vm.Reward[vm.FirstDecision[m4]], kInfeasibleReward);
}

TEST(StateGraph, VariationLimits)
{
    struct Case {
        double limit;
        std::vector<qint32> counts;
    };
    // Coefficients 0.4 (the largest), 0.08, 0.35, 0.0000005; read counts 4 each, minimum 1.
    for (const Case &c : {Case{-0.5, {2, 4, 2, 4}}, Case{0.3, {1, 4, 1, 4}}, Case{1e10, {4, 4, 4, 4}},
                          Case{-1.0, {1, 3, 1, 4}}}) {
        SolverInputFile f = simpleTask({{1, 4, 1, 1, 0.4}, {1, 4, 1, 1, 0.08}, {1, 4, 1, 1, 0.35}, {1, 4, 1, 1, 0.0000005}},
                                       {{5, 0}});
        // Only variant 0's limit changes. With no limit (1e10) the read counts of 4 remain; with
        // 0.3 the two types whose coefficient exceeds 0.3 fall to their minimum of 1.
        f.VariationLimits[0] = c.limit;
        EXPECT_EQ(variationLimitedCounts(makeTaskModel(f), 0), c.counts) << c.limit;
    }
}

TEST(StateGraph, ExclusionMarks)
{
    // Piece sale, unsold risk counted: one request per time unit, term 1, at most 0.3 unsold.
    SolverInputFile f = pieceTask({pieceType(0, 0, 0, 2, {{3, 1, 0}})}, {{5, 0}}, 2, 1);
    f.Header.MaxUnsoldProbability = 0.3;
    VariantModel vm = prepared(f);
    EXPECT_EQ(listOf(vm.choices(0).Marks), (std::vector<qint32>{0, 1, 1})); // q = 0 needs no sale; e^-1 = 0.37
    // S − 1 is the start state. Only choice 1 (q = 0) with sale variant 1 remains there.
    EXPECT_EQ(decisionsOf(f, vm, vm.S - 1), (QList<QPair<qint32, qint32>>{{1, 1}}));
    // The filed request covers one unit: n = 0 is never excluded.
    f = pieceTask({pieceType(0, 1, 0, 2, {{3, 1, 0}})}, {{5, 0}}, 2, 1);
    f.Header.MaxUnsoldProbability = 0.3;
    // With one filed request, the unsold count is q − 1. For q = 1 it is 0, so only q = 2 is
    // marked.
    EXPECT_EQ(listOf(prepared(f).choices(0).Marks), (std::vector<qint32>{0, 0, 1}));

    // Lot sale: a revenue variant without a sale-time table is out for every quantity.
    for (qint32 sta : {1, 2}) {
        LotTypeSpec lt;
        lt.Type = {0, 0, 2, 1.0, 0, 0, 0};
        lt.Variants = {{5, 0, 0}, {3, 0, 0}};
        lt.Points = {{}, {{0, 0}, {1, 1}}};
        const SolverInputFile lotFile = lotTask({lt}, {{5, 0}}, sta, 2);
        const VariantModel lot = prepared(lotFile);
        // Cells run quantity by quantity over the two variants. Variant 1, without a table, is
        // marked at all three quantities for either sale-term accounting.
        EXPECT_EQ(listOf(lot.choices(0).Marks), (std::vector<qint32>{2, 0, 2, 0, 2, 0})) << sta;
        // Each of the three quantities is offered with variant 2 only.
        EXPECT_EQ(decisionsOf(lotFile, lot, lot.S - 1), (QList<QPair<qint32, qint32>>{{1, 2}, {2, 2}, {3, 2}})) << sta;
    }
}

TEST(StateGraph, LastStageRewards)
{
    // Objective 1, sale term counted without markdown: the purchase is not charged.
    SolverInputFile f = pieceTask({pieceType(0, 0, 0, 2, {{3, 1, 0}})}, {{1, 1}}, 1, 1);
    f.Header.CreditRate = 10;
    VariantModel vm = prepared(f);
    // SaleTermAccounting 1 with MarkdownSale 0 leaves the purchase uncharged, as the oracle's
    // charged flag also says.
    EXPECT_EQ(vm.Reward[vm.FirstDecision[3]], 0.0);
    f.Header.MarkdownSale = 1;
    vm = prepared(f);
    // With markdown sale the money used is charged. Money 1 is charged as 1; money 2 puts one unit
    // on credit at rate 10, giving −(2 + 1·10/100) = −2.1.
    EXPECT_EQ(vm.Reward[vm.FirstDecision[2]], -1.0);
    EXPECT_DOUBLE_EQ(vm.Reward[vm.FirstDecision[3]], -2.1);

    // Payback of the owned sources (PaybackVariant 2): a last-stage state short of the target ends infeasibly.
    f = pieceTask({pieceType(3, 0, 0, 0, {{10, 0.1, 0}, {8, 5, 0}})}, {{0, 0}}, 1, 10);
    f.Header.PaybackVariant = 2;
    f.PaybackCoefficient = {1};
    f.PaybackTargetUnits = {20};
    f.PaybackTerm = {1};
    vm = prepared(f);
    // The payback target of 20 units becomes the model's Y bound.
    ASSERT_EQ(vm.Bounds.Y, 20);
    // At stage 1 with money 0, a payback of 19 falls short of the target and ends infeasibly,
    // while 20 ends with reward 0.
    EXPECT_EQ(vm.Reward[vm.FirstDecision[vm.stateNumber(0, 19, 1)]], kInfeasibleReward);
    EXPECT_EQ(vm.Reward[vm.FirstDecision[vm.stateNumber(0, 20, 1)]], 0.0);
}

TEST(HandModels, SimpleWithBudgetAndVariationLimits)
{
    // A costs 2 and earns 5, B costs 1 and earns 3; relative objective (no cost charge).
    SolverInputFile f = simpleTask({{0, 3, 5, 2, 0.5}, {0, 3, 3, 1, 0.1}}, {{6, 0}, {6, 0}, {6, 0}, {3, 0}}, 1, 2);
    f.VariationLimits = {1e10, 0.3, -1.0, 1e10};
    const SolverTaskModel t = makeTaskModel(f);
    // Variant 0: two A and two B cost 6 and earn 16, more than three A (15). Variant 1: the 0.3
    // limit removes A (coefficient 0.5), so three B earn 9. Variant 3 has a budget of 3: three B
    // (9) beat one A and one B (8).
    const QList<qint32> plans[] = {{2, 2}, {0, 3}, {0, 2}, {0, 3}};
    const double incomes[] = {16, 9, 6, 9};
    for (int v = 0; v < 4; ++v) {
        const SolvedVariant r = solveVariant(t, v);
        EXPECT_EQ(r.Result.Status, IterationSolved) << v;
        EXPECT_EQ(quantities(r.Plan), plans[v]) << v;
        // G may differ from the plan's income by up to 2%.
        EXPECT_NEAR(r.Result.G, incomes[v], 0.02 * incomes[v]) << v;
    }
}

TEST(HandModels, PaybackOfTheInvestedMoney)
{
    // Two units cost 2 and bring 1 unit of payback income: 1/2 meets a coefficient of 0.5, not 0.6.
    for (const auto &[coefficient, plan] : {std::pair{0.5, 2}, std::pair{0.6, 0}}) {
        SolverInputFile f = simpleTask({{0, 2, 3, 1}}, {{2, 0}});
        addPayback(f, {coefficient}, {0.5});
        const SolvedVariant r = solveVariant(f, 0);
        EXPECT_EQ(r.Result.Status, IterationSolved) << coefficient;
        // Coefficient 0.6 leaves the empty plan: with nothing bought there is no ratio to check,
        // just as in the oracle, where the shortfall test needs m ≥ 1.
        EXPECT_EQ(quantities(r.Plan), QList<qint32>{plan}) << coefficient;
    }
}

TEST(HandModels, PaybackOfTheOwnedSources)
{
    // Owned units sold at full price: variant 1 (10 each, rare requests) is worth more, but only
    // variant 2 (8 each, frequent requests) earns the payback target of 20 within the term.
    for (const auto &[target, saleVariant] : {std::pair{20, 2}, std::pair{0, 1}}) {
        PieceTypeSpec t = pieceType(3, 0, 0, 0, {{10, 0.1, 0}, {8, 5, 0}});
        t.Type.Markdown = 1.0;
        SolverInputFile f = pieceTask({t}, {{0, 0}}, 1, 10);
        f.Header.MarkdownSale = 1;
        f.Header.PaybackVariant = 2;
        f.PaybackCoefficient = {1};
        f.PaybackTargetUnits = {target};
        f.PaybackTerm = {1};
        const SolvedVariant r = solveVariant(f, 0);
        EXPECT_EQ(r.Result.Status, IterationSolved) << target;
        EXPECT_EQ(r.Plan, (QList<PlanItem>{{1, 0, saleVariant}})) << target;
    }
}

TEST(HandModels, LotSaleWithAnExcludedVariant)
{
    // The better price has no sale-time table; the other nets 1 per unit: buy what the budget allows.
    LotTypeSpec lt;
    lt.Type = {0, 0, 3, 2.0, 0, 0, 0};
    lt.Variants = {{5, 0, 0}, {3, 0, 0}};
    lt.Points = {{}, {{0, 0}, {1, 1}}};
    const SolvedVariant r = solveVariant(lotTask({lt}, {{5, 0}}, 2, 2), 0);
    EXPECT_EQ(r.Result.Status, IterationSolved);
    // At 2.0 per unit the budget of 5 allows two units; three would cost 6.
    EXPECT_EQ(r.Plan, (QList<PlanItem>{{1, 2, 2}}));
}

TEST(HandModels, NoAdmissiblePlan)
{
    // Every quantity must be sold, and a request almost never comes: no decision at the start.
    SolverInputFile f = pieceTask({pieceType(0, 0, 1, 2, {{3, 0.0001, 0}})}, {{5, 0}}, 2, 1);
    f.Header.MaxUnsoldProbability = 0.5;
    EXPECT_EQ(solveVariant(f, 0).Result.Status, IterationStateWithoutAction);
    // The minimum purchase exceeds the budget: the best cycle is infeasible.
    EXPECT_EQ(solveVariant(simpleTask({{3, 4, 9, 1}}, {{2, 0}}), 0).Result.Status, IterationInfeasible);
}

namespace {

// The oracle's result. second lets the random test skip near-ties, where the solver may rightly
// pick a different plan.
struct OracleBest {
    double value = -INFINITY;
    double second = -INFINITY; // best value of a different plan
    QList<PlanItem> plan;
    bool stateWithoutAction = false; // some state of the model (reachable or not) has no decision
};

// Every admissible purchase, enumerated type by type from the task's own data.
OracleBest enumeratePlans(const SolverInputFile &f, int v)
{
    const SolverInputHeader &h = f.Header;
    // Sale modes 2 and up are read through the solver's income model; lower modes use the simple
    // types' fixed incomes.
    const bool stochastic = h.SaleMode >= 2;
    const int N = h.TypeCount;
    const int ms = modelStateOf(h);
    // Payback of the owned sources (ModelState 3): nothing is bought, only sale variants are chosen.
    const qint64 X = ms == 3 ? 0 : qint64(f.OwnFundsUnits[v]) + f.CreditUnits[v];
    const qint64 Y = ms >= 2 ? f.PaybackTargetUnits[v] : 0;
    const double coefficient = ms == 2 ? f.PaybackCoefficient[v] : 0;
    const SolverTaskModel tm = makeTaskModel(f);
    auto units = [&](double x) { return income::roundToUnits(h.RoundingMode, x); };
    // Per type: (quantity, cost, [(sale variant, reward, payback)]).
    struct Option {
        qint32 q, cost;
        QList<std::tuple<int, double, qint32>> sales;
    };
    QList<QList<Option>> options(N);
    // Per-type maximum counts come from the solver's own variationLimitedCounts, so the oracle
    // checks the search, not the limits.
    const std::vector<qint32> maxCounts = variationLimitedCounts(tm, v);
    for (int k = 0; k < N; ++k) {
        if (!stochastic) {
            const SolverSimpleType &t = f.SimpleTypes[k];
            for (qint32 q = t.MinCount; q <= maxCounts[k]; ++q) {
                const qint32 cost = units(q * t.Cost / h.MoneyUnit);
                // The minimum count is kept even over budget so that the walk can report the
                // infeasible end. Beyond it, costs only grow with q in the simple model, so the
                // loop stops.
                if (q != t.MinCount && cost > X)
                    break;
                // Payback units are counted only for the invested-money model state (2), rounded
                // like costs.
                const qint32 pay = ms == 2 ? units(q * f.PaybackPeriodIncomes[k] / h.MoneyUnit) : 0;
                options[k] << Option{q, cost, {{0, q * t.Income, pay}}};
            }
        } else {
            // Stochastic model, written from the decision table: piece sale or lot sale.
            const IncomeSourceType &it = tm.IncomeTypes[k];
            // One unit per request means piece sale; otherwise the type is a lot-sale type, with a
            // fixed lot cost per unit.
            const bool piece = h.UnitsPerRequest == 1;
            const qint32 minCount = piece ? f.PieceSaleTypes[k].MinCount : f.LotSaleTypes[k].MinCount;
            const qint32 maxCount = piece ? f.PieceSaleTypes[k].MaxCount : f.LotSaleTypes[k].MaxCount;
            const double lotCost = piece ? 0.0 : f.LotSaleTypes[k].Cost;
            // Owned units count toward unsold risk except under PaybackVariant 1, and they earn
            // reward except in model state 2.
            const qint64 ownedForMarks = h.PaybackVariant == 1 ? 0 : it.InitialCount;
            const qint64 ownedForReward = ms == 2 ? 0 : it.InitialCount;
            // In model state 3 only q = 0 is tried and charged nothing; only the sale variant is
            // chosen.
            for (qint32 q = ms == 3 ? 0 : minCount; q <= (ms == 3 ? 0 : maxCount); ++q) {
                const double unitCost = piece ? income::stepPriceLookup(it, q) : lotCost;
                const qint32 cost = units(q * unitCost / h.MoneyUnit);
                if (ms != 3 && q != minCount && cost > X)
                    continue;
                Option o{q, ms == 3 ? 0 : cost, {}};
                for (int j = 1; j <= int(it.Variants.size()); ++j) {
                    const IncomeSaleVariant &sv = it.Variants[size_t(j - 1)];
                    bool out = false;
                    // The three exclusions mirror the marks. First, a piece sale whose chance of
                    // fewer than n requests within the term reaches the unsold bound; n is the
                    // number of units beyond the filed requests. Second, a lot whose chance of not
                    // selling by the term reaches it. Third, a lot variant with no table.
                    if (h.SaleTermAccounting == 2 && piece) {
                        const qint64 n = std::max<qint64>(q + ownedForMarks - it.RequestedCount, 0);
                        out = n > 0 && income::poissonBelow(sv.RequestIntensity * h.SaleTerm, n) >= h.MaxUnsoldProbability + 1e-8;
                    }
                    if (h.SaleTermAccounting == 2 && h.UnitsPerRequest == 2 && q + ownedForMarks > 0 && !sv.Points.empty())
                        out = 1 - income::saleProbabilityBy(sv.Points, h.SaleTerm) >= h.MaxUnsoldProbability + 1e-8;
                    if (h.UnitsPerRequest == 2 && sv.Points.empty())
                        out = true;
                    if (out)
                        continue;
                    double reward;
                    // Rewards follow the same four cases as the model: expected piece revenue or
                    // expected tabular income when the sale term is counted; otherwise the price,
                    // or the table's mean time times ownership income plus the price, for each
                    // held unit.
                    if (h.SaleTermAccounting == 1 && piece)
                        reward = income::expectedSaleRevenue(it, tm.Terms, j, q, h.MarkdownSale == 1 ? 1 : 0, h.SaleTerm);
                    else if (h.SaleTermAccounting == 1)
                        reward = income::expectedTabularIncome(it, tm.Terms, j, q, 1, h.SaleTerm);
                    else if (piece)
                        reward = (q + ownedForReward) * sv.Price;
                    else {
                        const double D = income::tableMean(sv.Points);
                        // A lot with a zero mean sale time whose price does not exceed its cost is
                        // infeasible once anything is bought.
                        reward = (q >= 1 && D <= 1e-8 && lotCost + 1e-8 > sv.Price) ? kInfeasibleReward
                                                                                     : (q + ownedForReward) * (it.OwnershipIncome * D + sv.Price);
                    }
                    const qint32 pay = ms >= 2 ? units(income::expectedIncome(h.SaleTermAccounting, h.UnitsPerRequest, it,
                                                                               tm.Terms, q, j, f.PaybackTerm[v]) / h.MoneyUnit)
                                               : 0;
                    o.sales << std::tuple{j, reward, pay};
                }
                options[k] << o;
            }
        }
    }
    OracleBest best;
    // Marks stateWithoutAction when some stage's money level has room for the cheapest option but
    // no option within budget keeps a sale variant. Stage 0 has only money 0. States where even
    // the cheapest option overflows are skipped, because they get the infeasible decision.
    for (int k = 0; k < N; ++k) {
        for (qint64 m = 0; m <= (k == 0 ? 0 : X); ++m) {
            if (options[k].isEmpty() || X < m + options[k][0].cost)
                continue;
            bool any = false;
            for (const Option &o : options[k])
                any = any || (m + o.cost <= X && !o.sales.isEmpty());
            best.stateWithoutAction = best.stateWithoutAction || !any;
        }
    }
    QList<PlanItem> plan(N);
    // Depth-first over types. m is the money used, y is the payback collected (capped at Y), and
    // sum is the reward so far. plan[k] holds the current choice of each type.
    std::function<void(int, qint64, qint64, double)> walk = [&](int k, qint64 m, qint64 y, double sum) {
        auto consider = [&](double value) {
            if (value > best.value) {
                best.second = best.value;
                best.value = value;
                best.plan = plan;
            } else if (value > best.second) {
                best.second = value;
            }
        };
        if (k == N) {
            double last = 0;
            // The purchase is charged under objective 1, except in a stochastic task that counts
            // the sale term without markdown, which matches LastStageRewards.
            const bool charged = h.Objective == 1 && (!stochastic || !(h.SaleTermAccounting == 1 && h.MarkdownSale == 0));
            const bool short_ = ms == 2 && m >= 1 && double(y) / double(m) < coefficient - 1e-8;
            if (short_ || (ms == 3 && y < Y))
                last = kInfeasibleReward;
            else if (ms == 3)
                last = 0;
            else if (charged && (stochastic || ms == 1))
                last = m > f.OwnFundsUnits[v] ? -(m + (m - f.OwnFundsUnits[v]) * h.CreditRate / 100) * h.MoneyUnit
                                              : -double(m) * h.MoneyUnit;
            consider(sum + last);
            return;
        }
        if (options[k].isEmpty())
            return;
        // Like the graph's single infeasible decision, a state whose cheapest option overflows
        // ends here with the infeasible reward.
        if (X < m + options[k][0].cost) {
            consider(sum + kInfeasibleReward);
            return;
        }
        for (const Option &o : options[k]) {
            if (m + o.cost > X)
                continue;
            for (const auto &[j, reward, pay] : o.sales) {
                plan[k] = PlanItem{k + 1, o.q, j};
                walk(k + 1, m + o.cost, std::min(Y, y + pay), sum + reward);
            }
        }
    };
    walk(0, 0, 0, 0);
    return best;
}

} // namespace

TEST(BruteForceOracle, PlansAreTheBestAdmissiblePurchases)
{
    // A fixed seed makes the 800 random tasks the same on every run.
    std::mt19937 rng(2026);
    std::uniform_int_distribution<int> pick(0, 1000000);
    auto uni = [&](double lo, double hi) { return lo + (hi - lo) * pick(rng) / 1000000.0; };
    int checked = 0, infeasible = 0, checkedLot = 0, checkedStochasticPayback = 0, checkedOwnedPayback = 0;
    for (int round = 0; round < 800; ++round) {
        const int N = 1 + pick(rng) % 3;
        SolverInputFile f;
        // Even rounds are simple tasks. Rounds with remainder 1 mod 4 are piece sales, and
        // remainder 3 mod 4 are lot sales, one table in five left empty.
        if (round % 2 == 0) {
            QList<SimpleTypeSpec> types;
            for (int k = 0; k < N; ++k)
                types << SimpleTypeSpec{pick(rng) % 2, 1 + pick(rng) % 4, uni(0, 10), uni(0.3, 4), uni(0, 0.5)};
            QList<QPair<qint32, qint32>> funds;
            for (int v = 0; v < 3; ++v)
                funds << qMakePair(qint32(pick(rng) % 10), qint32(pick(rng) % 4));
            f = simpleTask(types, funds, 1, 1 + pick(rng) % 2, uni(0, 30));
            f.Header.RoundingMode = pick(rng) % 3;
            f.VariationLimits = {1e10, uni(0, 0.5), -uni(0, 1)};
            if (pick(rng) % 3 == 0) {
                QList<double> ppi;
                for (int k = 0; k < N; ++k)
                    ppi << uni(0, 3);
                addPayback(f, {uni(0, 1), uni(0, 1), uni(0, 1)}, ppi);
            }
        } else if (round % 4 == 1) {
            QList<PieceTypeSpec> types;
            for (int k = 0; k < N; ++k) {
                PieceTypeSpec t;
                t.Type = {pick(rng) % 2, pick(rng) % 2, pick(rng) % 2, 1 + pick(rng) % 3, 0, 0, uni(0, 1)};
                t.Steps = {{1, 1, uni(0.5, 3)}, {2, 0, uni(0.5, 3)}};
                for (int j = 0; j < 1 + pick(rng) % 3; ++j)
                    t.Variants << SolverSaleVariant{uni(0.5, 5), uni(0.2, 3), 0};
                types << t;
            }
            f = pieceTask(types, {{qint32(pick(rng) % 9), qint32(pick(rng) % 3)}}, 1 + pick(rng) % 2, uni(0.5, 2));
        } else {
            QList<LotTypeSpec> types;
            for (int k = 0; k < N; ++k) {
                LotTypeSpec t;
                t.Type = {pick(rng) % 2, pick(rng) % 2, 1 + pick(rng) % 3, uni(0.5, 3), uni(0, 0.5), 0, uni(0, 1)};
                for (int j = 0; j < 1 + pick(rng) % 3; ++j) {
                    t.Variants << SolverSaleVariant{uni(0.5, 6), 0, 0};
                    const double a = uni(0, 2), b = a + uni(0.1, 4);
                    t.Points << (pick(rng) % 5 == 0 ? QList<SolverTablePoint>{} : QList<SolverTablePoint>{{a, 0}, {b, 1}});
                }
                types << t;
            }
            f = lotTask(types, {{qint32(pick(rng) % 9), qint32(pick(rng) % 3)}}, 1 + pick(rng) % 2, uni(0.5, 4));
        }
        // Only the stochastic rounds get markdown, unsold bound, credit rate and possibly a
        // payback model.
        if (round % 2 == 1) {
            f.Header.MarkdownSale = pick(rng) % 2;
            f.Header.MaxUnsoldProbability = uni(0.2, 1);
            f.Header.CreditRate = uni(0, 20);
            if (pick(rng) % 3 == 0) { // payback of the invested money
                f.Header.PaybackVariant = 1;
                const double c = uni(0, 1.5);
                f.PaybackCoefficient = {c};
                // The target is the variant's funds times the coefficient, rounded to whole units.
                f.PaybackTargetUnits = {qint32(std::nearbyint((f.OwnFundsUnits[0] + f.CreditUnits[0]) * c))};
                f.PaybackTerm = {uni(0.5, 3)};
            } else if (round % 8 == 7) { // payback of the owned sources' cost: a target of a few units
                f.Header.PaybackVariant = 2;
                f.PaybackCoefficient = {1};
                f.PaybackTargetUnits = {qint32(round / 8 % 4)};
                f.PaybackTerm = {double(1 + round / 8 % 3)};
            }
        }
        const SolverTaskModel tm = makeTaskModel(f);
        for (int v = 0; v < f.Header.VariantCount; ++v) {
            const OracleBest best = enumeratePlans(f, v);
            const SolvedVariant r = solveVariant(tm, v);
            // If the oracle finds a state without action or no finite value at all, the solver
            // must report a state without action rather than a plan.
            if (best.stateWithoutAction || !std::isfinite(best.value)) {
                EXPECT_EQ(r.Result.Status, IterationStateWithoutAction) << round;
                continue;
            }
            if (best.value <= kInfeasibleReference) {
                EXPECT_EQ(r.Result.Status, IterationInfeasible) << round;
                ++infeasible;
                continue;
            }
            // The relative gap test treats best and runner-up within 1e-6 as a tie.
            if (best.value - best.second < 1e-6 * (1 + std::fabs(best.value)))
                continue; // a tie: either plan is right
            ASSERT_EQ(r.Result.Status, IterationSolved) << round << " " << v;
            ASSERT_EQ(r.Plan, best.plan) << round << " " << v << " best " << best.value << " g " << r.Result.G;
            EXPECT_NEAR(r.Result.G, best.value, 0.02 * (1 + std::fabs(best.value))) << round;
            ++checked;
            checkedLot += round % 4 == 3 ? 1 : 0;
            checkedStochasticPayback += round % 2 == 1 && f.Header.PaybackVariant == 1 ? 1 : 0;
            checkedOwnedPayback += f.Header.PaybackVariant == 2 ? 1 : 0;
        }
    }
    // Lower bounds on each kind of checked case keep the random mix from silently testing too
    // little.
    EXPECT_GT(checked, 600);
    EXPECT_GT(checkedLot, 50);
    EXPECT_GT(checkedStochasticPayback, 40);
    EXPECT_GT(checkedOwnedPayback, 20);
    EXPECT_GT(infeasible, 0);
}

TEST(HandModels, LargeIntensitiesAndHorizonsStayFinite)
{
    // A million requests per time unit over a long term, and owned stock in the thousands.
    PieceTypeSpec t = pieceType(3000, 10, 0, 40, {{5, 1e6, 0}, {6, 0.5, 0}}, 0.5);
    t.Type.Markdown = 0.3;
    SolverInputFile f = pieceTask({t, t}, {{30, 0}}, 1, 1000);
    f.Header.MarkdownSale = 1;
    const SolvedVariant r = solveVariant(f, 0);
    // Every reward must stay finite despite the million-fold intensity and the large horizon.
    for (double reward : r.Model.Reward)
        ASSERT_TRUE(std::isfinite(reward));
    EXPECT_EQ(r.Result.Status, IterationSolved);
    EXPECT_TRUE(std::isfinite(r.Result.G));
    // The same with a payback horizon: payback incomes are whole units, never wrapped.
    f.Header.PaybackVariant = 1;
    f.PaybackCoefficient = {0.1};
    f.PaybackTargetUnits = {3};
    f.PaybackTerm = {1e6};
    const SolvedVariant p = solveVariant(f, 0);
    // Payback units must be non-negative even over a term of a million.
    for (qint32 u : p.Model.choices(0).PaybackUnits)
        EXPECT_GE(u, 0);
    EXPECT_EQ(p.Result.Status, IterationSolved);
}

TEST(HandModels, ModelTooLargeIsRefusedBeforeItIsBuilt)
{
    // Ten thousand quantities that cost nothing in whole units, by 900 sale variants.
    QList<SolverSaleVariant> variants(900, SolverSaleVariant{1, 1, 0});
    // 10001 quantities of cost 0.00001 each round to 0 cost units. All of them fit the budget, so
    // the model would have about nine million cells.
    const SolverInputFile f = pieceTask({pieceType(0, 0, 0, 10000, variants, 0.00001)}, {{5, 0}});
    const SolverTaskModel t = makeTaskModel(f);
    VariantModel vm;
    // prepareVariant refuses and records the size above kDecisionBound. The reward array stays
    // empty, so nothing was allocated.
    EXPECT_FALSE(prepareVariant(t, 0, vm));
    EXPECT_GT(vm.Size, kDecisionBound);
    EXPECT_TRUE(vm.Choices.Reward.empty());
}

TEST(StateGraph, AModelReusedFromVariantToVariantIsBuiltAsAFreshOne)
{
    // The lists of the variants grow and shrink (budget, variation limit)
    // while one model keeps its room from one to the next.
    SolverInputFile simple = simpleTask({{0, 4, 3, 1, 0.4}, {1, 5, 2, 2, 0.1}, {0, 3, 1, 3}}, {{9, 0}, {2, 0}, {12, 3}, {5, 0}});
    // Variant 3 gets a negative variation limit, and the budgets rise and fall, so the list
    // lengths change between variants.
    simple.VariationLimits[3] = -0.5;
    const SolverInputFile piece = pieceTask(
        {pieceType(1, 0, 0, 6, {{4, 0.7, 0}, {5, 0.2, 0}, {6, 0.1, 0}}), pieceType(0, 0, 1, 3, {{3, 1, 0}})},
        {{7, 0}, {2, 0}, {5, 1}});
    for (const SolverInputFile &f : {simple, piece}) {
        const SolverTaskModel t = makeTaskModel(f);
        VariantModel reused;
        for (int v = 0; v < t.H; ++v) {
            SCOPED_TRACE(v);
            VariantModel fresh;
            ASSERT_TRUE(prepareVariant(t, v, fresh));
            ASSERT_TRUE(prepareVariant(t, v, reused));
            BuildStateGraph(t, fresh);
            BuildStateGraph(t, reused);
            const ChoiceArrays &a = reused.Choices, &b = fresh.Choices;
            // Every integer array of the choice lists is compared through member pointers; the
            // double arrays follow separately.
            for (auto m : {&ChoiceArrays::FirstChoice, &ChoiceArrays::FirstCell, &ChoiceArrays::Variants,
                           &ChoiceArrays::Quantity, &ChoiceArrays::CostUnits, &ChoiceArrays::SimplePayback,
                           &ChoiceArrays::Marks, &ChoiceArrays::PaybackUnits})
                EXPECT_EQ(a.*m, b.*m);
            EXPECT_EQ(a.Income, b.Income);
            EXPECT_EQ(a.Reward, b.Reward);
            EXPECT_EQ(reused.FirstOffer, fresh.FirstOffer);
            EXPECT_EQ(reused.FirstDecision, fresh.FirstDecision);
            EXPECT_EQ(reused.Target, fresh.Target);
            EXPECT_EQ(reused.Reward, fresh.Reward);
        }
    }
}

TEST(StateGraph, RewardsAreTheIncomeModelsOwn)
{
    // Rewards and payback incomes of every choice and sale variant, bit for bit as the income model gives them.
    LotTypeSpec lt;
    lt.Type = {2, 0, 6, 1.5, 0.2, 0, 0.4};
    lt.Variants = {{5, 0, 0}, {3, 0, 0}};
    lt.Points = {{{0.5, 0}, {1, 0.3}, {4, 1}}, {{0, 0}, {2, 1}}};
    PieceTypeSpec pt = pieceType(1, 1, 0, 6, {{4, 0.7, 0}, {5, 0.2, 0}}, 0.8);
    pt.Type.Markdown = 0.3;
    for (int kind = 0; kind < 2; ++kind) {
        SolverInputFile f = kind == 0 ? lotTask({lt}, {{9, 0}}, 1, 2.5) : pieceTask({pt}, {{9, 0}}, 1, 2.5);
        f.Header.MarkdownSale = 1;
        f.Header.PaybackVariant = 1;
        f.PaybackCoefficient = {0.2};
        f.PaybackTargetUnits = {2};
        f.PaybackTerm = {1.7};
        const SolverTaskModel t = makeTaskModel(f);
        VariantModel vm;
        prepareVariant(t, 0, vm);
        const ChoiceList c = vm.choices(0);
        const IncomeSourceType &it = t.IncomeTypes[0];
        for (size_t i = 0; i < c.Quantity.size(); ++i) {
            for (int j = 1; j <= c.Variants; ++j) {
                const size_t cell = i * size_t(c.Variants) + size_t(j - 1);
                const double want = kind == 0 ? income::expectedTabularIncome(it, t.Terms, j, c.Quantity[i], 1, 2.5)
                                              : income::expectedSaleRevenue(it, t.Terms, j, c.Quantity[i], 1, 2.5);
                // memcmp demands identical bits. That is stricter than EXPECT_EQ on doubles, which
                // treats 0.0 and −0.0 as equal.
                EXPECT_EQ(std::memcmp(&c.Reward[cell], &want, sizeof want), 0) << kind << " " << i << " " << j;
                const double pay = income::expectedIncome(1, f.Header.UnitsPerRequest, it, t.Terms, c.Quantity[i], j, 1.7);
                // The expected payback income over the term of 1.7 is rounded with mode 0, divided
                // by 1.0, and must equal the stored units.
                EXPECT_EQ(c.PaybackUnits[cell], income::roundToUnits(0, pay / 1.0)) << kind << " " << i << " " << j;
            }
        }
    }
}
