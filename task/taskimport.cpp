/*
 * Builds a new task from an existing task file or from a task workbook, and returns it as an
 * ImportedTask without touching the wizard's task. The file import reads the whole file and
 * decodes it without value checks. It then runs checkImportedTask and taskValueOutOfRange on the
 * result. The workbook import reads the passport sheet, then the variants sheet, then the types
 * sheet; each sheet is sized by counts that were read and range-checked before it, and the result
 * ends with the same checkImportedTask. takeImportedTask later puts the user's typed code and name
 * on the result.
 */
#include "task/taskimport.h"

#include "frame/storabletext.h"
#include "frame/texttrim.h"
#include "kit/numtext.h"
#include "kit/workbookcells.h"
#include "kit/workbookreader.h"
#include "task/tasksaving.h"
#include "task/taskworkbooklayout.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace {

const QString kSp = QStringLiteral(" ");

// Shell texts of the task import.
constexpr int kTextTaskWorkbookRefused = 1552; // + " " + MGA + ", " + 971 + "."
constexpr int kTextTaskFileRefused = 1553;     // + " \"file\": " + field
constexpr int kTextValueOutOfRange = 1554;     // + " " + cell
constexpr int kTextFieldOutOfRange = 1555;     // + " " + field

// Inclusive range test that also fails any NaN or infinite value; within(1, 0, 1) is true,
// within(1.0000001, 0, 1) is false.
bool within(double v, double low, double high) { return std::isfinite(v) && v >= low && v <= high; }

// The first field of the task outside its range; empty when every one fits.
QString firstFieldOutOfRange(const TaskFile &t)
{
    // The checks run in a fixed order and stop at the first failure, so a task with several bad
    // fields names only the earliest: header fields first, then risk limits, investment variants
    // and selections.
    const TaskHeader &h = t.Header;
    if (h.TaskType < 1 || h.TaskType > 7)
        return QStringLiteral("TaskType");
    if (h.TypeCount < 1 || h.TypeCount > kMaxTaskTypeCount)
        return QStringLiteral("TypeCount");
    if (h.VariantCount < 1 || h.VariantCount > kMaxTaskVariantCount)
        return QStringLiteral("VariantCount");
    // The counts are already known good here; a type whose other options break its option rule is
    // reported under the name TaskType as well.
    if (!satisfiesOptionRule(h))
        return QStringLiteral("TaskType");
    if (h.RoundingMode < 0 || h.RoundingMode > 2)
        return QStringLiteral("RoundingMode");
    if (!within(h.CreditRate, 0, kImportMaxCreditRate))
        return QStringLiteral("CreditRate");
    if (!within(h.Tact, 0, kImportMaxMoney))
        return QStringLiteral("Tact");
    if (!within(h.ScaleFactor, 0, kImportMaxMoney))
        return QStringLiteral("ScaleFactor");
    if (h.RevenueDistribution < 0 || h.RevenueDistribution > 5)
        return QStringLiteral("RevenueDistribution");
    if (!within(h.SaleTerm, 0, kImportMaxTerm))
        return QStringLiteral("SaleTerm");
    if (!within(h.MaxUnsoldProbability, 0, 1))
        return QStringLiteral("MaxUnsoldProbability");
    if (!within(h.PaybackFixed, 0, kImportMaxTerm))
        return QStringLiteral("PaybackFixed");
    if (!within(h.PaybackRangeMax, 0, kImportMaxTerm))
        return QStringLiteral("PaybackRangeMax");
    if (!within(h.PaybackRangeMin, 0, kImportMaxTerm))
        return QStringLiteral("PaybackRangeMin");
    if (h.PaybackValueCount < 0 || h.PaybackValueCount > kMaxTaskVariantCount)
        return QStringLiteral("PaybackValueCount");
    if (h.DbsiCorrection < -1 || h.DbsiCorrection > 1)
        return QStringLiteral("DbsiCorrection");
    // The risk-limit block is checked only for types taskHasRiskLimits accepts; its two counts may
    // reach at most kMaxTaskVariantCount - 1.
    if (taskHasRiskLimits(h.TaskType)) {
        const RiskLimitBlock &b = t.RiskLimits;
        if (b.VariationThresholdCount < 0 || b.VariationThresholdCount > kMaxTaskVariantCount - 1)
            return QStringLiteral("VariationThresholdCount");
        if (b.ReductionCount < 0 || b.ReductionCount > kMaxTaskVariantCount - 1)
            return QStringLiteral("ReductionCount");
        if (!within(b.ReductionMin, 0, 1))
            return QStringLiteral("ReductionMin");
        if (!within(b.ReductionMax, 0, 1))
            return QStringLiteral("ReductionMax");
    }
    // The list lengths must equal the header counts because later code indexes the lists by those
    // counts; a mismatch is reported under the count's name.
    if (t.InvestmentVariants.size() != h.VariantCount)
        return QStringLiteral("VariantCount");
    for (const InvestmentVariant &v : t.InvestmentVariants) {
        if (!within(v.OwnFunds, 0, kImportMaxMoney))
            return QStringLiteral("OwnFunds");
        if (!within(v.Credit, 0, kImportMaxMoney))
            return QStringLiteral("Credit");
    }
    // Selection counts lie in 0..kImportCountLimit; record numbers are 1-based, in
    // 1..kMaxTaskTypeCount.
    auto count = [](qint32 c) { return c >= 0 && c <= kImportCountLimit; };
    auto recordNo = [](qint32 r) { return r >= 1 && r <= kMaxTaskTypeCount; };
    // Only the selection list that taskUsesSelectionsEx picks for the type is checked; the other
    // list is not looked at.
    if (taskUsesSelectionsEx(h.TaskType)) {
        if (t.TypeSelectionsEx.size() != h.TypeCount)
            return QStringLiteral("TypeCount");
        for (const TypeSelectionEx &s : t.TypeSelectionsEx) {
            if (!recordNo(s.RecordNo))
                return QStringLiteral("RecordNo");
            // Any of the four counts out of range is reported under the single name
            // TypeSelectionEx.
            if (!count(s.InitialCount) || !count(s.RequestedCount) || !count(s.MinCount) || !count(s.MaxCount))
                return QStringLiteral("TypeSelectionEx");
            if (!within(s.Markdown, 0, 1))
                return QStringLiteral("Markdown");
        }
    } else {
        if (t.TypeSelections.size() != h.TypeCount)
            return QStringLiteral("TypeCount");
        for (const TypeSelection &s : t.TypeSelections) {
            if (!recordNo(s.RecordNo))
                return QStringLiteral("RecordNo");
            if (!count(s.MinCount) || !count(s.MaxCount))
                return QStringLiteral("TypeSelection");
        }
    }
    // An empty string means the task passed every check above.
    return {};
}

// The values the workbook import sets without reading a cell.
void setFixedValues(TaskHeader &h)
{
    // Fills the options that have no workbook cell, mostly from the task type. Type 4 also reads
    // SaleTermAccounting, and type 7 reads ExploitationVariant and PaybackRangeMax, so this must
    // run after those are read. A type outside 1..7 leaves the header unchanged.
    switch (h.TaskType) {
    case 1:
        h.Objective = 1, h.VariableYield = 0, h.StatisticsAllowed = 0;
        break;
    case 2:
        h.Objective = 1, h.VariableYield = 1, h.SaleMode = 1, h.StatisticsAllowed = 1;
        break;
    case 3:
    case 4:
        h.Objective = 1, h.VariableYield = 1, h.SaleMode = 2, h.StatisticsAllowed = 1;
        // Type 3 takes one unit per request and type 4 takes two.
        h.UnitsPerRequest = h.TaskType == 3 ? 1 : 2;
        // Type 4 under sale term accounting 1 forces MarkdownSale to 1, whatever its cell held.
        if (h.TaskType == 4 && h.SaleTermAccounting == 1)
            h.MarkdownSale = 1;
        break;
    case 5:
        // The options page gives task type 5 exploitation variant 3; the
        // workbook does not carry it.
        h.Objective = 2, h.VariableYield = 1, h.ExploitationVariant = 3, h.StatisticsAllowed = 1;
        break;
    case 6:
        h.Objective = 2, h.VariableYield = 0, h.ExploitationVariant = 0, h.StatisticsAllowed = 0;
        break;
    case 7:
        h.Objective = 2, h.VariableYield = 0;
        // Exploitation variant 1 uses a single payback value: the range collapses onto its maximum
        // and the count becomes 1. A passport with min 5 and max 8 ends with min 8, max 8, count
        // 1.
        if (h.ExploitationVariant == 1) {
            h.PaybackRangeMin = h.PaybackRangeMax;
            h.PaybackValueCount = 1;
            h.StatisticsAllowed = 0;
        } else {
            h.StatisticsAllowed = 1;
        }
        break;
    }
}

} // namespace

Status checkImportedTask(const TaskFile &task, const ShellTables &shell)
{
    // The task is accepted when no field is named; otherwise the refusal is the shell text, a
    // blank, the field name and a full stop.
    const QString field = firstFieldOutOfRange(task);
    if (field.isEmpty())
        return {};
    return fail(shell.text(kTextFieldOutOfRange) + kSp + field + QLatin1Char('.'));
}

Result<ImportedTask> importTaskFromFile(const QString &fileStem, const ShellTables &shell)
{
    // The stem carries no extension, so ".dat" is added here; refusals name only the file name,
    // not its directory.
    const QString path = fileStem + QStringLiteral(".dat");
    const QString lead = shell.text(kTextTaskFileRefused) + QStringLiteral(" \"") + QFileInfo(path).fileName()
                         + QStringLiteral("\": ");
    QFile f(path);
    // An open failure is reported with Qt's own error text after the lead.
    if (!f.open(QIODevice::ReadOnly))
        return fail(lead + f.errorString());
    // The largest task file: 16 variants, 1000 types of the widest layout.
    const qint64 largest = taskFileSize(3, kMaxTaskVariantCount, kMaxTaskTypeCount)
                           + taskFileSize(2, kMaxTaskVariantCount, kMaxTaskTypeCount);
    // A file longer than the bound is refused before readAll, so it is never read into memory.
    if (f.size() > largest)
        return fail(lead + shell.text(kTextTaskFileDamaged));
    // Decoding skips value checks so that the checks below can name the offending field.
    auto task = decodeTaskFile(f.readAll(), TaskValues::Unchecked);
    if (!task)
        return fail(lead + task.message());
    ImportedTask out;
    out.Task = std::move(*task);
    // Field ranges are checked first, then taskValueOutOfRange; the first refusal is returned.
    if (const Status s = checkImportedTask(out.Task, shell); !s)
        return fail(lead + s.message());
    if (const QString bad = taskValueOutOfRange(out.Task); !bad.isEmpty())
        return fail(lead + bad);
    // The database kind is the second cipher character read as a number; QString::toInt gives 0
    // when that character is missing or not a digit.
    out.DbsiKind = out.Task.Header.DbsiCipher.mid(1, 1).toInt();
    // Types with risk limits are marked as not having explicit variants; all other types keep
    // them.
    out.ExplicitVariants = !taskHasRiskLimits(out.Task.Header.TaskType);
    return out;
}

Result<ImportedTask> importTaskFromWorkbook(const QString &path, const TaskImportContext &ctx,
                                            const ShellTables &shell)
{
    // Every workbook refusal starts with this text, which includes the wizard's mode group word.
    const QString refusal = shell.text(kTextTaskWorkbookRefused) + kSp + ctx.ModeGroupAbbrev + QStringLiteral(", ")
                            + shell.text(971) + QLatin1Char('.');
    WorkbookReader wb(ctx.DecimalSeparator);
    // An unreadable workbook is refused with only its file name.
    if (!wb.open(path))
        return fail(refusal + kSp + shell.text(1184) + QStringLiteral(" \"") + QFileInfo(path).fileName()
                    + QStringLiteral("\"."));
    // All cell reads below go through this reader. Its ok() and message() are consulted after a
    // group of reads rather than after each read.
    WorkbookCellReader in(wb, shell, ctx.DecimalSeparator, refusal);
    const int B = kPassportValueColumn;

    // The passport: the mode and the database cipher.
    if (!in.load(kTaskSheetPassport, kPassportRowCount, B + 1, false))
        return fail(in.message());
    // The cell text is trimmed before comparing, so blanks around the mode code do not cause a
    // refusal.
    const QString mode = trimmedText(in.raw(kPassportModeRow, B));
    // Under mode code "5" any workbook mode is accepted; otherwise the trimmed cell must equal the
    // wizard's mode code exactly.
    if (ctx.ModeCode != QStringLiteral("5") && mode != ctx.ModeCode)
        return fail(shell.text(747) + QStringLiteral(" (\"") + mode + QStringLiteral("\"), ") + shell.text(592)
                    + QStringLiteral(" (\"") + ctx.ModeCode + QStringLiteral("\"), ") + shell.text(971)
                    + QLatin1Char('.'));
    ImportedTask out;
    TaskFile &t = out.Task;
    TaskHeader &h = t.Header;
    // These options start at -1 so that one with no passport row for this type stays marked as
    // unset. The reads below and setFixedValues overwrite the ones the type uses.
    h.ExploitationVariant = h.SaleMode = h.SaleTermAccounting = h.UnitsPerRequest = h.PaybackVariant = -1;
    h.LocalizationMode = ctx.LocalizationMode;
    // Only the first kDbsiCipherChars characters are kept, and they must be storable in the task
    // file before anything else is read.
    h.DbsiCipher = in.raw(kPassportCipherRow, B).left(kDbsiCipherChars);
    if (!storableText(h.DbsiCipher)) {
        in.refuseUnstorableCell(kPassportCipherRow, B);
        return fail(in.message());
    }
    // A cipher shorter than two characters yields a null QChar, which fails the test below.
    const QChar typeChar = h.DbsiCipher.size() > 0 ? h.DbsiCipher[0] : QChar();
    const QChar kindChar = h.DbsiCipher.size() > 1 ? h.DbsiCipher[1] : QChar();
    // The first cipher character must be a digit 1..7, which becomes the task type, and the second
    // must be 0 or 1, which becomes the database kind; a cipher starting "41" gives type 4, kind
    // 1.
    if (typeChar < QLatin1Char('1') || typeChar > QLatin1Char('7') || (kindChar != QLatin1Char('0') && kindChar != QLatin1Char('1'))) {
        in.refuseCell(shell.text(kTextValueOutOfRange), kPassportCipherRow, B);
        return fail(in.message());
    }
    h.TaskType = typeChar.digitValue();
    out.DbsiKind = kindChar.digitValue();
    const qint32 type = h.TaskType;

    // The variant that selects the layout of the other rows.
    if (type == 3 || type == 4)
        h.PaybackVariant = in.count(passportRow(type, 0, PassportField::PaybackVariant), B, 0, 2);
    if (type == 7)
        h.ExploitationVariant = in.count(passportRow(type, 0, PassportField::ExploitationVariant), B, 1, 2);
    // For types other than 3, 4 and 7 the variant stays at -1, as set above.
    const qint32 variant = type == 7 ? h.ExploitationVariant : h.PaybackVariant;
    auto row = [&](PassportField f) { return passportRow(type, variant, f); };
    // passportRow gives a negative row for a field that this type and variant lack; such a field
    // is skipped and keeps its default.
    auto has = [&](PassportField f) { return row(f) >= 0; };
    auto countField = [&](PassportField f, qint32 low, qint32 high, qint32 &target) {
        if (has(f))
            target = in.count(row(f), B, low, high);
    };
    auto realField = [&](PassportField f, double low, double high, double &target) {
        if (has(f))
            target = in.real(row(f), B, low, high);
    };

    if (has(PassportField::SupplementCode))
        h.SupplementCode = in.textForSlot(row(PassportField::SupplementCode), B, kSupplementCodeChars);
    countField(PassportField::TypeCount, 1, kMaxTaskTypeCount, h.TypeCount);
    countField(PassportField::VariantCount, 1, kMaxTaskVariantCount, h.VariantCount);
    countField(PassportField::RevenueDistribution, 0, 5, h.RevenueDistribution);
    realField(PassportField::SaleTerm, 0, kImportMaxTerm, h.SaleTerm);
    countField(PassportField::SaleTermAccounting, 1, 2, h.SaleTermAccounting);
    // Under sale term accounting 1 the markdown cell is a flag, and any nonzero integer becomes 1;
    // otherwise the maximum unsold probability is read instead.
    if (h.SaleTermAccounting == 1) {
        if (has(PassportField::MarkdownSale))
            h.MarkdownSale = in.integer(row(PassportField::MarkdownSale), B) != 0 ? 1 : 0;
    } else {
        realField(PassportField::MaxUnsoldProbability, 0, 1, h.MaxUnsoldProbability);
    }
    countField(PassportField::VariationThresholdCount, 0, kMaxTaskVariantCount - 1, t.RiskLimits.VariationThresholdCount);
    realField(PassportField::ReductionMin, 0, 1, t.RiskLimits.ReductionMin);
    realField(PassportField::ReductionMax, 0, 1, t.RiskLimits.ReductionMax);
    countField(PassportField::ReductionCount, 0, kMaxTaskVariantCount - 1, t.RiskLimits.ReductionCount);
    realField(PassportField::PaybackFixed, 0, kImportMaxTerm, h.PaybackFixed);
    realField(PassportField::PaybackRangeMax, 0, kImportMaxTerm, h.PaybackRangeMax);
    realField(PassportField::PaybackRangeMin, 0, kImportMaxTerm, h.PaybackRangeMin);
    countField(PassportField::PaybackValueCount, 0, kMaxTaskVariantCount, h.PaybackValueCount);
    realField(PassportField::CreditRate, 0, kImportMaxCreditRate, h.CreditRate);
    countField(PassportField::RoundingMode, 0, 2, h.RoundingMode);
    realField(PassportField::Tact, 0, kImportMaxMoney, h.Tact);
    realField(PassportField::ScaleFactor, 0, kImportMaxMoney, h.ScaleFactor);
    // The correction is read only for database kind 1; kind 0 keeps the header default.
    if (out.DbsiKind == 1)
        countField(PassportField::DbsiCorrection, 0, 1, h.DbsiCorrection);
    // All passport reads are checked together here, before any count read above is used to size
    // the next sheet.
    if (!in.ok())
        return fail(in.message());
    // Fixed values go in after the reads because some of them depend on fields just read.
    setFixedValues(h);
    out.ExplicitVariants = !taskHasRiskLimits(type);
    // Tasks with explicit variants use revenue distribution 1, replacing any value read from the
    // passport.
    if (out.ExplicitVariants)
        h.RevenueDistribution = 1;

    // The investment variants.
    if (!in.load(kTaskSheetVariants, kVariantFirstRow + h.VariantCount, kVariantCreditColumn + 1, false))
        return fail(in.message());
    t.InvestmentVariants.resize(h.VariantCount);
    for (int k = 0; k < h.VariantCount; ++k) {
        const int r = kVariantFirstRow + k;
        InvestmentVariant &v = t.InvestmentVariants[k];
        v.OwnFunds = in.real(r, kVariantOwnFundsColumn, 0, kImportMaxMoney);
        // A blank credit cell counts as zero credit; a non-blank cell must hold a number in range.
        v.Credit = trimmedText(in.raw(r, kVariantCreditColumn)).isEmpty()
                       ? 0
                       : in.real(r, kVariantCreditColumn, 0, kImportMaxMoney);
    }

    // The selected types.
    const SelectionColumns c = selectionColumns(type);
    // The load width reaches the type's last selection column, which selectionColumns chooses by
    // task type.
    if (!in.load(kTaskSheetTypes, kTypeFirstRow + h.TypeCount, c.Last + 1, false))
        return fail(in.message());
    // Markdown is read per type only when markdown sale is on under sale term accounting 1.
    const bool readMarkdown = h.SaleTermAccounting == 1 && h.MarkdownSale == 1;
    // The loop stops at the first refused cell instead of reading the remaining rows.
    for (int i = 0; i < h.TypeCount && in.ok(); ++i) {
        const int r = kTypeFirstRow + i;
        const qint32 recordNo = in.count(r, c.RecordNo, 1, kMaxTaskTypeCount);
        if (taskUsesSelectionsEx(type)) {
            TypeSelectionEx s;
            s.RecordNo = recordNo;
            // Payback variant 1 has no initial-count column, and variant 2 has no min and max
            // columns; the fields it skips keep their defaults.
            if (h.PaybackVariant != 1)
                s.InitialCount = in.count(r, c.InitialCount, 0, kImportCountLimit);
            // A negative column means this type's layout has no requested-count column.
            if (c.RequestedCount >= 0)
                s.RequestedCount = in.count(r, c.RequestedCount, 0, kImportCountLimit);
            if (h.PaybackVariant != 2) {
                s.MinCount = in.count(r, c.MinCount, 0, kImportCountLimit);
                s.MaxCount = in.count(r, c.MaxCount, 0, kImportCountLimit);
            }
            if (readMarkdown)
                s.Markdown = in.real(r, c.Markdown, 0, 1);
            t.TypeSelectionsEx << s;
        } else {
            t.TypeSelections << TypeSelection{recordNo, in.count(r, c.MinCount, 0, kImportCountLimit),
                                              in.count(r, c.MaxCount, 0, kImportCountLimit)};
        }
    }
    if (!in.ok())
        return fail(in.message());
    // The checks shared with the file import run last on the assembled task, so the option rule
    // and the list sizes are tested too.
    if (const Status s = checkImportedTask(t, shell); !s)
        return fail(refusal + kSp + s.message());
    return out;
}

// Copies the scratch task and cuts the typed code to 6 characters and the name to 70; everything
// else comes from the import unchanged.
TaskFile takeImportedTask(const ImportedTask &imported, const QString &typedCode, const QString &typedName)
{
    TaskFile t = imported.Task;
    t.Header.TaskCode = typedCode.left(6);
    t.Header.TaskName = typedName.left(70);
    return t;
}
