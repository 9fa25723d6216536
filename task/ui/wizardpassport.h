#pragma once
// The passport lines at the top of the task wizard's pages: the kind of
// sources, the task's code and name and, as the task grows, the maximized
// parameter, the database, the numbers of types and variants. The summary
// page shows the whole passport in the same lines.

#include <QList>
#include <QWidget>

class QFormLayout;
class TaskWizardSession;
struct PassportLine;

class TaskPassport : public QWidget {
    Q_OBJECT
public:
    explicit TaskPassport(QWidget *parent = nullptr);
    // How much of the task the page repeats.
    enum class Detail { Task, Objective, Database, Selection };
    void render(const TaskWizardSession &s, Detail detail);
    // The lines given, in their order, in place of those shown.
    void showLines(const QList<PassportLine> &lines);

private:
    QFormLayout *m_form;
};
