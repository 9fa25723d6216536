/*
 * Loads a task's files for a view in a fixed order: the task file, then the database, then for
 * task type 4 the supplement, then for WithResult the solver result. The first failure is returned
 * in place of the partly filled ViewFiles. Any set beyond TaskOnly dereferences c.Shell for the
 * readers, so it needs a non-null Shell. LastFileStem is overwritten at each stage, so after a
 * type 4 load it names the supplement. The count check runs last because it walks both the task's
 * selections and the decoded result's plans.
 */
#include "views/viewfiles.h"

#include "dbsi/dbsinames.h"
#include "frame/paths.h"
#include "solving/resultimport.h"
#include "task/selectionchecks.h"

#include <QFile>
#include <QFileInfo>

namespace {

// With no shell tables the text is empty, so a message still forms around it.
QString shellText(const ViewFileContext &c, int n)
{
    return c.Shell ? c.Shell->text(n) : QString();
}

// "<text 1600> "<name>": <reason>."
Failure refusedFile(const ViewFileContext &c, const QString &path, const QString &reason)
{
    // Only the file name goes into the message, not its folder.
    return fail(shellText(c, 1600) + QStringLiteral(" \"") + QFileInfo(path).fileName() + QStringLiteral("\": ")
                + reason + QLatin1Char('.'));
}

// The stem of the existing file in any letter case, as the readers find it.
QString existingStem(const QString &path)
{
    const QFileInfo info(path);
    const QString found = findFileNoCase(info.path(), info.fileName());
    // When no file matches in any letter case, the given name is kept.
    const QString name = found.isEmpty() ? info.fileName() : found;
    // Cutting four characters drops a three-letter extension with its dot: a found "YE_01.DAT" in
    // "/p/Data" gives "/p/Data/YE_01".
    return info.path() + QLatin1Char('/') + name.left(name.size() - 4);
}

constexpr int kTextValueOutOfRange = 1350; // holds a value out of its range
constexpr int kTextRecord = 1351;          // record

// "<text 1350> (<field>, <text 1351> <record>)": the reason a count beyond
// the model's bounds gives.
QString countOutOfRange(const ViewFileContext &c, const char *field, qint64 record)
{
    return shellText(c, kTextValueOutOfRange) + QStringLiteral(" (") + QLatin1String(field) + QStringLiteral(", ")
           + shellText(c, kTextRecord) + QLatin1Char(' ') + QString::number(record) + QLatin1Char(')');
}

// The counts the income model values, of every selection (the model takes a
// record's counts from the first selection naming it, whichever plan item
// names the record) and every plan item: a failure naming the file that
// holds the first count beyond the bounds.
Status checkModelCounts(const ViewFileContext &c, const ViewFiles &f, const QString &resultPath)
{
    // Other task types are not checked, so they pass at once.
    if (f.Task.Header.TaskType != 3 && f.Task.Header.TaskType != 4)
        return {};
    const QList<TypeSelectionEx> &selections = f.Task.TypeSelectionsEx;
    for (qsizetype k = 0; k < selections.size(); ++k) {
        // When both counts are out of range, InitialCount is the one named.
        const char *field = !viewUnitCountFits(selections[k].InitialCount)     ? "InitialCount"
                            : !viewUnitCountFits(selections[k].RequestedCount) ? "RequestedCount"
                                                                                : nullptr;
        if (field)
            return refusedFile(c, f.TaskStem + QStringLiteral(".dat"), countOutOfRange(c, field, k + 1));
    }
    // Plan items are numbered across all variant plans in turn. With plans of 3 and 2 items, the
    // second plan's first item is record 4.
    qint64 record = 0;
    for (const QList<PlanItem> &plan : f.Result.VariantPlans)
        for (const PlanItem &item : plan) {
            ++record;
            if (!viewUnitCountFits(item.Quantity))
                return refusedFile(c, resultPath, countOutOfRange(c, "Quantity", record));
        }
    return {};
}

} // namespace

bool viewUnitCountFits(qint64 count)
{
    // Negative counts fail too; kSelectionCountLimit itself fits.
    return count >= 0 && count <= kSelectionCountLimit;
}

bool isViewSupplementCode(const QString &code)
{
    // isDigit also accepts non-ASCII digits, so the code-point test keeps only '0' to '9'. "07"
    // passes; "7", "007" and non-ASCII digits fail.
    return code.size() == 2 && code[0].isDigit() && code[1].isDigit() && code[0].unicode() < 128
        && code[1].unicode() < 128;
}

Result<ViewFiles> loadViewFiles(const ViewFileContext &c, const QString &taskStem, ViewFileSet set)
{
    ViewFiles f;
    f.TaskStem = taskStem;
    auto task = readTaskFile(taskStem);
    if (!task)
        return refusedFile(c, taskStem + QStringLiteral(".dat"), task.message());
    // Every view branches on the task's options: a task that breaks the
    // option rule opens none.
    if (const QString breach = optionRuleBreach(task->Header); !breach.isEmpty())
        return refusedFile(c, taskStem + QStringLiteral(".dat"), breach);
    f.Task = std::move(*task);
    // The database and supplement stay default-constructed for the variant choice.
    if (set == ViewFileSet::TaskOnly)
        return f;

    const TaskHeader &h = f.Task.Header;
    const QString cipher = h.DbsiCipher.trimmed();
    const QString dbPath = taskDbsiPath(c.ProgramDir, cipher, c.LanguageSuffix);
    // The message shows the cipher as written in the header, untrimmed.
    if (dbPath.isEmpty())
        return fail(shellText(c, 1602) + QStringLiteral(" \"") + h.DbsiCipher + QStringLiteral("\"."));
    f.LastFileStem = existingStem(dbPath);
    Result<DbsiDatabase> db = ReadDbsiFile(f.LastFileStem, *c.Shell);
    // The reader's failure is returned unchanged, without the refusedFile wrapping.
    if (!db)
        return db.failure();
    f.Database = std::move(db).value();
    if (f.Database.Header.TaskType != h.TaskType)
        return fail(shellText(c, 1604) + QStringLiteral(" \"") + QFileInfo(dbPath).fileName()
                    + QStringLiteral("\"."));

    if (h.TaskType == 4) {
        // The code is checked before it becomes part of a file path.
        if (!isViewSupplementCode(h.SupplementCode))
            return fail(shellText(c, 1603) + QStringLiteral(" \"") + h.SupplementCode + QStringLiteral("\"."));
        const QString supPath = supplementFileStem(c.ProgramDir, supplementCipher(cipher, h.SupplementCode),
                                                   c.LanguageSuffix)
                                + QStringLiteral(".dat");
        f.LastFileStem = existingStem(supPath);
        // The supplement reader is given the loaded database.
        Result<DbsiSupplement> sup = ReadDbsiSupplementFile(f.LastFileStem, f.Database, *c.Shell);
        if (!sup)
            return sup.failure();
        f.Supplement = std::move(sup).value();
        f.HasSupplement = true;
    }

    if (set == ViewFileSet::WithResult) {
        const QString resultPath = taskStem + QStringLiteral("_out.dat");
        QFile file(resultPath);
        // The largest result the maximum counts allow: the header, 4 bytes per variant, and a plan
        // item for each variant and type. Refusing larger files before readAll bounds what is
        // read.
        const qint64 longest = kSolverResultHeaderSize + 4LL * kMaxTaskVariantCount
                               + qint64(kPlanItemSize) * kMaxTaskVariantCount * kMaxTaskTypeCount;
        if (!file.open(QIODevice::ReadOnly))
            return refusedFile(c, resultPath, shellText(c, 1601));
        if (file.size() > longest)
            return refusedFile(c, resultPath, shellText(c, 1605));
        const QByteArray bytes = file.readAll();
        // The result is decoded against the header's type and variant counts.
        auto result = decodeSolverResult(bytes, h.TypeCount, h.VariantCount);
        if (!result)
            return refusedFile(c, resultPath, result.message());
        f.Result = std::move(*result);
        f.HasResult = true;
        if (const Status counts = checkModelCounts(c, f, resultPath); !counts)
            return counts.failure();
    }
    return f;
}
