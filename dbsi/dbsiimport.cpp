/*
 * Imports a database or one of its supplements into the wizard's working data, either from another
 * database file or from a spreadsheet workbook, and returns the result without touching the
 * working data. File imports lean on the database codec's readers and then restore identity fields
 * (code, name, supplement code) from the working data. Workbook imports open a WorkbookReader and
 * read through a WorkbookCellReader, which keeps a failure state that ok() tests and message()
 * reports; each step runs only while that state holds. A database workbook is read as passport
 * sheet, record sheet, then sub-list sheets sized by the counts just read. A supplement's shape
 * always comes from the working type-4 records, and the returned database is a copy of them with
 * the new point counts.
 */
#include "dbsi/dbsiimport.h"

#include "frame/localization.h"
#include "frame/texttrim.h"
#include "kit/numtext.h"
#include "kit/workbookcells.h"
#include "kit/workbookreader.h"

#include <QFileInfo>

namespace {

using CellReader = WorkbookCellReader;

const QString kSp = QStringLiteral(" ");

// Wraps a value for a refusal message: quoted("3") gives the text space, opening parenthesis, "3"
// in double quotes, closing parenthesis.
QString quoted(const QString &s) { return QStringLiteral(" (\"") + s + QStringLiteral("\")"); }

// Rows of the passport that fill the header, by TaskType (0-based rows; -1: not read).
struct PassportRows {
    // Rows are read in column 1 of the passport sheet; -1 marks a header field the TaskType does
    // not take from the workbook.
    int money, time, count, threshold, date;
};
// For example TaskType 4 gives money row 7, time row 8, count row 9, no threshold and date row 10.
// TaskType 6, 7 and any other value share the default, whose rows lie one lower than those of
// TaskType 1 and 5.
PassportRows passportRows(int type)
{
    switch (type) {
    case 1: return {7, -1, 9, 10, 11};
    case 2: return {7, 8, 9, -1, 11};
    case 3:
    case 4: return {7, 8, 9, -1, 10};
    case 5: return {7, 8, 9, 11, 12};
    default: return {8, 9, 10, 11, 12}; // 6, 7
    }
}

// Flags that follow the TaskType when a database comes from a workbook.
void setTypeFlags(DbsiHeader &h)
{
    // Only the flags named in a case are set; the others keep what the header already holds, which
    // the workbook import copies from the working header (TaskType 1, for instance, leaves
    // SaleMode and PaybackFactor as they were).
    switch (h.TaskType) {
    case 1: h.IncomeKind = 1; h.VariableYield = 0; break;
    case 2: h.IncomeKind = 1; h.VariableYield = 1; h.SaleMode = 1; break;
    case 3:
    case 4: h.IncomeKind = 1; h.VariableYield = 1; h.SaleMode = 2; break;
    case 5: h.IncomeKind = 2; h.VariableYield = 1; h.PaybackFactor = 1; break;
    case 6: h.IncomeKind = 2; h.VariableYield = 0; h.PaybackFactor = 0; break;
    case 7: h.IncomeKind = 2; h.VariableYield = 0; h.PaybackFactor = 1; break;
    default: break;
    }
}

// Row j + 1 of the record sheet into record j of the scratch database.
void readRecords(CellReader &in, DbsiDatabase &db, int m)
{
    // Row 0 of the record sheet is a heading, so record j sits on row j + 1; column 0 is not read.
    // Each loop stops at the first failed cell, leaving later records at their defaults, and the
    // caller then refuses the import.
    const int type = db.Header.TaskType;
    const bool limited = db.Header.DbsiKind == 1;
    // A limited database (DbsiKind 1) stores a stock count, an unlimited one an absence mark, in
    // the same column.
    auto readStock = [&](int row, int col, qint32 &stock, QString &mark) {
        if (limited)
            stock = in.integer(row, col);
        else
            mark = in.absenceMark(row, col);
    };
    switch (type) {
    case 1:
    case 6:
    case 7:
        db.Records = QList<DbsiRecord>(m);
        if (type == 7)
            db.TablePoints = QList<QList<TablePoint>>(m);
        for (int j = 0; j < m && in.ok(); ++j) {
            DbsiRecord &r = db.Records[j];
            r.Description = in.textForSlot(j + 1, 1, kDbsiDescriptionChars);
            r.Cost = in.real(j + 1, 2);
            r.Income = in.real(j + 1, 3);
            if (type == 7) {
                r.TablePointCount = in.count(j + 1, 4, 0, kMaxTablePoints, true);
                readStock(j + 1, 5, r.Stock, r.AbsenceMark);
            } else {
                readStock(j + 1, 4, r.Stock, r.AbsenceMark);
            }
        }
        break;
    case 3:
        db.Type3Records = QList<DbsiType3Record>(m);
        for (int j = 0; j < m && in.ok(); ++j) {
            DbsiType3Record &r = db.Type3Records[j];
            r.Description = in.textForSlot(j + 1, 1, kDbsiDescriptionChars);
            r.PurchaseVariantCount = in.count(j + 1, 2, 1, kMaxPurchaseVariants);
            r.SaleVariantCount = in.count(j + 1, 3, 1, kMaxSaleVariants);
            readStock(j + 1, 4, r.Stock, r.AbsenceMark);
        }
        break;
    case 4:
        db.Type4Records = QList<DbsiType4Record>(m);
        for (int j = 0; j < m && in.ok(); ++j) {
            DbsiType4Record &r = db.Type4Records[j];
            r.Description = in.textForSlot(j + 1, 1, kDbsiDescriptionChars);
            r.Cost = in.real(j + 1, 2);
            r.OwnershipIncome = in.real(j + 1, 3);
            r.RevenueVariantCount = in.count(j + 1, 4, 1, kMaxRevenueVariants);
            readStock(j + 1, 5, r.Stock, r.AbsenceMark);
        }
        break;
    // Any TaskType other than 1, 3, 4, 6 and 7 lands here. For TaskType 5 stock is column 3, kind
    // column 4 and parameters from column 5; TaskType 2 moves each of these one right. A discrete
    // kind reads eight parameters, reaching column 13 for TaskType 2, which is why the caller
    // loads 14 columns for these types.
    default: { // 2, 5: TaskType 2 has the income column, so the later columns lie one further right
        const int shift = type == 2 ? 1 : 0;
        db.Records = QList<DbsiRecord>(m);
        db.Distributions = QList<DbsiDistribution>(m);
        for (int j = 0; j < m && in.ok(); ++j) {
            DbsiRecord &r = db.Records[j];
            DbsiDistribution &d = db.Distributions[j];
            r.Description = in.textForSlot(j + 1, 1, kDbsiDescriptionChars);
            r.Cost = in.real(j + 1, 2);
            if (type == 2)
                r.Income = in.real(j + 1, 3);
            readStock(j + 1, 3 + shift, r.Stock, r.AbsenceMark);
            const qint32 kind = in.integer(j + 1, 4 + shift);
            // A kind outside 1..5 leaves Kind at 0, yet its parameters are still read as for a
            // kind other than 1 or 5 (two of them).
            if (kind >= 1 && kind <= 5)
                d.Kind = kind;
            d.Parameters[0] = in.real(j + 1, 5 + shift);
            if (kind != 1)
                d.Parameters[1] = in.real(j + 1, 6 + shift);
            if (kind == 5)
                for (int p = 2; p < kDistributionParameters; ++p)
                    d.Parameters[p] = in.real(j + 1, 5 + shift + p);
        }
        break;
    }
    }
}

// The sub-list sheets of TaskType 3, 4 and 7, sized by the counts just read.
void readSubLists(CellReader &in, DbsiDatabase &db, int m)
{
    // Sub-list rows run consecutively through their sheet after a heading row: with purchase
    // counts 2 and 3, record 1 takes rows 1-2 and record 2 rows 3-5, so 1 + 5 rows are loaded.
    // Returning after a failed load leaves the reader failed for the caller to report.
    switch (db.Header.TaskType) {
    case 3: {
        int n = 0;
        for (const DbsiType3Record &r : db.Type3Records)
            n += r.PurchaseVariantCount;
        if (!in.load(2, 1 + n, 5, true))
            return;
        db.PurchaseVariants = QList<QList<PurchaseVariant>>(m);
        int row = 1;
        for (int j = 0; j < m && in.ok(); ++j) {
            db.PurchaseVariants[j] = QList<PurchaseVariant>(db.Type3Records[j].PurchaseVariantCount);
            for (PurchaseVariant &v : db.PurchaseVariants[j]) {
                v.MinLot = in.integer(row, 2);
                // An empty MaxLot cell becomes 0, the open-ended marker, instead of being refused
                // as a bad integer.
                v.MaxLot = trimmedText(in.raw(row, 3)).isEmpty() ? 0 : in.integer(row, 3);
                v.UnitCost = in.real(row, 4);
                ++row;
            }
        }
        n = 0;
        for (const DbsiType3Record &r : db.Type3Records)
            n += r.SaleVariantCount;
        if (!in.load(3, 1 + n, 4, true))
            return;
        db.SaleVariants = QList<QList<SaleVariant>>(m);
        row = 1;
        for (int j = 0; j < m && in.ok(); ++j) {
            db.SaleVariants[j] = QList<SaleVariant>(db.Type3Records[j].SaleVariantCount);
            for (SaleVariant &v : db.SaleVariants[j]) {
                v.RetailPrice = in.real(row, 2);
                v.RequestIntensity = in.real(row, 3);
                ++row;
            }
        }
        break;
    }
    case 4: {
        int n = 0;
        for (const DbsiType4Record &r : db.Type4Records)
            n += r.RevenueVariantCount;
        if (!in.load(2, 1 + n, 3, true))
            return;
        db.RevenueVariants = QList<QList<RevenueVariant>>(m);
        int row = 1;
        for (int j = 0; j < m && in.ok(); ++j) {
            db.RevenueVariants[j] = QList<RevenueVariant>(db.Type4Records[j].RevenueVariantCount);
            for (RevenueVariant &v : db.RevenueVariants[j])
                v.SalePrice = in.real(row++, 2);
        }
        break;
    }
    case 7: {
        int n = 0;
        for (const DbsiRecord &r : db.Records)
            n += r.TablePointCount;
        if (!in.load(2, 1 + n, 4, true))
            return;
        int row = 1;
        for (int j = 0; j < m && in.ok(); ++j) {
            // TablePoints was already sized to m by readRecords, so only each row's list is built
            // here.
            db.TablePoints[j] = QList<TablePoint>(db.Records[j].TablePointCount);
            for (TablePoint &p : db.TablePoints[j]) {
                p.Argument = in.real(row, 2);
                p.Value = in.real(row, 3);
                ++row;
            }
        }
        break;
    }
    default:
        break;
    }
}

// The type-4 records a supplement fills: the first RecordCount of them,
// with a variant count each. Empty with a message when the working data
// cannot shape a supplement.
bool supplementShape(const DbsiDatabase &working, QList<qint32> &shape)
{
    // RecordCount is clamped to 0..Type4Records.size(): with RecordCount 5 and three type-4
    // records the shape has three entries, and a negative count gives an empty shape. A variant
    // count outside 0..kMaxRevenueVariants makes the working data unusable as a shape.
    const qsizetype records = std::min<qsizetype>(std::max(0, working.Header.RecordCount), working.Type4Records.size());
    shape.clear();
    for (qsizetype i = 0; i < records; ++i) {
        const qint32 n = working.Type4Records[i].RevenueVariantCount;
        if (n < 0 || n > kMaxRevenueVariants)
            return false;
        shape << n;
    }
    return true;
}

// The scratch database with its RevenueVariant slots sized to the shape
// (slots already there keep their SalePrice) and the supplement's point counts.
DbsiDatabase withPointCounts(const DbsiDatabase &working, const QList<qint32> &shape,
                             const QList<QList<QList<TablePoint>>> &points)
{
    // RevenueVariants is only grown, never shrunk, so rows beyond the shape stay as they were.
    // Each shaped row is resized to its variant count; new slots start with SalePrice 0, and a
    // variant with no points in the supplement gets PointCount 0.
    DbsiDatabase db = working;
    if (db.RevenueVariants.size() < shape.size())
        db.RevenueVariants.resize(shape.size());
    for (qsizetype i = 0; i < shape.size(); ++i) {
        db.RevenueVariants[i].resize(shape[i]);
        for (qsizetype v = 0; v < shape[i]; ++v)
            db.RevenueVariants[i][v].PointCount =
                i < points.size() && v < points[i].size() ? qint32(points[i][v].size()) : 0;
    }
    return db;
}

} // namespace

// The file must match the working database in both TaskType and DbsiKind; otherwise the refusal
// names the file's TaskType and the working one.
Result<DbsiImport> importDbsiFromFile(const QString &fileStem, const QString &sourceCipher,
                                      const DbsiDatabase &working, qint32 modeInForce, const ShellTables &shell)
{
    DbsiImport out;
    Result<DbsiDatabase> read = ReadDbsiFile(fileStem, shell);
    if (!read)
        return read.failure();
    DbsiDatabase scratch = std::move(read).value();
    if (scratch.Header.TaskType != working.Header.TaskType || scratch.Header.DbsiKind != working.Header.DbsiKind)
        return fail(shell.text(751) + quoted(QString::number(scratch.Header.TaskType)) + kSp + shell.text(398)
                    + quoted(QString::number(working.Header.TaskType)) + QStringLiteral(", ") + shell.text(971)
                    + QLatin1Char('.'));
    // The imported content takes the working database's code and name and the localization mode
    // now in force, so only the records come from the source file.
    scratch.Header.LocalizationMode = modeInForce;
    scratch.Header.Code = working.Header.Code;
    scratch.Header.Name = working.Header.Name;
    out.db = scratch;
    out.dbsiCipher = sourceCipher;
    out.kindCounts = countRecordsByKind(scratch);
    return out;
}

namespace {

// The lead sentence of a refused workbook import (shell text 749 for a
// database, 748 for a supplement).
QString workbookRefusal(const ShellTables &shell, int lead, const DbsiImportContext &ctx)
{
    // Reads as: the lead text, the mode group abbreviation, a comma, shell text 971 and a full
    // stop.
    return shell.text(lead) + kSp + ctx.ModeGroupAbbrev + QStringLiteral(", ") + shell.text(971) + QLatin1Char('.');
}

// Opens the workbook; refused with the import's refusal when it cannot be opened.
Status openWorkbook(WorkbookReader &wb, const QString &path, const QString &refusal, const ShellTables &shell)
{
    if (wb.open(path))
        return {};
    // The message names only the file name, not its folder.
    return fail(refusal + kSp + shell.text(1184) + QStringLiteral(" \"") + QFileInfo(path).fileName()
                + QStringLiteral("\"."));
}

} // namespace

Result<DbsiImport> importDbsiFromWorkbook(const QString &path, const DbsiDatabase &working,
                                          const DbsiImportContext &ctx, const ShellTables &shell)
{
    DbsiImport out;
    const QString refusal = workbookRefusal(shell, 749, ctx);
    WorkbookReader wb(ctx.DecimalSeparator);
    if (const Status opened = openWorkbook(wb, path, refusal, shell); !opened)
        return opened.failure();
    CellReader in(wb, shell, ctx.DecimalSeparator, refusal);
    const DbsiHeader &w = working.Header;

    // The passport: which database the workbook holds.
    if (!in.load(0, 13, 2, false))
        return fail(in.message());
    const QString b1 = trimmedText(in.raw(0, 1));
    // Rows 4 and 5 of a database passport must both be filled, row 4 holding the DbsiKind.
    if (trimmedText(in.raw(4, 1)).isEmpty() || trimmedText(in.raw(5, 1)).isEmpty())
        return fail(refusal);
    if (modeFromCode(b1) == 0)
        return fail(shell.text(1013) + QLatin1Char('.'));
    // A working mode code of "5" accepts a workbook of any known mode; every other code must match
    // the workbook's exactly.
    if (ctx.ModeCode != QStringLiteral("5") && b1 != ctx.ModeCode)
        return fail(shell.text(747) + quoted(b1) + QStringLiteral(", ") + shell.text(592) + quoted(ctx.ModeCode)
                    + QStringLiteral(", ") + shell.text(971) + QLatin1Char('.'));
    const qint32 type = in.integer(3, 1);
    // The comparison is skipped when the cell failed to parse; that failure is returned with the
    // reader's message further down.
    if (in.ok() && type != w.TaskType)
        return fail(shell.text(751) + quoted(QString::number(type)) + kSp + shell.text(398)
                    + quoted(QString::number(w.TaskType)) + QStringLiteral(", ") + shell.text(971) + QLatin1Char('.'));
    const qint32 kind = in.integer(4, 1);
    if (in.ok() && kind != w.DbsiKind)
        return fail(shell.text(750) + kSp + ctx.ModeGroupAbbrev + quoted(QString::number(kind)) + kSp
                    + shell.text(397) + quoted(QString::number(w.DbsiKind)) + QStringLiteral(", ")
                    + shell.text(971) + QLatin1Char('.'));

    // The header rows.
    DbsiDatabase db;
    // Starting from a copy of the working header keeps its code, name, TaskType and DbsiKind; the
    // rows below overwrite only the fields the workbook supplies.
    db.Header = w;
    DbsiHeader &h = db.Header;
    const PassportRows rows = passportRows(w.TaskType);
    h.LocalizationMode = ctx.LocalizationMode;
    setTypeFlags(h);
    h.MoneyUnit = in.textForSlot(rows.money, 1, kDbsiUnitChars);
    h.TimeUnit = rows.time >= 0 ? in.textForSlot(rows.time, 1, kDbsiUnitChars) : QString();
    // RecordCount must lie in 0..kDbsiMaxRecords before it sizes the record arrays.
    h.RecordCount = in.count(rows.count, 1, 0, kDbsiMaxRecords);
    if (rows.threshold >= 0)
        h.ThresholdRatio = in.real(rows.threshold, 1);
    // Shown until the save, which writes the date of the day in its place.
    h.CreationDate = in.text(rows.date, 1, kDbsiDateChars);
    // Only a type-4 workbook carries the database cipher, in row 2, cut to the cipher slot's six
    // characters.
    if (w.TaskType == 4)
        out.dbsiCipher = trimmedText(in.raw(2, 1)).left(kDbsiCipherChars);
    if (!in.ok())
        return fail(in.message());

    // The records, then the sub-lists they count.
    const int m = h.RecordCount;
    const bool distribution = w.TaskType == 2 || w.TaskType == 5;
    // The record sheet holds a heading plus m rows; a failed load skips the records and leaves the
    // reader failed, so the sub-lists are skipped too and the import is refused.
    if (in.load(1, m + 1, distribution ? 14 : 6, true))
        readRecords(in, db, m);
    if (in.ok())
        readSubLists(in, db, m);
    if (!in.ok())
        return fail(in.message());
    out.db = db;
    out.kindCounts = countRecordsByKind(db);
    return out;
}

Result<SupplementImport> importSupplementFromFile(const QString &fileStem, const DbsiDatabase &working,
                                                  const DbsiSupplementHeader &identity, const ShellTables &shell)
{
    SupplementImport out;
    QList<qint32> shape;
    // The shape comes from the working database, not from the file, so a supplement written for a
    // differently shaped database is refused by the shaped reader.
    if (!supplementShape(working, shape))
        return fail(shell.text(1182) + QLatin1Char('.'));
    Result<DbsiSupplement> read = readDbsiSupplementShaped(fileStem, shape, shell);
    if (!read)
        return read.failure();
    DbsiSupplement sup = std::move(read).value();
    // The supplement keeps its cipher and creation date from the file but takes the code and name
    // the wizard assigned.
    sup.Header.SupplementCode = identity.SupplementCode;
    sup.Header.Name = identity.Name;
    out.db = withPointCounts(working, shape, sup.SaleTimePoints);
    out.sup = sup;
    return out;
}

Result<SupplementImport> importSupplementFromWorkbook(const QString &path, const DbsiDatabase &working,
                                                      const DbsiSupplementHeader &identity,
                                                      const QString &wizardDbsiCipher, const DbsiImportContext &ctx,
                                                      const ShellTables &shell)
{
    SupplementImport out;
    const QString refusal = workbookRefusal(shell, 748, ctx);
    WorkbookReader wb(ctx.DecimalSeparator);
    if (const Status opened = openWorkbook(wb, path, refusal, shell); !opened)
        return opened.failure();
    CellReader in(wb, shell, ctx.DecimalSeparator, refusal);
    if (!in.load(0, 6, 2, false))
        return fail(in.message());
    // A workbook with rows 4 and 5 both filled, as a database passport must have them, is refused
    // here as not being a supplement.
    if (!trimmedText(in.raw(4, 1)).isEmpty() && !trimmedText(in.raw(5, 1)).isEmpty())
        return fail(refusal);
    const QString b1 = trimmedText(in.raw(0, 1));
    // Row 0 must hold exactly the wizard database's cipher, after trimming.
    if (b1 != wizardDbsiCipher)
        return fail(shell.text(752) + kSp + ctx.ModeGroupAbbrev + quoted(b1) + kSp + shell.text(399) + kSp
                    + ctx.ModeGroupAbbrev + quoted(wizardDbsiCipher) + QStringLiteral(", ") + shell.text(971)
                    + QLatin1Char('.'));
    DbsiSupplement sup;
    sup.Header = identity;
    // Shown until the save, which writes the date of the day in its place.
    sup.Header.CreationDate = in.text(3, 1, kDbsiDateChars);

    QList<qint32> shape;
    if (!supplementShape(working, shape))
        return fail(refusal + kSp + shell.text(1182) + QLatin1Char('.'));
    // r counts all revenue variants: sheet 2 has one row per variant after its heading.
    int r = 0;
    for (qint32 n : shape)
        r += n;
    // Sheet 2: the point count of every revenue variant.
    QList<QList<qint32>> counts(shape.size());
    int q = 0;
    if (in.load(1, 1 + r, 3, true)) {
        int row = 1;
        for (qsizetype i = 0; i < shape.size() && in.ok(); ++i)
            for (qint32 v = 0; v < shape[i] && in.ok(); ++v) {
                // The point counts of sheet 2 add up to q, the number of point rows on sheet 3.
                // With shape {2, 1} and counts 3, 0, 2, r is 3 and q is 5: rows 1-3 hold record
                // 1's first variant and rows 4-5 record 2's only variant.
                const qint32 n = in.count(row++, 2, 0, kMaxTablePoints, true);
                counts[i] << n;
                q += n;
            }
    }
    // Sheet 3: the points, by record, variant and point.
    if (in.ok() && in.load(2, 1 + q, 5, true)) {
        sup.SaleTimePoints = QList<QList<QList<TablePoint>>>(shape.size());
        int row = 1;
        for (qsizetype i = 0; i < shape.size() && in.ok(); ++i) {
            sup.SaleTimePoints[i] = QList<QList<TablePoint>>(shape[i]);
            for (qint32 v = 0; v < shape[i] && in.ok(); ++v) {
                sup.SaleTimePoints[i][v] = QList<TablePoint>(counts[i][v]);
                for (TablePoint &p : sup.SaleTimePoints[i][v]) {
                    p.Argument = in.real(row, 3);
                    p.Value = in.real(row, 4);
                    ++row;
                }
            }
        }
    }
    if (!in.ok())
        return fail(in.message());
    // Both the database copy and the supplement are returned; the working data itself stays as it
    // was.
    out.db = withPointCounts(working, shape, sup.SaleTimePoints);
    out.sup = sup;
    return out;
}
