#pragma once
// The page table of the task wizard's window: page -> widget class. A page
// of another task type is added here with its own file.

class QWidget;
class TaskWizardPage;
enum class TaskPage;

// A new widget for the page.
TaskWizardPage *createTaskWizardPage(TaskPage page, QWidget *parent);
