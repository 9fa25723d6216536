#pragma once
// StatisticsView: the read-only window of a task's Monte Carlo statistics
// inside the main window: the parameter list over the ten-column table with
// its title strip. It shows a StatisticsViewModel, which it prints and exports
// for the statistics menu.

#include "frame/ui/outputview.h"
#include "stats/statisticsviewmodel.h"
#include "kit/viewgrid.h"

struct ProgramContext;
class GridPanel;
class QTableWidget;

class StatisticsView : public OutputView {
    Q_OBJECT
public:
    // The view of the model, printed and exported in the program's context.
    StatisticsView(const ProgramContext &context, StatisticsViewModel model, QWidget *parent = nullptr);

    const StatisticsViewModel &model() const { return m_model; }
    void print() override;
    void exportWorkbook() override;
    const ProgramContext &context() const { return m_context; }
    QTableWidget *parameterList() const { return m_parameters; }
    GridPanel *tablePanel() const { return m_table; }

private:
    void fitThresholdColumn();

    const ProgramContext &m_context;
    StatisticsViewModel m_model;
    QTableWidget *m_parameters = nullptr;
    GridPanel *m_table = nullptr;
};

// Loads the task's header and statistics file (its stem,
// "<ProgramDir>/Data/ye_<code>") in the program's context and shows the view
// inside the main window with the criteria given. A file that fails its
// checks: the error is shown and no view opens (nullptr).
StatisticsView *openStatisticsView(const ProgramContext &context, const QString &taskStem,
                                   const StatisticsCriteria &criteria);

// The model's table as the title strip and grid of the views show it.
ViewGrid statisticsGrid(const StatisticsViewModel &model);
