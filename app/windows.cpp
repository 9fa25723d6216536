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
#include "task/savedtaskchoices.h"
#include "task/ui/taskwizardwin.h"
#include "views/ui/taskwindow.h"
#include "views/ui/variantchoice.h"

#include <QDateTime>

// Solving at once after the task wizard saved a task: the solver input goes
// to "Solving" (status 1), then the optimization window solves the task by
// itself. A step that fails stops here with its message.
static void solveTaskNow(AppState &st, const QString &code)
{
    const int index = st.TaskProtocol.indexOf(code);
    if (index < 0)
        return;
    TaskProtocolRecord record = st.TaskProtocol.records()[index];
    if (handTaskOver(st.ProgramDir, record, QDateTime::currentDateTime()) != HandOverResult::Done) {
        showError(mainWindow(), st.text(1261) + QStringLiteral(" \"") + code + QStringLiteral("\": \"Solving/ye_") + code
                                    + QStringLiteral("_in.dat\""));
        return;
    }
    st.TaskProtocol.update(index, record);
    openWindow(WindowId::Optimizer, {.taskCode = code});
}

// The saved tasks of the protocol, read from their task files when a
// database correction is about to be saved.
static SavedTaskChoices savedTasksOf(AppState &st)
{
    return [&st] { return savedTaskChoices(st.ProgramDir, st.TaskProtocol.records()); };
}

// The frame's state, created once, is handed out here: each window gets the
// program context read-only and the models it lists or changes.
void registerWindows()
{
    AppState &st = appState();
    setDatabaseListRefresh([&st] { return RefreshDbsiList(st, st.DbsiList); });
    using R = const WindowRequest &;
    registerWindow(WindowId::TaskPicker, [&st](R r) { return new TaskPickerWindow(st, st.TaskProtocol, TaskPickerPurpose(r.mode)); });
    registerWindow(WindowId::About, [](R r) { return new AboutWindow(AboutPage(r.mode)); });
    registerWindow(WindowId::LocalizationMode, [](R) { return new LocalizationModeWindow(); });
    registerWindow(WindowId::DatabaseWizard, [&st](R r) {
        return createDatabaseWizard(st, st.DbsiList, savedTasksOf(st), DatabaseWizardMode(r.mode), r.fileStem);
    });
    registerWindow(WindowId::Protocol, [&st](R) { return new ProtocolWindow(st, st.TaskProtocol); });
    registerWindow(WindowId::TaskWizard, [&st](R r) {
        TaskWizardWindow *w = createTaskWizard(st, st.TaskProtocol, TaskWizardMode(r.mode), r.fileStem);
        if (w)
            QObject::connect(w, &TaskWizardWindow::solveNowRequested, [&st](const QString &code) { solveTaskNow(st, code); });
        return w;
    });
    registerWindow(WindowId::Optimizer, [&st](R r) { return new OptimizerWindow(st, st.TaskProtocol, r.taskCode); });
    registerWindow(WindowId::DatabasePicker, [&st](R r) { return new DatabasePicker(st, st.DbsiList, savedTasksOf(st), DatabasePickerPurpose(r.mode)); });
    registerWindow(WindowId::TaskView, [&st](R r) { return openTaskView(st, r.fileStem); });
    registerWindow(WindowId::VariantChoice, [&st](R r) { return openVariantChoice(st, r.fileStem); });
    registerWindow(WindowId::StatisticsBuilder, [&st](R) { return new StatisticsBuilderWindow(st); });
    registerWindow(WindowId::CriteriaChoice, [&st](R r) { return openCriteriaWindow(st, r.fileStem); });
}
