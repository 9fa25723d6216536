// The shared page layout of the printouts, computed with a fixed measuring
// function: every character 10 pixels wide ("W" 20), every line 100 high.

#include "kit/printlayout.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

class FixedMeasure : public PrintMeasure {
public:
    int textWidth(const QString &text, bool bold) const override
    {
        int w = 0;
        for (QChar c : text)
            w += c == QLatin1Char('W') ? 20 : 10;
        return bold ? w + w / 10 : w;
    }
    int lineHeight(bool) const override { return 100; }
};

const FixedMeasure kMeasure;

struct Page {
    QList<PrintOp> texts;
    QList<PrintOp> lines;
    QStringList strings() const
    {
        QStringList s;
        for (const PrintOp &op : texts)
            s << op.text;
        return s;
    }
};

QList<Page> pages(const PrintDocument &doc)
{
    QList<Page> out(1);
    for (const PrintOp &op : doc.ops) {
        if (op.kind == PrintOp::NewPage)
            out.append(Page());
        else if (op.kind == PrintOp::Text)
            out.last().texts << op;
        else
            out.last().lines << op;
    }
    return out;
}

QList<PrintColumn> columns(std::initializer_list<double> fractions)
{
    QList<PrintColumn> c;
    for (double f : fractions)
        c << PrintColumn{f, true};
    return c;
}

} // namespace

TEST(PrintLayout, ColumnPositionsSkipSwitchedOffColumns)
{
    // The task table of task type 5: column 4 switched off.
    QList<PrintColumn> cols = columns({0.05, 0.05, 0.26, 0.08, 0.10, 0.10, 0.10, 0.10, 0.08, 0.08});
    const PrintColumnLayout all(5000, cols);
    cols[4].on = false;
    const PrintColumnLayout l(5000, cols);
    EXPECT_EQ(l.left(0), 65);
    EXPECT_EQ(l.left(4), 65 + 250 + 250 + 1300 + 400);
    EXPECT_EQ(l.width(4), 0);
    EXPECT_EQ(l.textWidth(4), -5);
    EXPECT_EQ(l.left(5), l.left(4)); // the next column begins where the switched-off one would have
    EXPECT_EQ(l.width(5), all.width(5));
    EXPECT_EQ(l.left(10), 65 + 4500); // 10 % short of the right margin
    EXPECT_EQ(l.ruleX(0), 60);
    EXPECT_EQ(l.ruleX(4), l.ruleX(5)); // its two rules coincide
    EXPECT_EQ(PrintRule::fullWidth(l).x2, 65 + 4500 - 5);

    // Halves go to the even neighbour; shares are taken as the decimals they are.
    EXPECT_EQ(PrintColumnLayout(4830, columns({0.05})).width(0), 242); // 241.5
    EXPECT_EQ(PrintColumnLayout(4850, columns({0.05})).width(0), 242); // 242.5
    EXPECT_EQ(PrintColumnLayout(4870, columns({0.05})).width(0), 244); // 243.5
    EXPECT_EQ(PrintColumnLayout(4870, columns({0.07})).width(0), 341); // 340.9
    EXPECT_EQ(PrintColumnLayout(4830, columns({0.13})).width(0), 628); // 627.9
}

TEST(PrintLayout, WrappingCutsAtTheColumnWidthAndNeverLoops)
{
    struct Case {
        const char *text;
        int width;
        QStringList lines;
    } cases[] = {
        {"", 50, {}},
        {"abcde", 50, {"abcde"}},           // exactly the width: one line
        {"abcdef", 50, {"abcde", "f"}},     // one more character begins a second line
        {"ab cd ef", 30, {"ab ", "cd ", "ef"}}, // blanks stay where they fall
        {"aWb", 25, {"a", "W", "b"}},
        {"abc", 5, {"a", "b", "c"}},        // narrower than one character: one per line
        {"ab", -5, {"a", "b"}},             // a switched-off column's width
    };
    for (const Case &c : cases)
        EXPECT_EQ(wrapToColumn(QString::fromUtf8(c.text), c.width, kMeasure), c.lines) << c.text << " " << c.width;

    // No line is lost and no line is cut at a fixed length.
    const QString longText(500, QLatin1Char('x'));
    EXPECT_EQ(wrapToColumn(longText, 0, kMeasure).size(), 500);
    EXPECT_EQ(wrapToColumn(longText, 10000, kMeasure), QStringList{longText});
    EXPECT_EQ(wrapToColumn(QStringLiteral("Доходность"), 40, kMeasure),
              (QStringList{QStringLiteral("Дохо"), QStringLiteral("днос"), QStringLiteral("ть")}));
}

TEST(PrintLayout, TitleAndParameterStyles)
{
    const QList<PrintParameter> rows{{QString(60, QLatin1Char('k')), QString(59, QLatin1Char('v'))},
                                     {QString(60, QLatin1Char('k')), QString(60, QLatin1Char('v'))}};
    {
        PrintDocumentBuilder b(kMeasure, 2130, 5000);
        b.title(QStringLiteral("Title"));
        b.parameters(rows, PrintDocumentBuilder::ParameterStyle::Compact, true);
        const PrintDocument doc = b.finish();
        const QList<PrintOp> &ops = doc.ops;
        // Centred as measured regular (50 wide), drawn bold.
        EXPECT_EQ(ops[0], PrintOp::makeText((2130 - 50) / 2, 60, QStringLiteral("Title"), true));
        // 119 characters: one line, right under the title.
        EXPECT_EQ(ops[1], PrintOp::makeText(65, 160, QString(60, QLatin1Char('k')) + ": " + QString(59, QLatin1Char('v'))));
        // 120 characters: the key with ":" and the value on the next line.
        EXPECT_EQ(ops[2], PrintOp::makeText(65, 260, QString(60, QLatin1Char('k')) + ":"));
        EXPECT_EQ(ops[3], PrintOp::makeText(65, 360, QString(60, QLatin1Char('v'))));
        EXPECT_EQ(b.y(), 560); // one empty line follows the block
    }
    {
        // Without the two-line rule every row is one line; lines longer than
        // the usable width (2000) wrap instead of running off the page.
        PrintDocumentBuilder b(kMeasure, 2130, 5000);
        b.title(QStringLiteral("T"));
        b.parameters({{QStringLiteral("Key"), QString(300, QLatin1Char('v'))}}, PrintDocumentBuilder::ParameterStyle::Compact,
                     false);
        const Page p = pages(b.finish())[0];
        EXPECT_EQ(p.strings().mid(1, 2),
                  (QStringList{QStringLiteral("Key: ") + QString(195, QLatin1Char('v')), QString(105, QLatin1Char('v'))}));
    }
    // Only the title row in the list: the table's top rule lies two line
    // heights below the title in the paged style, one in the compact style.
    for (auto [style, top] : {std::pair{PrintDocumentBuilder::ParameterStyle::Paged, 360},
                              std::pair{PrintDocumentBuilder::ParameterStyle::Compact, 260}}) {
        PrintDocumentBuilder b(kMeasure, 2130, 5000);
        b.title(QStringLiteral("T"));
        b.parameters({}, style, true);
        b.beginTable(PrintColumnLayout(2000, columns({1.0})), {QStringLiteral("H")});
        const Page p = pages(b.finish())[0];
        EXPECT_EQ(p.lines[0], PrintOp::makeLine(60, top, 60 + 2000, top));
    }
    // A title wider than the page is wrapped and each line centred.
    PrintDocumentBuilder b(kMeasure, 330, 5000);
    b.title(QString(30, QLatin1Char('t')));
    const Page p = pages(b.finish())[0];
    EXPECT_EQ(p.texts[0], PrintOp::makeText(65, 60, QString(20, QLatin1Char('t')), true));
    EXPECT_EQ(p.texts[1], PrintOp::makeText(115, 160, QString(10, QLatin1Char('t')), true));
}

TEST(PrintLayout, PagedParametersMoveTheTableToTheNextPageBelow1200Pixels)
{
    // Page 5000 high, h = 100: after the block and two empty lines, a y above
    // 3800 starts the table on the next page; 3800 itself does not.
    for (auto [rows, tableOnPage2] : {std::pair{34, false}, std::pair{35, true}}) {
        PrintDocumentBuilder b(kMeasure, 2130, 5000);
        b.title(QStringLiteral("T")); // y = 160
        QList<PrintParameter> list;
        for (int i = 0; i < rows; ++i)
            list << PrintParameter{QStringLiteral("k"), QString::number(i)};
        b.parameters(list, PrintDocumentBuilder::ParameterStyle::Paged, true);
        EXPECT_EQ(b.page(), tableOnPage2 ? 2 : 1) << rows;
        EXPECT_EQ(b.y(), tableOnPage2 ? 65 : 160 + 100 * rows + 200) << rows;
    }
}

TEST(PrintLayout, HeaderAndRowsWithTheirRules)
{
    PrintDocumentBuilder b(kMeasure, 2130, 5000);
    const PrintColumnLayout l(2000, columns({0.5, 0.25, 0.25}));
    b.beginTable(l, {QStringLiteral("Head"), QString(60, QLatin1Char('h')), QString()});
    EXPECT_EQ(b.y(), 60 + 100 * (2 + 2)); // the header's longest text takes two lines
    b.row({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, RowAdvance::Lines,
          {PrintRule::columns(l, 1, 3)}, false);
    b.row({}, RowAdvance::Band, {PrintRule::fullWidth(l)}, false);
    b.row({QStringLiteral("x"), QString(), QStringLiteral("z")}, RowAdvance::Continuation, {}, false);
    b.row({QString(), QStringLiteral("y")}, RowAdvance::Lines, {PrintRule::fullWidth(l)}, true);
    const PrintDocument doc = b.finish();
    ASSERT_EQ(doc.pageCount, 1);
    const Page p = pages(doc)[0];
    const QList<PrintOp> expectedTexts{
        PrintOp::makeText(65, 165, QStringLiteral("Head")),
        PrintOp::makeText(1065, 165, QString(49, QLatin1Char('h'))),
        PrintOp::makeText(1065, 265, QString(11, QLatin1Char('h'))),
        PrintOp::makeText(65, 565, QStringLiteral("a")),
        PrintOp::makeText(1065, 565, QStringLiteral("b")),
        PrintOp::makeText(1565, 565, QStringLiteral("c")),
        PrintOp::makeText(65, 875, QStringLiteral("x")),   // after the 10-pixel band
        PrintOp::makeText(1565, 875, QStringLiteral("z")),
        PrintOp::makeText(1065, 975, QStringLiteral("y")), // one line lower in the same block
        PrintOp::makeText(2130 - 10 - 65, 5000 - 100 - 65, QStringLiteral("1")),
    };
    EXPECT_EQ(p.texts, expectedTexts);
    const QList<PrintOp> expectedLines{
        PrintOp::makeLine(60, 60, 2060, 60),     // top rule
        PrintOp::makeLine(60, 460, 2060, 460),   // under the header
        PrintOp::makeLine(1065, 760, 2060, 760), // under row 1, from x(1)
        PrintOp::makeLine(60, 770, 2060, 770),   // the band's rule, 10 pixels lower
        PrintOp::makeLine(60, 1170, 2060, 1170), // under the last row
        PrintOp::makeLine(60, 60, 60, 1170),     // the four vertical rules
        PrintOp::makeLine(1060, 60, 1060, 1170),
        PrintOp::makeLine(1560, 60, 1560, 1170),
        PrintOp::makeLine(2060, 60, 2060, 1170),
    };
    EXPECT_EQ(p.lines, expectedLines);
}

TEST(PrintLayout, PageBreaksNumberEveryPageAndLeaveNoEmptyTrailingPage)
{
    // Page 1000 high: bottom limit 935; a one-line row takes 300.
    const PrintColumnLayout l(2000, columns({0.5, 0.5}));
    auto build = [&](int rows, bool repeat) {
        PrintDocumentBuilder b(kMeasure, 2130, 1000);
        b.setRepeatHeader(repeat);
        b.beginTable(l, {QStringLiteral("H1"), QStringLiteral("H2")}); // y = 360
        for (int r = 0; r < rows; ++r)
            b.row({QStringLiteral("r%1").arg(r), QString()}, RowAdvance::Lines, {PrintRule::fullWidth(l)}, r == rows - 1);
        return b.finish();
    };
    // The first row ends at 660, and 660 + 400 > 935: the page is full.
    // As the last row, it ends the document on page 1.
    EXPECT_EQ(build(1, true).pageCount, 1);
    const PrintDocument two = build(2, true);
    ASSERT_EQ(two.pageCount, 2);
    const QList<Page> ps = pages(two);
    // The continued page repeats the header at its top and numbers itself.
    EXPECT_EQ(ps[1].strings(), (QStringList{"H1", "H2", "r1", "2"}));
    EXPECT_EQ(ps[1].texts[0].y, 65 + 100 + 5);
    EXPECT_EQ(ps[0].strings().last(), QStringLiteral("1"));
    // Vertical rules close page 1 at the row's rule and start at 65 on page 2.
    EXPECT_TRUE(ps[0].lines.contains(PrintOp::makeLine(60, 60, 60, 660)));
    EXPECT_TRUE(ps[1].lines.contains(PrintOp::makeLine(60, 65, 60, 65 + 300 + 300)));
    // Without the repeated header the table simply goes on at 65.
    const QList<Page> plain = pages(build(2, false));
    EXPECT_EQ(plain[1].strings(), (QStringList{"r1", "2"}));
    EXPECT_EQ(plain[1].texts[0].y, 65 + 100 + 5);

    // The third page's number, right-aligned 65 pixels from the edges.
    const QList<Page> three = pages(build(3, true));
    ASSERT_EQ(three.size(), 3);
    EXPECT_EQ(three[2].texts.last(), PrintOp::makeText(2130 - 10 - 65, 1000 - 100 - 65, QStringLiteral("3")));
}

TEST(PrintLayout, NothingRunsOffThePage)
{
    // Long parameter lists, long cells and rows taller than a page: every
    // line lies above the page number's line, and every page has one number.
    QRandomGenerator rng(7);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const int height = 1500 + int(rng.bounded(4000));
        PrintDocumentBuilder b(kMeasure, 2130, height);
        b.title(QStringLiteral("Title"));
        QList<PrintParameter> params;
        for (int i = int(rng.bounded(60)); i > 0; --i)
            params << PrintParameter{QStringLiteral("Key %1").arg(i), QString(int(rng.bounded(400)), QLatin1Char('v'))};
        b.parameters(params,
                     rng.bounded(2) ? PrintDocumentBuilder::ParameterStyle::Paged
                                    : PrintDocumentBuilder::ParameterStyle::Compact,
                     rng.bounded(2));
        const PrintColumnLayout l(2000, columns({0.1, 0.2, 0.7}));
        b.beginTable(l, {QStringLiteral("A"), QStringLiteral("Bb"), QString(int(rng.bounded(300)), QLatin1Char('c'))});
        const int rows = int(rng.bounded(40));
        for (int r = 0; r < rows; ++r) {
            const QString cell = QString(int(rng.bounded(3000)), QLatin1Char('x'));
            if (rng.bounded(4) == 0) // a thin separator row
                b.row({}, RowAdvance::Band, {PrintRule::fullWidth(l)}, r == rows - 1);
            else
                b.row({QString::number(r), cell, QStringLiteral("c")},
                      rng.bounded(2) ? RowAdvance::Lines : RowAdvance::Continuation, {PrintRule::fullWidth(l)},
                      r == rows - 1);
        }
        const PrintDocument doc = b.finish();
        const QList<Page> ps = pages(doc);
        ASSERT_EQ(ps.size(), doc.pageCount);
        for (int p = 0; p < ps.size(); ++p) {
            SCOPED_TRACE(p);
            const int limit = height - 65 - 100;
            ASSERT_FALSE(ps[p].texts.isEmpty());
            const PrintOp number = ps[p].texts.last();
            EXPECT_EQ(number.text, QString::number(p + 1));
            EXPECT_EQ(number.y, limit);
            for (int t = 0; t + 1 < ps[p].texts.size(); ++t) {
                EXPECT_LE(ps[p].texts[t].y + 100, limit) << ps[p].texts[t].text.toStdString();
                EXPECT_GE(ps[p].texts[t].x + kMeasure.textWidth(ps[p].texts[t].text, false), 0);
                EXPECT_LE(ps[p].texts[t].x + kMeasure.textWidth(ps[p].texts[t].text, false), 2130 - 65);
            }
            for (const PrintOp &line : ps[p].lines)
                EXPECT_LE(std::max(line.y, line.y2), limit);
        }
    }
}

TEST(PrintLayout, ARowTallerThanAPageContinuesOnTheNext)
{
    const PrintColumnLayout l(2000, columns({0.005, 0.995})); // column 0 holds one character per line
    PrintDocumentBuilder b(kMeasure, 2130, 1500);
    b.beginTable(l, {QStringLiteral("N"), QStringLiteral("Text")}); // y = 360
    b.row({QString(25, QLatin1Char('n')), QStringLiteral("t")}, RowAdvance::Lines, {PrintRule::fullWidth(l)}, true);
    const PrintDocument doc = b.finish();
    int drawn = 0;
    for (const Page &p : pages(doc))
        drawn += int(p.strings().count(QStringLiteral("n")));
    EXPECT_EQ(drawn, 25); // every line of the row, over several pages
    EXPECT_EQ(doc.pageCount, 4);
}
