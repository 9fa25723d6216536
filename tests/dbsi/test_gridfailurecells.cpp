// A check of the database wizard that refuses a grid cell names the cell: its
// row and the grid's column whose value it refused (a check of several cells,
// the last of them), for the record grids, the sub-record grids and the
// distribution grids.
#include "dbsi/wizarddistribution.h"
#include "dbsi/wizardsubgrids.h"
#include "tests/support/numberedshell.h"

#include <gtest/gtest.h>

namespace {

const ShellTables &shell()
{
    static const ShellTables s = numberedShell();
    return s;
}
const QChar sep = QLatin1Char(',');

// The refusal's first text ("#626") and its cell.
struct Refusal {
    const char *text;
    int row, column;
};

void expectRefusal(const Status &st, const Refusal &want)
{
    ASSERT_FALSE(st.ok()) << want.text;
    EXPECT_EQ(st.message().section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('.')), QString::fromLatin1(want.text));
    EXPECT_TRUE(st.failure().isAt(DatabaseWizardField::Grid));
    EXPECT_EQ(st.failure().row, want.row) << want.text;
    EXPECT_EQ(st.failure().column, want.column) << want.text;
}

// Rows of a sub-record grid for one record: the record's label, its
// description on the first row, the cells before the entries (mark, variant
// number ...), then the entries.
QList<QStringList> subRows(const QStringList &before, const QList<QStringList> &entries)
{
    QList<QStringList> rows;
    for (int i = 0; i < entries.size(); ++i)
        rows << QStringList{recordLabel(0, i), i == 0 ? QStringLiteral("Flat") : QString()} + before + entries[i];
    return rows;
}

} // namespace

TEST(GridFailureCells, RecordGridsNameTheRefusedColumn)
{
    struct Case {
        int type, kind;
        QStringList bad; // the second row, after a good one
        Refusal want;
    } cases[] = {
        {1, 0, {"2", " ", "100", "150", "", ""}, {"#626", 1, 1}},          // empty description
        {1, 0, {"2", "A", "1x", "150", "", ""}, {"#499", 1, 2}},           // a cost that is no number
        {1, 0, {"2", "A", "100", "149", "", ""}, {"#831", 1, 3}},          // an income below cost x ratio
        {1, 1, {"2", "A", "100", "150", "-1", ""}, {"#454", 1, 4}},        // a stock out of range
        {3, 0, {"2", "A", "5", "x", "", ""}, {"#502", 1, 3}},              // sale variants no integer
        {4, 0, {"2", "A", "10", "0", "11", "", ""}, {"#423", 1, 4}},       // revenue variants out of range
        {7, 1, {"2", "A", "10", "20", "2", "x", ""}, {"#505", 1, 5}},      // stock no integer
    };
    const QStringList good[8] = {{},
                                 {"1", "A", "100", "150", "5", ""},
                                 {},
                                 {"1", "A", "1", "1", "5", ""},
                                 {"1", "A", "10", "0", "1", "5", ""},
                                 {},
                                 {},
                                 {"1", "A", "10", "20", "2", "5", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.want.text);
        RecordGridInput in;
        in.taskType = c.type;
        in.dbsiKind = c.kind;
        in.incomeKind = c.type == 7 ? 2 : 1;
        in.threshold = 1.5;
        in.separator = sep;
        in.rows = {good[c.type], c.bad};
        expectRefusal(checkRecordGrid(in, shell(), wizardVocabulary(shell(), 12)), c.want);
    }
}

TEST(GridFailureCells, SubRecordGridsNameTheRefusedColumn)
{
    const WizardVocabulary v = wizardVocabulary(shell(), 12);
    // Purchase ranges: 0 record, 1 description, 2 mark, 3 variant, 4 MinLot, 5 MaxLot, 6 UnitCost.
    const auto purchase = [&](const QList<QStringList> &ranges) {
        QList<QStringList> entries;
        for (int i = 0; i < ranges.size(); ++i)
            entries << QStringList{QString(), subLabel(i, 4)} + ranges[i];
        QList<QList<PurchaseVariant>> lists{QList<PurchaseVariant>(ranges.size())};
        return checkPurchaseVariants(subRows({}, entries), {qint32(ranges.size())}, sep, lists, shell(), v);
    };
    expectRefusal(purchase({{"1", "10", "100"}, {"12", "20", "95"}, {"21", "", "90"}}), {"#416", 1, 4});
    expectRefusal(purchase({{"1", "10", "100"}, {"11", "5", "95"}, {"6", "", "1"}}), {"#830", 1, 5});
    expectRefusal(purchase({{"1", "10", "100"}, {"11", "", "100"}}), {"#414", 1, 6});

    // Sale variants: 4 retail price, 5 request intensity.
    const auto sale = [&](const QList<QStringList> &variants) {
        QList<QStringList> entries;
        for (int i = 0; i < variants.size(); ++i)
            entries << QStringList{QString(), subLabel(i, 4)} + variants[i];
        QList<QList<SaleVariant>> lists{QList<SaleVariant>(variants.size())};
        return checkSaleVariants(subRows({}, entries), sep, lists, shell(), v);
    };
    expectRefusal(sale({{"10", "2"}, {"10", "1"}}), {"#420", 1, 4});
    expectRefusal(sale({{"10", "2"}, {"11", "2"}}), {"#422", 1, 5});

    // Sale prices, then point counts: 5 the entry.
    QList<QList<RevenueVariant>> prices{QList<RevenueVariant>(2)};
    const QList<QStringList> priceRows = subRows({"100", QString()}, {{"1", "110"}, {"  2", "0"}});
    expectRefusal(checkSalePrices(priceRows, sep, prices, shell()), {"#442", 1, 5});
    bool zero = false;
    expectRefusal(checkPointCounts(subRows({"100", QString()}, {{"1", "2"}, {"  2", "1"}}), shell(), &zero),
                  {"#428", 1, 5});

    // A table function (4 argument, 5 value) and a sale-time table (5 time, 6 value).
    const auto table = [&](const QList<QStringList> &points) {
        QList<QStringList> entries;
        for (int i = 0; i < points.size(); ++i)
            entries << QStringList{QString(), subLabel(i, 9)} + points[i];
        QList<QList<TablePoint>> lists{QList<TablePoint>(points.size())};
        return checkTableFunctionGrid(subRows({}, entries), sep, lists, shell());
    };
    expectRefusal(table({{"0", "0"}, {"-1", "1"}}), {"#472", 1, 4});
    expectRefusal(table({{"0", "0"}, {"5", "0,99"}}), {"#469", 1, 5});
    const auto saleTime = [&](const QList<QStringList> &points) {
        QList<QStringList> entries;
        for (int i = 0; i < points.size(); ++i)
            entries << QStringList{QString(), QStringLiteral("1"), subLabel(i, 9)} + points[i];
        QList<QList<QList<TablePoint>>> lists{{QList<TablePoint>(points.size())}};
        return checkSaleTimeGrid(subRows({}, entries), sep, lists, shell());
    };
    expectRefusal(saleTime({{"0", "0"}, {"x", "1"}}), {"#485", 1, 5});
    expectRefusal(saleTime({{"0", "0,5"}, {"3", "1"}}), {"#468", 0, 6});
}

TEST(GridFailureCells, DistributionGridsNameTheRefusedColumn)
{
    const WizardVocabulary v = wizardVocabulary(shell(), 10);
    const QStringList normal{"1", "A", "100", "0", "50", "5", "", ""};
    const QStringList discrete{"1", "A", "100", "0", "10", "0,5", "20", "0,2", "30", "0,2", "40", "0,1", "", ""};
    struct Case {
        int kind, taskType, dbsiKind;
        QStringList good, bad;
        Refusal want;
    } cases[] = {
        {2, 2, 0, normal, {"2", "A", "1x", "0", "50", "5", "", ""}, {"#499", 1, 2}},   // a cost that is no number
        {2, 2, 0, normal, {"2", "A", "100", "", "50", "5", "", ""}, {"#631", 1, 3}},   // an empty income
        {2, 2, 0, normal, {"2", "A", "100", "0", "0", "5", "", ""}, {"#443", 1, 4}},   // a mean out of range
        {4, 2, 0, {"1", "A", "100", "0", "30", "50", "", ""}, {"2", "A", "100", "0", "50", "30", "", ""},
         {"#459", 1, 5}}, // a minimum above the maximum: the maximum
        {3, 2, 1, {"1", "A", "100", "0", "50", "5", "3", ""}, {"2", "A", "100", "0", "50", "5", "x", ""},
         {"#505", 1, 6}}, // a stock that is no integer
        {1, 5, 0, {"1", "A", "100", "", "200", "", ""}, {"2", "A", "100", "", "100", "", ""},
         {"#832", 1, 4}}, // a value not above cost x ratio
        {5, 2, 0, discrete, {"2", "A", "100", "0", "10", "0,5", "20", "0,2", "30", "0,1", "40", "0,1", "", ""},
         {"#882", 1, 11}}, // probabilities that do not sum to 1: the last of them
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.want.text);
        DbsiHeader h;
        h.TaskType = c.taskType;
        h.DbsiKind = c.dbsiKind;
        h.ThresholdRatio = 1.5;
        expectRefusal(checkKindGrid({c.good, c.bad}, c.kind, h, sep, shell(), v), c.want);
    }
}
