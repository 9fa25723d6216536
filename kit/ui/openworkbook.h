#pragma once
// Hands a written workbook to the user: opens it with the desktop's default
// program for spreadsheets when one is set up, and shows its path in the
// main window's status bar (with the other workbooks the same export
// handed over before control went back to the event loop).

#include <QString>

// Returns true when a program was started for the file.
bool showExportedWorkbook(const QString &path);
