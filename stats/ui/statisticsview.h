#pragma once
// StatisticsView: the read-only window of a task's Monte Carlo statistics
// inside the main window: the parameter list over the ten-column table with
// its title strip. It shows a StatisticsViewModel, which it prints and exports
// for the statistics menu.

#include "frame/ui/outputview.h"
#include "stats/statisticsviewmodel.h"
#include "views/viewmodel.h"

class GridPanel;
class QTableWidget;

class StatisticsView : public OutputView {
    Q_OBJECT
public:
    explicit StatisticsView(StatisticsViewModel model, QWidget *parent = nullptr);

    // Loads the task's header and statistics file (its stem,
    // "<ProgramDir>/Data/ye_<code>") and shows the view inside the main
    // window with the criteria given. A file that fails its checks: the
    // error is shown and no view opens (nullptr).
    static StatisticsView *open(const QString &taskStem, const StatisticsCriteria &criteria);

    const StatisticsViewModel &model() const { return m_model; }
    void print() override;
    void exportWorkbook() override;
    QTableWidget *parameterList() const { return m_parameters; }
    GridPanel *tablePanel() const { return m_table; }

private:
    void fitThresholdColumn();

    StatisticsViewModel m_model;
    QTableWidget *m_parameters = nullptr;
    GridPanel *m_table = nullptr;
};

// The model's table as the title strip and grid of the views show it.
ViewGrid statisticsGrid(const StatisticsViewModel &model);
