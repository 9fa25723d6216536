/*
 * Runs the statistics builder on a worker thread that this object owns. start copies the request
 * and the shell into members that the thread's lambda reads, and a shared control block carries
 * the cancel flag and the cycle counters. The thread's finished signal comes back queued to
 * threadEnded, which joins and frees the thread before emitting runFinished.
 */
#include "stats/backgroundstatistics.h"

#include <QThread>

BackgroundStatisticsRun::BackgroundStatisticsRun(QObject *parent) : QObject(parent) {}

BackgroundStatisticsRun::~BackgroundStatisticsRun()
{
    if (m_thread) {
        // Setting the flag before waiting lets the simulation stop at its next check instead of
        // running every cycle.
        m_control->Cancel.store(true);
        m_thread->wait();
        delete m_thread;
    }
}

bool BackgroundStatisticsRun::start(const StatisticsRequest &request, const ShellTables &shell, int threads)
{
    if (m_thread)
        return false;
    m_request = request;
    m_shell = shell;
    m_threads = threads;
    m_control = std::make_unique<StatisticsRunControl>();
    m_outcome.reset();
    m_thread = QThread::create([this] { m_outcome = runStatistics(m_request, m_threads, m_shell, m_control.get()); });
    m_thread->setObjectName(QStringLiteral("statistics run"));
    // Queued to this object's thread.
    connect(m_thread, &QThread::finished, this, &BackgroundStatisticsRun::threadEnded, Qt::QueuedConnection);
    m_thread->start();
    return true;
}

void BackgroundStatisticsRun::cancel()
{
    if (m_control)
        m_control->Cancel.store(true);
}

bool BackgroundStatisticsRun::cancelled() const
{
    return m_control && m_control->Cancel.load();
}

double BackgroundStatisticsRun::progress() const
{
    if (!m_control)
        return 0;
    const qint64 total = m_control->CyclesTotal.load();
    // Until a positive total is stored the share is 0, so there is no division by zero.
    return total > 0 ? double(m_control->CyclesDone.load()) / double(total) : 0.0;
}

void BackgroundStatisticsRun::threadEnded()
{
    if (!m_thread)
        return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    emit runFinished();
}
