#pragma once
// Workbooks and the user: a written workbook handed over (opened with the
// desktop's default program for spreadsheets when one is set up, its path
// shown in the main window's status bar with the other workbooks the same
// export handed over before control went back to the event loop), and the
// open dialog in which a workbook to import is chosen.

#include <QString>

class QWidget;

// Returns true when a program was started for the file.
bool showExportedWorkbook(const QString &path);

// The open dialog of a workbook to import over the window: one per window,
// so that it offers the file last chosen there; the first time it opens in
// startFolder when that exists. The path chosen, or an empty text when the
// user cancelled. However the file is chosen (its name typed and Enter, a
// double click, the Open button), the dialog leaves nothing on screen: the
// completion list of its name field closes with it.
QString chooseWorkbookToOpen(QWidget *window, const QString &startFolder = QString());
