#pragma once
// The keyboard goes back to where the user returns when a window closes or
// hides, as a dialog gives it back to its owner. A window manager does so by
// itself; without one the X focus falls back to the root window and the keys
// reach no window at all. Only a window that had the keyboard when it closed
// or hid (it was the active window, or it held the focus widget) gives it
// back: one that closes by itself while the user works in another program
// (the optimizer after "solve at once") or in another window takes nothing
// from there. Once control is back in the event loop, and only when no
// window has the keyboard then, it goes to the first of:
//  - the window that blocks the rest of the program (a modal window);
//  - the window the closed one belongs to (a message box's window);
//  - the main window, when no window the frame presents is left up.
// Under a window manager that is the window it activates anyway.

class QWidget;

// Starts the watch over the program's windows (once; a later call changes
// nothing). The main window starts it, and so does presentWindow.
void returnKeyboardOnClose();
// Marks a window the frame presents (presentWindow): while one is up, the
// main window does not take the keyboard.
void markPresentedWindow(QWidget *window);
