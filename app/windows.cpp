// The one place where the windows of every subsystem plug into the frame.
#include "frame/ui/helpwin.h"
#include "frame/ui/selectwin.h"
#include "frame/ui/windowregistry.h"

void registerWindows()
{
    registerWindow(WindowId::SelectWin, &TfrmSelectWin::open);
    registerWindow(WindowId::Help, &TfrmHelp::open);
}
