/*
 * Loads a solved task's result and, when the task asks for it, lowers the stock of its database.
 * importResult reads and checks everything first: the task, the result, the database and the plan
 * numbers. After that it copies the result, rewrites the database image with only the stock and
 * date bytes changed, marks the protocol record, and deletes the "Solving" files, in that order.
 * The two public entry points differ only in how a missing result is treated and in how they find
 * the record to mark.
 */
#include "solving/resultimport.h"

#include "dbsi/dbsinames.h"
#include "frame/fileio.h"
#include "frame/oledate.h"
#include "frame/paths.h"
#include "frame/textslot.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

ResultImportContext currentImportContext(const QString &programDir, const QString &languageSuffix,
                                         const ShellTables *shell)
{
    ResultImportContext ctx;
    ctx.programDir = programDir;
    ctx.languageSuffix = languageSuffix;
    // The time is taken once, so every record marked in this import gets the same SolvedTime.
    ctx.now = QDateTime::currentDateTime();
    ctx.dateText = dbsiDateText();
    ctx.shell = shell;
    return ctx;
}

static bool safeCipher(const QString &cipher)
{
    // The cipher must be exactly six characters: ASCII digits, ASCII letters or underscore. The
    // unicode test rejects non-ASCII digits that isDigit accepts, so the cipher cannot bring a
    // separator or dot into the file name.
    if (cipher.size() != 6)
        return false;
    for (QChar c : cipher)
        if (!(c.isDigit() && c.unicode() < 128) && !(c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            && !(c >= QLatin1Char('a') && c <= QLatin1Char('z')) && c != QLatin1Char('_'))
            return false;
    return true;
}

QString taskDbsiPath(const QString &programDir, const QString &cipher, const QString &languageSuffix)
{
    // A suffix holding either slash could move the path to another directory, so it yields an
    // empty path like a bad cipher does.
    if (!safeCipher(cipher) || languageSuffix.contains(QLatin1Char('/')) || languageSuffix.contains(QLatin1Char('\\')))
        return {};
    return dbsiFileStem(programDir, cipher, languageSuffix) + QStringLiteral(".dat");
}


Status CorrectDbsiStock(const TaskFile &task, const QList<PlanItem> &plan, DbsiDatabase &db)
{
    const qint32 type = task.Header.TaskType;
    const bool ex = taskUsesSelectionsEx(type);
    // Task types 3 and 4 take their RecordNo from the Ex selection list and their stock from their
    // own record list; every other type uses the plain lists.
    const qsizetype rows = ex ? task.TypeSelectionsEx.size() : task.TypeSelections.size();
    const qsizetype records = type == 3 ? db.Type3Records.size() : type == 4 ? db.Type4Records.size()
                                                                             : db.Records.size();
    // Every number is checked before any stock changes.
    QList<qsizetype> targets;
    // First pass: every item is validated and its zero-based record index stored, with no stock
    // touched. Any failure therefore leaves db exactly as it was.
    for (qsizetype k = 0; k < plan.size(); ++k) {
        const PlanItem &item = plan[k];
        if (item.TypeNo == 0)
            continue;
        if (item.TypeNo < 1 || item.TypeNo > rows)
            return fail(QStringLiteral("plan item %1 names type %2, the task has %3").arg(k + 1).arg(item.TypeNo).arg(rows));
        const qint32 recordNo = ex ? task.TypeSelectionsEx[item.TypeNo - 1].RecordNo
                                   : task.TypeSelections[item.TypeNo - 1].RecordNo;
        if (recordNo < 1 || recordNo > records)
            return fail(QStringLiteral("type %1 of the task names record %2, the database has %3")
                .arg(item.TypeNo)
                .arg(recordNo)
                .arg(records));
        if (item.Quantity < 0)
            return fail(QStringLiteral("plan item %1 buys %2 units").arg(k + 1).arg(item.Quantity));
        targets << recordNo - 1;
    }
    // Second pass: it skips TypeNo 0 exactly as the first did, so t walks targets in step with the
    // items. Two items naming the same type each lower that record.
    qsizetype t = 0;
    for (const PlanItem &item : plan) {
        if (item.TypeNo == 0)
            continue;
        // Example: stock 5 with quantity 8 gives -3, which is clamped to 0. The subtraction is
        // done in qint64 before narrowing back.
        const qsizetype row = targets[t++];
        qint32 &stock = type == 3 ? db.Type3Records[row].Stock : type == 4 ? db.Type4Records[row].Stock
                                                                           : db.Records[row].Stock;
        // Reckoned wide and kept within the stock range, so no value can wrap.
        stock = qint32(std::clamp<qint64>(qint64(stock) - qint64(item.Quantity), 0, kDbsiMaxStock));
    }
    return {};
}

QByteArray rewrittenDbsiImage(const QByteArray &original, const DbsiDatabase &db)
{
    QByteArray out = original;
    const qint32 type = db.Header.TaskType;
    const int recordSize = type == 3 ? kDbsiType3RecordSize : type == 4 ? kDbsiType4RecordSize : kDbsiRecordSize;
    // The byte offset of the stock inside a record depends on the layout, just as the record size
    // does. Only these four bytes per record and the date slot are overwritten.
    const int stockAt = type == 3 ? 60 : type == 4 ? 76 : 72;
    const qsizetype count = type == 3 ? db.Type3Records.size() : type == 4 ? db.Type4Records.size() : db.Records.size();
    for (qsizetype i = 0; i < count; ++i) {
        const qint32 stock = type == 3 ? db.Type3Records[i].Stock : type == 4 ? db.Type4Records[i].Stock
                                                                              : db.Records[i].Stock;
        const qsizetype at = kDbsiHeaderSize + i * recordSize + stockAt;
        // Records that would reach past the image are not written, and the loop stops at the first
        // of them.
        if (at + 4 > out.size())
            break;
        // The value is stored low byte first, which is the little-endian int32 form.
        for (int b = 0; b < 4; ++b)
            out[at + b] = char((quint32(stock) >> (8 * b)) & 0xFF);
    }
    constexpr int kDateAt = 160;
    const QByteArray date = slotImage(db.Header.CreationDate, kDbsiDateChars);
    // The date is replaced only when the whole slot fits inside the image.
    if (out.size() >= kDateAt + date.size())
        out.replace(kDateAt, date.size(), date);
    return out;
}

Status RewriteDbsiFile(const ResultImportContext &ctx, const QString &path, const QByteArray &original,
                       DbsiDatabase &db)
{
    // This mutates the caller's db so that rewrittenDbsiImage picks the new date up; the text is
    // cut to the slot width.
    db.Header.CreationDate = ctx.dateText.left(kDbsiDateChars);
    return saveFileAtomically(path, rewrittenDbsiImage(original, db));
}

namespace {

enum class Order { ProtocolWindow, AutomaticRun };

QString quoted(const QString &path)
{
    // Only the file name is shown, not its directory, followed by ": " so a reason can be
    // appended.
    return QStringLiteral("\"") + QFileInfo(path).fileName() + QStringLiteral("\": ");
}

ImportOutcome failed(const QString &message)
{
    return {ImportStatus::Failed, false, message};
}

// Everything is read and prepared first; the copy, the database, the record
// and the deletions follow only when nothing is wrong.
ImportOutcome importResult(const ResultImportContext &ctx, const QString &code, Order order,
                           const std::function<void()> &markSolved)
{
    // From the protocol window a bad code is silently "no result"; after an automatic run it is a
    // reported failure.
    if (!isSafeTaskCode(code))
        return order == Order::ProtocolWindow ? ImportOutcome{}
                                              : failed(QStringLiteral("\"") + code + QStringLiteral("\": not a task code"));
    const QString solvingOut = programPath(ctx.programDir, QStringLiteral("Solving/ye_") + code + QStringLiteral("_out.dat"));
    const QString solvingIn = programPath(ctx.programDir, QStringLiteral("Solving/ye_") + code + QStringLiteral("_in.dat"));
    const QString dataOut = programPath(ctx.programDir, QStringLiteral("Data/ye_") + code + QStringLiteral("_out.dat"));
    const QString taskStem = programPath(ctx.programDir, QStringLiteral("Data/ye_") + code);

    const bool resultThere = QFileInfo(solvingOut).isFile();
    // The protocol order returns before reading the task, so a missing result never reports a task
    // file error. The automatic order reads the task first, so a broken task is reported before a
    // missing result.
    if (order == Order::ProtocolWindow && !resultThere)
        return {};

    const auto taskRead = readTaskFile(taskStem);
    if (!taskRead)
        return failed(quoted(taskStem + QStringLiteral(".dat")) + taskRead.message());
    const TaskFile &task = *taskRead;
    if (!resultThere)
        return failed(quoted(solvingOut) + QStringLiteral("the optimization wrote no result"));
    const auto result = readWholeFile(solvingOut);
    if (!result)
        return failed(quoted(solvingOut) + QStringLiteral("the file cannot be read"));

    std::optional<DbsiDatabase> corrected;
    QString dbFile;
    QByteArray dbImage;
    // Only a one-variant task that asks for correction decodes the result here. Any other task's
    // result is copied without being decoded.
    if (task.Header.VariantCount == 1 && task.Header.DbsiCorrection == 1) {
        const auto decoded = decodeSolverResult(*result, task.Header.TypeCount, 1);
        if (!decoded)
            return failed(quoted(solvingOut) + decoded.message());
        const SolverResultFile &res = *decoded;
        // A run that did not finish is loaded but corrects no stock.
        if (res.Header.Completed == 1 && !res.VariantPlans.isEmpty()) {
            const QString dbPath = taskDbsiPath(ctx.programDir, task.Header.DbsiCipher, ctx.languageSuffix);
            if (dbPath.isEmpty())
                return failed(QStringLiteral("\"") + task.Header.DbsiCipher + QStringLiteral("\": not a database cipher"));
            // The file of that name in any case, as the reader finds it; it is
            // written back under its own name.
            const QFileInfo dbInfo(dbPath);
            // The name is matched regardless of case. When no match is found the computed path is
            // used, and the read below reports the failure.
            const QString found = findFileNoCase(dbInfo.path(), dbInfo.fileName());
            dbFile = found.isEmpty() ? dbPath : dbInfo.path() + QLatin1Char('/') + found;
            const ShellTables noShell;
            // Without shell tables an empty set is passed, and a read failure gets a generic
            // message instead of the reader's own.
            const ShellTables &shell = ctx.shell ? *ctx.shell : noShell;
            Result<QByteArray> image = readDbsiImage(dbFile, shell);
            Result<DbsiDatabase> read = image ? parseDbsiFile(*image, shell, QFileInfo(dbFile).fileName())
                                              : Result<DbsiDatabase>(image.failure());
            if (!read)
                return failed(ctx.shell ? read.message() : quoted(dbFile) + QStringLiteral("the file cannot be read"));
            // The raw image is kept so that the rewrite can change only the stock and date bytes
            // and leave every other byte as read.
            dbImage = std::move(image).value();
            DbsiDatabase db = std::move(read).value();
            // The database is written back under the cipher of its header:
            // it must be the one the task names.
            if (dbsiCipher(db.Header) != task.Header.DbsiCipher)
                return failed(quoted(dbPath) + QStringLiteral("the file holds the database %1").arg(dbsiCipher(db.Header)));
            // This Status is scoped to the if statement, so the assignment after it goes to the
            // outer optional database.
            if (const Status corrected = CorrectDbsiStock(task, res.VariantPlans.first(), db); !corrected)
                return failed(quoted(solvingOut) + corrected.message());
            corrected = std::move(db);
        }
    }

    // The copy comes before the database rewrite. If the rewrite then fails, the "Solving" files
    // and the record stay as they were, so a later load retries without a stock already lowered.
    if (const Status copied = saveFileAtomically(dataOut, *result); !copied)
        return failed(copied.message());
    ImportOutcome out{ImportStatus::Loaded, false, {}};
    if (corrected) {
        if (const Status rewritten = RewriteDbsiFile(ctx, dbFile, dbImage, *corrected); !rewritten)
            return failed(rewritten.message());
        out.stockCorrected = true;
    }
    // The record is marked only after both writes succeeded. Errors from the removals below are
    // not checked and do not change the outcome.
    markSolved();
    QFile::remove(solvingIn);
    QFile::remove(solvingOut);
    return out;
}

} // namespace

ImportOutcome importResultFromProtocol(const ResultImportContext &ctx, TaskProtocolRecord &record)
{
    // The record passed in is the one marked, with ctx.now converted to an OLE date.
    return importResult(ctx, record.Code, Order::ProtocolWindow, [&] {
        record.Status = TaskSolved;
        record.SolvedTime = toOleDate(ctx.now);
    });
}

ImportOutcome importResultAfterRun(const ResultImportContext &ctx, QList<TaskProtocolRecord> &protocol,
                                   const QString &code)
{
    return importResult(ctx, code, Order::AutomaticRun, [&] {
        // Only the first record whose code matches is marked. With no match the outcome is still
        // Loaded.
        for (TaskProtocolRecord &r : protocol)
            if (r.Code == code) {
                r.Status = TaskSolved;
                r.SolvedTime = toOleDate(ctx.now);
                break;
            }
    });
}
