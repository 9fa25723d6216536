#include "kit/ui/openworkbook.h"

#include "frame/ui/shared.h"

#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

namespace {
// The workbooks handed over by the export that is running: one export may
// write several (a database and its supplements), and the status bar names
// them all. The list starts afresh once control is back in the event loop.
QStringList g_handedOver;
bool g_clearScheduled = false;
} // namespace

bool showExportedWorkbook(const QString &path)
{
    g_handedOver << QDir::toNativeSeparators(path);
    if (!g_clearScheduled) {
        g_clearScheduled = true;
        QTimer::singleShot(0, [] {
            g_handedOver.clear();
            g_clearScheduled = false;
        });
    }
    if (auto *main = qobject_cast<QMainWindow *>(mainWindow()))
        main->statusBar()->showMessage(g_handedOver.join(QStringLiteral("; ")));
    // Offscreen test runs have no desktop to hand the file to.
    if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
