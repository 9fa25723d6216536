#pragma once
// CriteriaWindow: between the choice of a task with statistics and its
// statistics view. The user ticks the risk probabilities whose threshold
// incomes the view shows and, for risk-variation tasks, chooses the
// best-variant criterion, its threshold and the risk level. OK opens the
// view with these criteria (by value) and closes the window; several such
// windows and views may be open at once.

#include "stats/statisticsfile.h"
#include "stats/statisticsviewmodel.h"
#include "task/taskfile.h"

#include <QList>
#include <QWidget>

struct ProgramContext;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CriteriaWindow : public QWidget {
    Q_OBJECT
public:
    CriteriaWindow(const ProgramContext &context, const QString &taskStem, const TaskHeader &task,
                   const StatisticsHeader &stat, QWidget *parent = nullptr);

    StatisticsCriteria criteria() const { return m_criteria; }
    bool offersCriteria() const { return m_riskVariation; }

    QCheckBox *probabilityBox(int k) const { return m_boxes.value(k); } // k = 0..9
    QCheckBox *allBox() const { return m_all; }
    QRadioButton *criterionButton(int c) const { return m_criterionButtons.value(c); } // 0 none, 1..3
    QRadioButton *riskButton(int level) const { return m_riskButtons.value(level - 1); } // 1..5
    QLineEdit *thresholdEdit() const { return m_threshold; }
    QGroupBox *parameterBox() const { return m_parameters; }
    QLabel *thresholdLabel() const { return m_thresholdLabel; }
    QPushButton *okButton() const { return m_ok; }

public slots:
    void okClicked();

private:
    void chooseCriterion(int c);
    void probabilityToggled();
    void allToggled(bool on);

    const ProgramContext &m_context;
    QString m_taskStem;
    TaskHeader m_task;
    StatisticsHeader m_stat;
    bool m_riskVariation = false;
    StatisticsCriteria m_criteria;
    QList<QCheckBox *> m_boxes;
    QCheckBox *m_all = nullptr;
    QList<QRadioButton *> m_criterionButtons;
    QList<QRadioButton *> m_riskButtons;
    QGroupBox *m_parameters = nullptr;
    QLabel *m_heading = nullptr;
    QLabel *m_thresholdLabel = nullptr;
    QLineEdit *m_threshold = nullptr;
    QPushButton *m_ok = nullptr;
};

// Reads the task's header (readStatisticsTaskHeader) and its statistics
// header in the program's context and shows the window; a file that cannot be
// read, or a task whose options break the option rule, shows the error and
// opens no window (nullptr).
CriteriaWindow *openCriteriaWindow(const ProgramContext &context, const QString &taskStem);
