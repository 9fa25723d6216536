/*
 * Opens the read-only solution window: openSolutionView loads the task with its result, builds the
 * model for the ticked variants and hands it to SolutionView, which stacks the parameter list over
 * the plan grid in a vertical splitter. Printing and export read the view's own model, so rows the
 * user has moved reach both in the shown order.
 */
#include "views/ui/solutionwindow.h"

#include "frame/programcontext.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "views/solutionoutput.h"
#include "kit/ui/gridpanel.h"
#include "kit/ui/printjob.h"
#include "kit/ui/titlestrip.h"
#include "kit/ui/exportview.h"
#include "views/viewfiles.h"

#include <QHeaderView>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

// m_context is held by reference, so the ProgramContext must outlive the view.
SolutionView::SolutionView(const ProgramContext &context, SolutionViewModel model, QWidget *parent)
    : OutputView(ViewKind::Solution, parent), m_context(context), m_model(std::move(model))
{
    setWindowTitle(m_model.caption);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    m_parameters = createParameterList(m_model.keyTitle, m_model.valueTitle, 438, 556, splitter);
    m_parameters->setMinimumHeight(22);
    m_parameters->setMaximumHeight(555);
    showParameters(m_parameters, m_model.parameters);
    // The user may move rows of the list by their handles; the model keeps
    // the order shown, which the printout and the export follow.
    QHeaderView *handles = m_parameters->verticalHeader();
    handles->show();
    handles->setSectionsMovable(true);
    handles->setFixedWidth(10);
    m_parameters->setVerticalHeaderLabels(QStringList(int(m_model.parameters.size()), QString()));
    // The signal passes the old and new visual positions. Repeating that move on the list keeps
    // the model's order equal to the shown order; e.g. dragging the third row to the top moves
    // element 2 to index 0.
    connect(handles, &QHeaderView::sectionMoved, this,
            [this](int, int from, int to) { m_model.parameters.move(from, to); });
    m_plan = new GridPanel(80, splitter);
    m_plan->showGrid(m_model.plan);
    splitter->addWidget(m_parameters);
    splitter->addWidget(m_plan);
    // 290 + 395 = 685, the height openSolutionView shows the view at.
    splitter->setSizes({290, 395});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
}

SolutionView *openSolutionView(const ProgramContext &s, const QString &taskStem, const QList<bool> &variantFlags)
{
    const ViewFileContext context{s.ProgramDir, s.LanguageSuffix, &s.Shell};
    const Result<ViewFiles> files = loadViewFiles(context, taskStem, ViewFileSet::WithResult);
    // On a failed load no view is made; the error shows over the main window and the caller gets
    // nullptr.
    if (!files) {
        showError(mainWindow(), files.message());
        return nullptr;
    }
    auto *view = new SolutionView(s, buildSolutionView(*files, variantFlags, s.Shell, s.decimalSeparator()));
    showAsView(view, QSize(1008, 685));
    return view;
}

void SolutionView::print()
{
    const ShellTables &shell = m_context.Shell;
    printFromView(this, m_context, [&](const PrintMeasure &measure, int w, int h) {
        return layoutSolutionPrintout(m_model, shell, measure, w, h);
    }, solutionOutputName(m_model, shell));
}

void SolutionView::exportWorkbook()
{
    const ProgramContext &st = m_context;
    exportWorkbookFromView(this, st, buildSolutionWorkbook(m_model, st.Shell, st.decimalSeparator()), solutionOutputName(m_model, st.Shell));
}
