#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

void registerWindows();

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lite_TARN_YE"));
    registerWindows();
    QMainWindow w;
    w.setCentralWidget(new QMdiArea(&w));
    w.showMaximized();
    return app.exec();
}
