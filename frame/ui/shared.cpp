#include "frame/ui/shared.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QPointer>
#include <QScreen>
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
    QRect over = g_main ? g_main->frameGeometry() : QRect();
    if (!over.isValid() && QGuiApplication::primaryScreen())
        over = QGuiApplication::primaryScreen()->availableGeometry();
    if (!over.isValid())
        return;
    const QSize s = w->frameGeometry().size();
    w->move(over.center() - QPoint(s.width() / 2, s.height() / 2));
}
