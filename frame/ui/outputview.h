#pragma once
// A view in the main window's area whose data the output and statistics menus
// print and export: the task, solution and statistics views derive from it.
// The main window finds the active one by its type and runs the routine
// registered for its kind (frame/ui/windowregistry.h).

#include "frame/ui/windowregistry.h"

#include <QWidget>

class OutputView : public QWidget {
    Q_OBJECT
public:
    explicit OutputView(ViewKind kind, QWidget *parent = nullptr) : QWidget(parent), m_kind(kind) {}
    ViewKind viewKind() const { return m_kind; }

private:
    ViewKind m_kind;
};
