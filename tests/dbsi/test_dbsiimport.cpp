// The imports of the database wizard: an exported workbook imports back to
// the same content, and a malformed workbook or file is refused with a
// message before anything is taken.

#include "dbsi/dbsiexport.h"
#include "dbsi/dbsiimport.h"
#include "dbsi/wizardsession.h"
#include "kit/workbookreader.h"
#include "tests/support/dbsifixtures.h"
#include "tests/support/odsworkbook.h"
#include "tests/support/unstorabletexts.h"
#include "tests/support/workbookcheck.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The decimal separator passed to every workbook build, save and read and to the import context,
// so export and import agree on it; only the test of decimal separators writes a workbook with a
// point instead.
const QChar kComma = QLatin1Char(',');

// Builds the import settings. The default mode 3 with code "2.1.1" is what the "other mode" case
// compares cell B1 against. Tests that must take a workbook whatever its mode pass mode 12 with
// code "5", as the accepted "4.2.2 " workbook shows.
DbsiImportContext context(int mode = 3, const QString &code = QStringLiteral("2.1.1"))
{
    DbsiImportContext c;
    c.LocalizationMode = mode;
    c.ModeCode = code;
    c.ModeGroupAbbrev = QStringLiteral("CSDB");
    c.DecimalSeparator = kComma;
    return c;
}

// The wizard's working data after the identity page of a new database.
DbsiDatabase identity(int type, int kind)
{
    // Code "011", Name "New" and ThresholdRatio 0.5 are the values an import must keep rather than
    // read. The round-trip tests expect the code and name back unchanged, and 0.5 back for task
    // types 2 to 4, whose threshold the workbook does not supply.
    DbsiDatabase w;
    w.Header.LocalizationMode = 3;
    w.Header.TaskType = type;
    w.Header.DbsiKind = kind;
    w.Header.Code = QStringLiteral("011");
    w.Header.Name = QStringLiteral("New");
    w.Header.ThresholdRatio = 0.5;
    return w;
}

// Compares the money unit, time unit, record count and creation date directly. It then compares
// the file images of copies whose code, name, mode, threshold, payback factor and distribution
// means and variation coefficients are zeroed, so those fields never decide the result.
void expectSameContent(const DbsiDatabase &a, const DbsiDatabase &b)
{
    EXPECT_EQ(a.Header.MoneyUnit, b.Header.MoneyUnit);
    EXPECT_EQ(a.Header.TimeUnit, b.Header.TimeUnit);
    EXPECT_EQ(a.Header.RecordCount, b.Header.RecordCount);
    EXPECT_EQ(a.Header.CreationDate, b.Header.CreationDate);
    // buildDbsiFile is the file image of everything else: records, counts, sub-lists.
    DbsiDatabase x = a, y = b;
    // Only the copies x and y are cleared; a and b stay as the caller passed them.
    for (DbsiDatabase *d : {&x, &y}) {
        d->Header.Code.clear();
        d->Header.Name.clear();
        d->Header.LocalizationMode = 0;
        d->Header.ThresholdRatio = 0;
        d->Header.PaybackFactor = 0;
        for (DbsiDistribution &dist : d->Distributions)
            dist.Mean = dist.VariationCoefficient = 0;
    }
    // The loop stops at the first differing byte, so a failure reports where the images part. For
    // two equal 200-byte images, at reaches 200 and both checks pass. If one image is a prefix of
    // the other, at equals the shorter size and the size check fails.
    const QByteArray fx = buildDbsiFile(x), fy = buildDbsiFile(y);
    qsizetype at = 0;
    while (at < fx.size() && at < fy.size() && fx[at] == fy[at])
        ++at;
    EXPECT_EQ(fx.size(), fy.size());
    EXPECT_EQ(at, fx.size()) << "the file images differ from byte " << at;
}

// A failed save is recorded as a non-fatal expectation and the path is still returned, so the
// following import fails with its own message instead of the test stopping here.
QString saveBook(const TestFolder &folder, const Workbook &wb, const QString &name)
{
    const QString path = folder.path(QStringLiteral("Export/") + name);
    EXPECT_TRUE(wb.save(path).ok());
    return path;
}

} // namespace

// Every task type from 1 to 7 is exported and imported with kind 0 and with kind 1, and each pair
// runs in a fresh folder and shell.
TEST(DbsiImport, ExportedWorkbooksImportBackToTheSameContent)
{
    for (int type = 1; type <= 7; ++type)
        for (int kind : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " kind " << kind);
            TestFolder folder;
            const ShellTables shell = dbsifix::englishShell(folder);
            const DbsiDatabase source = dbsifix::sampleDatabase(type, kind);
            const QString path = saveBook(folder, buildDbsiWorkbook(source, shell, kComma), QStringLiteral("db.xlsx"));
            const DbsiDatabase working = identity(type, kind);
            // The working data comes from the identity page and the context from mode 12. The
            // workbook supplies only the content that expectSameContent compares.
            const Result<DbsiImport> r = importDbsiFromWorkbook(path, working, context(12, QStringLiteral("5")), shell);
            ASSERT_TRUE(r.ok()) << qPrintable(r.message());
            expectSameContent(r->db, source);
            // The code and name come from the working data and the localization mode comes from
            // the context, not from the workbook.
            EXPECT_EQ(r->db.Header.Code, QStringLiteral("011"));
            EXPECT_EQ(r->db.Header.Name, QStringLiteral("New"));
            EXPECT_EQ(r->db.Header.LocalizationMode, 12);
            // The threshold is read only for types 1, 5, 6 and 7. Type 3, for example, keeps the
            // 0.5 set by identity.
            const bool thresholdRead = type == 1 || type >= 5;
            EXPECT_EQ(r->db.Header.ThresholdRatio, thresholdRead ? 0.25 : 0.5);
            // The payback factor comes out as 1 only for types 5 and 7, and the income kind as 1
            // for types 1 to 4 and 2 for types 5 to 7.
            EXPECT_EQ(r->db.Header.PaybackFactor, (type == 5 || type == 7) ? 1 : 0);
            EXPECT_EQ(r->db.Header.IncomeKind, type <= 4 ? 1 : 2);
            // Only type 4 yields a cipher, equal to the one computed from the source header; every
            // other type leaves it empty.
            EXPECT_EQ(r->dbsiCipher, type == 4 ? dbsiCipher(source.Header) : QString());
            if (type == 2 || type == 5) {
                // The kind counts are checked only for types 2 and 5.
                EXPECT_EQ(r->kindCounts, (KindCounts{0, 2, 0, 0, 1}));
            }
        }
}

// A workbook whose figures and counts a spreadsheet shows with two decimals
// ("1500,00", "17,50", "3,00": number cells of the number format "0.00")
// imports to the same database: the cells hold the numbers, whatever they show.
TEST(DbsiImport, FiguresWithTrailingZerosImportBackToTheSameContent)
{
    for (int type = 1; type <= 7; ++type) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        TestFolder folder;
        const ShellTables shell = dbsifix::englishShell(folder);
        const DbsiDatabase source = dbsifix::sampleDatabase(type, 1);
        int rewritten = 0;
        // Rewrites the number cells to a two-decimal number format and counts them in rewritten.
        // Requiring more than five keeps the test from passing on a workbook the rewrite left
        // untouched.
        const Workbook book = withFixedDecimals(buildDbsiWorkbook(source, shell, kComma), kComma, 2, &rewritten);
        EXPECT_GT(rewritten, 5);
        const QString path = saveBook(folder, book, QStringLiteral("db.xlsx"));
        const Result<DbsiImport> r = importDbsiFromWorkbook(path, identity(type, 1), context(12, QStringLiteral("5")), shell);
        ASSERT_TRUE(r.ok()) << qPrintable(r.message());
        expectSameContent(r->db, source);
        EXPECT_EQ(r->db.Header.Code, QStringLiteral("011"));
        EXPECT_EQ(r->db.Header.ThresholdRatio, (type == 1 || type >= 5) ? 0.25 : 0.5);
    }
}

TEST(DbsiImport, SupplementWorkbookImportsBackIntoTheImportedDatabase)
{
    TestFolder folder;
    const ShellTables shell = dbsifix::englishShell(folder);
    DbsiDatabase source = dbsifix::sampleDatabase(4, 1);
    const DbsiSupplement sup = dbsifix::sampleSupplement(source, QStringLiteral("03"), QStringLiteral("Лето"));
    // Stores the type-4 database and its one supplement in the folder and returns the stem that
    // the export reads them back from.
    const QString stem = dbsifix::store(folder, source, {sup});
    const DbsiExport exported = ExportDbsiToWorkbook(folder.dir(), QStringLiteral("eng"), stem,
                                                           QStringLiteral("41_007"), shell, kComma);
    // The export yields the database workbook first and the supplement workbook second, the order
    // in which the imports below use them.
    ASSERT_EQ(exported.paths.size(), 2);
    const Result<DbsiImport> db = importDbsiFromWorkbook(exported.paths[0], identity(4, 1), context(), shell);
    ASSERT_TRUE(db.ok()) << qPrintable(db.message());
    // The cipher comes back as the one given to the export.
    EXPECT_EQ(db->dbsiCipher, QStringLiteral("41_007"));

    // Only the supplement code and name of this header are expected back; the database cipher is
    // passed to the import separately.
    DbsiSupplementHeader newSup;
    newSup.Cipher = QStringLiteral("41_011");
    newSup.SupplementCode = QStringLiteral("05");
    newSup.Name = QStringLiteral("Z");
    const Result<SupplementImport> s =
        importSupplementFromWorkbook(exported.paths[1], db->db, newSup, db->dbsiCipher, context(), shell);
    ASSERT_TRUE(s.ok()) << qPrintable(s.message());
    EXPECT_EQ(s->sup.SaleTimePoints.size(), sup.SaleTimePoints.size());
    for (int i = 0; i < sup.SaleTimePoints.size(); ++i)
        for (int v = 0; v < sup.SaleTimePoints[i].size(); ++v) {
            ASSERT_EQ(s->sup.SaleTimePoints[i][v].size(), sup.SaleTimePoints[i][v].size());
            // Importing the supplement sets each revenue variant's PointCount to its number of
            // sale time points and leaves the sale price as it was.
            EXPECT_EQ(s->db.RevenueVariants[i][v].PointCount, sup.SaleTimePoints[i][v].size());
            EXPECT_EQ(s->db.RevenueVariants[i][v].SalePrice, source.RevenueVariants[i][v].SalePrice);
            for (int k = 0; k < sup.SaleTimePoints[i][v].size(); ++k) {
                EXPECT_EQ(s->sup.SaleTimePoints[i][v][k].Argument, sup.SaleTimePoints[i][v][k].Argument);
                EXPECT_EQ(s->sup.SaleTimePoints[i][v][k].Value, sup.SaleTimePoints[i][v][k].Value);
            }
        }
    EXPECT_EQ(s->sup.Header.SupplementCode, QStringLiteral("05"));
    EXPECT_EQ(s->sup.Header.Name, QStringLiteral("Z"));
    EXPECT_EQ(s->sup.Header.CreationDate, QStringLiteral("15.12.2026"));
    // The same file image as the supplement exported, header aside.
    EXPECT_EQ(buildDbsiSupplementFile(s->sup, revenueVariantCounts(s->db)).mid(kDbsiSupplementHeaderSize),
              buildDbsiSupplementFile(sup, revenueVariantCounts(source)).mid(kDbsiSupplementHeaderSize));

    // Wrong workbooks for the supplement import.
    const Result<SupplementImport> dbBook = importSupplementFromWorkbook(exported.paths[0], db->db, newSup, db->dbsiCipher,
                                                                 context(), shell);
    // The database workbook given to the supplement import is refused with the supplement lead
    // text, 748, rather than the database lead text, 749.
    EXPECT_EQ(dbBook.message(), shell.text(748) + QStringLiteral(" CSDB, ") + shell.text(971) + QStringLiteral("."));
    // The workbook carries cipher "41_007" while the caller expects "41_008", and the refusal
    // quotes both ciphers.
    const Result<SupplementImport> other = importSupplementFromWorkbook(exported.paths[1], db->db, newSup,
                                                                QStringLiteral("41_008"), context(), shell);
    EXPECT_EQ(other.message(), shell.text(752) + QStringLiteral(" CSDB (\"41_007\") ") + shell.text(399)
                                 + QStringLiteral(" CSDB (\"41_008\"), ") + shell.text(971) + QStringLiteral("."));
}

TEST(DbsiImport, MalformedWorkbooksAreRefusedWholeWithAMessage)
{
    TestFolder folder;
    const ShellTables shell = dbsifix::englishShell(folder);
    const QString refusal = shell.text(749) + QStringLiteral(" CSDB, ") + shell.text(971) + QStringLiteral(".");
    // Exactly one of expected and startsWith is filled per case. With positional initialization, a
    // case that leaves the third member {} is checked by prefix only.
    struct Case {
        const char *name;
        int type;
        std::function<void(Workbook &)> spoil;
        QString expected;     // the whole message, or
        QString startsWith;   // its beginning
        DbsiImportContext ctx = context();
    };
    // Cell indices are zero-based row then column, so cells[9][1] is the B10 that the first
    // message names.
    const QList<Case> cases = {
        {"huge record count", 1, [](Workbook &wb) { wb.sheet(0).cells[9][1] = "100000"; }, {},
         refusal + " " + shell.text(1182) + " 'Passport of the CSDB'!B10."},
        {"negative record count", 3, [](Workbook &wb) { wb.sheet(0).cells[9][1] = "-1"; }, {},
         refusal + " " + shell.text(1182)},
        {"missing sheet", 3, [](Workbook &wb) { wb = [&] { Workbook cut(kComma); for (int i = 0; i < 3; ++i) cut.addSheet() = wb.sheet(i); return cut; }(); },
         refusal + " " + shell.text(1180) + " 4.", {}},
        {"text where a number belongs", 1, [](Workbook &wb) { wb.sheet(1).cells[2][2] = "abc"; },
         refusal + " " + shell.text(1181) + " 'Types of CS'!C3.", {}},
        {"empty real cell", 2, [](Workbook &wb) { wb.sheet(1).cells[3][8].clear(); },
         refusal + " " + shell.text(1181) + " 'Types of CS'!I4.", {}},
        {"too few record rows", 6, [](Workbook &wb) { wb.sheet(1).cells.removeLast(); },
         refusal + " " + shell.text(1183) + " 'Types of CS'.", {}},
        {"too few sub-list rows", 3, [](Workbook &wb) { wb.sheet(2).cells.removeLast(); },
         refusal + " " + shell.text(1183) + " 'Types of CS (2)'.", {}},
        {"variant count too large", 3, [](Workbook &wb) { wb.sheet(1).cells[1][2] = "6"; }, {},
         refusal + " " + shell.text(1182) + " 'Types of CS (1)'!C2."},
        {"one table point", 7, [](Workbook &wb) { wb.sheet(1).cells[1][4] = "1"; }, {},
         refusal + " " + shell.text(1182)},
        {"huge revenue variant count", 4, [](Workbook &wb) { wb.sheet(1).cells[1][4] = "2000000000"; }, {},
         refusal + " " + shell.text(1182)},
        {"no code", 1, [](Workbook &wb) { wb.sheet(0).cells[5][1] = "  "; }, refusal, {}},
        {"unknown mode", 1, [](Workbook &wb) { wb.sheet(0).cells[0][1] = "9.9"; },
         shell.text(1013) + ".", {}},
        {"other mode", 1, [](Workbook &wb) { wb.sheet(0).cells[0][1] = "4.2.2"; },
         shell.text(747) + " (\"4.2.2\"), " + shell.text(592) + " (\"2.1.1\"), " + shell.text(971) + ".", {}},
        {"other task type", 1, [](Workbook &wb) { wb.sheet(0).cells[3][1] = "6"; },
         shell.text(751) + " (\"6\") " + shell.text(398) + " (\"1\"), " + shell.text(971) + ".", {}},
        {"other kind", 1, [](Workbook &wb) { wb.sheet(0).cells[4][1] = "0"; },
         shell.text(750) + " CSDB (\"0\") " + shell.text(397) + " (\"1\"), " + shell.text(971) + ".", {}},
        {"type not a number", 1, [](Workbook &wb) { wb.sheet(0).cells[3][1] = "one"; }, {},
         refusal + " " + shell.text(1181)},
    };
    // Each case starts from a fresh kind-1 sample of its type and reuses the same bad.xlsx path,
    // overwriting the previous case's file.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Workbook wb = buildDbsiWorkbook(dbsifix::sampleDatabase(c.type, 1), shell, kComma);
        c.spoil(wb);
        const QString path = saveBook(folder, wb, QStringLiteral("bad.xlsx"));
        const Result<DbsiImport> r = importDbsiFromWorkbook(path, identity(c.type, 1), c.ctx, shell);
        EXPECT_FALSE(r.ok());
        if (!c.expected.isEmpty())
            EXPECT_EQ(r.message(), c.expected);
        else
            EXPECT_TRUE(r.message().startsWith(c.startsWith)) << qPrintable(r.message());
    }
    // A workbook of another mode passes under mode 12; blanks around B1 and a kind "  2" are accepted.
    Workbook wb = buildDbsiWorkbook(dbsifix::sampleDatabase(2, 1), shell, kComma);
    // The trailing blank after the mode code must not stop the workbook from being taken.
    wb.sheet(0).cells[0][1] = QStringLiteral("4.2.2 ");
    const QString path = saveBook(folder, wb, QStringLiteral("mode.xlsx"));
    const Result<DbsiImport> r = importDbsiFromWorkbook(path, identity(2, 1), context(12, QStringLiteral("5")), shell);
    ASSERT_TRUE(r.ok()) << qPrintable(r.message());
    EXPECT_EQ(r->db.Distributions[1].Kind, 2);
    // A file that is no workbook, and a supplement workbook chosen for a database.
    folder.write(QStringLiteral("Export/noise.xlsx"), QByteArray(300, 'x'));
    // A 300-byte file of letters is not a workbook. The refusal quotes only the file name, not its
    // folder.
    EXPECT_EQ(importDbsiFromWorkbook(folder.path(QStringLiteral("Export/noise.xlsx")), identity(1, 1), context(), shell)
                  .message(),
              refusal + " " + shell.text(1184) + " \"noise.xlsx\".");
    const DbsiDatabase four = dbsifix::sampleDatabase(4, 1);
    const QString supPath = saveBook(
        folder, buildDbsiSupplementWorkbook(four, dbsifix::sampleSupplement(four, "01", "S"), shell, kComma), "sup.xlsx");
    // A supplement workbook chosen for a database import gets the bare refusal, with no sheet or
    // cell after it.
    EXPECT_EQ(importDbsiFromWorkbook(supPath, identity(4, 1), context(), shell).message(), refusal);
}

// A unit or a description that the database file cannot keep refuses the
// workbook, .xlsx or .ods, naming its sheet and cell, and nothing of it is
// taken; Cyrillic, "№" and the other characters the file keeps come back whole.
TEST(DbsiImport, TextsTheFileCannotKeepRefuseTheWorkbookNamingTheCell)
{
    TestFolder folder;
    const ShellTables shell = dbsifix::englishShell(folder);
    const QString refusal = shell.text(749) + QStringLiteral(" CSDB, ") + shell.text(971) + QStringLiteral(".");
    // Saves every workbook as book.xlsx or book.ods under Export, overwriting the previous one, so
    // each import reads exactly the workbook just built.
    const auto save = [&](const Workbook &wb, bool ods) {
        const QString path = folder.path(QStringLiteral("Export/book") + (ods ? QStringLiteral(".ods") : QStringLiteral(".xlsx")));
        EXPECT_TRUE(ods ? saveAsOds(wb, kComma, path) : wb.save(path).ok());
        return path;
    };
    // The sheet, row and column are zero-based indices into the built workbook; the description
    // cell moves with the task type.
    struct Cell {
        const char *what;
        int type, sheet, row, column;
    } cells[] = {
        {"money unit", 1, 0, 7, 1},      {"time unit", 2, 0, 8, 1},       {"description, type 1", 1, 1, 2, 1},
        {"description, type 2", 2, 1, 3, 1}, {"description, type 3", 3, 1, 1, 1}, {"description, type 4", 4, 1, 2, 1},
        {"description, type 5", 5, 1, 1, 1}, {"description, type 6", 6, 1, 1, 1}, {"description, type 7", 7, 1, 2, 1},
    };
    for (bool ods : {false, true})
        for (const Cell &c : cells) {
            const Workbook source = buildDbsiWorkbook(dbsifix::sampleDatabase(c.type, 1), shell, kComma);
            // Builds the reference the refusal must end with. Sheet 0, row 7, column 1 gives
            // 'Passport of the CSDB'!B8.
            const QString at = QLatin1Char('\'') + source.validSheetNames()[c.sheet] + QStringLiteral("'!")
                               + columnLetters(c.column) + QString::number(c.row + 1);
            // Every unstorable text is tried in every listed cell, in both formats, and each try
            // must be refused with the same message.
            for (const QString &text : slottexts::unstorable()) {
                SCOPED_TRACE(testing::Message() << (ods ? ".ods " : ".xlsx ") << c.what << " " << text.toStdString());
                Workbook wb = source;
                wb.sheet(c.sheet).cells[c.row][c.column] = text;
                const Result<DbsiImport> r =
                    importDbsiFromWorkbook(save(wb, ods), identity(c.type, 1), context(), shell);
                ASSERT_FALSE(r.ok());
                EXPECT_EQ(r.message(), refusal + " " + shell.text(1452) + ": " + at + ".");
            }
        }
    // The cell as the refusal names it: the money unit of the passport.
    Workbook money = buildDbsiWorkbook(dbsifix::sampleDatabase(1, 1), shell, kComma);
    money.sheet(0).cells[7][1] = slottexts::unstorable().first();
    EXPECT_TRUE(importDbsiFromWorkbook(save(money, true), identity(1, 1), context(), shell)
                    .message()
                    .endsWith(QStringLiteral(": 'Passport of the CSDB'!B8.")));

    // Texts the file keeps: the same content back from either kind of workbook.
    for (int type : {1, 2, 4}) {
        DbsiDatabase kept = dbsifix::sampleDatabase(type, 1);
        // The money unit is set to a text with "№" and Cyrillic letters, which the file keeps.
        kept.Header.MoneyUnit = QStringLiteral("№ руб.");
        // Type 4 keeps its descriptions in Type4Records and the other types keep theirs in
        // Records, so the storable text goes to whichever list the type fills.
        if (type == 4)
            kept.Type4Records[0].Description = slottexts::storable();
        else
            kept.Records[0].Description = slottexts::storable();
        for (bool ods : {false, true}) {
            SCOPED_TRACE(testing::Message() << "type " << type << (ods ? " .ods" : " .xlsx"));
            const Result<DbsiImport> r = importDbsiFromWorkbook(save(buildDbsiWorkbook(kept, shell, kComma), ods),
                                                                identity(type, 1), context(), shell);
            ASSERT_TRUE(r.ok()) << qPrintable(r.message());
            expectSameContent(r->db, kept);
        }
    }
}

// The refusal of a text the file cannot keep reads whole in both shells: the
// import's lead, the shared message, then the sheet and cell after a colon.
TEST(DbsiImport, TheRefusalOfATextReadsWholeInBothShells)
{
    TestFolder folder;
    struct Shell {
        const char *suffix, *message;
    } shells[] = {
        {"eng", "The chosen workbook is not a valid workbook of the CSDB, correct the choice. The text holds "
                "characters that cannot be stored: 'Types of CS'!B3."},
        {"rus", "Выбранный файл не является правильным файлом CSDB, исправьте выбор. Текст содержит символы, "
                "которые нельзя сохранить: 'Перечень видов ПС'!B3."},
    };
    for (const Shell &s : shells) {
        SCOPED_TRACE(s.suffix);
        // Each shell is built for its own language, and the refusal is compared as complete
        // literal text, including the shell's own sheet name.
        const ShellTables shell = builtShell(QString::fromLatin1(s.suffix));
        Workbook wb = buildDbsiWorkbook(dbsifix::sampleDatabase(1, 1), shell, kComma);
        // Row 2, column 1 of the record sheet is the B3 that both expected messages name.
        wb.sheet(1).cells[2][1] = QStringLiteral(u"Base Ω");
        const Result<DbsiImport> refused =
            importDbsiFromWorkbook(saveBook(folder, wb, "refused.xlsx"), identity(1, 1), context(), shell);
        EXPECT_EQ(refused.message(), QString::fromUtf8(s.message)) << qPrintable(refused.message());
    }
}

// A letter in decomposed form ("Е" + U+0308, as text copied from some systems
// comes) is taken composed, in the unit and in a description, and the file
// keeps its byte (one whose composed form the file lacks, "e" + U+0301, is
// refused with the texts above).
TEST(DbsiImport, CellsAreTakenComposed)
{
    TestFolder folder;
    const ShellTables eng = dbsifix::englishShell(folder);
    // Each pair gives a decomposed text and the composed form the import must yield for it.
    for (const auto &[decomposed, composed] : slottexts::decomposed()) {
        SCOPED_TRACE(composed.toStdString());
        Workbook wb = buildDbsiWorkbook(dbsifix::sampleDatabase(1, 1), eng, kComma);
        wb.sheet(0).cells[7][1] = decomposed;                                     // the money unit
        // The blanks around the description must be trimmed, since only the composed text is
        // expected back.
        wb.sheet(1).cells[2][1] = QStringLiteral("  ") + decomposed + QStringLiteral(" "); // a description
        const Result<DbsiImport> r =
            importDbsiFromWorkbook(saveBook(folder, wb, "decomposed.xlsx"), identity(1, 1), context(), eng);
        ASSERT_TRUE(r.ok()) << qPrintable(r.message());
        EXPECT_EQ(r->db.Header.MoneyUnit, composed);
        // The description row written at index 2 is read back into Records[1].
        EXPECT_EQ(r->db.Records[1].Description, composed);
    }
    Workbook yo = buildDbsiWorkbook(dbsifix::sampleDatabase(1, 1), eng, kComma);
    yo.sheet(1).cells[2][1] = QStringLiteral(u"Е\u0308ж");
    const Result<DbsiImport> r = importDbsiFromWorkbook(saveBook(folder, yo, "yo.xlsx"), identity(1, 1), context(), eng);
    ASSERT_TRUE(r.ok()) << qPrintable(r.message());
    // The check runs on the built file image rather than on the string, so a letter that compares
    // equal in Qt but is stored differently would fail it.
    EXPECT_TRUE(buildDbsiFile(r->db).contains(QByteArray("\x02\xA8\xE6\0", 4))); // "Ёж" in its slot
}

// Numbers are stored as numbers, so they read back under any decimal
// separator; codes, names and descriptions stay texts even where they look
// like numbers (the mode code "3.1" under a decimal point).
TEST(DbsiImport, CodesStayTextsAndNumbersCrossDecimalSeparators)
{
    TestFolder folder;
    const ShellTables shell = dbsifix::englishShell(folder);
    DbsiDatabase source = dbsifix::sampleDatabase(1, 1, 5);
    source.Header.Code = QStringLiteral("100");
    source.Records[0].Description = QStringLiteral("1.5");
    // The workbook is written under a decimal point and read below under a comma.
    const QString path = saveBook(folder, buildDbsiWorkbook(source, shell, QLatin1Char('.')), "point.xlsx");
    WorkbookReader book(kComma);
    ASSERT_TRUE(book.open(path).ok());
    // The mode code "3.1" and the code "100" come back as written, as text. The threshold in row
    // 10 is a number cell, so the comma reader shows it as "0,25".
    EXPECT_EQ(book.cellText(0, 0, 1), QStringLiteral("3.1"));
    EXPECT_EQ(book.cellText(0, 5, 1), QStringLiteral("100"));
    EXPECT_EQ(book.cellText(0, 10, 1), QStringLiteral("0,25"));
    // Mode 12 takes the workbook whatever its mode code, so "3.1" does not refuse it.
    const Result<DbsiImport> r = importDbsiFromWorkbook(path, identity(1, 1), context(12, QStringLiteral("5")), shell);
    ASSERT_TRUE(r.ok()) << qPrintable(r.message());
    expectSameContent(r->db, source);
}

TEST(DbsiImport, MalformedSupplementWorkbooksAreRefused)
{
    TestFolder folder;
    const ShellTables shell = dbsifix::englishShell(folder);
    const DbsiDatabase db = dbsifix::sampleDatabase(4, 1);
    const DbsiSupplement sup = dbsifix::sampleSupplement(db, QStringLiteral("01"), QStringLiteral("S"));
    // Every refusal here starts with the supplement lead text, 748.
    const QString refusal = shell.text(748) + QStringLiteral(" CSDB, ") + shell.text(971) + QStringLiteral(".");
    struct Case {
        const char *name;
        std::function<void(Workbook &)> spoil;
        QString expected;
    } cases[] = {
        {"one point", [](Workbook &wb) { wb.sheet(1).cells[2][2] = "1"; },
         refusal + " " + shell.text(1182) + " 'Types of CS (1)'!C3."},
        {"huge point count", [](Workbook &wb) { wb.sheet(1).cells[1][2] = "99999"; },
         refusal + " " + shell.text(1182) + " 'Types of CS (1)'!C2."},
        {"too few points", [](Workbook &wb) { wb.sheet(2).cells.removeLast(); },
         refusal + " " + shell.text(1183) + " 'Types of CS (2)'."},
        {"a point not a number", [](Workbook &wb) { wb.sheet(2).cells[3][4] = "x"; },
         refusal + " " + shell.text(1181) + " 'Types of CS (2)'!E4."},
    };
    // The point counts are copied into the database's revenue variants only for building the
    // supplement workbook. The import receives the plain db.
    DbsiDatabase withCounts = db;
    for (int i = 0; i < 2; ++i)
        for (int v = 0; v < withCounts.RevenueVariants[i].size(); ++v)
            withCounts.RevenueVariants[i][v].PointCount = qint32(sup.SaleTimePoints[i][v].size());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Workbook wb = buildDbsiSupplementWorkbook(withCounts, sup, shell, kComma);
        c.spoil(wb);
        const QString path = saveBook(folder, wb, QStringLiteral("bad.xlsx"));
        // The expected cipher passed here, "41_007", is the same for every case, so each refusal
        // comes from the spoiled cell alone.
        const Result<SupplementImport> r = importSupplementFromWorkbook(path, db, sup.Header, QStringLiteral("41_007"),
                                                                context(), shell);
        EXPECT_EQ(r.message(), c.expected);
    }
}

TEST(DbsiImport, FromDatabaseAndSupplementFiles)
{
    TestFolder folder;
    const ShellTables shell = dbsifix::englishShell(folder);
    const DbsiDatabase source = dbsifix::sampleDatabase(4, 1, 3);
    const DbsiSupplement sup = dbsifix::sampleSupplement(source, QStringLiteral("02"), QStringLiteral("Y"));
    const QString stem = dbsifix::store(folder, source, {sup});

    // Imports from the stored database file under cipher "41_007" with mode 12, keeping the
    // identity code and name just as the workbook import does.
    const Result<DbsiImport> r = importDbsiFromFile(stem, QStringLiteral("41_007"), identity(4, 1), 12, shell);
    ASSERT_TRUE(r.ok()) << qPrintable(r.message());
    expectSameContent(r->db, source);
    EXPECT_EQ(r->db.Header.LocalizationMode, 12);
    EXPECT_EQ(r->db.Header.Code, QStringLiteral("011"));
    EXPECT_EQ(r->db.Header.Name, QStringLiteral("New"));
    EXPECT_EQ(r->dbsiCipher, QStringLiteral("41_007"));

    DbsiSupplementHeader newSup;
    newSup.SupplementCode = QStringLiteral("05");
    newSup.Name = QStringLiteral("Z");
    const Result<SupplementImport> s = importSupplementFromFile(
        supplementFileStem(folder.dir(), QStringLiteral("41_007_02"), QStringLiteral("eng")), r->db, newSup, shell);
    ASSERT_TRUE(s.ok()) << qPrintable(s.message());
    EXPECT_EQ(s->sup.Header.SupplementCode, QStringLiteral("05"));
    EXPECT_EQ(s->sup.Header.Name, QStringLiteral("Z"));
    EXPECT_EQ(s->db.RevenueVariants[1][1].PointCount, 3);
    EXPECT_EQ(s->sup.SaleTimePoints[1][1].size(), 3);

    // A damaged source: its read message, nothing taken.
    folder.write(QStringLiteral("Dbsi/41_009_dbsi_eng.dat"), QByteArray(300, '\x7f'));
    const Result<DbsiImport> bad = importDbsiFromFile(folder.path(QStringLiteral("Dbsi/41_009_dbsi_eng")),
                                              QStringLiteral("41_009"), identity(4, 1), 12, shell);
    EXPECT_FALSE(bad.ok());
    // A supplement of another shape.
    DbsiDatabase other = r->db;
    // Changing the revenue variant count of the first type-4 record makes the stored supplement's
    // shape disagree with the database, so its import is refused.
    other.Type4Records[0].RevenueVariantCount = 3;
    const Result<SupplementImport> mismatch = importSupplementFromFile(
        supplementFileStem(folder.dir(), QStringLiteral("41_007_02"), QStringLiteral("eng")), other, newSup, shell);
    EXPECT_FALSE(mismatch.ok());
}

TEST(DbsiImport, NoneEmptiesEveryWorkingArray)
{
    for (int type = 1; type <= 7; ++type) {
        DbsiDatabase db = dbsifix::sampleDatabase(type, 1);
        // Clearing empties every list, the record count and both units, but keeps the task type
        // and the sample's code "007".
        clearParameters(db);
        EXPECT_EQ(db.rowCount(), 0) << type;
        EXPECT_TRUE(db.Distributions.isEmpty() && db.PurchaseVariants.isEmpty() && db.SaleVariants.isEmpty()
                    && db.RevenueVariants.isEmpty() && db.TablePoints.isEmpty());
        EXPECT_EQ(db.Header.RecordCount, 0);
        EXPECT_TRUE(db.Header.MoneyUnit.isEmpty() && db.Header.TimeUnit.isEmpty());
        EXPECT_EQ(db.Header.TaskType, type);
        EXPECT_EQ(db.Header.Code, QStringLiteral("007"));
    }
}

// openpyxl stores texts inline (t="inlineStr"): a database workbook saved by
// it imports as its twin written by the program.
TEST(DbsiImport, WorkbooksWrittenByOpenpyxlImportAsTheirTwins)
{
    // An empty result means no usable Python, and the test is skipped rather than failed.
    const QString python = systemPython();
    if (python.isEmpty())
        GTEST_SKIP() << "python3 with openpyxl is not installed";
    for (int type = 1; type <= 7; ++type) {
        SCOPED_TRACE(type);
        TestFolder folder;
        const ShellTables shell = dbsifix::englishShell(folder);
        const DbsiDatabase source = dbsifix::sampleDatabase(type, 1);
        const QString own = saveBook(folder, buildDbsiWorkbook(source, shell, kComma), QStringLiteral("db.xlsx"));
        const QString other = folder.path(QStringLiteral("Export/openpyxl.xlsx"));
        // Re-saves the program's own workbook through openpyxl to a second path.
        ASSERT_TRUE(resaveWithOpenpyxl(python, own, other));
        // Both copies are imported with the same working data and context. The openpyxl copy is
        // compared with the import of the program's own workbook rather than with the source.
        const auto twin = importDbsiFromWorkbook(own, identity(type, 1), context(12, QStringLiteral("5")), shell);
        const auto imported = importDbsiFromWorkbook(other, identity(type, 1), context(12, QStringLiteral("5")), shell);
        ASSERT_TRUE(twin.ok()) << qPrintable(twin.message());
        ASSERT_TRUE(imported.ok()) << qPrintable(imported.message());
        expectSameContent(imported->db, twin->db);
        EXPECT_EQ(imported->dbsiCipher, twin->dbsiCipher);
    }
}
