#pragma once
// SolutionView: the read-only window of a solved task inside the main window:
// the parameter list over the plan table with its title strip. It shows a
// SolutionViewModel, which it prints and exports for the output menu.

#include "frame/ui/outputview.h"
#include "views/solutionview.h"

struct ProgramContext;
class GridPanel;
class QTableWidget;

class SolutionView : public OutputView {
    Q_OBJECT
public:
    // The view of the model, printed and exported in the program's context.
    SolutionView(const ProgramContext &context, SolutionViewModel model, QWidget *parent = nullptr);

    // The model as shown: its parameter rows in the order the user has moved
    // them into (the list's rows can be dragged by their handles).
    const SolutionViewModel &model() const { return m_model; }
    void print() override;
    void exportWorkbook() override;
    const ProgramContext &context() const { return m_context; }
    QTableWidget *parameterList() const { return m_parameters; }
    GridPanel *planPanel() const { return m_plan; }

private:
    const ProgramContext &m_context;
    SolutionViewModel m_model;
    QTableWidget *m_parameters = nullptr;
    GridPanel *m_plan = nullptr;
};

// Loads the task (its stem, "<ProgramDir>/Data/ye_<code>") in the program's
// context, builds the model for the ticked variants and shows the view inside
// the main window. Files that cannot be used: the error is shown and no view
// opens (nullptr).
SolutionView *openSolutionView(const ProgramContext &context, const QString &taskStem,
                               const QList<bool> &variantFlags);
