#include "dbsi/ui/openworkbook.h"

#include "frame/ui/shared.h"

#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QUrl>

bool showExportedWorkbook(const QString &path)
{
    if (auto *main = qobject_cast<QMainWindow *>(mainWindow()))
        main->statusBar()->showMessage(QDir::toNativeSeparators(path));
    // Offscreen test runs have no desktop to hand the file to.
    if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
