#pragma once
// What every window reaches of the running program: the shared state, the
// main window (to centre over it) and its MDI area for the views. The main window registers itself here when created;
// window tests may register a stand-in.

#include "frame/appstate.h"

class QMdiArea;
class QWidget;

AppState &appState();
QWidget *mainWindow();
QMdiArea *mdiArea();
void setMainWindow(QWidget *window, QMdiArea *area);
// Centres a top-level window over the main window (or the screen).
void centreOverMainWindow(QWidget *window);
