/*
 * Encodes and decodes the statistics file image and reads and writes it on disk. Decoding checks
 * the exact length from the caller's variant count first, then reads the header, the variant
 * records and the quantile blocks in file order, and lets valueOutOfRange reject figures the
 * builder never writes. Writing runs the same cycle and value checks before any byte is saved, so
 * a file the decoder would refuse for its cycle count or its figures is not written. Every refusal
 * goes through refusal, which names the file.
 */
#include "stats/statisticsfile.h"

#include "frame/binio.h"
#include "frame/fileio.h"
#include "frame/paths.h"
#include "frame/textslot.h"

#include <QFileInfo>

#include <cmath>

namespace {

// Message numbers of the refusals.
constexpr int kTextStatisticsFile = 1650;
constexpr int kTextCannotOpen = 1151;
constexpr int kTextTooShort = 1152;
constexpr int kTextWrongLength = 1651;
constexpr int kTextBadVariantNo = 1652;
constexpr int kTextBadCycles = 1653;
constexpr int kTextCannotWrite = 1654;
constexpr int kTextOutOfRange = 1350;

// Builds shell text 1650, the quoted file name, the reason's text and, when a detail is given, the
// detail in parentheses, then a full stop.
Failure refusal(const ShellTables &shell, const QString &fileName, int reason, const QString &detail = QString())
{
    QString m = shell.text(kTextStatisticsFile) + QStringLiteral(" \"") + fileName + QStringLiteral("\" ")
                + shell.text(reason);
    if (!detail.isEmpty())
        m += QStringLiteral(" (") + detail + QStringLiteral(")");
    return fail(m + QStringLiteral("."));
}

// Consumes exactly the 92 header bytes: by the header's offsets a slot of n characters spans n + 1
// bytes, so 8 + 41 = 49, 49 + 21 = 70, 70 + 21 = 91, and the pad byte makes 92. No field is
// range-checked here.
StatisticsHeader readHeader(ByteReader &r)
{
    StatisticsHeader h;
    h.SimulationCycles = r.int32();
    h.SameParameters = r.int32();
    h.ElapsedTime = readSlot(r, kStatisticsElapsedChars);
    h.MoneyUnit = readSlot(r, kStatisticsUnitChars);
    h.TimeUnit = readSlot(r, kStatisticsUnitChars);
    r.skip(1);
    return h;
}

// Consumes one 88-byte record: the number, 4 pad bytes that put the doubles at +8, then ten
// doubles in field order, the same order encodeStatisticsFile writes.
VariantStatistics readVariant(ByteReader &r)
{
    VariantStatistics v;
    v.VariantNo = r.int32();
    r.skip(4);
    v.OwnFunds = r.real();
    v.Credit = r.real();
    v.TotalCost = r.real();
    v.ExpectedIncome = r.real();
    v.VariationLimit = r.real();
    v.PaybackTerm = r.real();
    v.PaybackCoefficient = r.real();
    v.RequiredPayback = r.real();
    v.CalculatedMeanIncome = r.real();
    v.SimulatedMeanIncome = r.real();
    return v;
}

// The first value the statistics builder never writes, named with its field;
// empty when all are sound.
QString valueOutOfRange(const StatisticsFile &f)
{
    // The cycle count is not checked here; both callers check it themselves before this runs.
    if (f.Header.SameParameters != 0 && f.Header.SameParameters != 1)
        return QStringLiteral("SameParameters %1 is not 0 or 1").arg(f.Header.SameParameters);
    const auto notFinite = [](const char *field, int variantNo) {
        return QStringLiteral("%1 of variant %2 is not a finite number").arg(QLatin1String(field)).arg(variantNo);
    };
    for (const VariantStatistics &v : f.Variants) {
        const std::pair<const char *, double> reals[] = {
            {"OwnFunds", v.OwnFunds},
            {"Credit", v.Credit},
            {"TotalCost", v.TotalCost},
            {"ExpectedIncome", v.ExpectedIncome},
            {"VariationLimit", v.VariationLimit},
            {"PaybackTerm", v.PaybackTerm},
            {"PaybackCoefficient", v.PaybackCoefficient},
            {"RequiredPayback", v.RequiredPayback},
            {"CalculatedMeanIncome", v.CalculatedMeanIncome},
            {"SimulatedMeanIncome", v.SimulatedMeanIncome},
        };
        // Returns at the first value that is not finite, so a record with two bad fields reports
        // only the one earlier in this list.
        for (const auto &[field, d] : reals)
            if (!std::isfinite(d))
                return notFinite(field, v.VariantNo);
    }
    // Blocks are named by list position plus one, which is the variant number, not by the income
    // order of Variants.
    for (qsizetype n = 0; n < f.Quantiles.size(); ++n)
        for (const RiskQuantile &q : f.Quantiles[n]) {
            // A probability is a share of the cycles: 0 to 1.
            if (!(q.RiskProbability >= 0 && q.RiskProbability <= 1))
                return QStringLiteral("RiskProbability of variant %1 %2 is not 0 to 1")
                    .arg(n + 1)
                    .arg(q.RiskProbability);
            if (!std::isfinite(q.ThresholdIncome))
                return notFinite("ThresholdIncome", int(n + 1));
        }
    return {};
}

} // namespace

// For 3 variants: 92 + 248 × 3 = 836 bytes; for the maximum of 16, 4060.
qint64 statisticsFileSize(qint64 variantCount)
{
    return kStatisticsHeaderSize + kStatisticsVariantSize * variantCount;
}

QString statisticsFilePath(const QString &programDir, const QString &taskCode)
{
    return programPath(programDir, QStringLiteral("Data/ye_") + taskCode + QStringLiteral("_stat.dat"));
}

QString statisticsPathOfStem(const QString &taskFileStem)
{
    return taskFileStem + QStringLiteral("_stat.dat");
}

QByteArray encodeStatisticsFile(const StatisticsFile &file)
{
    ByteWriter w;
    const StatisticsHeader &h = file.Header;
    w.int32(h.SimulationCycles);
    w.int32(h.SameParameters);
    writeSlot(w, h.ElapsedTime, kStatisticsElapsedChars);
    writeSlot(w, h.MoneyUnit, kStatisticsUnitChars);
    writeSlot(w, h.TimeUnit, kStatisticsUnitChars);
    // The pad byte after the three slots completes the 92-byte header.
    w.zeros(1);
    for (const VariantStatistics &v : file.Variants) {
        w.int32(v.VariantNo);
        // Zero pad so the ten doubles start at record offset 8.
        w.zeros(4);
        for (double d : {v.OwnFunds, v.Credit, v.TotalCost, v.ExpectedIncome, v.VariationLimit, v.PaybackTerm,
                         v.PaybackCoefficient, v.RequiredPayback, v.CalculatedMeanIncome, v.SimulatedMeanIncome})
            w.real(d);
    }
    // Blocks are written in list order, which decodeStatisticsFile reads back as variant numbers
    // 1, 2 and so on, whatever the order of Variants.
    for (const RiskQuantiles &block : file.Quantiles)
        for (const RiskQuantile &q : block) {
            w.real(q.RiskProbability);
            w.real(q.ThresholdIncome);
        }
    return w.data();
}

Result<StatisticsHeader> decodeStatisticsHeader(const QByteArray &data, const ShellTables &shell,
                                                const QString &fileName)
{
    // Only the length is checked: a header with any cycle count or SameParameters value is
    // returned as read.
    if (data.size() < kStatisticsHeaderSize)
        return refusal(shell, fileName, kTextTooShort);
    ByteReader r(data);
    return readHeader(r);
}

Result<StatisticsFile> decodeStatisticsFile(const QByteArray &data, int variantCount, const ShellTables &shell,
                                            const QString &fileName)
{
    // The exact length is checked before any read, so a wrong variant count and a damaged file get
    // the same refusal; with 2 variants only an image of 92 + 496 = 588 bytes passes.
    if (variantCount < 1 || variantCount > kMaxStatisticsVariants || data.size() != statisticsFileSize(variantCount))
        return refusal(shell, fileName, kTextWrongLength);
    ByteReader r(data);
    StatisticsFile f;
    f.Header = readHeader(r);
    if (f.Header.SimulationCycles < kMinSimulationCycles || f.Header.SimulationCycles > kMaxSimulationCycles)
        return refusal(shell, fileName, kTextBadCycles);
    // With V records and each number in 1..V seen once, the numbers form a permutation of 1..V;
    // for V = 3 the numbers 2, 3, 2 are refused at the third record with the detail "2".
    QList<bool> seen(variantCount, false);
    for (int i = 0; i < variantCount; ++i) {
        VariantStatistics v = readVariant(r);
        if (v.VariantNo < 1 || v.VariantNo > variantCount || seen[v.VariantNo - 1])
            return refusal(shell, fileName, kTextBadVariantNo, QString::number(v.VariantNo));
        seen[v.VariantNo - 1] = true;
        f.Variants << v;
    }
    // Quantile blocks carry no number of their own: the block at position i is taken as that of
    // variant i + 1.
    for (int i = 0; i < variantCount; ++i) {
        RiskQuantiles block;
        for (RiskQuantile &q : block) {
            q.RiskProbability = r.real();
            q.ThresholdIncome = r.real();
        }
        f.Quantiles << block;
    }
    // A short read in the reader is also reported as a wrong length.
    if (!r.ok())
        return refusal(shell, fileName, kTextWrongLength);
    if (const QString bad = valueOutOfRange(f); !bad.isEmpty())
        return refusal(shell, fileName, kTextOutOfRange, bad);
    return f;
}

Result<StatisticsHeader> readStatisticsHeader(const QString &path, const ShellTables &shell)
{
    const QString name = QFileInfo(path).fileName();
    // Only the first 92 bytes are read, so the header can be taken without knowing the task's
    // variant count.
    const auto bytes = readFileHead(path, kStatisticsHeaderSize);
    if (!bytes)
        return refusal(shell, name, kTextCannotOpen);
    return decodeStatisticsHeader(*bytes, shell, name);
}

Result<StatisticsFile> readStatisticsFile(const QString &path, int variantCount, const ShellTables &shell)
{
    const QString name = QFileInfo(path).fileName();
    // A file of a task can hold at most 16 variants: a longer one is refused unread.
    const auto bytes = readWholeFile(path, statisticsFileSize(kMaxStatisticsVariants) + 1);
    // A failed read of a regular file longer than 4060 bytes is reported as a wrong length; any
    // other failure, a missing path included, as a file that cannot be opened.
    if (!bytes) {
        if (QFileInfo(path).isFile() && QFileInfo(path).size() > statisticsFileSize(kMaxStatisticsVariants))
            return refusal(shell, name, kTextWrongLength);
        return refusal(shell, name, kTextCannotOpen);
    }
    return decodeStatisticsFile(*bytes, variantCount, shell, name);
}

Status writeStatisticsFile(const QString &path, const StatisticsFile &file, const ShellTables &shell)
{
    // Nothing the reader would refuse is written: the old file stays.
    const QString name = QFileInfo(path).fileName();
    // The cycle range mirrors decodeStatisticsFile, and its refusal text 1653 becomes the detail
    // of this write refusal.
    if (file.Header.SimulationCycles < kMinSimulationCycles || file.Header.SimulationCycles > kMaxSimulationCycles)
        return refusal(shell, name, kTextCannotWrite, shell.text(kTextBadCycles));
    if (const QString bad = valueOutOfRange(file); !bad.isEmpty())
        return refusal(shell, name, kTextCannotWrite, bad);
    // Variant numbers and list lengths are not checked here; encodeStatisticsFile writes the lists
    // as given.
    const Status saved = saveFileAtomically(path, encodeStatisticsFile(file));
    if (saved)
        return {};
    return refusal(shell, name, kTextCannotWrite, saved.message());
}
