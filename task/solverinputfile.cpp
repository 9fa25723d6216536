/*
 * Encodes and decodes the solver's input file. Its parts are a fixed header, the
 * per-investment-variant arrays, a body whose layout the header chooses, and a 24-byte name slot
 * at the end. hasPaybackArrays, solverBodyKind and hasPaybackPeriodIncomes decide which parts
 * exist for both the writer and the reader, so the two stay in step through them. No counts are
 * written except in the header and the type rows, so the reader sizes every list from those.
 * Decoding checks each part's size against the bytes left before reading it, keeping the trailer
 * in reserve, and then demands an exact length.
 */
#include "task/solverinputfile.h"

#include "frame/binio.h"
#include "frame/textslot.h"

bool hasPaybackArrays(const SolverInputHeader &h)
{
    return h.PaybackVariant > 0 || h.ExploitationVariant == 1 || h.ExploitationVariant == 2;
}

SolverBodyKind solverBodyKind(const SolverInputHeader &h)
{
    // SaleMode 0, 1 or below gives the simple body; above 1, UnitsPerRequest of exactly 1 gives
    // piece sale and any other value gives lot sale.
    if (h.SaleMode > 1)
        return h.UnitsPerRequest == 1 ? SolverBodyKind::PieceSale : SolverBodyKind::LotSale;
    return SolverBodyKind::Simple;
}

bool hasPaybackPeriodIncomes(const SolverInputHeader &h)
{
    return h.ExploitationVariant == 1 || h.ExploitationVariant == 2;
}

static void writeHeader(ByteWriter &w, const SolverInputHeader &h)
{
    w.int32(h.LocalizationMode);
    w.int32(h.TypeCount);
    w.int32(h.VariantCount);
    // The four zero bytes after an odd number of int32s keep each real at a multiple of 8: the
    // header's reals start at offsets 16, 32, 72 and 88.
    w.zeros(4);
    w.real(h.CreditRate);
    w.int32(h.RoundingMode);
    w.zeros(4);
    w.real(h.MoneyUnit);
    w.int32(h.Objective);
    w.int32(h.VariableYield);
    w.int32(h.ExploitationVariant);
    w.int32(h.SaleMode);
    w.int32(h.SaleTermAccounting);
    w.int32(h.UnitsPerRequest);
    w.int32(h.PaybackVariant);
    w.zeros(4);
    w.real(h.SaleTerm);
    w.int32(h.MarkdownSale);
    w.zeros(4);
    w.real(h.MaxUnsoldProbability);
}

static void writeSaleVariant(ByteWriter &w, const SolverSaleVariant &s)
{
    w.real(s.Price);
    w.real(s.RequestIntensity);
    w.int32(s.PointCount);
    // Each sale or revenue variant takes 24 bytes: two reals, the point count and 4 bytes of
    // padding.
    w.zeros(4);
}

QByteArray encodeSolverInput(const SolverInputFile &f)
{
    ByteWriter w;
    writeHeader(w, f.Header);
    // The arrays are written at their own sizes, so they must hold VariantCount entries, or the
    // reader, which takes lengths from the header, goes out of step.
    for (qint32 v : f.OwnFundsUnits)
        w.int32(v);
    for (qint32 v : f.CreditUnits)
        w.int32(v);
    if (hasPaybackArrays(f.Header)) {
        for (double v : f.PaybackCoefficient)
            w.real(v);
        for (qint32 v : f.PaybackTargetUnits)
            w.int32(v);
        for (double v : f.PaybackTerm)
            w.real(v);
    }
    switch (solverBodyKind(f.Header)) {
    case SolverBodyKind::Simple:
        for (double v : f.VariationLimits)
            w.real(v);
        for (const SolverSimpleType &t : f.SimpleTypes) {
            w.int32(t.MinCount);
            w.int32(t.MaxCount);
            w.real(t.Income);
            w.real(t.Cost);
        }
        for (double v : f.TypeVariationCoefficients)
            w.real(v);
        if (hasPaybackPeriodIncomes(f.Header))
            for (double v : f.PaybackPeriodIncomes)
                w.real(v);
        break;
    case SolverBodyKind::PieceSale:
        for (const SolverPieceSaleType &t : f.PieceSaleTypes) {
            w.int32(t.InitialCount);
            w.int32(t.RequestedCount);
            w.int32(t.MinCount);
            w.int32(t.MaxCount);
            w.int32(t.PurchaseVariantCount);
            w.int32(t.SaleVariantCount);
            w.real(t.Markdown);
        }
        // All purchase lists follow all type rows, type after type; the reader sizes each list
        // from that type's PurchaseVariantCount, so the two must agree.
        for (const auto &list : f.PurchaseVariants)
            for (const SolverPurchaseVariant &p : list) {
                w.int32(p.MinLot);
                w.int32(p.MaxLot);
                w.real(p.UnitCost);
            }
        for (const auto &list : f.SaleVariants)
            for (const SolverSaleVariant &s : list)
                writeSaleVariant(w, s);
        break;
    case SolverBodyKind::LotSale:
        for (const SolverLotSaleType &t : f.LotSaleTypes) {
            w.int32(t.InitialCount);
            w.int32(t.MinCount);
            w.int32(t.MaxCount);
            // Padding here and before Markdown keeps the reals of each 48-byte lot-sale row
            // 8-aligned.
            w.zeros(4);
            w.real(t.Cost);
            w.real(t.OwnershipIncome);
            w.int32(t.RevenueVariantCount);
            w.zeros(4);
            w.real(t.Markdown);
        }
        for (const auto &list : f.RevenueVariants)
            for (const SolverSaleVariant &s : list)
                writeSaleVariant(w, s);
        // Points are written per type, then per revenue variant, in the order whose PointCount the
        // reader uses for sizing.
        for (const auto &type : f.SaleTimePoints)
            for (const auto &points : type)
                for (const SolverTablePoint &p : points) {
                    w.real(p.Argument);
                    w.real(p.Value);
                }
        break;
    }
    // The fixed slot closes the file; it is the trailer the decoder keeps in reserve.
    writeSlot(w, f.ShellFileName, 24);
    return w.data();
}

static SolverInputHeader readHeader(ByteReader &r)
{
    SolverInputHeader h;
    h.LocalizationMode = r.int32();
    h.TypeCount = r.int32();
    h.VariantCount = r.int32();
    r.skip(4);
    h.CreditRate = r.real();
    h.RoundingMode = r.int32();
    r.skip(4);
    h.MoneyUnit = r.real();
    h.Objective = r.int32();
    h.VariableYield = r.int32();
    h.ExploitationVariant = r.int32();
    h.SaleMode = r.int32();
    h.SaleTermAccounting = r.int32();
    h.UnitsPerRequest = r.int32();
    h.PaybackVariant = r.int32();
    r.skip(4);
    h.SaleTerm = r.real();
    h.MarkdownSale = r.int32();
    r.skip(4);
    h.MaxUnsoldProbability = r.real();
    return h;
}

Result<SolverInputHeader> decodeSolverInputHeader(const QByteArray &data)
{
    // Input shorter than the header fails before anything is read.
    if (data.size() < kSolverInputHeaderSize)
        return fail(QStringLiteral("the file holds %1 bytes, shorter than its %2-byte header")
                        .arg(data.size())
                        .arg(kSolverInputHeaderSize));
    ByteReader r(data);
    return readHeader(r);
}

namespace {
// Checks that `bytes` more bytes (plus the trailer) remain before a part is
// read; the reason names the part when they do not.
struct Budget {
    ByteReader &r;
    // A part fits only if the trailer still fits after it; a negative byte count is refused too.
    Status fits(qint64 bytes, const char *part) const
    {
        if (bytes >= 0 && bytes <= qint64(r.remaining()) - kSolverInputTrailerSize)
            return {};
        return fail(QStringLiteral("the file is too short for its %1 (%2 bytes needed, %3 left)")
                        .arg(QLatin1String(part))
                        .arg(bytes + kSolverInputTrailerSize)
                        .arg(r.remaining()));
    }
};
}

Result<SolverInputFile> decodeSolverInput(const QByteArray &data)
{
    auto header = decodeSolverInputHeader(data);
    if (!header)
        return header.failure();
    SolverInputFile f;
    f.Header = *header;
    // A fresh reader restarts past the header, because decodeSolverInputHeader's reader was local.
    ByteReader r(data);
    r.seek(kSolverInputHeaderSize);
    const Budget budget{r};
    const SolverInputHeader &h = f.Header;
    // Negative counts are refused before they are used as list sizes.
    if (h.TypeCount < 0 || h.VariantCount < 0)
        return fail(QStringLiteral("negative count (types %1, variants %2)").arg(h.TypeCount).arg(h.VariantCount));
    const qint64 n = h.TypeCount;
    const qint64 nv = h.VariantCount;
    const bool payback = hasPaybackArrays(h);

    // Each variant takes 4 bytes of own funds and 4 of credit, plus 8 + 4 + 8 for the payback
    // arrays: 3 variants with payback need 84 bytes.
    if (const Status room = budget.fits(nv * (4 + 4 + (payback ? 20 : 0)), "investment variants"); !room)
        return room.failure();
    f.OwnFundsUnits.resize(nv);
    f.CreditUnits.resize(nv);
    for (auto &v : f.OwnFundsUnits)
        v = r.int32();
    for (auto &v : f.CreditUnits)
        v = r.int32();
    if (payback) {
        f.PaybackCoefficient.resize(nv);
        f.PaybackTargetUnits.resize(nv);
        f.PaybackTerm.resize(nv);
        for (auto &v : f.PaybackCoefficient)
            v = r.real();
        for (auto &v : f.PaybackTargetUnits)
            v = r.int32();
        for (auto &v : f.PaybackTerm)
            v = r.real();
    }

    switch (solverBodyKind(h)) {
    case SolverBodyKind::Simple: {
        const bool incomes = hasPaybackPeriodIncomes(h);
        // The variation limits take 8 bytes per variant; each type takes its fixed row, 8 bytes of
        // coefficient, and 8 more bytes when payback-period incomes are present.
        const qint64 bytes = nv * 8 + n * (kSolverSimpleTypeSize + 8 + (incomes ? 8 : 0));
        if (const Status room = budget.fits(bytes, "types"); !room)
            return room.failure();
        f.VariationLimits.resize(nv);
        for (auto &v : f.VariationLimits)
            v = r.real();
        f.SimpleTypes.resize(n);
        for (auto &t : f.SimpleTypes) {
            t.MinCount = r.int32();
            t.MaxCount = r.int32();
            t.Income = r.real();
            t.Cost = r.real();
        }
        f.TypeVariationCoefficients.resize(n);
        for (auto &v : f.TypeVariationCoefficients)
            v = r.real();
        if (incomes) {
            f.PaybackPeriodIncomes.resize(n);
            for (auto &v : f.PaybackPeriodIncomes)
                v = r.real();
        }
        break;
    }
    case SolverBodyKind::PieceSale: {
        // The variant counts are known only after the type rows are read, so the rows are checked
        // first and the variant lists in a second check.
        if (const Status room = budget.fits(n * kSolverPieceSaleTypeSize, "types"); !room)
            return room.failure();
        f.PieceSaleTypes.resize(n);
        qint64 purchase = 0, sale = 0;
        for (qsizetype k = 0; k < n; ++k) {
            auto &t = f.PieceSaleTypes[k];
            t.InitialCount = r.int32();
            t.RequestedCount = r.int32();
            t.MinCount = r.int32();
            t.MaxCount = r.int32();
            t.PurchaseVariantCount = r.int32();
            t.SaleVariantCount = r.int32();
            t.Markdown = r.real();
            // Negative counts are refused before they are summed into the budget and used as list
            // sizes.
            if (t.PurchaseVariantCount < 0 || t.SaleVariantCount < 0)
                return fail(QStringLiteral("type %1 has a negative variant count").arg(k + 1));
            purchase += t.PurchaseVariantCount;
            sale += t.SaleVariantCount;
        }
        const qint64 bytes = purchase * kSolverPurchaseVariantSize + sale * kSolverSaleVariantSize;
        if (const Status room = budget.fits(bytes, "sale variants"); !room)
            return room.failure();
        f.PurchaseVariants.resize(n);
        f.SaleVariants.resize(n);
        for (qsizetype k = 0; k < n; ++k) {
            auto &list = f.PurchaseVariants[k];
            list.resize(f.PieceSaleTypes[k].PurchaseVariantCount);
            for (auto &p : list) {
                p.MinLot = r.int32();
                p.MaxLot = r.int32();
                p.UnitCost = r.real();
            }
        }
        for (qsizetype k = 0; k < n; ++k) {
            auto &list = f.SaleVariants[k];
            list.resize(f.PieceSaleTypes[k].SaleVariantCount);
            for (auto &s : list) {
                s.Price = r.real();
                s.RequestIntensity = r.real();
                s.PointCount = r.int32();
                r.skip(4);
            }
        }
        break;
    }
    case SolverBodyKind::LotSale: {
        if (const Status room = budget.fits(n * kSolverLotSaleTypeSize, "types"); !room)
            return room.failure();
        f.LotSaleTypes.resize(n);
        qint64 variants = 0;
        for (qsizetype k = 0; k < n; ++k) {
            auto &t = f.LotSaleTypes[k];
            t.InitialCount = r.int32();
            t.MinCount = r.int32();
            t.MaxCount = r.int32();
            r.skip(4);
            t.Cost = r.real();
            t.OwnershipIncome = r.real();
            t.RevenueVariantCount = r.int32();
            r.skip(4);
            t.Markdown = r.real();
            if (t.RevenueVariantCount < 0)
                return fail(QStringLiteral("type %1 has a negative variant count").arg(k + 1));
            variants += t.RevenueVariantCount;
        }
        if (const Status room = budget.fits(variants * kSolverSaleVariantSize, "revenue variants"); !room)
            return room.failure();
        f.RevenueVariants.resize(n);
        qint64 points = 0;
        for (qsizetype k = 0; k < n; ++k) {
            auto &list = f.RevenueVariants[k];
            list.resize(f.LotSaleTypes[k].RevenueVariantCount);
            for (qsizetype j = 0; j < list.size(); ++j) {
                auto &s = list[j];
                s.Price = r.real();
                s.RequestIntensity = r.real();
                s.PointCount = r.int32();
                r.skip(4);
                // Each point count is checked as it is read, because it later sizes that variant's
                // point list.
                if (s.PointCount < 0)
                    return fail(QStringLiteral("type %1, variant %2 has a negative point count").arg(k + 1).arg(j + 1));
                points += s.PointCount;
            }
        }
        if (const Status room = budget.fits(points * kSolverTablePointSize, "sale-time points"); !room)
            return room.failure();
        f.SaleTimePoints.resize(n);
        for (qsizetype k = 0; k < n; ++k) {
            const auto &variantsOfType = f.RevenueVariants[k];
            auto &type = f.SaleTimePoints[k];
            type.resize(variantsOfType.size());
            for (qsizetype j = 0; j < variantsOfType.size(); ++j) {
                type[j].resize(variantsOfType[j].PointCount);
                for (auto &p : type[j]) {
                    p.Argument = r.real();
                    p.Value = r.real();
                }
            }
        }
        break;
    }
    }
    // After every part, exactly the trailer must remain; extra bytes fail even when every part
    // fitted.
    if (r.remaining() != kSolverInputTrailerSize)
        return fail(QStringLiteral("the file holds %1 bytes, its counts imply %2")
                        .arg(data.size())
                        .arg(r.pos() + kSolverInputTrailerSize));
    f.ShellFileName = readSlot(r, 24);
    // A reader that is no longer ok after the slot fails the whole decode.
    if (!r.ok())
        return fail(QStringLiteral("the file ends inside a record"));
    return f;
}
