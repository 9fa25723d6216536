#pragma once
// What the statistics view shows, built once from the task's header, its
// statistics file and the criteria chosen in the criteria window: the caption,
// the parameter rows, the ten column titles with their widths and collapsed
// columns, and the grid rows with the thin rows between the variants and
// around the best variant. The view window, the statistics printout and the
// statistics export all work from this model, never from the widgets.
//
// Typical use:
//   auto model = loadStatisticsView(taskStem, criteria, shell, separator);
//   if (!model) showError(model.message());
//   for (const StatisticsParameterRow &p : model->Parameters) ... p.Key, p.Value
//   for (int c = 0; c < kStatisticsColumns; ++c) ... model->Columns[c].Title, .Collapsed
//   for (const StatisticsGridRow &row : model->Rows) ... row.Thin, row.Cells[c]

#include "frame/result.h"
#include "frame/shelltexts.h"
#include "stats/statisticsbuilder.h"
#include "stats/statisticsfile.h"
#include "task/taskfile.h"

#include <QChar>
#include <QList>
#include <QString>
#include <array>

inline constexpr int kStatisticsColumns = 10;

// The settings of the criteria window, handed to the view by value.
struct StatisticsCriteria {
    qint32 Criterion = 0;    // 0 none; 1, 2, 3 (risk-variation tasks only)
    double Threshold = 0;    // the criterion's threshold; 0 without a criterion
    qint32 RiskLevel = 2;    // 1..5: the risk probability RiskLevel / 10 the criteria read
    std::array<bool, kRiskQuantileCount> ShowProbability{true, true, true, true, true,
                                                         true, true, true, true, true};
};

struct StatisticsParameterRow {
    QString Key;
    QString Value;
    bool Text = false; // a code, a name or a unit: exported as a text whatever it looks like
};

struct StatisticsColumn {
    QString Title;          // unhyphenated; empty when collapsed
    QString MovedTitle;     // the title once the user moved the column's splitter; empty: Title stays
    int LabelWidth = 0;     // the title label's width (and its minimum width); 1 when collapsed
    bool Collapsed = false; // the task's class does not use the column: no title, no cells
};

struct StatisticsGridRow {
    bool Thin = false; // a separator row one pixel high, without cells
    std::array<QString, kStatisticsColumns> Cells;
};

struct StatisticsViewModel {
    TaskHeader TaskHead;
    StatisticsHeader StatHead;
    StatisticsClass Class = StatisticsClass::None;
    StatisticsCriteria Criteria;
    QString SourceShortName;
    QString Caption;                     // the window caption: shell text 760 + " \"" + task name + "\""
    QString ParameterKeyTitle;           // shell text 650
    QString ParameterValueTitle;         // shell text 1012
    QString TableName;                   // shell text 877: the table's name (also its export sheet's)
    QList<StatisticsParameterRow> Parameters;
    std::array<StatisticsColumn, kStatisticsColumns> Columns;
    QList<StatisticsGridRow> Rows;
    qint32 BestVariant = 0; // the marked variant's number; 0 when none qualifies or no criterion
};

// The best-variant search of a risk-variation task over the variant records
// in file order; 0 when none qualifies.
qint32 findBestVariant(const StatisticsFile &file, const StatisticsCriteria &criteria);

// Grid column width for a title label width: label - 2 for column 0, label + 1
// for the others, 0 for a collapsed column.
int statisticsGridColumnWidth(const StatisticsColumn &column, int columnIndex);

StatisticsViewModel buildStatisticsView(const TaskHeader &task, const StatisticsFile &file,
                                        const StatisticsCriteria &criteria, const ShellTables &shell,
                                        QChar decimalSeparator);

// The task's header as the statistics view and the criteria window read it
// from taskStem + ".dat": both choose their rows, columns and criteria by the
// options, so a header whose options break the option rule is refused as a
// header that cannot be read is, the message naming the task file.
Result<TaskHeader> readStatisticsTaskHeader(const QString &taskStem, const ShellTables &shell);

// Reads taskStem + ".dat" (header, readStatisticsTaskHeader) and
// taskStem + "_stat.dat" (whole) and builds the model; a file that fails its
// reader's checks is refused.
Result<StatisticsViewModel> loadStatisticsView(const QString &taskStem, const StatisticsCriteria &criteria,
                                               const ShellTables &shell, QChar decimalSeparator);
