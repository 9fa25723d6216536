// The purchase-range, sale-variant and table-point rules of the sub-record grids.
#include "dbsi/wizardsubgrids.h"
#include "tests/support/numberedshell.h"

#include <gtest/gtest.h>

namespace {

// Built once, on the first call, by numberedShell() and then shared by every test below, so all
// checks read the same tables.
const ShellTables &shell()
{
    static const ShellTables s = numberedShell();
    return s;
}
// Passed to every check as the decimal separator, which is why values such as "0,001" and "1,5"
// read as fractions.
const QChar sep = QLatin1Char(',');

// Keeps the first space-separated word and drops every '.', so "#421 (< 0,001)." gives "#421",
// "#442." gives "#442" and an empty message gives "".
QString number(const QString &message)
{
    return message.section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('.'));
}

// Rows of the purchase-variant grid for one record: {MinLot, MaxLot, UnitCost} per variant.
QList<QStringList> purchaseRows(const QList<std::array<const char *, 3>> &variants)
{
    QList<QStringList> rows;
    // Record 0 gets one row per variant: column 1 holds "Flat" only on its first row, and column 2
    // stays empty because it carries the deletion mark. Column 3 is subLabel(i, 4), and columns 4
    // to 6 hold the variant's three values.
    for (int i = 0; i < variants.size(); ++i)
        rows << QStringList{recordLabel(0, i), i == 0 ? "Flat" : "", "", subLabel(i, 4), variants[i][0],
                            variants[i][1], variants[i][2]};
    return rows;
}

} // namespace

TEST(WizardSubGrids, PurchaseRangeRule)
{
    // For each case, first is the code of the returned status and second the code of the extra
    // message written through the out pointer; second is read only when first fails.
    struct Case {
        QList<std::array<const char *, 3>> variants;
        const char *first, *second; // "" = passes
    } cases[] = {
        {{{"1", "10", "100"}, {"11", "50", "95"}, {"51", "", "90"}}, "", ""},
        {{{"1", "", "100"}}, "", ""},
        {{{"2", "10", "100"}, {"11", "", "95"}}, "#417", "#415"},
        {{{"1", "10", "100"}, {"12", "20", "95"}, {"21", "", "90"}}, "#416", "#417"},
        {{{"1", "10", "100"}, {"11", "", "100"}}, "#414", ""},
        {{{"1", "10", "100"}, {"11", "12", "95"}}, "#913", ""},
        {{{"1", "10", "100"}, {"11", "5", "95"}, {"6", "", "1"}}, "#830", ""},
        {{{"0", "10", "100"}, {"11", "", "95"}}, "#415", ""},
        {{{"", "10", "100"}, {"11", "", "95"}}, "#621", ""},
        {{{"x", "10", "100"}, {"11", "", "95"}}, "#491", ""},
        {{{"1", "", "100"}, {"11", "", "95"}}, "#619", ""},
        {{{"1", "y", "100"}, {"11", "", "95"}}, "#489", ""},
        {{{"1", "10", ""}, {"11", "", "95"}}, "#614", ""},
        {{{"1", "10", "z"}, {"11", "", "95"}}, "#484", ""},
        {{{"1", "10", "0"}, {"11", "", "95"}}, "#413", ""},
    };
    const WizardVocabulary v = wizardVocabulary(shell(), 1);
    for (const auto &c : cases) {
        const QList<QStringList> rows = purchaseRows(c.variants);
        // One record with one slot per variant; the check fills these slots, and the passing
        // branch reads the last one back.
        QList<QList<PurchaseVariant>> lists{QList<PurchaseVariant>(c.variants.size())};
        QString second;
        // The count list gives the single record its number of variants. second stays empty when
        // no extra message is written, so number(second) then yields "" and matches a case's empty
        // second.
        const Status r = checkPurchaseVariants(rows, {qint32(c.variants.size())}, sep, lists, shell(), v, &second);
        const QString want = QString::fromLatin1(c.first);
        // On a mismatch the streamed text shows the message actually returned.
        EXPECT_EQ(r.ok(), want.isEmpty()) << c.first << " " << r.message().toStdString();
        if (!r.ok()) {
            EXPECT_EQ(number(r.message()), want);
            EXPECT_EQ(number(second), QString::fromLatin1(c.second));
        } else {
            EXPECT_EQ(lists[0].last().MaxLot, 0); // the last range is open
        }
    }
    // A record marked for deletion is never checked.
    QList<QStringList> marked = purchaseRows({{"7", "1", "0"}});
    // " *" in column 2 marks the record; its values would fail on their own (a zero third value
    // gives #413 in the cases above), yet the call, made here without the out pointer, passes.
    marked[0][2] = " *";
    QList<QList<PurchaseVariant>> lists{QList<PurchaseVariant>(1)};
    EXPECT_TRUE(checkPurchaseVariants(marked, {1}, sep, lists, shell(), v).ok());
}

TEST(WizardSubGrids, SaleVariantRule)
{
    // Each case fills columns 4 and 5 of two sub-rows of one record. "10" against "10,00000002"
    // passes, while "10" twice gives #420.
    struct Case { const char *p1, *i1, *p2, *i2, *message; } cases[] = {
        {"10", "2", "10,00000002", "1", ""},
        {"10", "2", "10", "1", "#420"},
        {"10", "0,001", "11", "0,001", "#422"},
        {"10", "0,00099", "11", "0,0005", "#421"},
        {"10", "2", "11", "2", "#422"},
        {"0", "2", "11", "1", "#419"},
    };
    const WizardVocabulary v = wizardVocabulary(shell(), 1);
    for (const auto &c : cases) {
        // The second row leaves column 1 empty, as the first row of a record is the only one
        // carrying it.
        QList<QStringList> rows{{"1", "A", "", "1", c.p1, c.i1}, {"  1", "", "", " 2", c.p2, c.i2}};
        QList<QList<SaleVariant>> lists{QList<SaleVariant>(2)};
        const Status r = checkSaleVariants(rows, sep, lists, shell(), v);
        EXPECT_EQ(r.ok(), QString::fromLatin1(c.message).isEmpty()) << c.message;
        if (!r.ok()) {
            EXPECT_EQ(number(r.message()), QString::fromLatin1(c.message));
        }
    }
    // A single sub-row is enough for #421; the full text is compared, including the bound written
    // with the comma separator.
    QList<QStringList> rows{{"1", "A", "", "1", "10", "0,00099"}};
    QList<QList<SaleVariant>> lists{QList<SaleVariant>(1)};
    EXPECT_EQ(checkSaleVariants(rows, sep, lists, shell(), wizardVocabulary(shell(), 1)).message(), "#421 (< 0,001).");
}

TEST(WizardSubGrids, TablePointRule)
{
    // row is the 0-based index of the point that fails, -1 when all pass. A repeated first value
    // passes when the second values differ ({5,0,4},{5,1}), but a repeated identical pair fails at
    // its second copy, row 2.
    struct Case {
        QList<std::pair<const char *, const char *>> points;
        const char *message;
        int row;
    } cases[] = {
        {{{"0", "0"}, {"5", "1"}}, "", -1},
        {{{"0", "0,5"}, {"5", "1"}}, "#468", 0},
        {{{"0", "0"}, {"5", "0,99"}}, "#469", 1},
        {{{"0", "0"}, {"3", "1"}, {"5", "1"}}, "#470", 1},
        {{{"0", "0"}, {"5", "0,4"}, {"5", "1"}}, "", -1},
        {{{"0", "0"}, {"5", "0,4"}, {"5", "0,4"}, {"6", "1"}}, "#178", 2},
        {{{"0", "0"}, {"5", "1,5"}, {"6", "1"}}, "#814", 1},
        {{{"0", "0"}, {"5", "1,5"}}, "#469", 1},
        {{{"0", "0"}, {"5", "0,5"}, {"6", "0,4"}, {"7", "1"}}, "#467", 2},
        {{{"0", "0"}, {"5", "0,5"}, {"4", "1"}}, "#466", 2},
        {{{"-1", "0"}, {"5", "1"}}, "#472", 0},
        {{{"0", "0"}, {"5", "0"}, {"6", "1"}}, "#471", 1},
        {{{"", "0"}, {"5", "1"}}, "#615", 0},
        {{{"a", "0"}, {"5", "1"}}, "#485", 0},
        {{{"0", ""}, {"5", "1"}}, "#616", 0},
        {{{"0", "b"}, {"5", "1"}}, "#486", 0},
    };
    for (const auto &c : cases) {
        QList<QStringList> rows;
        for (int i = 0; i < c.points.size(); ++i)
            rows << QStringList{recordLabel(0, i), i ? "" : "A", "", subLabel(i, 9), c.points[i].first,
                                c.points[i].second};
        QList<QList<TablePoint>> lists{QList<TablePoint>(c.points.size())};
        const Status r = checkTableFunctionGrid(rows, sep, lists, shell());
        EXPECT_EQ(r.ok(), QString::fromLatin1(c.message).isEmpty()) << c.message << " " << r.message().toStdString();
        if (!r.ok()) {
            EXPECT_EQ(number(r.message()), QString::fromLatin1(c.message));
            // The failure must name the offending point, not just the grid.
            EXPECT_EQ(r.failure().row, c.row) << c.message;
        }
    }
    TablePoint p;
    // Checking one point directly yields the same code with its bound in the text: "1,5" gives
    // "#814 (> 1).".
    const Status over = checkTablePoint("5", "1,5", 1, 2, nullptr, sep, p, shell());
    EXPECT_EQ(over.message(), "#814 (> 1).");
}

TEST(WizardSubGrids, SalePricesAndPointCounts)
{
    // Record 1 has two sub-rows; record 2 carries " *" in column 3 and the unreadable "junk", yet
    // the check passes, so the marked record is not read. The lists are sized 2 and 1 to match.
    QList<QStringList> rows{{"1", "A", "10", "", "1", "12,5"}, {"  1", "", "", "", " 2", "13"},
                            {"2", "B", "10", " *", "1", "junk"}};
    QList<QList<RevenueVariant>> lists{QList<RevenueVariant>(2), QList<RevenueVariant>(1)};
    EXPECT_TRUE(checkSalePrices(rows, sep, lists, shell()).ok());
    EXPECT_DOUBLE_EQ(lists[0][1].SalePrice, 13);
    // A tiny positive value is rejected with #442.
    rows[1][5] = "0,000000009";
    EXPECT_EQ(checkSalePrices(rows, sep, lists, shell()).message(), "#442.");

    bool zero = false;
    QList<QStringList> counts{{"1", "A", "10", "", "1", "0"}, {"  1", "", "", "", " 2", "10"}};
    // zero is set because a count of 0 stands in the record's first row.
    EXPECT_TRUE(checkPointCounts(counts, shell(), &zero).ok());
    EXPECT_TRUE(zero);
    // Both "1" and "11" against the first row's 0 give #428, and an empty count gives #638.
    counts[1][5] = "1";
    EXPECT_EQ(checkPointCounts(counts, shell(), &zero).message(), "#428.");
    counts[1][5] = "11";
    EXPECT_EQ(checkPointCounts(counts, shell(), &zero).message(), "#428.");
    counts[1][5] = "";
    EXPECT_EQ(checkPointCounts(counts, shell(), &zero).message(), "#638.");
}
