/*
 * Builds small in-memory databases of task types 1 to 7, a supplement for the type-4 database, and
 * writes them as files into a test program folder alongside a loaded English shell. header derives
 * the task-dependent flags from the type. database fills the record lists that type uses, strips
 * either stock or absence mark according to the kind, and only then sets the record count, so the
 * header agrees with the rows. store takes the cipher from the database's header and builds each
 * supplement with that database's revenue variant counts, so a supplement passed to it must come
 * from the same database.
 */
#pragma once
// Small databases of every task type for the export and import tests, and
// the program folder they live in.

#include "dbsi/dbsifile.h"
#include "dbsi/dbsinames.h"
#include "frame/shelltexts.h"
#include "tests/support/testfolder.h"

#include <QString>

namespace fixtures {

// Flags follow the type: income kind 1 for types up to 4 and 2 above; variable yield only for 2 to
// 5; payback factor only for 7; sale mode 1 for type 2, 2 for 3 and 4, else 0. Type 1 alone has no
// time unit, and ratio 0.25 goes to types 1, 5, 6 and 7, so type 3 gets 0. RecordCount is left for
// database() to set.
inline DbsiHeader header(int type, int kind, int mode)
{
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

// Both stock and mark may be given; database() later clears one of them by kind.
inline DbsiRecord record(const QString &d, double cost, double income, int stock, bool absent)
{
    DbsiRecord r;
    r.Description = d;
    r.Cost = cost;
    r.Income = income;
    r.Stock = stock;
    r.AbsenceMark = absent ? QStringLiteral("*") : QString();
    return r;
}

// Parameters are filled from index 0 in the order given; slots past the list keep their default
// values.
inline DbsiDistribution distribution(int kind, std::initializer_list<double> params)
{
    DbsiDistribution d;
    d.Kind = kind;
    int i = 0;
    for (double p : params)
        d.Parameters[i++] = p;
    return d;
}

// A database of the type; limited (kind 1) or unlimited (kind 0).
inline DbsiDatabase database(int type, int kind, int mode = 3)
{
    DbsiDatabase db;
    db.Header = header(type, kind, mode);
    // Types 1 and 6 share the two plain records, 2 and 5 share three records with one distribution
    // each, 3 and 4 use their own record lists with per-record variants, and 7 adds table points;
    // any other type leaves every list empty.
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
        // One distribution per record, in record order: two of kind 2 with two parameters, then
        // one of kind 5 filling eight.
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
        // Both records start as copies of a; the second then gets its own description and loses
        // its mark, so before keepOne record 0 has stock 7 and "*", record 1 stock 7 and no mark.
        db.Type3Records = {a, a};
        db.Type3Records[1].Description = QStringLiteral("Второй");
        db.Type3Records[1].AbsenceMark.clear();
        // Record 0 gets three purchase variants and record 1 one; sale variants are two and one.
        // The loop below copies these sizes into each record's counts.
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
        // Record 0 has one revenue variant and record 1 two, the shape supplement() gives its
        // sale-time lists.
        db.RevenueVariants = {{{110, 0}}, {{120, 0}, {130, 0}}};
        for (int i = 0; i < 2; ++i)
            db.Type4Records[i].RevenueVariantCount = qint32(db.RevenueVariants[i].size());
        break;
    }
    case 7:
        db.Records = {record(QStringLiteral("Станок"), 1000, 50, 4, false),
                      record(QStringLiteral("Пресс"), 2000, 70, 5, true)};
        // Only the first record has points; the second keeps an empty list and its TablePointCount
        // is not set here.
        db.TablePoints = {{{0, 0}, {1.5, 0.5}, {3, 1}}, {}};
        db.Records[0].TablePointCount = 3;
        break;
    }
    // A database keeps a stock or an absence mark, never both.
    auto keepOne = [kind](qint32 &stock, QString &mark) {
        // Kind 1 keeps the stock and drops the mark; any other kind, 0 included, keeps the mark
        // and zeroes the stock. For type 1 with kind 0 the flat's stock 3 becomes 0 and the house
        // keeps "*".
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
    // Set after every list is final, so the header count equals db.rowCount() at return.
    db.Header.RecordCount = qint32(db.rowCount());
    return db;
}

// A supplement of a type-4 fixture: record 1 variant 1 has no points, the
// others 2 or 3 points.
inline DbsiSupplement supplement(const DbsiDatabase &db, const QString &code, const QString &name)
{
    DbsiSupplement sup;
    // The supplement is tied to its database through the cipher of that header, so db must be the
    // database later passed to store.
    sup.Header.Cipher = dbsiCipher(db.Header);
    sup.Header.SupplementCode = code;
    sup.Header.Name = name;
    sup.Header.CreationDate = QStringLiteral("15.12.2026");
    // Nested by record, then revenue variant: record 0 has one variant with two points, record 1
    // two variants, the first empty and the second with three points, matching the type-4 fixture.
    sup.SaleTimePoints = {{{{0.5, 0.25}, {2, 1}}}, {{}, {{1, 0.125}, {2, 0.5}, {4, 1}}}};
    return sup;
}

// Writes the database (and supplements) into the folder's Dbsi; returns the
// database's file stem.
inline QString store(const TestFolder &folder, const DbsiDatabase &db, const QList<DbsiSupplement> &sups = {})
{
    // Every file name written below derives from this cipher with the suffix "eng".
    const QString cipher = dbsiCipher(db.Header);
    folder.write(QStringLiteral("Dbsi/") + dbsiFileName(cipher, QStringLiteral("eng")), buildDbsiFile(db));
    for (const DbsiSupplement &s : sups)
        folder.write(QStringLiteral("Dbsi/")
                         + supplementFileName(supplementCipher(cipher, s.Header.SupplementCode), QStringLiteral("eng")),
                     buildDbsiSupplementFile(s, revenueVariantCounts(db)));
    // The returned stem is built from folder.dir(), not from the relative path written above.
    return dbsiFileStem(folder.dir(), cipher, QStringLiteral("eng"));
}

inline ShellTables englishShell(TestFolder &folder)
{
    // The shell file is added before it is loaded; a failed load gives default-constructed
    // ShellTables instead of an error.
    folder.addShell(QStringLiteral("eng"));
    const auto loaded = LoadLanguageShell(folder.path(QStringLiteral("Shells/Shell (YE 2.2).eng")), QStringLiteral("eng"));
    return loaded.tables.value_or(ShellTables());
}

} // namespace fixtures
