/*
 * Implements the selection page of the simple task types and the shared read-only grid page.
 * TaskSelectionPage builds its grid when needed and rebuilds it when the task type changes. It
 * loads the Selection grid state and the select-all flag from the session and stores them back.
 * TaskGridViewPage rebuilds when the number of titles changes, then shows the session grid named
 * by its role, with a note that is hidden when empty. Subclasses supply only the titles and the
 * note.
 */
#include "task/ui/selectionpages.h"

#include "kit/ui/wizardgrid.h"
#include "task/ui/wizardpassport.h"
#include "task/wizardgridtitles.h"
#include "task/wizardselection.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

TaskSelectionPage::TaskSelectionPage(QWidget *parent) : TaskWizardPage(parent) {}

void TaskSelectionPage::build(TaskWizardSession &s)
{
    m_type = s.workingTaskType;
    const SelectionGridLayout l = simpleSelectionLayout(m_type);
    auto *layout = new QVBoxLayout(this);
    addPassport(layout);
    m_request = new QLabel(this);
    layout->addWidget(m_request);
    m_grid = new WizardGrid(l.columns, this);
    m_grid->grid()->setEditableColumns(l.editable);
    // Columns missing from the layout's limits get -1.
    m_grid->columnLimit = [l](int column) { return l.limits.value(column, -1); };
    m_grid->isMarkColumn = [l](int column) { return column == l.markColumn; };
    m_grid->columnForm = [form = s.numberEntry()](int) { return form; };
    m_grid->cellLocked = [this](int row, int) {
        return m_session && m_session->grids.value(TaskWizardGrids::Selection).unavailable.value(row);
    };
    // Type 7 has one extra column; its widths are 70, 230, 90, 110, 70, 75, 95, 100, eight in all,
    // against seven for other types.
    QList<int> widths{70, 230, 90, 110};
    if (m_type == 7)
        widths << 70;
    widths << 75 << 95 << 100;
    m_grid->setColumnWidths(widths);
    layout->addWidget(m_grid, 1);
    m_all = new QCheckBox(this);
    m_hint = new QLabel(this);
    layout->addWidget(m_all);
    layout->addWidget(m_hint);
    // Stores before applying select-all so that edits in the grid are kept, then reloads the rows
    // from the session.
    connect(m_all, &QCheckBox::clicked, this, [this](bool checked) {
        if (!m_session)
            return;
        store(*m_session);
        TaskGridState &g = m_session->grids[TaskWizardGrids::Selection];
        applySelectAll(g, simpleSelectionLayout(m_type), checked);
        m_grid->grid()->setRows(g.rows);
        m_grid->setFocus();
    });
}

void TaskSelectionPage::load(TaskWizardSession &s)
{
    m_session = &s;
    if (m_grid && m_type != s.workingTaskType) {
        // Another task type since the last visit: its grid has other columns.
        clearContents();
        m_grid = nullptr;
    }
    if (!m_grid)
        build(s);
    const QString sp = QStringLiteral(" "), ssn = s.words.SourceShortName, mga = s.words.ModeGroupAbbrev;
    passport()->render(s, TaskPassport::Detail::Database);
    m_request->setText(s.text(211) + sp + s.words.ModeGroupName + QStringLiteral(":"));
    m_all->setText(s.trimmed(138) + sp + mga + sp + s.text(106) + sp + ssn);
    m_hint->setText(QStringLiteral("<SpaceBar> - ") + s.text(922) + sp + mga + sp + s.text(147) + sp + ssn);
    // Plain text keeps Qt from treating the leading "<SpaceBar>" as a markup tag and dropping it.
    m_hint->setTextFormat(Qt::PlainText);
    const TaskGridState &g = s.grids.value(TaskWizardGrids::Selection);
    m_grid->setTitles(simpleSelectionTitles(s), 1);
    m_grid->grid()->setRows(g.rows);
    // setChecked does not emit clicked, so loading the flag does not reapply select-all.
    m_all->setChecked(g.selectAll);
}

void TaskSelectionPage::store(TaskWizardSession &s)
{
    TaskGridState &g = s.grids[TaskWizardGrids::Selection];
    g.rows = m_grid->grid()->rows();
    g.selectAll = m_all->isChecked();
}

QWidget *TaskSelectionPage::firstFocus(const TaskWizardSession &) const
{
    return m_grid;
}

QWidget *TaskSelectionPage::controlAt(const Failure &failure) const
{
    return failure.isAt(SelectionPageField::Grid) ? m_grid : nullptr;
}

TaskGridViewPage::TaskGridViewPage(const QString &gridRole, QWidget *parent) : TaskWizardPage(parent), m_role(gridRole) {}

void TaskGridViewPage::load(TaskWizardSession &s)
{
    const QStringList t = titles(s);
    // The grid is created with a fixed column count, so a different title count needs a new grid.
    // titles is called first because subclasses derive it from the session.
    if (!m_grid || m_columns != t.size()) {
        clearContents();
        auto *layout = new QVBoxLayout(this);
        addPassport(layout);
        m_columns = int(t.size());
        m_grid = new WizardGrid(m_columns, this);
        m_grid->setViewOnly(true);
        m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        // The first three widths are fixed and every further column gets 95.
        QList<int> widths{60, 80, 260};
        while (widths.size() < m_columns)
            widths << 95;
        m_grid->setColumnWidths(widths);
        layout->addWidget(m_grid, 1);
        m_note = new QLabel(this);
        m_note->setWordWrap(true);
        layout->addWidget(m_note);
    }
    passport()->render(s, TaskPassport::Detail::Selection);
    m_grid->setTitles(t, 2); // every grid viewed names its records first, then the description
    m_grid->grid()->setRows(s.grids.value(m_role).rows);
    m_note->setText(note(s));
    // The label takes no space when the subclass gives no note.
    m_note->setVisible(!m_note->text().isEmpty());
}

QWidget *TaskGridViewPage::firstFocus(const TaskWizardSession &) const
{
    return m_grid;
}

TaskReviewPage::TaskReviewPage(QWidget *parent) : TaskGridViewPage(TaskWizardGrids::Review, parent) {}

QStringList TaskReviewPage::titles(const TaskWizardSession &s) const
{
    return simpleReviewTitles(s);
}

TaskTableFunctionPage::TaskTableFunctionPage(QWidget *parent) : TaskGridViewPage(TaskWizardGrids::Table, parent) {}

QStringList TaskTableFunctionPage::titles(const TaskWizardSession &s) const
{
    return tableFunctionTitles(s);
}

QString TaskTableFunctionPage::note(const TaskWizardSession &s) const
{
    const QString ssn = s.words.SourceShortName, sp = QStringLiteral(" ");
    // ExploitationVariant 1 chooses one sentence; any other value gives the other one.
    if (s.task.Header.ExploitationVariant == 1)
        return s.text(269) + sp + ssn + sp + s.text(37) + QStringLiteral(".");
    return s.text(271) + sp + ssn + sp + s.text(532) + QStringLiteral(".");
}
