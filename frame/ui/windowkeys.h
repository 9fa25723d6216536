#pragma once
// The keys a desktop user presses by habit, the same in every window of the
// program, plain windows and dialogs alike (presentWindow gives them to every
// window it presents):
//  - Escape closes the window exactly as its title bar's close button does:
//    it opens nothing, and a window that refuses to close stays (one whose
//    only way out is OK).
//  - Enter and Return press the focused push button, else the window's
//    default button (QPushButton::setDefault: OK, Next, Start) wherever the
//    focus is: in a field, a list, on a check box or a radio. A control that
//    takes the key itself keeps it: a grid cell being edited (Enter and
//    Escape end the edit), a multi-line editor, an open drop-down list.
//  - Tab and Shift+Tab enter a choice (the radios of an exclusive group) at
//    its checked radio, from either side; the arrow keys inside it move the
//    choice as ever.
// The views inside the main window are documents, not windows: Escape does
// not close them.

#include <QList>

class QWidget;

// Gives the window the keys above; a second call changes nothing.
void applyWindowKeys(QWidget *window);

// A window whose only way out is its OK button (it refuses to close
// otherwise): its title bar shows no close button. Call before it is shown.
void keepOkTheOnlyWayOut(QWidget *window);

// Where the focus enters a control: a radio of a choice (an exclusive group)
// at the choice's checked radio when that one can take the focus, any other
// control at itself.
QWidget *choiceEntry(QWidget *control);

// A wizard's page just shown: Tab runs through the page's fields, then the
// buttons below it in the order given; when the page put the focus on none
// of its fields, its first field that takes the focus gets it (a choice at
// its checked radio), and on a page with no such field the default one of the
// buttons (Next, Save). While the page shows, a field it shows or hides (one that comes with a choice) puts
// the chain in reading order again, the focus staying where it is.
void arrangePageKeys(QWidget *page, const QList<QWidget *> &buttons);
