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
