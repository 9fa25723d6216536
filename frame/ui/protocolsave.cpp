/*
 * Saves the task protocol from the shared state, showing an error and returning false either
 * before start-up has finished or when the save fails.
 */
#include "frame/ui/protocolsave.h"

#include "frame/taskprotocol.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"

bool SaveTaskProtocol(QWidget *parent)
{
    AppState &s = appState();
    if (!s.StartupFinished) {
        showError(parent, s.text(kTextProtocolNotSaved) + QStringLiteral(" !!!"));
        return false;
    }
    // The Status converts to false on failure, and its message becomes the error text.
    if (const Status saved = s.TaskProtocol.save(); !saved) {
        showError(parent, saved.message());
        return false;
    }
    return true;
}
