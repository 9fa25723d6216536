#pragma once
// The one way a wizard's window comes up: made, then set up on its session
// (a stored file read, a correction registered) before anything shows. A
// refused set-up shows its message over the main window and no window is
// handed out (nullptr), so the frame opens nothing.
//
// Window has `Status setUp()`.

#include "frame/result.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"

#include <utility>

template <class Window, class... Args>
Window *createWizardWindow(Args &&...args)
{
    auto *w = new Window(std::forward<Args>(args)...);
    if (const Status st = w->setUp(); !st) {
        showError(mainWindow(), st.message());
        delete w;
        return nullptr;
    }
    return w;
}
