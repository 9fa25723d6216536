// The database export: every type's workbook as a person opens it, read back
// through our reader and through openpyxl.

#include "dbsi/dbsiexport.h"
#include "kit/workbookreader.h"
#include "tests/support/dbsifixtures.h"
#include "tests/support/workbookcheck.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// The decimal separator is handed to both the reader and the builders, which is why fractions
// appear as "0,25" throughout.
const QChar kComma = QLatin1Char(',');

// The reader sits behind a unique_ptr, so an Opened is moved out of openBook as a whole.
struct Opened {
    std::unique_ptr<WorkbookReader> reader = std::make_unique<WorkbookReader>(kComma);
    QString cell(int sheet, const char *address) const
    {
        // The address is turned into a one-cell range and read with zero-based indexes, so "B3"
        // reads row index 2 and column index 1. Row index 0 is the header, as the direct cellText
        // call further down shows.
        const auto r = CellRange::fromAddresses(QLatin1String(address), QLatin1String(address));
        return reader->cellText(sheet, r->firstRow, r->firstCol);
    }
};

Opened openBook(const QString &path)
{
    Opened o;
    // EXPECT rather than ASSERT lets the helper still return after a failed open. The later cell
    // checks then fail on their own.
    EXPECT_TRUE(o.reader->open(path).ok());
    return o;
}

} // namespace

TEST(DbsiExport, EveryTypeWritesItsSheetsAndBlocks)
{
    // sheets is the expected sheet count and passportRows the row count of the passport model.
    // recordCols is the width of the record sheet, and sheetNames lists the sheets in file order.
    struct Case {
        int type;
        int sheets;
        int passportRows;
        int recordCols;
        QStringList sheetNames;
    } cases[] = {
        {1, 2, 12, 5, {"Passport of the CSDB", "Types of CS"}},
        {2, 2, 13, 14, {"Passport of the CSDB", "Types of CS"}},
        {3, 4, 11, 5, {"Passport of the CSDB", "Types of CS (1)", "Types of CS (2)", "Types of CS (3)"}},
        {4, 3, 11, 6, {"Passport of the CSDB", "Types of CS (1)", "Types of CS (2)"}},
        {5, 2, 13, 14, {"Passport of the CSDB", "Types of CS"}},
        {6, 2, 13, 5, {"Passport of the CSDB", "Types of CS"}},
        {7, 3, 13, 6, {"Passport of the CSDB", "Types of CS", "Return curve points"}},
    };
    for (const Case &c : cases)
        for (int kind : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << " kind " << kind);
            // Each case gets a fresh folder, so no earlier export forces a "(2)" name.
            TestFolder folder;
            const ShellTables shell = dbsifix::englishShell(folder);
            const DbsiDatabase db = dbsifix::sampleDatabase(c.type, kind);
            const QString stem = dbsifix::store(folder, db);
            const QString cipher = dbsiCipher(db.Header);
            const DbsiExport r = ExportDbsiToWorkbook(folder.dir(), QStringLiteral("eng"), stem, cipher, shell, kComma);
            ASSERT_TRUE(r.status.ok()) << qPrintable(r.status.message());
            ASSERT_EQ(r.paths.size(), 1);
            // The workbook is named "[cipher] title.xlsx", with the title taken from the sample
            // database.
            EXPECT_EQ(QFileInfo(r.paths[0]).fileName(), QStringLiteral("[%1] Дома у реки.xlsx").arg(cipher));
            const Opened o = openBook(r.paths[0]);
            ASSERT_EQ(o.reader->sheetCount(), c.sheets);
            for (int s = 0; s < c.sheets; ++s)
                EXPECT_EQ(o.reader->sheetName(s), c.sheetNames[s]);
            // Passport: rows 1 to 7 alike for every type.
            EXPECT_EQ(o.cell(0, "B1"), QStringLiteral("2.1.1"));
            EXPECT_EQ(o.cell(0, "B2"), shell.text(645));
            // Row 3 appends a fixed description of the cipher layout to shell text 977. The cipher
            // itself is in B3.
            EXPECT_EQ(o.cell(0, "A3"), shell.text(977) + QStringLiteral(" construction shares (CSDB) = <A><B>_<C>, где:"));
            EXPECT_EQ(o.cell(0, "B3"), cipher);
            EXPECT_EQ(o.cell(0, "A4"), QStringLiteral("  A - task type"));
            EXPECT_EQ(o.cell(0, "B4"), QString::number(c.type));
            EXPECT_EQ(o.cell(0, "B5"), QString::number(kind));
            // B6 holds the number part of the cipher, which stays "007" with its zeros.
            EXPECT_EQ(o.cell(0, "B6"), QStringLiteral("007"));
            EXPECT_EQ(o.cell(0, "B7"), QStringLiteral("Дома у реки"));
            // usedRows counts up to the last row that holds text.
            EXPECT_EQ(o.reader->usedRows(0), c.type == 2 ? 12 : c.passportRows); // row 13 of type 2 is empty
            // Record sheet: a header row and one row per record.
            EXPECT_EQ(o.reader->usedRows(1), 1 + int(db.rowCount()));
            EXPECT_EQ(o.cell(1, "A1"), QStringLiteral("No. of the type of CS"));
            EXPECT_EQ(o.cell(1, "A2"), QStringLiteral("1"));
            // The stock column sits at index 4 (E) for type 2 and index 3 (D) for type 5. Every
            // other type uses the last column, for example index 4 for type 1 with its 5 columns.
            // The letter only labels a failure message.
            const QString stockCol = columnLetters(c.type == 2 ? 4 : c.type == 5 ? 3 : c.recordCols - 1);
            const QString stockHeader = o.reader->cellText(1, 0, c.type == 2 ? 4 : c.type == 5 ? 3 : c.recordCols - 1);
            // Kind 1 heads this column as stock, kind 0 as absence.
            EXPECT_EQ(stockHeader, kind ? QStringLiteral("Stock of CS") : QStringLiteral("Absence of CS (*)")) << qPrintable(stockCol);
        }
}

// buildDbsiWorkbook builds the workbook model in memory, so these checks read cells with no file
// in between.
TEST(DbsiExport, PassportAndRecordValuesFollowTheType)
{
    TestFolder folder;
    const ShellTables shell = dbsifix::englishShell(folder);
    {   // TaskType 1: "-" for the time unit, numbers in the user's format.
        const Workbook wb = buildDbsiWorkbook(dbsifix::sampleDatabase(1, 1), shell, kComma);
        const CellBlock &p = wb.sheet(0).cells;
        // Type 1 passport: 12 rows, whose last four (indexes 8 to 11) hold the type-specific
        // values.
        EXPECT_EQ(p.size(), 12);
        EXPECT_EQ(p[8][1], QStringLiteral("-"));
        EXPECT_EQ(p[9][1], QStringLiteral("2"));
        EXPECT_EQ(p[10][1], QStringLiteral("0,25"));
        // Dates are written as day.month.year.
        EXPECT_EQ(p[11][1], QStringLiteral("14.12.2026"));
        const CellBlock &r = wb.sheet(1).cells;
        EXPECT_EQ(r[1], (QStringList{"1", "Квартира", "1500", "0,25", "3"}));
        // A very small value keeps exponent form, "1E-7", rather than a comma fraction.
        EXPECT_EQ(r[2], (QStringList{"2", "Дом 007", "15000000", "1E-7", "0"}));
        EXPECT_EQ(r[0][3], QStringLiteral("Sale revenue from one CS (руб.)"));
    }
    {   // TaskType 2: kinds 2, 2, 5 and their parameters; the common kind is mixed.
        const Workbook wb = buildDbsiWorkbook(dbsifix::sampleDatabase(2, 0), shell, kComma);
        const CellBlock &p = wb.sheet(0).cells;
        ASSERT_EQ(p.size(), 13);
        EXPECT_EQ(p[10][1], QStringLiteral("0"));
        // Row 13 of type 2 is two empty cells, which is why the file reader counts only 12 used
        // rows.
        EXPECT_EQ(p[12], QStringList(2));
        const CellBlock &r = wb.sheet(1).cells;
        EXPECT_EQ(r[1], (QStringList{"1", "A", "100", "10", "", "2", "10", "2", "", "", "", "", "", ""}));
        EXPECT_EQ(r[2], (QStringList{"2", "B", "200", "20", "*", "  2", "20", "3", "", "", "", "", "", ""}));
        // Kind 5 fills four number and parameter pairs, out to column N. The kind-2 rows leave
        // those columns blank.
        EXPECT_EQ(r[3], (QStringList{"3", "C", "300", "30", "", "5", "1", "0,1", "2", "0,2", "3", "0,3", "4", "0,4"}));
        EXPECT_EQ(r[0][6], QStringLiteral("1) Sale revenue from one CS (руб.)"));
        EXPECT_EQ(r[0][7], QStringLiteral("2) distribution parameter"));
    }
    {   // TaskType 5 with one kind: the common kind is that kind; column N stays empty.
        DbsiDatabase db = dbsifix::sampleDatabase(5, 1);
        // Every distribution becomes kind 1 with the single parameter 7. The common kind in the
        // passport then reads "1".
        for (DbsiDistribution &d : db.Distributions)
            d = dbsifix::distribution(1, {7});
        const Workbook wb = buildDbsiWorkbook(db, shell, kComma);
        EXPECT_EQ(wb.sheet(0).cells[10][1], QStringLiteral("1"));
        EXPECT_EQ(wb.sheet(0).cells[11][1], QStringLiteral("0,25"));
        EXPECT_EQ(wb.sheet(1).cells[2], (QStringList{"2", "B", "200", "2", "  1", "7", "", "", "", "", "", "", "", ""}));
        // No records: only the header row, and the common kind is "0".
        db.Records.clear();
        db.Distributions.clear();
        db.Header.RecordCount = 0;
        const Workbook empty = buildDbsiWorkbook(db, shell, kComma);
        EXPECT_EQ(empty.sheet(1).cells.size(), 1);
        EXPECT_EQ(empty.sheet(0).cells[10][1], QStringLiteral("0"));
    }
    {   // TaskType 3: purchase variants, the open last one without MaxLot.
        const Workbook wb = buildDbsiWorkbook(dbsifix::sampleDatabase(3, 1), shell, kComma);
        const CellBlock &v = wb.sheet(2).cells;
        // The header row, three variants of record 1 and one variant of record 2.
        ASSERT_EQ(v.size(), 5);
        // Only a record's first variant row carries the record number. Variant n is indented by
        // n-1 spaces: " 2", "  3".
        EXPECT_EQ(v[1], (QStringList{"1", "1", "1", "10", "5,5"}));
        EXPECT_EQ(v[2], (QStringList{"", " 2", "11", "50", "5"}));
        // A record's last variant is open, so its MaxLot cell is empty.
        EXPECT_EQ(v[3], (QStringList{"", "  3", "51", "", "4,75"}));
        EXPECT_EQ(v[4], (QStringList{"2", "1", "1", "", "9"}));
        // The second variants sheet uses the same numbering and indentation.
        EXPECT_EQ(wb.sheet(3).cells[2], (QStringList{"", " 2", "11", "0,75"}));
        EXPECT_EQ(wb.sheet(1).cells[1], (QStringList{"1", "Товар", "3", "2", "7"}));
    }
    {   // TaskType 7: table points; records without points have no row.
        DbsiDatabase db = dbsifix::sampleDatabase(7, 0);
        const Workbook wb = buildDbsiWorkbook(db, shell, kComma);
        // For type 7, passport row 8 carries the payback factor.
        EXPECT_EQ(wb.sheet(0).cells[7][0], QStringLiteral(" Payback factor (0 - no, 1 - yes)"));
        EXPECT_EQ(wb.sheet(0).cells[7][1], QStringLiteral("1"));
        EXPECT_EQ(wb.sheet(1).cells[1], (QStringList{"1", "Станок", "1000", "50", "3", ""}));
        const CellBlock &t = wb.sheet(2).cells;
        ASSERT_EQ(t.size(), 4);
        EXPECT_EQ(t[3], (QStringList{"", "  3", "3", "1"}));
        // Two records with no table points leave only the header row on the points sheet.
        db.TablePoints = {{}, {}};
        EXPECT_EQ(buildDbsiWorkbook(db, shell, kComma).sheet(2).cells.size(), 1);
    }
    {   // A stored mode outside 1..12: no mode code or text; words of group 5 above 12.
        DbsiDatabase db = dbsifix::sampleDatabase(6, 0, 13);
        const Workbook wb = buildDbsiWorkbook(db, shell, kComma);
        EXPECT_EQ(wb.sheet(0).cells[0][1], QString());
        EXPECT_EQ(wb.sheet(0).cells[1][1], QString());
        // Mode 13 picks the sheet name "Types of IS", while mode 0 gives "Types of RE".
        EXPECT_EQ(wb.sheet(1).name, QStringLiteral("Types of IS"));
        db.Header.LocalizationMode = 0;
        EXPECT_EQ(buildDbsiWorkbook(db, shell, kComma).sheet(1).name, QStringLiteral("Types of RE"));
    }
    {   // Ten revenue variants: the tenth after nine blanks.
        DbsiDatabase db = dbsifix::sampleDatabase(4, 0);
        // Record 0 gets ten identical revenue variants.
        db.RevenueVariants[0] = QList<RevenueVariant>(10, RevenueVariant{5, 0});
        const Workbook wb = buildDbsiWorkbook(db, shell, kComma);
        // Row index 10 is the header plus nine earlier variant rows. Variant 10 is indented by 9
        // spaces, by the same n-1 rule.
        EXPECT_EQ(wb.sheet(2).cells[10][1], QString(9, QLatin1Char(' ')) + QStringLiteral("10"));
        // Column E of the record row counts that record's variants.
        EXPECT_EQ(wb.sheet(1).cells[1][4], QStringLiteral("10"));
    }
}

TEST(DbsiExport, SupplementsGetAWorkbookEach)
{
    TestFolder folder;
    const ShellTables shell = dbsifix::englishShell(folder);
    const DbsiDatabase db = dbsifix::sampleDatabase(4, 1, 8);
    const QString stem = dbsifix::store(folder, db,
                                         {dbsifix::sampleSupplement(db, QStringLiteral("02"), QStringLiteral("Весна")),
                                          dbsifix::sampleSupplement(db, QStringLiteral("01"), QStringLiteral("Зима"))});
    const DbsiExport r = ExportDbsiToWorkbook(folder.dir(), QStringLiteral("eng"), stem, QStringLiteral("41_007"),
                                                    shell, kComma);
    ASSERT_TRUE(r.status.ok()) << qPrintable(r.status.message());
    ASSERT_EQ(r.paths.size(), 3);
    EXPECT_EQ(QFileInfo(r.paths[1]).fileName(), QStringLiteral("[41_007_01] Зима.xlsx"));
    EXPECT_EQ(QFileInfo(r.paths[2]).fileName(), QStringLiteral("[41_007_02] Весна.xlsx"));
    const Opened o = openBook(r.paths[1]);
    ASSERT_EQ(o.reader->sheetCount(), 3);
    EXPECT_EQ(o.reader->sheetName(0), QStringLiteral("Supplement passport"));
    EXPECT_EQ(o.cell(0, "A1"), QStringLiteral("Cipher of the SECDB"));
    EXPECT_EQ(o.cell(0, "B1"), QStringLiteral("41_007"));
    EXPECT_EQ(o.cell(0, "B2"), QStringLiteral("01"));
    EXPECT_EQ(o.cell(0, "B3"), QStringLiteral("Зима"));
    EXPECT_EQ(o.cell(0, "B4"), QStringLiteral("15.12.2026"));
    // block(sheet, rows, cols) reads the top-left rectangle. Here that is the header and three
    // variant rows, with variant 2 of record 2 indented as " 2".
    EXPECT_EQ(*o.reader->block(1, 4, 3),
              (CellBlock{{"No. of the type of SEC", "No. of the sale variant of SEC", "Number of sale time points of SEC"},
                         {"1", "1", "2"}, {"2", "1", "0"}, {"", " 2", "3"}}));
    // The first two header cells are read back from the file rather than fixed, so only the
    // remaining headers and the values are checked.
    EXPECT_EQ(*o.reader->block(2, 6, 5), (CellBlock{{o.cell(2, "A1"), o.cell(2, "B1"), "No. of the point",
                                                       "Time until a sale request arrives (мес.)", "Distribution function"},
                                                      {"1", "1", "1", "0,5", "0,25"},
                                                      {"", "", " 2", "2", "1"},
                                                      {"2", "2", "1", "1", "0,125"},
                                                      {"", "", " 2", "2", "0,5"},
                                                      {"", "", "  3", "4", "1"}}));
    // Exporting again never overwrites.
    const DbsiExport again = ExportDbsiToWorkbook(folder.dir(), QStringLiteral("eng"), stem,
                                                        QStringLiteral("41_007"), shell, kComma);
    ASSERT_EQ(again.paths.size(), 3);
    // A second export finds the name taken and adds " (2)" before the extension.
    EXPECT_EQ(QFileInfo(again.paths[0]).fileName(), QStringLiteral("[41_007] Дома у реки (2).xlsx"));
}

TEST(DbsiExport, FailuresAreReported)
{
    TestFolder folder;
    const ShellTables shell = dbsifix::englishShell(folder);
    // A database that cannot be read: its read message, no workbook.
    folder.write(QStringLiteral("Dbsi/11_007_dbsi_eng.dat"), QByteArray(100, '\0'));
    DbsiExport r = ExportDbsiToWorkbook(folder.dir(), QStringLiteral("eng"),
                                              folder.path(QStringLiteral("Dbsi/11_007_dbsi_eng")),
                                              QStringLiteral("11_007"), shell, kComma);
    EXPECT_FALSE(r.status.ok());
    EXPECT_TRUE(r.paths.isEmpty());
    // A failed read leaves nothing behind in the Export folder.
    EXPECT_TRUE(QDir(folder.path(QStringLiteral("Export"))).isEmpty());
    // A damaged supplement: the database workbook stays, the export stops with text 643.
    const DbsiDatabase db = dbsifix::sampleDatabase(4, 1);
    const QString stem = dbsifix::store(folder, db, {dbsifix::sampleSupplement(db, QStringLiteral("01"), QStringLiteral("S"))});
    // A 10-byte file stands as supplement 02, next to the good supplement 01.
    folder.write(QStringLiteral("Dbsi/41_007_02#_eng.dat"), QByteArray(10, '\1'));
    r = ExportDbsiToWorkbook(folder.dir(), QStringLiteral("eng"), stem, QStringLiteral("41_007"), shell, kComma);
    EXPECT_EQ(r.status.message(), shell.text(643) + QStringLiteral("..."));
    // The database workbook and supplement 01 are written before supplement 02 fails. Both stay,
    // and their paths are still returned.
    EXPECT_EQ(r.paths.size(), 2);
    // No Export folder can be made.
    QDir(folder.path(QStringLiteral("Export"))).removeRecursively();
    // A plain file named Export blocks making the folder. The export then fails before any
    // workbook and gives the same text 643 message.
    folder.write(QStringLiteral("Export"), QByteArray("file"));
    r = ExportDbsiToWorkbook(folder.dir(), QStringLiteral("eng"), stem, QStringLiteral("41_007"), shell, kComma);
    EXPECT_EQ(r.status.message(), shell.text(643) + QStringLiteral("..."));
    EXPECT_TRUE(r.paths.isEmpty());
}

TEST(DbsiExport, IndependentReaderSeesFormatsWidthsAndHeights)
{
    const QString python = systemPython();
    // systemPython gives an empty string when no suitable interpreter is found, and the test is
    // skipped rather than failed.
    if (python.isEmpty())
        GTEST_SKIP() << "python3 with openpyxl is not installed";
    TestFolder folder;
    const ShellTables shell = dbsifix::englishShell(folder);
    const DbsiDatabase db = dbsifix::sampleDatabase(2, 0);
    const QString stem = dbsifix::store(folder, db);
    const DbsiExport r = ExportDbsiToWorkbook(folder.dir(), QStringLiteral("eng"), stem, dbsiCipher(db.Header),
                                                    shell, kComma);
    ASSERT_TRUE(r.status.ok());
    // The script loads the workbook with openpyxl and prints fonts, alignment, widths, heights and
    // raw values as one JSON object.
    static const char *script = R"PY(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
p, rec = wb.worksheets[0], wb.worksheets[1]
print(json.dumps({
  "names": wb.sheetnames,
  "B1bold": bool(p["B1"].font.b), "A1bold": bool(p["A1"].font.b), "A1h": p["A1"].alignment.horizontal,
  "B2wrap": bool(p["B2"].alignment.wrap_text), "A11wrap": bool(p["A11"].alignment.wrap_text),
  "A12wrap": bool(p["A12"].alignment.wrap_text), "B13bold": bool(p["B13"].font.b),
  "pwidths": [p.column_dimensions["A"].width, p.column_dimensions["B"].width],
  "B2": p["B2"].value, "C2": rec["C2"].value, "F3": rec["F3"].value, "H4": rec["H4"].value,
  "N1bold": bool(rec["N1"].font.b), "N1wrap": bool(rec["N1"].alignment.wrap_text), "A2bold": bool(rec["A2"].font.b),
  "height": rec.row_dimensions[1].height,
  "widths": [rec.column_dimensions[c].width for c in "ABCDEFGHIJKLMN"]}))
)PY";
    QProcess proc;
    // With -c, the workbook path becomes sys.argv[1] inside the script.
    proc.start(python, {QStringLiteral("-c"), QString::fromUtf8(script), r.paths[0]});
    // The wait is capped at 60 seconds, and a hung interpreter fails the test.
    ASSERT_TRUE(proc.waitForFinished(60000));
    // A non-zero exit prints the script's stderr, for example when openpyxl is missing.
    ASSERT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().constData();
    const QJsonObject o = QJsonDocument::fromJson(proc.readAllStandardOutput()).object();
    EXPECT_EQ(o["names"].toArray().size(), 2);
    EXPECT_TRUE(o["B1bold"].toBool());
    EXPECT_FALSE(o["A1bold"].toBool());
    EXPECT_EQ(o["A1h"].toString(), QStringLiteral("left"));
    EXPECT_TRUE(o["B2wrap"].toBool());
    EXPECT_TRUE(o["A11wrap"].toBool());
    EXPECT_FALSE(o["A12wrap"].toBool());
    EXPECT_TRUE(o["B13bold"].toBool()); // the empty last row keeps the column's format
    EXPECT_EQ(o["B2"].toString(), shell.text(645));
    // The spreadsheet reads a number back as a float, not text.
    EXPECT_EQ(o["C2"].toDouble(), 100); // a number, as typed into a spreadsheet
    // Indented text such as "  2" stays a string.
    EXPECT_EQ(o["F3"].toString(), QStringLiteral("  2"));
    EXPECT_EQ(o["H4"].toDouble(), 0.1);
    EXPECT_TRUE(o["N1bold"].toBool());
    EXPECT_TRUE(o["N1wrap"].toBool());
    EXPECT_FALSE(o["A2bold"].toBool());
    // openpyxl numbers rows from 1, so this is the height of the record header row.
    EXPECT_EQ(o["height"].toDouble(), 67.5);
    const QList<double> expected{5, 35, 11.5, 18.5, 12, 22, 23, 15, 15, 15, 15, 15, 15, 15};
    const QJsonArray widths = o["widths"].toArray();
    ASSERT_EQ(widths.size(), 14);
    for (int c = 0; c < 14; ++c)
        EXPECT_NEAR(widths[c].toDouble() - 5.0 / 7, expected[c], 0.1) << c;
    const QJsonArray pw = o["pwidths"].toArray();
    EXPECT_NEAR(pw[0].toDouble() - 5.0 / 7, 68, 0.1);
    EXPECT_NEAR(pw[1].toDouble() - 5.0 / 7, 70, 0.1);
}


// Each file is read back through openpyxl and compared cell by cell with the model built in
// memory, for every type and kind.
TEST(DbsiExport, EveryWorkbookFileHoldsExactlyItsLayout)
{
    const QString python = systemPython();
    if (python.isEmpty())
        GTEST_SKIP() << "python3 with openpyxl is not installed";
    for (int type = 1; type <= 7; ++type)
        for (int kind : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " kind " << kind);
            TestFolder folder;
            const ShellTables shell = dbsifix::englishShell(folder);
            const DbsiDatabase db = dbsifix::sampleDatabase(type, kind);
            QList<DbsiSupplement> sups;
            // Only type 4 gets supplements here, two of them.
            if (type == 4)
                sups = {dbsifix::sampleSupplement(db, QStringLiteral("01"), QStringLiteral("A")),
                        dbsifix::sampleSupplement(db, QStringLiteral("02"), QStringLiteral("B"))};
            const QString stem = dbsifix::store(folder, db, sups);
            const DbsiExport r = ExportDbsiToWorkbook(folder.dir(), QStringLiteral("eng"), stem,
                                                            dbsiCipher(db.Header), shell, kComma);
            ASSERT_TRUE(r.status.ok());
            ASSERT_EQ(r.paths.size(), 1 + sups.size());
            expectFileMatchesModel(dumpWithOpenpyxl(python, r.paths[0]), buildDbsiWorkbook(db, shell, kComma), kComma);
            for (int i = 0; i < sups.size(); ++i) {
                // The supplement model expects each revenue variant's PointCount to equal its
                // number of sale time points in that supplement. A copy of the database is filled
                // with those counts before building.
                DbsiDatabase withCounts = db;
                for (int rec = 0; rec < withCounts.RevenueVariants.size(); ++rec)
                    for (int v = 0; v < withCounts.RevenueVariants[rec].size(); ++v)
                        withCounts.RevenueVariants[rec][v].PointCount = qint32(sups[i].SaleTimePoints[rec][v].size());
                expectFileMatchesModel(dumpWithOpenpyxl(python, r.paths[1 + i]),
                                       buildDbsiSupplementWorkbook(withCounts, sups[i], shell, kComma), kComma);
            }
        }
}
