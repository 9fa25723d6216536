/*
 * Keeps one factory per window id in a map that is built on first use. openWindow runs a copy of
 * the id's factory and passes the window it gets to presentWindow, which shows, makes modal and
 * centres only a top-level window not yet visible.
 */
#include "frame/ui/windowregistry.h"

#include "frame/ui/accessibility.h"
#include "frame/ui/keyboardreturn.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowkeys.h"

#include <QWidget>
#include <map>

namespace {
std::map<WindowId, WindowFactory> &factories()
{
    static std::map<WindowId, WindowFactory> f;
    return f;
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
    if (!w->isWindow())
        return;
    applyWindowKeys(w);
    markPresentedWindow(w);
    // A window that is already visible keeps its modality and place; only the keys and the mark
    // above reach it.
    if (w->isVisible())
        return;
    installWindowAccessibility();
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    centreOverMainWindow(w);
}
