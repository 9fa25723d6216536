/*
 * Builds the rows of the read-only sub-list pages for the task's chosen records. chosenRows turns
 * the task's selection into 0-based database rows, and oneLevelRows walks those rows with one
 * sub-list per record. For each entry it writes the running number, the record cell and the
 * description (first entry only), lets a per-page callback append the value cells, and then
 * inserts the entry number at column 3. revenueVariantRows reworks those rows afterwards to add
 * the cost column. saleTimeRows builds its two-level rows directly from the supplement's points.
 */
#include "task/salevariantrows.h"

#include "frame/texttrim.h"
#include "kit/numtext.h"
#include "task/tasksaving.h"

namespace {

const QString kTwoBlanks = QStringLiteral("  ");

// The chosen records of the task in selection order: 0-based rows that name
// a record of the database.
QList<qsizetype> chosenRows(const TaskFile &task, const DbsiDatabase &db)
{
    QList<qsizetype> rows;
    // Only the first TypeCount selections count, capped at the list's size, so a header count
    // larger than the list never indexes past it.
    const qsizetype n = qMin<qsizetype>(task.Header.TypeCount, task.TypeSelectionsEx.size());
    for (qsizetype k = 0; k < n; ++k) {
        // RecordNo is 1-based; a record number of 0 or one past the database gives a row outside
        // range, and that row is skipped.
        const qsizetype row = qsizetype(task.TypeSelectionsEx[k].RecordNo) - 1;
        if (row >= 0 && row < db.rowCount())
            rows << row;
    }
    return rows;
}

QString description(const DbsiDatabase &db, qsizetype row)
{
    // The database's own task type picks the record list; value() yields a default record for a
    // row outside it.
    if (db.Header.TaskType == 3)
        return trimmedText(db.Type3Records.value(row).Description);
    return trimmedText(db.Type4Records.value(row).Description);
}

QString recordCell(qsizetype row, bool first)
{
    // A record's first row shows its number bare, its continuation rows after two blanks: row 4
    // gives "5" or "  5".
    return (first ? QString() : kTwoBlanks) + QString::number(row + 1);
}

// Rows of a one-level sub-list: per chosen record, one row per entry.
template <typename Entry, typename Cells>
PageRows oneLevelRows(const TaskFile &task, const DbsiDatabase &db, const QList<QList<Entry>> &lists, int maxBlanks,
                      Cells cells)
{
    PageRows rows;
    for (qsizetype row : chosenRows(task, db)) {
        const QList<Entry> list = lists.value(row);
        for (qsizetype k = 0; k < list.size(); ++k) {
            // The running number counts across all records, so the third entry written overall is
            // "3" whatever its record.
            QStringList r{QString::number(rows.size() + 1), recordCell(row, k == 0),
                          k == 0 ? description(db, row) : QString()};
            cells(r, row, k, list[k]);
            // The callback appended its cells from index 3 on; inserting the entry number at 3
            // shifts them right, so a purchase row becomes number, record, description, variant,
            // lower lot, upper lot, cost.
            r.insert(3, indentedNumber(int(k + 1), maxBlanks));
            rows << r;
        }
    }
    return rows;
}

} // namespace

QString indentedNumber(int k, int maxBlanks)
{
    // k - 1 blanks, clamped to 0..maxBlanks: k = 3 with maxBlanks 4 gives "  3", k = 12 with
    // maxBlanks 9 gives nine blanks then "12".
    return QString(qBound(0, k - 1, maxBlanks), QLatin1Char(' ')) + QString::number(k);
}

void zeroSaleVariantValues(const TaskFile &task, DbsiDatabase &db, DbsiSupplement *sup)
{
    zeroShownSelectionValues(task, db, sup);
}

PageRows purchaseVariantRows(const TaskFile &task, const DbsiDatabase &db, QChar sep)
{
    return oneLevelRows(task, db, db.PurchaseVariants, 4, [&](QStringList &r, qsizetype, qsizetype, const PurchaseVariant &p) {
        // A MaxLot of 0 or below is shown as an empty cell.
        r << QString::number(p.MinLot) << (p.MaxLot > 0 ? QString::number(p.MaxLot) : QString())
          << numtext::formatGeneral(p.UnitCost, sep);
    });
}

PageRows saleVariantRows(const TaskFile &task, const DbsiDatabase &db, QChar sep)
{
    return oneLevelRows(task, db, db.SaleVariants, 4, [&](QStringList &r, qsizetype, qsizetype, const SaleVariant &s) {
        r << numtext::formatGeneral(s.RetailPrice, sep) << numtext::formatGeneral(s.RequestIntensity, sep);
    });
}

PageRows revenueVariantRows(const TaskFile &task, const DbsiDatabase &db, QChar sep)
{
    PageRows rows = oneLevelRows(task, db, db.RevenueVariants, 9, [&](QStringList &r, qsizetype, qsizetype, const RevenueVariant &v) {
        r << numtext::formatGeneral(v.SalePrice, sep) << QString::number(v.PointCount);
    });
    // The record's cost stands before the variant number on its first row.
    for (QStringList &r : rows) {
        // This relies on recordCell's layout: only continuation rows start with two blanks, and
        // the 1-based record number is read back from the trimmed cell.
        const bool first = !r[1].startsWith(kTwoBlanks);
        const qsizetype row = trimmedText(r[1]).toLongLong() - 1;
        // Inserting at 3 moves the variant number to column 4; continuation rows get an empty cost
        // cell.
        r.insert(3, first ? numtext::formatGeneral(db.Type4Records.value(row).Cost, sep) : QString());
    }
    return rows;
}

PageRows saleTimeRows(const TaskFile &task, const DbsiDatabase &db, const DbsiSupplement &sup, QChar sep)
{
    PageRows rows;
    for (qsizetype row : chosenRows(task, db)) {
        const QString d = description(db, row);
        const QList<QList<TablePoint>> variants = sup.SaleTimePoints.value(row);
        // The variant count comes from the database; a variant the supplement lacks yields an
        // empty point list and so no rows.
        const qsizetype variantCount = db.RevenueVariants.value(row).size();
        bool recordFirst = true;
        for (qsizetype i = 0; i < variantCount; ++i) {
            const QList<TablePoint> points = variants.value(i);
            for (qsizetype j = 0; j < points.size(); ++j) {
                QString descCell;
                if (recordFirst)
                    descCell = d;
                else if (j == 0)
                    descCell = kTwoBlanks + d;
                rows << QStringList{QString::number(rows.size() + 1),
                                    recordCell(row, recordFirst),
                                    descCell,
                                    (j == 0 ? QString() : kTwoBlanks) + QString::number(i + 1),
                                    indentedNumber(int(j + 1), 9),
                                    numtext::formatGeneral(points[j].Argument, sep),
                                    numtext::formatGeneral(points[j].Value, sep)};
                // recordFirst clears only once a row is written, so if a record's first variants
                // have no points, its number and description go on the first row that does exist.
                recordFirst = false;
            }
        }
    }
    return rows;
}
