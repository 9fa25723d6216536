/*
 * Holds the session's set-up, its navigation and its grid filling, plus free helpers for task-type
 * flags, record rows, clearing parameters and held sub-record counts. setUp resets the flow and
 * the working database. When correcting or viewing, it reads the stored file and seeds the
 * identity entries, the record bookkeeping and the kind count texts from it. back and showNextKind
 * move the flow's walk and keep currentKind and the sale-price column in step with it. The fill
 * methods turn the working database into text rows for the grids and zero stored reals below the
 * wizard tolerance as they show them.
 */
#include "dbsi/wizardsession.h"

#include "kit/numtext.h"
#include "dbsi/wizarddistribution.h"
#include "dbsi/wizardsubgrids.h"

void applyTaskTypeFlags(DbsiHeader &h, int type)
{
    // Indexed by task type. Index 0 is never read, because the guard below indexes only types 1 to
    // 7; for example, type 6 gives IncomeKind 2.
    static const int incomeKind[] = {0, 1, 1, 1, 1, 2, 2, 2};
    h.TaskType = type;
    h.IncomeKind = type >= 1 && type <= 7 ? incomeKind[type] : 0;
    h.VariableYield = type >= 2 && type <= 5 ? 1 : 0;
    h.PaybackFactor = type == 7 ? 1 : 0;
    // Type 5 gets VariableYield 1 but SaleMode 0, because only types 2, 3 and 4 have a sale mode.
    h.SaleMode = type == 2 ? 1 : (type == 3 || type == 4) ? 2 : 0;
}

int takeRecordRows(DbsiDatabase &db, const QList<RecordRowValues> &rows, QList<bool> &deleteMarks)
{
    const qsizetype n = rows.size();
    // DbsiKind 1 (limited sources) stores each row's stock number. Any other kind stores an
    // absence mark, which is "*" or empty.
    const bool limited = db.Header.DbsiKind == 1;
    auto markOf = [](const RecordRowValues &v) { return v.absent ? QStringLiteral("*") : QString(); };
    switch (db.Header.TaskType) {
    case 3:
        // Resizing keeps the existing records, so fields this loop does not write keep their
        // values. Rows past n are dropped.
        db.Type3Records.resize(n);
        for (qsizetype r = 0; r < n; ++r) {
            DbsiType3Record &x = db.Type3Records[r];
            x.Description = rows[r].description;
            x.PurchaseVariantCount = rows[r].count1;
            x.SaleVariantCount = rows[r].count2;
            (limited ? void(x.Stock = rows[r].stock) : void(x.AbsenceMark = markOf(rows[r])));
        }
        break;
    case 4:
        db.Type4Records.resize(n);
        for (qsizetype r = 0; r < n; ++r) {
            DbsiType4Record &x = db.Type4Records[r];
            x.Description = rows[r].description;
            x.Cost = rows[r].cost;
            x.OwnershipIncome = rows[r].income;
            x.RevenueVariantCount = rows[r].count1;
            (limited ? void(x.Stock = rows[r].stock) : void(x.AbsenceMark = markOf(rows[r])));
        }
        break;
    default:
        db.Records.resize(n);
        for (qsizetype r = 0; r < n; ++r) {
            DbsiRecord &x = db.Records[r];
            x.Description = rows[r].description;
            x.Cost = rows[r].cost;
            x.Income = rows[r].income;
            if (db.Header.TaskType == 7)
                x.TablePointCount = rows[r].count1;
            (limited ? void(x.Stock = rows[r].stock) : void(x.AbsenceMark = markOf(rows[r])));
        }
        if (db.Header.TaskType == 7) {
            // Each record's point list takes its new count, so leading points survive a smaller
            // count and default points fill a larger one.
            db.TablePoints.resize(n);
            for (qsizetype r = 0; r < n; ++r)
                db.TablePoints[r].resize(rows[r].count1);
        }
        break;
    }
    deleteMarks.resize(n);
    int kept = 0;
    for (qsizetype r = 0; r < n; ++r) {
        // Any non-empty delete-mark text marks the row. For example, marks "", "x", "" give false,
        // true, false and a return of 2.
        deleteMarks[r] = !rows[r].deleteMark.isEmpty();
        if (!deleteMarks[r])
            ++kept;
    }
    return kept;
}

void clearParameters(DbsiDatabase &db)
{
    DbsiHeader &h = db.Header;
    h.MoneyUnit.clear();
    h.TimeUnit.clear();
    h.RecordCount = 0;
    h.ThresholdRatio = 0;
    h.CreationDate.clear();
    db.Records.clear();
    db.Type3Records.clear();
    db.Type4Records.clear();
    db.Distributions.clear();
    db.PurchaseVariants.clear();
    db.SaleVariants.clear();
    db.RevenueVariants.clear();
    db.TablePoints.clear();
}

QList<std::pair<int, int>> heldSubRecordCounts(const DbsiDatabase &db, int recordCount, int previousRecordCount)
{
    QList<std::pair<int, int>> held;
    for (int row = 0; row < recordCount; ++row) {
        std::pair<int, int> counts{0, 0};
        // Rows at or past the previous count are new and hold nothing, even if a record exists at
        // that index.
        if (row < previousRecordCount) {
            const int type = db.Header.TaskType;
            // The size checks give {0, 0} to a row without a stored record. Type 4 and type 7 fill
            // only the first count.
            if (type == 3 && row < db.Type3Records.size())
                counts = {db.Type3Records[row].PurchaseVariantCount, db.Type3Records[row].SaleVariantCount};
            else if (type == 4 && row < db.Type4Records.size())
                counts = {db.Type4Records[row].RevenueVariantCount, 0};
            else if (type == 7 && row < db.Records.size())
                counts = {db.Records[row].TablePointCount, 0};
        }
        held << counts;
    }
    return held;
}

DatabaseWizardSession::DatabaseWizardSession(const DatabaseWizardContext &ctx, DatabaseWizardMode m,
                                             const QString &stem)
    : context(ctx), mode(m), fileStem(stem)
{
    // The walk is restarted again at the end of setUp, because setUp replaces the whole flow.
    flow.walk.restart(*this);
}

Status DatabaseWizardSession::setUp()
{
    flow = WizardFlow{};
    flow.mode = mode;
    db = DbsiDatabase{};
    db.Header.TaskType = 1;
    db.Header.LocalizationMode = context.LocalizationMode;
    supplement = DbsiSupplement{};
    enteredRecordCount = 0;
    storedRecordCount = 0;
    rowStoredRecords.clear();
    identity = DatabaseIdentityEntries{};
    const QList<int> allowed = allowedTaskTypes(context.LocalizationMode);
    if (!allowed.isEmpty())
        identity.taskType = allowed.first();
    int vocabularyMode = context.LocalizationMode;
    if (correcting()) {
        Result<DbsiDatabase> read = ReadDbsiFile(fileStem, shell());
        if (!read)
            return failAt(DatabaseWizardField::StoredFile, read.message());
        db = std::move(read).value();
        const DbsiHeader &h = db.Header;
        // The vocabulary follows the stored database's localisation mode, not the program's.
        vocabularyMode = h.LocalizationMode;
        loadedRevenueCounts = revenueVariantCounts(db);
        enteredRecordCount = int(db.rowCount());
        previousRecordCount = h.RecordCount;
        storedRecordCount = int(db.rowCount());
        // Each working row starts out holding the stored record with the same number, counted from
        // 1. For example, 3 rows give 1, 2, 3; this is what tasksMovedBySave compares against.
        for (int r = 1; r <= storedRecordCount; ++r)
            rowStoredRecords << r;
        identity.code = h.Code;
        identity.name = h.Name;
        if (h.TaskType >= 1 && h.TaskType <= 7)
            identity.taskType = h.TaskType;
        // Any DbsiKind other than 1 reads as unlimited (0).
        identity.dbsiKind = h.DbsiKind == 1 ? 1 : 0;
        const auto index = kindRecordIndex(db);
        for (int k = 0; k < 5; ++k)
            kindCountTexts[k] = QString::number(index[k].size());
    }
    vocabulary = wizardVocabulary(shell(), vocabularyMode);
    title = wizardTitle(shell(), mode, vocabulary);
    flow.walk.restart(*this);
    return {};
}

QStringList DatabaseWizardSession::tasksMovedBySave() const
{
    // Empty unless a correction stands at the summary, writes the main file and has a source of
    // saved tasks.
    if (mode != DatabaseWizardMode::Correct || flow.stage() != WizardStage::Summary || !flow.writeMainFile
        || !context.SavedTasks)
        return {};
    QList<CorrectedRecordRow> rows;
    for (qsizetype r = 0; r < db.rowCount(); ++r)
        rows.append({rowStoredRecords.value(r), deleteMarks.value(r)});
    return tasksMovedByCorrection(context.SavedTasks(), cipher, correctedRecordNumbers(storedRecordCount, rows));
}

QString DatabaseWizardSession::caption() const
{
    return flow.caption(title, shell());
}

QStringList DatabaseWizardSession::takeNotices()
{
    return std::exchange(m_notices, {});
}

QStringList DatabaseWizardSession::takeSecondWarnings()
{
    return std::exchange(m_secondWarnings, {});
}

bool DatabaseWizardSession::supplementOnlyLocked() const
{
    return db.Header.TaskType == 4 && flow.newDatabase() && !flow.writeMainFile;
}

int DatabaseWizardSession::summarySupplementCount() const
{
    // Correction and viewing count the stored supplements. Otherwise the count is 1 when a
    // supplement is written and 0 when not.
    return correcting() ? flow.supplementCount : (flow.writeSupplement ? 1 : 0);
}

void DatabaseWizardSession::back()
{
    const WizardStage from = flow.stage();
    // The stage is read before the move so that leaving the point counts can be detected. Nothing
    // changes when the walk cannot go back.
    if (!flow.walk.back(*this))
        return;
    const WizardStage to = flow.stage();
    // Only the new and import modes empty the parameters. A correction keeps the data it read.
    if (to == WizardStage::Identity && flow.newDatabase())
        clearParameters(db);
    // The kind grids start again at the first kind.
    if (to == WizardStage::KindGrid)
        flow.currentKind = flow.kindsWithRecords.isEmpty() ? 0 : flow.kindsWithRecords.first();
    // Leaving the point counts for the sale prices puts the prices back into the sixth column,
    // which the point counts had taken over.
    if (from == WizardStage::PointCounts && to == WizardStage::Variants)
        backToSalePrices();
}

bool DatabaseWizardSession::showNextKind()
{
    const int kind = flow.nextKind();
    // No further kind leaves currentKind unchanged.
    if (!kind)
        return false;
    flow.currentKind = kind;
    fillKindRows(kind);
    return true;
}

// ---- grid rows -----------------------------------------------------------------

// A stored value as a cell shows it: below the tolerance it becomes 0 (in
// the working data too).
static QString cellValue(double &x, QChar separator)
{
    if (x < kWizardTolerance)
        x = 0;
    return numtext::formatGeneral(x, separator);
}

void DatabaseWizardSession::fillRecordRows()
{
    const DbsiHeader &h = db.Header;
    const int type = h.TaskType;
    // Rows follow Header.RecordCount, not the list sizes. Rows past the stored records become
    // blank new rows with zero numbers.
    const int m = h.RecordCount;
    const bool limited = h.DbsiKind == 1;
    const QChar sep = separator();
    // Limited databases show the stock number and others show the absence mark.
    auto stockText = [&](qint32 stock, const QString &absence) { return limited ? QString::number(stock) : absence; };
    QList<QStringList> rows;
    rows.reserve(m);
    for (int r = 0; r < m; ++r) {
        // Column 0 is the row number counted from 1. The last column, the delete mark, always
        // starts empty.
        QStringList row{QString::number(r + 1)};
        switch (type) {
        case 3:
            if (r < db.Type3Records.size()) {
                const DbsiType3Record &x = db.Type3Records[r];
                row << x.Description << QString::number(x.PurchaseVariantCount) << QString::number(x.SaleVariantCount)
                    << stockText(x.Stock, x.AbsenceMark) << QString();
            } else {
                row << QString() << QStringLiteral("0") << QStringLiteral("0") << QString() << QString();
            }
            break;
        case 4:
            if (r < db.Type4Records.size()) {
                DbsiType4Record &x = db.Type4Records[r];
                row << x.Description << cellValue(x.Cost, sep) << cellValue(x.OwnershipIncome, sep)
                    << QString::number(x.RevenueVariantCount) << stockText(x.Stock, x.AbsenceMark) << QString();
            } else {
                row << QString() << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0") << QString()
                    << QString();
            }
            break;
        case 7:
            if (r < db.Records.size()) {
                DbsiRecord &x = db.Records[r];
                row << x.Description << cellValue(x.Cost, sep) << cellValue(x.Income, sep)
                    << QString::number(x.TablePointCount) << stockText(x.Stock, x.AbsenceMark) << QString();
            } else {
                row << QString() << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0") << QString()
                    << QString();
            }
            break;
        default:
            if (r < db.Records.size()) {
                DbsiRecord &x = db.Records[r];
                row << x.Description << cellValue(x.Cost, sep) << cellValue(x.Income, sep)
                    << stockText(x.Stock, x.AbsenceMark) << QString();
            } else {
                row << QString() << QStringLiteral("0") << QStringLiteral("0") << QString() << QString();
            }
            break;
        }
        rows << row;
    }
    recordRows = std::move(rows);
}

// One row per sub-record of every record, pre-filled from the sub-records held
// before step 3.
void DatabaseWizardSession::fillSubListRows()
{
    const int type = db.Header.TaskType;
    const QChar sep = separator();
    QList<QStringList> rows;
    for (int r = 0; r < recordRows.size(); ++r) {
        // Sub-rows of a record marked for deletion carry " *".
        const QString mark = deleteMarks.value(r) ? QStringLiteral(" *") : QString();
        // Only sub-rows below the held count are pre-filled. For example, a record that held 2
        // purchase variants and now has 3 gets a third row with label cells only.
        const int held = r < previousVariantCounts.size() ? previousVariantCounts[r].first : 0;
        const QString desc = recordRows[r].value(1);
        if (type == 3) {
            const int n = db.Type3Records[r].PurchaseVariantCount;
            for (int i = 0; i < n; ++i) {
                QStringList row{recordLabel(r, i), i ? QString() : desc, mark, subLabel(i, 4)};
                if (i < held && r < db.PurchaseVariants.size() && i < db.PurchaseVariants[r].size()) {
                    PurchaseVariant &p = db.PurchaseVariants[r][i];
                    // A MaxLot below 1 shows as an empty cell.
                    row << QString::number(p.MinLot) << (p.MaxLot < 1 ? QString() : QString::number(p.MaxLot))
                        << cellValue(p.UnitCost, sep);
                }
                rows << row;
            }
        } else if (type == 4) {
            const int n = db.Type4Records[r].RevenueVariantCount;
            for (int i = 0; i < n; ++i) {
                // Type 4 shows the record's description and its cost cell (column 2 of the record
                // row) on the first sub-row only.
                QStringList row{recordLabel(r, i), i ? QString() : desc, i ? QString() : recordRows[r].value(2), mark,
                                subLabel(i, 9)};
                if (i < held && r < db.RevenueVariants.size() && i < db.RevenueVariants[r].size())
                    row << cellValue(db.RevenueVariants[r][i].SalePrice, sep);
                rows << row;
            }
        } else {
            const int n = db.Records[r].TablePointCount;
            for (int i = 0; i < n; ++i) {
                QStringList row{recordLabel(r, i), i ? QString() : desc, mark, subLabel(i, 9)};
                if (i < held && r < db.TablePoints.size() && i < db.TablePoints[r].size()) {
                    TablePoint &p = db.TablePoints[r][i];
                    row << cellValue(p.Argument, sep) << cellValue(p.Value, sep);
                }
                rows << row;
            }
        }
    }
    subListRows = std::move(rows);
}

// The sale-price rows of type 4 show the point counts of the supplement in
// hand in their last column (review: as read; else as entered before).
void DatabaseWizardSession::fillPointCountRows()
{
    for (QStringList &row : subListRows) {
        const int rec = rowLabelIndex(row.value(0));
        // Columns 0 and 4 label the record and the variant. A negative index leaves the count cell
        // empty.
        const int var = rowLabelIndex(row.value(4));
        const int held = rec >= 0 && rec < previousVariantCounts.size() ? previousVariantCounts[rec].first : 0;
        QString count;
        if (var >= 0 && var < held) {
            int n = 0;
            // A correction shows the counts read from the supplement. Other modes show the counts
            // held in the working database.
            if (correcting())
                n = supplementPointCounts.value(rec).value(var);
            else if (rec < db.RevenueVariants.size() && var < db.RevenueVariants[rec].size())
                n = db.RevenueVariants[rec][var].PointCount;
            count = QString::number(n);
        }
        // Rows pre-filled with fewer cells are padded to six so that column 5 exists.
        while (row.size() < 6)
            row << QString();
        row[5] = count;
    }
}

void DatabaseWizardSession::backToSalePrices()
{
    for (QStringList &row : subListRows) {
        const int rec = rowLabelIndex(row.value(0));
        const int var = rowLabelIndex(row.value(4));
        QString price;
        // The price comes from the working database and is left empty when the variant no longer
        // exists there.
        if (rec >= 0 && rec < db.RevenueVariants.size() && var >= 0 && var < db.RevenueVariants[rec].size())
            price = cellValue(db.RevenueVariants[rec][var].SalePrice, separator());
        while (row.size() < 6)
            row << QString();
        row[5] = price;
    }
}

void DatabaseWizardSession::fillKindRows(int kind)
{
    // Kinds outside 1 to 5 are ignored.
    if (kind < 1 || kind > 5)
        return;
    // Type numbers run on across kinds. With kindCounts {2, 0, 3, …}, kind 3 starts at 1 + 2 + 0 =
    // 3.
    int first = 1;
    for (int k = 1; k < kind; ++k)
        first += kindCounts[k - 1];
    kindRows[kind - 1] = fillKindGrid(db, deleteMarks, kind, kindCounts[kind - 1], first, separator());
}
