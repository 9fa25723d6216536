/*
 * Resolves paths against the program folder and returns the state to its form before start-up.
 */
#include "frame/appstate.h"

#include "frame/paths.h"

QString ProgramContext::path(const QString &relative) const
{
    return programPath(ProgramDir, relative);
}

void AppState::reset()
{
    // This assignment resets only the ProgramContext base; the models are cleared separately
    // below.
    static_cast<ProgramContext &>(*this) = ProgramContext();
    TaskProtocol.clear();
    DbsiList.replace({});
    StartupFinished = false;
}
