// The program entry: the application, its windows plugged in, the main window
// (which runs the start-up) and the message loop.
#include "frame/ui/mainwin.h"

#include <QApplication>

void registerWindows();

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lite_TARN_YE"));
    registerWindows();
    TfrmMainWin frmMainWin;
    frmMainWin.showMaximized();
    frmMainWin.FormCreate(QCoreApplication::applicationDirPath());
    return app.exec();
}
