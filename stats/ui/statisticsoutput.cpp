/*
 * Print and export commands that take any widget and do nothing unless it is a StatisticsView;
 * otherwise the view's model is laid out for printing or built into a workbook, and both outputs
 * are named by statisticsOutputName.
 */
#include "stats/ui/statisticsoutput.h"

#include "frame/ui/shared.h"
#include "kit/ui/printjob.h"
#include "stats/statisticsoutput.h"
#include "stats/ui/statisticsview.h"
#include "views/ui/viewoutput.h"

void printStatisticsView(QWidget *view)
{
    const auto *v = qobject_cast<StatisticsView *>(view);
    if (!v)
        return;
    const StatisticsViewModel &m = v->model();
    const ShellTables &shell = appState().Shell;
    printFromView(view, [&](const PrintMeasure &measure, int w, int h) {
        return layoutStatisticsPrintout(m, shell, measure, w, h);
    }, statisticsOutputName(m, shell));
}

void exportStatisticsView(QWidget *view)
{
    const auto *v = qobject_cast<StatisticsView *>(view);
    if (!v)
        return;
    const AppState &st = appState();
    exportWorkbookFromView(view, buildStatisticsWorkbook(v->model(), st.Shell, st.decimalSeparator()),
                           statisticsOutputName(v->model(), st.Shell));
}
