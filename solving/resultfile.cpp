/*
 * Builds and reads the solver's result image: a fixed header, then one cycle count per variant and
 * a variant-major grid of plan items sized by the task's type and variant counts. The encoder pads
 * short lists with zeros, and the decoder refuses out-of-range values. checkedSolverResultImage
 * joins them: it encodes, then decodes its own image, so only an image the decoder accepts is
 * handed back. The counts are not stored in the image, so writer and reader must be given the same
 * typeCount and variantCount.
 */
#include "solving/resultfile.h"

#include "frame/binio.h"
#include "frame/textslot.h"

#include <cmath>

QString blankStatusText()
{
    // Filled with spaces, not empty, so the slot is written at full width; the header's message()
    // trims it back to an empty text.
    return QString(kStatusTextChars, QLatin1Char(' '));
}

QByteArray encodeSolverResult(const SolverResultFile &file, int typeCount, int variantCount)
{
    const SolverResultHeader &h = file.Header;
    ByteWriter w;
    // The reserve matches the final size exactly. For example, 3 types and 2 variants give 472 +
    // 4·2 + 12·2·3 = 552 bytes. With a count below 1 nothing is reserved, because only the header
    // is written.
    if (typeCount >= 1 && variantCount >= 1)
        w.reserve(kSolverResultHeaderSize + 4 * qsizetype(variantCount)
                  + qsizetype(kPlanItemSize) * variantCount * typeCount);
    writeSlot(w, h.SystemInfo1, kSystemInfoChars);
    writeSlot(w, h.SystemInfo2, kSystemInfoChars);
    writeSlot(w, h.SystemInfo3, kSystemInfoChars);
    writeSlot(w, h.ElapsedTime, kSystemInfoChars);
    writeSlot(w, h.StatusText, kStatusTextChars);
    w.int32(h.CheckSparseness);
    w.int32(h.IterationLimit);
    w.int32(h.Completed);
    // The eight reserved bytes between Completed and EndTime are written as zeros so the reals
    // land at their fixed offsets.
    w.zeros(8);
    w.real(h.EndTime);
    w.real(h.EndDate);
    w.real(h.RelaxationCoefficient);
    w.real(h.StopCriterion);
    // The same test as the decoder's, so an image written with a count below 1 is read back as
    // header alone.
    if (typeCount < 1 || variantCount < 1)
        return w.data();
    for (int v = 0; v < variantCount; ++v)
        w.int32(v < file.OptimizationCycles.size() ? file.OptimizationCycles[v] : 0);
    for (int v = 0; v < variantCount; ++v) {
        // A variant with no row gets a null row, and each of its items becomes a zero PlanItem.
        // Items of a row past typeCount are not written.
        const QList<PlanItem> *row = v < file.VariantPlans.size() ? &file.VariantPlans[v] : nullptr;
        for (int k = 0; k < typeCount; ++k) {
            const PlanItem item = row && k < row->size() ? (*row)[k] : PlanItem{};
            w.int32(item.TypeNo);
            w.int32(item.Quantity);
            w.int32(item.SaleVariantNo);
        }
    }
    return w.data();
}

Result<SolverResultHeader> decodeSolverResultHeader(const QByteArray &data)
{
    if (data.size() < kSolverResultHeaderSize)
        return fail(QStringLiteral("the result file is shorter than its header (%1 of %2 bytes)")
                        .arg(data.size())
                        .arg(kSolverResultHeaderSize));
    ByteReader r(data);
    SolverResultHeader h;
    h.SystemInfo1 = readSlot(r, kSystemInfoChars);
    h.SystemInfo2 = readSlot(r, kSystemInfoChars);
    h.SystemInfo3 = readSlot(r, kSystemInfoChars);
    h.ElapsedTime = readSlot(r, kSystemInfoChars);
    h.StatusText = readSlot(r, kStatusTextChars);
    h.CheckSparseness = r.int32();
    h.IterationLimit = r.int32();
    h.Completed = r.int32();
    r.skip(8);
    h.EndTime = r.real();
    h.EndDate = r.real();
    h.RelaxationCoefficient = r.real();
    h.StopCriterion = r.real();
    // Values the optimizer never writes: the run is complete (1) or not (0),
    // and every real is a finite number.
    QString bad;
    // Each check only sets bad while it is still empty, so the reason reported is the first
    // failure: Completed first, then the reals in the order listed.
    if (h.Completed != 0 && h.Completed != 1)
        bad = QStringLiteral("Completed %1 is not 0 or 1").arg(h.Completed);
    const std::pair<const char *, double> reals[] = {
        {"EndTime", h.EndTime},
        {"EndDate", h.EndDate},
        {"RelaxationCoefficient", h.RelaxationCoefficient},
        {"StopCriterion", h.StopCriterion},
    };
    // std::isfinite rejects both NaN and infinities; a finite real of any size passes here.
    for (const auto &[field, v] : reals)
        if (bad.isEmpty() && !std::isfinite(v))
            bad = QLatin1String(field) + QStringLiteral(" is not a finite number");
    if (!bad.isEmpty())
        return fail(bad);
    return h;
}

// The first plan value the optimizer never writes, named with its field; empty when all are sound.
static QString resultValueOutOfRange(const SolverResultFile &f, int typeCount)
{
    // Cycle counts are checked before any plan item, so a negative count is reported even when a
    // later plan value is also out of range. Variant and item numbers in messages are 1-based.
    for (qsizetype v = 0; v < f.OptimizationCycles.size(); ++v)
        if (f.OptimizationCycles[v] < 0)
            return QStringLiteral("OptimizationCycles of variant %1 %2 is not 0 or more")
                .arg(v + 1)
                .arg(f.OptimizationCycles[v]);
    for (qsizetype v = 0; v < f.VariantPlans.size(); ++v) {
        const QList<PlanItem> &row = f.VariantPlans[v];
        for (qsizetype k = 0; k < row.size(); ++k) {
            const PlanItem &item = row[k];
            // TypeNo may be 0, which marks an empty item, up to typeCount. With typeCount 3,
            // TypeNo 4 in the second item of the first variant gives "TypeNo of variant 1 item 2 4
            // is not 0 to 3".
            if (item.TypeNo >= 0 && item.TypeNo <= typeCount && item.Quantity >= 0 && item.SaleVariantNo >= 0)
                continue;
            const QString where = QStringLiteral(" of variant %1 item %2").arg(v + 1).arg(k + 1);
            if (item.TypeNo < 0 || item.TypeNo > typeCount)
                return QStringLiteral("TypeNo%1 %2 is not 0 to %3").arg(where).arg(item.TypeNo).arg(typeCount);
            if (item.Quantity < 0)
                return QStringLiteral("Quantity%1 %2 is not 0 or more").arg(where).arg(item.Quantity);
            if (item.SaleVariantNo < 0)
                return QStringLiteral("SaleVariantNo%1 %2 is not 0 or more").arg(where).arg(item.SaleVariantNo);
        }
    }
    return {};
}

Result<SolverResultFile> decodeSolverResult(const QByteArray &data, int typeCount, int variantCount)
{
    auto header = decodeSolverResultHeader(data);
    if (!header)
        return header.failure();
    SolverResultFile f;
    f.Header = *header;
    if (typeCount >= 1 && variantCount >= 1) {
        // The arithmetic is done in qint64 so that large counts cannot wrap an int. 1000 types and
        // 16 variants need 472 + 64 + 192000 = 192536 bytes.
        const qint64 need = qint64(kSolverResultHeaderSize) + 4 * qint64(variantCount)
            + qint64(kPlanItemSize) * qint64(variantCount) * qint64(typeCount);
        // Only a shortage is refused; bytes past the counted size are ignored.
        if (qint64(data.size()) < need)
            return fail(QStringLiteral("the result file holds %1 bytes, but %2 types and %3 variants need %4")
                            .arg(data.size())
                            .arg(typeCount)
                            .arg(variantCount)
                            .arg(need));
        ByteReader r(data);
        r.seek(kSolverResultHeaderSize);
        f.OptimizationCycles.reserve(variantCount);
        for (int v = 0; v < variantCount; ++v)
            f.OptimizationCycles.append(r.int32());
        f.VariantPlans.reserve(variantCount);
        for (int v = 0; v < variantCount; ++v) {
            QList<PlanItem> row;
            row.reserve(typeCount);
            for (int k = 0; k < typeCount; ++k) {
                PlanItem item;
                item.TypeNo = r.int32();
                item.Quantity = r.int32();
                item.SaleVariantNo = r.int32();
                row.append(item);
            }
            f.VariantPlans.append(row);
        }
    }
    // The range checks run even when both lists are empty, in which case they find nothing to
    // refuse.
    if (const QString bad = resultValueOutOfRange(f, typeCount); !bad.isEmpty())
        return fail(bad);
    return f;
}

Result<QByteArray> checkedSolverResultImage(const SolverResultFile &file, int typeCount, int variantCount)
{
    QByteArray image = encodeSolverResult(file, typeCount, variantCount);
    // The encoder's zero padding passes these checks, so a refusal here comes only from a header
    // value or a given plan value the reader would refuse.
    if (const auto back = decodeSolverResult(image, typeCount, variantCount); !back)
        return back.failure();
    return image;
}
