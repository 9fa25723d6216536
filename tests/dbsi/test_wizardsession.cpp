// The database wizard's session core: the header fields a task type fixes and
// the record grid's rows taken into the records of each task type.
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
