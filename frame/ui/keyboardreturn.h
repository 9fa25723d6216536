#pragma once
// The keyboard goes back to where the user returns when a window closes or
// hides, as a dialog gives it back to its owner. A window manager does so by
// itself; without one the X focus falls back to the root window and the keys
// reach no window at all. Only a window that had the keyboard when it closed
// or hid (it was the active window, or it held the focus widget) gives it
// back: one that closes by itself while the user works in another program
// (the optimizer after "solve at once") or in another window takes nothing
// from there. Once control is back in the event loop, and only when no
// window has the keyboard then, it goes to the first of (and nowhere when
// the window system says a window of another program has it: the user went
// there while the window closed):
//  - the window of the program that the window system has given the
//    keyboard already (on X the one with the input focus), which Qt may not
//    name active: a window that got it while another blocked it (the main
//    window under the optimizer of "solve at once", which solves and closes
//    before the window manager ever makes it active) is active for Qt again,
//    so its shortcuts (F10) and its focus widget work;
//  - the window that blocks the rest of the program (a modal window);
//  - the window the closed one belongs to (a message box's window);
//  - the main window, when no window the frame presents is left up.
// Under a window manager that is the window it activates anyway. A window
// that closes without ever having had the keyboard moves it nowhere: it
// only makes Qt see the window the window system gave it to.

#include <functional>

class QWidget;

// Starts the watch over the program's windows (once; a later call changes
// nothing). The main window starts it, and so does presentWindow.
void returnKeyboardOnClose();
// Where the window system has the keyboard; asked only when Qt names no
// active window. Nowhere when it cannot be asked or names no window (the
// root window: no window manager gave the keyboard on).
struct WindowSystemKeyboard {
    enum class Where { Nowhere, InProgram, InOtherProgram };
    Where where = Where::Nowhere;
    QWidget *window = nullptr; // InProgram: the program's shown window that has it
};
// The tests answer for a window system; an empty function asks the window
// system again.
using WindowSystemKeyboardQuery = std::function<WindowSystemKeyboard()>;
void replaceWindowSystemKeyboardQuery(WindowSystemKeyboardQuery query);
// Marks a window the frame presents (presentWindow): while one is up, the
// main window does not take the keyboard.
void markPresentedWindow(QWidget *window);
