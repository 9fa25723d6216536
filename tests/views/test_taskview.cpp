// The task view's model: the parameter rows the task import relies on, the
// tables of every task type and which columns each type collapses.
#include "tests/support/solvedtasks.h"
#include "tests/support/testfolder.h"
#include "views/taskoutput.h"
#include "views/taskview.h"
#include "views/viewfiles.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <ostream>

// When an EXPECT_EQ on QStrings fails, gtest prints each value through this overload, so the
// message shows the text between quotes.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const ShellTables &shell()
{
    // This function-local static is built on the first call and reused by every test, so every
    // model in this file sees the same English shell tables for the whole run.
    static const ShellTables s = builtEnglishShell();
    return s;
}
// T(n) is shell text number n. The tests compare against it rather than against literal words, so
// they follow the shell tables.
QString T(int n) { return shell().text(n); }

// This builds the files a view is made from out of a fixture. Only a fixture with a supplement
// gets the supplement attached and its working supplement code written into the header. Otherwise
// HasSupplement keeps its default.
ViewFiles filesOf(const TaskFixture &fx)
{
    ViewFiles f;
    f.Task = fx.Task;
    // The task is copied first and its header patched afterwards, so the copy cannot overwrite the
    // working code.
    if (fx.HasSupplement)
        f.Task.Header.SupplementCode = fx.WorkingSupplementCode;
    f.Database = fx.Database;
    if (fx.HasSupplement) {
        f.Supplement = fx.Supplement;
        f.HasSupplement = true;
    }
    return f;
}

TaskViewModel modelOf(int type)
{
    // Every model in this file uses a comma as the decimal separator, which is why expected
    // numbers read "0,29" or "1,00".
    return buildTaskView(filesOf(makeTaskFixture(type)), shell(), QLatin1Char(','));
}

// This keeps columns from..to, both ends inclusive, of every row. For example, cells(g, 0, 9)
// gives ten cells per row. QList::mid returns fewer cells for a shorter row, so that row shows up
// in the failure message instead of crashing.
QList<QStringList> cells(const ViewGrid &g, int from, int to)
{
    QList<QStringList> out;
    for (const GridRow &r : g.rows)
        out << r.cells.mid(from, to - from + 1);
    return out;
}

// This returns the indexes of the collapsed columns in ascending order, ready to compare with the
// expected lists below.
QList<int> collapsed(const ViewGrid &g)
{
    QList<int> out;
    for (int c = 0; c < g.columnCount(); ++c)
        if (g.columns[c].collapsed)
            out << c;
    return out;
}

} // namespace

// The task import reads the exported parameter list by row number (1-based):
// these rows must hold these values for each task type.
TEST(TaskViewModel, ParameterRowsStandWhereTheTaskImportReadsThem)
{
    // rowsAndKeys pairs a 1-based row with a shell text number that the row's key must start with;
    // -1 pins only that row's value. rowsAndValues pins the exact value text.
    struct Pin {
        int type;
        QList<QPair<int, int>> rowsAndKeys; // row, shell text its key starts with
        QList<QPair<int, QString>> rowsAndValues;
    };
    const Pin pins[] = {
        {1, {{1, 783}, {5, 977}, {10, 943}, {15, 761}, {16, 906}, {17, 176}, {19, 226}, {21, 700}},
         {{5, "11_001"}, {9, "2"}, {10, "2"}, {15, "10"}, {16, "0"}, {17, "100"}, {19, "1"}, {21, "0"}}},
        {2, {{10, 928}, {14, 872}, {15, 772}, {20, -1}, {25, 761}, {26, 906}, {27, 176}, {29, 226}},
         {{5, "20_002"}, {9, "2"}, {10, "5"}, {14, "2"}, {15, "2"}, {17, "1"}, {20, "0,2"}, {21, "1"}, {22, "3"},
          {25, "10"}, {26, "0"}, {27, "100"}, {29, "1"}}},
        {5, {{10, 928}, {13, 772}, {23, 761}, {27, 226}},
         {{9, "2"}, {10, "5"}, {13, "0"}, {15, "1"}, {18, "0,2"}, {19, "1"}, {20, "3"}, {23, "10"}, {24, "0"},
          {25, "100"}, {27, "1"}}},
        {6, {{10, 943}, {13, 709}, {16, 761}, {20, 226}},
         {{9, "2"}, {10, "1"}, {13, "0"}, {16, "10"}, {17, "0"}, {18, "100"}, {20, "1"}}},
        {4, {{9, 288}, {10, -1}, {11, 943}}, {{9, "01"}, {10, "2"}, {11, "1"}}},
    };
    for (const Pin &p : pins) {
        const TaskViewModel m = modelOf(p.type);
        for (const auto &[row, key] : p.rowsAndKeys)
            if (key >= 0) {
                // value(row - 1) yields an empty entry past the end of the list, so a list that is
                // too short fails here instead of crashing. The shell text is trimmed because the
                // key may go on after it.
                EXPECT_TRUE(m.parameters.value(row - 1).key.startsWith(T(key).trimmed()))
                    << "type " << p.type << " row " << row << ": " << m.parameters.value(row - 1).key.toStdString();
            }
        for (const auto &[row, value] : p.rowsAndValues)
            EXPECT_EQ(m.parameters.value(row - 1).value, value) << "type " << p.type << " row " << row;
        // Row 1 holds "5" for all five pinned types. WordsComeFromTheModeTheTaskWasEnteredIn shows
        // that this value changes with the localization mode.
        EXPECT_EQ(m.parameters[0].value, QStringLiteral("5")) << p.type;
    }
}

TEST(TaskViewModel, VariantSectionEndsTheListWithItsSubRows)
{
    // rows is the expected variantRowCount and lastValue the text of the list's final row. The
    // variant section is the tail of the list, so the last row belongs to it.
    struct Case {
        int type;
        int rows;
        QString lastValue;
    };
    const Case cases[] = {
        {1, 2, T(883) + QStringLiteral(" (RUB): 2000   ") + T(692) + QStringLiteral(": 500")},
        {2, 10, QStringLiteral("   ") + shell().shortText(42) + QStringLiteral(" - ") + T(317) + QStringLiteral(" ")
                     + shell().shortText(21) + QStringLiteral(" ") + T(795) + QStringLiteral(": 1,00")},
        {3, 4, QStringLiteral("   ") + shell().shortText(66) + QStringLiteral(" (month) - 12,00   ") + T(312)
                    + QStringLiteral(": 0,600")},
        {6, 1, T(883) + QStringLiteral(" (RUB): 1000   ") + T(692) + QStringLiteral(": 0")},
        {7, 4, QStringLiteral("   ") + shell().shortText(66) + QStringLiteral(" (month) - 5,00   ") + T(312)
                    + QStringLiteral(": 0,900")},
    };
    for (const Case &c : cases) {
        const TaskViewModel m = modelOf(c.type);
        EXPECT_EQ(m.variantRowCount, c.rows) << c.type;
        EXPECT_EQ(m.parameters.last().value, c.lastValue) << c.type;
        // The section starts rows entries before the end, with the key of shell text 51 followed
        // by " <1>". Type 2, for example, has ten variant rows, so its section starts at size() -
        // 10.
        EXPECT_EQ(m.parameters[m.parameters.size() - c.rows].key, T(51) + QStringLiteral(" <1>")) << c.type;
    }
    // A limit of 1e10 reads as no limit, a threshold keeps its two decimals.
    const TaskViewModel two = modelOf(2);
    // first is the index of the section's " <1>" row. The checks below read its first and third
    // sub-rows, first + 1 and first + 3.
    const int first = int(two.parameters.size()) - two.variantRowCount;
    EXPECT_EQ(two.parameters[first + 1].value,
              QStringLiteral("   ") + shell().shortText(42) + QStringLiteral(" - ") + T(604));
    // The threshold is padded with 31 spaces, so the check pins the padding as well as the two
    // decimals.
    EXPECT_TRUE(two.parameters[first + 3].value.endsWith(QString(31, QLatin1Char(' ')) + QStringLiteral("0,20")));
}

TEST(TaskViewModel, TableOfSimpleTypesMarksRepeatedDistributionKinds)
{
    TaskFixture five = makeTaskFixture(5);
    // The selections use records 2, 1, 2, 1, so both records repeat. In the expected table, a
    // repeated kind is shown indented by two spaces ("  4", "  3"), while its first appearance is
    // not.
    five.Task.TypeSelections = {{2, 0, 1}, {1, 0, 2}, {2, 1, 3}, {1, 0, 4}};
    five.Task.Header.TypeCount = 4;
    // Type 5 has a single table rather than pages, which is why paged is false and m.table is
    // read.
    const TaskViewModel m = buildTaskView(filesOf(five), shell(), QLatin1Char(','));
    EXPECT_FALSE(m.paged);
    EXPECT_EQ(cells(m.table, 0, 9),
              (QList<QStringList>{{"1", "2", "Plant B", "1500", "", "4", "20,00", "0,29", "0", "1"},
                                  {"2", "1", "Plant A", "800", "", "3", "15,00", "0,60", "0", "2"},
                                  {"3", "2", "Plant B", "1500", "", "  4", "20,00", "0,29", "1", "3"},
                                  {"4", "1", "Plant A", "800", "", "  3", "15,00", "0,60", "0", "4"}}));
    // A record the database does not hold keeps only the task's own cells.
    five.Task.TypeSelections[1].RecordNo = 7;
    // Record 7 is absent, so every database-derived cell of row 2 empties. The record number and
    // the last two cells, which come from the selection itself, stay. With row 2's kind gone, row
    // 4 becomes the first kind 3 shown and loses its indent.
    const TaskViewModel gap = buildTaskView(filesOf(five), shell(), QLatin1Char(','));
    EXPECT_EQ(gap.table.rows[1].cells, (QStringList{"2", "7", "", "", "", "", "", "", "0", "2"}));
    EXPECT_EQ(gap.table.cell(3, 5), QStringLiteral("3")); // the first kind 3 the table shows
}

TEST(TaskViewModel, SecondPageUnfoldsTheSubLists)
{
    const TaskViewModel three = modelOf(3);
    // ASSERT rather than EXPECT: on an unpaged model, page2 would hold no rows to compare.
    ASSERT_TRUE(three.paged);
    EXPECT_EQ(cells(three.page2, 0, 8),
              (QList<QStringList>{{"1", "1", "Goods A", "1", "1/10", "20", "1", "30", "0,5"},
                                  {"2", "  1", "", " 2", "11/", "18", " 2", "35", "0,25"},
                                  {"3", "2", "Goods B", "1", "1/", "50", "1", "70", "0,2"}}));
    // A continuation row repeats its owner's number indented ("  1"), leaves the name empty and
    // indents its own sub-list entries (" 2").
    EXPECT_EQ(three.page2.rows[1].kind, RowKind::Continuation);
    EXPECT_EQ(three.page2.rows[2].kind, RowKind::Normal);
    // Payback of the invested sum: no initial counts.
    EXPECT_EQ(cells(three.page1, 0, 9),
              (QList<QStringList>{{"1", "1", "Goods A", "2", "2", " -", "1", "0", "5", "0,7"},
                                  {"2", "2", "Goods B", "1", "1", " -", "0", "1", "3", "0,5"}}));

    // Type 4 nests deeper: a second-level entry is indented two spaces and its items one or two.
    // Row 5, for instance, is item "  3" under entry "  2" of share 1.
    const TaskViewModel four = modelOf(4);
    EXPECT_EQ(cells(four.page2, 0, 9),
              (QList<QStringList>{{"1", "1", "Share A", "1000", "1", "1200", "2", "1", "1", "0,5"},
                                  {"2", "  1", "", "", "  1", "", "", " 2", "3", "1"},
                                  {"3", "  1", "", "", "2", "1300", "3", "1", "1", "0,2"},
                                  {"4", "  1", "", "", "  2", "", "", " 2", "2", "0,6"},
                                  {"5", "  1", "", "", "  2", "", "", "  3", "4", "1"},
                                  {"6", "2", "Share B", "400", "1", "450", "2", "1", "2", "0,5"},
                                  {"7", "  2", "", "", "  1", "", "", " 2", "5", "1"}}));

    // Type 7 leaves column 6 empty on both pages; CollapsedColumnsFollowTypeAndOptions checks that
    // this column is collapsed.
    const TaskViewModel seven = modelOf(7);
    EXPECT_EQ(cells(seven.page2, 0, 6),
              (QList<QStringList>{{"1", "1", "Machine", "1", "0", "0", ""},
                                  {"2", "  1", "", " 2", "10", "1", ""},
                                  {"3", "2", "Line", "1", "0", "0,2", ""},
                                  {"4", "  2", "", " 2", "4", "0,6", ""},
                                  {"5", "  2", "", "  3", "8", "1", ""}}));
    EXPECT_EQ(cells(seven.page1, 0, 9),
              (QList<QStringList>{{"1", "1", "Machine", "100", "5", "2", "", "0", "3", ""},
                                  {"2", "2", "Line", "300", "12", "3", "", "0", "2", ""}}));
}

TEST(TaskViewModel, CollapsedColumnsFollowTypeAndOptions)
{
    struct Case {
        int type;
        // When paybackVariant is -2, the fixture's own PaybackVariant is left unchanged; any other
        // value overwrites it before the view is built.
        int paybackVariant; // -2: as the fixture has it
        QList<int> table, page1, page2;
    };
    const Case cases[] = {
        {1, -2, {5, 6, 7}, {}, {}},
        {6, -2, {5, 6, 7}, {}, {}},
        {2, -2, {}, {}, {}},
        {5, -2, {4}, {}, {}},
        {3, -2, {}, {}, {9}},            // markdown sale on a limited term: column 9 shows
        {3, 2, {}, {3, 7, 8}, {3, 4, 5, 9}},
        {4, -2, {}, {9}, {}},
        {4, 2, {}, {7, 8, 9}, {}},
        {7, -2, {}, {6, 9}, {6, 7, 8, 9}},
    };
    for (const Case &c : cases) {
        TaskFixture fx = makeTaskFixture(c.type);
        if (c.paybackVariant != -2)
            fx.Task.Header.PaybackVariant = c.paybackVariant;
        const TaskViewModel m = buildTaskView(filesOf(fx), shell(), QLatin1Char(','));
        // Types 3, 4 and 7 are paged, so their expectations are on page1 and page2 and the table
        // list is ignored. The other types are checked only on the table.
        const bool paged = c.type == 3 || c.type == 4 || c.type == 7;
        if (!paged)
            EXPECT_EQ(collapsed(m.table), c.table) << c.type;
        else {
            EXPECT_EQ(collapsed(m.page1), c.page1) << c.type << " " << c.paybackVariant;
            EXPECT_EQ(collapsed(m.page2), c.page2) << c.type << " " << c.paybackVariant;
        }
        // All three grids are checked, including the ones a type does not use. Every collapsed
        // column anywhere must have an empty title and width and maxWidth of 1.
        for (const ViewGrid *g : {&m.table, &m.page1, &m.page2})
            for (const GridColumn &col : g->columns)
                if (col.collapsed) {
                    EXPECT_TRUE(col.title.isEmpty() && col.width == 1 && col.maxWidth == 1);
                }
    }
    // Widths a type sets stay within the label's limits.
    const TaskViewModel four = modelOf(4);
    // These columns of type 4's page 2 are not collapsed, so they keep the widths the type sets.
    // Column 6 stays below its maximum (141 against 155).
    EXPECT_EQ(four.page2.columns[7].width, 55);
    EXPECT_EQ(four.page2.columns[6].width, 141);
    EXPECT_EQ(four.page2.columns[6].maxWidth, 155);
}

TEST(TaskViewModel, EverySavedTaskTypeLoadsIntoTheView)
{
    // The test folder is shared by all seven types, and each type's task and database are saved
    // into it under their own name.
    TestFolder folder;
    QList<TaskProtocolRecord> protocol;
    const ViewFileContext context{folder.dir(), QStringLiteral("eng"), &shell()};
    for (int type = 1; type <= 7; ++type) {
        TaskFixture fx = makeTaskFixture(type);
        // An empty string means the save succeeded; otherwise the message appears in the failure.
        ASSERT_EQ(saveTaskFixture(folder, fx, protocol), QString());
        const Result<ViewFiles> files
            = loadViewFiles(context, folder.path(QStringLiteral("Data/ye_FIXT0%1").arg(type)), ViewFileSet::TaskAndDatabase);
        ASSERT_TRUE(files.ok()) << files.message().toStdString();
        const TaskViewModel m = buildTaskView(*files, shell(), QLatin1Char(','));
        EXPECT_EQ(m.caption, T(755) + QStringLiteral(" \"Fixture task ") + QString::number(type) + QStringLiteral("\""));
        // A paged type lists one type per row on page1, an unpaged one on table. Either way, the
        // row count must equal the header's TypeCount.
        EXPECT_EQ(m.paged ? m.page1.rows.size() : m.table.rows.size(), fx.Task.Header.TypeCount);
    }
}

TEST(TaskViewModel, WordsComeFromTheModeTheTaskWasEnteredIn)
{
    TaskFixture fx = makeTaskFixture(1);
    // The mode changes both the words and the first parameter's value: "4.2.1" here where the
    // default fixture gives "5".
    fx.Task.Header.LocalizationMode = 9; // securities
    TaskViewModel m = buildTaskView(filesOf(fx), shell(), QLatin1Char(','));
    EXPECT_EQ(m.words.SourceShortName, shell().shortText(72));
    EXPECT_EQ(m.words.ModeGroupWord1, T(554));
    EXPECT_EQ(m.parameters[0].value, QStringLiteral("4.2.1"));
    EXPECT_EQ(m.table.columns[1].title, T(143) + QStringLiteral(" ") + shell().shortText(72));

    fx.Task.Header.LocalizationMode = 40; // none: no mode texts, the words of group 5
    m = buildTaskView(filesOf(fx), shell(), QLatin1Char(','));
    // With mode 40 the first two parameter rows are empty, while the source word falls back to
    // short text 21.
    EXPECT_EQ(m.parameters[0].value, QString());
    EXPECT_EQ(m.parameters[1].value, QString());
    EXPECT_EQ(m.words.SourceShortName, shell().shortText(21));
}

// The keys of the parameter list, row by row, per task type: each row's key
// holds the shell text of that number (0: a sub-row with an empty key).
TEST(TaskViewModel, ParameterKeysInTheirOrderPerTaskType)
{
    // Every type's list opens with head and has tail before its variant section. Only the middle
    // rows and the variant rows differ.
    const QList<int> head = {783, 771, 978, 388, 977, 909, 903, 292};
    const QList<int> tail = {194, 193, 761, 906, 176, 346, 226, 699};
    // The list is indexed by the type number, so entry 0 is an empty placeholder and types[1] is
    // type 1. A 0 marks a variant sub-row, whose key is empty.
    const QList<QList<int>> types = {
        {},
        head + QList<int>{958, 943, 347, 702} + tail + QList<int>{700, 51, 51},
        head + QList<int>{958, 928, 347, 702, 54, 872, 772, 543, 947, 653, 712, 356, 338, 946} + tail
            + QList<int>{51, 0, 51, 0, 51, 0, 51, 0, 51, 0},
        head + QList<int>{958, 943, 347, 702, 54, 55, 189, 705, 954, 56, 655, 876, 340, 685, 361, 945} + tail
            + QList<int>{51, 0, 51, 0},
        head + QList<int>{288, 958, 943, 347, 702, 54, 55, 294, 337, 954, 56} + tail + QList<int>{51},
        head + QList<int>{958, 928, 347, 702, 772, 543, 947, 653, 712, 356, 338, 946} + tail
            + QList<int>{51, 0, 51, 0, 51, 0, 51, 0, 51, 0},
        head + QList<int>{958, 943, 347, 702, 709} + tail + QList<int>{51},
        head + QList<int>{958, 943, 347, 702, 709, 52, 655, 876, 1007} + tail + QList<int>{51, 0, 51, 0},
    };
    for (int type = 1; type <= 7; ++type) {
        const TaskViewModel m = modelOf(type);
        const QList<int> &keys = types[type];
        // ASSERT stops this type before the loop could index past the shorter of the two lists.
        ASSERT_EQ(m.parameters.size(), keys.size()) << "type " << type;
        for (int r = 0; r < keys.size(); ++r) {
            const QString key = m.parameters[r].key;
            if (keys[r] == 0)
                EXPECT_TRUE(key.isEmpty()) << "type " << type << " row " << r + 1;
            else
                EXPECT_TRUE(key.contains(T(keys[r]).trimmed()))
                    << "type " << type << " row " << r + 1 << ": " << key.toStdString();
        }
    }
}

// The English group words: a caption joins a shell text and the words of the
// task's mode group ("Cost of" + "one" + "same-type" + "IS"), and two group
// words that read alike in English made captions say "one one".
TEST(TaskViewModel, NoEnglishCaptionOrWorkbookTitleRepeatsAWord)
{
    // The backreference \1 matches a word directly followed by itself, ignoring case. For example,
    // "one One" matches, but "one ones" does not, because of the closing \b.
    static const QRegularExpression repeated(QStringLiteral("\\b(\\w+)\\s+\\1\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    for (int type = 1; type <= 7; ++type) {
        const TaskViewModel m = modelOf(type);
        QStringList titles;
        for (const ViewGrid *g : {&m.table, &m.page1, &m.page2})
            for (const GridColumn &c : g->columns)
                titles << c.title;
        // Besides the grids' column titles, the first row of every non-empty workbook sheet is
        // checked as well.
        const Workbook book = buildTaskWorkbook(m, shell(), QLatin1Char(','));
        for (int s = 0; s < book.sheetCount(); ++s)
            if (!book.sheet(s).cells.isEmpty())
                titles << book.sheet(s).cells.first();
        for (const QString &t : titles)
            EXPECT_FALSE(repeated.match(t).hasMatch()) << "type " << type << ": " << t.toStdString();
    }
}
