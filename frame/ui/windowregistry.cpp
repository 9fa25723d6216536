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
bool isWindowRegistered(WindowId id)
{
    auto it = factories().find(id);
    return it != factories().end() && it->second;
}

QWidget *createWindow(WindowId id)
{
    return isWindowRegistered(id) ? factories()[id]() : nullptr;
}

void registerViewRoutine(const QString &viewClass, ViewAction action, ViewRoutine routine)
{
    if (routine)
        routines()[{viewClass, action}] = std::move(routine);
    else
        routines().erase({viewClass, action});
}

QString viewClassOf(const QWidget *view)
{
    if (!view)
        return QString();
    // The class's own name, whatever namespace it is declared in.
    const QString qualified = QString::fromLatin1(view->metaObject()->className());
    return qualified.mid(qualified.lastIndexOf(QLatin1Char(':')) + 1);
}

bool runViewRoutine(QWidget *view, ViewAction action)
{
    auto it = routines().find({viewClassOf(view), action});
    if (it == routines().end())
        return false;
    it->second(view);
    return true;
}
