// A new task by import: from another task's file and from a task workbook
// written here in the layout the export writes. A refused import names the
// sheet and cell or the field, and returns nothing of the source.
#include "kit/workbook.h"
#include "task/taskimport.h"
#include "task/tasksaving.h"
#include "task/taskworkbooklayout.h"
#include "tests/support/taskfixtures.h"
#include "tests/support/taskworkbook.h"
#include "tests/support/odsworkbook.h"
#include "tests/support/testfolder.h"
#include "tests/support/unstorabletexts.h"
#include "tests/support/workbookcheck.h"
#include "tests/task/wizardshell.h"

#include <gtest/gtest.h>

#include <functional>

// Readable failures: the header's fields by name.
void PrintTo(const TaskHeader &h, std::ostream *os)
{
    *os << "mode " << h.LocalizationMode << " code " << h.TaskCode.toStdString() << " name "
        << h.TaskName.toStdString() << " type " << h.TaskType << " cipher " << h.DbsiCipher.toStdString()
        << " sup " << h.SupplementCode.toStdString() << " N " << h.TypeCount << " h " << h.VariantCount << " rate "
        << h.CreditRate << " round " << h.RoundingMode << " tact " << h.Tact << " scale " << h.ScaleFactor
        << " dist " << h.RevenueDistribution << " obj " << h.Objective << " vy " << h.VariableYield << " ev "
        << h.ExploitationVariant << " sm " << h.SaleMode << " sta " << h.SaleTermAccounting << " upr "
        << h.UnitsPerRequest << " pv " << h.PaybackVariant << " term " << h.SaleTerm << " md " << h.MarkdownSale
        << " p " << h.MaxUnsoldProbability << " max " << h.PaybackRangeMax << " min " << h.PaybackRangeMin
        << " count " << h.PaybackValueCount << " fixed " << h.PaybackFixed << " phases " << h.PhaseStateCount
        << " stats " << h.StatisticsAllowed << " corr " << h.DbsiCorrection;
}

namespace {

// Every import in this file gets this shell. The expected refusal messages below, such as the lead
// "T1552 MGA, T971.", are written as its texts come out, so they are compared whole.
const ShellTables kShell = numberedShell("T%1");
// One separator for both sides: cells and workbooks are written with it, and context() hands the
// same character to the import.
const QChar kSep = QLatin1Char(',');

// The default mode code "5" is the one writeTaskWorkbook is given throughout. A different code
// makes the import refuse the workbook, as the "another mode" row shows. "MGA" comes back in the
// lead of each workbook refusal.
TaskImportContext context(const QString &modeCode = QStringLiteral("5"))
{
    TaskImportContext c;
    c.LocalizationMode = 12;
    c.ModeCode = modeCode;
    c.ModeGroupAbbrev = QStringLiteral("MGA");
    c.DecimalSeparator = kSep;
    return c;
}

using CellEdit = std::function<void(QList<TaskWorkbookCell> &)>;

// Writes the task's workbook (edited by edit) into the folder, as .xlsx or
// as .ods; returns its path.
QString writeTaskWorkbook(const TestFolder &folder, const TaskFile &task, const QString &modeCode,
                          const CellEdit &edit = {}, int sheets = kTaskWorkbookSheets, bool ods = false)
{
    // Starts from the value cells for this task and mode code. edit then changes single cells in
    // place, so a test can alter exactly one value before the workbook is built.
    QList<TaskWorkbookCell> cells = taskWorkbookValueCells(task, modeCode, kSep);
    if (edit)
        edit(cells);
    // Sheets keep the order Passport, Variants, Types, which is also the sheet index setCell uses
    // (0, 1, 2). sheets = 2 drops Types, which is the "missing sheet" case. QList::first(n) needs
    // n between 0 and 3 here.
    const Workbook wb = taskValueWorkbook(cells, QStringList{"Passport", "Variants", "Types"}.first(sheets), kSep);
    const QString path = folder.path(ods ? QStringLiteral("task.ods") : QStringLiteral("task.xlsx"));
    // EXPECT rather than ASSERT because gtest's fatal assertions only work in functions returning
    // void. A failed save is recorded, and the path is still returned.
    EXPECT_TRUE(ods ? saveAsOds(wb, kSep, path) : wb.save(path).ok());
    return path;
}

// What an import of the fixture's task must give: the workbook holds no
// code, name, variation limits, payback incomes or phase-state count.
TaskFile expectedFromWorkbook(TaskFile t)
{
    // The import leaves these empty or zero because the workbook has no cell for them. The tests
    // compare the whole TaskFile, so every other field must come back exactly as written.
    t.Header.TaskCode.clear();
    t.Header.TaskName.clear();
    t.Header.PhaseStateCount = 0;
    t.VariationLimits.clear();
    t.PaybackPeriodIncomes.clear();
    return t;
}

// Sets one cell by zero-based sheet, row and column: sheet 2, row 1, column 4 is what a refusal
// calls 'Types'!E2. The first cell at that position is overwritten; if none exists, a new cell is
// appended.
void setCell(QList<TaskWorkbookCell> &cells, int sheet, int row, int col, const QString &text)
{
    for (TaskWorkbookCell &c : cells)
        if (c.Sheet == sheet && c.Row == row && c.Column == col) {
            c.Text = text;
            return;
        }
    cells << TaskWorkbookCell{sheet, row, col, text};
}

TEST(TaskImport, WorkbookOfEachTaskTypeGivesTheTask)
{
    // Each type gets its own folder, so one type's workbook never lies next to another's.
    for (int type = 1; type <= 7; ++type) {
        SCOPED_TRACE(type);
        TestFolder folder;
        TaskFile task = makeTaskFixture(type).Task;
        if (type == 4)
            task.Header.StatisticsAllowed = 1; // what the options page gives a lot-sale task
        const QString path = writeTaskWorkbook(folder, task, QStringLiteral("5"));
        // Imported with the default context, whose mode code is the "5" the workbook was written
        // with.
        const auto imported = importTaskFromWorkbook(path, context(), kShell);
        ASSERT_TRUE(imported.ok()) << imported.message().toStdString();
        // The header is compared on its own first, so a mismatch prints field by field through
        // PrintTo before the whole-file comparison.
        EXPECT_EQ(imported->Task.Header, expectedFromWorkbook(task).Header);
        EXPECT_EQ(imported->Task, expectedFromWorkbook(task));
        EXPECT_EQ(imported->ExplicitVariants, type != 2 && type != 5);
        // The workbook has no code or name (see expectedFromWorkbook), so the caller supplies them
        // and takeImportedTask puts them into the header.
        const TaskFile taken = takeImportedTask(*imported, QStringLiteral("NEW001"), QStringLiteral("New task"));
        EXPECT_EQ(taken.Header.TaskCode, QStringLiteral("NEW001"));
        EXPECT_EQ(taken.Header.TaskName, QStringLiteral("New task"));
    }
}

// Six combinations (types 3 and 4 with payback variants 0, 1 and 2), each in its own folder and
// workbook.
TEST(TaskImport, SweepVariantsOfTypes3And4)
{
    // Each payback variant has its own rows; the import reads them back.
    for (int type : {3, 4})
        for (int pv : {0, 1, 2}) {
            SCOPED_TRACE(std::to_string(type) + " pv " + std::to_string(pv));
            TaskFile task = makeTaskFixture(type).Task;
            task.Header.PaybackVariant = pv;
            task.Header.SaleTermAccounting = 1;
            task.Header.MarkdownSale = 1;
            task.Header.MaxUnsoldProbability = 0;
            task.Header.StatisticsAllowed = 1;
            // Payback fixed, range and value count are zero under variant 0 and filled under 1 and
            // 2, e.g. 7, 0.8, 0.6 and 2.
            task.Header.PaybackFixed = pv ? 7 : 0;
            task.Header.PaybackRangeMax = pv ? 0.8 : 0;
            task.Header.PaybackRangeMin = pv ? 0.6 : 0;
            task.Header.PaybackValueCount = pv ? 2 : 0;
            if (pv == 2)
                task.Header.CreditRate = 0; // not in the layout of a period sweep
            for (TypeSelectionEx &s : task.TypeSelectionsEx) {
                // Initial count is 0 under variant 1 and 1 otherwise. Under variant 2 the minimum
                // and maximum counts are zeroed too, and every selection gets markdown 0.5.
                s.InitialCount = pv == 1 ? 0 : 1;
                if (pv == 2)
                    s.MinCount = s.MaxCount = 0;
                s.Markdown = 0.5;
            }
            TestFolder folder;
            const auto imported =
                importTaskFromWorkbook(writeTaskWorkbook(folder, task, QStringLiteral("5")), context(), kShell);
            ASSERT_TRUE(imported.ok()) << imported.message().toStdString();
            EXPECT_EQ(imported->Task.Header, expectedFromWorkbook(task).Header);
            EXPECT_EQ(imported->Task, expectedFromWorkbook(task));
        }
}

// Each row alters or trims the type-4 fixture's workbook in one way and names the exact refusal.
// Cells are found through passportRow, so the rows follow the layout.
TEST(TaskImport, MalformedWorkbooksAreRefusedNamingSheetAndCell)
{
    // Every workbook refusal except the mode mismatch starts with this text, followed by the fault
    // and the sheet and cell, e.g. 'Passport'!B11.
    const QString lead = QStringLiteral("T1552 MGA, T971. ");
    const TaskFile task4 = makeTaskFixture(4).Task;
    const int tactRow = passportRow(4, 0, PassportField::Tact);
    const int typeCountRow = passportRow(4, 0, PassportField::TypeCount);
    // One case: its label, the cell edit, how many sheets are written, the mode code the import
    // expects, and the whole expected message.
    struct Row {
        const char *name;
        CellEdit edit;
        int sheets;
        QString modeCode;
        QString message;
    } rows[] = {
        {"missing sheet", {}, 2, "5", lead + "T1180 3."},
        {"text in a number cell", [&](auto &c) { setCell(c, 0, tactRow, 1, "abc"); }, 3, "5",
         lead + "T1181 'Passport'!B" + QString::number(tactRow + 1) + "."},
        {"count beyond its range", [&](auto &c) { setCell(c, 0, typeCountRow, 1, "1001"); }, 3, "5",
         lead + "T1182 'Passport'!B10."},
        {"variant count beyond its range",
         [&](auto &c) { setCell(c, 0, passportRow(4, 0, PassportField::VariantCount), 1, "17"); }, 3, "5",
         lead + "T1182 'Passport'!B11."},
        {"no task type in the cipher", [&](auto &c) { setCell(c, 0, 4, 1, "91_004"); }, 3, "5",
         lead + "T1554 'Passport'!B5."},
        {"selection count beyond its range", [&](auto &c) { setCell(c, 2, 1, 4, "11"); }, 3, "5",
         lead + "T1182 'Types'!E2."},
        {"empty own funds", [&](auto &c) { setCell(c, 1, 1, 1, ""); }, 3, "5", lead + "T1181 'Variants'!B2."},
        {"negative credit", [&](auto &c) { setCell(c, 1, 1, 2, "-1"); }, 3, "5", lead + "T1554 'Variants'!C2."},
        {"another mode", {}, 3, "4.1.2", "T747 (\"5\"), T592 (\"4.1.2\"), T971."},
    };
    // The workbook is always written with mode code "5". Only the "another mode" row changes the
    // code the import expects, so that row fails on the mode alone.
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        TestFolder folder;
        const QString path = writeTaskWorkbook(folder, task4, QStringLiteral("5"), r.edit, r.sheets);
        const auto imported = importTaskFromWorkbook(path, context(r.modeCode), kShell);
        // Fatal here, because message() is only compared for a refused import.
        ASSERT_FALSE(imported.ok());
        EXPECT_EQ(imported.message(), r.message);
    }
}

// The texts the import reads for the task file (the database cipher, the
// supplement code) refuse the workbook, .xlsx or .ods, naming the sheet and
// cell, when the file cannot keep them; the same workbook without them gives
// the task.
TEST(TaskImport, TextsTheTaskFileCannotKeepRefuseTheWorkbookNamingTheCell)
{
    // Both altered cells are in column B of the Passport sheet, so only the row varies: row index
    // r is reported as B(r + 1).
    const QString lead = QStringLiteral("T1552 MGA, T971. T1452: 'Passport'!B");
    TaskFile task4 = makeTaskFixture(4).Task;
    task4.Header.StatisticsAllowed = 1; // what the options page gives a lot-sale task
    const int supplementRow = passportRow(4, 0, PassportField::SupplementCode);
    // The same import reads both formats, so each unstorable character is tried in .xlsx and in
    // .ods.
    for (bool ods : {false, true}) {
        SCOPED_TRACE(ods ? ".ods" : ".xlsx");
        for (const QString &ch : slottexts::unstorableCharacters()) {
            SCOPED_TRACE(ch.toStdString());
            // The character is put inside an otherwise complete cipher ("4", the character,
            // "_004"), and on its own as the supplement code.
            const std::pair<int, QString> cells[] = {{kPassportCipherRow, QStringLiteral("4") + ch + QStringLiteral("_004")},
                                                     {supplementRow, ch}};
            // Each cell is altered alone in a fresh folder, so a refusal can only name that cell.
            for (const auto &[row, text] : cells) {
                TestFolder folder;
                const auto edit = [&](QList<TaskWorkbookCell> &c) { setCell(c, kTaskSheetPassport, row, 1, text); };
                const auto imported = importTaskFromWorkbook(
                    writeTaskWorkbook(folder, task4, QStringLiteral("5"), edit, kTaskWorkbookSheets, ods), context(),
                    kShell);
                ASSERT_FALSE(imported.ok());
                EXPECT_EQ(imported.message(), lead + QString::number(row + 1) + QLatin1Char('.'));
            }
        }
        // The same workbook without the characters imports, so the refusals come from the
        // characters and not from the format.
        TestFolder folder;
        const auto whole =
            importTaskFromWorkbook(writeTaskWorkbook(folder, task4, QStringLiteral("5"), {}, kTaskWorkbookSheets, ods),
                                   context(), kShell);
        ASSERT_TRUE(whole.ok()) << whole.message().toStdString();
        EXPECT_EQ(whole->Task, expectedFromWorkbook(task4));
    }
}

TEST(TaskImport, ModeCodeIsComparedTrimmed)
{
    TestFolder folder;
    const TaskFile task = makeTaskFixture(1).Task;
    // Cell B1 of the Passport sheet holds the mode code. Written with blanks around it, it still
    // matches "4.1.1" and still differs from "4.1.2".
    auto blanks = [](QList<TaskWorkbookCell> &c) { setCell(c, 0, 0, 1, " 4.1.1 "); };
    EXPECT_TRUE(importTaskFromWorkbook(writeTaskWorkbook(folder, task, {}, blanks), context("4.1.1"), kShell).ok());
    EXPECT_FALSE(importTaskFromWorkbook(writeTaskWorkbook(folder, task, {}, blanks), context("4.1.2"), kShell).ok());
}

TEST(TaskImport, TaskFileKeepsTypedCodeAndName)
{
    TestFolder folder;
    TaskFixture f = makeTaskFixture(3);
    QList<TaskProtocolRecord> protocol;
    // saveTaskFixture returns an empty text on success. The import is given the stem under Data
    // without ".dat", as in the refusal test below.
    ASSERT_TRUE(saveTaskFixture(folder, f, protocol).isEmpty());
    const auto imported = importTaskFromFile(folder.path(QStringLiteral("Data/ye_FIXT03")), kShell);
    ASSERT_TRUE(imported.ok()) << imported.message().toStdString();
    // Unlike a workbook, the task file holds code and name, so the whole header comes back
    // unchanged.
    EXPECT_EQ(imported->Task.Header, f.Task.Header);
    TaskFile stored = f.Task;
    stored.VariationLimits.clear(); // a piece-sale task file holds none
    EXPECT_EQ(imported->Task, stored);
    // The typed code and name replace the stored ones.
    const TaskFile taken = takeImportedTask(*imported, QStringLiteral("ABC123"), QStringLiteral("Typed name"));
    EXPECT_EQ(taken.Header.TaskCode, QStringLiteral("ABC123"));
    EXPECT_EQ(taken.Header.TaskName, QStringLiteral("Typed name"));
}

TEST(TaskImport, TaskFileWithAValueOutOfRangeIsRefusedNamingTheField)
{
    // Each row alters one value of the type-3 fixture and names the field the refusal must report.
    // The SaleMode change is reported as TaskType.
    struct Row {
        const char *field;
        std::function<void(TaskFile &)> damage;
    } rows[] = {
        {"RoundingMode", [](TaskFile &t) { t.Header.RoundingMode = 7; }},
        {"TaskType", [](TaskFile &t) { t.Header.SaleMode = 1; }},
        {"Tact", [](TaskFile &t) { t.Header.Tact = -100; }},
        {"OwnFunds", [](TaskFile &t) { t.InvestmentVariants[0].OwnFunds = 2e8; }},
        {"RecordNo", [](TaskFile &t) { t.TypeSelectionsEx[0].RecordNo = 0; }},
        {"TypeSelectionEx", [](TaskFile &t) { t.TypeSelectionsEx[0].MaxCount = 1000; }},
        {"Markdown", [](TaskFile &t) { t.TypeSelectionsEx[0].Markdown = 2; }},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.field);
        TestFolder folder;
        TaskFile t = makeTaskFixture(3).Task;
        r.damage(t);
        // encodeTaskFile writes the altered values without going through WriteTaskFiles, so only
        // the reader can refuse them.
        folder.write(QStringLiteral("Data/ye_BAD001.dat"), encodeTaskFile(t));
        const auto imported = importTaskFromFile(folder.path(QStringLiteral("Data/ye_BAD001")), kShell);
        ASSERT_FALSE(imported.ok());
        // The message quotes the file with its ".dat", though the import was given the stem.
        EXPECT_EQ(imported.message(), QStringLiteral("T1553 \"ye_BAD001.dat\": T1555 ") + r.field + ".");
    }
    TestFolder folder;
    // 300 bytes of 'x' are no task file at all. Only the start of the message, which names the
    // file, is fixed.
    folder.write(QStringLiteral("Data/ye_BAD002.dat"), QByteArray(300, 'x'));
    const auto damaged = importTaskFromFile(folder.path(QStringLiteral("Data/ye_BAD002")), kShell);
    ASSERT_FALSE(damaged.ok());
    EXPECT_TRUE(damaged.message().startsWith(QStringLiteral("T1553 \"ye_BAD002.dat\": ")));
}

} // namespace

// openpyxl stores texts inline (t="inlineStr"): such a workbook imports as
// its twin written by the program.
TEST(TaskImport, WorkbooksWrittenByOpenpyxlImportAsTheirTwins)
{
    // An empty path means no usable Python, and the test is skipped rather than failed.
    const QString python = systemPython();
    if (python.isEmpty())
        GTEST_SKIP() << "python3 with openpyxl is not installed";
    for (int type = 1; type <= 7; ++type) {
        SCOPED_TRACE(type);
        TestFolder folder;
        TaskFile task = makeTaskFixture(type).Task;
        if (type == 4)
            task.Header.StatisticsAllowed = 1;
        const QString own = writeTaskWorkbook(folder, task, QStringLiteral("5"));
        const QString other = folder.path(QStringLiteral("openpyxl.xlsx"));
        // openpyxl rewrites the program's own workbook, so both files come from the same cells.
        ASSERT_TRUE(resaveWithOpenpyxl(python, own, other));
        const auto twin = importTaskFromWorkbook(own, context(), kShell);
        const auto imported = importTaskFromWorkbook(other, context(), kShell);
        ASSERT_TRUE(twin.ok()) << twin.message().toStdString();
        ASSERT_TRUE(imported.ok()) << imported.message().toStdString();
        // The reference is the import of the program's own file, not the fixture, so only
        // differences the rewrite brings in can fail here.
        EXPECT_EQ(imported->Task, twin->Task);
        EXPECT_EQ(imported->DbsiKind, twin->DbsiKind);
    }
}

// A number cell holds exactly one finite number in the file's notation;
// anything else is refused naming the sheet and the cell.
TEST(TaskImport, NumberCellsHoldExactlyOneFiniteNumber)
{
    const QString python = systemPython();
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    const TaskFile task4 = makeTaskFixture(4).Task;
    // The Passport cell of TypeCount in A1 form. Each row below replaces its XML with different
    // contents.
    const QString cell = QStringLiteral("B%1").arg(passportRow(4, 0, PassportField::TypeCount) + 1);
    const QString refused = QStringLiteral("T1552 MGA, T971. T1181 'Passport'!") + cell + QLatin1Char('.');
    // Contents that start with a blank are attribute text followed by the rest of the element. All
    // others are the element's body, and the loop adds the '>' that closes the start tag.
    struct Row {
        const char *xml; // the cell's contents
        bool taken;
    } rows[] = {
        {"<v>2</v>", true},
        {"<v> 2.0E0 </v>", true},
        {" t=\"inlineStr\"><is><t>2</t></is>", true},
        {"<v>1e999</v>", false},
        {"<v>2abc</v>", false},
        {"<v>2,5</v>", false},
        {"<v>inf</v>", false},
        {"<v>0x2</v>", false},
        {"<v></v>", false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.xml);
        TestFolder folder;
        const QString path = writeTaskWorkbook(folder, task4, QStringLiteral("5"));
        const QString contents = QString::fromUtf8(r.xml);
        // E.g. "<v>2</v>" becomes <c r="B…"><v>2</v></c>, while the inlineStr row becomes <c
        // r="B…" t="inlineStr"><is><t>2</t></is></c>.
        const QString xml = QStringLiteral("<c r=\"") + cell + QLatin1Char('"')
                            + (contents.startsWith(QLatin1Char(' ')) ? contents : QLatin1Char('>') + contents)
                            + QStringLiteral("</c>");
        // The Python helper replaces the cell in sheet1.xml after the workbook is written, so the
        // import sees exactly this XML.
        ASSERT_TRUE(replaceXlsxCell(python, path, QStringLiteral("xl/worksheets/sheet1.xml"), cell, xml));
        const auto imported = importTaskFromWorkbook(path, context(), kShell);
        EXPECT_EQ(imported.ok(), r.taken) << imported.message().toStdString();
        // The accepted forms all give 2: a plain value, blanks around an exponent form, and an
        // inline string. Overflow to infinity, trailing text, a comma, 'inf', hexadecimal and an
        // empty value are refused; the comma is refused even though the context's separator is a
        // comma.
        if (r.taken)
            EXPECT_EQ(imported->Task.Header.TypeCount, 2);
        else
            EXPECT_EQ(imported.message(), refused);
    }
}
