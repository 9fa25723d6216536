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

DbsiReadResult fault(DbsiFault f)
{
    return DbsiReadResult{f, {}};
}

bool validPointCount(qint32 n)
{
    return n == 0 || (n >= 2 && n <= kMaxTablePoints);
}

// ---- header and records ----------------------------------------------------

void readHeader(ByteReader &r, DbsiHeader &h)
{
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
    writeSlot(w, h.CreationDate.left(kDbsiDateChars), kDbsiDateChars);
    w.zeros(7);
}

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
DbsiFault checkHeader(const DbsiHeader &h)
{
    if (h.TaskType < 1 || h.TaskType > 7)
        return DbsiFault::UnknownTaskType;
    if (h.DbsiKind != 0 && h.DbsiKind != 1)
        return DbsiFault::UnknownKind;
    if (h.RecordCount < 0 || h.RecordCount > kDbsiMaxRecords)
        return DbsiFault::CountOutOfRange;
    return DbsiFault::None;
}

// The first value of a parsed database outside what the program writes.
struct ValueFault {
    QString field;
    qint64 record = 0;
};

bool isFiniteValue(double v) { return std::isfinite(v); }

std::optional<ValueFault> checkValues(const DbsiDatabase &db)
{
    const DbsiHeader &h = db.Header;
    if (h.LocalizationMode < 0 || h.LocalizationMode > 12)
        return ValueFault{QStringLiteral("LocalizationMode"), 0};
    if (!isFiniteValue(h.ThresholdRatio))
        return ValueFault{QStringLiteral("ThresholdRatio"), 0};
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
        for (const TablePoint &p : db.TablePoints.value(i))
            if (!isFiniteValue(p.Argument) || !isFiniteValue(p.Value))
                return ValueFault{QStringLiteral("TablePoint"), i + 1};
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

DbsiReadResult valueFault(const ValueFault &v)
{
    DbsiReadResult res{DbsiFault::ValueOutOfRange, {}};
    res.field = v.field;
    res.record = v.record;
    return res;
}

// Compares what is left with what the counts require.
DbsiFault checkRest(const ByteReader &r, qint64 needed)
{
    if (r.remaining() < needed)
        return DbsiFault::TooShort;
    if (r.remaining() > needed)
        return DbsiFault::TrailingBytes;
    return DbsiFault::None;
}

template <typename T>
const T *at(const QList<T> &list, qsizetype i)
{
    return i >= 0 && i < list.size() ? &list[i] : nullptr;
}

bool marked(const DbsiDeleteMarks &marks, qsizetype row)
{
    return row < marks.size() && marks[row];
}

// Names compare without regard to letter case: a path whose file exists only
// in another case names that file.
QString resolveNoCase(const QString &path)
{
    if (QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    const QString found = findFileNoCase(info.path(), info.fileName());
    return found.isEmpty() ? path : info.path() + QLatin1Char('/') + found;
}

std::optional<QByteArray> readDbsiImage(const QString &givenPath, DbsiReadResult &res)
{
    const QString path = resolveNoCase(givenPath);
    res.fileName = QFileInfo(path).fileName();
    const QFileInfo info(path);
    if (!info.isFile()) {
        res.fault = DbsiFault::CannotOpen;
        return std::nullopt;
    }
    if (info.size() > kMaxDbsiFileBytes) {
        res.fault = DbsiFault::TrailingBytes;
        return std::nullopt;
    }
    auto bytes = readWholeFile(path, kMaxDbsiFileBytes);
    if (!bytes) {
        res.fault = DbsiFault::CannotOpen;
        return std::nullopt;
    }
    return std::move(bytes).value();
}

} // namespace

qsizetype DbsiDatabase::rowCount() const
{
    switch (Header.TaskType) {
    case 3:
        return Type3Records.size();
    case 4:
        return Type4Records.size();
    default:
        return Records.size();
    }
}

QString DbsiReadResult::message(const ShellTables &shell) const
{
    int reason = 0;
    switch (fault) {
    case DbsiFault::None:
        return {};
    case DbsiFault::CannotOpen: reason = 1151; break;
    case DbsiFault::TooShort: reason = 1152; break;
    case DbsiFault::UnknownTaskType: reason = 1153; break;
    case DbsiFault::UnknownKind: reason = 1157; break;
    case DbsiFault::CountOutOfRange: reason = 1154; break;
    case DbsiFault::TrailingBytes: reason = 1155; break;
    case DbsiFault::SupplementMismatch: reason = 1156; break;
    case DbsiFault::ValueOutOfRange: reason = 1350; break;
    }
    QString text = shell.text(249);
    if (!fileName.isEmpty())
        text += QStringLiteral(" \"") + fileName + QLatin1Char('"');
    if (fault == DbsiFault::ValueOutOfRange) {
        QString where = field;
        if (record > 0)
            where += QStringLiteral(", ") + shell.text(1351) + QLatin1Char(' ') + QString::number(record);
        return text + QLatin1Char(' ') + shell.text(1350) + QStringLiteral(" (") + where + QStringLiteral("): ")
               + shell.text(1352) + QLatin1Char('.');
    }
    return text + QLatin1Char(' ') + shell.text(reason) + QLatin1Char('.');
}

// ---- reading ---------------------------------------------------------------

DbsiReadResult parseDbsiHeader(const QByteArray &bytes, DbsiHeader &out)
{
    if (bytes.size() < kDbsiHeaderSize)
        return fault(DbsiFault::TooShort);
    ByteReader r(bytes);
    DbsiHeader h;
    readHeader(r, h);
    if (const DbsiFault f = checkHeader(h); f != DbsiFault::None)
        return fault(f);
    out = h;
    return {};
}

DbsiReadResult parseDbsiFile(const QByteArray &bytes, DbsiDatabase &out)
{
    DbsiDatabase db;
    if (auto res = parseDbsiHeader(bytes, db.Header); !res.ok())
        return res;
    ByteReader r(bytes);
    r.seek(kDbsiHeaderSize);
    const qint64 m = db.Header.RecordCount;
    DbsiFault f = DbsiFault::None;
    switch (db.Header.TaskType) {
    case 1:
    case 6:
        if ((f = checkRest(r, m * kDbsiRecordSize)) != DbsiFault::None)
            return fault(f);
        db.Records.reserve(m);
        for (qint64 i = 0; i < m; ++i)
            db.Records.append(readRecord(r));
        break;
    case 2:
    case 5:
        if ((f = checkRest(r, m * (kDbsiRecordSize + kDbsiDistributionSize))) != DbsiFault::None)
            return fault(f);
        db.Records.reserve(m);
        db.Distributions.reserve(m);
        for (qint64 i = 0; i < m; ++i)
            db.Records.append(readRecord(r));
        for (qint64 i = 0; i < m; ++i)
            db.Distributions.append(readDistribution(r));
        break;
    case 3: {
        if (!r.has(m * kDbsiType3RecordSize))
            return fault(DbsiFault::TooShort);
        qint64 variants = 0;
        db.Type3Records.reserve(m);
        for (qint64 i = 0; i < m; ++i) {
            DbsiType3Record x = readType3(r);
            if (x.PurchaseVariantCount < 1 || x.PurchaseVariantCount > kMaxPurchaseVariants
                || x.SaleVariantCount < 1 || x.SaleVariantCount > kMaxSaleVariants)
                return fault(DbsiFault::CountOutOfRange);
            variants += x.PurchaseVariantCount + x.SaleVariantCount;
            db.Type3Records.append(x);
        }
        if ((f = checkRest(r, variants * kPurchaseVariantSize)) != DbsiFault::None)
            return fault(f);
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
            return fault(DbsiFault::TooShort);
        qint64 variants = 0;
        db.Type4Records.reserve(m);
        for (qint64 i = 0; i < m; ++i) {
            DbsiType4Record x = readType4(r);
            if (x.RevenueVariantCount < 1 || x.RevenueVariantCount > kMaxRevenueVariants)
                return fault(DbsiFault::CountOutOfRange);
            variants += x.RevenueVariantCount;
            db.Type4Records.append(x);
        }
        if ((f = checkRest(r, variants * kRevenueVariantFileSize)) != DbsiFault::None)
            return fault(f);
        for (const DbsiType4Record &x : std::as_const(db.Type4Records)) {
            QList<RevenueVariant> list(x.RevenueVariantCount);
            for (RevenueVariant &v : list)
                v.SalePrice = r.real();
            db.RevenueVariants.append(list);
        }
        break;
    }
    case 7: {
        if (!r.has(m * kDbsiRecordSize))
            return fault(DbsiFault::TooShort);
        qint64 points = 0;
        db.Records.reserve(m);
        for (qint64 i = 0; i < m; ++i) {
            DbsiRecord x = readRecord(r);
            if (!validPointCount(x.TablePointCount))
                return fault(DbsiFault::CountOutOfRange);
            points += x.TablePointCount;
            db.Records.append(x);
        }
        if ((f = checkRest(r, points * kTablePointSize)) != DbsiFault::None)
            return fault(f);
        for (const DbsiRecord &x : std::as_const(db.Records)) {
            QList<TablePoint> list(x.TablePointCount);
            for (TablePoint &p : list)
                p = readPoint(r);
            db.TablePoints.append(list);
        }
        break;
    }
    }
    if (!r.ok())
        return fault(DbsiFault::TooShort);
    if (const auto v = checkValues(db))
        return valueFault(*v);
    out = std::move(db);
    return {};
}

DbsiReadResult ReadDbsiFile(const QString &fileStem, DbsiDatabase &out)
{
    DbsiReadResult res;
    const auto bytes = readDbsiImage(fileStem + QStringLiteral(".dat"), res);
    if (!bytes)
        return res;
    DbsiReadResult parsed = parseDbsiFile(*bytes, out);
    parsed.fileName = res.fileName;
    return parsed;
}

DbsiReadResult readDbsiHeaderFile(const QString &givenPath, DbsiHeader &out)
{
    const QString path = resolveNoCase(givenPath);
    DbsiReadResult res;
    res.fileName = QFileInfo(path).fileName();
    if (!QFileInfo(path).isFile()) {
        res.fault = DbsiFault::CannotOpen;
        return res;
    }
    const auto bytes = readFileHead(path, kDbsiHeaderSize);
    if (!bytes) {
        res.fault = DbsiFault::CannotOpen;
        return res;
    }
    res.fault = parseDbsiHeader(*bytes, out).fault;
    return res;
}

QList<qint32> revenueVariantCounts(const DbsiDatabase &db)
{
    QList<qint32> counts;
    if (db.Header.TaskType != 4)
        return counts;
    counts.reserve(db.Type4Records.size());
    for (const DbsiType4Record &x : db.Type4Records)
        counts.append(x.RevenueVariantCount);
    return counts;
}

DbsiReadResult parseDbsiSupplementFile(const QByteArray &bytes, const QList<qint32> &variantCounts,
                                       DbsiSupplement &out)
{
    if (bytes.size() < kDbsiSupplementHeaderSize)
        return fault(DbsiFault::TooShort);
    if (variantCounts.size() > kDbsiMaxRecords)
        return fault(DbsiFault::SupplementMismatch);
    ByteReader r(bytes);
    DbsiSupplement sup;
    readSupplementHeader(r, sup.Header);
    qint64 slotCount = 0;
    for (qint32 n : variantCounts) {
        if (n < 0 || n > kMaxRevenueVariants)
            return fault(DbsiFault::SupplementMismatch);
        slotCount += n;
    }
    if (!r.has(slotCount * 4))
        return fault(DbsiFault::SupplementMismatch);
    QList<QList<qint32>> counts;
    counts.reserve(variantCounts.size());
    qint64 points = 0;
    for (qint32 n : variantCounts) {
        QList<qint32> rec(n);
        for (qint32 &c : rec) {
            c = r.int32();
            // A count out of range is what a supplement of another shape shows.
            if (!validPointCount(c))
                return fault(DbsiFault::SupplementMismatch);
            points += c;
        }
        counts.append(rec);
    }
    if (r.remaining() != points * kTablePointSize)
        return fault(DbsiFault::SupplementMismatch);
    sup.SaleTimePoints.reserve(counts.size());
    for (const QList<qint32> &rec : std::as_const(counts)) {
        QList<QList<TablePoint>> lists;
        lists.reserve(rec.size());
        for (qint32 c : rec) {
            QList<TablePoint> pts(c);
            for (TablePoint &p : pts) {
                p = readPoint(r);
                if (!isFiniteValue(p.Argument) || !isFiniteValue(p.Value))
                    return valueFault({QStringLiteral("TablePoint"), sup.SaleTimePoints.size() + 1});
            }
            lists.append(pts);
        }
        sup.SaleTimePoints.append(lists);
    }
    if (!r.ok())
        return fault(DbsiFault::SupplementMismatch);
    out = std::move(sup);
    return {};
}

DbsiReadResult readDbsiSupplementShaped(const QString &fileStem, const QList<qint32> &variantCounts,
                                        DbsiSupplement &out)
{
    DbsiReadResult res;
    const auto bytes = readDbsiImage(fileStem + QStringLiteral(".dat"), res);
    if (!bytes)
        return res;
    res.fault = parseDbsiSupplementFile(*bytes, variantCounts, out).fault;
    return res;
}

DbsiReadResult ReadDbsiSupplementFile(const QString &fileStem, DbsiDatabase &db, DbsiSupplement &out)
{
    DbsiSupplement sup;
    DbsiReadResult res = readDbsiSupplementShaped(fileStem, revenueVariantCounts(db), sup);
    if (!res.ok())
        return res;
    for (qsizetype r = 0; r < sup.SaleTimePoints.size() && r < db.RevenueVariants.size(); ++r) {
        auto &variants = db.RevenueVariants[r];
        for (qsizetype v = 0; v < variants.size() && v < sup.SaleTimePoints[r].size(); ++v)
            variants[v].PointCount = qint32(sup.SaleTimePoints[r][v].size());
    }
    out = std::move(sup);
    return res;
}

// ---- writing ---------------------------------------------------------------

qsizetype keptRowCount(const DbsiDatabase &db, const DbsiDeleteMarks &marks)
{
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
    writeHeader(w, db.Header, qint32(keptRowCount(db, marks)));
    const auto kept = [&](qsizetype i) { return !marked(marks, i); };
    switch (db.Header.TaskType) {
    case 1:
    case 2:
    case 5:
    case 6:
        for (qsizetype i = 0; i < rows; ++i)
            if (kept(i))
                writeRecord(w, db.Records[i], 0);
        if (db.Header.TaskType == 2 || db.Header.TaskType == 5) {
            for (qsizetype i = 0; i < rows; ++i) {
                if (!kept(i))
                    continue;
                const DbsiDistribution *d = at(db.Distributions, i);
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
            writeType3(w, db.Type3Records[i], pv ? qint32(pv->size()) : 0, sv ? qint32(sv->size()) : 0);
        }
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
            writeRecord(w, db.Records[i], tp ? qint32(tp->size()) : 0);
        }
        for (qsizetype i = 0; i < rows; ++i) {
            if (const auto *tp = at(db.TablePoints, i); kept(i) && tp) {
                for (const TablePoint &p : *tp)
                    writePoint(w, p);
            }
        }
        break;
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
    const auto points = [&](qsizetype r, qsizetype v) -> const QList<TablePoint> * {
        const auto *rec = at(sup.SaleTimePoints, r);
        return rec ? at(*rec, v) : nullptr;
    };
    for (qsizetype r = 0; r < variantCounts.size(); ++r) {
        if (marked(marks, r))
            continue;
        for (qsizetype v = 0; v < variantCounts[r]; ++v) {
            const auto *pts = points(r, v);
            w.int32(pts ? qint32(pts->size()) : 0);
        }
    }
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
        counts.append(rv ? qint32(rv->size()) : 0);
    }
    return counts;
}

} // namespace

QString WriteDbsiFile(const QString &programDir, const QString &languageSuffix, DbsiDatabase &db,
                      const DbsiDeleteMarks &marks, const QString &creationDate, DbsiSupplement *sup,
                      const QString &supplementCipherText, QString *cipher)
{
    const QString dbCipher = dbsiCipher(db.Header);
    if (cipher)
        *cipher = dbCipher;
    QDir().mkpath(dbsiFolder(programDir));
    DbsiDatabase toWrite = db; // shares the arrays; only the header differs
    toWrite.Header.CreationDate = creationDate.left(kDbsiDateChars);
    QList<PendingFile> files;
    files.append({resolveNoCase(dbsiFileStem(programDir, dbCipher, languageSuffix) + QStringLiteral(".dat")),
                  buildDbsiFile(toWrite, marks)});
    DbsiSupplement supToWrite;
    if (sup) {
        supToWrite = *sup;
        supToWrite.Header.CreationDate = creationDate.left(kDbsiDateChars);
        files.append({resolveNoCase(supplementFileStem(programDir, supplementCipherText, languageSuffix)
                                    + QStringLiteral(".dat")),
                      buildDbsiSupplementFile(supToWrite, supplementShape(db), marks)});
    }
    if (const Status saved = saveFilesTogether(files); !saved)
        return saved.message();
    db.Header.CreationDate = toWrite.Header.CreationDate;
    db.Header.RecordCount = qint32(keptRowCount(db, marks));
    if (sup)
        sup->Header.CreationDate = supToWrite.Header.CreationDate;
    return {};
}

QString WriteDbsiSupplementFile(const QString &programDir, const QString &languageSuffix,
                                const DbsiDatabase &db, const DbsiDeleteMarks &marks, DbsiSupplement &sup,
                                const QString &supplementCipherText, const QString &creationDate)
{
    QDir().mkpath(dbsiFolder(programDir));
    DbsiSupplement toWrite = sup;
    toWrite.Header.CreationDate = creationDate.left(kDbsiDateChars);
    const Status saved = saveFileAtomically(
        resolveNoCase(supplementFileStem(programDir, supplementCipherText, languageSuffix) + QStringLiteral(".dat")),
        buildDbsiSupplementFile(toWrite, supplementShape(db), marks));
    if (saved)
        sup.Header.CreationDate = toWrite.Header.CreationDate;
    return saved.message();
}
