#pragma once
// Workbooks and the user: a written workbook handed over (opened with the
// desktop's default program for spreadsheets when one is set up, its path
// shown in the main window's status bar with the other workbooks the same
// export handed over before control went back to the event loop), and the
// open dialog in which a workbook to import is chosen.

#include <QString>

struct ShellTables;
class QWidget;

// Returns true when a program was started for the file.
bool showExportedWorkbook(const QString &path);

// The shell's name of the files the open dialog offers (the workbooks the
// reader takes); the dialog's filter adds their masks.
inline constexpr int kTextWorkbookFilterName = 1750;
QString workbookFileFilter(const ShellTables &shell);

// The open dialog of a workbook to import over the window: one per window,
// so that it offers the file last chosen there; the first time it opens in
// startFolder when that exists. Its own texts are the shell's: the filter
// (workbookFileFilter) and, through Qt's translation, its buttons and labels. The path chosen, or an empty text when the
// user cancelled. However the file is chosen (its name typed and Enter, a
// double click, the Open button), the dialog leaves nothing on screen: the
// completion list of its name field closes with it.
QString chooseWorkbookToOpen(QWidget *window, const ShellTables &shell, const QString &startFolder = QString());
