#include "views/ui/viewoutput.h"

#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "kit/ui/openworkbook.h"
#include "kit/ui/printjob.h"
#include "views/solutionoutput.h"
#include "views/taskoutput.h"
#include "views/ui/solutionwindow.h"
#include "views/ui/taskwindow.h"

void exportWorkbookFromView(QWidget *view, const Workbook &workbook, const QString &name)
{
    const AppState &st = appState();
    const Result<QString> written = writeExportWorkbook(workbook, st.ProgramDir, name);
    if (!written) {
        showError(view, st.text(643) + QStringLiteral("..."));
        return;
    }
    showExportedWorkbook(*written);
}

void printSolutionView(QWidget *view)
{
    const auto *v = qobject_cast<SolutionView *>(view);
    if (!v)
        return;
    const SolutionViewModel &m = v->model();
    const ShellTables &shell = appState().Shell;
    printFromView(view, [&](const PrintMeasure &measure, int w, int h) {
        return layoutSolutionPrintout(m, shell, measure, w, h);
    }, solutionOutputName(m, shell));
}

void exportSolutionView(QWidget *view)
{
    const auto *v = qobject_cast<SolutionView *>(view);
    if (!v)
        return;
    const AppState &st = appState();
    exportWorkbookFromView(view, buildSolutionWorkbook(v->model(), st.Shell, st.decimalSeparator()),
                           solutionOutputName(v->model(), st.Shell));
}

void printTaskView(QWidget *view)
{
    const auto *v = qobject_cast<TaskView *>(view);
    if (!v)
        return;
    const TaskViewModel &m = v->model();
    const ShellTables &shell = appState().Shell;
    printFromView(view, [&](const PrintMeasure &measure, int w, int h) {
        return layoutTaskPrintout(m, shell, measure, w, h);
    }, taskOutputName(m, shell));
}

void exportTaskView(QWidget *view)
{
    const auto *v = qobject_cast<TaskView *>(view);
    if (!v)
        return;
    const AppState &st = appState();
    exportWorkbookFromView(view, buildTaskWorkbook(v->model(), st.Shell, st.decimalSeparator()),
                           taskOutputName(v->model(), st.Shell));
}
