#pragma once
// The statistics run on a thread of its own, as the builder window starts
// it: the caller's event loop keeps going (windows stay painted), progress
// is read from the run's counters, cancelling stops the simulation before
// anything is written. runFinished is queued to the thread that started the
// run; the outcome is read from the object then. Destroying it cancels the
// run and waits for its thread.

#include "stats/statisticsbuilder.h"

#include <QObject>
#include <optional>

class QThread;

class BackgroundStatisticsRun : public QObject {
    Q_OBJECT
public:
    explicit BackgroundStatisticsRun(QObject *parent = nullptr);
    ~BackgroundStatisticsRun() override;

    // Starts the run (the shell is copied; threads 0: every core); false
    // when a run is on already.
    bool start(const StatisticsRequest &request, const ShellTables &shell, int threads = 0);
    bool isRunning() const { return m_thread != nullptr; }
    // Asks the run to stop; runFinished still comes and no file is written.
    void cancel();
    bool cancelled() const;
    // The share of the cycles simulated so far, 0..1.
    double progress() const;
    // The last run's outcome once runFinished came (a cancelled run: a failure with an empty message).
    const std::optional<Result<StatisticsRunOutcome>> &outcome() const { return m_outcome; }

signals:
    void runFinished();

private:
    void threadEnded();

    QThread *m_thread = nullptr;
    StatisticsRequest m_request;
    ShellTables m_shell;
    int m_threads = 0;
    std::unique_ptr<StatisticsRunControl> m_control;
    std::optional<Result<StatisticsRunOutcome>> m_outcome;
};
