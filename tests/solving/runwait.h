#pragma once
// Waits, with the event loop going, until the optimization window's run has
// ended (or the window is gone); false when it did not end within the time.

#include "solving/ui/optimizerwin.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

inline bool waitForRunEnd(const QPointer<OptimizerWindow> &w, int ms = 120000)
{
    if (w && w->isRunning()) {
        QEventLoop loop;
        QObject::connect(w.data(), &OptimizerWindow::runEnded, &loop, &QEventLoop::quit);
        QObject::connect(w.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QCoreApplication::processEvents();
    return !w || !w->isRunning();
}
