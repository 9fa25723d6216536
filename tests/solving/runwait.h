#pragma once
// Waits, with the event loop going, until the optimization window's run has
// ended (or the window is gone); false when it did not end within the time.

#include "solving/ui/optimizerwin.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>

inline bool waitForRunEnd(const QPointer<OptimizerWindow> &w, int ms = 120000)
{
    QDeadlineTimer deadline(ms);
    while (w && w->isRunning() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents, 100);
    QCoreApplication::processEvents();
    return !w || !w->isRunning();
}
