#pragma once
// The optimization window: the processing mode (batch or one task), the task
// code, the four scheme parameters, then the run with its progress lines.
// Opened from the solving menu it waits for the user; opened by the task
// wizard with a task to solve at once it goes through every stage by itself
// for that task, runs it, closes and loads the result. The run goes on a
// thread of its own: the window shows its lines as they come, stays painted
// and takes no input (nor closes) until the run ends.

#include "solving/optimizationrun.h"
#include "solving/resultfile.h"

#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include <functional>

class BackgroundOptimizationRun;
struct ProgramContext;
class TaskProtocolModel;

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class OptimizerWindow : public QWidget {
    Q_OBJECT
public:
    enum class Stage { ModeChoice, CodeEntry, Parameters, Ready, Running, NoInput };

    // solveNowTaskCode: the task to solve at once; empty, the window waits for
    // the user. The run of a task to solve at once marks it solved in the protocol.
    OptimizerWindow(const ProgramContext &context, TaskProtocolModel &protocol,
                    const QString &solveNowTaskCode = QString(), QWidget *parent = nullptr);
    // A run still on is cancelled (before its next variant) and waited for.
    ~OptimizerWindow() override;

    // Controls, by the names the window's code uses.
    QLabel *modeTitle = nullptr, *batchCaption = nullptr, *oneTaskCaption = nullptr;
    QWidget *modeChoice = nullptr;
    QRadioButton *batchRadio = nullptr, *oneTaskRadio = nullptr;
    QPushButton *modeNextButton = nullptr;
    QLabel *codeLabel = nullptr;
    QLineEdit *codeEdit = nullptr;
    QPushButton *codeNextButton = nullptr;
    QLabel *parametersTitle = nullptr;
    QLabel *parameterCaption1 = nullptr, *parameterCaption2 = nullptr, *parameterCaption3 = nullptr, *parameterCaption4 = nullptr;
    QLineEdit *parameterEdit1 = nullptr, *parameterEdit2 = nullptr, *parameterEdit3 = nullptr, *parameterEdit4 = nullptr;
    QPushButton *parametersNextButton = nullptr, *startButton = nullptr, *resetButton = nullptr, *endButton = nullptr;
    QLabel *stageLine1 = nullptr, *stageLine2 = nullptr, *stageLine3 = nullptr, *stageLine4 = nullptr, *stageLine5 = nullptr,
           *stageLine6 = nullptr, *errorLine = nullptr, *startLine = nullptr, *endLine = nullptr;

    // The run being prepared.
    qint32 BatchMode = 1;
    qint32 RunTaskCount = 0;
    QStringList RunFileNames;
    QString RunTaskCode;
    SchemeParameters Parameters;
    QStringList SystemInfoLines;
    QString RunMessagePrefix;
    // Threads that solve the variants side by side (0: one per core) and the
    // clock of the result files; tests may set them.
    int RunThreads = 0;
    std::function<QDateTime()> RunClock;

    Stage stage() const { return m_stage; }

    void chooseMode();
    // False when the task's input is not in "Solving".
    bool takeTaskCode();
    // False when a field is refused.
    bool takeParameters();
    // Starts the run of every task on a thread of its own; false when a run
    // is on already. Meanwhile the window shows the run's lines and takes no
    // input; runEnded tells how it went.
    bool startRun();
    bool isRunning() const { return m_running; }
    void reset();
    // The automatic run for the task to solve at once: stops at the first step that
    // fails, with that step's message; only a run that went through closes
    // the window and loads the result.
    void autoRun();

signals:
    // The run ended; false when it stopped on a file it could not read or
    // write (its message is shown).
    void runEnded(bool ok);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setCaptions();
    void placeEntryStage();
    void showParameterStage();
    void clearProgress();
    void centreLabel(QLabel *label, int centreX, int y);
    QLineEdit *fieldAt(int i) const;
    QLabel *optionAt(int i) const;
    QLabel *lineLabel(RunLine line) const;
    void runFinished(const QList<TaskOutcome> &outcomes);
    void loadAutoRunResult(const QString &code);

    const ProgramContext &m_context;
    TaskProtocolModel &m_protocol;
    QString m_solveNowTaskCode;
    Stage m_stage = Stage::ModeChoice;
    bool m_running = false;
    Stage m_stageBeforeRun = Stage::Ready;
    BackgroundOptimizationRun *m_run = nullptr;
};
