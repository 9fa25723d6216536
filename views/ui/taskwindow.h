#pragma once
// TaskView: the read-only window of a task's input inside the main window:
// the parameter list over the table of the selected types (task types 1, 2,
// 5 and 6) or over two pages (task types 3, 4 and 7), each grid under its
// title strip. It shows a TaskViewModel, which it prints and exports for the
// output menu.

#include "frame/ui/outputview.h"
#include "views/taskview.h"

struct ProgramContext;
class GridPanel;
class QTabWidget;
class QTableWidget;

class TaskView : public OutputView {
    Q_OBJECT
public:
    // The view of the model, printed and exported in the program's context.
    TaskView(const ProgramContext &context, TaskViewModel model, QWidget *parent = nullptr);

    const TaskViewModel &model() const { return m_model; }
    void print() override;
    void exportWorkbook() override;
    const ProgramContext &context() const { return m_context; }
    QTableWidget *parameterList() const { return m_parameters; }
    GridPanel *tablePanel() const { return m_table; }   // task types 1, 2, 5, 6
    GridPanel *page1Panel() const { return m_page1; }   // task types 3, 4, 7
    GridPanel *page2Panel() const { return m_page2; }
    QTabWidget *pages() const { return m_pages; }

private:
    const ProgramContext &m_context;
    TaskViewModel m_model;
    QTableWidget *m_parameters = nullptr;
    GridPanel *m_table = nullptr;
    GridPanel *m_page1 = nullptr;
    GridPanel *m_page2 = nullptr;
    QTabWidget *m_pages = nullptr;
};

// Loads the task (its stem, "<ProgramDir>/Data/ye_<code>") in the program's
// context, builds the model and shows the view inside the main window. Files
// that cannot be used: the error is shown and no view opens (nullptr).
TaskView *openTaskView(const ProgramContext &context, const QString &taskStem);
