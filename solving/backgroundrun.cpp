/*
 * Runs runOptimization on a QThread created by each start, passing the run's calls on as signals
 * of this object through SignallingObserver. The run works on copies kept here: the settings, the
 * shell tables and an atomic cancel flag. When the thread finishes, a queued connection calls
 * threadEnded on this object's thread. threadEnded joins and deletes the thread, then emits
 * runFinished with the outcomes the thread left in m_outcomes.
 */
#include "solving/backgroundrun.h"

#include <QThread>

namespace {
// Passes the run's calls on as signals of the run object (emitted on the run's thread).
class SignallingObserver : public OptimizationRunObserver {
public:
    explicit SignallingObserver(BackgroundOptimizationRun *run) : m_run(run) {}
    void runStarted() override { emit m_run->runStarted(); }
    void showLine(RunLine line, const QString &text) override { emit m_run->lineShown(int(line), text); }

private:
    BackgroundOptimizationRun *m_run;
};
} // namespace

BackgroundOptimizationRun::BackgroundOptimizationRun(QObject *parent) : QObject(parent) {}

BackgroundOptimizationRun::~BackgroundOptimizationRun()
{
    // The flag makes the run stop before its next variant, and the wait blocks until it does, so
    // the thread never outlives this object.
    if (m_thread) {
        m_cancel.store(true);
        m_thread->wait();
        delete m_thread;
    }
}

bool BackgroundOptimizationRun::start(const OptimizationRunSettings &settings)
{
    if (m_thread)
        return false;
    m_settings = settings;
    // The shell is copied into m_shell and the settings point at that copy, so the thread never
    // reads tables the caller may free meanwhile.
    if (settings.Shell)
        m_shell = *settings.Shell;
    m_settings.Shell = settings.Shell ? &m_shell : nullptr;
    m_cancel.store(false);
    m_settings.Cancel = &m_cancel;
    m_outcomes.clear();
    // m_outcomes is written on the worker thread and read in threadEnded only after wait(), so the
    // two never overlap.
    m_thread = QThread::create([this] {
        SignallingObserver observer(this);
        m_outcomes = runOptimization(m_settings, &observer);
    });
    m_thread->setObjectName(QStringLiteral("optimization run"));
    // Queued to this object's thread, after every line of the run.
    connect(m_thread, &QThread::finished, this, &BackgroundOptimizationRun::threadEnded, Qt::QueuedConnection);
    m_thread->start();
    return true;
}

void BackgroundOptimizationRun::threadEnded()
{
    // A second call finds no thread and does nothing, so runFinished comes once per start.
    if (!m_thread)
        return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    emit runFinished(m_outcomes);
}
