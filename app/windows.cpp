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
#include "solving/ui/protocolwin.h"
#include "views/ui/variantchoice.h"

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
    registerWindow(WindowId::SelFlags, [] { return static_cast<QWidget *>(VariantChoiceWindow::open(appState().CurrentFileStem)); });
}
