#include "frame/appstate.h"

#include "frame/paths.h"

QString AppState::path(const QString &relative) const
{
    return programPath(ProgramDir, relative);
}
