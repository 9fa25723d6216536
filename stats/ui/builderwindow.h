#pragma once
// StatisticsBuilderWindow: the user types the code of a solved task, the
// number of cycles and whether same-type sources share their random yield,
// and starts the run. The run works on a worker thread: the window shows its
// progress, stays responsive and can cancel it without touching an existing
// statistics file. It returns to its idle state on every way out.

#include "stats/backgroundstatistics.h"

#include <QWidget>

struct ProgramContext;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;

class StatisticsBuilderWindow : public QWidget {
    Q_OBJECT
public:
    explicit StatisticsBuilderWindow(const ProgramContext &context, QWidget *parent = nullptr);
    ~StatisticsBuilderWindow() override;

    QLineEdit *codeEdit() const { return m_code; }
    QLineEdit *cyclesEdit() const { return m_cycles; }
    QRadioButton *sameYes() const { return m_yes; }
    QRadioButton *sameNo() const { return m_no; }
    QPushButton *startButton() const { return m_start; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *exitButton() const { return m_exit; }
    QLabel *progressLabel() const { return m_progressLabel; }
    bool running() const { return m_run->isRunning(); }

signals:
    // The run ended (built, refused, failed or cancelled) and the window is idle again.
    void runEnded();

public slots:
    void startClicked();
    void cancelClicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setRunning(bool on);
    void updateProgress();
    void runFinished();

    const ProgramContext &m_context;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_cycles = nullptr;
    QRadioButton *m_yes = nullptr;
    QRadioButton *m_no = nullptr;
    QLabel *m_progressLabel = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_exit = nullptr;
    QTimer *m_timer = nullptr;
    BackgroundStatisticsRun *m_run = nullptr;
    QString m_runCode;
};
