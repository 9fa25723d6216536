// The one place where the windows of every subsystem plug into the frame: one
// line per window, turning the request into the window's own arguments.
#include "dbsi/dbsilist.h"
#include "dbsi/ui/databasepicker.h"
#include "dbsi/ui/databasewizard.h"
#include "frame/ui/aboutwindow.h"
#include "frame/ui/menuhooks.h"
#include "frame/ui/messages.h"
#include "frame/ui/modewindow.h"
#include "frame/ui/shared.h"
#include "frame/ui/taskpickerwindow.h"
#include "frame/ui/windowregistry.h"
#include "solving/protocolactions.h"
#include "solving/ui/optimizerwin.h"
#include "solving/ui/protocolwin.h"
#include "stats/ui/builderwindow.h"
#include "stats/ui/criteriawindow.h"
#include "stats/ui/statisticsoutput.h"
#include "task/ui/taskwizardwin.h"
#include "views/ui/taskwindow.h"
#include "views/ui/variantchoice.h"
#include "views/ui/viewoutput.h"

#include <QDateTime>

// Solving at once after the task wizard saved a task: the solver input goes
// to "Solving" (status 1), then the optimization window solves the task by
// itself. A step that fails stops here with its message.
static void solveTaskNow(const QString &code)
{
    AppState &st = appState();
    for (TaskProtocolRecord &r : st.TaskProtocol)
        if (r.Code == code) {
            if (handTaskOver(st.ProgramDir, r, QDateTime::currentDateTime()) != HandOverResult::Done) {
                showError(mainWindow(), st.text(1261) + QStringLiteral(" \"") + code + QStringLiteral("\": \"Solving/ye_")
                                            + code + QStringLiteral("_in.dat\""));
                return;
            }
            openWindow(WindowId::Optimizer, {.taskCode = code});
            return;
        }
}

void registerWindows()
{
    setDbsiMenuOpeningHandler([] { for (const QString &w : RefreshDbsiList(appState())) showWarning(mainWindow(), w); });
    using R = const WindowRequest &;
    registerWindow(WindowId::TaskPicker, [](R r) { return new TaskPickerWindow(TaskPickerPurpose(r.mode)); });
    registerWindow(WindowId::About, [](R r) { return new AboutWindow(AboutPage(r.mode)); });
    registerWindow(WindowId::LocalizationMode, [](R) { return new LocalizationModeWindow(); });
    registerWindow(WindowId::DatabaseWizard, [](R r) {
        return new DatabaseWizard(DatabaseWizard::programContext(), DatabaseWizardMode(r.mode), r.fileStem);
    });
    registerWindow(WindowId::Protocol, [](R) { return new ProtocolWindow(); });
    registerWindow(WindowId::TaskWizard, [](R r) { return TaskWizardWindow::create(TaskWizardMode(r.mode), r.fileStem); });
    TaskWizardWindow::setSolveNowRoutine(solveTaskNow);
    registerWindow(WindowId::Optimizer, [](R r) { return new OptimizerWindow(r.taskCode); });
    registerWindow(WindowId::DatabasePicker, [](R r) { return new DatabasePicker(DatabasePickerPurpose(r.mode)); });
    registerWindow(WindowId::TaskView, [](R r) { return static_cast<QWidget *>(TaskView::open(r.fileStem)); });
    registerWindow(WindowId::VariantChoice, [](R r) { return static_cast<QWidget *>(VariantChoiceWindow::open(r.fileStem)); });
    registerWindow(WindowId::StatisticsBuilder, [](R) { return new StatisticsBuilderWindow(); });
    registerWindow(WindowId::CriteriaChoice, [](R r) { return static_cast<QWidget *>(CriteriaWindow::open(r.fileStem)); });
    registerViewRoutine(ViewKind::Task, ViewAction::Print, &printTaskView);
    registerViewRoutine(ViewKind::Task, ViewAction::Export, &exportTaskView);
    registerViewRoutine(ViewKind::Solution, ViewAction::Print, &printSolutionView);
    registerViewRoutine(ViewKind::Solution, ViewAction::Export, &exportSolutionView);
    registerViewRoutine(ViewKind::Statistics, ViewAction::Print, &printStatisticsView);
    registerViewRoutine(ViewKind::Statistics, ViewAction::Export, &exportStatisticsView);
}
