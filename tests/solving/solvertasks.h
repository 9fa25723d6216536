/*
 * Builds solver input files in memory for three task layouts, so tests can run tasks without
 * reading files. simpleTask, pieceTask and lotTask each fill a header and per-variant fund lists
 * from a list of (own funds, credit) pairs, then append per-type records. The header's type and
 * variant counts are taken from the list sizes, so they always match the records. addPayback must
 * run after simpleTask, because it reads the variant count and fund lists that simpleTask fills.
 */
#pragma once
// Small solver inputs built in memory for the solver's tests.

#include "task/solverinputfile.h"

#include <cmath>

// One type of the simple model; the defaults give a type that may be bought 0 or 1 times, at
// income and cost 1, with no variation.
struct SimpleTypeSpec {
    qint32 MinCount = 0;
    qint32 MaxCount = 1;
    double Income = 1;
    double Cost = 1;
    double VariationCoefficient = 0;
};

// A simple-model task (TaskType 1 layout) with one variant per (own, credit) pair.
inline SolverInputFile simpleTask(const QList<SimpleTypeSpec> &types, const QList<QPair<qint32, qint32>> &funds,
                                  double moneyUnit = 1, qint32 objective = 1, double creditRate = 0)
{
    SolverInputFile f;
    SolverInputHeader &h = f.Header;
    h.LocalizationMode = 1;
    h.TypeCount = qint32(types.size());
    h.VariantCount = qint32(funds.size());
    h.CreditRate = creditRate;
    h.RoundingMode = 0;
    h.MoneyUnit = moneyUnit;
    h.Objective = objective;
    h.SaleMode = 1;
    h.UnitsPerRequest = 1;
    // Each pair becomes one investment variant, in order, and every variant gets the no-limit
    // marker, so the simple layout has one variation limit per variant.
    for (const auto &p : funds) {
        f.OwnFundsUnits << p.first;
        f.CreditUnits << p.second;
        f.VariationLimits << kNoVariationLimit;
    }
    for (const SimpleTypeSpec &t : types) {
        // Variation coefficients are kept in a list parallel to SimpleTypes, with one entry per
        // type.
        f.SimpleTypes << SolverSimpleType{t.MinCount, t.MaxCount, t.Income, t.Cost};
        f.TypeVariationCoefficients << t.VariationCoefficient;
    }
    f.ShellFileName = QStringLiteral("Shell (YE 2.2).eng");
    return f;
}

// Turns a simple task into one with a payback condition on the invested
// money (ExploitationVariant 2): per variant a coefficient, a target and a term.
inline void addPayback(SolverInputFile &f, const QList<double> &coefficients, const QList<double> &periodIncomes,
                       double term = 1)
{
    f.Header.ExploitationVariant = 2;
    f.PaybackPeriodIncomes = periodIncomes;
    f.PaybackCoefficient.clear();
    f.PaybackTargetUnits.clear();
    f.PaybackTerm.clear();
    // The three payback lists are rebuilt with one entry per variant, so a second call leaves no
    // stale entries.
    for (int v = 0; v < f.Header.VariantCount; ++v) {
        // Variants beyond the given coefficients repeat the last one, and an empty list gives 0;
        // for example, {1.5} with three variants gives 1.5 for each.
        const double c = coefficients.value(v, coefficients.isEmpty() ? 0.0 : coefficients.last());
        f.PaybackCoefficient << c;
        // The target is the variant's whole money times the coefficient, rounded to a count: own 4
        // and credit 2 with 1.5 give 9, and 3 and 0 with 0.5 give 1.5, which rounds to 2 under the
        // default ties-to-even mode.
        f.PaybackTargetUnits << qint32(std::nearbyint((f.OwnFundsUnits[v] + f.CreditUnits[v]) * c));
        f.PaybackTerm << term;
    }
}

struct PieceTypeSpec {
    SolverPieceSaleType Type;
    QList<SolverPurchaseVariant> Steps;
    QList<SolverSaleVariant> Variants; // Price, RequestIntensity
};

// A piece-sale task (TaskType 3 layout).
inline SolverInputFile pieceTask(const QList<PieceTypeSpec> &types, const QList<QPair<qint32, qint32>> &funds,
                                 qint32 saleTermAccounting = 1, double saleTerm = 1, double moneyUnit = 1)
{
    SolverInputFile f;
    SolverInputHeader &h = f.Header;
    h.LocalizationMode = 5;
    h.TypeCount = qint32(types.size());
    h.VariantCount = qint32(funds.size());
    h.MoneyUnit = moneyUnit;
    h.Objective = 1;
    h.SaleMode = 2;
    h.SaleTermAccounting = saleTermAccounting;
    h.UnitsPerRequest = 1;
    h.SaleTerm = saleTerm;
    h.MaxUnsoldProbability = 0.5;
    for (const auto &p : funds) {
        f.OwnFundsUnits << p.first;
        f.CreditUnits << p.second;
    }
    for (const PieceTypeSpec &t : types) {
        SolverPieceSaleType pt = t.Type;
        // The per-type variant counts are taken from the spec's list sizes, overwriting what the
        // given Type held, so they match the purchase and sale records appended below.
        pt.PurchaseVariantCount = qint32(t.Steps.size());
        pt.SaleVariantCount = qint32(t.Variants.size());
        f.PieceSaleTypes << pt;
        f.PurchaseVariants << t.Steps;
        f.SaleVariants << t.Variants;
    }
    return f;
}

struct LotTypeSpec {
    SolverLotSaleType Type;
    QList<SolverSaleVariant> Variants;             // Price
    QList<QList<SolverTablePoint>> Points;         // per variant
};

// A lot-sale task (TaskType 4 layout).
inline SolverInputFile lotTask(const QList<LotTypeSpec> &types, const QList<QPair<qint32, qint32>> &funds,
                               qint32 saleTermAccounting = 1, double saleTerm = 1, double moneyUnit = 1)
{
    SolverInputFile f;
    SolverInputHeader &h = f.Header;
    h.LocalizationMode = 6;
    h.TypeCount = qint32(types.size());
    h.VariantCount = qint32(funds.size());
    h.MoneyUnit = moneyUnit;
    h.Objective = 1;
    h.SaleMode = 2;
    h.SaleTermAccounting = saleTermAccounting;
    h.UnitsPerRequest = 2;
    h.SaleTerm = saleTerm;
    h.MaxUnsoldProbability = 0.5;
    for (const auto &p : funds) {
        f.OwnFundsUnits << p.first;
        f.CreditUnits << p.second;
    }
    for (const LotTypeSpec &t : types) {
        SolverLotSaleType lt = t.Type;
        lt.RevenueVariantCount = qint32(t.Variants.size());
        f.LotSaleTypes << lt;
        QList<SolverSaleVariant> rows = t.Variants;
        // Each revenue variant's point count is the size of the point list at the same index; a
        // variant with no list gets 0.
        for (int j = 0; j < rows.size(); ++j)
            rows[j].PointCount = qint32(t.Points.value(j).size());
        f.RevenueVariants << rows;
        QList<QList<SolverTablePoint>> pts;
        // One point list is appended per revenue variant, an empty one where Points is short, so
        // SaleTimePoints lines up with RevenueVariants.
        for (int j = 0; j < rows.size(); ++j)
            pts << t.Points.value(j);
        f.SaleTimePoints << pts;
    }
    return f;
}
