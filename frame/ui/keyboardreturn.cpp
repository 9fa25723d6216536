#include "frame/ui/keyboardreturn.h"

#include "frame/ui/shared.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace {

const char *const kPresented = "presentedByFrame";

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
        // program, or in another of the program's windows) takes nothing.
        if (!hadKeyboard)
            return false;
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

void markPresentedWindow(QWidget *window)
{
    returnKeyboardOnClose();
    window->setProperty(kPresented, true);
}
