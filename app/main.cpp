// The program entry: the application, its windows plugged in, the main window
// (which runs the start-up) and the message loop.
#include "frame/heappolicy.h"
#include "frame/ui/mainwindow.h"
#include "kit/ui/keyrulefield.h"

#include <QApplication>
#include <QScreen>

void registerWindows();

int main(int argc, char **argv)
{
    keepFreedMemoryForReuse();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lite_TARN_YE"));
    registerWindows();
    redoWithCtrlYInEveryLineEdit();
    MainWindow mainWindow;
    // Fill the screen also where no window manager maximises the window.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        mainWindow.setGeometry(screen->availableGeometry());
    mainWindow.showMaximized();
    mainWindow.start(QCoreApplication::applicationDirPath());
    return app.exec();
}
