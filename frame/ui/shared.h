#pragma once
// The frame's hold on the running program: its state (the frame's own: the
// windows of the subsystems are handed the parts they need, app/windows.cpp),
// the main window (to centre over it, to name files in its status bar) and its
// MDI area for the views. The main window registers itself here when created;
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
// Names a file handed to the user (an exported workbook, a printout) in the
// main window's status bar, with the other files handed over before control
// went back to the event loop (one export may write several).
void announceHandedOverFile(const QString &path);
