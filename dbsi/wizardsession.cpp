#include "dbsi/wizardsession.h"

void applyTaskTypeFlags(DbsiHeader &h, int type)
{
    static const int incomeKind[] = {0, 1, 1, 1, 1, 2, 2, 2};
    h.TaskType = type;
    h.IncomeKind = type >= 1 && type <= 7 ? incomeKind[type] : 0;
    h.VariableYield = type >= 2 && type <= 5 ? 1 : 0;
    h.PaybackFactor = type == 7 ? 1 : 0;
    h.SaleMode = type == 2 ? 1 : (type == 3 || type == 4) ? 2 : 0;
}

int takeRecordRows(DbsiDatabase &db, const QList<RecordRowValues> &rows, QList<bool> &deleteMarks)
{
    const qsizetype n = rows.size();
    const bool limited = db.Header.DbsiKind == 1;
    auto markOf = [](const RecordRowValues &v) { return v.absent ? QStringLiteral("*") : QString(); };
    switch (db.Header.TaskType) {
    case 3:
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
            db.TablePoints.resize(n);
            for (qsizetype r = 0; r < n; ++r)
                db.TablePoints[r].resize(rows[r].count1);
        }
        break;
    }
    deleteMarks.resize(n);
    int kept = 0;
    for (qsizetype r = 0; r < n; ++r) {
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
        if (row < previousRecordCount) {
            const int type = db.Header.TaskType;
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
