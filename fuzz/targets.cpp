/*
 * Each target wraps libFuzzer's bytes in a QByteArray and hands them to one of the program's
 * readers. Results are discarded except where a sanitizer read or a round trip can expose a fault.
 * Some targets first peel leading bytes off as counts or shapes the reader needs. Readers that
 * take paths get files written into one temporary program folder, shared for the whole process.
 * Multi-file targets split the image with splitFiles, lay the parts with placeTaskFiles, and
 * remove the database and supplement they laid before returning.
 */
#include "fuzz/targets.h"

#include "dbsi/dbsifile.h"
#include "dbsi/dbsinames.h"
#include "kit/workbookreader.h"
#include "frame/configfile.h"
#include "frame/protocolfile.h"
#include "frame/shelltexts.h"
#include "kit/workbookreader.h"
#include "solving/resultfile.h"
#include "solving/resultimport.h"
#include "solving/solvervalidation.h"
#include "stats/statisticsbuilder.h"
#include "stats/statisticsfile.h"
#include "task/solverinputfile.h"
#include "task/taskfile.h"
#include "task/taskimport.h"
#include "views/solutionview.h"
#include "views/taskview.h"
#include "views/viewfiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <algorithm>

namespace fuzz {

namespace {

// The QByteArray constructor copies the bytes, so the image does not depend on libFuzzer's buffer
// after the call.
QByteArray image(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Reads every field of a value, so a sanitizer sees any uninitialized or
// out-of-bounds byte the reader left in it.
template <typename T>
void touch(const T &value)
{
    // Comparing the value with itself makes operator== read the members it compares, and the
    // volatile store keeps that comparison from being optimized away.
    volatile bool same = (value == value);
    (void)same;
}

// A program folder of the process's own for the readers that take paths.
const QString &scratchDir()
{
    // The folder is made on the first call and removed when the process exits; every later call
    // returns the same path.
    static QTemporaryDir dir;
    // Data holds the task files and Dbsi the databases and supplements, where placeTaskFiles lays
    // them; a failed mkpath is ignored.
    static const bool made = QDir(dir.path()).mkpath(QStringLiteral("Data")) && QDir(dir.path()).mkpath(QStringLiteral("Dbsi"));
    (void)made;
    static const QString path = dir.path();
    return path;
}

// Writes bytes to a path; an empty file when bytes is empty, no file at all
// when bytes is null.
void putFile(const QString &path, const QByteArray &bytes)
{
    // Removing first means a null image leaves no file from an earlier run behind.
    QFile::remove(path);
    if (bytes.isNull())
        return;
    QFile f(path);
    // A failed open or write is ignored, so the reader simply finds whatever is on disk.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// The same into the scratch folder (relative path).
void put(const QString &relative, const QByteArray &bytes)
{
    putFile(scratchDir() + QLatin1Char('/') + relative, bytes);
}

} // namespace

// Cuts at every separator, so n separators give n + 1 parts, empty ones included; an image with no
// separator is a single part.
QList<QByteArray> splitFiles(const QByteArray &bytes)
{
    QList<QByteArray> parts;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = bytes.indexOf(kFileSeparator, from);
        if (at < 0) {
            parts << bytes.mid(from);
            return parts;
        }
        parts << bytes.mid(from, at - from);
        // Resuming past the separator keeps its bytes out of every part.
        from = at + qsizetype(qstrlen(kFileSeparator));
    }
}

int shell(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = image(data, size);
    // The same bytes are parsed once per suffix, and the table sizes pass through a volatile so
    // the parse is kept.
    for (const char *suffix : {"eng", "rus"}) {
        const Result<ShellTables> r = parseLanguageShell(bytes, QLatin1String(suffix));
        if (r) {
            volatile qsizetype n = r->texts.size() + r->shortTexts.size() + r->groups.size();
            (void)n;
        }
    }
    return 0;
}

int protocol(const std::uint8_t *data, std::size_t size)
{
    // Parsed with empty shell tables; each record's code also goes through isSafeTaskCode, so that
    // check runs on fuzzed text too.
    if (const auto records = decodeTaskProtocol(image(data, size), ShellTables{}))
        for (const TaskProtocolRecord &rec : *records) {
            volatile bool safe = isSafeTaskCode(rec.Code);
            (void)safe;
        }
    return 0;
}

int configuration(const std::uint8_t *data, std::size_t size)
{
    volatile int mode = modeFromConfigText(image(data, size));
    (void)mode;
    return 0;
}

int database(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = image(data, size);
    const ShellTables shell;
    // The whole file and the header alone are parsed from the same bytes, both with empty shell
    // tables.
    const Result<DbsiDatabase> r = parseDbsiFile(bytes, shell);
    if (const Result<DbsiHeader> header = parseDbsiHeader(bytes, shell))
        touch(*header);
    // Only the size is compared: an accepted file must rebuild to exactly as many bytes, and a
    // mismatch traps, which libFuzzer records as a crash with this image.
    if (r) {
        touch(*r);
        // What is read back must write back to the same bytes.
        if (buildDbsiFile(*r).size() != bytes.size())
            __builtin_trap();
    }
    return 0;
}

int supplement(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    // Example: data = {50, 7, 13, ...} gives 50 % 24 = 2 shapes, 7 % 12 - 1 = 6 and 13 % 12 - 1 =
    // 0, and the supplement is read from the fourth byte on.
    const std::size_t records = std::min<std::size_t>(data[0] % 24, size - 1);
    QList<qint32> shape;
    for (std::size_t i = 0; i < records; ++i)
        shape << qint32(data[1 + i] % 12) - 1; // -1 .. 10: also shapes no database has
    const ShellTables shell;
    // size - 1 - records cannot underflow, because records is capped at size - 1.
    const QByteArray bytes = image(data + 1 + records, size - 1 - records);
    if (const Result<DbsiSupplement> sup = parseDbsiSupplementFile(bytes, shape, shell))
        touch(*sup);
    return 0;
}

int taskFile(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = image(data, size);
    // An accepted task must re-encode to as many bytes as were read; the header reader below runs
    // on every image, accepted or not.
    if (const auto task = decodeTaskFile(bytes)) {
        touch(*task);
        // What is read back must write back to as many bytes.
        if (encodeTaskFile(*task).size() != bytes.size())
            __builtin_trap();
    }
    (void)decodeTaskHeader(bytes);
    return 0;
}

int solverInput(const std::uint8_t *data, std::size_t size)
{
    if (const auto in = decodeSolverInput(image(data, size))) {
        // Texts without shell tables and with a comma separator; only the check's verdict against
        // default scheme parameters is kept.
        const RunTexts texts(nullptr, QLatin1Char(','));
        volatile bool passed = checkSolverInput(*in, SchemeParameters{}, texts).ok();
        (void)passed;
    }
    return 0;
}

int resultFile(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    // Example: data = {1, 25, ...} gives 1 % 40 - 2 = -1 types and 25 % 20 - 2 = 3 variants, so
    // negative counts reach the reader as well as ordinary ones.
    const int types = data[0] % 40 - 2;   // -2 .. 37
    const int variants = data[1] % 20 - 2; // -2 .. 17
    const QByteArray bytes = image(data + 2, size - 2);
    (void)decodeSolverResult(bytes, types, variants);
    (void)decodeSolverResultHeader(bytes);
    return 0;
}

int statisticsFile(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    // Example: a first byte of 0 gives -1 variants; the remaining bytes go to both the header
    // reader and the whole-file reader.
    const int variants = data[0] % 20 - 1; // -1 .. 18
    const QByteArray bytes = image(data + 1, size - 1);
    const ShellTables shell;
    (void)decodeStatisticsHeader(bytes, shell);
    (void)decodeStatisticsFile(bytes, variants, shell);
    return 0;
}

int workbook(const std::uint8_t *data, std::size_t size)
{
    WorkbookReader reader(QLatin1Char(','));
    if (!reader.openImage(image(data, size), QStringLiteral("fuzz.xlsx")))
        return 0;
    // The caps of 8 sheets, 64 rows and 32 columns bound the work a large declared size can cause
    // in one run.
    for (int sheet = 0; sheet < std::min(reader.sheetCount(), 8); ++sheet) {
        (void)reader.sheetName(sheet);
        const int rows = std::min(reader.usedRows(sheet), 64);
        const int cols = std::min(reader.usedColumns(sheet), 32);
        (void)reader.block(sheet, rows, cols);
    }
    return 0;
}

int taskWorkbook(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = image(data, size);
    const ShellTables shell;
    TaskImportContext ctx;
    // The context is fixed for every run, so only the workbook bytes vary.
    ctx.LocalizationMode = 12;
    ctx.ModeCode = QStringLiteral("5");
    ctx.DecimalSeparator = QLatin1Char(',');
    // The import reads a path, so the image is first written as task.xlsx in the scratch folder.
    put(QStringLiteral("task.xlsx"), bytes);
    if (const auto task = importTaskFromWorkbook(scratchDir() + QStringLiteral("/task.xlsx"), ctx, shell))
        touch(takeImportedTask(*task, QStringLiteral("FUZZ01"), QStringLiteral("fuzz")));
    return 0;
}

int taskImport(const std::uint8_t *data, std::size_t size)
{
    // The source is written as ye_SOURCE.dat under Data, and the import is given that path without
    // its extension.
    put(QStringLiteral("Data/ye_SOURCE.dat"), image(data, size));
    const ShellTables shell;
    if (const auto task = importTaskFromFile(scratchDir() + QStringLiteral("/Data/ye_SOURCE"), shell))
        touch(takeImportedTask(*task, QStringLiteral("FUZZ01"), QStringLiteral("fuzz")));
    return 0;
}

QStringList placeTaskFiles(const QString &programDir, const QString &taskCode, const QList<QByteArray> &parts)
{
    // parts.value gives a null QByteArray for a missing index, which putFile turns into no file;
    // the result, part 3, is handled the same way.
    const QByteArray task = parts.value(0);
    const QString stem = programDir + QStringLiteral("/Data/ye_") + taskCode;
    putFile(stem + QStringLiteral(".dat"), task);
    putFile(stem + QStringLiteral("_out.dat"), parts.size() > 3 ? parts[3] : QByteArray());
    QStringList placed;
    const QString dbsiDir = programDir + QStringLiteral("/Dbsi/");
    // The database and the supplement are laid only when the task header decodes, because their
    // paths come from its cipher.
    if (const auto header = decodeTaskHeader(task)) {
        const QString cipher = header->DbsiCipher.trimmed();
        const QString dbPath = taskDbsiPath(programDir, cipher, QStringLiteral("eng"));
        // A cipher that yields an empty path, or one not starting with the Dbsi folder's path,
        // lays no database and no supplement.
        if (!dbPath.isEmpty() && dbPath.startsWith(dbsiDir)) {
            putFile(dbPath, parts.value(1));
            placed << dbPath;
            // A supplement path is formed only for task type 4 with a code isViewSupplementCode
            // takes; otherwise it is empty and the prefix check below skips it.
            const QString supPath = header->TaskType == 4 && isViewSupplementCode(header->SupplementCode)
                                        ? supplementFileStem(programDir, supplementCipher(cipher, header->SupplementCode),
                                                             QStringLiteral("eng"))
                                              + QStringLiteral(".dat")
                                        : QString();
            if (supPath.startsWith(dbsiDir)) {
                putFile(supPath, parts.value(2));
                placed << supPath;
            }
        }
    }
    // Only the database and supplement paths are returned; the task and result files stay and are
    // replaced on the next run.
    return placed;
}

namespace {

void removeFiles(const QStringList &paths)
{
    for (const QString &path : paths)
        QFile::remove(path);
}

} // namespace

int viewFiles(const std::uint8_t *data, std::size_t size)
{
    // Every run lays its files as task FUZZ01, and loadViewFiles then reads them twice: once as
    // task and database, once with the result.
    const QStringList placed = placeTaskFiles(scratchDir(), QStringLiteral("FUZZ01"), splitFiles(image(data, size)));
    const ShellTables shell;
    const QString stem = scratchDir() + QStringLiteral("/Data/ye_FUZZ01");
    const ViewFileContext context{scratchDir(), QStringLiteral("eng"), &shell};
    if (const auto files = loadViewFiles(context, stem, ViewFileSet::TaskAndDatabase)) {
        const TaskViewModel model = buildTaskView(*files, shell, QLatin1Char(','));
        volatile qsizetype n = model.parameters.size();
        (void)n;
    }
    if (const auto files = loadViewFiles(context, stem, ViewFileSet::WithResult)) {
        const SolutionViewModel model = buildSolutionView(*files, QList<bool>(17, true), shell, QLatin1Char(','));
        volatile qsizetype n = model.parameters.size();
        (void)n;
    }
    // Removing what was laid keeps a later image from finding a database or a supplement it did
    // not bring.
    removeFiles(placed);
    return 0;
}

int statisticsFiles(const std::uint8_t *data, std::size_t size)
{
    const QStringList placed = placeTaskFiles(scratchDir(), QStringLiteral("FUZZ01"), splitFiles(image(data, size)));
    const ShellTables shell;
    // The fewest cycles a run takes, on one thread, so that a run stays short;
    // the answer to "the same random parameters for one type?" from the
    // image's length, so that both kinds of draws are reached.
    const qint32 same = qint32(size % 2);
    // The cycle count goes in as text, the way the request check receives it.
    const auto accepted = checkStatisticsRequest(scratchDir(), QStringLiteral("eng"), QStringLiteral("FUZZ01"),
                                                 QString::number(kMinSimulationCycles), same, shell);
    // The round trip decodes with the task's own variant count, and only a file the computation
    // completes is checked.
    if (accepted)
        if (const auto inputs = readStatisticsInputs(accepted->Request, shell))
            if (const auto file = computeStatistics(*inputs, kMinSimulationCycles, same, 1, shell)) {
                // What the builder computes, the statistics reader takes back.
                if (!decodeStatisticsFile(encodeStatisticsFile(*file), inputs->Task.Header.VariantCount, shell))
                    __builtin_trap();
            }
    removeFiles(placed);
    return 0;
}

} // namespace fuzz
