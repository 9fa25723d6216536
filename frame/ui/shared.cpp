/*
 * Holds the frame's single AppState and weak pointers to the registered main window and its MDI
 * area. QPointer makes mainWindow and mdiArea return null once those widgets are destroyed. Also
 * centres windows over the main window and collects handed-over file names in its status bar.
 */
#include "frame/ui/shared.h"

#include <QDir>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>

static AppState g_state;
static QPointer<QWidget> g_main;
static QPointer<QMdiArea> g_mdi;

AppState &appState() { return g_state; }
QWidget *mainWindow() { return g_main; }
QMdiArea *mdiArea() { return g_mdi; }

void setMainWindow(QWidget *window, QMdiArea *area)
{
    g_main = window;
    g_mdi = area;
}

void centreOverMainWindow(QWidget *w)
{
    // Example: a main window frame of 0,0 to 1000x800 has its centre at 499,399, so a 300x200
    // window moves to 349,299. Without a main window, the primary screen's available area is used
    // instead.
    QRect over = g_main ? g_main->frameGeometry() : QRect();
    if (!over.isValid() && QGuiApplication::primaryScreen())
        over = QGuiApplication::primaryScreen()->availableGeometry();
    // With neither a main window nor a screen, the window is left where it is.
    if (!over.isValid())
        return;
    const QSize s = w->frameGeometry().size();
    w->move(over.center() - QPoint(s.width() / 2, s.height() / 2));
}

void announceHandedOverFile(const QString &path)
{
    // A main window that is not a QMainWindow has no status bar, and nothing is shown.
    auto *main = qobject_cast<QMainWindow *>(g_main);
    if (!main)
        return;
    // The status bar keeps the files of the export that is running; the list
    // starts afresh once control is back in the event loop.
    static const char *const kHandedOver = "handedOverFiles";
    QStatusBar *bar = main->statusBar();
    QStringList files = bar->property(kHandedOver).toStringList();
    // Only the first file of a batch schedules the clearing timer, which runs once the event loop
    // regains control, so later files in the same batch add to the list.
    if (files.isEmpty())
        QTimer::singleShot(0, bar, [bar] { bar->setProperty(kHandedOver, QVariant()); });
    files << QDir::toNativeSeparators(path);
    bar->setProperty(kHandedOver, files);
    bar->showMessage(files.join(QStringLiteral("; ")));
}
