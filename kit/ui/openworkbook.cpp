#include "kit/ui/openworkbook.h"

#include "frame/ui/shared.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

bool showExportedWorkbook(const QString &path)
{
    announceHandedOverFile(path);
    // Offscreen test runs have no desktop to hand the file to.
    if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
