// The task wizard's window as a user drives it: the pages of each mode, Cancel,
// and a task entered, saved and solved at once.
#include "dbsi/dbsifile.h"
#include "dbsi/dbsinames.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "kit/ui/wizardgrid.h"
#include "solving/ui/optimizerwin.h"
#include "solving/ui/protocolwin.h"
#include "task/ui/closingpages.h"
#include "task/ui/identitypage.h"
#include "task/ui/taskwizardwin.h"
#include "task/ui/wizardpage.h"
#include "task/wizardselection.h"
#include "task/wizardsteps.h"
#include "task/wizardvariants.h"
#include "tests/support/taskfixtures.h"
#include "tests/support/windowtest.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>

void registerWindows();

namespace {

class TaskWizardWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        // Runs the base setup first, because the lines below use appState() and folder, which come
        // from WindowTest.
        WindowTest::SetUp();
        registerWindows();
        loadShell("eng");
        AppState &s = appState();
        s.LocalizationMode = 12;
        s.ShellFileName = QStringLiteral("Shell (YE 2.2).eng");
        folder.addShell(QStringLiteral("eng"));
    }
    void writeDatabase(const DbsiDatabase &db)
    {
        // The file name comes from the header's cipher and the language "eng", so two databases
        // with the same cipher land in one file and the later write wins.
        folder.write(QStringLiteral("Dbsi/") + dbsiFileName(dbsiCipher(db.Header), QStringLiteral("eng")), buildDbsiFile(db));
    }
    static TaskWizardWindow *open(int mode, const QString &stem = {})
    {
        // qobject_cast gives nullptr both when openWindow returns nothing and when it returns
        // another kind of window; the damaged-task test relies on that null to show the wizard
        // refused to open. The stem stays empty unless a task is opened for correction.
        return qobject_cast<TaskWizardWindow *>(openWindow(WindowId::TaskWizard, {.mode = mode, .fileStem = stem}));
    }
    // The control of a field of the current page.
    template <class T, typename F> static T *field(TaskWizardWindow *w, F f)
    {
        // EXPECT_NE rather than ASSERT_NE, because a fatal assertion cannot return from a function
        // that returns a pointer; a missing control is recorded with its enum type and value, and
        // the caller gets null.
        T *c = qobject_cast<T *>(w->currentPage()->control(f));
        EXPECT_NE(c, nullptr) << typeid(F).name() << " " << int(f);
        return c;
    }
    template <typename F> static void setText(TaskWizardWindow *w, F f, const QString &text)
    {
        // When the control is missing, nothing is typed; the failed expectation from field()
        // already marks the test.
        if (auto *e = field<QLineEdit>(w, f))
            e->setText(text);
    }
    static void chooseItem(TaskWizardWindow *w, TaskDatabaseField list, const QString &prefix)
    {
        auto *c = field<QComboBox>(w, list);
        // The loop does not stop at a match, so the last item starting with the prefix becomes
        // current; with no match, or with no combo box, the current index is left as it was.
        for (int i = 0; c && i < c->count(); ++i)
            if (c->itemText(i).startsWith(prefix))
                c->setCurrentIndex(i);
    }
    static QRadioButton *solveNowChoice(TaskWizardWindow *w)
    {
        // Null whenever the wizard is not on the summary page, so a caller that dereferences the
        // result fails there.
        auto *page = qobject_cast<TaskSummaryPage *>(w->currentPage());
        EXPECT_NE(page, nullptr);
        return page ? page->solveNowChoice() : nullptr;
    }
    // A new type-1 task entered up to its variant grid on the fixture database.
    TaskWizardWindow *enterUpToVariants(const QString &code)
    {
        // The database file must be in the folder before the wizard opens, or the list on the
        // database page cannot offer the entry chosen below.
        writeDatabase(makeTaskFixture(1).Database);
        TaskWizardWindow *w = open(1);
        if (!w)
            return nullptr;
        setText(w, TaskIdentityField::Code, code);
        setText(w, TaskIdentityField::Name, QStringLiteral("Entered through the window"));
        // The first Next leaves the identity page; the second accepts the options page with its
        // default answers and reaches the database page.
        w->nextButton()->click();
        w->nextButton()->click();
        chooseItem(w, TaskDatabaseField::DatabaseList, QStringLiteral("[11_001]"));
        setText(w, TaskDatabaseField::CreditRate, QStringLiteral("10"));
        setText(w, TaskDatabaseField::VariantCount, QStringLiteral("1"));
        w->nextButton()->click();
        // EXPECT rather than ASSERT, since the helper must still return the window; the last
        // message shown explains a refused step.
        EXPECT_EQ(w->session().page(), TaskPage::VariantGrid) << lastMessage().toStdString();
        return w;
    }
    static bool anyOptimizerWindow()
    {
        // Scans every widget of the application, shown or hidden, so an optimizer window still
        // pending deletion also counts.
        for (QWidget *x : QApplication::allWidgets())
            if (qobject_cast<OptimizerWindow *>(x))
                return true;
        return false;
    }
};

} // namespace

TEST_F(TaskWizardWindowTest, ANewTypeOneTaskIsSavedAndSolvedAtOnce)
{
    writeDatabase(makeTaskFixture(1).Database);
    // A QPointer becomes null once the wizard is deleted, which lets the end of the test check
    // that finishing closed the window.
    QPointer<TaskWizardWindow> w = open(1);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    // Back is disabled on the first page; it is enabled from the options page on.
    EXPECT_FALSE(w->backButton()->isEnabled());
    const QString title = appState().text(88);
    // Every step page's title is text 88 followed by the step number; the summary page's title has
    // no step suffix.
    EXPECT_EQ(w->windowTitle(), title + QStringLiteral(" (Step 1)"));
    expectNamedEntries(w, QStringLiteral("Identity"));
    setText(w, TaskIdentityField::Code, QStringLiteral("gui001"));
    setText(w, TaskIdentityField::Name, QStringLiteral("Entered through the window"));
    w->nextButton()->click();
    ASSERT_EQ(w->session().page(), TaskPage::Options);
    expectNamedEntries(w, QStringLiteral("Options"));
    EXPECT_TRUE(w->backButton()->isEnabled());
    w->nextButton()->click(); // the first answers: sale of sources, no variable yield
    ASSERT_EQ(w->session().page(), TaskPage::Database);
    expectNamedEntries(w, QStringLiteral("Database"));
    EXPECT_EQ(w->windowTitle(), title + QStringLiteral(" (Step 3)"));
    chooseItem(w, TaskDatabaseField::DatabaseList, QStringLiteral("[11_001]"));
    setText(w, TaskDatabaseField::CreditRate, QStringLiteral("10"));
    setText(w, TaskDatabaseField::VariantCount, QStringLiteral("1"));
    w->nextButton()->click();
    ASSERT_EQ(w->session().page(), TaskPage::VariantGrid) << lastMessage().toStdString();
    expectNamedEntries(w, QStringLiteral("VariantGrid"));
    auto *grid = field<WizardGrid>(w, VariantGridField::Grid);
    ASSERT_TRUE(grid);
    // Row 0, column 1 is the first money column of the only variant; 1000 fills it so that the
    // grid passes its check.
    grid->grid()->setCell(0, 1, QStringLiteral("1000"));
    w->nextButton()->click();
    ASSERT_EQ(w->session().page(), TaskPage::SimpleSelection) << lastMessage().toStdString();
    expectNamedEntries(w, QStringLiteral("SimpleSelection"));
    auto *tab = field<WizardGrid>(w, SelectionPageField::Grid);
    ASSERT_TRUE(tab);
    // One row for each of the fixture's three income sources.
    ASSERT_EQ(tab->grid()->rowCount(), 3);
    // Column 4 takes the mark and columns 5 and 6 the two counts, so only the first source is
    // chosen, with counts 0 and 3.
    tab->grid()->setCell(0, 4, QStringLiteral("*"));
    tab->grid()->setCell(0, 5, QStringLiteral("0"));
    tab->grid()->setCell(0, 6, QStringLiteral("3"));
    w->nextButton()->click();
    ASSERT_EQ(w->session().page(), TaskPage::SimpleReview) << lastMessage().toStdString();
    expectNamedEntries(w, QStringLiteral("SimpleReview"));
    w->nextButton()->click();
    ASSERT_EQ(w->session().page(), TaskPage::Tact);
    expectNamedEntries(w, QStringLiteral("Tact"));
    EXPECT_EQ(w->windowTitle(), title + QStringLiteral(" (Step 7)"));
    setText(w, TaskTactField::Tact, QStringLiteral("100"));
    w->nextButton()->click();
    ASSERT_EQ(w->session().page(), TaskPage::Summary) << lastMessage().toStdString();
    expectNamedEntries(w, QStringLiteral("Summary"));
    EXPECT_EQ(w->windowTitle(), title);
    // On the summary page Next reads text 160 instead of text 101, the label it has on the other
    // pages.
    EXPECT_EQ(w->nextButton()->text(), appState().text(160));
    // Back from the summary shows the tact page with Next again.
    w->backButton()->click();
    EXPECT_EQ(w->nextButton()->text(), appState().text(101));
    w->nextButton()->click();
    // Solve now is checked, so Next saves the task and hands it on to be solved.
    solveNowChoice(w)->setChecked(true);
    w->nextButton()->click();
    // flush() lets the deferred deletion of the closed wizard run, after which the QPointer reads
    // null.
    flush();
    EXPECT_FALSE(w);
    // The code typed as "gui001" is stored upper-cased: the data file is named ye_GUI001.dat.
    ASSERT_TRUE(folder.exists(QStringLiteral("Data/ye_GUI001.dat")));
    const AppState &s = appState();
    ASSERT_EQ(s.TaskProtocol.records().size(), 1);
    // The optimizer solves the task by itself, closes and loads the result.
    waitUntil([&s] { return s.TaskProtocol.records()[0].Status == TaskSolved; });
    EXPECT_EQ(s.TaskProtocol.records()[0].Status, TaskSolved) << lastMessage().toStdString();
    EXPECT_TRUE(folder.exists(QStringLiteral("Data/ye_GUI001_out.dat")));
    EXPECT_GT(s.TaskProtocol.records()[0].SentTime, 0.0);
}

TEST_F(TaskWizardWindowTest, AFailedCheckFocusesTheFieldItNames)
{
    writeDatabase(makeTaskFixture(1).Database);
    QPointer<TaskWizardWindow> w = open(1);
    ASSERT_TRUE(w);
    // The wizard opens with the focus on the Code field.
    EXPECT_EQ(w->focusWidget(), w->currentPage()->control(TaskIdentityField::Code));
    setText(w, TaskIdentityField::Code, QStringLiteral("GUI002"));
    // With the code given but the name empty, Next stays on the identity page and moves the focus
    // to the Name field.
    w->nextButton()->click(); // no name
    ASSERT_EQ(w->session().page(), TaskPage::Identity);
    EXPECT_EQ(w->focusWidget(), w->currentPage()->control(TaskIdentityField::Name));
    setText(w, TaskIdentityField::Name, QStringLiteral("Named"));
    w->nextButton()->click();
    w->nextButton()->click();
    ASSERT_EQ(w->session().page(), TaskPage::Database);
    chooseItem(w, TaskDatabaseField::DatabaseList, QStringLiteral("[11_001]"));
    setText(w, TaskDatabaseField::CreditRate, QStringLiteral("10"));
    // A variant count of 0 is refused, so the page stays and the focus goes to that field.
    setText(w, TaskDatabaseField::VariantCount, QStringLiteral("0"));
    w->nextButton()->click();
    ASSERT_EQ(w->session().page(), TaskPage::Database);
    EXPECT_EQ(w->focusWidget(), w->currentPage()->control(TaskDatabaseField::VariantCount));
    // A field of another page names no control here.
    EXPECT_EQ(w->currentPage()->control(TaskIdentityField::Code), nullptr);
    w->close();
}

TEST_F(TaskWizardWindowTest, CancelAndEscapeWriteNothing)
{
    writeDatabase(makeTaskFixture(1).Database);
    for (bool escape : {false, true}) {
        // Mode 2 is used here; its identity page shows the import panel.
        QPointer<TaskWizardWindow> w = open(2);
        ASSERT_TRUE(w);
        auto *identity = qobject_cast<TaskIdentityPage *>(w->currentPage());
        ASSERT_TRUE(identity);
        EXPECT_TRUE(identity->importPanel()->isVisibleTo(w));
        setText(w, TaskIdentityField::Code, QStringLiteral("CANCEL"));
        setText(w, TaskIdentityField::Name, QStringLiteral("Never saved"));
        // One Next accepts the identity page, so the window is closed from a later page, after its
        // entries passed their check.
        w->nextButton()->click();
        if (escape)
        {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(w, &esc);
        }
        else
            w->closeButton()->click();
        // Closing is deferred; flush() lets the deletion run before the QPointer is tested.
        flush();
        EXPECT_FALSE(w);
    }
    // After both rounds, neither Close nor Escape has added a protocol record or written a data
    // file.
    EXPECT_TRUE(appState().TaskProtocol.records().isEmpty());
    EXPECT_FALSE(folder.exists(QStringLiteral("Data/ye_CANCEL.dat")));
}

TEST_F(TaskWizardWindowTest, ACorrectionOpensOnItsTaskAndADamagedTaskOpensNothing)
{
    TaskFixture f = makeTaskFixture(7);
    // saveTaskFixture returns an empty string on success and a message otherwise.
    ASSERT_EQ(saveTaskFixture(folder, f, appState().TaskProtocol), QString());
    // Mode 3 opens an existing task for correction, given by its path without the .dat extension.
    QPointer<TaskWizardWindow> w = open(3, folder.path(QStringLiteral("Data/ye_FIXT07")));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), appState().text(299) + QStringLiteral(" (Step 1)"));
    // In correction the task's code is shown but cannot be changed.
    EXPECT_FALSE(field<QLineEdit>(w, TaskIdentityField::Code)->isEnabled());
    EXPECT_EQ(field<QLineEdit>(w, TaskIdentityField::Code)->text(), QStringLiteral("FIXT07"));
    w->nextButton()->click();
    w->nextButton()->click();
    w->nextButton()->click();
    ASSERT_EQ(w->session().page(), TaskPage::VariantGrid) << lastMessage().toStdString();
    // The period from fixture 7 shows on the variant grid page, so the saved task was read into
    // the pages.
    EXPECT_EQ(field<QLineEdit>(w, VariantGridField::Period)->text(), QStringLiteral("5"));
    w->close();
    flush();

    // A file of repeated bytes that cannot be read as a task.
    folder.write(QStringLiteral("Data/ye_BAD001.dat"), QByteArray(300, '\x05'));
    messages.clear();
    // For a task that cannot be read the wizard does not open; the single message starts with text
    // 1303.
    EXPECT_EQ(open(3, folder.path(QStringLiteral("Data/ye_BAD001"))), nullptr);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.startsWith(appState().text(1303)));
}

TEST_F(TaskWizardWindowTest, TheProtocolWindowLeavesATaskInCorrectionAlone)
{
    TaskFixture f = makeTaskFixture(6);
    AppState &s = appState();
    ASSERT_EQ(saveTaskFixture(folder, f, s.TaskProtocol), QString());
    // Marks FIXT06 as in correction, as an open correction wizard would.
    appState().TaskProtocol.beginCorrection(QStringLiteral("FIXT06"));
    QPointer<ProtocolWindow> protocol = new ProtocolWindow(appState(), appState().TaskProtocol);
    presentWindow(protocol);
    protocol->taskList()->setCurrentIndex(0);
    protocol->showChosenTask();
    // Both HandOver and DeleteTask are refused while the task is in correction: the record keeps
    // its status, no input file goes to Solving, and the data file stays.
    protocol->button(ProtocolWindow::Button::HandOver)->click();
    protocol->button(ProtocolWindow::Button::DeleteTask)->click();
    EXPECT_EQ(s.TaskProtocol.records().size(), 1);
    EXPECT_EQ(s.TaskProtocol.records()[0].Status, TaskEntered);
    EXPECT_FALSE(folder.exists(QStringLiteral("Solving/ye_FIXT06_in.dat")));
    EXPECT_TRUE(folder.exists(QStringLiteral("Data/ye_FIXT06.dat")));
    // One message for each refused button; the first is text kTextTaskInCorrection followed by a
    // full stop.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].text, s.text(kTextTaskInCorrection) + QStringLiteral("."));
    // Once the wizard has closed, the task may go to the solver again.
    appState().TaskProtocol.endCorrection(QStringLiteral("FIXT06"));
    protocol->button(ProtocolWindow::Button::HandOver)->click();
    // After endCorrection the same button hands the task over, and its status changes.
    EXPECT_EQ(s.TaskProtocol.records()[0].Status, TaskHandedToSolver);
    protocol->close();
}

TEST_F(TaskWizardWindowTest, TheVariantPageShowsItsCaptionsPlainAndItsGridFollowsTheVariantKeyRule)
{
    QPointer<TaskWizardWindow> w = enterUpToVariants(QStringLiteral("KEYS01"));
    ASSERT_TRUE(w);
    ASSERT_EQ(w->session().page(), TaskPage::VariantGrid);
    // The cipher's caption carries "<A><B>_<C>", which must not read as markup.
    int ciphers = 0;
    for (QLabel *l : w->currentPage()->findChildren<QLabel *>())
        if (l->text().contains(QStringLiteral("<A><B>_<C>"))) {
            ++ciphers;
            // As rich text, "<A>" and "<B>" would be read as tags and vanish from the label.
            EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->text().toStdString();
        }
    EXPECT_GE(ciphers, 1);

    auto *grid = field<WizardGrid>(w, VariantGridField::Grid);
    ASSERT_TRUE(grid);
    // The page opens with the current cell on the first money column, not on the fixed number.
    EXPECT_EQ(grid->currentIndex(), grid->grid()->index(0, 1));
    const QModelIndex cell = grid->grid()->index(0, 1);
    grid->setCurrentIndex(cell);
    // The cast calls the public edit(index) of QAbstractItemView, which opens the cell's editor.
    static_cast<QAbstractItemView *>(grid)->edit(cell);
    // The open editor is a QLineEdit inside the grid's viewport.
    auto *edit = grid->viewport()->findChild<QLineEdit *>();
    ASSERT_TRUE(edit);
    struct Case { int length; Qt::Key key; QString text; int lengthAfter; };
    // With 12 characters the cell takes no key at all: 11 plus "1" gives 12, 12 plus "1" stays 12,
    // 12 plus Backspace stays 12, and 5 plus Backspace gives 4.
    const Case cases[] = {
        {11, Qt::Key_1, QStringLiteral("1"), 12},
        {12, Qt::Key_1, QStringLiteral("1"), 12},
        {12, Qt::Key_Backspace, QStringLiteral("\b"), 12}, // the variant rule counts Backspace too
        {5, Qt::Key_Backspace, QStringLiteral("\b"), 4},
    };
    for (const Case &c : cases) {
        // Each case starts from a cell of c.length ones with the cursor at its end, so Backspace
        // would remove the last one.
        edit->setText(QString(c.length, QLatin1Char('1')));
        edit->setCursorPosition(c.length);
        QKeyEvent key(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
        QApplication::sendEvent(edit, &key);
        EXPECT_EQ(edit->text().size(), c.lengthAfter) << c.length << " + key " << c.key;
    }
    w->close();
    flush();
}

TEST_F(TaskWizardWindowTest, AFailedHandOverStopsSolveNowAndStartsNoOptimizer)
{
    QPointer<TaskWizardWindow> w = enterUpToVariants(QStringLiteral("NOSOLV"));
    ASSERT_TRUE(w);
    field<WizardGrid>(w, VariantGridField::Grid)->grid()->setCell(0, 1, QStringLiteral("1000"));
    w->nextButton()->click();
    auto *tab = field<WizardGrid>(w, SelectionPageField::Grid);
    ASSERT_TRUE(tab);
    tab->grid()->setCell(0, 4, QStringLiteral("*"));
    tab->grid()->setCell(0, 5, QStringLiteral("0"));
    tab->grid()->setCell(0, 6, QStringLiteral("3"));
    w->nextButton()->click();
    w->nextButton()->click();
    setText(w, TaskTactField::Tact, QStringLiteral("100"));
    w->nextButton()->click();
    ASSERT_EQ(w->session().page(), TaskPage::Summary) << lastMessage().toStdString();
    solveNowChoice(w)->setChecked(true);
    // The solver's folder cannot take the input: a file stands where it should be.
    ASSERT_TRUE(QDir(folder.path(QStringLiteral("Solving"))).removeRecursively());
    folder.write(QStringLiteral("Solving"), QByteArray("not a folder"));
    messages.clear();
    // The request to solve has been answered once its signal reaches this
    // receiver, connected after the frame's handler.
    QStringList solveRequests;
    QObject::connect(w, &TaskWizardWindow::solveNowRequested, [&](const QString &code) { solveRequests << code; });
    w->nextButton()->click();
    // waitUntil returns false on timeout, and the assertion stops the test instead of comparing an
    // empty list.
    ASSERT_TRUE(waitUntil([&] { return !solveRequests.isEmpty(); }));
    EXPECT_EQ(solveRequests, QStringList{QStringLiteral("NOSOLV")});
    flush();
    EXPECT_FALSE(w);
    // The task is still saved and the window still closes; only the hand-over fails.
    EXPECT_TRUE(folder.exists(QStringLiteral("Data/ye_NOSOLV.dat")));
    const AppState &s = appState();
    ASSERT_EQ(s.TaskProtocol.records().size(), 1);
    ASSERT_EQ(messages.size(), 1);
    // The one message starts with text 1261, no optimizer window exists, and the record stays
    // TaskEntered with no result file.
    EXPECT_TRUE(messages[0].text.startsWith(s.text(1261))) << messages[0].text.toStdString();
    EXPECT_FALSE(anyOptimizerWindow());
    EXPECT_EQ(s.TaskProtocol.records()[0].Status, TaskEntered);
    EXPECT_FALSE(folder.exists(QStringLiteral("Data/ye_NOSOLV_out.dat")));
}

// A task name the task file cannot keep is refused at Next with the one
// message, its text selected in the focused field; a Cyrillic name with "№"
// goes on.
TEST_F(TaskWizardWindowTest, ANameTheTaskFileCannotKeepIsRefusedOnItsField)
{
    // No database is written, since this test goes no further than the identity page.
    QPointer<TaskWizardWindow> w = open(1);
    ASSERT_TRUE(w);
    setText(w, TaskIdentityField::Code, QStringLiteral("ABC123"));
    auto *name = field<QLineEdit>(w, TaskIdentityField::Name);
    ASSERT_NE(name, nullptr);
    // The Chinese character cannot be stored in the task file, so Next is refused.
    name->setText(QStringLiteral(u"Flats 中"));
    messages.clear();
    w->nextButton()->click();
    EXPECT_EQ(w->session().page(), TaskPage::Identity);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("The text holds characters that cannot be stored."));
    EXPECT_EQ(w->focusWidget(), name);
    // The refused field gets the focus with all its text selected, so the next typing replaces it.
    EXPECT_EQ(name->selectedText(), name->text());

    // Cyrillic letters and "№" can be stored: Next leaves the page and the task header keeps the
    // name unchanged.
    name->setText(QStringLiteral(u"Квартиры №5"));
    messages.clear();
    w->nextButton()->click();
    EXPECT_NE(w->session().page(), TaskPage::Identity) << lastMessage().toStdString();
    EXPECT_EQ(w->session().task.Header.TaskName, QStringLiteral(u"Квартиры №5"));
    w->close();
}
