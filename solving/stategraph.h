#pragma once
// The decision model of one investment variant. The selected types are
// decided one after another; the stage of a state is the number of types
// decided. The model is one renewal cycle root -> start -> type 1 -> ... ->
// type N -> root, and a decision that breaks the budget, payback or sale-risk
// conditions is either missing or ends in the root with kInfeasibleReward.
//
// States are numbered from 0: the root, then every state of stage N, then
// stage N-1, ... down to stage 1 (each stage ordered by PaidBack, then by
// MoneyUsed), and last the start state (0, 0, 0). Every decision leads to a
// state with a smaller number, so one sweep in number order sees its
// targets' new values.
//
// The state of a number is worked out, not stored: stage c of N (1 <= c <= N)
// holds the numbers 1 + (N - c)(X + 1)(Y + 1) + y(X + 1) + m.
//
// The decisions of a state are worked out as well (solving/statedecisions.h):
// those of a stage-c state are the offers of type c + 1 it can afford, in the
// offers' order, their ActionNo -1, -2, ... in that order. The solver sweeps
// them without storing them, so a variant's model is its per-state values
// and its offers. BuildStateGraph lays them out in flat arrays, for looking
// at a model: the decisions of state s are then the records
// FirstDecision[s] .. FirstDecision[s+1]-1. The decisions of the states of
// one stage lead to other stages only, so the states of a stage may be built
// and swept side by side (see StateSplit).

#include "solving/incomemodel.h"
#include "task/solverinputfile.h"

#include <memory>
#include <optional>
#include <span>

#include <QString>

#include <cstdint>
#include <vector>

inline constexpr double kInfeasibleReward = -100000000.0;
inline constexpr int kPhaseStateBound = 20000;
// The most decisions (and choice-by-sale-variant cells) one variant's model may hold.
inline constexpr qint64 kDecisionBound = 8000000;

// ModelState: 1 no payback condition, 2 payback of the invested money,
// 3 payback of the cost of the initially owned sources.
int modelStateOf(const SolverInputHeader &h);

// The task's working data that every variant's model reads.
struct SolverTaskModel {
    SolverInputFile In;
    int N = 0;
    int H = 0;
    int ModelState = 1;
    bool Stochastic = false; // SaleMode 2 or more
    bool PieceSale = false;  // stochastic with UnitsPerRequest 1
    IncomeTerms Terms;
    // Per type: the income model's view (stochastic model) and the counts.
    std::vector<IncomeSourceType> IncomeTypes;
    std::vector<qint32> MinCount;
    std::vector<qint32> MaxCountRead;
    std::vector<double> LotCost; // lot sale: Cost of the type
};
SolverTaskModel makeTaskModel(const SolverInputFile &in);

// X, Y, the payback horizon and the state count of variant v (0-based).
struct VariantBounds {
    qint32 X = 0;
    qint32 Y = 0;
    double Horizon = 0;
    qint64 StateCount = 0; // (X+1)(Y+1)N + 2, without overflow
};
VariantBounds variantBounds(const SolverTaskModel &t, int v);

// One state of the graph; the root is (-1, -1, -1).
struct PhaseState {
    qint32 MoneyUsed = 0;
    qint32 PaidBack = 0;
    qint32 Stage = 0;
};

// The choices of one type for the current variant, in list order: a view
// into the variant's flat choice arrays (VariantModel::choices).
struct ChoiceList {
    std::span<const qint32> Quantity;
    std::span<const qint32> CostUnits; // saturated: a cost beyond the int32 range is never affordable
    std::span<const double> Income;    // simple model: Quantity x Income
    // Per choice and sale variant (index i * variants + (j-1)); stochastic model.
    int Variants = 0;
    std::span<const qint32> Marks;        // 0 admitted, 1 unsold risk, 2 no sale-time table
    std::span<const double> Reward;       // reward of the decision
    std::span<const qint32> PaybackUnits; // payback income in money units (ModelState 2 and 3)
    // Simple model, ModelState 2: payback income of each choice in money units.
    std::span<const qint32> SimplePayback;
    bool excluded(int i, int j, const SolverTaskModel &t) const;
};

// The choices of every type for the current variant, one array per field
// for all types together, so that a worker's model is a few blocks however
// many types there are. The choices of type k (0-based) are
// [FirstChoice[k], FirstChoice[k + 1]) of Quantity, CostUnits, Income
// (simple model) and SimplePayback (simple model, ModelState 2); its cells
// per choice and sale variant (stochastic model, Variants[k] per choice) are
// [FirstCell[k], FirstCell[k + 1]) of Marks, Reward and PaybackUnits.
struct ChoiceArrays {
    std::vector<qint32> FirstChoice;
    std::vector<qint32> FirstCell;
    std::vector<qint32> Variants;
    std::vector<qint32> Quantity;
    std::vector<qint32> CostUnits;
    std::vector<double> Income;
    std::vector<qint32> SimplePayback;
    std::vector<qint32> Marks;
    std::vector<double> Reward;
    std::vector<qint32> PaybackUnits;
    // Empties every array, keeping its room.
    void clear();
};

class StateSplit;

// One decision a state may take for the next type, in creation order: the
// cost, payback income and reward are those of its choice and sale variant,
// the same for every state of the stage.
struct Offer {
    qint32 Cost;
    qint32 ChoiceNo;
    qint32 SaleVariantNo;
    qint32 Pay;
    double Reward;
};

// Storage that a resize leaves uninitialised: the decisions are written once
// each right after it, so zeroing them first would only cost time.
template <class T>
struct UninitializedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <class U>
    UninitializedAllocator(const UninitializedAllocator<U> &) noexcept
    {
    }
    template <class U>
    void construct(U *p) noexcept
    {
        ::new (static_cast<void *>(p)) U;
    }
    template <class U, class... Args>
    void construct(U *p, Args &&...args)
    {
        ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
    }
};
template <class T>
using DecisionArray = std::vector<T, UninitializedAllocator<T>>;

// Everything built for one investment variant.
struct VariantModel {
    int V = 0; // 0-based variant
    int N = 0; // types
    VariantBounds Bounds;
    qint32 S = 0;
    qint64 Size = 0; // decisions counted before the build
    std::vector<qint32> WorkingMaxCount;
    ChoiceArrays Choices; // of every type, see choices()

    // Outcome records from state 0 on; only the root has an outcome action,
    // so they end with the root's record (a state beyond them has none).
    std::vector<qint32> OutcomeCount, ActionCount, OutcomeActionNo, OutcomeTarget;
    std::vector<double> Probability, OutcomeReward, ExpectedReward;

    // The offers of every type: those of type k (0-based) are
    // Offers[FirstOffer[k] .. FirstOffer[k + 1]).
    std::vector<Offer> Offers;
    std::vector<qint32> FirstOffer;
    // Per type: its offers' costs are 0 or more and never fall, so the
    // affordable ones come first.
    std::vector<char> OffersByCost;

    // Decisions: row offsets (S+1) and the flat arrays. Which choice and sale
    // variant a decision stands for is not stored: decisionChoice() works it
    // out again for the few decisions a plan takes.
    DecisionArray<qint32> FirstDecision;
    DecisionArray<qint32> Target;
    DecisionArray<double> Reward;

    // The number of state (m, y, c); 0 (the root) for one outside the model.
    qint32 stateNumber(qint32 m, qint32 y, qint32 c) const;
    // The state of number s (the root for one outside the model).
    PhaseState state(qint32 s) const;
    // The first number of stage c (1 <= c <= N) and the count of its states.
    qint32 stageFirst(qint32 c) const { return qint32(1 + qint64(N - c) * stageSize()); }
    qint64 stageSize() const { return (qint64(Bounds.X) + 1) * (qint64(Bounds.Y) + 1); }
    // The choices of type k (0-based); empty for a type not built.
    ChoiceList choices(int k) const;
    // Empties the model for the next variant, keeping the arrays' room.
    void reset();
    qint32 decisionCount(qint32 s) const { return FirstDecision[size_t(s) + 1] - FirstDecision[size_t(s)]; }
    qint64 totalDecisions() const { return qint64(Target.size()); }
};

// The working MaxCount of every type under the variation limit of variant v
// (simple model; the stochastic model keeps the counts as read).
std::vector<qint32> variationLimitedCounts(const SolverTaskModel &t, int v);

// Variation limit, choice lists, exclusion marks, rewards, offers and the
// root's outcome record for variant v (0-based): all the solver needs. The
// bounds must have passed the state bound.
// Returns false, with out.Size the size found, when the choices by sale
// variants or the decisions would exceed kDecisionBound; nothing large is
// allocated then.
bool prepareVariant(const SolverTaskModel &t, int v, VariantModel &out);

// The number of decisions BuildStateGraph will create for a prepared variant,
// counted without building the graph.
qint64 countDecisions(const SolverTaskModel &t, const VariantModel &vm);

// Lays out the decisions of every state of a prepared variant in the flat
// arrays; the states of a stage are shared out over the split's threads when
// one is given.
void BuildStateGraph(const SolverTaskModel &t, VariantModel &vm, StateSplit *split = nullptr);

// What decision `index` (0-based, in the state's order) of state s of a
// prepared variant stands for (0 and 0 for the decision of a last-stage
// state); nothing for an index beyond the state's decisions.
struct DecisionChoice {
    qint32 ChoiceNo = 0;
    qint32 SaleVariantNo = 0;
    bool operator==(const DecisionChoice &) const = default;
};
std::optional<DecisionChoice> decisionChoice(const SolverTaskModel &t, const VariantModel &vm, qint32 s, qint32 index);

// ExpectedReward of every outcome action.
void ComputeActionRewards(VariantModel &vm);
