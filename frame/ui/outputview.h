#pragma once
// A view in the main window's area whose data the output and statistics menus
// print and export: the task, solution and statistics views derive from it
// and print and export their own models. The main window finds the active
// one by its type and calls its operations.

#include <QWidget>

// Which menu's print and export commands a view answers: the statistics
// menu's for the statistics view, the output menu's for the others.
enum class ViewKind { Task, Solution, Statistics };

class OutputView : public QWidget {
    Q_OBJECT
public:
    explicit OutputView(ViewKind kind, QWidget *parent = nullptr) : QWidget(parent), m_kind(kind) {}
    ViewKind viewKind() const { return m_kind; }

    // Prints the view's data (on the default printer, else into a PDF of the
    // folder Print); a failure is shown to the user.
    virtual void print() = 0;
    // Writes the view's data as a workbook into the folder Export; a failure
    // is shown to the user.
    virtual void exportWorkbook() = 0;

private:
    ViewKind m_kind;
};
