// Whole tasks of types 2, 3, 4 and 5 entered through the task wizard's
// session as a user enters them, saved and compared with what the task-saving
// core writes; and a new task started by import.
#include "dbsi/dbsinames.h"
#include "frame/programcontext.h"
#include "kit/workbook.h"
#include "task/solverinputfile.h"
#include "task/tasksaving.h"
#include "task/taskworkbooklayout.h"
#include "task/wizardimport.h"
#include "task/wizardrisksteps.h"
#include "task/wizardsalesteps.h"
#include "task/wizardsteps.h"
#include "tests/support/taskfixtures.h"
#include "tests/support/testfolder.h"
#include "tests/task/wizardshell.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Text n of this shell reads "T<n>", so a refusal such as the one expected below shows up as the
// numbers of the texts it was built from, e.g. "T1156" or "T476 ... T141 ... T121".
const ShellTables kShell = numberedShell("T%1");

// Declared ahead because Wizard::toSupplementChoice calls it before its definition further down.
OptionAnswers saleAnswers(qint32 unitsPerRequest, qint32 accounting);

// Drives one wizard session over a folder of its own: the helpers below write the database files,
// answer the pages in their order and compare the saved files with those the saving core writes.
struct Wizard {
    TestFolder folder;
    ProgramContext program;
    // Built after program, which is declared first, so the model is given a constructed context.
    TaskProtocolModel protocol{program};
    // Made in the constructor, after the context is filled, because the session is given pointers
    // to kShell and to protocol.
    std::unique_ptr<TaskWizardSession> s;

    explicit Wizard(TaskWizardMode mode = TaskWizardMode::NewTask)
    {
        TaskWizardContext c;
        c.ProgramDir = folder.dir();
        c.LanguageSuffix = QStringLiteral("eng");
        c.ShellFileName = QStringLiteral("Shell (YE 2.2).eng");
        c.LocalizationMode = 12;
        // The comma is why every test types fractions as "0,1" or "0,5".
        c.DecimalSeparator = QLatin1Char(',');
        c.Shell = &kShell;
        c.Protocol = &protocol;
        s = std::make_unique<TaskWizardSession>(c, mode);
        // A failed setup is recorded without ending the constructor, so the test goes on and fails
        // at its first page.
        EXPECT_TRUE(s->setUp().ok());
    }
    Status next() { return s->next(); }
    void writeFixture(const TaskFixture &f)
    {
        // The database file is named after the cipher taken from its header; a supplement's name
        // is derived from that cipher and the supplement's own code.
        const QString cipher = dbsiCipher(f.Database.Header);
        folder.write(QStringLiteral("Dbsi/") + dbsiFileName(cipher, QStringLiteral("eng")), buildDbsiFile(f.Database));
        if (f.HasSupplement)
            folder.write(QStringLiteral("Dbsi/")
                             + supplementFileName(supplementCipher(cipher, f.Supplement.Header.SupplementCode),
                                                  QStringLiteral("eng")),
                         buildDbsiSupplementFile(f.Supplement, revenueVariantCounts(f.Database)));
    }
    // Identity, options and database page (with the supplement of type 4).
    void toVariants(const TaskFixture &f, const OptionAnswers &answers, const QString &variantCount)
    {
        writeFixture(f);
        // The code is "NEW00" plus the type, e.g. "NEW003" for type 3, which later gives the saved
        // files Data/ye_NEW003.dat and Data/ye_NEW003_in.dat.
        s->input.identity = {QStringLiteral("NEW00") + QString::number(f.WorkingTaskType), QStringLiteral("A task")};
        ASSERT_TRUE(next().ok());
        s->input.options = answers;
        ASSERT_TRUE(next().ok());
        ASSERT_EQ(s->step(), TaskWizardSteps::Database);
        ASSERT_EQ(s->workingTaskType, f.WorkingTaskType);
        // Picks the list entry whose cipher is the fixture's database; if none matches, Chosen
        // keeps the value it already had.
        for (int i = 0; i < s->dbsiList.size(); ++i)
            if (s->dbsiList[i].Cipher == dbsiCipher(f.Database.Header))
                s->input.database.Chosen = i;
        s->input.database.CreditRate = QStringLiteral("10");
        s->input.database.VariantCount = variantCount;
        Status st = next();
        ASSERT_TRUE(st.ok()) << st.message().toStdString();
        // With a supplement, the first next stays on the database page so a supplement can be
        // chosen; index 0 is the first one listed.
        if (f.HasSupplement) {
            ASSERT_EQ(s->step(), TaskWizardSteps::Database);
            s->input.database.ChosenSupplement = 0;
            st = next();
            ASSERT_TRUE(st.ok()) << st.message().toStdString();
        }
        ASSERT_EQ(s->step(), TaskWizardSteps::Variants);
    }
    // A type-4 task up to the choice of a supplement of the first database listed.
    void toSupplementChoice(const QString &code)
    {
        s->input.identity = {code, QStringLiteral("A task")};
        ASSERT_TRUE(next().ok());
        // Type-4 sale answers with units per request 2 and accounting 2, as the type-4 test below
        // uses.
        s->input.options = saleAnswers(2, 2);
        ASSERT_TRUE(next().ok());
        s->input.database.Chosen = 0;
        s->input.database.CreditRate = QStringLiteral("10");
        // The database page stays open because the chosen type-4 database asks for a supplement
        // next.
        s->input.database.VariantCount = QStringLiteral("1");
        ASSERT_TRUE(next().ok());
        ASSERT_EQ(s->step(), TaskWizardSteps::Database);
    }
    void setSaleRow(int row, const QStringList &cells)
    {
        // Column indexes depend on the working task type; a type without a requested column
        // reports it as negative.
        const SaleGridColumns c = saleGridColumns(s->workingTaskType);
        QStringList &r = s->grids[TaskWizardGrids::Selection].rows[row];
        // Cells are taken in the order mark, initial, requested, minimum, admissible, markdown,
        // leaving out requested where the grid has none; e.g. a type-4 row is given five cells.
        QList<int> columns{c.mark, c.initial};
        if (c.requested >= 0)
            columns << c.requested;
        columns << c.minimum << c.admissible << c.markdown;
        // Surplus cells are dropped and missing ones leave the row's cell as it was.
        for (int i = 0; i < columns.size() && i < cells.size(); ++i)
            r[columns[i]] = cells[i];
    }
    // The tact page and the finish.
    void finish(const QString &scale = QStringLiteral("1"))
    {
        // Only the scale is varied by the tests; the first next leaves the tact page and the
        // second finishes the task.
        s->input.tact = {QStringLiteral("100"), scale, 0};
        Status st = next();
        ASSERT_TRUE(st.ok()) << st.message().toStdString();
        st = next();
        ASSERT_TRUE(st.ok()) << st.message().toStdString();
        ASSERT_TRUE(s->finished());
    }
    // The wizard's files equal those the saving core writes for the fixture.
    void expectSameFiles(TaskFixture f)
    {
        const TaskHeader &h = s->task.Header;
        f.Task.Header.TaskCode = h.TaskCode;
        f.Task.Header.TaskName = h.TaskName;
        f.Task.Header.PhaseStateCount = h.PhaseStateCount;
        f.Task.Header.StatisticsAllowed = h.StatisticsAllowed;
        TestFolder other;
        QList<TaskProtocolRecord> p;
        // An empty string from saveTaskFixture means the core saved the fixture without error; it
        // writes into a second folder so the two sets of files can be compared.
        ASSERT_EQ(saveTaskFixture(other, f, p), QString());
        for (const QString &name : {QStringLiteral("Data/ye_%1.dat"), QStringLiteral("Data/ye_%1_in.dat")}) {
            // E.g. code NEW004 gives Data/ye_NEW004.dat and Data/ye_NEW004_in.dat, which must both
            // exist and match byte for byte.
            const QString file = name.arg(h.TaskCode);
            ASSERT_TRUE(folder.exists(file)) << file.toStdString();
            EXPECT_EQ(folder.read(file), other.read(file)) << file.toStdString();
        }
    }
};

OptionAnswers saleAnswers(qint32 unitsPerRequest, qint32 accounting)
{
    OptionAnswers a;
    a.Objective = 1;
    a.VariableYield = true;
    // Sale mode 2 is what the type 3 and type 4 tests answer; riskAnswers below answers 1 for
    // types 2 and 5.
    a.SaleMode = 2;
    a.UnitsPerRequest = unitsPerRequest;
    a.SaleTermAccounting = accounting;
    a.PaybackVariant = 0;
    return a;
}

OptionAnswers riskAnswers(qint32 objective)
{
    OptionAnswers a;
    // Objective 1 is given for type 2 and 2 for type 5.
    a.Objective = objective;
    a.VariableYield = true;
    a.SaleMode = 1;
    return a;
}

TEST(TaskWizardSaleTasks, TypeFourWithASupplementEqualsTheSavingCore)
{
    Wizard w;
    TaskFixture f = makeTaskFixture(4);
    w.toVariants(f, saleAnswers(2, 2), QStringLiteral("1"));
    // One row, matching the variant count "1" typed on the database page.
    w.s->input.variants.Grid = {{"5000", "1000"}};
    Status st = w.next();
    ASSERT_TRUE(st.ok()) << st.message().toStdString();
    ASSERT_EQ(w.s->page(), TaskPage::SaleSelection);
    w.s->input.sale.SaleTerm = QStringLiteral("12");
    w.s->input.sale.Probability = QStringLiteral("0,1");
    // Two rows are marked; the review, revenue variant and sale time grid sizes checked next
    // follow from these rows and the fixture.
    w.setSaleRow(0, {"*", "2", "0", "4", ""});
    w.setSaleRow(1, {"*", "0", "1", "2", ""});
    st = w.next();
    ASSERT_TRUE(st.ok()) << st.message().toStdString();
    EXPECT_EQ(w.s->grids[TaskWizardGrids::Review].rows.size(), 2);
    ASSERT_TRUE(w.next().ok()); // review -> revenue variants
    EXPECT_EQ(w.s->grids[TaskWizardGrids::SaleFirst].rows.size(), 3);
    ASSERT_TRUE(w.next().ok()); // revenue variants -> sale times
    EXPECT_EQ(w.s->grids[TaskWizardGrids::SaleSecond].rows.size(), 7);
    ASSERT_TRUE(w.next().ok()); // sale times -> tact
    // Scale "0,5" goes through the comma separator.
    w.finish(QStringLiteral("0,5"));
    w.expectSameFiles(f);
}

TEST(TaskWizardSaleTasks, ASupplementOfAnotherRecordLayoutIsRefusedOnTheDatabasePage)
{
    Wizard w;
    TaskFixture f = makeTaskFixture(4);
    // The supplement was written when record 2 had two revenue variants.
    TaskFixture older = f;
    // Record 2 is index 1; the older layout gets a second revenue variant and a second list of
    // sale time points.
    older.Database.Type4Records[1].RevenueVariantCount = 2;
    older.Database.RevenueVariants[1].append({500, 0});
    older.Supplement.SaleTimePoints[1].append(QList<TablePoint>{{1, 0.5}, {2, 1}});
    // Written first, so the next call overwrites the database file with the current layout while
    // the older supplement file stays.
    w.writeFixture(older);
    // The same database without a supplement, so the one listed supplement no longer matches its
    // record layout.
    w.writeFixture(TaskFixture{f.Task, 4, {}, f.Database, {}, false});
    w.toSupplementChoice(QStringLiteral("SUP001"));
    w.s->input.database.ChosenSupplement = 0;
    const Status st = w.next();
    ASSERT_FALSE(st.ok());
    EXPECT_TRUE(st.failure().isAt(TaskDatabaseField::SupplementList));
    // Text 1156 is the one the refusal is expected to be built from.
    EXPECT_TRUE(st.message().contains(QStringLiteral("T1156"))) << st.message().toStdString();
    EXPECT_EQ(w.s->step(), TaskWizardSteps::Database);
    // The refused supplement leaves no type-4 records loaded in the session.
    EXPECT_TRUE(w.s->db.Type4Records.isEmpty());
}

// The supplement list shows every supplement file of the database; one named
// otherwise than its header is refused when chosen, naming the right name.
TEST(TaskWizardSaleTasks, AMisnamedSupplementIsListedAndRefusedWhenChosen)
{
    Wizard w;
    const TaskFixture f = makeTaskFixture(4);
    w.writeFixture(f);
    const QString cipher = dbsiCipher(f.Database.Header);
    const QString eng = QStringLiteral("eng");
    const QString stored = supplementFileName(supplementCipher(cipher, QStringLiteral("01")), eng);
    const QString copy = supplementFileName(supplementCipher(cipher, QStringLiteral("02")), eng);
    // A byte copy under code "02": its file name no longer matches the code its header still
    // carries.
    w.folder.write(QStringLiteral("Dbsi/") + copy, w.folder.read(QStringLiteral("Dbsi/") + stored));
    // The second file makes two supplements listed for the one database.
    w.toSupplementChoice(QStringLiteral("SUP002"));
    ASSERT_EQ(w.s->supplementList.size(), 2);
    // The list gives each file's cipher as the first nine characters of its file name, and its
    // name from the header.
    EXPECT_EQ(w.s->supplementList[1].SupplementCipher, copy.left(9));
    EXPECT_EQ(w.s->supplementList[1].Name, f.Supplement.Header.Name);
    w.s->input.database.ChosenSupplement = 1;
    const Status st = w.next();
    EXPECT_TRUE(st.failure().isAt(TaskDatabaseField::SupplementList));
    // The message names the chosen file and the file name its header calls for, between texts 476,
    // 141 and 121 and the session's mode-group word.
    EXPECT_EQ(st.message(), QStringLiteral("T476 \"") + copy + QStringLiteral("\" T141 ") + w.s->words.ModeGroupAbbrev
                                + QStringLiteral(". T121: \"") + stored + QStringLiteral("\"."));
    EXPECT_EQ(w.s->step(), TaskWizardSteps::Database);
    // The refusal kept the page usable: the correctly named supplement is then taken.
    w.s->input.database.ChosenSupplement = 0;
    const Status chosen = w.next();
    EXPECT_TRUE(chosen.ok()) << chosen.message().toStdString();
}

// A new task's sale page shows the header's sale term and unsold probability,
// both 0, and type 3 starts without markdown sale: a user who passes the
// question by saves the task so.
TEST(TaskWizardSaleTasks, ANewTaskSalePageStartsAtTermAndProbabilityZeroWithoutMarkdown)
{
    const struct {
        int type;
        qint32 accounting;
        QString variants;
    } cases[] = {{3, 1, QStringLiteral("2")}, {3, 2, QStringLiteral("2")}, {4, 1, QStringLiteral("1")},
                 {4, 2, QStringLiteral("1")}};
    for (const auto &c : cases) {
        // The trace joins type and accounting, e.g. 31 for type 3 with accounting 1.
        SCOPED_TRACE(c.type * 10 + c.accounting);
        Wizard w;
        const TaskFixture f = makeTaskFixture(c.type);
        // Units per request are 1 for type 3 and 2 for type 4.
        w.toVariants(f, saleAnswers(c.type == 3 ? 1 : 2, c.accounting), c.variants);
        // As many rows as the variant count, e.g. two for "2".
        w.s->input.variants.Grid = QList<QStringList>(c.variants.toInt(), {QStringLiteral("5000"), QStringLiteral("0")});
        ASSERT_TRUE(w.next().ok());
        ASSERT_EQ(w.s->page(), TaskPage::SaleSelection);
        EXPECT_EQ(w.s->input.sale.SaleTerm, QStringLiteral("0"));
        EXPECT_EQ(w.s->input.sale.Probability, QStringLiteral("0"));
        // Only type 3 with accounting 1 goes on to save the page.
        if (c.type != 3 || c.accounting != 1)
            continue;
        EXPECT_FALSE(w.s->input.sale.MarkdownYes);
        w.s->input.sale.SaleTerm = QStringLiteral("24");
        // Six cells, since the type-3 grid has a requested column.
        w.setSaleRow(0, {"*", "0", "1", "0", "5", ""});
        const Status st = w.next();
        ASSERT_TRUE(st.ok()) << st.message().toStdString();
        // value(0) reads the first selection.
        EXPECT_EQ(w.s->task.Header.MarkdownSale, 0);
        EXPECT_EQ(w.s->task.TypeSelectionsEx.value(0).Markdown, 0.0);
    }
}

TEST(TaskWizardSaleTasks, TypeThreeEnteredAndSaved)
{
    Wizard w;
    TaskFixture f = makeTaskFixture(3);
    w.toVariants(f, saleAnswers(1, 1), QStringLiteral("2"));
    // Two rows for the variant count "2".
    w.s->input.variants.Grid = {{"1000", "0"}, {"500", "500"}};
    ASSERT_TRUE(w.next().ok());
    w.s->input.sale.SaleTerm = QStringLiteral("24");
    w.s->input.sale.MarkdownYes = true;
    w.setSaleRow(0, {"*", "0", "1", "0", "5", "0,7"});
    w.setSaleRow(1, {"*", "0", "0", "1", "3", "0,5"});
    const Status st = w.next();
    ASSERT_TRUE(st.ok()) << st.message().toStdString();
    // Each next here is expected to succeed; the trailing comment names the pages passed.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(w.next().ok()); // review, purchase variants, sale variants
    EXPECT_EQ(w.s->grids[TaskWizardGrids::SaleSecond].rows.size(), 3);
    w.finish();
    // The fixture's payback fields are zeroed so the core's header matches the one the wizard
    // builds from payback variant 0.
    f.Task.Header.PaybackVariant = 0;
    f.Task.Header.PaybackRangeMax = f.Task.Header.PaybackRangeMin = f.Task.Header.PaybackFixed = 0;
    f.Task.Header.PaybackValueCount = 0;
    w.expectSameFiles(f);
    // Reads back the solver input file the wizard wrote under the typed code.
    const auto input = decodeSolverInput(w.folder.read(QStringLiteral("Data/ye_NEW003_in.dat")));
    ASSERT_TRUE(input.ok()) << input.message().toStdString();
    EXPECT_EQ(solverBodyKind(input->Header), SolverBodyKind::PieceSale);
}

TEST(TaskWizardSaleTasks, TypesTwoAndFiveWalkThePanelsAndEqualTheSavingCore)
{
    for (int type : {2, 5}) {
        SCOPED_TRACE(type);
        Wizard w;
        TaskFixture f = makeTaskFixture(type);
        w.toVariants(f, riskAnswers(type == 2 ? 1 : 2), QStringLiteral("1"));
        ASSERT_EQ(w.s->page(), TaskPage::RiskLimits);
        // The risk page is given the own funds and credit of the fixture's first investment
        // variant.
        const InvestmentVariant money = f.Task.InvestmentVariants[0];
        w.s->input.risk = RiskLimitPage{"2", QString::number(money.OwnFunds), QString::number(money.Credit),
                                        "1", "0,2", "1", "3"};
        Status st = w.next();
        ASSERT_TRUE(st.ok()) << st.message().toStdString();
        ASSERT_EQ(w.s->page(), TaskPage::DistributionPanels);
        QList<int> walked;
        // Each pass fills the panel of the kind shown from the fixture's selections matched by
        // record number, and records the kind, until next leaves the selection step.
        while (w.s->step() == TaskWizardSteps::Selection) {
            const int kind = w.s->panels.ShownKind;
            walked << kind;
            for (PanelRow &row : w.s->panels.rows(kind))
                for (const TypeSelection &t : f.Task.TypeSelections)
                    if (t.RecordNo == row.RecordNo) {
                        row.Mark = QStringLiteral("*");
                        row.Minimum = QString::number(t.MinCount);
                        row.Admissible = QString::number(t.MaxCount);
                    }
            st = w.next();
            ASSERT_TRUE(st.ok()) << st.message().toStdString();
        }
        // Type 2 shows one panel of kind 2; type 5 shows kinds 3 and then 4.
        EXPECT_EQ(walked, type == 2 ? QList<int>{2} : (QList<int>{3, 4}));
        ASSERT_EQ(w.s->page(), TaskPage::PanelReview);
        // The reductions are summed step by step: equal to the fixture's within rounding.
        ASSERT_EQ(w.s->task.VariationLimits.size(), f.Task.VariationLimits.size());
        for (qsizetype i = 0; i < f.Task.VariationLimits.size(); ++i)
            EXPECT_NEAR(w.s->task.VariationLimits[i], f.Task.VariationLimits[i], 1e-12);
        // After the near check the wizard's values are copied in, so rounding cannot break the
        // byte comparison of the files.
        f.Task.VariationLimits = w.s->task.VariationLimits;
        ASSERT_TRUE(w.next().ok()); // review -> tact
        w.finish();
        w.expectSameFiles(f);
    }
}

// A refused row of the sale page's grid or of a distribution panel names the
// cell it refused by its column as the page shows it.
TEST(TaskWizardSaleTasks, ARefusedRowNamesTheColumnOfItsCell)
{
    {
        Wizard w;
        w.toVariants(makeTaskFixture(3), saleAnswers(1, 1), QStringLiteral("1"));
        w.s->input.variants.Grid = {{QStringLiteral("5000"), QStringLiteral("0")}};
        ASSERT_TRUE(w.next().ok());
        w.s->input.sale.SaleTerm = QStringLiteral("24");
        w.s->input.sale.MarkdownYes = true;
        const SaleGridColumns c = saleGridColumns(3);
        const struct {
            QStringList cells; // mark, initial, requested, minimum, admissible, markdown
            int column;
        } cases[] = {{{"*", "0", "1", "x", "5", "0,5"}, c.minimum},
                     {{"*", "0", "1", "3", "2", "0,5"}, c.admissible},
                     {{"*", "0", "1", "0", "5", "q"}, c.markdown}};
        // Each case overwrites row 0 and tries again; a refused next stays on the page, so the
        // cases run one after another.
        for (const auto &r : cases) {
            w.setSaleRow(0, r.cells);
            const Status st = w.next();
            ASSERT_FALSE(st.ok()) << r.cells.join('|').toStdString();
            EXPECT_EQ(st.failure().row, 0);
            EXPECT_EQ(st.failure().column, r.column) << st.message().toStdString();
        }
    }
    {
        Wizard w;
        const TaskFixture f = makeTaskFixture(2);
        w.toVariants(f, riskAnswers(1), QStringLiteral("1"));
        const InvestmentVariant money = f.Task.InvestmentVariants[0];
        w.s->input.risk = RiskLimitPage{"2", QString::number(money.OwnFunds), QString::number(money.Credit),
                                        "1", "0,2", "1", "3"};
        ASSERT_TRUE(w.next().ok());
        const int kind = w.s->panels.ShownKind;
        PanelRow &row = w.s->panels.rows(kind)[0];
        row.Mark = QStringLiteral("*");
        row.Minimum = QStringLiteral("5");
        // The admissible cell is refused, reported in the column two to the right of the panel's
        // mark column.
        row.Admissible = QStringLiteral("4"); // below the minimum
        const Status st = w.next();
        ASSERT_FALSE(st.ok());
        EXPECT_EQ(st.failure().row, 0);
        EXPECT_EQ(st.failure().column, panelGridColumns(2, kind).mark + 2);
    }
}

TEST(TaskWizardSaleTasks, ANewTaskByImportTakesTheTaskAndKeepsTheTypedCode)
{
    // The session starts in import mode.
    Wizard w(TaskWizardMode::ImportTask);
    // A saved task of type 4 in the protocol, and a workbook of it.
    TaskFixture f = makeTaskFixture(4);
    f.Task.Header.StatisticsAllowed = 1;
    // Saves a type-4 task into the wizard's folder and its protocol, which the import list then
    // offers.
    ASSERT_EQ(saveTaskFixture(w.folder, f, w.protocol), QString());
    w.s->input.identity = {QStringLiteral("IMP001"), QStringLiteral("Imported")};

    QList<int> indexes;
    // Two items are listed; item 1 is the fixture's task, shown with its code and name in its
    // label.
    EXPECT_EQ(importTaskItems(*w.s, &indexes).size(), 2);
    QString label;
    ASSERT_TRUE(importFromTask(*w.s, 1, &label).ok());
    EXPECT_EQ(label, QStringLiteral("[FIXT04] Fixture task 4"));
    // The typed code and name are kept while type, supplement code and selections come from the
    // imported task.
    EXPECT_EQ(w.s->task.Header.TaskCode, QStringLiteral("IMP001"));
    EXPECT_EQ(w.s->task.Header.TaskName, QStringLiteral("Imported"));
    EXPECT_EQ(w.s->workingTaskType, 4);
    EXPECT_EQ(w.s->workingSupplementCode, QStringLiteral("01"));
    EXPECT_EQ(w.s->task.TypeSelectionsEx, f.Task.TypeSelectionsEx);

    // A refused workbook leaves the wizard as it was.
    const TaskFile before = w.s->task;
    Workbook wb(QLatin1Char(','));
    // A workbook holding a single "Passport" sheet is expected to be refused.
    wb.addSheet(QStringLiteral("Passport"));
    const QString bad = w.folder.path(QStringLiteral("bad.xlsx"));
    ASSERT_TRUE(wb.save(bad).ok());
    EXPECT_FALSE(importFromWorkbook(*w.s, bad).ok());
    EXPECT_EQ(w.s->task, before);

    // The imported task goes through the pages to the variant page.
    ASSERT_TRUE(w.next().ok());
    EXPECT_EQ(w.s->step(), TaskWizardSteps::Options);
}

} // namespace
