// The program's other windows: the frame's, the optimizer's, the views' and
// the statistics'.
#include "frame/ui/aboutwindow.h"
#include "frame/ui/languagewindow.h"
#include "frame/ui/mainwindow.h"
#include "frame/ui/modewindow.h"
#include "frame/ui/shared.h"
#include "frame/ui/taskpickerwindow.h"
#include "frame/ui/windowregistry.h"
#include "kit/ui/gridpanel.h"
#include "solving/ui/optimizerwin.h"
#include "stats/statisticsfile.h"
#include "stats/statisticsviewmodel.h"
#include "stats/ui/builderwindow.h"
#include "stats/ui/criteriawindow.h"
#include "stats/ui/statisticsview.h"
#include "tests/captions/captionwalks.h"
#include "tests/support/solvedtasks.h"
#include "views/ui/solutionwindow.h"
#include "views/ui/taskwindow.h"
#include "views/ui/variantchoice.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

template <class W> W *shownTopLevel()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<W *>(w); t && t->isVisible())
            return t;
    return nullptr;
}

// The window a view lives in: its sub-window of the main window's area.
QWidget *frameOf(QWidget *view)
{
    // Climbs from the view itself through its parents and stops at the first QMdiSubWindow, so the
    // check covers the sub-window's title bar and borders as well as the view.
    for (QWidget *up = view; up; up = up->parentWidget())
        if (qobject_cast<QMdiSubWindow *>(up))
            return up;
    // A view that has no sub-window above it is checked as itself.
    return view;
}

// Closes every sub-window of the main window's area and then flushes. Each loop below calls this
// before the next pass, so that pass's findChild meets only the view it has just opened.
void closeViews(MainWindow *main)
{
    if (auto *mdi = main->findChild<QMdiArea *>())
        mdi->closeAllSubWindows();
    CaptionTest::flush();
}

// The start-up as a new user meets it: the language window, then the mode
// window with each of its twelve modes chosen, then the main window with the
// mode labels of each mode.
void startUpInEveryMode(CaptionTest &t)
{
    // Both shells go into the folder, so the language window can list the English and the Russian
    // entry, and the walk picks the one of its own shell.
    TestFolder &folder = t.programFolder();
    folder.addShell(QStringLiteral("eng"));
    folder.addShell(QStringLiteral("rus"));
    MainWindow *main = t.startMainWindow();
    main->show();
    // Showing the main window on a new folder is expected to bring up the language window. A
    // QPointer holds it because confirming may destroy the window; the pointer then turns null and
    // the delete at the end does nothing.
    QPointer<LanguageWindow> language = shownTopLevel<LanguageWindow>();
    ASSERT_TRUE(language);
    t.check(language, QStringLiteral("language window"));
    // With the "rus" shell the Russian entry is chosen, and with any other shell the English one.
    // If findText finds no such entry it gives -1, and the assertion below then stops the walk.
    const QString title = t.shell == QLatin1String("rus") ? QStringLiteral("Русский") : QStringLiteral("English");
    language->list()->setCurrentIndex(language->list()->findText(title));
    ASSERT_GE(language->list()->currentIndex(), 0);
    // After the choice is confirmed and flushed, the program's language suffix must equal the
    // walk's shell, which shows the choice took hold.
    language->confirm();
    CaptionTest::flush();
    ASSERT_EQ(appState().LanguageSuffix, t.shell);
    // The mode window is expected as the modal window that follows the language window.
    auto *modes = qobject_cast<LocalizationModeWindow *>(CaptionTest::modalWindow());
    ASSERT_NE(modes, nullptr);
    // Modes 1 to 12 are clicked in order, with a check after each. Mode 12 is the last one
    // clicked, so it is the mode that OK confirms.
    for (int mode = 1; mode <= 12; ++mode) {
        modes->radio(mode)->click();
        t.check(modes, QStringLiteral("mode window, mode %1 chosen").arg(mode));
    }
    modes->okButton()->click();
    CaptionTest::flush();
    // Once OK has been clicked, no modal window may remain open.
    ASSERT_EQ(CaptionTest::modalWindow(), nullptr);
    // Each mode is applied directly rather than through the window, and the mode labels are then
    // shown again. The mode's code goes into the description of each check.
    for (int mode = 1; mode <= 12; ++mode) {
        applyLocalizationMode(mode);
        main->showModeLabels();
        t.check(main, QStringLiteral("main window in mode %1 (%2)").arg(mode).arg(appState().ModeCode));
    }
    delete language.data();
}

// The windows of the menus on a program folder with solved tasks.
void frameWindows(CaptionTest &t)
{
    // Each of these walks starts its own main window on a folder of solved tasks, in the walk's
    // shell.
    MainWindow *main = t.startOnSolvedTasks(t.shell.toLatin1().constData());
    ASSERT_NE(main, nullptr);
    main->show();
    t.check(main, QStringLiteral("main window"));
    // The about window is opened once for each page, with the page passed as the mode.
    for (AboutPage page : {AboutPage::System, AboutPage::Developers}) {
        QWidget *about = openWindow(WindowId::About, {.mode = int(page)});
        t.check(about, QStringLiteral("about window %1").arg(int(page)));
        about->close();
        CaptionTest::flush();
    }
    QWidget *protocol = openWindow(WindowId::Protocol);
    t.check(protocol, QStringLiteral("protocol window"));
    protocol->close();
    CaptionTest::flush();
    // The task picker is opened once for each of its four purposes. It is left through its Cancel
    // button rather than closed directly.
    for (TaskPickerPurpose purpose : {TaskPickerPurpose::ViewTask, TaskPickerPurpose::ViewSolution,
                                      TaskPickerPurpose::CorrectTask, TaskPickerPurpose::ViewStatistics}) {
        auto *picker = qobject_cast<TaskPickerWindow *>(openWindow(WindowId::TaskPicker, {.mode = int(purpose)}));
        ASSERT_NE(picker, nullptr);
        t.check(picker, QStringLiteral("task picker %1").arg(int(purpose)));
        picker->cancelButton()->click();
        CaptionTest::flush();
    }
    // This is the same mode window, opened from the menu. Mode 12, the last one clicked, is what
    // OK confirms.
    auto *modes = qobject_cast<LocalizationModeWindow *>(openWindow(WindowId::LocalizationMode));
    ASSERT_NE(modes, nullptr);
    for (int mode = 1; mode <= 12; ++mode) {
        modes->radio(mode)->click();
        t.check(modes, QStringLiteral("mode window from the menu, mode %1 chosen").arg(mode));
    }
    modes->okButton()->click();
    CaptionTest::flush();
}

// The optimization window at each of its stages, for the batch and for one task.
void optimizerStages(CaptionTest &t)
{
    MainWindow *main = t.startOnSolvedTasks(t.shell.toLatin1().constData());
    ASSERT_NE(main, nullptr);
    main->show();
    // The batch pass runs first and the one-task pass second. Only the one-task pass goes through
    // the task-code stage, and it enters FIXT02 there.
    for (bool batch : {true, false}) {
        const QString how = batch ? QStringLiteral("batch") : QStringLiteral("one task");
        auto *w = qobject_cast<OptimizerWindow *>(openWindow(WindowId::Optimizer));
        ASSERT_NE(w, nullptr);
        t.check(w, QStringLiteral("optimizer, mode choice"));
        w->modeRadio(batch)->click();
        w->chooseMode();
        if (!batch) {
            t.check(w, QStringLiteral("optimizer, task code"));
            w->codeEdit()->setText(QStringLiteral("FIXT02"));
            w->takeTaskCode();
        }
        t.check(w, QStringLiteral("optimizer, parameters (%1)").arg(how));
        w->takeParameters();
        // The stage number goes into the description, so a failure names the stage the window had
        // reached.
        t.check(w, QStringLiteral("optimizer, ready (%1), stage %2").arg(how).arg(int(w->stage())));
        w->close();
        CaptionTest::flush();
    }
    // A task with no solver input stops at its message; a task with one runs
    // and shows the lines of its run.
    const QString input = QStringLiteral("ye_FIXT02_in.dat");
    // The solver input of FIXT02 is copied from Data to Solving before the loop. ZZZ999 is given
    // no input.
    t.programFolder().write(QStringLiteral("Solving/") + input, t.programFolder().read(QStringLiteral("Data/") + input));
    for (const char *code : {"ZZZ999", "FIXT02"}) {
        auto *w = qobject_cast<OptimizerWindow *>(openWindow(WindowId::Optimizer));
        ASSERT_NE(w, nullptr);
        w->modeRadio(false)->click();
        w->chooseMode();
        w->codeEdit()->setText(QString::fromLatin1(code));
        w->takeTaskCode();
        // Only a code that reaches the parameters stage is run. The walk waits until the run ends
        // and fails if the wait gives up. A code that stops earlier is checked at whatever stage
        // it stopped.
        if (w->stage() == OptimizerWindow::Stage::Parameters) {
            w->takeParameters();
            ASSERT_TRUE(w->startRun()) << code;
            ASSERT_TRUE(CaptionTest::waitUntil([w] { return !w->isRunning(); }));
            CaptionTest::flush();
        }
        t.check(w, QStringLiteral("optimizer, task %1, stage %2").arg(QString::fromLatin1(code)).arg(int(w->stage())));
        w->close();
        CaptionTest::flush();
    }
}

// The task view of every task type.
void taskViews(CaptionTest &t)
{
    MainWindow *main = t.startOnSolvedTasks(t.shell.toLatin1().constData());
    ASSERT_NE(main, nullptr);
    main->show();
    for (int type = 1; type <= 7; ++type) {
        TaskFixture fx = makeTaskFixture(type);
        // The fixture is saved with a local protocol list, so the program's own task protocol is
        // left as it was.
        QList<TaskProtocolRecord> records;
        ASSERT_EQ(saveTaskFixture(t.programFolder(), fx, records, t.shell), QString());
        // The view is opened on the saved fixture's stem, Data/ye_FIXT0 followed by the type
        // number.
        QWidget *view = openWindow(WindowId::TaskView,
                                   {.fileStem = t.programFolder().path(QStringLiteral("Data/ye_FIXT0%1").arg(type))});
        ASSERT_NE(view, nullptr) << type;
        t.check(frameOf(view), QStringLiteral("task view of type %1").arg(type));
        closeViews(main);
    }
}

// The variant choice and the solution view of each solved task type, every
// variant ticked and only some.
void solutionViews(CaptionTest &t)
{
    MainWindow *main = t.startOnSolvedTasks(t.shell.toLatin1().constData());
    ASSERT_NE(main, nullptr);
    main->show();
    for (int type = 1; type <= 7; ++type) {
        TaskFixture fx = makeTaskFixture(type);
        QList<TaskProtocolRecord> records;
        // Here the fixture is solved, not only saved, so the variant choice has variants to offer.
        ASSERT_EQ(solveTaskFixture(t.programFolder(), fx, records, appState().Shell, t.shell), QString()) << type;
        const QString stem = t.programFolder().path(QStringLiteral("Data/ye_FIXT0%1").arg(type));
        auto *choice = qobject_cast<VariantChoiceWindow *>(openWindow(WindowId::VariantChoice, {.fileStem = stem}));
        ASSERT_NE(choice, nullptr) << type;
        t.check(choice, QStringLiteral("variant choice of type %1, all ticked").arg(type));
        // The choice opens with every variant ticked, so clicking the first box leaves that
        // variant out.
        choice->variantBox(0)->click();
        t.check(choice, QStringLiteral("variant choice of type %1, one left out").arg(type));
        choice->okButton()->click();
        CaptionTest::flush();
        // Confirming the choice is expected to open a solution view inside the main window.
        auto *view = main->findChild<SolutionView *>();
        ASSERT_NE(view, nullptr) << type;
        t.check(frameOf(view), QStringLiteral("solution view of type %1").arg(type));
        closeViews(main);
    }
}

// The statistics builder, the criteria window in each of its branches and the
// statistics view of each criterion; then the view of every class of task.
void statisticsWindows(CaptionTest &t)
{
    MainWindow *main = t.startOnSolvedTasks(t.shell.toLatin1().constData());
    ASSERT_NE(main, nullptr);
    main->show();
    auto *builder = qobject_cast<StatisticsBuilderWindow *>(openWindow(WindowId::StatisticsBuilder));
    ASSERT_NE(builder, nullptr);
    t.check(builder, QStringLiteral("statistics builder"));
    // The first run is given 100000 cycles and must still be running right after Start, so the
    // window is checked in its running state. It is then cancelled, and the walk waits until it
    // has stopped.
    builder->codeEdit()->setText(QStringLiteral("FIXT02"));
    builder->cyclesEdit()->setText(QStringLiteral("100000"));
    builder->startButton()->click();
    ASSERT_TRUE(builder->running());
    t.check(builder, QStringLiteral("statistics builder, running"));
    builder->cancelButton()->click();
    ASSERT_TRUE(CaptionTest::waitUntil([builder] { return !builder->running(); }));
    CaptionTest::flush();
    // A second run of 1000 cycles is waited out, so the builder is checked with its finished
    // statistics.
    builder->cyclesEdit()->setText(QStringLiteral("1000"));
    builder->startButton()->click();
    ASSERT_TRUE(CaptionTest::waitUntil([builder] { return !builder->running(); }));
    CaptionTest::flush();
    t.check(builder, QStringLiteral("statistics builder, built"));
    builder->close();
    CaptionTest::flush();

    const QString stem = t.programFolder().path(QStringLiteral("Data/ye_FIXT02"));
    // Criteria 0 to 3 each get a freshly opened window. Every criterion but 0 is also given a
    // threshold of 1000 and the fourth risk button.
    for (int criterion = 0; criterion <= 3; ++criterion) {
        auto *c = qobject_cast<CriteriaWindow *>(openWindow(WindowId::CriteriaChoice, {.fileStem = stem}));
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->offersCriteria());
        c->criterionButton(criterion)->click();
        t.check(c, QStringLiteral("criteria window, criterion %1").arg(criterion));
        if (criterion != 0) {
            c->thresholdEdit()->setText(QStringLiteral("1000"));
            c->riskButton(3)->click();
        }
        c->allBox()->click();
        t.check(c, QStringLiteral("criteria window, criterion %1, all toggled").arg(criterion));
        // Whatever the "all" toggle left behind, the first probability is ticked before OK.
        if (!c->probabilityBox(0)->isChecked())
            c->probabilityBox(0)->click();
        c->okButton()->click();
        CaptionTest::flush();
        auto *view = main->findChild<StatisticsView *>();
        ASSERT_NE(view, nullptr) << criterion;
        t.check(frameOf(view), QStringLiteral("statistics view, criterion %1").arg(criterion));
        closeViews(main);
    }

    // A task of another class: the criteria window offers the probabilities only.
    {
        // A copy of the type 3 fixture, with its code changed to PIECE3, is saved so that its own
        // statistics file can sit beside it.
        TaskFixture fx = makeTaskFixture(3);
        fx.Task.Header.TaskCode = QStringLiteral("PIECE3");
        QList<TaskProtocolRecord> records;
        ASSERT_EQ(saveTaskFixture(t.programFolder(), fx, records, t.shell), QString());
        // The statistics file is built by hand with 100 cycles and two variants. Each variant has
        // an empty quantile entry, so the two lists stay the same length.
        StatisticsFile f;
        f.Header.SimulationCycles = 100;
        for (int v = 1; v <= 2; ++v) {
            VariantStatistics s;
            s.VariantNo = v;
            f.Variants << s;
            f.Quantiles << RiskQuantiles{};
        }
        t.programFolder().write(QStringLiteral("Data/ye_PIECE3_stat.dat"), encodeStatisticsFile(f));
        auto *c = qobject_cast<CriteriaWindow *>(
            openWindow(WindowId::CriteriaChoice, {.fileStem = t.programFolder().path(QStringLiteral("Data/ye_PIECE3"))}));
        ASSERT_NE(c, nullptr);
        // The assertion here requires that the window offers no criteria for this task.
        ASSERT_FALSE(c->offersCriteria());
        t.check(c, QStringLiteral("criteria window of a task without criteria"));
        c->close();
        CaptionTest::flush();
    }

    // The view of each class of task.
    struct ClassCase {
        const char *name;
        int fixture;
        std::function<void(TaskHeader &)> adjust;
    };
    // Each class is made from a fixture's header, with its sale, exploitation, sale-term and
    // payback fields set as the class needs.
    const ClassCase classes[] = {
        {"risk variation", 2, [](TaskHeader &) {}},
        {"delayed start", 3, [](TaskHeader &h) { h.SaleMode = 0; h.ExploitationVariant = 2; }},
        {"limited sale term", 4, [](TaskHeader &h) { h.SaleMode = 0; h.ExploitationVariant = 0; h.SaleTermAccounting = 1; h.PaybackVariant = 0; }},
        {"payback condition", 4, [](TaskHeader &h) { h.SaleMode = 0; h.ExploitationVariant = 0; h.PaybackVariant = 1; }},
        {"no class", 1, [](TaskHeader &h) { h.SaleMode = 0; h.ExploitationVariant = 0; h.SaleTermAccounting = 0; h.PaybackVariant = 0; }},
    };
    for (const ClassCase &k : classes) {
        // Only the fixture's header is used. The view is built directly from it and from
        // statistics made here (three variants, money unit RUB, 100 cycles), with no file on disk.
        TaskHeader h = makeTaskFixture(k.fixture).Task.Header;
        k.adjust(h);
        StatisticsFile f;
        f.Header.MoneyUnit = QStringLiteral("RUB");
        f.Header.SimulationCycles = 100;
        for (int v = 1; v <= 3; ++v) {
            VariantStatistics s;
            s.VariantNo = v;
            f.Variants << s;
            f.Quantiles << RiskQuantiles{};
        }
        auto *view = new StatisticsView(appState(), buildStatisticsView(h, f, StatisticsCriteria{}, appState().Shell,
                                                                        appState().DecimalSeparator));
        // The view is shown at a fixed 1008 by 685, so every class is checked at the same window
        // size.
        showAsView(view, QSize(1008, 685));
        t.check(frameOf(view), QStringLiteral("statistics view of class %1").arg(QString::fromLatin1(k.name)));
        closeViews(main);
    }
}

} // namespace

// These are six walks whose names become the test names. The table of walks runs each of them once
// in the English shell and once in the Russian shell.
QList<CaptionWalk> windowWalks()
{
    return {
        {"StartUpInEveryMode", [](CaptionTest &t) { startUpInEveryMode(t); }},
        {"FrameWindows", [](CaptionTest &t) { frameWindows(t); }},
        {"OptimizerStages", [](CaptionTest &t) { optimizerStages(t); }},
        {"TaskViews", [](CaptionTest &t) { taskViews(t); }},
        {"SolutionViews", [](CaptionTest &t) { solutionViews(t); }},
        {"StatisticsWindows", [](CaptionTest &t) { statisticsWindows(t); }},
    };
}
