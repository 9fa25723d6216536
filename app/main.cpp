// The program entry: the application, its windows plugged in, the main window
// (which runs the start-up) and the message loop.
#include "frame/ui/mainwin.h"

#include <QApplication>
#include <QScreen>

void registerWindows();

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lite_TARN_YE"));
    registerWindows();
    TfrmMainWin frmMainWin;
    // Fill the screen also where no window manager maximises the window.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        frmMainWin.setGeometry(screen->availableGeometry());
    frmMainWin.showMaximized();
    frmMainWin.FormCreate(QCoreApplication::applicationDirPath());
    return app.exec();
}
