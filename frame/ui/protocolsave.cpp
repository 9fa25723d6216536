#include "frame/ui/protocolsave.h"

#include "frame/taskprotocol.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"

bool SaveTaskProtocol(QWidget *parent)
{
    AppState &s = appState();
    const QString failure = s.text(406) + QStringLiteral(" !!!");
    if (!s.StartupFinished) {
        showError(parent, failure);
        return false;
    }
    const QString why = saveTaskProtocolFile(s.ProgramDir, s.TaskProtocol);
    if (!why.isEmpty()) {
        showError(parent, failure + QStringLiteral("\n") + why);
        return false;
    }
    return true;
}
