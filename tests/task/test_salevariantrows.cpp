// The read-only pages of task types 3 and 4: running numbers, entry numbers
// after their blanks, continuation rows; and the zeroing of shown values
// below the tolerance, which reaches the solver input whatever pages were shown.
#include "task/salevariantrows.h"
#include "task/tasksaving.h"
#include "tests/support/taskfixtures.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

namespace {

const QChar kSep = QLatin1Char(',');

TEST(SaleVariantRows, EntryNumbersAfterTheirBlanks)
{
    const struct {
        int k, maxBlanks;
        const char *text;
    } rows[] = {{1, 4, "1"}, {5, 4, "    5"}, {7, 4, "    7"}, {10, 9, "         10"}, {3, 9, "  3"}};
    for (const auto &r : rows)
        EXPECT_EQ(indentedNumber(r.k, r.maxBlanks), QString::fromLatin1(r.text));
}

TEST(SaleVariantRows, PurchaseAndSaleVariantsOfType3)
{
    TaskFixture f = makeTaskFixture(3);
    f.Database.PurchaseVariants[0] = {{1, 5, 10}, {6, 20, 9}, {21, 0, 8}};
    f.Database.SaleVariants[0] = {{30, 0.5}, {31, 0.4}, {32, 0.3}, {33, 0.2}, {34, 0.1}};
    const PageRows purchase = purchaseVariantRows(f.Task, f.Database, kSep);
    EXPECT_EQ(purchase, (PageRows{{"1", "1", "Goods A", "1", "1", "5", "10"},
                                  {"2", "  1", "", " 2", "6", "20", "9"},
                                  {"3", "  1", "", "  3", "21", "", "8"},
                                  {"4", "2", "Goods B", "1", "1", "", "50"}}));
    const PageRows sale = saleVariantRows(f.Task, f.Database, kSep);
    ASSERT_EQ(sale.size(), 6);
    EXPECT_EQ(sale[0], (QStringList{"1", "1", "Goods A", "1", "30", "0,5"}));
    EXPECT_EQ(sale[4], (QStringList{"5", "  1", "", "    5", "34", "0,1"}));
    EXPECT_EQ(sale[5], (QStringList{"6", "2", "Goods B", "1", "70", "0,2"}));
}

TEST(SaleVariantRows, RevenueVariantsAndSaleTimesOfType4)
{
    TaskFixture f = makeTaskFixture(4);
    f.Database.Type4Records[0].RevenueVariantCount = 3;
    f.Database.RevenueVariants[0] = {{1200, 0}, {1300, 2}, {1400, 3}};
    f.Supplement.SaleTimePoints[0] = {{}, {{1, 0.5}, {3, 1}}, {{1, 0.2}, {2, 0.6}, {4, 1}}};
    f.Task.Header.TypeCount = 1;
    f.Task.TypeSelectionsEx.resize(1);

    EXPECT_EQ(revenueVariantRows(f.Task, f.Database, kSep),
              (PageRows{{"1", "1", "Share A", "1000", "1", "1200", "0"},
                        {"2", "  1", "", "", " 2", "1300", "2"},
                        {"3", "  1", "", "", "  3", "1400", "3"}}));
    // Variants of 0, 2 and 3 points: five rows, the record plain on the first
    // (variant 2), the description again after two blanks where variant 3 starts.
    EXPECT_EQ(saleTimeRows(f.Task, f.Database, f.Supplement, kSep),
              (PageRows{{"1", "1", "Share A", "2", "1", "1", "0,5"},
                        {"2", "  1", "", "  2", " 2", "3", "1"},
                        {"3", "  1", "  Share A", "3", "1", "1", "0,2"},
                        {"4", "  1", "", "  3", " 2", "2", "0,6"},
                        {"5", "  1", "", "  3", "  3", "4", "1"}}));
}

TEST(SaleVariantRows, ZeroingIsAStepOfTheStateAndReachesTheSolverInput)
{
    TaskFixture f = makeTaskFixture(4);
    f.Supplement.SaleTimePoints[0][0][0] = {-0.000000001, 0.000000005};
    f.Database.RevenueVariants[1][0].SalePrice = 5e-9;

    // The solver input carries the zeros though no page was shown.
    TaskFile task = f.Task;
    completeTaskForSaving(task, 4, QStringLiteral("01"), f.Database);
    DbsiDatabase db = f.Database;
    DbsiSupplement sup = f.Supplement;
    zeroSaleVariantValues(task, db, &sup);
    EXPECT_EQ(sup.SaleTimePoints[0][0][0], (TablePoint{0, 0}));
    EXPECT_EQ(db.RevenueVariants[1][0].SalePrice, 0);
    const auto input = buildSolverInput(task, db, &sup, QStringLiteral("Shell"), ShellTables{});
    ASSERT_TRUE(input.ok()) << input.message().toStdString();
    EXPECT_EQ(input->SaleTimePoints[0][0][0].Argument, 0);
    EXPECT_EQ(input->SaleTimePoints[0][0][0].Value, 0);
    EXPECT_EQ(input->RevenueVariants[1][0].Price, 0);

    // The save zeroes its own copy: the written input holds the zeros too.
    TestFolder folder;
    QList<TaskProtocolRecord> protocol;
    ASSERT_TRUE(saveTaskFixture(folder, f, protocol).isEmpty());
    const auto written = decodeSolverInput(folder.read(QStringLiteral("Data/ye_FIXT04_in.dat")));
    ASSERT_TRUE(written.ok()) << written.message().toStdString();
    EXPECT_EQ(written->SaleTimePoints[0][0][0].Argument, 0);
    EXPECT_EQ(written->SaleTimePoints[0][0][0].Value, 0);
    EXPECT_EQ(written->RevenueVariants[1][0].Price, 0);

    // The page shows the zeroed values.
    const PageRows rows = saleTimeRows(task, db, sup, kSep);
    EXPECT_EQ(rows[0][5], QStringLiteral("0"));
    EXPECT_EQ(rows[0][6], QStringLiteral("0"));
}

} // namespace
