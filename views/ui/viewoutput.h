#pragma once
// The print and export commands of the main menu for the task and solution
// views (registered in app/windows.cpp for the active view's kind): each
// takes the model of the view and prints it (kit/ui/printjob.h) or writes
// its workbook into the folder Export, as the database export does.

#include "kit/workbook.h"

#include <QString>

class QWidget;

void printSolutionView(QWidget *view);
void exportSolutionView(QWidget *view);
void printTaskView(QWidget *view);
void exportTaskView(QWidget *view);

// Writes the workbook under a fresh name made from name into the folder
// Export, hands it to the desktop and shows its path; a failure is shown as
// shell text 643 + "..." and leaves no workbook.
void exportWorkbookFromView(QWidget *view, const Workbook &workbook, const QString &name);
