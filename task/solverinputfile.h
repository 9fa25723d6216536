#pragma once
// The solver input file "Data/ye_<code>_in.dat": the optimization module's
// only input, written when a task is saved and copied byte for byte to
// "Solving" when the task is handed to the solver.
//
// Layout (little-endian; every unassigned byte is 0):
//   SolverInputHeader                         96
//   OwnFundsUnits     int32 per variant       4h
//   CreditUnits       int32 per variant       4h
//   PaybackCoefficient double per variant     8h   } only with a payback
//   PaybackTargetUnits int32 per variant      4h   } parameter (see
//   PaybackTerm        double per variant     8h   } hasPaybackArrays)
//   model body (simple, piece sale or lot sale; see SolverBodyKind)
//   trailer: a 24-character slot with the language shell's file name   25
//
// Simple body: h doubles VariationLimits, N SolverSimpleType (24),
//   N doubles TypeVariationCoefficients, and with ExploitationVariant 1 or 2
//   N doubles PaybackPeriodIncomes (already scaled).
// Piece-sale body: N SolverPieceSaleType (32), then type by type its
//   purchase steps (16 each), then type by type its sale variants (24 each).
// Lot-sale body: N SolverLotSaleType (48), then type by type its revenue
//   variants (24 each), then type by type and variant by variant its
//   sale-time points (16 each).

#include "frame/result.h"

#include <QByteArray>
#include <QList>
#include <QString>

inline constexpr int kSolverInputHeaderSize = 96;
inline constexpr int kSolverSimpleTypeSize = 24;
inline constexpr int kSolverPieceSaleTypeSize = 32;
inline constexpr int kSolverLotSaleTypeSize = 48;
inline constexpr int kSolverPurchaseVariantSize = 16;
inline constexpr int kSolverSaleVariantSize = 24;
inline constexpr int kSolverTablePointSize = 16;
inline constexpr int kSolverInputTrailerSize = 25;
// The "no limit" value of VariationLimits.
inline constexpr double kNoVariationLimit = 1e10;

struct SolverInputHeader {
    qint32 LocalizationMode = 0;    // +0
    qint32 TypeCount = 0;           // +4   N
    qint32 VariantCount = 0;        // +8   h
    double CreditRate = 0;          // +16
    qint32 RoundingMode = 0;        // +24
    double MoneyUnit = 0;           // +32  Tact x ScaleFactor
    qint32 Objective = 0;           // +40
    qint32 VariableYield = 0;       // +44
    qint32 ExploitationVariant = 0; // +48
    qint32 SaleMode = 0;            // +52  above 1: stochastic body
    qint32 SaleTermAccounting = 0;  // +56
    qint32 UnitsPerRequest = 0;     // +60  1: piece sale, else lot sale
    qint32 PaybackVariant = 0;      // +64
    double SaleTerm = 0;            // +72
    qint32 MarkdownSale = 0;        // +80
    double MaxUnsoldProbability = 0; // +88
};

// One selected type of the simple model.
struct SolverSimpleType {
    qint32 MinCount = 0;
    qint32 MaxCount = 0;
    double Income = 0; // scaled
    double Cost = 0;   // scaled
};

// One selected type of the piece-sale model (one unit sold per request).
struct SolverPieceSaleType {
    qint32 InitialCount = 0;
    qint32 RequestedCount = 0;
    qint32 MinCount = 0;
    qint32 MaxCount = 0;
    qint32 PurchaseVariantCount = 0;
    qint32 SaleVariantCount = 0;
    double Markdown = 0;
};

// One lot-size step of a piece-sale type's purchase cost.
struct SolverPurchaseVariant {
    qint32 MinLot = 0;
    qint32 MaxLot = 0;   // 0 = open upwards
    double UnitCost = 0; // scaled
};

// One selected type of the lot-sale model (all units sold per request).
struct SolverLotSaleType {
    qint32 InitialCount = 0;
    qint32 MinCount = 0;
    qint32 MaxCount = 0;
    double Cost = 0;            // scaled
    double OwnershipIncome = 0; // scaled
    qint32 RevenueVariantCount = 0;
    double Markdown = 0;
};

// A sale variant (piece sale) or revenue variant (lot sale).
struct SolverSaleVariant {
    double Price = 0;            // scaled
    double RequestIntensity = 0; // piece sale only; 0 for lot sale
    qint32 PointCount = 0;       // lot sale only; 0 for piece sale
};

// One point of a sale-time distribution (lot sale).
struct SolverTablePoint {
    double Argument = 0; // time until a sale request arrives
    double Value = 0;    // cumulative probability
};

enum class SolverBodyKind { Simple, PieceSale, LotSale };

struct SolverInputFile {
    SolverInputHeader Header;
    QList<qint32> OwnFundsUnits;   // h
    QList<qint32> CreditUnits;     // h
    // Present (h each) only when hasPaybackArrays(Header); empty otherwise.
    QList<double> PaybackCoefficient;
    QList<qint32> PaybackTargetUnits;
    QList<double> PaybackTerm;

    // Simple body.
    QList<double> VariationLimits;            // h
    QList<SolverSimpleType> SimpleTypes;      // N
    QList<double> TypeVariationCoefficients;  // N
    QList<double> PaybackPeriodIncomes;       // N with ExploitationVariant 1 or 2, else empty

    // Piece-sale body.
    QList<SolverPieceSaleType> PieceSaleTypes;                 // N
    QList<QList<SolverPurchaseVariant>> PurchaseVariants;      // N lists of PurchaseVariantCount
    QList<QList<SolverSaleVariant>> SaleVariants;              // N lists of SaleVariantCount

    // Lot-sale body.
    QList<SolverLotSaleType> LotSaleTypes;                     // N
    QList<QList<SolverSaleVariant>> RevenueVariants;           // N lists of RevenueVariantCount
    QList<QList<QList<SolverTablePoint>>> SaleTimePoints;      // [type][variant] lists of PointCount

    QString ShellFileName; // trailer, at most 24 characters are kept
};

// True when the file carries the three payback arrays.
bool hasPaybackArrays(const SolverInputHeader &h);
// The body the header selects: SaleMode above 1 is stochastic, then
// UnitsPerRequest 1 is piece sale and any other value lot sale.
SolverBodyKind solverBodyKind(const SolverInputHeader &h);
// True when the simple body ends with the payback-period incomes.
bool hasPaybackPeriodIncomes(const SolverInputHeader &h);

// The whole file image. The list sizes must agree with the header's counts
// and the per-type counts (the writer builds them so).
QByteArray encodeSolverInput(const SolverInputFile &file);

// The readers' messages are the technical reason alone ("negative count
// (types -1, variants 2)"); the caller names the file.

// Reads the 96-byte header alone; refused when the data is shorter than the
// header.
Result<SolverInputHeader> decodeSolverInputHeader(const QByteArray &data);

// Reads a whole file. Every count (type and variant counts, per-type variant
// counts, point counts) is checked against the bytes that remain before
// anything is sized: a negative count, a count whose records the file cannot
// hold, or a length that differs from the one the counts imply refuses the
// file with the reason. Counts that fit the file are not judged further here
// (1..1000 types, 1..16 variants and the model's own limits are the solver's
// validation).
Result<SolverInputFile> decodeSolverInput(const QByteArray &data);
