/*
 * Generates test databases of a chosen task type and row count, a matching type-4 supplement, and
 * database files saved into a program folder. Each record's figures depend on its row index, and
 * its variant and point lists grow and wrap with the row up to the library's maxima, so rows
 * differ and lists differ in length. database sets RecordCount to the row count; supplement takes
 * its shape from the database's revenue variants; applyPointCounts then copies the supplement's
 * point counts into those variants so a built database compares equal to one read back.
 * writeDatabase saves the file atomically under the stem of a cipher.
 */
#pragma once
// Small databases of every TaskType for tests: records with distinct values,
// sub-lists of different lengths, and a supplement for TaskType 4.

#include "dbsi/dbsifile.h"
#include "dbsi/dbsinames.h"
#include "frame/fileio.h"

#include <QString>

namespace dbsifix {

// Same flag rules as the other fixture header except the ratio: 1.25 for type 1, 0.1 for types 5
// and up, 0 for 2 to 4. Defaults are kind 0 and mode 12.
inline DbsiHeader header(qint32 taskType, qint32 dbsiKind = 0, const QString &code = QStringLiteral("007"),
                         qint32 mode = 12, const QString &name = QStringLiteral("Test database"))
{
    DbsiHeader h;
    h.LocalizationMode = mode;
    h.TaskType = taskType;
    h.DbsiKind = dbsiKind;
    h.Code = code;
    h.Name = name;
    h.IncomeKind = taskType <= 4 ? 1 : 2;
    h.VariableYield = (taskType >= 2 && taskType <= 5) ? 1 : 0;
    h.PaybackFactor = taskType == 7 ? 1 : 0;
    h.SaleMode = taskType == 2 ? 1 : (taskType == 3 || taskType == 4) ? 2 : 0;
    h.MoneyUnit = QStringLiteral("USD");
    h.TimeUnit = taskType == 1 ? QString() : QStringLiteral("month");
    h.ThresholdRatio = (taskType == 1) ? 1.25 : (taskType >= 5 ? 0.1 : 0);
    h.CreationDate = QStringLiteral("14.12.2026");
    return h;
}

// Rows count from 0, names from 1: row 0 reads "Type 1".
inline QString desc(int row)
{
    return QStringLiteral("Type %1").arg(row + 1);
}

// A database of the given TaskType with `rows` records; record r gets values
// that depend on r, and sub-lists of lengths that vary with r.
inline DbsiDatabase database(qint32 taskType, int rows = 3, qint32 dbsiKind = 0, qint32 mode = 12,
                             const QString &code = QStringLiteral("007"))
{
    DbsiDatabase db;
    db.Header = header(taskType, dbsiKind, code, mode);
    // RecordCount is rows for every type, including types the switch sends to the default branch.
    db.Header.RecordCount = rows;
    // Kind 1 rows get stock 10 + r and no mark; kind 0 rows get stock 0 and "*" on odd rows only,
    // so row 1 is marked and rows 0 and 2 are not.
    const auto stock = [&](int r) { return dbsiKind == 1 ? qint32(10 + r) : 0; };
    const auto mark = [&](int r) { return dbsiKind == 0 && r % 2 == 1 ? QStringLiteral("*") : QString(); };
    for (int r = 0; r < rows; ++r) {
        switch (taskType) {
        case 3: {
            DbsiType3Record x{desc(r), 0, 0, stock(r), mark(r)};
            QList<PurchaseVariant> pv;
            // np runs 1, 2, ... up to kMaxPurchaseVariants and wraps. Variant v spans v*10+1 to
            // (v+1)*10 and the last has upper bound 0: np 2 gives {1, 10, ...} and {11, 0, ...};
            // the price falls by 1 per variant and 0.5 per row.
            const int np = 1 + r % kMaxPurchaseVariants;
            for (int v = 0; v < np; ++v)
                pv.append(PurchaseVariant{v * 10 + 1, v + 1 == np ? 0 : (v + 1) * 10, 100.0 - v - r * 0.5});
            QList<SaleVariant> sv;
            // Offset by 2 from the row so the sale list lengths do not follow the purchase list
            // lengths.
            const int ns = 1 + (r + 2) % kMaxSaleVariants;
            for (int v = 0; v < ns; ++v)
                sv.append(SaleVariant{120.0 + v * 5 + r, 2.0 / (v + 1)});
            x.PurchaseVariantCount = qint32(pv.size());
            x.SaleVariantCount = qint32(sv.size());
            db.Type3Records.append(x);
            db.PurchaseVariants.append(pv);
            db.SaleVariants.append(sv);
            break;
        }
        case 4: {
            QList<RevenueVariant> rv;
            // n wraps at kMaxRevenueVariants; each variant starts with 0 in its second field,
            // which applyPointCounts fills from a supplement.
            const int n = 1 + r % kMaxRevenueVariants;
            for (int v = 0; v < n; ++v)
                rv.append(RevenueVariant{150.0 + v * 7.5 + r, 0});
            // The record's variant count is n, so it always matches the list appended next.
            db.Type4Records.append(DbsiType4Record{desc(r), 100.0 + r, 1.5 + r * 0.25, qint32(n), stock(r), mark(r)});
            db.RevenueVariants.append(rv);
            break;
        }
        default: {
            // Type 5 keeps income 0, the others 3.75 + r; the last field, the table point count,
            // is set below for type 7 only.
            DbsiRecord x{desc(r), 100.0 + r * 12.5, taskType == 5 ? 0.0 : 3.75 + r, stock(r), mark(r), 0};
            if (taskType == 7) {
                QList<TablePoint> pts;
                const int n = r % 3 == 0 ? 0 : 2 + r % (kMaxTablePoints - 1); // 0, 3, 4, 0, 6, ...
                for (int i = 0; i < n; ++i)
                    pts.append(TablePoint{double(i * 2), i + 1 == n ? 1.0 : double(i) / n});
                x.TablePointCount = qint32(pts.size());
                // Type 7 gets one point list per row, empty on rows divisible by 3.
                db.TablePoints.append(pts);
            }
            db.Records.append(x);
            if (taskType == 2 || taskType == 5) {
                DbsiDistribution d;
                // Kind cycles 1 to 5 with the row. Kind 5 alternates 50, 0.25, 100, 0.25, ...;
                // other kinds set the first two parameters to 80 + r and 100 + r and the rest to
                // 0.
                d.Kind = 1 + r % 5;
                for (int i = 0; i < kDistributionParameters; ++i)
                    d.Parameters[size_t(i)] = d.Kind == 5 ? (i % 2 ? 0.25 : 50.0 * (i / 2 + 1)) : (i < 2 ? 80.0 + 20 * i + r : 0);
                // Row 0 gets mean 100 and coefficient 0, row 2 mean 102 and 0.02.
                d.Mean = 100 + r;
                d.VariationCoefficient = 0.01 * r;
                db.Distributions.append(d);
            }
            break;
        }
        }
    }
    return db;
}

// A supplement of a TaskType 4 database: per record and variant 0 points or
// 2..10 points of a distribution function ending at 1.
inline DbsiSupplement supplement(const DbsiDatabase &db, const QString &code = QStringLiteral("03"))
{
    DbsiSupplement s;
    s.Header.Cipher = dbsiCipher(db.Header);
    s.Header.SupplementCode = code;
    s.Header.Name = QStringLiteral("Sale times");
    s.Header.CreationDate = QStringLiteral("14.12.2026");
    // The shape follows db.RevenueVariants, so a database without them gives an empty supplement.
    for (qsizetype r = 0; r < db.RevenueVariants.size(); ++r) {
        QList<QList<TablePoint>> rec;
        for (qsizetype v = 0; v < db.RevenueVariants[r].size(); ++v) {
            QList<TablePoint> pts;
            // n is 0 when (r+v) % 4 == 3, else 2 to 10: r 0, v 0 gives 2 points; r 1, v 2 gives
            // none; r 2, v 0 gives 4.
            const int n = (r + v) % 4 == 3 ? 0 : 2 + int((r + v) % 9);
            for (int i = 0; i < n; ++i)
                pts.append(TablePoint{double(i) + r, i + 1 == n ? 1.0 : double(i) / n});
            rec.append(pts);
        }
        s.SaleTimePoints.append(rec);
    }
    return s;
}

// A database as read back: type-4 slots take their point counts from `sup`.
inline void applyPointCounts(DbsiDatabase &db, const DbsiSupplement &sup)
{
    // Both loops stop at the shorter list, so slots a supplement does not cover keep their point
    // counts.
    for (qsizetype r = 0; r < db.RevenueVariants.size() && r < sup.SaleTimePoints.size(); ++r)
        for (qsizetype v = 0; v < db.RevenueVariants[r].size() && v < sup.SaleTimePoints[r].size(); ++v)
            db.RevenueVariants[r][v].PointCount = qint32(sup.SaleTimePoints[r][v].size());
}

// Writes a database file into a program folder; returns its path.
inline QString writeDatabase(const QString &programDir, const QString &suffix, const DbsiDatabase &db,
                             const QString &fileCipher = {})
{
    // An empty fileCipher takes the header's cipher; passing one lets a file's name differ from
    // its header.
    const QString cipher = fileCipher.isEmpty() ? dbsiCipher(db.Header) : fileCipher;
    const QString path = dbsiFileStem(programDir, cipher, suffix) + QStringLiteral(".dat");
    saveFileAtomically(path, buildDbsiFile(db));
    return path;
}

} // namespace dbsifix
