// The main menu as a user works it: every command opens its window, which
// blocks the rest of the program until it closes, however it closes, and
// does the command's work; print and export follow the active view's kind.
#include "dbsi/ui/databasepicker.h"
#include "dbsi/ui/databasewizard.h"
#include "frame/ui/aboutwindow.h"
#include "frame/ui/mainwindow.h"
#include "frame/ui/menuhooks.h"
#include "frame/ui/modewindow.h"
#include "frame/ui/outputview.h"
#include "frame/ui/shared.h"
#include "frame/ui/taskpickerwindow.h"
#include "frame/ui/windowregistry.h"
#include "solving/ui/optimizerwin.h"
#include "solving/ui/protocolwin.h"
#include "tests/support/databasewizardcontrols.h"
#include "tests/support/dbsifixtures.h"
#include "tests/support/windowtest.h"

#include <QAccessible>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

namespace {

using enum MainWindow::MenuCommand;

// The program's main window with its windows plugged in, on a program folder
// with the English shell, mode 12 from the configuration and one database.
class MenuWindows : public WindowTest {
protected:
    // Null until SetUp assigns it from startInMode, so it is only valid after WindowTest::SetUp
    // has run.
    MainWindow *main = nullptr;

    void SetUp() override
    {
        // The base SetUp runs first because the database is written into its folder and the later
        // clear works on its message list.
        WindowTest::SetUp();
        // The one database goes on disk before start-up so that the start-up finds it; its code
        // "001" is the one the deletion check later looks for in the file name.
        dbsifix::writeDatabase(folder.dir(), QStringLiteral("eng"), dbsifix::database(1, 3, 1, 12, QStringLiteral("001")));
        main = startInMode("5");
        // Rebuilt after start-up so that the database menu reflects the database written above.
        main->refreshDatabaseMenu();
        // Drops whatever start-up reported, so a test's message checks see only the messages
        // caused by its own commands.
        messages.clear();
    }
    // Triggers the command and returns the window that now blocks the program.
    QWidget *run(MainWindow::MenuCommand c)
    {
        // The action is enabled by force because a disabled QAction does not emit triggered;
        // without this, run would reach no window for commands the menu keeps disabled.
        QAction *command = main->action(c);
        command->setEnabled(true);
        command->trigger();
        // Null when the command opened nothing modal, which the callers assert against.
        return modalWindow();
    }
    static void pressEscape(QWidget *w)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Qt delivers key presses to the focused child, so Escape goes there; the window itself
        // takes the key only when nothing inside it has focus.
        QApplication::sendEvent(w->focusWidget() ? w->focusWidget() : w, &press);
    }
};

} // namespace

TEST_F(MenuWindows, TaskPickersListForTheirCommandAndCarryItsCaption)
{
    // Each row pairs a command with the shell text number its picker's title must show.
    const struct {
        MainWindow::MenuCommand command;
        int caption;
    } rows[] = {{EditTask, 858}, {ViewTask, 857}, {ViewSolution, 859}, {ViewStatistics, 860}};
    for (const auto &r : rows) {
        auto *picker = qobject_cast<TaskPickerWindow *>(run(r.command));
        ASSERT_NE(picker, nullptr) << r.caption;
        EXPECT_EQ(picker->windowTitle(), appState().text(r.caption));
        // Cancel and the flush that follows must leave nothing modal, or the next row's run would
        // return the old picker.
        picker->cancelButton()->click();
        flush();
        EXPECT_EQ(modalWindow(), nullptr) << r.caption;
    }
}

TEST_F(MenuWindows, DatabaseCommandsOpenTheWizardOrThePickerForTheirWork)
{
    auto *wizard = qobject_cast<DatabaseWizard *>(run(NewDatabase));
    ASSERT_NE(wizard, nullptr);
    // The New database wizard keeps the code editable; the View case below expects the same entry
    // disabled.
    EXPECT_TRUE(wizardcontrols::entry(wizard, DatabaseWizardField::Code)->isEnabled());
    wizard->close();
    flush();

    // The import command's wizard shows the import panel on its parameters page.
    wizard = qobject_cast<DatabaseWizard *>(run(ImportDatabase));
    ASSERT_NE(wizard, nullptr);
    // Code and name are filled because Next only moves on once the identity page is complete; if
    // it stays on step 1, the assertion prints the last message shown.
    wizardcontrols::entry(wizard, DatabaseWizardField::Code)->setText(QStringLiteral("002"));
    wizardcontrols::entry(wizard, DatabaseWizardField::Name)->setText(QStringLiteral("Imported"));
    wizard->nextButton()->click();
    ASSERT_EQ(wizard->currentStep(), 2) << lastMessage().toStdString();
    EXPECT_TRUE(wizardcontrols::importPanel(wizard, ParametersPage::Import::Database)->isVisible());
    wizard->close();
    flush();

    // Viewing opens the stored database in the wizard with its identity fixed.
    auto *picker = qobject_cast<DatabasePicker *>(run(ViewDatabase));
    ASSERT_NE(picker, nullptr);
    // OK hides the picker and opens the wizard, so modalWindow now returns the wizard, not the
    // picker.
    picker->okButton()->click();
    wizard = qobject_cast<DatabaseWizard *>(modalWindow());
    ASSERT_NE(wizard, nullptr);
    // Guards the [0] index below and ties the wizard's name to the single stored entry.
    ASSERT_EQ(appState().DbsiList.entries().size(), 1);
    EXPECT_EQ(wizardcontrols::entry(wizard, DatabaseWizardField::Name)->text(), appState().DbsiList.entries()[0].Name);
    EXPECT_FALSE(wizardcontrols::entry(wizard, DatabaseWizardField::Code)->isEnabled());
    wizard->close();
    flush();
    EXPECT_EQ(modalWindow(), nullptr);

    // Export writes the workbooks; deletion asks and deletes.
    picker = qobject_cast<DatabasePicker *>(run(ExportDatabase));
    ASSERT_NE(picker, nullptr);
    picker->okButton()->click();
    flush();
    // Any workbook in the Export folder counts; the test does not fix the file name.
    EXPECT_FALSE(QDir(folder.path(QStringLiteral("Export"))).entryList({QStringLiteral("*.xlsx")}).isEmpty());
    picker = qobject_cast<DatabasePicker *>(run(DeleteDatabase));
    ASSERT_NE(picker, nullptr);
    picker->okButton()->click();
    flush();
    ASSERT_FALSE(messages.isEmpty());
    // The deletion must have gone through a confirmation message before the file disappears.
    EXPECT_EQ(messages.last().kind, MessageRecord::Confirmation);
    EXPECT_FALSE(folder.exists(QStringLiteral("Dbsi/11_001_dbsi_eng.dat")));
    EXPECT_EQ(modalWindow(), nullptr);
}

TEST_F(MenuWindows, AboutProtocolModeAndOptimizationWindows)
{
    auto *about = qobject_cast<AboutWindow *>(run(AboutSystem));
    ASSERT_NE(about, nullptr);
    // The About titles are the shell text with a leading space.
    EXPECT_EQ(about->windowTitle(), QLatin1Char(' ') + appState().text(525));
    about->close();
    about = qobject_cast<AboutWindow *>(run(AboutDevelopers));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), QLatin1Char(' ') + appState().text(523));
    about->close();
    flush();

    QWidget *w = run(Protocol);
    EXPECT_NE(qobject_cast<ProtocolWindow *>(w), nullptr);
    w->close();
    flush();

    auto *mode = qobject_cast<LocalizationModeWindow *>(run(LocalizationMode));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(appState().LocalizationMode, 12);
    // The mode window refuses close, so it stays the modal window until its OK button is clicked.
    mode->close(); // OK is the only way out
    EXPECT_EQ(modalWindow(), mode);
    mode->okButton()->click();
    flush();

    // Opened from the menu the optimization window waits for the user.
    auto *optimizer = qobject_cast<OptimizerWindow *>(run(Optimize));
    ASSERT_NE(optimizer, nullptr);
    // From the menu, the optimizer stops at the mode choice instead of starting work.
    EXPECT_EQ(optimizer->stage(), OptimizerWindow::Stage::ModeChoice);
    optimizer->close();
    flush();
    EXPECT_EQ(modalWindow(), nullptr);
}

// Escape, Cancel and the title bar's close button each give the main window
// back: its menu opens windows again.
TEST_F(MenuWindows, EveryWayOfClosingTheWizardAndThePickerFreesTheMainWindow)
{
    enum Way { Escape, Cancel, TitleBar };
    for (MainWindow::MenuCommand command :
         {NewDatabase, ImportDatabase, EditDatabase, ViewDatabase, ExportDatabase, DeleteDatabase})
        for (Way way : {Escape, Cancel, TitleBar}) {
            // Names the failing case, for example the command's caption followed by " way 2" for
            // the title bar.
            const QString what = main->action(command)->text() + QStringLiteral(" way %1").arg(int(way));
            // A QPointer, so the check below can tell whether the window deleted itself instead of
            // leaving a dangling pointer.
            QPointer<QWidget> w = run(command);
            ASSERT_TRUE(w) << qPrintable(what);
            switch (way) {
            case Escape:
                pressEscape(w);
                break;
            case Cancel:
                // The wizard and the picker name their cancel buttons differently, so the cast
                // chooses which one to click.
                if (auto *wizard = qobject_cast<DatabaseWizard *>(w))
                    wizard->closeButton()->click();
                else
                    qobject_cast<DatabasePicker *>(w)->cancelButton()->click();
                break;
            case TitleBar: {
                QCloseEvent e;
                // A close event sent this way mirrors the title bar button; sendEvent does not
                // hide the window, so the test hides it when the event is accepted, as the window
                // system would.
                QApplication::sendEvent(w, &e);
                if (e.isAccepted())
                    w->hide();
                break;
            }
            }
            // Lets deferred deletions run before the window and the modal state are checked.
            flush();
            EXPECT_EQ(modalWindow(), nullptr) << qPrintable(what);
            EXPECT_TRUE(w.isNull()) << qPrintable(what) << ": the window frees itself";
            // The menu works again.
            auto *about = qobject_cast<AboutWindow *>(run(AboutSystem));
            ASSERT_NE(about, nullptr) << qPrintable(what);
            about->close();
            flush();
        }
    // A wizard opened through the picker takes the hidden picker with it on Escape.
    for (MainWindow::MenuCommand command : {EditDatabase, ViewDatabase}) {
        QPointer<QWidget> picker = run(command);
        ASSERT_TRUE(picker);
        // OK hides the picker behind the wizard, so both pointers are checked after Escape.
        qobject_cast<DatabasePicker *>(picker.data())->okButton()->click();
        QPointer<QWidget> wizard = modalWindow();
        ASSERT_NE(qobject_cast<DatabaseWizard *>(wizard), nullptr);
        pressEscape(wizard);
        flush();
        EXPECT_TRUE(wizard.isNull());
        EXPECT_TRUE(picker.isNull());
        EXPECT_EQ(modalWindow(), nullptr);
    }
}

TEST_F(MenuWindows, TheMainWindowWaitsForTheWindowThatBlocksIt)
{
    QPointer<QWidget> w = run(AboutSystem);
    ASSERT_TRUE(w);
    QCloseEvent e;
    // While About blocks the program, the main window ignores its own close; once About is gone,
    // the same event is accepted.
    QApplication::sendEvent(main, &e);
    EXPECT_FALSE(e.isAccepted());
    w->close();
    flush();
    QCloseEvent again;
    QApplication::sendEvent(main, &again);
    EXPECT_TRUE(again.isAccepted());
}

namespace {
// The views' stand-ins: output views of each kind that log what they were asked.
class LoggingView : public OutputView {
public:
    // m_log is a reference, so the list passed in must outlive the view; the test closes every
    // view before its list goes out of scope.
    LoggingView(ViewKind kind, QStringList &log) : OutputView(kind), m_log(log) {}
    void print() override { m_log << name() + QStringLiteral(" print"); }
    void exportWorkbook() override { m_log << name() + QStringLiteral(" export"); }

private:
    QString name() const
    {
        // Indexed by the enum value, which assumes Task, Solution and Statistics are 0, 1 and 2 in
        // that order.
        const char *const kindName[] = {"task", "solution", "statistics"};
        return QString::fromLatin1(kindName[int(viewKind())]);
    }
    QStringList &m_log;
};
} // namespace

TEST_F(MenuWindows, PrintExportAndTheirEnablingFollowTheActiveViewsKind)
{
    QStringList runs;
    struct Row {
        const char *what;
        std::optional<ViewKind> kind; // none: a window that is not an output view
        bool open;
        bool outputEnabled, statisticsEnabled;
        QStringList run; // by exportView, printView, exportStatistics, printStatistics in that order
    };
    // For the task view the four triggers log only "task export" and "task print": the statistics
    // commands find no statistics view, and the reverse holds for the statistics row.
    const Row rows[] = {
        {"no view", std::nullopt, false, false, false, {}},
        {"another window", std::nullopt, true, false, false, {}},
        {"task view", ViewKind::Task, true, true, false, {"task export", "task print"}},
        {"solution view", ViewKind::Solution, true, true, false, {"solution export", "solution print"}},
        {"statistics view", ViewKind::Statistics, true, false, true, {"statistics export", "statistics print"}},
    };
    for (const Row &r : rows) {
        // Each row starts with no active subwindow; WA_DeleteOnClose below makes the closed views
        // free themselves.
        mdiArea()->closeAllSubWindows();
        flush();
        if (r.open) {
            QWidget *content = r.kind ? static_cast<QWidget *>(new LoggingView(*r.kind, runs))
                                      : static_cast<QWidget *>(new QLabel(QStringLiteral("not a view")));
            QMdiSubWindow *sub = mdiArea()->addSubWindow(content);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->show();
            mdiArea()->setActiveSubWindow(sub);
        }
        // Enabling is recomputed from the subwindow that is now active.
        main->updateOutputMenu();
        main->updateStatisticsMenu();
        for (MainWindow::MenuCommand c : {ExportView, PrintView})
            EXPECT_EQ(main->action(c)->isEnabled(), r.outputEnabled) << r.what;
        for (MainWindow::MenuCommand c : {ExportStatistics, PrintStatistics})
            EXPECT_EQ(main->action(c)->isEnabled(), r.statisticsEnabled) << r.what;
        // The commands test the active view's kind again when they run.
        runs.clear();
        for (MainWindow::MenuCommand c : {ExportView, PrintView, ExportStatistics, PrintStatistics}) {
            // Forced on so each command reaches its handler, which must check the view's kind
            // itself.
            main->action(c)->setEnabled(true);
            main->action(c)->trigger();
        }
        EXPECT_EQ(runs, r.run) << r.what;
    }
    // Frees the LoggingViews while runs, which they write to, still exists.
    mdiArea()->closeAllSubWindows();
}

namespace {
// Every name an assistive tool reads in the tree under iface.
void collectNames(QAccessibleInterface *iface, QStringList &names, int depth = 0)
{
    // A null child ends that branch; the depth cap of 12 bounds the recursion, and names deeper
    // than that are not collected.
    if (!iface || depth > 12)
        return;
    names << iface->text(QAccessible::Name);
    for (int i = 0; i < iface->childCount(); ++i)
        collectNames(iface->child(i), names, depth + 1);
}

} // namespace

TEST_F(MenuWindows, ModeLinesAreReachableAndWindowsPresentThemselvesAsDialogs)
{
    QStringList names;
    collectNames(QAccessible::queryAccessibleInterface(main), names);
    const AppState &s = appState();
    // The labels carry a trailing colon and sit next to the mode's code and text.
    for (const QString &line : {s.text(783) + QStringLiteral(":"), s.ModeCode, s.text(771) + QStringLiteral(":"), s.ModeText})
        EXPECT_TRUE(names.contains(line)) << line.toStdString();
    for (MainWindow::MenuCommand c : {EditTask, Protocol, LocalizationMode, Optimize, NewDatabase, ImportDatabase,
                                      EditDatabase, NewTask, CreateStatistics, AboutSystem}) {
        QAction *command = main->action(c);
        QWidget *w = run(c);
        ASSERT_NE(w, nullptr) << command->text().toStdString();
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(iface, nullptr);
        // Each command's window must present itself as a dialog to assistive tools.
        EXPECT_EQ(iface->role(), QAccessible::Dialog) << command->text().toStdString();
        expectNamedEntries(w, command->text());
        // The mode window closes only through OK, so close() would leave it blocking the next
        // command.
        if (auto *mode = qobject_cast<LocalizationModeWindow *>(w))
            mode->okButton()->click();
        else
            w->close();
        flush();
    }
}
