#pragma once
// The optimization window: the processing mode (batch or one task), the task
// code, the four scheme parameters, then the run with its progress lines.
// Opened from the solving menu it waits for the user; opened by the task
// wizard with a task to solve at once it goes through every stage by itself
// for that task, runs it, closes and loads the result.

#include "solving/resultfile.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class OptimizerWindow : public QWidget {
    Q_OBJECT
public:
    enum class Stage { ModeChoice, CodeEntry, Parameters, Ready, Running, NoInput };

    // solveNowTaskCode: the task to solve at once; empty, the window waits for the user.
    explicit OptimizerWindow(const QString &solveNowTaskCode = QString(), QWidget *parent = nullptr);

    // Controls, by the names the window's code uses.
    QLabel *Label0 = nullptr, *Label0_1 = nullptr, *Label0_2 = nullptr;
    QRadioButton *RB1 = nullptr, *RB2 = nullptr;
    QPushButton *BNext1 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *MaskEdit1_3 = nullptr;
    QPushButton *BNext2 = nullptr;
    QLabel *LOPRM = nullptr;
    QLabel *LOPT1 = nullptr, *LOPT2 = nullptr, *LOPT3 = nullptr, *LOPT4 = nullptr;
    QLineEdit *ME1 = nullptr, *ME2 = nullptr, *ME3 = nullptr, *ME4 = nullptr;
    QPushButton *BNext3 = nullptr, *BStart = nullptr, *BReset = nullptr, *BEnd = nullptr;
    QLabel *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr,
           *Label7 = nullptr, *Label8 = nullptr, *Label_Start = nullptr, *Label_End = nullptr;

    // The run being prepared.
    qint32 BatchMode = 1;
    qint32 RunTaskCount = 0;
    QStringList RunFileNames;
    QString RunTaskCode;
    SchemeParameters Parameters;
    QStringList SystemInfoLines;
    QString RunMessagePrefix;

    Stage stage() const { return m_stage; }

    void Next1();
    // False when the task's input is not in "Solving".
    bool Next2();
    // False when a field is refused.
    bool Next3();
    // Runs every task of the run; false when the run stopped on a file it
    // could not read or write (its message is shown).
    bool Main();
    void BResetClick();
    // The automatic run for the task to solve at once: stops at the first step that
    // fails, with that step's message; only a run that went through closes
    // the window and loads the result.
    void autoRun();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setCaptions();
    void placeEntryStage();
    void showParameterStage();
    void clearProgress();
    void setProgress(QLabel *label, const QString &text);
    void centreLabel(QLabel *label, int centreX, int y);
    QLineEdit *fieldAt(int i) const;
    QLabel *optionAt(int i) const;

    QString m_solveNowTaskCode;
    Stage m_stage = Stage::ModeChoice;
    bool m_running = false;
};
