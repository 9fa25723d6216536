#pragma once
// The optimization run on a thread of its own. The run's lines come back as
// signals, queued to the thread that started it, whose event loop keeps
// going meanwhile (windows stay painted); the run touches nothing of the
// caller's objects. Destroying it cancels the run and waits for its thread.

#include "solving/optimizationrun.h"

#include <QList>
#include <QObject>

#include <atomic>

class QThread;

class BackgroundOptimizationRun : public QObject {
    Q_OBJECT
public:
    explicit BackgroundOptimizationRun(QObject *parent = nullptr);
    ~BackgroundOptimizationRun() override;

    // Starts the run (the settings' shell is copied, the Cancel field is
    // this object's own); false when a run is on already.
    bool start(const OptimizationRunSettings &settings);
    bool isRunning() const { return m_thread != nullptr; }
    // Asks the run to stop before its next variant; runFinished still comes.
    void cancel() { m_cancel.store(true); }
    // Whether the run was asked to stop (safe to ask from any thread).
    bool cancelRequested() const { return m_cancel.load(); }

signals:
    void runStarted();
    // A line of the run changed (RunLine; an empty text empties it).
    void lineShown(int line, const QString &text);
    // The run ended: the outcome of every task it ran.
    void runFinished(const QList<TaskOutcome> &outcomes);

private:
    void threadEnded();

    QThread *m_thread = nullptr;
    OptimizationRunSettings m_settings;
    ShellTables m_shell;
    std::atomic<bool> m_cancel{false};
    QList<TaskOutcome> m_outcomes;
};
