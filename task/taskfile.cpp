/*
 * Encodes and decodes the task file, and answers which blocks and option values each task type
 * 1..7 carries. writeHeader and readHeader walk the same fields with the same pads, so a header
 * change must go into both at the same offset. decodeTaskFile reads the header, checks the type
 * and counts, and compares the file length with taskFileSize before it reads any body record; it
 * then runs taskValueOutOfRange unless the caller asked for unchecked values. The option-rule
 * table and the payback helpers judge or derive header values without touching files. The path and
 * file readers wrap the codec for the Data folder.
 */
#include "task/taskfile.h"

#include "dbsi/dbsinames.h"
#include "frame/binio.h"
#include "frame/fileio.h"
#include "frame/paths.h"
#include "frame/protocolfile.h"
#include "frame/textslot.h"

#include <cmath>
#include <utility>

bool taskHasRiskLimits(qint32 taskType)
{
    return taskType == 2 || taskType == 5;
}

bool taskUsesSelectionsEx(qint32 taskType)
{
    return taskType == 3 || taskType == 4;
}

bool taskHasPaybackIncomes(qint32 taskType)
{
    return taskType == 7;
}

// Sums the blocks in layout order, e.g. type 2 with h 3 and N 10 gives 248 + 16·3 + 32 + 8·3 +
// 12·10 = 472 bytes. The qint64 parameters keep the products of 32-bit counts from overflowing.
qint64 taskFileSize(qint32 taskType, qint64 variantCount, qint64 typeCount)
{
    // -1 can never equal a data size, so a length comparison against it always fails.
    if (taskType < 1 || taskType > 7 || variantCount < 0 || typeCount < 0)
        return -1;
    qint64 size = kTaskFileHeaderSize + kInvestmentVariantSize * variantCount;
    if (taskHasRiskLimits(taskType))
        size += kRiskLimitBlockSize + 8 * variantCount;
    // Each type is charged exactly one of the two selection record sizes, never both.
    size += (taskUsesSelectionsEx(taskType) ? kTypeSelectionExSize : kTypeSelectionSize) * typeCount;
    if (taskHasPaybackIncomes(taskType))
        size += 8 * typeCount;
    return size;
}

namespace {

// The values an option field takes: low to high.
struct OptionValues {
    // An inclusive range of allowed values; kNotApplied {-1, -1} lets the field hold only -1.
    qint32 low, high;
};

constexpr int kOptionFieldCount = 7;
// Names used in breach messages; their order must match the values array in optionRuleBreach and
// the columns of kOptionRule.
constexpr const char *kOptionFields[kOptionFieldCount] = {
    "Objective", "VariableYield", "ExploitationVariant", "SaleMode", "SaleTermAccounting", "UnitsPerRequest",
    "PaybackVariant"};

// The option rule: per task type the values of each option field, in the
// order of kOptionFields.
constexpr OptionValues kNotApplied{-1, -1};
// Row t - 1 holds task type t. For example type 3 takes Objective 1, VariableYield 1,
// ExploitationVariant -1, SaleMode 2, SaleTermAccounting 1 or 2, UnitsPerRequest 1 and
// PaybackVariant 0 to 2.
constexpr OptionValues kOptionRule[7][kOptionFieldCount] = {
    {{1, 1}, {0, 0}, kNotApplied, kNotApplied, kNotApplied, kNotApplied, kNotApplied},
    {{1, 1}, {1, 1}, kNotApplied, {1, 1}, kNotApplied, kNotApplied, kNotApplied},
    {{1, 1}, {1, 1}, kNotApplied, {2, 2}, {1, 2}, {1, 1}, {0, 2}},
    {{1, 1}, {1, 1}, kNotApplied, {2, 2}, {1, 2}, {2, 2}, {0, 2}},
    {{2, 2}, {1, 1}, {3, 3}, kNotApplied, kNotApplied, kNotApplied, kNotApplied},
    {{2, 2}, {0, 0}, {0, 0}, kNotApplied, kNotApplied, kNotApplied, kNotApplied},
    {{2, 2}, {0, 0}, {1, 2}, kNotApplied, kNotApplied, kNotApplied, kNotApplied},
};

// Renders a range for messages: {2, 2} gives "2", {1, 2} gives "1 or 2", {0, 2} gives "0 to 2",
// and kNotApplied gives "-1".
QString valuesText(OptionValues v)
{
    if (v.low == v.high)
        return QString::number(v.low);
    return QStringLiteral("%1 %2 %3").arg(v.low).arg(QLatin1String(v.high == v.low + 1 ? "or" : "to")).arg(v.high);
}

} // namespace

QString optionRuleBreach(const TaskHeader &h)
{
    // The type is checked first because it indexes a row of kOptionRule.
    if (h.TaskType < 1 || h.TaskType > 7)
        return QStringLiteral("task type %1 is not 1 to 7").arg(h.TaskType);
    const qint32 values[kOptionFieldCount] = {h.Objective,       h.VariableYield,     h.ExploitationVariant,
                                              h.SaleMode,        h.SaleTermAccounting, h.UnitsPerRequest,
                                              h.PaybackVariant};
    // Stops at the first field out of range in kOptionFields order, so a header breaking several
    // fields reports only one.
    for (int f = 0; f < kOptionFieldCount; ++f) {
        const OptionValues allowed = kOptionRule[h.TaskType - 1][f];
        if (values[f] < allowed.low || values[f] > allowed.high)
            return QStringLiteral("%1 %2 is not %3 in a task of type %4")
                .arg(QLatin1String(kOptionFields[f]))
                .arg(values[f])
                .arg(valuesText(allowed))
                .arg(h.TaskType);
    }
    return {};
}

bool satisfiesOptionRule(const TaskHeader &h)
{
    return optionRuleBreach(h).isEmpty();
}

bool hasPaybackParameter(const TaskHeader &h)
{
    // ExploitationVariant 1 or 2 counts even while PaybackVariant is -1, which is how task type 7
    // gets a payback parameter.
    return h.PaybackVariant > 0 || h.ExploitationVariant == 1 || h.ExploitationVariant == 2;
}

bool paybackCoefficientVaries(const TaskHeader &h)
{
    return h.PaybackVariant == 1 || h.ExploitationVariant == 2;
}

// For example PaybackRangeMax 10, PaybackRangeMin 4 and PaybackValueCount 4 give (10 - 4) / 3 = 2.
double paybackStep(const TaskHeader &h)
{
    // Fewer than two values leave no interval to divide; the zero step keeps every swept value at
    // PaybackRangeMax.
    if (h.PaybackValueCount < 2)
        return 0;
    const double step = (h.PaybackRangeMax - h.PaybackRangeMin) / double(h.PaybackValueCount - 1);
    return step;
}

// With the step example above and three variants this gives 10, 8, 6. variantCount is independent
// of PaybackValueCount, so the sweep can run past PaybackRangeMin.
QList<double> paybackSweep(const TaskHeader &h, int variantCount)
{
    QList<double> values;
    // qMax keeps reserve from getting a negative size; a negative variantCount then yields an
    // empty list.
    values.reserve(qMax(variantCount, 0));
    const double step = paybackStep(h);
    double swept = h.PaybackRangeMax;
    for (int v = 0; v < variantCount; ++v) {
        values << swept;
        swept = swept - step;
    }
    return values;
}

// Writes the 248 header bytes. Each slot takes one byte more than its character count, per the
// header offsets: 4 + 7 + 71 = 82, and zeros(2) brings TaskType to +84. The other zeros calls are
// pads that put the following double on an 8-byte boundary.
static void writeHeader(ByteWriter &w, const TaskHeader &h)
{
    w.int32(h.LocalizationMode);
    writeSlot(w, h.TaskCode, 6);
    writeSlot(w, h.TaskName, 70);
    w.zeros(2);
    w.int32(h.TaskType);
    writeSlot(w, h.DbsiCipher, 6);
    writeSlot(w, h.SupplementCode, 2);
    w.zeros(2);
    w.int32(h.TypeCount);
    w.int32(h.VariantCount);
    w.zeros(4);
    w.real(h.CreditRate);
    w.int32(h.RoundingMode);
    w.zeros(4);
    w.real(h.Tact);
    w.real(h.ScaleFactor);
    w.int32(h.RevenueDistribution);
    w.int32(h.Objective);
    w.int32(h.VariableYield);
    w.int32(h.ExploitationVariant);
    w.int32(h.SaleMode);
    w.int32(h.SaleTermAccounting);
    w.int32(h.UnitsPerRequest);
    w.int32(h.PaybackVariant);
    w.real(h.SaleTerm);
    w.int32(h.MarkdownSale);
    w.zeros(4);
    w.real(h.MaxUnsoldProbability);
    w.real(h.PaybackRangeMax);
    w.real(h.PaybackRangeMin);
    w.int32(h.PaybackValueCount);
    w.zeros(4);
    w.real(h.PaybackFixed);
    w.int32(h.PhaseStateCount);
    w.int32(h.StatisticsAllowed);
    w.int32(h.DbsiCorrection);
    w.int32(0); // Reserved: always 0, whatever a foreign file held
}

// Mirrors writeHeader field by field and skips the same pads, but keeps Reserved as found where
// writeHeader writes 0. Its caller supplies at least 248 bytes; decodeTaskHeader checks that.
static TaskHeader readHeader(ByteReader &r)
{
    TaskHeader h;
    h.LocalizationMode = r.int32();
    h.TaskCode = readSlot(r, 6);
    h.TaskName = readSlot(r, 70);
    r.skip(2);
    h.TaskType = r.int32();
    h.DbsiCipher = readSlot(r, 6);
    h.SupplementCode = readSlot(r, 2);
    r.skip(2);
    h.TypeCount = r.int32();
    h.VariantCount = r.int32();
    r.skip(4);
    h.CreditRate = r.real();
    h.RoundingMode = r.int32();
    r.skip(4);
    h.Tact = r.real();
    h.ScaleFactor = r.real();
    h.RevenueDistribution = r.int32();
    h.Objective = r.int32();
    h.VariableYield = r.int32();
    h.ExploitationVariant = r.int32();
    h.SaleMode = r.int32();
    h.SaleTermAccounting = r.int32();
    h.UnitsPerRequest = r.int32();
    h.PaybackVariant = r.int32();
    h.SaleTerm = r.real();
    h.MarkdownSale = r.int32();
    r.skip(4);
    h.MaxUnsoldProbability = r.real();
    h.PaybackRangeMax = r.real();
    h.PaybackRangeMin = r.real();
    h.PaybackValueCount = r.int32();
    r.skip(4);
    h.PaybackFixed = r.real();
    h.PhaseStateCount = r.int32();
    h.StatisticsAllowed = r.int32();
    h.DbsiCorrection = r.int32();
    h.Reserved = r.int32();
    return h;
}

// Chooses blocks by TaskType alone and writes each list at its own size; a list that disagrees
// with the header yields a file whose length decodeTaskFile refuses.
QByteArray encodeTaskFile(const TaskFile &task)
{
    const TaskHeader &h = task.Header;
    ByteWriter w;
    writeHeader(w, h);
    // The risk-limit block comes before the investment variants in the file, as the layout
    // requires.
    if (taskHasRiskLimits(h.TaskType)) {
        const RiskLimitBlock &b = task.RiskLimits;
        w.int32(b.VariationThresholdCount);
        // Pad that puts ReductionMin at offset 8 of the 32-byte block.
        w.zeros(4);
        w.real(b.ReductionMin);
        w.real(b.ReductionMax);
        w.int32(b.ReductionCount);
        w.zeros(4);
        for (double v : task.VariationLimits)
            w.real(v);
    }
    for (const InvestmentVariant &v : task.InvestmentVariants) {
        w.real(v.OwnFunds);
        w.real(v.Credit);
    }
    // Only the selection list of the task type is written; the other list is ignored even when
    // filled.
    if (taskUsesSelectionsEx(h.TaskType)) {
        for (const TypeSelectionEx &s : task.TypeSelectionsEx) {
            w.int32(s.RecordNo);
            w.int32(s.InitialCount);
            w.int32(s.RequestedCount);
            w.int32(s.MinCount);
            w.int32(s.MaxCount);
            // Pad that puts Markdown at offset 24 of the 32-byte record.
            w.zeros(4);
            w.real(s.Markdown);
        }
    } else {
        for (const TypeSelection &s : task.TypeSelections) {
            w.int32(s.RecordNo);
            w.int32(s.MinCount);
            w.int32(s.MaxCount);
        }
    }
    if (taskHasPaybackIncomes(h.TaskType))
        for (double v : task.PaybackPeriodIncomes)
            w.real(v);
    return w.data();
}

// Returns only the first problem, checked in a fixed order: header integers, then the header and
// risk-limit reals, then each per-variant and per-type list, numbering entries from 1.
QString taskValueOutOfRange(const TaskFile &t)
{
    const TaskHeader &h = t.Header;
    const auto outOfRange = [](const char *field, qint64 value, const char *range) {
        return QStringLiteral("%1 %2 is not %3").arg(QLatin1String(field)).arg(value).arg(QLatin1String(range));
    };
    const auto notFinite = [](const QString &field) { return field + QStringLiteral(" is not a finite number"); };
    if (h.LocalizationMode < 0 || h.LocalizationMode > 12)
        return outOfRange("LocalizationMode", h.LocalizationMode, "0 to 12");
    if (h.RoundingMode < 0 || h.RoundingMode > 2)
        return outOfRange("RoundingMode", h.RoundingMode, "0 to 2");
    // Pairs each real with its field name, so one loop checks them all and names the field that
    // fails.
    const std::pair<const char *, double> reals[] = {
        {"CreditRate", h.CreditRate},     {"Tact", h.Tact},
        {"ScaleFactor", h.ScaleFactor},   {"SaleTerm", h.SaleTerm},
        {"MaxUnsoldProbability", h.MaxUnsoldProbability},
        {"PaybackRangeMax", h.PaybackRangeMax}, {"PaybackRangeMin", h.PaybackRangeMin},
        {"PaybackFixed", h.PaybackFixed}, {"ReductionMin", t.RiskLimits.ReductionMin},
        {"ReductionMax", t.RiskLimits.ReductionMax},
    };
    for (const auto &[field, v] : reals)
        if (!std::isfinite(v))
            return notFinite(QLatin1String(field));
    const auto ofVariant = [](const char *field, qsizetype i) {
        return QStringLiteral("%1 of variant %2").arg(QLatin1String(field)).arg(i + 1);
    };
    const auto ofType = [](const char *field, qsizetype i) {
        return QStringLiteral("%1 of type %2").arg(QLatin1String(field)).arg(i + 1);
    };
    for (qsizetype i = 0; i < t.VariationLimits.size(); ++i)
        if (!std::isfinite(t.VariationLimits[i]))
            return notFinite(ofVariant("VariationLimits", i));
    for (qsizetype i = 0; i < t.InvestmentVariants.size(); ++i) {
        if (!std::isfinite(t.InvestmentVariants[i].OwnFunds))
            return notFinite(ofVariant("OwnFunds", i));
        if (!std::isfinite(t.InvestmentVariants[i].Credit))
            return notFinite(ofVariant("Credit", i));
    }
    const auto badRecordNo = [&](qsizetype i, qint32 n) {
        return QStringLiteral("%1 %2 is not 1 to %3").arg(ofType("RecordNo", i)).arg(n).arg(kMaxTaskTypeCount);
    };
    // RecordNo is judged against 1..1000 only, not against the size of the task's database.
    for (qsizetype i = 0; i < t.TypeSelections.size(); ++i)
        if (t.TypeSelections[i].RecordNo < 1 || t.TypeSelections[i].RecordNo > kMaxTaskTypeCount)
            return badRecordNo(i, t.TypeSelections[i].RecordNo);
    for (qsizetype i = 0; i < t.TypeSelectionsEx.size(); ++i) {
        if (t.TypeSelectionsEx[i].RecordNo < 1 || t.TypeSelectionsEx[i].RecordNo > kMaxTaskTypeCount)
            return badRecordNo(i, t.TypeSelectionsEx[i].RecordNo);
        if (!std::isfinite(t.TypeSelectionsEx[i].Markdown))
            return notFinite(ofType("Markdown", i));
    }
    for (qsizetype i = 0; i < t.PaybackPeriodIncomes.size(); ++i)
        if (!std::isfinite(t.PaybackPeriodIncomes[i]))
            return notFinite(ofType("PaybackPeriodIncomes", i));
    return {};
}

Result<TaskHeader> decodeTaskHeader(const QByteArray &data)
{
    if (data.size() < kTaskFileHeaderSize)
        return fail(QStringLiteral("the file holds %1 bytes, shorter than its %2-byte header")
                        .arg(data.size())
                        .arg(kTaskFileHeaderSize));
    ByteReader r(data);
    return readHeader(r);
}

Result<TaskFile> decodeTaskFile(const QByteArray &data, TaskValues values)
{
    auto header = decodeTaskHeader(data);
    if (!header)
        return header.failure();
    TaskFile t;
    t.Header = *header;
    const TaskHeader &h = t.Header;
    // Type and counts are checked before taskFileSize, so the expected size is never -1 and the
    // resizes below stay within 1000 types and 16 variants.
    if (h.TaskType < 1 || h.TaskType > 7)
        return fail(QStringLiteral("task type %1 is not 1 to 7").arg(h.TaskType));
    if (h.TypeCount < 1 || h.TypeCount > kMaxTaskTypeCount)
        return fail(QStringLiteral("type count %1 is not 1 to %2").arg(h.TypeCount).arg(kMaxTaskTypeCount));
    if (h.VariantCount < 1 || h.VariantCount > kMaxTaskVariantCount)
        return fail(QStringLiteral("variant count %1 is not 1 to %2").arg(h.VariantCount).arg(kMaxTaskVariantCount));
    const qint64 expected = taskFileSize(h.TaskType, h.VariantCount, h.TypeCount);
    // Once the length is exact, every read below stays inside data.
    if (data.size() != expected)
        return fail(QStringLiteral("the file holds %1 bytes, its counts imply %2").arg(data.size()).arg(expected));
    ByteReader r(data);
    r.seek(kTaskFileHeaderSize);
    if (taskHasRiskLimits(h.TaskType)) {
        RiskLimitBlock &b = t.RiskLimits;
        b.VariationThresholdCount = r.int32();
        r.skip(4);
        b.ReductionMin = r.real();
        b.ReductionMax = r.real();
        b.ReductionCount = r.int32();
        r.skip(4);
        t.VariationLimits.resize(h.VariantCount);
        for (double &v : t.VariationLimits)
            v = r.real();
    }
    t.InvestmentVariants.resize(h.VariantCount);
    for (InvestmentVariant &v : t.InvestmentVariants) {
        v.OwnFunds = r.real();
        v.Credit = r.real();
    }
    if (taskUsesSelectionsEx(h.TaskType)) {
        t.TypeSelectionsEx.resize(h.TypeCount);
        for (TypeSelectionEx &s : t.TypeSelectionsEx) {
            s.RecordNo = r.int32();
            s.InitialCount = r.int32();
            s.RequestedCount = r.int32();
            s.MinCount = r.int32();
            s.MaxCount = r.int32();
            r.skip(4);
            s.Markdown = r.real();
        }
    } else {
        t.TypeSelections.resize(h.TypeCount);
        for (TypeSelection &s : t.TypeSelections) {
            s.RecordNo = r.int32();
            s.MinCount = r.int32();
            s.MaxCount = r.int32();
        }
    }
    if (taskHasPaybackIncomes(h.TaskType)) {
        t.PaybackPeriodIncomes.resize(h.TypeCount);
        for (double &v : t.PaybackPeriodIncomes)
            v = r.real();
    }
    // With the length already matched, a failing or unfinished reader means the block reads
    // disagree with taskFileSize.
    if (!r.ok() || !r.atEnd())
        return fail(QStringLiteral("the file does not end where its counts imply"));
    // Values are judged only after the whole file is read, so a length error always takes
    // precedence; Unchecked skips this step entirely.
    if (const QString bad = values == TaskValues::Checked ? taskValueOutOfRange(t) : QString(); !bad.isEmpty())
        return fail(bad);
    return t;
}

QString taskFilePath(const QString &programDir, const QString &taskCode)
{
    return programPath(programDir, QStringLiteral("Data/ye_%1.dat").arg(taskCode));
}

QString taskSolverInputPath(const QString &programDir, const QString &taskCode)
{
    return programPath(programDir, QStringLiteral("Data/ye_%1_in.dat").arg(taskCode));
}

// Appends ".dat" and asks readFileHead for only the header's bytes, so tasks can be listed without
// loading their bodies; data that is too short is refused by decodeTaskHeader.
Result<TaskHeader> readTaskHeaderFile(const QString &fileStem)
{
    const QString path = fileStem + QStringLiteral(".dat");
    const auto head = readFileHead(path, kTaskFileHeaderSize);
    if (!head)
        return fail(QStringLiteral("the file cannot be opened"));
    return decodeTaskHeader(*head);
}

Result<TaskFile> readTaskFile(const QString &fileStem)
{
    const QString path = fileStem + QStringLiteral(".dat");
    // The largest task file (1000 types, 16 variants) is well below 64 KB.
    const qint64 limit = taskFileSize(3, kMaxTaskVariantCount, kMaxTaskTypeCount);
    const auto data = readWholeFile(path, limit);
    if (!data)
        return fail(QStringLiteral("the file cannot be opened or is longer than any task file"));
    return decodeTaskFile(*data);
}

bool taskVisible(const QString &programDir, qint32 currentMode, const QString &taskCode)
{
    // Mode 12 lists a task without checking its code or reading its file.
    if (currentMode == 12)
        return true;
    // A code that isSafeTaskCode refuses is never used to build a path, and the task is hidden.
    if (!isSafeTaskCode(taskCode))
        return false;
    // chopped(4) strips ".dat" because readTaskHeaderFile appends it again.
    const auto h = readTaskHeaderFile(taskFilePath(programDir, taskCode).chopped(4));
    return h && ModeVisibility(currentMode, h->LocalizationMode);
}
