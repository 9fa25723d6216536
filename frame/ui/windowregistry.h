#pragma once
// The hand-over points between the frame and the windows of the other
// subsystems. Each window registers its factory once (app/windows.cpp); the
// menu and the pickers create windows by id, and the print and export
// commands call the routine registered for the active view's class.
// A window that is not registered yet makes its command do nothing.

#include <QString>
#include <functional>

class QWidget;

enum class WindowId {
    CreateTaskWin,     // TfrmCreateTaskWin, task wizard (FormMode 1, 2, 3)
    SelectWin,         // TfrmSelectWin, task picker
    ProtocolWin,       // TfrmProtocolWin
    SelLocal,          // TfrmSelLocal, localization mode window
    Optimizer,         // TForm1, optimization window
    CreateStatistics,  // TfrmCreateStatistics
    CreateDBSI,        // TfrmCreateDBSI, database wizard
    SelectDBSI,        // TfrmSelectDBSI, database picker
    Help,              // TfrmHelp, about window
    ViewTask,          // TfrmViewTask
    SelFlags,          // TfrmSelFlags, variant choice
    SelCriteria,       // TfrmSelCriteria
};

using WindowFactory = std::function<QWidget *()>;
// An empty factory takes the window out again: its command does nothing.
void registerWindow(WindowId id, WindowFactory factory);
bool isWindowRegistered(WindowId id);
// Creates the window (it shows itself); nullptr when none is registered.
QWidget *createWindow(WindowId id);

enum class ViewAction { Print, Export };
using ViewRoutine = std::function<void(QWidget *view)>;
// viewClass is the view's class name: "TfrmViewTask", "TfrmViewSolution", "TfrmViewStatistics".
// An empty routine takes it out again.
void registerViewRoutine(const QString &viewClass, ViewAction action, ViewRoutine routine);
// Runs the routine for the view's class; false when none is registered.
bool runViewRoutine(QWidget *view, ViewAction action);
// The class name a view carries (its Q_OBJECT class name without namespace).
QString viewClassOf(const QWidget *view);
