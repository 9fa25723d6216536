// The database wizard's session core: the header fields a task type fixes,
// the record grid's rows taken into the records of each task type, the
// sub-records each row held before the record page, and the parameters
// emptied on the way back to the identity.
#include "dbsi/wizardsession.h"

#include <gtest/gtest.h>

TEST(WizardSession, TaskTypeFixesIncomeKindYieldPaybackAndSaleMode)
{
    struct Row {
        int type, incomeKind, variableYield, payback, saleMode;
    } rows[] = {{1, 1, 0, 0, 0}, {2, 1, 1, 0, 1}, {3, 1, 1, 0, 2}, {4, 1, 1, 0, 2},
                {5, 2, 1, 0, 0}, {6, 2, 0, 0, 0}, {7, 2, 0, 1, 0}};
    for (const Row &r : rows) {
        DbsiHeader h;
        h.IncomeKind = 9;
        h.SaleMode = 9;
        applyTaskTypeFlags(h, r.type);
        EXPECT_EQ(h.TaskType, r.type);
        EXPECT_EQ(h.IncomeKind, r.incomeKind) << r.type;
        EXPECT_EQ(h.VariableYield, r.variableYield) << r.type;
        EXPECT_EQ(h.PaybackFactor, r.payback) << r.type;
        EXPECT_EQ(h.SaleMode, r.saleMode) << r.type;
    }
}

TEST(WizardSession, RecordRowsBecomeTheRecordsOfTheirTaskType)
{
    const QList<RecordRowValues> rows = {
        {QStringLiteral("First"), 10.5, 2, 3, 4, 7, false, QString()},
        {QStringLiteral("Second"), 20, 1, 1, 2, 0, true, QStringLiteral("x")},
    };
    QList<bool> marks;

    DbsiDatabase unlimited;
    unlimited.Header.TaskType = 3;
    unlimited.Header.DbsiKind = 0;
    EXPECT_EQ(takeRecordRows(unlimited, rows, marks), 1);
    EXPECT_EQ(marks, (QList<bool>{false, true}));
    ASSERT_EQ(unlimited.Type3Records.size(), 2);
    EXPECT_EQ(unlimited.Type3Records[0].PurchaseVariantCount, 3);
    EXPECT_EQ(unlimited.Type3Records[0].SaleVariantCount, 4);
    EXPECT_EQ(unlimited.Type3Records[0].AbsenceMark, QString());
    EXPECT_EQ(unlimited.Type3Records[1].AbsenceMark, QStringLiteral("*"));

    DbsiDatabase limited;
    limited.Header.TaskType = 4;
    limited.Header.DbsiKind = 1;
    EXPECT_EQ(takeRecordRows(limited, rows, marks), 1);
    ASSERT_EQ(limited.Type4Records.size(), 2);
    EXPECT_DOUBLE_EQ(limited.Type4Records[0].Cost, 10.5);
    EXPECT_DOUBLE_EQ(limited.Type4Records[0].OwnershipIncome, 2);
    EXPECT_EQ(limited.Type4Records[0].RevenueVariantCount, 3);
    EXPECT_EQ(limited.Type4Records[0].Stock, 7);
    EXPECT_EQ(limited.Type4Records[1].AbsenceMark, QString()); // a limited database keeps stocks, not marks

    DbsiDatabase table;
    table.Header.TaskType = 7;
    EXPECT_EQ(takeRecordRows(table, rows.mid(0, 1), marks), 1);
    ASSERT_EQ(table.Records.size(), 1);
    EXPECT_EQ(table.Records[0].TablePointCount, 3);
    ASSERT_EQ(table.TablePoints.size(), 1);
    EXPECT_EQ(table.TablePoints[0].size(), 3);
    EXPECT_EQ(marks.size(), 1);
}

TEST(WizardSession, RowsKeepTheSubRecordsTheirRecordHeldBefore)
{
    DbsiDatabase db;
    db.Type3Records = {DbsiType3Record{}, DbsiType3Record{}};
    db.Type3Records[0].PurchaseVariantCount = 3;
    db.Type3Records[0].SaleVariantCount = 2;
    db.Type3Records[1].PurchaseVariantCount = 1;
    db.Type3Records[1].SaleVariantCount = 4;
    db.Type4Records = {DbsiType4Record{}};
    db.Type4Records[0].RevenueVariantCount = 5;
    db.Records = {DbsiRecord{}, DbsiRecord{}};
    db.Records[0].TablePointCount = 6;
    db.Records[1].TablePointCount = 7;
    using Held = QList<std::pair<int, int>>;
    struct Case {
        int type, rows, previous;
        Held held;
    } cases[] = {
        {3, 3, 2, Held{{3, 2}, {1, 4}, {0, 0}}}, // a row added after the records held before
        {3, 2, 1, Held{{3, 2}, {0, 0}}},         // the second row was not held before this pass
        {4, 2, 2, Held{{5, 0}, {0, 0}}},         // a row past the records read
        {7, 2, 2, Held{{6, 0}, {7, 0}}},
        {1, 2, 2, Held{{0, 0}, {0, 0}}},         // no sub-records
        {7, 0, 2, Held{}},
    };
    for (const Case &c : cases) {
        db.Header.TaskType = c.type;
        EXPECT_EQ(heldSubRecordCounts(db, c.rows, c.previous), c.held) << c.type << " " << c.rows;
    }
}

TEST(WizardSession, ClearedParametersKeepOnlyTheIdentity)
{
    DbsiDatabase db;
    db.Header = {9, 4, 1, "005", "Bills", 1, 1, 0, 2, "rub.", "year", 1, 2.5, "01.01.2026"};
    db.Records = {DbsiRecord{}};
    db.Type3Records = {DbsiType3Record{}};
    db.Type4Records = {DbsiType4Record{}};
    db.Distributions = {DbsiDistribution{}};
    db.PurchaseVariants = {{PurchaseVariant{}}};
    db.SaleVariants = {{SaleVariant{}}};
    db.RevenueVariants = {{RevenueVariant{}}};
    db.TablePoints = {{TablePoint{}}};
    clearParameters(db);
    DbsiDatabase identityOnly;
    identityOnly.Header = {9, 4, 1, "005", "Bills", 1, 1, 0, 2, "", "", 0, 0, ""};
    EXPECT_EQ(db, identityOnly); // no list of records or sub-records is left
}
