#pragma once
// The page table of the task wizard's window: page id -> widget class. A page
// of another task type is added here with its own file.

#include <QString>

class QWidget;
class TaskWizardPage;

// A new page for the id; nullptr for an id no page class serves.
TaskWizardPage *createTaskWizardPage(const QString &pageId, QWidget *parent);
