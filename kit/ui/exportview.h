#pragma once
// What the views' export commands share: the workbook of a view written into
// the folder Export, as the database export does.

#include "kit/workbook.h"
#include "frame/programcontext.h"

#include <QString>

class QWidget;

// Writes the workbook under a fresh name made from name into the folder
// Export, hands it to the desktop and shows its path; a failure is shown as
// shell text 643 + "..." and leaves no workbook.
void exportWorkbookFromView(QWidget *view, const ProgramContext &context, const Workbook &workbook, const QString &name);
