// The workbook layer: what is written reads back the same, through our own
// reader and through an independent one (openpyxl), and saving never leaves a
// half-written file.

#include "kit/numtext.h"
#include "kit/workbook.h"
#include "kit/workbookreader.h"
#include "tests/support/rawimage.h"
#include "tests/support/testfolder.h"
#include "tests/support/workbookcheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

namespace {

const QChar kComma = QLatin1Char(',');

// A workbook of two sheets that exercises cells, formats and sizes.
Workbook sampleWorkbook()
{
    // The separator kComma makes "0,25" and "-1E-7" numbers in this sheet, while "007", "  2",
    // "4.2.1" and "0.5" stay texts, as the comma cases of the number test show.
    Workbook wb(kComma);
    WorkbookSheet &s1 = wb.addSheet(QStringLiteral("Паспорт"));
    s1.cells = {
        {QStringLiteral("Код"), QStringLiteral("007")},
        {QStringLiteral("Число"), QStringLiteral("1500")},
        {QStringLiteral("Доля"), QStringLiteral("0,25")},
        {QStringLiteral("Вид"), QStringLiteral("  2")},
        {QStringLiteral("Режим"), QStringLiteral("4.2.1")},
        {QStringLiteral("Пусто"), QString()},
        {QStringLiteral("Мало"), QStringLiteral("-1E-7")},
        {QStringLiteral("Длинное"), QStringLiteral("12345678901234567")},
        {QStringLiteral("Точка"), QStringLiteral("0.5")},
        {QStringLiteral("Формула"), QStringLiteral("=1+2")},
    };
    // Ranges are top, left, bottom, right, with zero-based rows and columns. fromAddresses takes
    // A1-style addresses, lower case or upper, so "a1" to "a10" is column A over the ten rows of
    // s1.
    s1.format(*CellRange::fromAddresses(QStringLiteral("a1"), QStringLiteral("a10")), CellFormat::makeLeft());
    s1.format(*CellRange::fromAddresses(QStringLiteral("B1"), QStringLiteral("B10")), CellFormat::makeBold());
    // Row 1, column 1 is B2. The independent reader finds it both bold and italic, so a second
    // format on a cell adds to the first rather than replacing it.
    s1.format(CellRange::cell(1, 1), CellFormat::makeItalic()); // layered on the bold column
    // Row 11, column 3 is D12, beyond the ten rows and two columns of data. openpyxl still finds
    // it italic, so a format alone is enough to make a cell.
    s1.format(CellRange::cell(11, 3), CellFormat::makeItalic()); // outside the block
    // Widths are in characters. The file stores each width plus 5/7, so 68 is written as about
    // 68.71 and the check subtracts that again.
    s1.setColumnWidth(0, 68);
    s1.setColumnWidth(1, 10.5);
    // Row 0 here is row "1" in the file, where openpyxl reads the height 55.
    s1.setRowHeight(0, 55);
    // The same name again is saved and read back as "Паспорт (2)".
    WorkbookSheet &s2 = wb.addSheet(QStringLiteral("Паспорт")); // clashes with sheet 1
    // The second row is empty and the first has an empty middle cell, so the reader must pad both
    // with empty texts.
    s2.cells = {{QStringLiteral("1"), QString(), QStringLiteral("x")}, {}, {QStringLiteral("3")}};
    // {0, 0, 0, 2} covers A1 to C1; C1 is then read back with wrapping on.
    s2.format({0, 0, 0, 2}, CellFormat::makeWrap());
    CellFormat boxed;
    boxed.border = true;
    boxed.fontName = QStringLiteral("Arial");
    boxed.fontSize = 9;
    boxed.hAlign = HAlign::Centre;
    boxed.vAlign = VAlign::Top;
    // Row 2, column 0 is A3. openpyxl reads it as Arial 9, "center" and "top", with a thin left
    // border.
    s2.format(CellRange::cell(2, 0), boxed);
    s2.setRowHeight(0, 67.5);
    return wb;
}

// What openpyxl sees in a workbook, as JSON.
QJsonObject readWithOpenpyxl(const QString &python, const QString &path)
{
    // The script prints one JSON object. For each sheet it gives the title, each cell that has a
    // value or is bold or italic (keyed by its address), and the widths and heights that are set.
    // A cell with no value and neither bold nor italic is left out.
    static const char *script = R"PY(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
out = {"sheets": []}
for ws in wb.worksheets:
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            if c.value is None and not c.font.b and not c.font.i:
                continue
            cells[c.coordinate] = {"v": c.value, "b": bool(c.font.b), "i": bool(c.font.i),
                                   "wrap": bool(c.alignment.wrap_text), "h": c.alignment.horizontal,
                                   "vt": c.alignment.vertical, "font": c.font.name, "size": c.font.sz,
                                   "border": c.border.left.style}
    widths = {k: d.width for k, d in ws.column_dimensions.items() if d.width}
    heights = {str(k): d.height for k, d in ws.row_dimensions.items() if d.height}
    out["sheets"].append({"name": ws.title, "cells": cells, "widths": widths, "heights": heights})
print(json.dumps(out))
)PY";
    // The path is the script's first argument. Output that is not a JSON object gives an empty
    // object, so the checks then fail on missing keys instead of crashing.
    return QJsonDocument::fromJson(pythonOutput(python, script, {path})).object();
}

} // namespace

TEST(Workbook, WritesAndReadsBackTheSameTexts)
{
    TestFolder folder;
    const QString path = folder.path(QStringLiteral("Export/sample.xlsx"));
    const Workbook wb = sampleWorkbook();
    // A successful save must leave no path + ".tmp~" beside the workbook.
    ASSERT_TRUE(wb.save(path).ok());
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".tmp~")));

    WorkbookReader reader(kComma);
    // The reader gets the same separator, so the stored numbers come back as "1500" and "0,25".
    ASSERT_TRUE(reader.open(path).ok());
    ASSERT_EQ(reader.sheetCount(), 2);
    EXPECT_EQ(reader.sheetName(0), QStringLiteral("Паспорт"));
    EXPECT_EQ(reader.sheetName(1), QStringLiteral("Паспорт (2)"));
    // block(sheet, rows, columns) reads from A1. 10 x 2 is all the data of sheet 1, compared cell
    // by cell with the texts written, so each of them reads back unchanged under the comma.
    const auto block = reader.block(0, 10, 2);
    ASSERT_TRUE(block.ok());
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ((*block)[r][c], wb.sheet(0).cells[r][c]) << r << "," << c;
    // A text that looks like a formula stays a text.
    EXPECT_EQ(reader.cellText(0, 9, 1), QStringLiteral("=1+2"));
    // A block larger than the data reads as empty cells; a missing sheet as nothing.
    const auto wide = reader.block(1, 4, 4);
    ASSERT_TRUE(wide.ok());
    EXPECT_EQ((*wide)[0], (QStringList{QStringLiteral("1"), QString(), QStringLiteral("x"), QString()}));
    EXPECT_EQ((*wide)[2][0], QStringLiteral("3"));
    EXPECT_EQ((*wide)[3], QStringList(4));
    // The count is 3 for sheet 2: the empty second row counts because a later row holds data.
    EXPECT_EQ(reader.usedRows(1), 3);
    // Sheet indexes are zero-based while the message counts from one, so index 2 is "sheet 3".
    EXPECT_EQ(reader.block(2, 1, 1).message(), QStringLiteral("the workbook has no sheet 3"));
    // A block of 1048576 x 1024 cells is refused as a whole, with a message, rather than read.
    EXPECT_EQ(reader.block(0, 1048576, 1024).message(),
              QStringLiteral("a block of 1048576 x 1024 cells is beyond any workbook the program reads"));
    // A cell on a sheet that does not exist reads as an empty text, not as a failure.
    EXPECT_EQ(reader.cellText(5, 0, 0), QString());
}

// Every text that reads as a plain number in the user's format is stored as a
// number; one with a fixed count of decimals the general form drops gets the
// number format of that count, so the spreadsheet shows the same figure. The
// table is written with each separator, then read back by openpyxl (kind,
// value, number format) and by the program's reader (the general form).
TEST(Workbook, NumbersAreStoredAsNumbersWithTheirCountOfDecimals)
{
    const QChar kDot = QLatin1Char('.');
    struct Case {
        const char *text;
        QChar sep;
        bool number;
        double value;
        int decimals; // -1: the general number format
    } cases[] = {
        // The general form: a number without a number format.
        {"1500", kComma, true, 1500, -1},
        {"0,25", kComma, true, 0.25, -1},
        {"-3", kComma, true, -3, -1},
        {"12,3", kComma, true, 12.3, -1},
        {"1E-7", kComma, true, 1e-7, -1},
        {"1,5E-7", kComma, true, 1.5e-7, -1},
        {"123456789012345", kComma, true, 123456789012345, -1},
        {"0.5", kDot, true, 0.5, -1},
        // A fixed count of decimals: a number with that count's format.
        {"247,50", kComma, true, 247.5, 2},
        {"96,00", kComma, true, 96, 2},
        {"0,30", kComma, true, 0.3, 2},
        {"-12,500", kComma, true, -12.5, 3},
        {"1500,0", kComma, true, 1500, 1},
        {"0,000001", kComma, true, 1e-6, 6},
        {"1234567890123,50", kComma, true, 1234567890123.5, 2},
        {"0,100000000000000", kComma, true, 0.1, 15},
        {"96.00", kDot, true, 96, 2},
        {"247.50", kDot, true, 247.5, 2},
        {"-0.30", kDot, true, -0.3, 2},
        // Texts that are no plain number stay texts.
        {"007", kComma, false, 0, -1},
        {"00,50", kComma, false, 0, -1},
        {"  2", kComma, false, 0, -1},
        {"2 ", kComma, false, 0, -1},
        {" 2,50", kComma, false, 0, -1},
        {"2,50 ", kComma, false, 0, -1},
        {"4.2.1", kComma, false, 0, -1},
        {"1.1.1", kDot, false, 0, -1},
        {"0.5", kComma, false, 0, -1},
        {"0.50", kComma, false, 0, -1},
        {"1,5", kDot, false, 0, -1},
        {"1,500", kDot, false, 0, -1},
        {"1 500,00", kComma, false, 0, -1},
        {"+1", kComma, false, 0, -1},
        {"+1,50", kComma, false, 0, -1},
        {"-0,00", kComma, false, 0, -1},
        {"--1,50", kComma, false, 0, -1},
        {",50", kComma, false, 0, -1},
        {"5,", kComma, false, 0, -1},
        {"1,50E-7", kComma, false, 0, -1},
        {"12345678901234567", kComma, false, 0, -1},
        {"12345678901234,50", kComma, false, 0, -1},
        {"0,1000000000000000", kComma, false, 0, -1},
        {"1E5", kComma, false, 0, -1},
        {"1e5", kComma, false, 0, -1},
        {"41_003", kComma, false, 0, -1},
        {"", kComma, false, 0, -1},
    };
    // First the parser alone: cellNumber gives the value and the count of decimals, or nothing for
    // a text that must stay a text.
    for (const Case &c : cases) {
        const auto got = cellNumber(QString::fromUtf8(c.text), c.sep);
        EXPECT_EQ(got.has_value(), c.number) << c.text;
        if (got && c.number) {
            // Value and decimals are compared together. "247,50" must give {247.5, 2}, while
            // "12,3" gives {12.3, -1} because the general form already shows it the same.
            EXPECT_EQ(*got, (CellNumber{c.value, c.decimals})) << c.text;
        }
    }

    // The same texts in a workbook, one sheet per separator; the column B of
    // each sheet marked as text keeps every text as it is.
    Workbook commaBook(kComma), dotBook(kDot);
    // Each book gets one sheet holding the cases of its separator, with the same text in column A
    // and column B.
    WorkbookSheet &commas = commaBook.addSheet(QStringLiteral("Comma"));
    WorkbookSheet &dots = dotBook.addSheet(QStringLiteral("Dot"));
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        (c.sep == kComma ? commas : dots).cells.append({text, text});
    }
    // Column B, from row 0 to the last row, is marked as text, so it must read back exactly as
    // typed, "247,50" included.
    commas.format({0, 1, int(commas.cells.size()) - 1, 1}, CellFormat::makeText());
    dots.format({0, 1, int(dots.cells.size()) - 1, 1}, CellFormat::makeText());
    TestFolder folder;
    // sep has to match the book, since the reader turns stored numbers back into texts with it.
    for (const Workbook *wb : {&commaBook, &dotBook}) {
        const QChar sep = wb == &commaBook ? kComma : kDot;
        const WorkbookSheet &sheet = wb->sheet(0);
        const QString path = folder.path(QStringLiteral("Export/") + sheet.name + QStringLiteral(".xlsx"));
        ASSERT_TRUE(wb->save(path).ok());
        WorkbookReader reader(sep);
        ASSERT_TRUE(reader.open(path).ok());
        for (int r = 0; r < sheet.cells.size(); ++r) {
            const QString text = sheet.cells[r][0];
            const auto number = cellNumber(text, sep);
            // In column A a number reads back in its general form, so "247,50" comes back as the
            // general form of 247.5 rather than as typed; a text comes back unchanged.
            EXPECT_EQ(reader.cellText(0, r, 0), number ? numtext::formatGeneral(number->value, sep) : text) << qPrintable(text);
            EXPECT_EQ(reader.cellText(0, r, 1), text) << qPrintable(text);
        }
        // Without python the file is checked only through the program's own reader.
        const QString python = systemPython();
        if (python.isEmpty())
            continue;
        // expectFileMatchesModel compares the dump with the workbook model; the checks after it
        // compare the dump with the case table instead.
        const QJsonArray file = dumpWithOpenpyxl(python, path);
        expectFileMatchesModel(file, *wb, sep);
        // The file holds what the table says, independently of cellNumber.
        QHash<QString, QJsonArray> seen;
        // Each dumped cell is an array: row at 0, column at 1, value at 2, whether it is stored as
        // a number at 3, and number format at 8. Only column A is kept, keyed by the text written
        // in that row.
        for (const QJsonValue &v : file[0].toObject()["cells"].toArray())
            if (v.toArray()[1].toInt() == 0)
                seen.insert(sheet.cells.value(v.toArray()[0].toInt()).value(0), v.toArray());
        for (const Case &c : cases) {
            // Cases of the other separator belong to the other book, and the empty text has no
            // entry to look up.
            if (c.sep != sep || !*c.text)
                continue;
            const QJsonArray cell = seen.value(QString::fromUtf8(c.text));
            // A missing entry gives an empty array, so this size check also catches a text that
            // never reached the file.
            ASSERT_EQ(cell.size(), 9) << c.text;
            EXPECT_EQ(cell[3].toBool(), c.number) << c.text;
            if (c.number) {
                EXPECT_EQ(cell[2].toDouble(), c.value) << c.text;
            }
            // The expected format is built from the table's value and decimals; a text asks for
            // what cellNumberFormat gives for no number.
            EXPECT_EQ(cell[8].toString(), cellNumberFormat(c.number ? std::optional(CellNumber{c.value, c.decimals})
                                                                    : std::nullopt))
                << c.text;
        }
    }
}

TEST(Workbook, IndependentReaderSeesNamesCellsFontsAndSizes)
{
    const QString python = systemPython();
    // Without python3 and openpyxl the test is skipped, not failed.
    if (python.isEmpty())
        GTEST_SKIP() << "python3 with openpyxl is not installed";
    TestFolder folder;
    const QString path = folder.path(QStringLiteral("Export/sample.xlsx"));
    ASSERT_TRUE(sampleWorkbook().save(path).ok());
    const QJsonObject seen = readWithOpenpyxl(python, path);
    const QJsonArray sheets = seen.value(QStringLiteral("sheets")).toArray();
    ASSERT_EQ(sheets.size(), 2);
    const QJsonObject s1 = sheets[0].toObject();
    EXPECT_EQ(s1.value(QStringLiteral("name")).toString(), QStringLiteral("Паспорт"));
    EXPECT_EQ(sheets[1].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Паспорт (2)"));
    const QJsonObject cells = s1.value(QStringLiteral("cells")).toObject();
    auto cell = [&](const char *a) { return cells.value(QLatin1String(a)).toObject(); };
    EXPECT_EQ(cell("A1").value(QStringLiteral("v")).toString(), QStringLiteral("Код"));
    EXPECT_EQ(cell("B1").value(QStringLiteral("v")).toString(), QStringLiteral("007"));
    // B2 and B3 arrive as numbers, while B1 "007" and B4 "  2" arrive as texts with their leading
    // zeros and spaces kept.
    EXPECT_EQ(cell("B2").value(QStringLiteral("v")).toDouble(), 1500);
    EXPECT_EQ(cell("B3").value(QStringLiteral("v")).toDouble(), 0.25);
    EXPECT_EQ(cell("B4").value(QStringLiteral("v")).toString(), QStringLiteral("  2"));
    EXPECT_EQ(cell("B5").value(QStringLiteral("v")).toString(), QStringLiteral("4.2.1"));
    // Under the comma "-1E-7" is a number, and it reads back as -1e-7.
    EXPECT_EQ(cell("B7").value(QStringLiteral("v")).toDouble(), -1e-7);
    EXPECT_TRUE(cell("B1").value(QStringLiteral("b")).toBool());
    EXPECT_FALSE(cell("B1").value(QStringLiteral("i")).toBool());
    EXPECT_TRUE(cell("B2").value(QStringLiteral("b")).toBool()); // bold and italic merged
    EXPECT_TRUE(cell("B2").value(QStringLiteral("i")).toBool());
    EXPECT_TRUE(cell("B6").value(QStringLiteral("b")).toBool()); // an empty cell keeps its format
    // D12 holds no text but keeps its italic.
    EXPECT_TRUE(cell("D12").value(QStringLiteral("i")).toBool());
    EXPECT_FALSE(cell("A1").value(QStringLiteral("b")).toBool());
    EXPECT_EQ(cell("A1").value(QStringLiteral("h")).toString(), QStringLiteral("left"));
    const QJsonObject widths = s1.value(QStringLiteral("widths")).toObject();
    // The file stores the width with the cell padding of 5 pixels at 7 pixels a character.
    EXPECT_NEAR(widths.value(QStringLiteral("A")).toDouble() - 5.0 / 7, 68, 0.1);
    // 10.5 characters are stored as about 11.21.
    EXPECT_NEAR(widths.value(QStringLiteral("B")).toDouble() - 5.0 / 7, 10.5, 0.1);
    EXPECT_EQ(s1.value(QStringLiteral("heights")).toObject().value(QStringLiteral("1")).toDouble(), 55);
    const QJsonObject s2 = sheets[1].toObject();
    // The height of the second sheet's first row keeps its fraction.
    EXPECT_EQ(s2.value(QStringLiteral("heights")).toObject().value(QStringLiteral("1")).toDouble(), 67.5);
    EXPECT_TRUE(s2.value(QStringLiteral("cells")).toObject().value(QStringLiteral("C1")).toObject()
                    .value(QStringLiteral("wrap")).toBool());
    const QJsonObject a3 = s2.value(QStringLiteral("cells")).toObject().value(QStringLiteral("A3")).toObject();
    EXPECT_EQ(a3.value(QStringLiteral("font")).toString(), QStringLiteral("Arial"));
    EXPECT_EQ(a3.value(QStringLiteral("size")).toDouble(), 9);
    // HAlign::Centre reads back as openpyxl's "center".
    EXPECT_EQ(a3.value(QStringLiteral("h")).toString(), QStringLiteral("center"));
    EXPECT_EQ(a3.value(QStringLiteral("vt")).toString(), QStringLiteral("top"));
    // Only the left side of the border is checked, and it reads as thin.
    EXPECT_EQ(a3.value(QStringLiteral("border")).toString(), QStringLiteral("thin"));
}

TEST(Workbook, SheetNamesAreMadeValidKeepingTheirSuffix)
{
    // wanted is the name asked for, taken the names already in use, and expected the result.
    struct Case {
        QString wanted;
        QStringList taken;
        QString expected;
    } cases[] = {
        {QStringLiteral("Список"), {}, QStringLiteral("Список")},
        {QStringLiteral("a/b:c*d?e[f]g\\h"), {}, QStringLiteral("a_b_c_d_e_f_g_h")},
        {QStringLiteral("'quoted'"), {}, QStringLiteral("quoted")},
        {QString(), {}, QStringLiteral("Sheet")},
        {QStringLiteral("Перечень видов объектов недвижимости (1)"), {},
         QStringLiteral("Перечень видов объектов нед (1)")},
        {QStringLiteral("Перечень видов объектов недвижимости (2)"), {QStringLiteral("Перечень видов объектов нед (2)")},
         QStringLiteral("Перечень видов объектов нед (3)")},
        {QStringLiteral("list"), {QStringLiteral("LIST"), QStringLiteral("list (2)")}, QStringLiteral("list (3)")},
        {QStringLiteral("Список"), {QStringLiteral("СПИСОК")}, QStringLiteral("Список (2)")},
        {QStringLiteral("history"), {}, QStringLiteral("history (2)")},
    };
    for (const Case &c : cases) {
        const QString got = validSheetName(c.wanted, c.taken);
        EXPECT_EQ(got, c.expected) << qPrintable(c.wanted);
        // 31 characters is the longest sheet name the format allows. "Перечень видов объектов нед
        // (1)" is exactly 31.
        EXPECT_LE(got.size(), 31);
    }
}

TEST(Workbook, SavingFailsCleanlyAndReplacesWhole)
{
    TestFolder folder;
    // A parent that is a file: nothing can be written there.
    folder.write(QStringLiteral("Export/plain"), QByteArray("x"));
    // "plain" is a file, so nothing can exist under it. The save must fail and leave no book.xlsx
    // there.
    const QString bad = folder.path(QStringLiteral("Export/plain/book.xlsx"));
    EXPECT_FALSE(sampleWorkbook().save(bad).ok());
    EXPECT_FALSE(QFileInfo::exists(bad));

    // A block beyond the format's limits is refused, the old file stays.
    const QString path = folder.path(QStringLiteral("Export/book.xlsx"));
    // book.xlsx starts as the three bytes "old", so any partial overwrite would show.
    folder.write(QStringLiteral("Export/book.xlsx"), QByteArray("old"));
    Workbook tooWide(kComma);
    // One row of 16385 cells is one column past the format's 16384.
    tooWide.addSheet(QStringLiteral("x")).cells = {QStringList(16385, QStringLiteral("1"))};
    EXPECT_FALSE(tooWide.save(path).ok());
    EXPECT_EQ(folder.read(QStringLiteral("Export/book.xlsx")), QByteArray("old"));
    Workbook badRange(kComma);
    // Row index 1048576 is the 1048577th row, one past the format's 1048576. The range alone, with
    // no cells, is enough to make the save fail.
    badRange.addSheet().format({0, 0, 1048576, 0}, CellFormat::makeBold());
    EXPECT_FALSE(badRange.save(path).ok());
    EXPECT_EQ(folder.read(QStringLiteral("Export/book.xlsx")), QByteArray("old"));
    // A workbook must have at least one sheet to be saved.
    EXPECT_FALSE(Workbook(kComma).save(path).ok()); // no sheet
    // Only "plain" and book.xlsx remain, so none of the three failed saves left a temporary or
    // partial file.
    EXPECT_EQ(QDir(folder.path(QStringLiteral("Export"))).entryList(QDir::Files).size(), 2);

    // A good workbook replaces the old file.
    ASSERT_TRUE(sampleWorkbook().save(path).ok());
    // The good save replaced "old", since the file now opens as a workbook.
    WorkbookReader reader(kComma);
    EXPECT_TRUE(reader.open(path).ok());
}

TEST(Workbook, AnEmptyBlockWritesNothing)
{
    // A list without rows formats the rows 1 .. 0 of its columns: no cell, no failure.
    TestFolder folder;
    Workbook wb(kComma);
    WorkbookSheet &s = wb.addSheet(QStringLiteral("Empty"));
    const int n = 0;
    // With n = 0 the bottom row is -1, above the top row 0, so the range is empty. Nothing is
    // stored for it, as formats() shows, and the save still succeeds.
    s.format({0, 0, n - 1, 0}, CellFormat::makeLeft());
    s.format({0, 1, n - 1, 1}, CellFormat::makeBold());
    // A column width alone is allowed on a sheet without cells.
    s.setColumnWidth(0, 69);
    EXPECT_TRUE(s.formats().isEmpty());
    const QString path = folder.path(QStringLiteral("Export/empty.xlsx"));
    ASSERT_TRUE(wb.save(path).ok());
    WorkbookReader reader(kComma);
    ASSERT_TRUE(reader.open(path).ok());
    EXPECT_EQ(reader.cellText(0, 0, 0), QString());
}

TEST(WorkbookReader, RefusesWhatIsNoWorkbook)
{
    TestFolder folder;
    const QString good = folder.path(QStringLiteral("Export/good.xlsx"));
    ASSERT_TRUE(sampleWorkbook().save(good).ok());
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes of a valid workbook, from which the half-file case is cut.
    const QByteArray bytes = f.readAll();
    // Each content is wrong in its own way: nothing at all, plain text, a valid package cut in
    // half, uniform noise, and a four-byte package header followed by zero bytes.
    struct Case {
        const char *name;
        QByteArray content;
    } cases[] = {
        {"empty.xlsx", QByteArray()},
        {"text.xlsx", QByteArray("Code;Name\n1;2\n")},
        {"half.xlsx", bytes.left(bytes.size() / 2)},
        {"noise.xlsx", QByteArray(4096, '\x5a')},
        {"zipheader.xlsx", QByteArray("PK\x03\x04", 4) + QByteArray(200, '\0')},
    };
    for (const Case &c : cases) {
        const QString rel = QStringLiteral("Export/") + QLatin1String(c.name);
        folder.write(rel, c.content);
        WorkbookReader reader(kComma);
        EXPECT_FALSE(reader.open(folder.path(rel)).ok()) << c.name;
        // A failed open leaves the reader with no sheets, and block then fails instead of
        // returning anything.
        EXPECT_EQ(reader.sheetCount(), 0) << c.name;
        EXPECT_FALSE(reader.block(0, 1, 1).ok());
    }
    WorkbookReader reader(kComma);
    // A path that does not exist is refused too.
    EXPECT_FALSE(reader.open(folder.path(QStringLiteral("Export/missing.xlsx"))).ok());
}

TEST(Workbook, ExportPathNeverOverwrites)
{
    TestFolder folder;
    // Export is removed first, so the first path is worked out with no earlier files present.
    QDir(folder.path(QStringLiteral("Export"))).removeRecursively();
    const QString first = exportWorkbookPath(folder.dir(), QStringLiteral("[11_001] Дома: центр/север"));
    // ':' and '/' in the title become '_', the brackets stay, ".xlsx" is added, and the file goes
    // in an Export folder under the given directory.
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("[11_001] Дома_ центр_север.xlsx"));
    EXPECT_EQ(QFileInfo(first).dir().dirName(), QStringLiteral("Export"));
    // With the first name taken, the next call adds " (2)" before the extension.
    folder.write(QStringLiteral("Export/") + QFileInfo(first).fileName(), QByteArray("taken"));
    const QString second = exportWorkbookPath(folder.dir(), QStringLiteral("[11_001] Дома: центр/север"));
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("[11_001] Дома_ центр_север (2).xlsx"));
    // A title made only of dots gives "Export.xlsx".
    EXPECT_EQ(QFileInfo(exportWorkbookPath(folder.dir(), QStringLiteral("..."))).fileName(),
              QStringLiteral("Export.xlsx"));
}

TEST(WorkbookReader, RefusesWorkbooksBeyondItsLimits)
{
    TestFolder folder;
    // A package whose part claims to unpack to 2 GiB is refused before unpacking.
    const QString good = folder.path(QStringLiteral("Export/good.xlsx"));
    ASSERT_TRUE(sampleWorkbook().save(good).ok());
    // RawImage holds the file's bytes and reads and writes 32-bit fields at given offsets.
    RawImage bytes(folder.read(QStringLiteral("Export/good.xlsx")));
    // This finds the ZIP end-of-central-directory record, searching from the end of the file. Its
    // field at offset 16 gives where the central directory starts, and the first entry there has
    // its unpacked size at offset 24.
    const qsizetype end = bytes.data().lastIndexOf(QByteArray("PK\x05\x06", 4));
    ASSERT_GT(end, 0);
    // Raising that size to 0x7fffffff, just under 2 GiB, must make open fail from the directory
    // alone.
    bytes.set32(bytes.u32At(end + 16) + 24, 0x7fffffffu);
    folder.write(QStringLiteral("Export/bomb.xlsx"), bytes);
    WorkbookReader reader(kComma);
    EXPECT_FALSE(reader.open(folder.path(QStringLiteral("Export/bomb.xlsx"))).ok());

    // Too many sheets, and a cell beyond the columns the reader takes.
    Workbook many(kComma);
    // 257 sheets of one cell each save fine, but they are more sheets than the reader takes.
    for (int i = 0; i < 257; ++i)
        many.addSheet().cells = {{QStringLiteral("x")}};
    ASSERT_TRUE(many.save(folder.path(QStringLiteral("Export/many.xlsx"))).ok());
    EXPECT_FALSE(reader.open(folder.path(QStringLiteral("Export/many.xlsx"))).ok());
    Workbook far(kComma);
    // One row of 1025 columns is refused by the reader, while 1024 columns are read, with the last
    // at index 1023.
    far.addSheet().cells = {QStringList(1025, QStringLiteral("1"))};
    ASSERT_TRUE(far.save(folder.path(QStringLiteral("Export/far.xlsx"))).ok());
    EXPECT_FALSE(reader.open(folder.path(QStringLiteral("Export/far.xlsx"))).ok());
    // Within the limits it reads.
    Workbook edge(kComma);
    edge.addSheet().cells = {QStringList(1024, QStringLiteral("1"))};
    ASSERT_TRUE(edge.save(folder.path(QStringLiteral("Export/edge.xlsx"))).ok());
    EXPECT_TRUE(reader.open(folder.path(QStringLiteral("Export/edge.xlsx"))).ok());
    EXPECT_EQ(reader.cellText(0, 0, 1023), QStringLiteral("1"));
}

TEST(WorkbookReader, ReadsOpenDocumentSpreadsheets)
{
    // A minimal .ods made by Python's zip module (no office suite needed).
    static const char *script = R"PY(
import sys, zipfile
content = """<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2">
<office:body><office:spreadsheet>
<table:table table:name="Паспорт"><table:table-row>
<table:table-cell office:value-type="string"><text:p>007</text:p></table:table-cell>
<table:table-cell office:value-type="float" office:value="0.25"><text:p>0,25</text:p></table:table-cell>
</table:table-row></table:table>
<table:table table:name="Second"><table:table-row>
<table:table-cell table:number-columns-repeated="2"/>
<table:table-cell office:value-type="float" office:value="1500"><text:p>1500</text:p></table:table-cell>
</table:table-row></table:table>
</office:spreadsheet></office:body></office:document-content>"""
manifest = """<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">
<manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>
<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
</manifest:manifest>"""
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.spreadsheet")
    z.writestr("META-INF/manifest.xml", manifest, zipfile.ZIP_DEFLATED)
    z.writestr("content.xml", content, zipfile.ZIP_DEFLATED)
)PY";
    TestFolder folder;
    const QString path = folder.path(QStringLiteral("Export/book.ods"));
    QProcess proc;
    // The script takes the target path as its first argument. It writes the mimetype entry first,
    // with ZipInfo's default of no compression, as the OpenDocument package expects.
    proc.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path});
    // The test waits up to 30 seconds. A timeout, a crash or a nonzero exit all count as python3
    // being unavailable.
    if (!proc.waitForFinished(30000) || proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0)
        GTEST_SKIP() << "python3 is not available to make an .ods file";
    WorkbookReader reader(kComma);
    ASSERT_TRUE(reader.open(path).ok());
    ASSERT_EQ(reader.sheetCount(), 2);
    EXPECT_EQ(reader.sheetName(0), QStringLiteral("Паспорт"));
    // The first sheet's only row holds "007" and "0,25".
    EXPECT_EQ(*reader.block(0, 1, 2), (CellBlock{{QStringLiteral("007"), QStringLiteral("0,25")}}));
    // A cell repeated twice with number-columns-repeated expands to two empty cells before "1500".
    EXPECT_EQ(*reader.block(1, 1, 3), (CellBlock{{QString(), QString(), QStringLiteral("1500")}}));
}

namespace {

// Switches the process to a locale with a decimal comma, making one from the
// system's locale sources when none is installed; false when none can be had.
bool useCommaLocale(const QString &scratch)
{
    // The function tries the usual names of comma-decimal locales, in both spellings of the
    // charset.
    for (const char *name : {"ru_RU.UTF-8", "de_DE.UTF-8", "ru_RU.utf8", "de_DE.utf8"})
        if (std::setlocale(LC_ALL, name))
            return true;
    // Failing that, localedef compiles ru_RU in UTF-8 into the scratch folder, with up to a minute
    // allowed.
    QProcess make;
    make.start(QStringLiteral("localedef"), {QStringLiteral("-i"), QStringLiteral("ru_RU"), QStringLiteral("-f"),
                                             QStringLiteral("UTF-8"), scratch + QStringLiteral("/ru_RU.UTF-8")});
    if (!make.waitForFinished(60000) || make.exitCode() != 0)
        return false;
    // LOCPATH points the C library at the scratch folder, where the compiled locale now lies.
    qputenv("LOCPATH", scratch.toLocal8Bit());
    return std::setlocale(LC_ALL, "ru_RU.UTF-8") != nullptr;
}

} // namespace

TEST(Workbook, NumbersInTheFileDoNotFollowTheProcessLocale)
{
    TestFolder folder;
    if (!useCommaLocale(folder.path(QStringLiteral("System"))))
        GTEST_SKIP() << "no locale with a decimal comma can be made";
    // printf of 0.25 shows whether the C library now really writes a decimal comma.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.2f", 0.25);
    const bool commaInForce = QByteArray(probe) == "0,25";
    const QString path = folder.path(QStringLiteral("Export/locale.xlsx"));
    // The save and the open run while the comma locale is in force; their results are checked only
    // after it is undone.
    const Status saved = sampleWorkbook().save(path);
    WorkbookReader reader(kComma);
    const Status opened = reader.open(path);
    // The locale and LOCPATH are reset before any ASSERT. A failing ASSERT returns at once and
    // would otherwise leave later tests in the comma locale.
    std::setlocale(LC_ALL, "C");
    qunsetenv("LOCPATH");
    ASSERT_TRUE(commaInForce);
    ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
    ASSERT_TRUE(opened.ok()) << opened.message().toStdString();
    // B3 holds "0,25", and the reader must still give it back with the workbook's own separator.
    EXPECT_EQ(reader.cellText(0, 2, 1), QStringLiteral("0,25"));
    const QString python = systemPython();
    if (python.isEmpty())
        return;
    const QJsonObject seen = readWithOpenpyxl(python, path);
    const QJsonObject s1 = seen.value(QStringLiteral("sheets")).toArray()[0].toObject();
    const QJsonObject cells = s1.value(QStringLiteral("cells")).toObject();
    // openpyxl reads B3 as 0.25, so the number in the file was not written with the locale's
    // comma. The width and the fractional height check other numbers written under that locale.
    EXPECT_EQ(cells.value(QStringLiteral("B3")).toObject().value(QStringLiteral("v")).toDouble(), 0.25);
    EXPECT_NEAR(s1.value(QStringLiteral("widths")).toObject().value(QStringLiteral("B")).toDouble() - 5.0 / 7, 10.5, 0.1);
    const QJsonObject s2 = seen.value(QStringLiteral("sheets")).toArray()[1].toObject();
    EXPECT_EQ(s2.value(QStringLiteral("heights")).toObject().value(QStringLiteral("1")).toDouble(), 67.5);
}

// Spreadsheet programs do not always fit rows to wrapped texts when they open
// a file, so a row without a height of its own gets what its wrapped cells need.
TEST(Workbook, RowsOfLongWrappedTextsGetTheirHeight)
{
    const QString python = systemPython();
    if (python.isEmpty())
        GTEST_SKIP() << "python3 with openpyxl is not installed";
    Workbook wb(kComma);
    WorkbookSheet &s = wb.addSheet(QStringLiteral("Wrap"));
    // The text is long enough to need three lines at 40 characters.
    const QString longText = QStringLiteral("паи на строительство (ПС): фиксированная доходность, реализация построенных объектов");
    // Row 1 holds the long text in both columns, row 2 a short text, and row 3 the long text
    // again.
    s.cells = {{longText, longText}, {QStringLiteral("short"), QString()}, {longText, QString()}};
    CellFormat boldWrap = CellFormat::makeWrap();
    boldWrap.bold = true;
    // Only column A, rows 0 to 2, wraps. Column B of row 1 holds the same text unwrapped in a
    // width of 100, so it adds no lines.
    s.format({0, 0, 2, 0}, boldWrap);
    s.setColumnWidth(0, 40);
    s.setColumnWidth(1, 100);
    // Row index 2 is the file's row "3".
    s.setRowHeight(2, 20);
    TestFolder folder;
    const QString path = folder.path(QStringLiteral("Export/wrap.xlsx"));
    ASSERT_TRUE(wb.save(path).ok());
    const QJsonObject heights =
        readWithOpenpyxl(python, path)["sheets"].toArray()[0].toObject()["heights"].toObject();
    // 45 points for three lines is 15 points a line.
    EXPECT_EQ(heights["1"].toDouble(), 45); // three lines of 40 characters
    EXPECT_FALSE(heights.contains(QStringLiteral("2"))); // one line: the default height
    EXPECT_EQ(heights["3"].toDouble(), 20); // a height of its own stays
}
