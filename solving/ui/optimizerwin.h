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

    // The window's controls, for tests.
    enum class Button { ModeNext, CodeNext, ParametersNext, Start, Reset, End };
    enum class Caption { ModeTitle, BatchMode, OneTaskMode, Code, ParametersTitle };
    QPushButton *button(Button b) const;
    QLabel *caption(Caption c) const;
    QRadioButton *modeRadio(bool batch) const { return batch ? m_batchRadio : m_oneTaskRadio; }
    QLineEdit *codeEdit() const { return m_codeEdit; }
    // The scheme parameters' fields and captions, 0..3: ОКР, КО, КР, ЛЧИ.
    QLineEdit *parameterEdit(int i) const { return m_parameterEdits[i]; }
    QLabel *parameterCaption(int i) const { return m_parameterCaptions[i]; }
    // The lines the run writes to.
    QLabel *runLine(RunLine line) const { return m_runLines[int(line)]; }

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
    // The window goes to the stage; the button that takes the run on from it
    // (Next, then Start) becomes the default one, which Enter presses from a
    // radio or a field.
    void enterStage(Stage stage);
    void setCaptions();
    void placeButtons();
    void placeEntryStage();
    void showParameterStage();
    void clearProgress();
    void centreLabel(QLabel *label, int centreX, int y);
    void runFinished(const QList<TaskOutcome> &outcomes);
    void loadAutoRunResult(const QString &code);

    const ProgramContext &m_context;
    TaskProtocolModel &m_protocol;
    QString m_solveNowTaskCode;
    Stage m_stage = Stage::ModeChoice;
    bool m_running = false;
    Stage m_stageBeforeRun = Stage::Ready;
    BackgroundOptimizationRun *m_run = nullptr;

    QLabel *m_modeTitle = nullptr, *m_batchCaption = nullptr, *m_oneTaskCaption = nullptr;
    QWidget *m_modeChoice = nullptr;
    QRadioButton *m_batchRadio = nullptr, *m_oneTaskRadio = nullptr;
    QPushButton *m_modeNextButton = nullptr;
    QLabel *m_codeLabel = nullptr;
    QLineEdit *m_codeEdit = nullptr;
    QPushButton *m_codeNextButton = nullptr;
    QLabel *m_parametersTitle = nullptr;
    QLabel *m_parameterCaptions[4] = {};
    QLineEdit *m_parameterEdits[4] = {};
    QPushButton *m_parametersNextButton = nullptr, *m_startButton = nullptr, *m_resetButton = nullptr,
                *m_endButton = nullptr;
    QLabel *m_runLines[int(RunLine::End) + 1] = {};
};
