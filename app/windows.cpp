// The one place where the windows of every subsystem plug into the frame.
#include "dbsi/dbsilist.h"
#include "dbsi/ui/createdbsi.h"
#include "dbsi/ui/selectdbsi.h"
#include "frame/ui/menuhooks.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "frame/ui/helpwin.h"
#include "frame/ui/selectwin.h"
#include "frame/ui/sellocal.h"
#include "frame/ui/windowregistry.h"
#include "solving/ui/optimizerwin.h"
#include "solving/protocolactions.h"
#include "solving/ui/protocolwin.h"
#include "task/ui/taskwizardwin.h"

#include <QDateTime>

// Solving at once after the task wizard saved a task: the solver input goes
// to "Solving" (status 1), then the optimizer window solves the task by
// itself. A step that fails stops here with its message.
static void solveTaskNow(const QString &code)
{
    AppState &st = appState();
    TaskProtocolRecord *record = nullptr;
    for (TaskProtocolRecord &r : st.TaskProtocol)
        if (r.Code == code) {
            record = &r;
            break;
        }
    if (!record)
        return;
    const HandOverResult handed = handTaskOver(st.ProgramDir, *record, QDateTime::currentDateTime());
    if (handed != HandOverResult::Done) {
        showError(mainWindow(), st.text(1261) + QStringLiteral(" \"") + code + QStringLiteral("\": \"Solving/ye_") + code
                                    + QStringLiteral("_in.dat\""));
        return;
    }
    st.SolveNow = 1;
    st.SolveNowTaskCode = code;
    setMainWindowEnabled(false);
    if (!createWindow(WindowId::Optimizer))
        setMainWindowEnabled(true);
}

void registerWindows()
{
    setDbsiMenuOpeningHandler([] { for (const QString &w : RefreshDbsiList(appState())) showWarning(mainWindow(), w); });
    registerWindow(WindowId::SelectWin, &TfrmSelectWin::open);
    registerWindow(WindowId::Help, &TfrmHelp::open);
    registerWindow(WindowId::SelLocal, [] { return static_cast<QWidget *>(new TfrmSelLocal()); });
    registerWindow(WindowId::CreateDBSI, &TfrmCreateDBSI::openWizard);
    registerWindow(WindowId::ProtocolWin, [] { return static_cast<QWidget *>(new TfrmProtocolWin()); });
    registerWindow(WindowId::Optimizer, [] { return static_cast<QWidget *>(new TForm1()); });
    registerWindow(WindowId::SelectDBSI, &TfrmSelectDBSI::openPicker);
    registerWindow(WindowId::CreateTaskWin, [] {
        const AppState &st = appState();
        const TaskWizardMode mode = st.FormMode == 3 ? TaskWizardMode::EditTask
                              : st.FormMode == 2 ? TaskWizardMode::ImportTask
                                                 : TaskWizardMode::NewTask;
        return TaskWizardWindow::open(mode, mode == TaskWizardMode::EditTask ? st.CurrentFileStem : QString());
    });
    TaskWizardWindow::setSolveNowRoutine(solveTaskNow);
}
