// Printing and exporting as a user does it, under the Russian shell and with
// no printer set up: the main menu's print and export commands on the active
// task, solution and statistics view give a PDF in "Print" and a workbook in
// "Export", each under a new name, their paths in the status bar.

#include "frame/ui/mainwindow.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "kit/ui/printjob.h"
#include "kit/workbookreader.h"
#include "stats/statisticsbuilder.h"
#include "stats/statisticsoutput.h"
#include "stats/ui/statisticsview.h"
#include "tests/support/solvedtasks.h"
#include "tests/support/windowtest.h"
#include "tests/views/pdfchecks.h"
#include "views/solutionoutput.h"
#include "views/taskoutput.h"
#include "views/ui/solutionwindow.h"
#include "views/ui/taskwindow.h"

#include <QAction>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

namespace {

// Starts the main window on solved tasks under the Russian shell; each command is checked by the
// files it adds to Print or Export.
class OutputRoad : public WindowTest {
protected:
    MainWindow *main = nullptr;

    void SetUp() override
    {
        WindowTest::SetUp();
        main = startOnSolvedTasks("rus");
        ASSERT_NE(main, nullptr);
    }
    // E.g. type 3 gives Data/ye_FIXT03, the stem the views open.
    QString stem(int type) const { return folder.path(QStringLiteral("Data/ye_FIXT0%1").arg(type)); }
    QStringList files(const char *sub) const
    {
        // Names only, sorted, so listings taken before and after a command can be compared.
        return QDir(folder.path(QString::fromLatin1(sub))).entryList(QDir::Files, QDir::Name);
    }

    // Prints the active view through the menu; returns the new PDF's path.
    QString printActive(bool statistics)
    {
        flush(); // the status bar names the files of one command
        // The new file is found as the difference of the listings taken before and after the
        // command.
        const QStringList before = files("Print");
        if (statistics) {
            // The menu's enabled state is refreshed from the active view before the action is
            // checked and triggered.
            main->updateStatisticsMenu();
            EXPECT_TRUE(main->menu().printStatisticsAction->isEnabled());
            main->menu().printStatisticsAction->trigger();
        } else {
            main->updateOutputMenu();
            EXPECT_TRUE(main->menu().printViewAction->isEnabled());
            main->menu().printViewAction->trigger();
        }
        QStringList added = files("Print");
        for (const QString &f : before)
            added.removeAll(f);
        // Exactly one new file; otherwise an empty path is returned and the caller's empty-path
        // check fails.
        EXPECT_EQ(added.size(), 1) << lastMessage().toStdString();
        if (added.size() != 1)
            return {};
        const QString path = folder.path(QStringLiteral("Print/") + added.first());
        // The status bar shows the new path with native separators.
        EXPECT_EQ(main->statusBar()->currentMessage(), QDir::toNativeSeparators(path));
        return path;
    }
    // Finds the new workbook the same way as printActive, without a status bar check.
    QString exportActive(bool statistics)
    {
        const QStringList before = files("Export");
        (statistics ? main->menu().exportStatisticsAction : main->menu().exportViewAction)->trigger();
        QStringList added = files("Export");
        for (const QString &f : before)
            added.removeAll(f);
        EXPECT_EQ(added.size(), 1) << lastMessage().toStdString();
        return added.size() == 1 ? folder.path(QStringLiteral("Export/") + added.first()) : QString();
    }
};

} // namespace

TEST_F(OutputRoad, EveryViewPrintsToAPdfAndExportsAWorkbook)
{
    const ShellTables &shell = appState().Shell;
    const FontMeasure measure;
    // The print area is measured once and fed to each layout so the expected page counts match the
    // PDFs.
    const QSize area = pdfPrintArea();

    TaskView *task = openTaskView(appState(), stem(3));
    ASSERT_NE(task, nullptr) << lastMessage().toStdString();
    const QString taskPdf = printActive(false);
    ASSERT_FALSE(taskPdf.isEmpty());
    // Each PDF is expected to carry the view's title text followed by the task name, the first
    // parameter's key, and the page count its layout gives.
    expectPdf(taskPdf, shell.text(108) + QStringLiteral(" \"Fixture task 3\""), task->model().parameters[0].key,
              layoutTaskPrintout(task->model(), shell, measure, area.width(), area.height()).pageCount);
    EXPECT_NE(printActive(false), taskPdf); // printed again: a new file, the first one stays
    const QString taskBook = exportActive(false);
    WorkbookReader reader(appState().decimalSeparator());
    ASSERT_TRUE(reader.open(taskBook).ok());
    // The task workbook has four sheets; the solution and statistics workbooks have two.
    EXPECT_EQ(reader.sheetCount(), 4);

    SolutionView *solution = openSolutionView(appState(), stem(2), QList<bool>(16, true));
    ASSERT_NE(solution, nullptr) << lastMessage().toStdString();
    const QString solutionPdf = printActive(false);
    ASSERT_FALSE(solutionPdf.isEmpty());
    expectPdf(solutionPdf, shell.text(784) + QStringLiteral(" \"Fixture task 2\""),
              solution->model().parameters[0].key,
              layoutSolutionPrintout(solution->model(), shell, measure, area.width(), area.height()).pageCount);
    ASSERT_TRUE(reader.open(exportActive(false)).ok());
    EXPECT_EQ(reader.sheetCount(), 2);

    StatisticsRequest request;
    request.ProgramDir = folder.dir();
    request.LanguageSuffix = QStringLiteral("rus");
    request.TaskCode = QStringLiteral("FIXT02");
    request.Cycles = 200;
    // The statistics of FIXT02 are computed before the view that shows them is opened.
    ASSERT_TRUE(runStatistics(request, 1, shell).ok());
    StatisticsView *stats = openStatisticsView(appState(), stem(2), StatisticsCriteria());
    ASSERT_NE(stats, nullptr) << lastMessage().toStdString();
    const QString statsPdf = printActive(true);
    ASSERT_FALSE(statsPdf.isEmpty());
    expectPdf(statsPdf, shell.text(879) + QStringLiteral(" \"Fixture task 2\""), stats->model().Parameters[0].Key,
              layoutStatisticsPrintout(stats->model(), shell, measure, area.width(), area.height()).pageCount);
    ASSERT_TRUE(reader.open(exportActive(true)).ok());
    EXPECT_EQ(reader.sheetCount(), 2);
    // No message was recorded at any step of the test.
    EXPECT_TRUE(messages.isEmpty()) << lastMessage().toStdString();
}
