/*
 * Builds DbsiDatabase and DbsiSupplement values for tests and writes them as files. header and
 * database derive every header option and record from the task type and the row number, so any row
 * count gives distinct values and sub-lists of varying lengths. sampleHeader and sampleDatabase
 * instead spell out small fixed databases with Cyrillic texts. supplement and sampleSupplement
 * follow the revenue variants of a type-4 database, and applyPointCounts copies their point counts
 * back into the database. writeDatabase and store then build the files under the cipher taken from
 * the header.
 */
#pragma once
// The databases of the tests, of every TaskType: generated ones (database,
// supplement: records with distinct values and sub-lists of varying lengths)
// and hand-made ones (sampleDatabase, sampleSupplement: Cyrillic texts and
// values of every size), and the program folder they are stored in.

#include "dbsi/dbsifile.h"
#include "dbsi/dbsinames.h"
#include "frame/fileio.h"
#include "frame/shelltexts.h"
#include "tests/support/testfolder.h"

#include <QString>
#include <gtest/gtest.h>
#include <initializer_list>

namespace dbsifix {


// The options follow the task type. For type 1: IncomeKind 1, VariableYield 0, SaleMode 0, an
// empty time unit and ThresholdRatio 1.25. For type 3: IncomeKind 1, VariableYield 1, SaleMode 2,
// "month" and 0. For type 7: IncomeKind 2, PaybackFactor 1 and ThresholdRatio 0.1.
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

inline QString desc(int row)
{
    // Row numbers count from 0 and the texts from 1: row 0 reads "Type 1".
    return QStringLiteral("Type %1").arg(row + 1);
}

// A database of the given TaskType with `rows` records; record r gets values
// that depend on r, and sub-lists of lengths that vary with r.
inline DbsiDatabase database(qint32 taskType, int rows = 3, qint32 dbsiKind = 0, qint32 mode = 12,
                             const QString &code = QStringLiteral("007"))
{
    DbsiDatabase db;
    db.Header = header(taskType, dbsiKind, code, mode);
    db.Header.RecordCount = rows;
    // Only kind 1 gets a stock (10 + r) and only odd rows of kind 0 get the mark "*", so no record
    // has both.
    const auto stock = [&](int r) { return dbsiKind == 1 ? qint32(10 + r) : 0; };
    const auto mark = [&](int r) { return dbsiKind == 0 && r % 2 == 1 ? QStringLiteral("*") : QString(); };
    for (int r = 0; r < rows; ++r) {
        switch (taskType) {
        case 3: {
            DbsiType3Record x{desc(r), 0, 0, stock(r), mark(r)};
            QList<PurchaseVariant> pv;
            // Purchase variant counts cycle through 1..kMaxPurchaseVariants. Variant v starts at
            // v*10+1 and has price 100 − v − r·0.5, and its second value is 0 for the last
            // variant. Row 2 with 3 variants gives {1,10,99}, {11,20,98}, {21,0,97}.
            const int np = 1 + r % kMaxPurchaseVariants;
            for (int v = 0; v < np; ++v)
                pv.append(PurchaseVariant{v * 10 + 1, v + 1 == np ? 0 : (v + 1) * 10, 100.0 - v - r * 0.5});
            QList<SaleVariant> sv;
            // Offset by 2 so a row's sale count differs from its purchase count; row 0 gets 1 + 2
            // % kMaxSaleVariants sale variants.
            const int ns = 1 + (r + 2) % kMaxSaleVariants;
            for (int v = 0; v < ns; ++v)
                sv.append(SaleVariant{120.0 + v * 5 + r, 2.0 / (v + 1)});
            // Each record's counts must equal the lengths of the lists appended beside it.
            // Type3Records, PurchaseVariants and SaleVariants are parallel lists indexed by row.
            x.PurchaseVariantCount = qint32(pv.size());
            x.SaleVariantCount = qint32(sv.size());
            db.Type3Records.append(x);
            db.PurchaseVariants.append(pv);
            db.SaleVariants.append(sv);
            break;
        }
        case 4: {
            QList<RevenueVariant> rv;
            // The revenue variants keep a point count of 0 here; applyPointCounts fills it from a
            // supplement.
            const int n = 1 + r % kMaxRevenueVariants;
            for (int v = 0; v < n; ++v)
                rv.append(RevenueVariant{150.0 + v * 7.5 + r, 0});
            db.Type4Records.append(DbsiType4Record{desc(r), 100.0 + r, 1.5 + r * 0.25, qint32(n), stock(r), mark(r)});
            db.RevenueVariants.append(rv);
            break;
        }
        default: {
            // Type 5 records carry no income of their own (0.0); every other type gets 3.75 + r.
            DbsiRecord x{desc(r), 100.0 + r * 12.5, taskType == 5 ? 0.0 : 3.75 + r, stock(r), mark(r), 0};
            if (taskType == 7) {
                QList<TablePoint> pts;
                const int n = r % 3 == 0 ? 0 : 2 + r % (kMaxTablePoints - 1); // 0, 3, 4, 0, 6, ...
                for (int i = 0; i < n; ++i)
                    pts.append(TablePoint{double(i * 2), i + 1 == n ? 1.0 : double(i) / n});
                x.TablePointCount = qint32(pts.size());
                // A list is appended for every type-7 record, even an empty one, so TablePoints
                // stays parallel to Records.
                db.TablePoints.append(pts);
            }
            db.Records.append(x);
            if (taskType == 2 || taskType == 5) {
                DbsiDistribution d;
                // Types 2 and 5 get one distribution per record, with kinds cycling 1..5 by row.
                d.Kind = 1 + r % 5;
                for (int i = 0; i < kDistributionParameters; ++i)
                    d.Parameters[size_t(i)] = d.Kind == 5 ? (i % 2 ? 0.25 : 50.0 * (i / 2 + 1)) : (i < 2 ? 80.0 + 20 * i + r : 0);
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
    // The cipher taken from the database header ties the supplement to that database.
    s.Header.Cipher = dbsiCipher(db.Header);
    s.Header.SupplementCode = code;
    s.Header.Name = QStringLiteral("Sale times");
    s.Header.CreationDate = QStringLiteral("14.12.2026");
    for (qsizetype r = 0; r < db.RevenueVariants.size(); ++r) {
        QList<QList<TablePoint>> rec;
        for (qsizetype v = 0; v < db.RevenueVariants[r].size(); ++v) {
            QList<TablePoint> pts;
            // A slot gets no points when (r+v) % 4 == 3 and otherwise 2 + (r+v) % 9 points: r=0,
            // v=0 gives 2, and r=1, v=2 gives 0. x is i + r, and the last y is 1.0.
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
    // Bounded by both sizes, so rows or variants present on one side only keep their counts.
    for (qsizetype r = 0; r < db.RevenueVariants.size() && r < sup.SaleTimePoints.size(); ++r)
        for (qsizetype v = 0; v < db.RevenueVariants[r].size() && v < sup.SaleTimePoints[r].size(); ++v)
            db.RevenueVariants[r][v].PointCount = qint32(sup.SaleTimePoints[r][v].size());
}

// Writes a database file into a program folder; returns its path.
inline QString writeDatabase(const QString &programDir, const QString &suffix, const DbsiDatabase &db,
                             const QString &fileCipher = {})
{
    // With no fileCipher the name comes from the header; a given cipher writes the file under a
    // name its header need not match.
    const QString cipher = fileCipher.isEmpty() ? dbsiCipher(db.Header) : fileCipher;
    const QString path = dbsiFileStem(programDir, cipher, suffix) + QStringLiteral(".dat");
    // A failed save is recorded as a test failure, but the path is still returned.
    if (const Status saved = saveFileAtomically(path, buildDbsiFile(db)); !saved)
        ADD_FAILURE() << saved.message().toStdString();
    return path;
}


// ---- hand-made databases --------------------------------------------------


inline DbsiHeader sampleHeader(int type, int kind, int mode)
{
    // Unlike header: Cyrillic name and units, mode 3 by default from sampleDatabase, and
    // ThresholdRatio 0.25 for types 1 and 5–7, 0 for types 2–4.
    DbsiHeader h;
    h.LocalizationMode = mode;
    h.TaskType = type;
    h.DbsiKind = kind;
    h.Code = QStringLiteral("007");
    h.Name = QStringLiteral("Дома у реки");
    h.IncomeKind = type <= 4 ? 1 : 2;
    h.VariableYield = (type >= 2 && type <= 5) ? 1 : 0;
    h.PaybackFactor = type == 7 ? 1 : 0;
    h.SaleMode = type == 2 ? 1 : (type == 3 || type == 4) ? 2 : 0;
    h.MoneyUnit = QStringLiteral("руб.");
    h.TimeUnit = type == 1 ? QString() : QStringLiteral("мес.");
    h.ThresholdRatio = (type == 1 || type >= 5) ? 0.25 : 0;
    h.CreationDate = QStringLiteral("14.12.2026");
    return h;
}

inline DbsiRecord record(const QString &d, double cost, double income, int stock, bool absent)
{
    // Fields not set here, such as TablePointCount, keep their defaults.
    DbsiRecord r;
    r.Description = d;
    r.Cost = cost;
    r.Income = income;
    r.Stock = stock;
    r.AbsenceMark = absent ? QStringLiteral("*") : QString();
    return r;
}

inline DbsiDistribution distribution(int kind, std::initializer_list<double> params)
{
    DbsiDistribution d;
    d.Kind = kind;
    // Parameters not given keep their default values.
    int i = 0;
    for (double p : params)
        d.Parameters[i++] = p;
    return d;
}

// A hand-made database of the type with Cyrillic texts and values of every
// size; limited (kind 1) or unlimited (kind 0).
inline DbsiDatabase sampleDatabase(int type, int kind, int mode = 3)
{
    DbsiDatabase db;
    db.Header = sampleHeader(type, kind, mode);
    // Types 1 and 6 share one record set and types 2 and 5 another; a type outside 1–7 leaves the
    // database without rows.
    switch (type) {
    case 1:
    case 6:
        db.Records = {record(QStringLiteral("Квартира"), 1500, 0.25, 3, false),
                      record(QStringLiteral("Дом 007"), 1.5e7, 1e-7, 0, true)};
        break;
    case 2:
    case 5:
        db.Records = {record(QStringLiteral("A"), 100, 10, 1, false), record(QStringLiteral("B"), 200, 20, 2, true),
                      record(QStringLiteral("C"), 300, 30, 3, false)};
        db.Distributions = {distribution(2, {10, 2}), distribution(2, {20, 3}),
                            distribution(5, {1, 0.1, 2, 0.2, 3, 0.3, 4, 0.4})};
        if (type == 5) // the yield comes from the distribution alone
            for (DbsiRecord &r : db.Records)
                r.Income = 0;
        break;
    case 3: {
        DbsiType3Record a;
        a.Description = QStringLiteral("Товар");
        a.Stock = 7;
        a.AbsenceMark = QStringLiteral("*");
        db.Type3Records = {a, a};
        db.Type3Records[1].Description = QStringLiteral("Второй");
        db.Type3Records[1].AbsenceMark.clear();
        // The first record has three purchase and two sale variants, the second one of each; the
        // counts are copied into the records just below.
        db.PurchaseVariants = {{{1, 10, 5.5}, {11, 50, 5}, {51, 0, 4.75}}, {{1, 0, 9}}};
        db.SaleVariants = {{{12, 0.5}, {11, 0.75}}, {{20, 1.25}}};
        for (int i = 0; i < 2; ++i) {
            db.Type3Records[i].PurchaseVariantCount = qint32(db.PurchaseVariants[i].size());
            db.Type3Records[i].SaleVariantCount = qint32(db.SaleVariants[i].size());
        }
        break;
    }
    case 4: {
        DbsiType4Record a;
        a.Description = QStringLiteral("Акция");
        a.Cost = 100;
        a.OwnershipIncome = 1.5;
        a.Stock = 2;
        db.Type4Records = {a, a};
        db.Type4Records[1].Description = QStringLiteral("Облигация");
        db.Type4Records[1].AbsenceMark = QStringLiteral("*");
        db.RevenueVariants = {{{110, 0}}, {{120, 0}, {130, 0}}};
        for (int i = 0; i < 2; ++i)
            db.Type4Records[i].RevenueVariantCount = qint32(db.RevenueVariants[i].size());
        break;
    }
    case 7:
        db.Records = {record(QStringLiteral("Станок"), 1000, 50, 4, false),
                      record(QStringLiteral("Пресс"), 2000, 70, 5, true)};
        // Only the first machine has points; the second keeps an empty list and its default count.
        db.TablePoints = {{{0, 0}, {1.5, 0.5}, {3, 1}}, {}};
        db.Records[0].TablePointCount = 3;
        break;
    }
    // A database keeps a stock or an absence mark, never both.
    auto keepOne = [kind](qint32 &stock, QString &mark) {
        if (kind == 1)
            mark.clear();
        else
            stock = 0;
    };
    for (DbsiRecord &r : db.Records)
        keepOne(r.Stock, r.AbsenceMark);
    for (DbsiType3Record &r : db.Type3Records)
        keepOne(r.Stock, r.AbsenceMark);
    for (DbsiType4Record &r : db.Type4Records)
        keepOne(r.Stock, r.AbsenceMark);
    // The record count comes from the filled lists, whichever of them the type uses.
    db.Header.RecordCount = qint32(db.rowCount());
    return db;
}

// A supplement of a type-4 sampleDatabase: record 1 variant 1 has no points, the
// others 2 or 3 points.
inline DbsiSupplement sampleSupplement(const DbsiDatabase &db, const QString &code, const QString &name)
{
    DbsiSupplement sup;
    sup.Header.Cipher = dbsiCipher(db.Header);
    sup.Header.SupplementCode = code;
    sup.Header.Name = name;
    sup.Header.CreationDate = QStringLiteral("15.12.2026");
    // Shaped for the type-4 sample: record 0 has one variant with 2 points; record 1 has two
    // variants, the first empty and the second with 3 points.
    sup.SaleTimePoints = {{{{0.5, 0.25}, {2, 1}}}, {{}, {{1, 0.125}, {2, 0.5}, {4, 1}}}};
    return sup;
}

// Writes the database (and supplements) into the folder's Dbsi; returns the
// database's file stem.
inline QString store(const TestFolder &folder, const DbsiDatabase &db, const QList<DbsiSupplement> &sups = {})
{
    const QString cipher = dbsiCipher(db.Header);
    // Files go under Dbsi with the "eng" suffix; each supplement is built against the database's
    // revenue variant counts.
    folder.write(QStringLiteral("Dbsi/") + dbsiFileName(cipher, QStringLiteral("eng")), buildDbsiFile(db));
    for (const DbsiSupplement &s : sups)
        folder.write(QStringLiteral("Dbsi/")
                         + supplementFileName(supplementCipher(cipher, s.Header.SupplementCode), QStringLiteral("eng")),
                     buildDbsiSupplementFile(s, revenueVariantCounts(db)));
    return dbsiFileStem(folder.dir(), cipher, QStringLiteral("eng"));
}

inline ShellTables englishShell(TestFolder &folder)
{
    // Adds the English shell files to the folder, then returns the built English tables.
    folder.addShell(QStringLiteral("eng"));
    return builtEnglishShell();
}

} // namespace dbsifix
