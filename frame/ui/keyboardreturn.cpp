#include "frame/ui/keyboardreturn.h"

#include "frame/ui/shared.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace {

const char *const kPresented = "presentedByFrame";

WindowSystemKeyboardQuery &replacedQuery()
{
    static WindowSystemKeyboardQuery query;
    return query;
}

#if QT_CONFIG(xcb)
xcb_connection_t *xConnection()
{
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}
#endif

// Where the window system has the keyboard. On X: in a shown top-level
// window of the program, in a window of another program (any other window
// but the root), or nowhere (no window, the root window, or the server does
// not answer).
WindowSystemKeyboard windowSystemKeyboard()
{
    using Where = WindowSystemKeyboard::Where;
    if (replacedQuery())
        return replacedQuery()();
#if QT_CONFIG(xcb)
    if (xcb_connection_t *c = xConnection()) {
        xcb_get_input_focus_reply_t *reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
        if (!reply)
            return {};
        const xcb_window_t focus = reply->focus;
        std::free(reply);
        if (focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT)
            return {};
        for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it))
            if (it.data->root == focus)
                return {};
        const QList<QWidget *> windows = QApplication::topLevelWidgets();
        const auto found = std::find_if(windows.begin(), windows.end(),
                                        [focus](const QWidget *w) { return w->internalWinId() == focus; });
        if (found == windows.end())
            return {.where = Where::InOtherProgram};
        // A window of the program being hidden still has it for a moment.
        if (!(*found)->isVisible())
            return {};
        return {.where = Where::InProgram, .window = *found};
    }
#endif
    return {};
}

// Qt learns that the window has the window system's keyboard. On X that is
// the focus event the window got while another window blocked it: Qt hands
// such an event to the blocking window, and when that one closes before it
// is ever made active, no window of the program is active for Qt (no
// shortcut, no F10) although the keys reach the window. The event is sent
// to the program alone; the window system's focus does not move. Where the
// window system does not say (or a test answers for it), the window is
// activated as any window is.
void acknowledgeKeyboard(QWidget *holder)
{
#if QT_CONFIG(xcb)
    if (xcb_connection_t *c = xConnection(); c && !replacedQuery()) {
        xcb_focus_in_event_t focusIn{};
        focusIn.response_type = XCB_FOCUS_IN;
        focusIn.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
        focusIn.event = xcb_window_t(holder->internalWinId());
        focusIn.mode = XCB_NOTIFY_MODE_NORMAL;
        xcb_send_event(c, 0, focusIn.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&focusIn));
        xcb_flush(c);
        return;
    }
#endif
    holder->activateWindow();
}

class KeyboardReturn : public QObject {
public:
    explicit KeyboardReturn(QObject *parent) : QObject(parent) { qApp->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Hide && event->type() != QEvent::WindowDeactivate)
            return false;
        auto *closed = qobject_cast<QWidget *>(watched);
        if (!closed || !closed->isWindow() || (closed->windowType() != Qt::Window && closed->windowType() != Qt::Dialog))
            return false;
        // The active window being hidden gives up the keyboard first: Qt
        // deactivates it while it is already marked hidden, before its Hide.
        if (event->type() == QEvent::WindowDeactivate) {
            if (closed->isHidden())
                m_leaving = closed;
            return false;
        }
        if (event->spontaneous())
            return false;
        const bool hadKeyboard = closed == m_leaving || QApplication::activeWindow() == closed
                                 || closed->isAncestorOf(QApplication::focusWidget());
        m_leaving = nullptr;
        // A window that closes while the user works elsewhere (in another
        // program, or in another of the program's windows) takes nothing;
        // one the window system never made active (it came and went before
        // the window manager got to it) leaves the keyboard where the window
        // system has it.
        if (!hadKeyboard) {
            QTimer::singleShot(0, this, [] {
                if (QApplication::activeWindow())
                    return;
                const WindowSystemKeyboard keyboard = windowSystemKeyboard();
                if (keyboard.where == WindowSystemKeyboard::Where::InProgram)
                    acknowledgeKeyboard(keyboard.window);
            });
            return false;
        }
        // A window that follows the one closed (the mode window after the
        // language window) is up by the time the loop runs this.
        QPointer<QWidget> owner = closed->parentWidget() ? closed->parentWidget()->window() : nullptr;
        QTimer::singleShot(0, this, [owner] { giveKeyboard(owner); });
        return false;
    }

private:
    static void giveKeyboard(QWidget *owner)
    {
        if (QApplication::activeWindow())
            return;
        // The window system has given the keyboard to a window of the
        // program already: asking it again would change nothing. The user
        // went to another program while the window closed: it stays there.
        const WindowSystemKeyboard keyboard = windowSystemKeyboard();
        if (keyboard.where == WindowSystemKeyboard::Where::InOtherProgram)
            return;
        if (keyboard.where == WindowSystemKeyboard::Where::InProgram) {
            acknowledgeKeyboard(keyboard.window);
            return;
        }
        QWidget *to = QApplication::activeModalWidget();
        if (!to && owner && owner->isVisible())
            to = owner;
        if (!to && !presentedWindowUp())
            to = mainWindow();
        if (!to || !to->isVisible())
            return;
        to->raise();
        to->activateWindow();
    }

    static bool presentedWindowUp()
    {
        const QList<QWidget *> windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(),
                           [](const QWidget *w) { return w->isVisible() && w->property(kPresented).toBool(); });
    }

    // The window that gave up the keyboard as it was being hidden.
    QPointer<QWidget> m_leaving;
};

} // namespace

void returnKeyboardOnClose()
{
    static KeyboardReturn *const watch = new KeyboardReturn(qApp);
    Q_UNUSED(watch);
}

void replaceWindowSystemKeyboardQuery(WindowSystemKeyboardQuery query)
{
    replacedQuery() = std::move(query);
}

void markPresentedWindow(QWidget *window)
{
    returnKeyboardOnClose();
    window->setProperty(kPresented, true);
}
