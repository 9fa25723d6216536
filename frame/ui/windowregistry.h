#pragma once
// The hand-over points between the frame and the windows of the other
// subsystems. Each window registers its factory once (app/windows.cpp); the
// menu and the pickers open windows by id with what the window needs as a
// typed request. A window that is not registered yet makes its command do
// nothing.
//
// Adding a window: give it an id here, register its factory in
// app/windows.cpp, e.g.
//     registerWindow(WindowId::TaskView, [](const WindowRequest &r) { return new TaskView(r.fileStem); });
// and open it in one line, e.g. openWindow(WindowId::TaskView, {.fileStem = stem}).

#include <QString>
#include <functional>

class QWidget;

enum class WindowId {
    TaskWizard,        // enters (mode 1), imports (2) or corrects (3) a task
    TaskPicker,        // chooses a task for a command (TaskPickerPurpose)
    Protocol,          // the task protocol window
    LocalizationMode,  // the localization mode window
    Optimizer,         // the optimization window
    StatisticsBuilder, // creates the statistics of a solved task
    DatabaseWizard,    // creates (1), imports (2), corrects (3) or shows (4) a database
    DatabasePicker,    // chooses a database to correct (3), view (4), export (5) or delete (6)
    About,             // about the system (1) or the developers (2)
    TaskView,          // the input of a task (fileStem)
    VariantChoice,     // the variants of a solved task to view (fileStem)
    CriteriaChoice,    // the criteria of a task's statistics to view (fileStem)
};

// What a window is opened with. Every field the window does not use stays empty.
struct WindowRequest {
    int mode = 0;      // what the window is opened for (the ids above name the modes)
    QString fileStem;  // the chosen task's or database's file, without ".dat"
    QString taskCode;  // the task to solve at once (the optimization window)
};

// Creates the window, not shown yet; nullptr when it cannot come up.
using WindowFactory = std::function<QWidget *(const WindowRequest &)>;
// An empty factory takes the window out again: its command does nothing.
void registerWindow(WindowId id, WindowFactory factory);
bool isWindowRegistered(WindowId id);
// Creates the window and presents it (presentWindow); nullptr when none is
// registered or the factory gave none.
QWidget *openWindow(WindowId id, const WindowRequest &request = {});
// Shows a new top-level window modal to the whole program, centred over the
// main window: the main window takes no input until it closes, however it
// closes, and takes the keyboard again once no such window is left up
// (frame/ui/keyboardreturn.h). Every top-level window gets the keys of
// frame/ui/windowkeys.h (Escape, Enter); one that is already shown is
// otherwise left as it is, and so is a window that lives inside another one
// (a view in the main window's area).
void presentWindow(QWidget *window);
