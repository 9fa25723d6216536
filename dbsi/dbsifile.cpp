/*
 * Reads, checks and writes the binary files of an income-source database and of its supplements.
 * The header comes first and fixes the body's shape through TaskType and RecordCount. The body is
 * then read as fixed-size records followed by per-record lists whose lengths the records carry.
 * Every parse checks first that the byte count matches exactly what the counts demand, then checks
 * the values, and refuses with a shell text naming the file. The writers mirror the readers byte
 * for byte and leave out rows flagged in the delete marks. WriteDbsiFile re-parses its own output
 * before saving, so a file the reader would refuse is never written.
 */
#include "dbsi/dbsifile.h"

#include "dbsi/dbsinames.h"
#include "frame/binio.h"
#include "frame/fileio.h"
#include "frame/paths.h"
#include "frame/textslot.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <cmath>
#include <optional>

namespace {

// Larger than any sound database or supplement (about 0.3 and 1.7 MB at most).
constexpr qint64 kMaxDbsiFileBytes = 4 * 1024 * 1024;

// The reasons a file is refused for, as shell texts: "The file "<name>"
// <reason>.". kSound is no reason: the part checked is sound.
constexpr int kSound = 0;
constexpr int kTextTheFile = 249;
constexpr int kTextCannotOpen = 1151;
constexpr int kTextTooShort = 1152;
constexpr int kTextUnknownTaskType = 1153;
constexpr int kTextCountOutOfRange = 1154;
constexpr int kTextTrailingBytes = 1155;
constexpr int kTextSupplementMismatch = 1156;
constexpr int kTextUnknownKind = 1157;
constexpr int kTextValueOutOfRange = 1350;
constexpr int kTextRecord = 1351;
constexpr int kTextDamaged = 1352;

// A value of a parsed file outside what the program writes: its field and
// its record's number (from 1; 0 for a header field).
struct ValueFault {
    QString field;
    qint64 record = 0;
};

// Words the refusals of one file in the shell's texts; the name may be
// empty (an image parsed without its file).
class Refusal {
public:
    // The file name goes into every message; the shell tables are held by reference, so they must
    // outlive the Refusal.
    Refusal(const ShellTables &shell, QString fileName) : m_shell(shell), m_fileName(std::move(fileName)) {}

    // Builds "<the file> "<name>" <reason>." from a shell text index; kSound is never passed here,
    // because the callers only refuse on a nonzero reason.
    Failure operator()(int reason) const
    {
        return fail(theFile() + QLatin1Char(' ') + m_shell.text(reason) + QLatin1Char('.'));
    }
    // A header field gives "(LocalizationMode)" and a record field gives, for example, "(Cost,
    // <record text> 3)", followed by the damaged text; record 0 leaves the number out.
    Failure operator()(const ValueFault &v) const
    {
        QString where = v.field;
        if (v.record > 0)
            where += QStringLiteral(", ") + m_shell.text(kTextRecord) + QLatin1Char(' ') + QString::number(v.record);
        return fail(theFile() + QLatin1Char(' ') + m_shell.text(kTextValueOutOfRange) + QStringLiteral(" (") + where
                    + QStringLiteral("): ") + m_shell.text(kTextDamaged) + QLatin1Char('.'));
    }

private:
    // With an empty name only the bare text is used, so the quotes never enclose nothing.
    QString theFile() const
    {
        QString text = m_shell.text(kTextTheFile);
        if (!m_fileName.isEmpty())
            text += QStringLiteral(" \"") + m_fileName + QLatin1Char('"');
        return text;
    }

    const ShellTables &m_shell;
    QString m_fileName;
};

// A table has either no points or at least two; a count of 1 or a negative count is refused as out
// of range.
bool validPointCount(qint32 n)
{
    return n == 0 || (n >= 2 && n <= kMaxTablePoints);
}

// ---- header and records ----------------------------------------------------

void readHeader(ByteReader &r, DbsiHeader &h)
{
    // The reads, the skipped padding bytes and their sizes must stay in step with writeHeader,
    // since each file written here is parsed again by this function.
    h.LocalizationMode = r.int32();
    h.TaskType = r.int32();
    h.DbsiKind = r.int32();
    h.Code = readSlot(r, kDbsiCodeChars);
    h.Name = readSlot(r, kDbsiNameChars);
    r.skip(1);
    h.IncomeKind = r.int32();
    h.VariableYield = r.int32();
    h.PaybackFactor = r.int32();
    h.SaleMode = r.int32();
    h.MoneyUnit = readSlot(r, kDbsiUnitChars);
    h.TimeUnit = readSlot(r, kDbsiUnitChars);
    r.skip(2);
    h.RecordCount = r.int32();
    h.ThresholdRatio = r.real();
    h.CreationDate = readSlot(r, kDbsiDateChars);
    r.skip(7);
}

// The record count is a parameter rather than h.RecordCount, so the header gets the number of rows
// that survive the delete marks.
void writeHeader(ByteWriter &w, const DbsiHeader &h, qint32 recordCount)
{
    w.int32(h.LocalizationMode);
    w.int32(h.TaskType);
    w.int32(h.DbsiKind);
    writeSlot(w, h.Code, kDbsiCodeChars);
    writeSlot(w, h.Name, kDbsiNameChars);
    w.zeros(1);
    w.int32(h.IncomeKind);
    w.int32(h.VariableYield);
    w.int32(h.PaybackFactor);
    w.int32(h.SaleMode);
    writeSlot(w, h.MoneyUnit, kDbsiUnitChars);
    writeSlot(w, h.TimeUnit, kDbsiUnitChars);
    w.zeros(2);
    w.int32(recordCount);
    w.real(h.ThresholdRatio);
    // The date is cut to its slot before writing, so a longer locale date cannot spill into the
    // next field.
    writeSlot(w, h.CreationDate.left(kDbsiDateChars), kDbsiDateChars);
    w.zeros(7);
}

// TablePointCount matters only for TaskType 7; the writer puts 0 there for the other types.
DbsiRecord readRecord(ByteReader &r)
{
    DbsiRecord x;
    x.Description = readSlot(r, kDbsiDescriptionChars);
    r.skip(5);
    x.Cost = r.real();
    x.Income = r.real();
    x.Stock = r.int32();
    x.AbsenceMark = readSlot(r, kDbsiMarkChars);
    r.skip(2);
    x.TablePointCount = r.int32();
    r.skip(4);
    return x;
}

void writeRecord(ByteWriter &w, const DbsiRecord &x, qint32 tablePointCount)
{
    writeSlot(w, x.Description, kDbsiDescriptionChars);
    w.zeros(5);
    w.real(x.Cost);
    w.real(x.Income);
    w.int32(x.Stock);
    writeSlot(w, x.AbsenceMark, kDbsiMarkChars);
    w.zeros(2);
    w.int32(tablePointCount);
    w.zeros(4);
}

// The two variant counts read here decide how many variant entries follow all the records;
// parseDbsiFile checks them before it relies on them.
DbsiType3Record readType3(ByteReader &r)
{
    DbsiType3Record x;
    x.Description = readSlot(r, kDbsiDescriptionChars);
    r.skip(1);
    x.PurchaseVariantCount = r.int32();
    x.SaleVariantCount = r.int32();
    x.Stock = r.int32();
    x.AbsenceMark = readSlot(r, kDbsiMarkChars);
    r.skip(2);
    return x;
}

// The counts are passed in from the actual list sizes, not taken from x, so the header of each
// record always matches the lists written after it.
void writeType3(ByteWriter &w, const DbsiType3Record &x, qint32 purchaseCount, qint32 saleCount)
{
    writeSlot(w, x.Description, kDbsiDescriptionChars);
    w.zeros(1);
    w.int32(purchaseCount);
    w.int32(saleCount);
    w.int32(x.Stock);
    writeSlot(w, x.AbsenceMark, kDbsiMarkChars);
    w.zeros(2);
}

// RevenueVariantCount sets how many sale prices follow the records. The point counts of those
// variants are not in this file; they come from a supplement.
DbsiType4Record readType4(ByteReader &r)
{
    DbsiType4Record x;
    x.Description = readSlot(r, kDbsiDescriptionChars);
    r.skip(5);
    x.Cost = r.real();
    x.OwnershipIncome = r.real();
    x.RevenueVariantCount = r.int32();
    x.Stock = r.int32();
    x.AbsenceMark = readSlot(r, kDbsiMarkChars);
    r.skip(6);
    return x;
}

void writeType4(ByteWriter &w, const DbsiType4Record &x, qint32 variantCount)
{
    writeSlot(w, x.Description, kDbsiDescriptionChars);
    w.zeros(5);
    w.real(x.Cost);
    w.real(x.OwnershipIncome);
    w.int32(variantCount);
    w.int32(x.Stock);
    writeSlot(w, x.AbsenceMark, kDbsiMarkChars);
    w.zeros(6);
}

// Every entry of Parameters is read in turn, so the record size depends on the length of that
// array and must match kDbsiDistributionSize.
DbsiDistribution readDistribution(ByteReader &r)
{
    DbsiDistribution d;
    d.Kind = r.int32();
    r.skip(4);
    for (double &p : d.Parameters)
        p = r.real();
    d.Mean = r.real();
    d.VariationCoefficient = r.real();
    return d;
}

void writeDistribution(ByteWriter &w, const DbsiDistribution &d)
{
    w.int32(d.Kind);
    w.zeros(4);
    for (double p : d.Parameters)
        w.real(p);
    w.real(d.Mean);
    w.real(d.VariationCoefficient);
}

TablePoint readPoint(ByteReader &r)
{
    TablePoint p;
    p.Argument = r.real();
    p.Value = r.real();
    return p;
}

void writePoint(ByteWriter &w, const TablePoint &p)
{
    w.real(p.Argument);
    w.real(p.Value);
}

// A supplement header has no counts. The supplement's shape comes wholly from the database it
// belongs to.
void readSupplementHeader(ByteReader &r, DbsiSupplementHeader &h)
{
    h.Cipher = readSlot(r, kDbsiCipherChars);
    h.SupplementCode = readSlot(r, kSupplementCodeChars);
    h.Name = readSlot(r, kDbsiNameChars);
    h.CreationDate = readSlot(r, kDbsiDateChars);
}

void writeSupplementHeader(ByteWriter &w, const DbsiSupplementHeader &h)
{
    writeSlot(w, h.Cipher, kDbsiCipherChars);
    writeSlot(w, h.SupplementCode, kSupplementCodeChars);
    writeSlot(w, h.Name, kDbsiNameChars);
    writeSlot(w, h.CreationDate.left(kDbsiDateChars), kDbsiDateChars);
}

// The header's own checks: the fields that decide the body's shape.
int checkHeader(const DbsiHeader &h)
{
    // Only the fields that change how the body is read are checked here. The other header fields
    // are checked in checkValues once the whole file has parsed.
    if (h.TaskType < 1 || h.TaskType > 7)
        return kTextUnknownTaskType;
    if (h.DbsiKind != 0 && h.DbsiKind != 1)
        return kTextUnknownKind;
    if (h.RecordCount < 0 || h.RecordCount > kDbsiMaxRecords)
        return kTextCountOutOfRange;
    return kSound;
}

// Refuses NaN and both infinities; any finite double passes, whatever its size.
bool isFiniteValue(double v) { return std::isfinite(v); }

// The first value of a parsed database outside what the program writes.
std::optional<ValueFault> checkValues(const DbsiDatabase &db)
{
    // The checks run in a fixed order: header, then plain records, then type-3 records, then
    // type-4 records. The first fault found is returned, and its record number counts from 1
    // within its own list.
    const DbsiHeader &h = db.Header;
    if (h.LocalizationMode < 0 || h.LocalizationMode > 12)
        return ValueFault{QStringLiteral("LocalizationMode"), 0};
    if (!isFiniteValue(h.ThresholdRatio))
        return ValueFault{QStringLiteral("ThresholdRatio"), 0};
    // Stock must lie in 0..kDbsiMaxStock, and the mark must be empty or a single "*"; any other
    // mark text is refused.
    const auto stockAndMark = [](qint32 stock, const QString &mark, qint64 n) -> std::optional<ValueFault> {
        if (stock < 0 || stock > kDbsiMaxStock)
            return ValueFault{QStringLiteral("Stock"), n};
        if (!mark.isEmpty() && mark != QStringLiteral("*"))
            return ValueFault{QStringLiteral("AbsenceMark"), n};
        return std::nullopt;
    };
    for (qsizetype i = 0; i < db.Records.size(); ++i) {
        const DbsiRecord &x = db.Records[i];
        if (!isFiniteValue(x.Cost))
            return ValueFault{QStringLiteral("Cost"), i + 1};
        if (!isFiniteValue(x.Income))
            return ValueFault{QStringLiteral("Income"), i + 1};
        if (auto f = stockAndMark(x.Stock, x.AbsenceMark, i + 1))
            return f;
        // value(i) yields an empty list when a record has no table, so task types without tables
        // pass this loop untouched.
        for (const TablePoint &p : db.TablePoints.value(i))
            if (!isFiniteValue(p.Argument) || !isFiniteValue(p.Value))
                return ValueFault{QStringLiteral("TablePoint"), i + 1};
        // Distributions exist only for TaskType 2 and 5; for the other types this block is
        // skipped.
        if (i < db.Distributions.size()) {
            const DbsiDistribution &d = db.Distributions[i];
            if (d.Kind < 0 || d.Kind > 5)
                return ValueFault{QStringLiteral("DistributionKind"), i + 1};
            for (double p : d.Parameters)
                if (!isFiniteValue(p))
                    return ValueFault{QStringLiteral("Parameters"), i + 1};
            if (!isFiniteValue(d.Mean))
                return ValueFault{QStringLiteral("Mean"), i + 1};
            if (!isFiniteValue(d.VariationCoefficient))
                return ValueFault{QStringLiteral("VariationCoefficient"), i + 1};
        }
    }
    for (qsizetype i = 0; i < db.Type3Records.size(); ++i) {
        const DbsiType3Record &x = db.Type3Records[i];
        if (auto f = stockAndMark(x.Stock, x.AbsenceMark, i + 1))
            return f;
        for (const PurchaseVariant &v : db.PurchaseVariants.value(i))
            if (!isFiniteValue(v.UnitCost))
                return ValueFault{QStringLiteral("UnitCost"), i + 1};
        for (const SaleVariant &v : db.SaleVariants.value(i)) {
            if (!isFiniteValue(v.RetailPrice))
                return ValueFault{QStringLiteral("RetailPrice"), i + 1};
            if (!isFiniteValue(v.RequestIntensity))
                return ValueFault{QStringLiteral("RequestIntensity"), i + 1};
        }
    }
    for (qsizetype i = 0; i < db.Type4Records.size(); ++i) {
        const DbsiType4Record &x = db.Type4Records[i];
        if (!isFiniteValue(x.Cost))
            return ValueFault{QStringLiteral("Cost"), i + 1};
        if (!isFiniteValue(x.OwnershipIncome))
            return ValueFault{QStringLiteral("OwnershipIncome"), i + 1};
        if (auto f = stockAndMark(x.Stock, x.AbsenceMark, i + 1))
            return f;
        for (const RevenueVariant &v : db.RevenueVariants.value(i))
            if (!isFiniteValue(v.SalePrice))
                return ValueFault{QStringLiteral("SalePrice"), i + 1};
    }
    return std::nullopt;
}

// Compares what is left with what the counts require.
int checkRest(const ByteReader &r, qint64 needed)
{
    // A file too short and a file with leftover bytes get different texts, so the user can tell a
    // cut-off file from one with extra bytes.
    if (r.remaining() < needed)
        return kTextTooShort;
    if (r.remaining() > needed)
        return kTextTrailingBytes;
    return kSound;
}

template <typename T>
const T *at(const QList<T> &list, qsizetype i)
{
    // Returns null rather than failing, so the writers below can handle per-record lists that are
    // shorter than the row count by writing zero counts.
    return i >= 0 && i < list.size() ? &list[i] : nullptr;
}

bool marked(const DbsiDeleteMarks &marks, qsizetype row)
{
    // Rows past the end of the marks list count as kept, so an empty marks list keeps every row.
    return row < marks.size() && marks[row];
}

// Names compare without regard to letter case: a path whose file exists only
// in another case names that file.
QString resolveNoCase(const QString &path)
{
    // An existing path is returned unchanged. When no file matches in any case either, the given
    // path is returned, and the later open fails with the can't-open text.
    if (QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    const QString found = findFileNoCase(info.path(), info.fileName());
    return found.isEmpty() ? path : info.path() + QLatin1Char('/') + found;
}

Result<DbsiHeader> parseHeader(const QByteArray &bytes, const Refusal &refuse)
{
    // The size is checked before reading, so readHeader never runs past the end of a short file.
    if (bytes.size() < kDbsiHeaderSize)
        return refuse(kTextTooShort);
    ByteReader r(bytes);
    DbsiHeader h;
    readHeader(r, h);
    if (const int reason = checkHeader(h); reason != kSound)
        return refuse(reason);
    return h;
}

} // namespace

qsizetype DbsiDatabase::rowCount() const
{
    // Each TaskType keeps its rows in a different list. Type 3 and 4 have their own lists, and
    // every other type, 7 included, uses Records.
    switch (Header.TaskType) {
    case 3:
        return Type3Records.size();
    case 4:
        return Type4Records.size();
    default:
        return Records.size();
    }
}

// ---- reading ---------------------------------------------------------------

Result<DbsiHeader> parseDbsiHeader(const QByteArray &bytes, const ShellTables &shell, const QString &fileName)
{
    return parseHeader(bytes, Refusal(shell, fileName));
}

Result<DbsiDatabase> parseDbsiFile(const QByteArray &bytes, const ShellTables &shell, const QString &fileName)
{
    const Refusal refuse(shell, fileName);
    Result<DbsiHeader> header = parseHeader(bytes, refuse);
    if (!header)
        return header.failure();
    DbsiDatabase db;
    db.Header = std::move(header).value();
    // A fresh reader is placed just past the header, which parseHeader has already read and
    // checked.
    ByteReader r(bytes);
    r.seek(kDbsiHeaderSize);
    // The count is widened to 64 bits so that m times a record size cannot overflow; it is already
    // limited to kDbsiMaxRecords.
    const qint64 m = db.Header.RecordCount;
    int reason = kSound;
    switch (db.Header.TaskType) {
    case 1:
    case 6:
        // Types 1 and 6 are records only. For example, 3 records need exactly 3 * kDbsiRecordSize
        // bytes after the header, no more and no less.
        if ((reason = checkRest(r, m * kDbsiRecordSize)) != kSound)
            return refuse(reason);
        db.Records.reserve(m);
        for (qint64 i = 0; i < m; ++i)
            db.Records.append(readRecord(r));
        break;
    case 2:
    case 5:
        // All records come first, then all distributions in the same row order. Distribution i
        // belongs to record i.
        if ((reason = checkRest(r, m * (kDbsiRecordSize + kDbsiDistributionSize))) != kSound)
            return refuse(reason);
        db.Records.reserve(m);
        db.Distributions.reserve(m);
        for (qint64 i = 0; i < m; ++i)
            db.Records.append(readRecord(r));
        for (qint64 i = 0; i < m; ++i)
            db.Distributions.append(readDistribution(r));
        break;
    case 3: {
        // Only the record block is checked here, because the size of the variant block is not
        // known until the records have been read.
        if (!r.has(m * kDbsiType3RecordSize))
            return refuse(kTextTooShort);
        qint64 variants = 0;
        db.Type3Records.reserve(m);
        for (qint64 i = 0; i < m; ++i) {
            DbsiType3Record x = readType3(r);
            // Each type-3 record needs at least one purchase variant and one sale variant, within
            // the caps.
            if (x.PurchaseVariantCount < 1 || x.PurchaseVariantCount > kMaxPurchaseVariants
                || x.SaleVariantCount < 1 || x.SaleVariantCount > kMaxSaleVariants)
                return refuse(kTextCountOutOfRange);
            variants += x.PurchaseVariantCount + x.SaleVariantCount;
            db.Type3Records.append(x);
        }
        // For two records with purchase/sale counts (1,2) and (3,1), variants is 7, so exactly 7 *
        // kPurchaseVariantSize bytes must remain. Sale variants are priced at the purchase
        // variant's size too, so the layout relies on the two sizes being equal.
        if ((reason = checkRest(r, variants * kPurchaseVariantSize)) != kSound)
            return refuse(reason);
        // Every purchase list is read before any sale list, in record order, which is the same
        // order buildDbsiFile writes them in.
        for (const DbsiType3Record &x : std::as_const(db.Type3Records)) {
            QList<PurchaseVariant> list(x.PurchaseVariantCount);
            for (PurchaseVariant &v : list) {
                v.MinLot = r.int32();
                v.MaxLot = r.int32();
                v.UnitCost = r.real();
            }
            db.PurchaseVariants.append(list);
        }
        for (const DbsiType3Record &x : std::as_const(db.Type3Records)) {
            QList<SaleVariant> list(x.SaleVariantCount);
            for (SaleVariant &v : list) {
                v.RetailPrice = r.real();
                v.RequestIntensity = r.real();
            }
            db.SaleVariants.append(list);
        }
        break;
    }
    case 4: {
        if (!r.has(m * kDbsiType4RecordSize))
            return refuse(kTextTooShort);
        qint64 variants = 0;
        db.Type4Records.reserve(m);
        for (qint64 i = 0; i < m; ++i) {
            DbsiType4Record x = readType4(r);
            // Each type-4 record needs between 1 and kMaxRevenueVariants revenue variants.
            if (x.RevenueVariantCount < 1 || x.RevenueVariantCount > kMaxRevenueVariants)
                return refuse(kTextCountOutOfRange);
            variants += x.RevenueVariantCount;
            db.Type4Records.append(x);
        }
        // One stored entry per revenue variant: counts 2 and 3 need exactly 5 *
        // kRevenueVariantFileSize bytes.
        if ((reason = checkRest(r, variants * kRevenueVariantFileSize)) != kSound)
            return refuse(reason);
        for (const DbsiType4Record &x : std::as_const(db.Type4Records)) {
            QList<RevenueVariant> list(x.RevenueVariantCount);
            // Only the sale price is stored per variant; PointCount stays at its default until
            // ReadDbsiSupplementFile fills it.
            for (RevenueVariant &v : list)
                v.SalePrice = r.real();
            db.RevenueVariants.append(list);
        }
        break;
    }
    case 7: {
        if (!r.has(m * kDbsiRecordSize))
            return refuse(kTextTooShort);
        qint64 points = 0;
        db.Records.reserve(m);
        for (qint64 i = 0; i < m; ++i) {
            DbsiRecord x = readRecord(r);
            // Type-7 records carry their own table sizes. For example, point counts 0 and 3 give
            // points = 3, so exactly 3 * kTablePointSize bytes must follow.
            if (!validPointCount(x.TablePointCount))
                return refuse(kTextCountOutOfRange);
            points += x.TablePointCount;
            db.Records.append(x);
        }
        if ((reason = checkRest(r, points * kTablePointSize)) != kSound)
            return refuse(reason);
        for (const DbsiRecord &x : std::as_const(db.Records)) {
            QList<TablePoint> list(x.TablePointCount);
            for (TablePoint &p : list)
                p = readPoint(r);
            db.TablePoints.append(list);
        }
        break;
    }
    }
    // This catches any read that ran past the end despite the size checks, and reports it as a
    // file that is too short.
    if (!r.ok())
        return refuse(kTextTooShort);
    // The structure is sound at this point; the value checks run last and give the first bad field
    // with its record number.
    if (const auto v = checkValues(db))
        return refuse(*v);
    return db;
}

Result<QByteArray> readDbsiImage(const QString &givenPath, const ShellTables &shell)
{
    // The name in messages is the one actually found on disk, which may differ in letter case from
    // the one given.
    const QString path = resolveNoCase(givenPath);
    const Refusal refuse(shell, QFileInfo(path).fileName());
    const QFileInfo info(path);
    if (!info.isFile())
        return refuse(kTextCannotOpen);
    // A file larger than the cap is refused before it is read, using the trailing-bytes text.
    if (info.size() > kMaxDbsiFileBytes)
        return refuse(kTextTrailingBytes);
    Result<QByteArray> bytes = readWholeFile(path, kMaxDbsiFileBytes);
    if (!bytes)
        return refuse(kTextCannotOpen);
    return bytes;
}

Result<DbsiDatabase> ReadDbsiFile(const QString &fileStem, const ShellTables &shell)
{
    // Callers pass the path without its ".dat" extension; the extension is added here before the
    // case-insensitive lookup.
    const QString path = resolveNoCase(fileStem + QStringLiteral(".dat"));
    const Result<QByteArray> bytes = readDbsiImage(path, shell);
    if (!bytes)
        return bytes.failure();
    return parseDbsiFile(*bytes, shell, QFileInfo(path).fileName());
}

Result<DbsiHeader> readDbsiHeaderFile(const QString &givenPath, const ShellTables &shell)
{
    const QString path = resolveNoCase(givenPath);
    const QString fileName = QFileInfo(path).fileName();
    const Refusal refuse(shell, fileName);
    if (!QFileInfo(path).isFile())
        return refuse(kTextCannotOpen);
    // Only the header's bytes are read, so the header of a file with a damaged or oversized body
    // still comes back if the header itself passes.
    const Result<QByteArray> bytes = readFileHead(path, kDbsiHeaderSize);
    if (!bytes)
        return refuse(kTextCannotOpen);
    return parseHeader(*bytes, refuse);
}

QList<qint32> revenueVariantCounts(const DbsiDatabase &db)
{
    QList<qint32> counts;
    // Non-type-4 databases give an empty list, and a supplement shaped by it must then be a bare
    // header with no bytes after it.
    if (db.Header.TaskType != 4)
        return counts;
    counts.reserve(db.Type4Records.size());
    for (const DbsiType4Record &x : db.Type4Records)
        counts.append(x.RevenueVariantCount);
    return counts;
}

KindCounts countRecordsByKind(const DbsiDatabase &db)
{
    KindCounts counts{};
    // Kind 0 is not counted; kinds 1 to 5 go to slots 0 to 4.
    for (const DbsiDistribution &d : db.Distributions)
        if (d.Kind >= 1 && d.Kind <= 5)
            ++counts[d.Kind - 1];
    return counts;
}

Result<DbsiSupplement> parseDbsiSupplementFile(const QByteArray &bytes, const QList<qint32> &variantCounts,
                                               const ShellTables &shell, const QString &fileName)
{
    const Refusal refuse(shell, fileName);
    if (bytes.size() < kDbsiSupplementHeaderSize)
        return refuse(kTextTooShort);
    // More counts than a database can have means the supplement cannot belong to it.
    if (variantCounts.size() > kDbsiMaxRecords)
        return refuse(kTextSupplementMismatch);
    ByteReader r(bytes);
    DbsiSupplement sup;
    readSupplementHeader(r, sup.Header);
    qint64 slotCount = 0;
    // The counts come from the database, not from this file, so a bad count is treated as a
    // mismatch rather than damage.
    for (qint32 n : variantCounts) {
        if (n < 0 || n > kMaxRevenueVariants)
            return refuse(kTextSupplementMismatch);
        slotCount += n;
    }
    // Each point count is a 4-byte integer. Shape [2,1] means three counts, 12 bytes, must be
    // present right after the header.
    if (!r.has(slotCount * 4))
        return refuse(kTextSupplementMismatch);
    QList<QList<qint32>> counts;
    counts.reserve(variantCounts.size());
    qint64 points = 0;
    // Counts are read record by record, variant by variant, and every one is checked before any
    // point is read.
    for (qint32 n : variantCounts) {
        QList<qint32> rec(n);
        for (qint32 &c : rec) {
            c = r.int32();
            // A count out of range is what a supplement of another shape shows.
            if (!validPointCount(c))
                return refuse(kTextSupplementMismatch);
            points += c;
        }
        counts.append(rec);
    }
    // Equality is required: counts 3, 0 and 2 leave exactly 5 * kTablePointSize bytes, and a
    // single byte more or less is a mismatch.
    if (r.remaining() != points * kTablePointSize)
        return refuse(kTextSupplementMismatch);
    sup.SaleTimePoints.reserve(counts.size());
    for (const QList<qint32> &rec : std::as_const(counts)) {
        QList<QList<TablePoint>> lists;
        lists.reserve(rec.size());
        for (qint32 c : rec) {
            QList<TablePoint> pts(c);
            for (TablePoint &p : pts) {
                p = readPoint(r);
                if (!isFiniteValue(p.Argument) || !isFiniteValue(p.Value))
                    return refuse(ValueFault{QStringLiteral("TablePoint"), sup.SaleTimePoints.size() + 1});
            }
            lists.append(pts);
        }
        sup.SaleTimePoints.append(lists);
    }
    if (!r.ok())
        return refuse(kTextSupplementMismatch);
    return sup;
}

std::optional<DbsiSupplementHeader> readDbsiSupplementHeaderFile(const QString &path)
{
    // No shell texts are used here: an unreadable or too short file simply gives no header.
    const Result<QByteArray> head = readFileHead(path, kDbsiSupplementHeaderSize);
    if (!head || head->size() < kDbsiSupplementHeaderSize)
        return std::nullopt;
    ByteReader r(*head);
    DbsiSupplementHeader h;
    readSupplementHeader(r, h);
    return h;
}

Result<DbsiSupplement> readDbsiSupplementShaped(const QString &fileStem, const QList<qint32> &variantCounts,
                                                const ShellTables &shell)
{
    const QString path = resolveNoCase(fileStem + QStringLiteral(".dat"));
    const Result<QByteArray> bytes = readDbsiImage(path, shell);
    if (!bytes)
        return bytes.failure();
    return parseDbsiSupplementFile(*bytes, variantCounts, shell, QFileInfo(path).fileName());
}

Result<DbsiSupplement> ReadDbsiSupplementFile(const QString &fileStem, DbsiDatabase &db, const ShellTables &shell)
{
    // The shape comes from the database, so the supplement must have one point count per revenue
    // variant of each record.
    Result<DbsiSupplement> sup = readDbsiSupplementShaped(fileStem, revenueVariantCounts(db), shell);
    if (!sup)
        return sup;
    const auto &points = sup->SaleTimePoints;
    // The loops stop at the shorter of the two lists on both levels, so a size mismatch leaves the
    // extra variants' PointCount unchanged.
    for (qsizetype r = 0; r < points.size() && r < db.RevenueVariants.size(); ++r) {
        auto &variants = db.RevenueVariants[r];
        for (qsizetype v = 0; v < variants.size() && v < points[r].size(); ++v)
            variants[v].PointCount = qint32(points[r][v].size());
    }
    return sup;
}

// ---- writing ---------------------------------------------------------------

qsizetype keptRowCount(const DbsiDatabase &db, const DbsiDeleteMarks &marks)
{
    // Uses rowCount, so the TaskType decides which list is counted.
    const qsizetype rows = db.rowCount();
    qsizetype kept = 0;
    for (qsizetype i = 0; i < rows; ++i)
        if (!marked(marks, i))
            ++kept;
    return kept;
}

QByteArray buildDbsiFile(const DbsiDatabase &db, const DbsiDeleteMarks &marks)
{
    ByteWriter w;
    const qsizetype rows = db.rowCount();
    // The header is written with the kept count, so a reader sees only the rows that survive the
    // marks.
    writeHeader(w, db.Header, qint32(keptRowCount(db, marks)));
    const auto kept = [&](qsizetype i) { return !marked(marks, i); };
    switch (db.Header.TaskType) {
    case 1:
    case 2:
    case 5:
    case 6:
        // Types 1, 2, 5 and 6 have no tables, so each record is written with point count 0.
        for (qsizetype i = 0; i < rows; ++i)
            if (kept(i))
                writeRecord(w, db.Records[i], 0);
        if (db.Header.TaskType == 2 || db.Header.TaskType == 5) {
            for (qsizetype i = 0; i < rows; ++i) {
                if (!kept(i))
                    continue;
                const DbsiDistribution *d = at(db.Distributions, i);
                // A row without a distribution gets a default-built one, so the distribution block
                // always has one entry per kept record.
                writeDistribution(w, d ? *d : DbsiDistribution{});
            }
        }
        break;
    case 3:
        for (qsizetype i = 0; i < rows; ++i) {
            if (!kept(i))
                continue;
            const auto *pv = at(db.PurchaseVariants, i);
            const auto *sv = at(db.SaleVariants, i);
            // The counts written come from the list sizes. A missing list writes 0, which
            // parseDbsiFile would refuse as out of range.
            writeType3(w, db.Type3Records[i], pv ? qint32(pv->size()) : 0, sv ? qint32(sv->size()) : 0);
        }
        // The variant blocks skip the same marked rows as the records, which keeps each list
        // aligned with its record.
        for (qsizetype i = 0; i < rows; ++i) {
            if (const auto *pv = at(db.PurchaseVariants, i); kept(i) && pv) {
                for (const PurchaseVariant &v : *pv) {
                    w.int32(v.MinLot);
                    w.int32(v.MaxLot);
                    w.real(v.UnitCost);
                }
            }
        }
        for (qsizetype i = 0; i < rows; ++i) {
            if (const auto *sv = at(db.SaleVariants, i); kept(i) && sv) {
                for (const SaleVariant &v : *sv) {
                    w.real(v.RetailPrice);
                    w.real(v.RequestIntensity);
                }
            }
        }
        break;
    case 4:
        // Each record's variant count is taken from its list, and the prices follow in the same
        // row order.
        for (qsizetype i = 0; i < rows; ++i) {
            if (!kept(i))
                continue;
            const auto *rv = at(db.RevenueVariants, i);
            writeType4(w, db.Type4Records[i], rv ? qint32(rv->size()) : 0);
        }
        for (qsizetype i = 0; i < rows; ++i) {
            if (const auto *rv = at(db.RevenueVariants, i); kept(i) && rv) {
                for (const RevenueVariant &v : *rv)
                    w.real(v.SalePrice);
            }
        }
        break;
    case 7:
        for (qsizetype i = 0; i < rows; ++i) {
            if (!kept(i))
                continue;
            const auto *tp = at(db.TablePoints, i);
            // The point count stored in the record is the real table size, not the TablePointCount
            // read earlier.
            writeRecord(w, db.Records[i], tp ? qint32(tp->size()) : 0);
        }
        for (qsizetype i = 0; i < rows; ++i) {
            if (const auto *tp = at(db.TablePoints, i); kept(i) && tp) {
                for (const TablePoint &p : *tp)
                    writePoint(w, p);
            }
        }
        break;
    // An unknown TaskType writes a header with no body.
    default:
        break;
    }
    return w.data();
}

QByteArray buildDbsiSupplementFile(const DbsiSupplement &sup, const QList<qint32> &variantCounts,
                                   const DbsiDeleteMarks &marks)
{
    ByteWriter w;
    writeSupplementHeader(w, sup.Header);
    // Returns null when either the record or the variant is missing, so the caller writes a count
    // of 0 and no points.
    const auto points = [&](qsizetype r, qsizetype v) -> const QList<TablePoint> * {
        const auto *rec = at(sup.SaleTimePoints, r);
        return rec ? at(*rec, v) : nullptr;
    };
    // The shape, not the supplement, decides how many counts are written, so the file matches the
    // database it is written with.
    for (qsizetype r = 0; r < variantCounts.size(); ++r) {
        if (marked(marks, r))
            continue;
        for (qsizetype v = 0; v < variantCounts[r]; ++v) {
            const auto *pts = points(r, v);
            // The count block comes first for every kept row; the point block follows, in the same
            // order, in the loop below.
            w.int32(pts ? qint32(pts->size()) : 0);
        }
    }
    // Marked rows are skipped here exactly as in the count loop, so each point list lines up with
    // its count.
    for (qsizetype r = 0; r < variantCounts.size(); ++r) {
        if (marked(marks, r))
            continue;
        for (qsizetype v = 0; v < variantCounts[r]; ++v) {
            if (const auto *pts = points(r, v)) {
                for (const TablePoint &p : *pts)
                    writePoint(w, p);
            }
        }
    }
    return w.data();
}

QString dbsiDateText()
{
    // The system locale's short date is cut to the slot width, the same cut the writers apply.
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).left(kDbsiDateChars);
}

namespace {

// The shape of a type-4 database's supplements: the sizes of its revenue
// variant lists, row by row (marked rows included).
QList<qint32> supplementShape(const DbsiDatabase &db)
{
    QList<qint32> counts;
    const qsizetype rows = db.rowCount();
    counts.reserve(rows);
    for (qsizetype i = 0; i < rows; ++i) {
        const auto *rv = at(db.RevenueVariants, i);
        // A row without a variant list counts 0 variants, so it takes no slots in the supplement.
        counts.append(rv ? qint32(rv->size()) : 0);
    }
    return counts;
}

// Nothing is written that the supplement's reader would refuse: every point finite.
Status checkSupplementPoints(const DbsiSupplement &sup, const QString &path)
{
    // The record number counts every row, marked ones included, since the check runs before the
    // marks are applied.
    for (qsizetype i = 0; i < sup.SaleTimePoints.size(); ++i)
        for (const QList<TablePoint> &points : sup.SaleTimePoints[i])
            for (const TablePoint &p : points)
                if (!isFiniteValue(p.Argument) || !isFiniteValue(p.Value))
                    return fail(QStringLiteral("%1: a value the supplement file cannot hold (TablePoint, record %2); "
                                               "nothing was written")
                                    .arg(QFileInfo(path).fileName())
                                    .arg(i + 1));
    return {};
}

} // namespace

Status WriteDbsiFile(const QString &programDir, const QString &languageSuffix, DbsiDatabase &db,
                     const DbsiDeleteMarks &marks, const QString &creationDate, DbsiSupplement *sup,
                     const QString &supplementCipherText, QString *cipher)
{
    // The cipher is handed back even when the write fails later on.
    const QString dbCipher = dbsiCipher(db.Header);
    if (cipher)
        *cipher = dbCipher;
    // The folder is created first, because both files go into it.
    QDir().mkpath(dbsiFolder(programDir));
    DbsiDatabase toWrite = db; // shares the arrays; only the header differs
    // Only the copy gets the new date; db keeps its old date until the save succeeds.
    toWrite.Header.CreationDate = creationDate.left(kDbsiDateChars);
    QList<PendingFile> files;
    // The path goes through the case-insensitive lookup, so an existing file in another case is
    // the one replaced.
    files.append({resolveNoCase(dbsiFileStem(programDir, dbCipher, languageSuffix) + QStringLiteral(".dat")),
                  buildDbsiFile(toWrite, marks)});
    // Nothing is written that the reader would refuse.
    if (!parseDbsiFile(files.first().bytes, ShellTables{})) {
        // When the re-parse fails, the value checks are run again only to name the field. A
        // structural refusal, such as a zero variant count, finds no value fault and is reported
        // as "?" with record 0.
        const std::optional<ValueFault> fault = checkValues(toWrite);
        return fail(QStringLiteral("%1: a value the database file cannot hold (%2, record %3); nothing was written")
                        .arg(QFileInfo(files.first().path).fileName(), fault ? fault->field : QStringLiteral("?"))
                        .arg(fault ? fault->record : 0));
    }
    // The supplement is copied too, so the caller's supplement changes only after a successful
    // save.
    DbsiSupplement supToWrite;
    if (sup) {
        supToWrite = *sup;
        supToWrite.Header.CreationDate = creationDate.left(kDbsiDateChars);
        // The supplement is shaped by db's revenue lists and thinned by the same marks as the
        // database, so the two files stay in step.
        files.append({resolveNoCase(supplementFileStem(programDir, supplementCipherText, languageSuffix)
                                    + QStringLiteral(".dat")),
                      buildDbsiSupplementFile(supToWrite, supplementShape(db), marks)});
        // A supplement with a non-finite point stops everything before any file is saved.
        if (Status points = checkSupplementPoints(supToWrite, files.last().path); !points)
            return points;
    }
    // Both files are handed over in one call, the database first.
    if (Status saved = saveFilesTogether(files); !saved)
        return saved;
    // The caller's objects are updated only after the save. The row lists in db keep their marked
    // rows; only the count in the header changes.
    db.Header.CreationDate = toWrite.Header.CreationDate;
    // RecordCount now counts the kept rows only, matching the file just written.
    db.Header.RecordCount = qint32(keptRowCount(db, marks));
    if (sup)
        sup->Header.CreationDate = supToWrite.Header.CreationDate;
    return {};
}

Status WriteDbsiSupplementFile(const QString &programDir, const QString &languageSuffix,
                               const DbsiDatabase &db, const DbsiDeleteMarks &marks, DbsiSupplement &sup,
                               const QString &supplementCipherText, const QString &creationDate)
{
    // Saves the supplement alone, shaped and thinned by db and marks as in WriteDbsiFile.
    QDir().mkpath(dbsiFolder(programDir));
    DbsiSupplement toWrite = sup;
    toWrite.Header.CreationDate = creationDate.left(kDbsiDateChars);
    const QString path =
        resolveNoCase(supplementFileStem(programDir, supplementCipherText, languageSuffix) + QStringLiteral(".dat"));
    // The points are checked before anything is written, so a supplement with a non-finite point
    // leaves the file as it was.
    if (Status points = checkSupplementPoints(toWrite, path); !points)
        return points;
    // The save goes through saveFileAtomically, so the file on disk is replaced in a single step.
    Status saved = saveFileAtomically(path, buildDbsiSupplementFile(toWrite, supplementShape(db), marks));
    // The caller's supplement gets the new date only when the save succeeded.
    if (saved)
        sup.Header.CreationDate = toWrite.Header.CreationDate;
    return saved;
}
