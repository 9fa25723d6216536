#include "frame/ui/windowregistry.h"

#include <QHash>
#include <QWidget>
#include <map>

namespace {
std::map<WindowId, WindowFactory> &factories()
{
    static std::map<WindowId, WindowFactory> f;
    return f;
}
std::map<std::pair<QString, ViewAction>, ViewRoutine> &routines()
{
    static std::map<std::pair<QString, ViewAction>, ViewRoutine> r;
    return r;
}
} // namespace

void registerWindow(WindowId id, WindowFactory factory) { factories()[id] = std::move(factory); }
bool isWindowRegistered(WindowId id) { return factories().count(id) != 0; }

QWidget *createWindow(WindowId id)
{
    auto it = factories().find(id);
    return it == factories().end() ? nullptr : it->second();
}

void registerViewRoutine(const QString &viewClass, ViewAction action, ViewRoutine routine)
{
    routines()[{viewClass, action}] = std::move(routine);
}

QString viewClassOf(const QWidget *view)
{
    return view ? QString::fromLatin1(view->metaObject()->className()) : QString();
}

bool runViewRoutine(QWidget *view, ViewAction action)
{
    auto it = routines().find({viewClassOf(view), action});
    if (it == routines().end())
        return false;
    it->second(view);
    return true;
}
