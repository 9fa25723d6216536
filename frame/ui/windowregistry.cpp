#include "frame/ui/windowregistry.h"

#include "frame/ui/accessibility.h"
#include "frame/ui/shared.h"

#include <QWidget>
#include <map>

namespace {
std::map<WindowId, WindowFactory> &factories()
{
    static std::map<WindowId, WindowFactory> f;
    return f;
}
std::map<std::pair<ViewKind, ViewAction>, ViewRoutine> &routines()
{
    static std::map<std::pair<ViewKind, ViewAction>, ViewRoutine> r;
    return r;
}
} // namespace

void registerWindow(WindowId id, WindowFactory factory)
{
    if (factory)
        factories()[id] = std::move(factory);
    else
        factories().erase(id);
}

bool isWindowRegistered(WindowId id) { return factories().count(id) != 0; }

QWidget *openWindow(WindowId id, const WindowRequest &request)
{
    auto it = factories().find(id);
    if (it == factories().end())
        return nullptr;
    // Copy: a factory may register windows again while it runs.
    const WindowFactory factory = it->second;
    QWidget *w = factory(request);
    if (w)
        presentWindow(w);
    return w;
}

void presentWindow(QWidget *w)
{
    if (!w->isWindow() || w->isVisible())
        return;
    installWindowAccessibility();
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    centreOverMainWindow(w);
}

void registerViewRoutine(ViewKind kind, ViewAction action, ViewRoutine routine)
{
    if (routine)
        routines()[{kind, action}] = std::move(routine);
    else
        routines().erase({kind, action});
}

bool runViewRoutine(ViewKind kind, QWidget *view, ViewAction action)
{
    auto it = routines().find({kind, action});
    if (it == routines().end())
        return false;
    it->second(view);
    return true;
}
