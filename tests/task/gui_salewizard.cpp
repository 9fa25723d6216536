// Tasks of types 2, 3, 4 (with a supplement) and 5 entered in the task
// wizard's window, saved and solved at once: the sale page and the
// distribution panels are worked through their own controls; the pages
// before them take the entries a user makes there. The captions and
// drop-downs of the pages show whole in both shells, and so do the column
// titles of their grids, every column within reach.
#include "dbsi/dbsinames.h"
#include "frame/texttrim.h"
#include "frame/ui/elidedlabel.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "kit/ui/wizardgrid.h"
#include "kit/workbook.h"
#include "solving/ui/optimizerwin.h"
#include "task/taskworkbooklayout.h"
#include "task/ui/importpanel.h"
#include "task/ui/salepages.h"
#include "task/ui/taskwizardwin.h"
#include "task/ui/wizardpage.h"
#include "task/wizardrisksteps.h"
#include "task/wizardsalesteps.h"
#include "task/wizardselection.h"
#include "task/wizardsteps.h"
#include "task/wizardvariants.h"
#include "tests/solving/runwait.h"
#include "tests/support/gridtitles.h"
#include "tests/support/taskfixtures.h"
#include "tests/support/taskworkbook.h"
#include "tests/support/windowtest.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>

// Enters tasks of types 1 to 5 in the task wizard window, saves and solves them, and checks that
// the pages' captions, drop-downs and grid titles show whole. writeFixture puts the fixture's
// database files in the folder under names made from the shell language in force. startTask opens
// the wizard and passes the identity, options and database pages, mostly through enter, which
// edits the session between a page's store and load. Later pages are filled through their own
// controls by fillRiskLimits, typeSaleRow and markPanelChoices. finishAndSolve passes the tact and
// summary pages, waits for the optimizer's run and checks the task protocol.
void registerWindows();

namespace {

// Each test starts with the "eng" shell in the folder and loaded and the windows registered. The
// member language is shared state: writeFixture names its files by it, so useShell must come
// before writeFixture for another language.
class SaleWizardWindow : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        useStandInMain();
        folder.addShell(QStringLiteral("eng"));
        appState().LocalizationMode = 12;
        appState().ShellFileName = QStringLiteral("Shell (YE 2.2).eng");
        loadShell("eng");
        registerWindows();
    }

    // The shell of the language ("eng", "rus") in force, its database files read.
    QString language = QStringLiteral("eng");
    void useShell(const char *suffix)
    {
        // Set before the shell is added and loaded, because every later file name and the shell
        // file name are built from it.
        language = QString::fromLatin1(suffix);
        folder.addShell(language);
        appState().ShellFileName = QStringLiteral("Shell (YE 2.2).") + language;
        loadShell(suffix);
    }

    void writeFixture(const TaskFixture &f)
    {
        // The database file is named by its header's cipher and the language in force. A
        // supplement is written only when the fixture has one; its cipher joins the main cipher
        // with the supplement code, and its contents depend on the main database's revenue variant
        // counts.
        const QString cipher = dbsiCipher(f.Database.Header);
        folder.write(QStringLiteral("Dbsi/") + dbsiFileName(cipher, language), buildDbsiFile(f.Database));
        if (f.HasSupplement)
            folder.write(QStringLiteral("Dbsi/")
                             + supplementFileName(supplementCipher(cipher, f.Supplement.Header.SupplementCode),
                                                  language),
                         buildDbsiSupplementFile(f.Supplement, revenueVariantCounts(f.Database)));
    }

    // The entries a user makes on the page shown, then Next.
    static void enter(TaskWizardWindow *w, const std::function<void(TaskWizardSession &)> &entries)
    {
        TaskWizardPage *page = w->currentPage();
        ASSERT_NE(page, nullptr);
        // Stores first so that entries change the session on top of what the controls already
        // hold. Loads afterwards so the controls show the entries when Next reads the page.
        page->store(w->session());
        entries(w->session());
        page->load(w->session());
        w->nextClicked();
    }
    // The control of a field of the current page.
    template <class T, typename F> static T *field(TaskWizardWindow *w, F f)
    {
        // A page-less window or a control of another class both give null. EXPECT rather than
        // ASSERT because ASSERT cannot be used in a function that returns a value; the message
        // names the field's enum type and its number.
        T *c = w->currentPage() ? qobject_cast<T *>(w->currentPage()->control(f)) : nullptr;
        EXPECT_NE(c, nullptr) << typeid(F).name() << " " << int(f);
        return c;
    }
    // The risk-limit page of a type-2 or type-5 task: the fixture's first
    // variant, one threshold, three reduction coefficients from 0,2 to 1, and a
    // sale term for type 2.
    static void fillRiskLimits(TaskWizardWindow *w, const TaskFixture &f, int type)
    {
        // Reads the first investment variant, so the fixture must have at least one.
        const InvestmentVariant money = f.Task.InvestmentVariants[0];
        field<QLineEdit>(w, RiskLimitField::OwnFunds)->setText(QString::number(money.OwnFunds));
        field<QLineEdit>(w, RiskLimitField::Credit)->setText(QString::number(money.Credit));
        // Numbers are typed with a comma as the decimal separator, as on every page here.
        field<QLineEdit>(w, RiskLimitField::ThresholdCount)->setText(QStringLiteral("1"));
        field<QLineEdit>(w, RiskLimitField::ReductionMin)->setText(QStringLiteral("0,2"));
        field<QLineEdit>(w, RiskLimitField::ReductionMax)->setText(QStringLiteral("1"));
        field<QLineEdit>(w, RiskLimitField::ReductionCount)->setText(QStringLiteral("3"));
        // Only type 2 gets a sale term on this page; type 5 leaves it as the page set it.
        if (type == 2)
            field<QLineEdit>(w, RiskLimitField::SaleTerm)->setText(QStringLiteral("2"));
    }

    // Identity, options, database (and supplement); stops on the variant page.
    TaskWizardWindow *startTask(const TaskFixture &f, const OptionAnswers &answers, int variants)
    {
        writeFixture(f);
        // Opened in NewTask mode with no further request data; shown so the window lays out its
        // pages.
        auto *w = qobject_cast<TaskWizardWindow *>(openWindow(WindowId::TaskWizard, WindowRequest{int(TaskWizardMode::NewTask), {}, {}}));
        EXPECT_NE(w, nullptr);
        w->show();
        // The code carries the working type, e.g. type 4 gives "WIZ004".
        field<QLineEdit>(w, TaskIdentityField::Code)->setText(QStringLiteral("WIZ00") + QString::number(f.WorkingTaskType));
        field<QLineEdit>(w, TaskIdentityField::Name)->setText(QStringLiteral("Entered task"));
        w->nextClicked();
        enter(w, [&](TaskWizardSession &s) { s.input.options = answers; });
        enter(w, [&](TaskWizardSession &s) {
            // Chosen becomes the list position whose cipher matches the fixture's database; with
            // no match it keeps the value it had.
            for (int i = 0; i < s.dbsiList.size(); ++i)
                if (s.dbsiList[i].Cipher == dbsiCipher(f.Database.Header))
                    s.input.database.Chosen = i;
            s.input.database.CreditRate = QStringLiteral("10");
            s.input.database.VariantCount = QString::number(variants);
        });
        // The supplement page comes only when the fixture has a supplement, and its first entry is
        // taken.
        if (f.HasSupplement)
            enter(w, [](TaskWizardSession &s) { s.input.database.ChosenSupplement = 0; });
        // EXPECT because this function returns the window; lastMessage tells why the wizard
        // stopped elsewhere.
        EXPECT_EQ(w->session().step(), TaskWizardSteps::Variants) << lastMessage().toStdString();
        return w;
    }
    // Tact page, summary with "solve at once", then the optimizer's run.
    void finishAndSolve(TaskWizardWindow *w, const QString &scale)
    {
        // Read before the summary is passed, to match it against the protocol record the run
        // writes.
        const QString code = w->session().task.Header.TaskCode;
        enter(w, [&](TaskWizardSession &s) { s.input.tact = {QStringLiteral("100"), scale, 0}; });
        ASSERT_EQ(w->session().step(), TaskWizardSteps::Summary) << lastMessage().toStdString();
        enter(w, [](TaskWizardSession &s) { s.input.solveNow = true; });
        // Lets the summary's "solve at once" open the optimizer window before it is looked for.
        flush();
        QPointer<OptimizerWindow> optimizer = topLevel<OptimizerWindow>();
        ASSERT_FALSE(optimizer.isNull()) << lastMessage().toStdString();
        ASSERT_TRUE(waitForRunEnd(optimizer));
        flush();
        const QList<TaskProtocolRecord> &protocol = appState().TaskProtocol.records();
        // Exactly one record: looping tests clear the protocol before each task so that this
        // holds.
        ASSERT_EQ(protocol.size(), 1);
        EXPECT_EQ(protocol[0].Code, code);
        EXPECT_EQ(protocol[0].Status, 2) << lastMessage().toStdString();
        // The run's output is named from the task code, e.g. "WIZ004" gives
        // "Data/ye_WIZ004_out.dat".
        EXPECT_TRUE(folder.exists(QStringLiteral("Data/ye_") + code + QStringLiteral("_out.dat")));
    }

    static void typeSaleRow(TaskWizardWindow *w, int row, const QStringList &cells)
    {
        // The sale grid's column layout depends on the working task type.
        const int type = w->session().workingTaskType;
        const SaleGridColumns c = saleGridColumns(type);
        auto *grid = field<WizardGrid>(w, SaleSelectionField::Grid);
        // Cells are matched to columns in this order: mark, initial, requested when the type has
        // that column (index 0 or more), minimum, admissible, markdown. Cells beyond the column
        // count are ignored; columns beyond the cells given stay as they were.
        QList<int> columns{c.mark, c.initial};
        if (c.requested >= 0)
            columns << c.requested;
        columns << c.minimum << c.admissible << c.markdown;
        for (int i = 0; i < columns.size() && i < cells.size(); ++i)
            grid->grid()->setCell(row, columns[i], cells[i]);
    }

    // The panel shown gets the fixture's choices of its kind: the mark and
    // both counts of each chosen record.
    static void markPanelChoices(TaskWizardWindow *w, int type, const TaskFixture &f)
    {
        const int kind = w->session().panels.ShownKind;
        auto *grid = field<WizardGrid>(w, PanelPageField::Grid);
        // The panel grid's layout depends on both the task type and the kind of panel shown.
        const PanelGridColumns c = panelGridColumns(type, kind);
        const QList<PanelRow> rows = w->session().panels.rows(kind);
        // A row is filled only when the fixture has a type selection with its record number. The
        // two counts go into the two columns right after the mark, minimum first; all other rows
        // stay untouched.
        for (int r = 0; r < rows.size(); ++r)
            for (const TypeSelection &t : f.Task.TypeSelections)
                if (t.RecordNo == rows[r].RecordNo) {
                    grid->grid()->setCell(r, c.mark, QStringLiteral("*"));
                    grid->grid()->setCell(r, c.mark + 1, QString::number(t.MinCount));
                    grid->grid()->setCell(r, c.mark + 2, QString::number(t.MaxCount));
                }
    }
};

// Every caption and drop-down the page shows is whole at the size the window
// gives it: a label as high as its text at its width and, one that keeps to
// one line, as wide as its text; a drop-down as high as its text.
void expectShownWhole(const QWidget *page)
{
    ASSERT_NE(page, nullptr);
    const QString where = QString::fromLatin1(page->metaObject()->className());
    // Hidden labels and labels with no text are skipped.
    for (const QLabel *l : page->findChildren<QLabel *>()) {
        if (!l->isVisible() || l->text().isEmpty())
            continue;
        const QString what = where + QStringLiteral(": ") + l->text();
        // A word-wrapped label must be as high as its text needs at its current width; any other
        // label must be as high as its size hint.
        EXPECT_GE(l->height(), l->wordWrap() ? l->heightForWidth(l->width()) : l->sizeHint().height())
            << what.toStdString();
        // Elided labels are left out of the width check; every other one-line label must be at
        // least as wide as its size hint.
        if (!l->wordWrap() && !dynamic_cast<const ElidedLabel *>(l)) {
            EXPECT_GE(l->width(), l->sizeHint().width()) << what.toStdString();
        }
    }
    // Drop-downs are checked for height only, and the failure names the text they show.
    for (const QComboBox *c : page->findChildren<QComboBox *>())
        if (c->isVisible()) {
            EXPECT_GE(c->height(), c->sizeHint().height()) << (where + QStringLiteral(": ") + c->currentText()).toStdString();
        }
}

// Every grid the page shows has each column title whole in its column and
// every column within reach.
void expectGridsShownWhole(const QWidget *page)
{
    ASSERT_NE(page, nullptr);
    const QString where = QString::fromLatin1(page->metaObject()->className());
    int grids = 0;
    // Only visible grids are checked, each for titles that fit and for columns that can all be
    // reached.
    for (WizardGrid *g : page->findChildren<WizardGrid *>())
        if (g->isVisible()) {
            ++grids;
            gridtitles::expectTitlesFit(g, where);
            gridtitles::expectEveryColumnReachable(g, where);
        }
    // A page with no visible grid fails, so the check cannot pass with nothing checked.
    EXPECT_GT(grids, 0) << where.toStdString();
}

OptionAnswers saleAnswers(qint32 unitsPerRequest, qint32 accounting)
{
    // Answers that lead to the sale page: variable yield and sale mode 2. The units per request
    // and the sale term accounting come from the caller; all other answers keep their defaults.
    OptionAnswers a;
    a.VariableYield = true;
    a.SaleMode = 2;
    a.UnitsPerRequest = unitsPerRequest;
    a.SaleTermAccounting = accounting;
    return a;
}

} // namespace

TEST_F(SaleWizardWindow, TypeFourWithASupplementIsEnteredSavedAndSolvedAtOnce)
{
    TaskFixture f = makeTaskFixture(4);
    // One investment variant, with units per request and accounting both 2; the fixture has a
    // supplement, so startTask also passes the supplement page.
    TaskWizardWindow *w = startTask(f, saleAnswers(2, 2), 1);
    enter(w, [](TaskWizardSession &s) { s.input.variants.Grid = {{"5000", "1000"}}; });
    ASSERT_EQ(w->session().page(), TaskPage::SaleSelection) << lastMessage().toStdString();
    expectNamedEntries(w, QStringLiteral("SaleSelection"));
    // A new task's sale term starts at "0".
    EXPECT_EQ(field<QLineEdit>(w, SaleSelectionField::SaleTerm)->text(), QStringLiteral("0")); // a new task's term
    field<QLineEdit>(w, SaleSelectionField::SaleTerm)->setText(QStringLiteral("12"));
    field<QLineEdit>(w, SaleSelectionField::Probability)->setText(QStringLiteral("0,31"));
    typeSaleRow(w, 0, {"*", "2", "0", "4"});
    typeSaleRow(w, 1, {"*", "0", "1", "2"});
    w->nextClicked();
    // A probability of 0,31 is refused: the message ends with the bound it broke, and the wizard
    // stays on the sale page.
    EXPECT_TRUE(lastMessage().endsWith(QStringLiteral("(> 0,3).")));
    EXPECT_EQ(w->session().page(), TaskPage::SaleSelection);
    field<QLineEdit>(w, SaleSelectionField::Probability)->setText(QStringLiteral("0,1"));
    w->nextClicked();
    ASSERT_EQ(w->session().page(), TaskPage::SaleReview) << lastMessage().toStdString();
    expectNamedEntries(w, QStringLiteral("SaleReview"));
    // Past the review, then past the first sale list, as in the page order the type-3 test walks.
    w->nextClicked();
    w->nextClicked();
    ASSERT_EQ(w->session().page(), TaskPage::SaleSecondList);
    expectNamedEntries(w, QStringLiteral("SaleSecondList"));
    auto *secondList = w->currentPage()->findChild<WizardGrid *>();
    ASSERT_NE(secondList, nullptr);
    EXPECT_EQ(secondList->grid()->rows().size(), 7);
    w->nextClicked();
    // The tact scale here is "0,5"; the other tests use "1".
    finishAndSolve(w, QStringLiteral("0,5"));
}

TEST_F(SaleWizardWindow, TypeThreeIsEnteredSavedAndSolvedAtOnce)
{
    TaskFixture f = makeTaskFixture(3);
    // Two investment variants, so the variant grid below gets two rows.
    TaskWizardWindow *w = startTask(f, saleAnswers(1, 1), 2);
    enter(w, [](TaskWizardSession &s) { s.input.variants.Grid = {{"1000", "0"}, {"500", "500"}}; });
    ASSERT_EQ(w->session().page(), TaskPage::SaleSelection) << lastMessage().toStdString();
    expectNamedEntries(w, QStringLiteral("SaleSelection"));
    // A new task: the sale term 0 and no markdown sale, until the user answers yes.
    EXPECT_EQ(field<QLineEdit>(w, SaleSelectionField::SaleTerm)->text(), QStringLiteral("0"));
    auto *salePage = qobject_cast<TaskSalePage *>(w->currentPage());
    ASSERT_NE(salePage, nullptr);
    // A new task begins with no markdown sale; clicking yes brings in the markdown column filled
    // by typeSaleRow.
    EXPECT_TRUE(salePage->markdownNo()->isChecked());
    EXPECT_FALSE(salePage->markdownYes()->isChecked());
    salePage->markdownYes()->click();
    field<QLineEdit>(w, SaleSelectionField::SaleTerm)->setText(QStringLiteral("24"));
    typeSaleRow(w, 0, {"*", "0", "1", "0", "5", "0,7"});
    typeSaleRow(w, 1, {"*", "0", "0", "1", "3", "0,5"});
    for (int i = 0; i < 4; ++i)
        w->nextClicked(); // sale page, review, purchase variants, sale variants
    ASSERT_EQ(w->session().step(), TaskWizardSteps::Tact) << lastMessage().toStdString();
    finishAndSolve(w, QStringLiteral("1"));
}

TEST_F(SaleWizardWindow, TypesTwoAndFiveWalkTheirPanelsAndAreSolvedAtOnce)
{
    for (int type : {2, 5}) {
        SCOPED_TRACE(type);
        // Cleared for each type so that finishAndSolve finds this task's record alone.
        appState().TaskProtocol.replace({});
        TaskFixture f = makeTaskFixture(type);
        OptionAnswers a;
        // Type 2 takes objective 1 and type 5 takes objective 2, both with variable yield; these
        // answers lead to the risk-limit page.
        a.Objective = type == 2 ? 1 : 2;
        a.VariableYield = true;
        TaskWizardWindow *w = startTask(f, a, 1);
        ASSERT_EQ(w->session().page(), TaskPage::RiskLimits);
        expectNamedEntries(w, QStringLiteral("RiskLimits"));
        fillRiskLimits(w, f, type);
        w->nextClicked();
        QList<int> walked;
        // Each Next moves on to the next distribution panel until the wizard leaves them; the
        // kinds shown are collected in order.
        while (w->session().page() == TaskPage::DistributionPanels) {
            const int kind = w->session().panels.ShownKind;
            walked << kind;
            // The window title ends with the trimmed name of the kind shown and a closing
            // parenthesis.
            EXPECT_TRUE(w->windowTitle().endsWith(trimmedText(appState().Shell.text(kindNameText(kind))) + QLatin1Char(')')))
                << w->windowTitle().toStdString();
            markPanelChoices(w, type, f);
            w->nextClicked();
            // Stops the loop when Next keeps the wizard on the panels six times.
            ASSERT_LT(walked.size(), 6) << lastMessage().toStdString();
        }
        // Type 2 shows only kind 2; type 5 shows kind 3, then kind 4.
        EXPECT_EQ(walked, type == 2 ? QList<int>{2} : (QList<int>{3, 4}));
        ASSERT_EQ(w->session().page(), TaskPage::PanelReview) << lastMessage().toStdString();
        expectNamedEntries(w, QStringLiteral("PanelReview"));
        EXPECT_EQ(w->session().task.Header.VariantCount, 5);
        w->nextClicked();
        finishAndSolve(w, QStringLiteral("1"));
    }
}

TEST_F(SaleWizardWindow, ANewTaskStartsByImportFromATaskAndFromAWorkbook)
{
    TaskFixture f = makeTaskFixture(4);
    // The fixture is saved with statistics allowed before the import list is read.
    f.Task.Header.StatisticsAllowed = 1;
    // saveTaskFixture gives an empty string on success, and anything else is its error.
    ASSERT_EQ(saveTaskFixture(folder, f, appState().TaskProtocol), QString());
    auto *w = qobject_cast<TaskWizardWindow *>(openWindow(WindowId::TaskWizard, WindowRequest{int(TaskWizardMode::ImportTask), {}, {}}));
    ASSERT_NE(w, nullptr);
    w->show();
    field<QLineEdit>(w, TaskIdentityField::Code)->setText(QStringLiteral("IMP001"));
    field<QLineEdit>(w, TaskIdentityField::Name)->setText(QStringLiteral("Typed name"));
    auto *panel = w->currentPage()->findChild<TaskImportPanel *>();
    ASSERT_NE(panel, nullptr);
    expectNamedEntries(w, QStringLiteral("Import"));

    // From the task: the list shows it, the import keeps the typed code and name.
    QComboBox *list = panel->list();
    // The saved task is the list's second entry, at index 1.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(1), QStringLiteral("[FIXT04] Fixture task 4"));
    list->setCurrentIndex(1);
    panel->importButton()->click();
    EXPECT_EQ(panel->shownSource(), QStringLiteral("[FIXT04] Fixture task 4"));
    EXPECT_EQ(w->session().workingTaskType, 4);
    // Importing a task keeps the code typed before the import and takes the type of the task
    // imported.
    EXPECT_EQ(field<QLineEdit>(w, TaskIdentityField::Code)->text(), QStringLiteral("IMP001"));

    // A malformed workbook: a warning, and the wizard as it was.
    const TaskFile before = w->session().task;
    TaskFile other = makeTaskFixture(1).Task;
    // Writes the task's values as a workbook with sheets "S1" to "S3". Only the tact cell of the
    // passport on the first sheet, found by the row the type's layout gives it, is replaced by the
    // text given.
    auto writeWorkbook = [&](const QString &name, const TaskFile &task, const QString &tact) {
        QList<TaskWorkbookCell> cells = taskWorkbookValueCells(task, QStringLiteral("5"), QLatin1Char(','));
        for (TaskWorkbookCell &c : cells)
            if (c.Sheet == 0 && c.Row == passportRow(task.Header.TaskType, -1, PassportField::Tact))
                c.Text = tact;
        const Workbook wb = taskValueWorkbook(
            cells, {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3")}, QLatin1Char(','));
        const QString path = folder.path(name);
        EXPECT_TRUE(wb.save(path).ok());
        return path;
    };
    messages.clear();
    // A tact of "abc" makes the import fail with a single message that names the cell 'S1'!B17.
    EXPECT_FALSE(panel->importWorkbook(writeWorkbook(QStringLiteral("bad.xlsx"), other, QStringLiteral("abc"))));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.endsWith(QStringLiteral("'S1'!B17."))) << messages[0].text.toStdString();
    EXPECT_EQ(w->session().task, before);

    // A sound workbook of a type 1 task: the wizard goes on with it.
    EXPECT_TRUE(panel->importWorkbook(writeWorkbook(QStringLiteral("good.xlsx"), other, QStringLiteral("100"))));
    EXPECT_EQ(w->session().workingTaskType, 1);
    EXPECT_EQ(w->session().task.TypeSelections, other.TypeSelections);
    EXPECT_EQ(w->session().task.Header.TaskCode, QStringLiteral("IMP001"));
    w->nextClicked();
    // Next after the import page leads to the options step.
    EXPECT_EQ(w->session().step(), TaskWizardSteps::Options) << lastMessage().toStdString();
    w->close();
}

// A type-2 task entered at the window's first size in each shell: every page
// on its way shows its captions and drop-downs whole, the database chosen in
// its list, the risk limits' captions of one line each beside their fields.
TEST_F(SaleWizardWindow, CaptionsAndDropDownsShowWholeInBothShells)
{
    for (const char *shell : {"eng", "rus"}) {
        SCOPED_TRACE(shell);
        useShell(shell);
        // Each shell's run starts with an empty protocol.
        appState().TaskProtocol.replace({});
        const TaskFixture f = makeTaskFixture(2);
        writeFixture(f);
        auto *w = qobject_cast<TaskWizardWindow *>(
            openWindow(WindowId::TaskWizard, WindowRequest{int(TaskWizardMode::NewTask), {}, {}}));
        ASSERT_NE(w, nullptr);
        w->show();
        // Flushes first so the layout is settled before sizes are compared.
        const auto shown = [w] {
            flush();
            return w->currentPage();
        };
        ASSERT_NO_FATAL_FAILURE(expectShownWhole(shown()));
        field<QLineEdit>(w, TaskIdentityField::Code)->setText(QStringLiteral("WHOLE2"));
        field<QLineEdit>(w, TaskIdentityField::Name)->setText(QStringLiteral("Whole"));
        w->nextClicked();
        ASSERT_NO_FATAL_FAILURE(enter(w, [](TaskWizardSession &s) {
            s.input.options.Objective = 1;
            s.input.options.VariableYield = true;
        }));
        auto *list = field<QComboBox>(w, TaskDatabaseField::DatabaseList);
        ASSERT_NE(list, nullptr);
        // The entry is found by its text starting with "[" and the cipher. Requiring an index
        // above 0 fails both when nothing is found (-1) and when only the first entry is left.
        list->setCurrentIndex(list->findText(QStringLiteral("[") + dbsiCipher(f.Database.Header), Qt::MatchStartsWith));
        ASSERT_GT(list->currentIndex(), 0);
        ASSERT_NO_FATAL_FAILURE(expectShownWhole(shown()));
        field<QLineEdit>(w, TaskDatabaseField::CreditRate)->setText(QStringLiteral("10"));
        w->nextClicked();
        ASSERT_EQ(w->session().page(), TaskPage::RiskLimits) << lastMessage().toStdString();
        ASSERT_NO_FATAL_FAILURE(expectShownWhole(shown()));
        // The sale term and own funds are typed on the risk-limit page before Next.
        field<QLineEdit>(w, RiskLimitField::SaleTerm)->setText(QStringLiteral("2"));
        field<QLineEdit>(w, RiskLimitField::OwnFunds)->setText(QStringLiteral("10000"));
        w->nextClicked();
        ASSERT_EQ(w->session().page(), TaskPage::DistributionPanels) << lastMessage().toStdString();
        ASSERT_NO_FATAL_FAILURE(expectShownWhole(shown()));
        // Closed and flushed before the next shell is loaded.
        w->close();
        flush();
    }
}

// Tasks of types 1, 2, 3 and 5 entered at the window's first size in each
// shell: every grid on the way (investment variants, type selection, sale,
// distribution panels, reviews, sale lists) shows each column title whole in its column, a word wider
// than its column broken with a hyphen, and the review grid, wider than the
// page, scrolls sideways to its last column.
TEST_F(SaleWizardWindow, GridTitlesFitTheirColumnsInBothShells)
{
    for (const char *shell : {"eng", "rus"}) {
        useShell(shell);
        for (int type : {1, 2, 3, 5}) {
            SCOPED_TRACE(std::string(shell) + " type " + std::to_string(type));
            appState().TaskProtocol.replace({});
            const TaskFixture f = makeTaskFixture(type);
            // Type 3 needs the sale answers; types 2 and 5 need an objective and variable yield;
            // type 1 keeps the default answers.
            OptionAnswers a = type == 3 ? saleAnswers(1, 1) : OptionAnswers{};
            if (type == 2 || type == 5) {
                a.Objective = type == 2 ? 1 : 2;
                a.VariableYield = true;
            }
            TaskWizardWindow *w = startTask(f, a, 1);
            ASSERT_NE(w, nullptr);
            const auto shown = [w] {
                flush();
                return w->currentPage();
            };
            // Type 3 is checked on its variant page, on the sale page once markdown is set to yes,
            // and on the three pages after it. It then moves on with continue, skipping the review
            // checks shared by the other types.
            if (type == 3) {
                // The sale page, its markdown column shown by the answer yes,
                // the review and both sale lists.
                ASSERT_NO_FATAL_FAILURE(expectGridsShownWhole(shown()));
                enter(w, [](TaskWizardSession &s) { s.input.variants.Grid = {{"1000", "0"}}; });
                ASSERT_EQ(w->session().page(), TaskPage::SaleSelection) << lastMessage().toStdString();
                qobject_cast<TaskSalePage *>(w->currentPage())->markdownYes()->click();
                ASSERT_NO_FATAL_FAILURE(expectGridsShownWhole(shown()));
                field<QLineEdit>(w, SaleSelectionField::SaleTerm)->setText(QStringLiteral("24"));
                typeSaleRow(w, 0, {"*", "0", "1", "0", "5", "0,7"});
                for (TaskPage page : {TaskPage::SaleReview, TaskPage::SaleFirstList, TaskPage::SaleSecondList}) {
                    w->nextClicked();
                    ASSERT_EQ(w->session().page(), page) << lastMessage().toStdString();
                    ASSERT_NO_FATAL_FAILURE(expectGridsShownWhole(shown()));
                }
                w->close();
                flush();
                continue;
            }
            if (type == 1) {
                ASSERT_EQ(w->session().page(), TaskPage::VariantGrid) << lastMessage().toStdString();
                ASSERT_NO_FATAL_FAILURE(expectGridsShownWhole(shown()));
                // One figure in row 0, column 1 of the variant grid lets Next pass to the
                // selection page.
                field<WizardGrid>(w, VariantGridField::Grid)->grid()->setCell(0, 1, QStringLiteral("100000"));
                w->nextClicked();
                ASSERT_EQ(w->session().page(), TaskPage::SimpleSelection) << lastMessage().toStdString();
                ASSERT_NO_FATAL_FAILURE(expectGridsShownWhole(shown()));
                auto *grid = field<WizardGrid>(w, SelectionPageField::Grid);
                const SelectionGridLayout l = simpleSelectionLayout(1);
                // Rows are matched by the record number in column 0; the mark and the two counts
                // go into the layout's mark column and the two after it.
                for (const TypeSelection &t : f.Task.TypeSelections)
                    for (int r = 0; r < grid->grid()->rowCount(); ++r)
                        if (grid->grid()->cell(r, 0) == QString::number(t.RecordNo)) {
                            grid->grid()->setCell(r, l.markColumn, QStringLiteral("*"));
                            grid->grid()->setCell(r, l.markColumn + 1, QString::number(t.MinCount));
                            grid->grid()->setCell(r, l.markColumn + 2, QString::number(t.MaxCount));
                        }
                w->nextClicked();
                ASSERT_EQ(w->session().page(), TaskPage::SimpleReview) << lastMessage().toStdString();
            } else {
                ASSERT_EQ(w->session().page(), TaskPage::RiskLimits) << lastMessage().toStdString();
                fillRiskLimits(w, f, type);
                w->nextClicked();
                int panels = 0;
                // The count rises before the test, so at most five panels are checked before the
                // loop stops.
                while (w->session().page() == TaskPage::DistributionPanels && ++panels < 6) {
                    ASSERT_NO_FATAL_FAILURE(expectGridsShownWhole(shown()));
                    markPanelChoices(w, type, f);
                    w->nextClicked();
                }
                EXPECT_GT(panels, 0);
                ASSERT_EQ(w->session().page(), TaskPage::PanelReview) << lastMessage().toStdString();
            }
            QWidget *review = shown();
            ASSERT_NO_FATAL_FAILURE(expectGridsShownWhole(review));
            // For types 2, 3 and 5 the review grid has more columns than fit, so its horizontal
            // scroll bar must show.
            if (type != 1) {
                // The review of the panels has more columns than the page has room for.
                auto *grid = review->findChild<WizardGrid *>();
                ASSERT_NE(grid, nullptr);
                EXPECT_TRUE(grid->horizontalScrollBar()->isVisible());
            }
            w->close();
            flush();
        }
    }
}
