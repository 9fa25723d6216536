/*
 * Reads the supplement of a task type 4 task against a database already read. parseTaskSupplement
 * parses the bytes by the database's revenue variant counts, refuses a supplement whose trimmed
 * cipher differs from the database's, and only then copies each point count into the database.
 * readTaskSupplement opens stem + ".dat", refuses an oversized file before reading it, and hands
 * the bytes on.
 */
#include "task/tasksupplement.h"

#include "dbsi/dbsinames.h"
#include "frame/texttrim.h"

#include <QFile>
#include <QFileInfo>

Result<DbsiSupplement> parseTaskSupplement(const QByteArray &bytes, const QString &fileName, DbsiDatabase &db,
                                           const ShellTables &shell)
{
    DbsiSupplement sup;
    DbsiReadResult r = parseDbsiSupplementFile(bytes, revenueVariantCounts(db), sup);
    r.fileName = fileName;
    if (!r.ok())
        return fail(r.message(shell));
    // Checked before db is touched, so a supplement naming another database leaves db as it was.
    if (trimmedText(sup.Header.Cipher) != dbsiCipher(db.Header)) {
        DbsiReadResult mismatch{DbsiFault::SupplementMismatch, fileName};
        return fail(mismatch.message(shell));
    }
    // Both loops stop at the shorter of db and supplement, so a row or variant present in only one
    // keeps its old PointCount.
    for (qsizetype row = 0; row < db.RevenueVariants.size() && row < sup.SaleTimePoints.size(); ++row)
        for (qsizetype i = 0; i < db.RevenueVariants[row].size() && i < sup.SaleTimePoints[row].size(); ++i)
            db.RevenueVariants[row][i].PointCount = qint32(sup.SaleTimePoints[row][i].size());
    return sup;
}

Result<DbsiSupplement> readTaskSupplement(const QString &fileStem, DbsiDatabase &db, const ShellTables &shell)
{
    const QString path = fileStem + QStringLiteral(".dat");
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(DbsiReadResult{DbsiFault::CannotOpen, QFileInfo(path).fileName()}.message(shell));
    // A supplement holds at most 1000 x 10 x 10 points: anything much larger is not one.
    constexpr qint64 kMaxBytes = kDbsiSupplementHeaderSize
                                 + qint64(kDbsiMaxRecords) * kMaxRevenueVariants * (4 + kMaxTablePoints * kTablePointSize);
    // An oversized file is reported as a mismatch and never read into memory.
    if (f.size() > kMaxBytes)
        return fail(DbsiReadResult{DbsiFault::SupplementMismatch, QFileInfo(path).fileName()}.message(shell));
    return parseTaskSupplement(f.readAll(), QFileInfo(path).fileName(), db, shell);
}
