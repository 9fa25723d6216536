/*
 * Opens the read-only window of a task's input: openTaskView loads the task with its database,
 * builds a TaskViewModel and hands it to TaskView. TaskView puts the parameter list over a stack
 * that holds both the single table and the two-page tab widget. All three grids are built whatever
 * the task type, and the model's paged flag picks which of the two the stack shows. Print and
 * export read the stored model.
 */
#include "views/ui/taskwindow.h"

#include "frame/programcontext.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "views/taskoutput.h"
#include "kit/ui/gridpanel.h"
#include "kit/ui/printjob.h"
#include "kit/ui/titlestrip.h"
#include "kit/ui/exportview.h"
#include "views/viewfiles.h"

#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TaskView::TaskView(const ProgramContext &context, TaskViewModel model, QWidget *parent)
    : OutputView(ViewKind::Task, parent), m_context(context), m_model(std::move(model))
{
    setWindowTitle(m_model.caption);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    m_parameters = createParameterList(m_model.keyTitle, m_model.valueTitle, 501, 493, splitter);
    m_parameters->setMinimumHeight(22);
    m_parameters->setMaximumHeight(596);
    showParameters(m_parameters, m_model.parameters);

    auto *below = new QStackedWidget(splitter);
    m_table = new GridPanel(68, below);
    m_table->showGrid(m_model.table);

    m_pages = new QTabWidget(below);
    m_pages->setTabPosition(QTabWidget::South);
    m_pages->setMinimumHeight(200);
    // The page panels get no parent here; addTab makes the tab widget their parent.
    m_page1 = new GridPanel(58);
    m_page1->showGrid(m_model.page1);
    m_page2 = new GridPanel(58);
    m_page2->showGrid(m_model.page2);
    // value() yields an empty title if pageTitles holds fewer than two entries.
    m_pages->addTab(m_page1, m_model.pageTitles.value(0));
    m_pages->addTab(m_page2, m_model.pageTitles.value(1));

    // The task's grids select whole rows.
    for (GridPanel *panel : {m_table, m_page1, m_page2})
        panel->table()->setSelectionBehavior(QAbstractItemView::SelectRows);
    below->addWidget(m_table);
    below->addWidget(m_pages);
    // The cast gives both branches of the conditional one pointer type.
    below->setCurrentWidget(m_model.paged ? static_cast<QWidget *>(m_pages) : m_table);
    splitter->addWidget(m_parameters);
    splitter->addWidget(below);
    // 270 + 415 = 685, the height openTaskView shows the view at.
    splitter->setSizes({270, 415});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
}

TaskView *openTaskView(const ProgramContext &s, const QString &taskStem)
{
    const ViewFileContext context{s.ProgramDir, s.LanguageSuffix, &s.Shell};
    const Result<ViewFiles> files = loadViewFiles(context, taskStem, ViewFileSet::TaskAndDatabase);
    // buildTaskView needs the database, hence TaskAndDatabase. A failed load shows the error and
    // returns nullptr with no view made.
    if (!files) {
        showError(mainWindow(), files.message());
        return nullptr;
    }
    auto *view = new TaskView(s, buildTaskView(*files, s.Shell, s.decimalSeparator()));
    showAsView(view, QSize(1008, 685));
    return view;
}

void TaskView::print()
{
    const ShellTables &shell = m_context.Shell;
    printFromView(this, m_context, [&](const PrintMeasure &measure, int w, int h) {
        return layoutTaskPrintout(m_model, shell, measure, w, h);
    }, taskOutputName(m_model, shell));
}

void TaskView::exportWorkbook()
{
    const ProgramContext &st = m_context;
    exportWorkbookFromView(this, st, buildTaskWorkbook(m_model, st.Shell, st.decimalSeparator()), taskOutputName(m_model, st.Shell));
}
