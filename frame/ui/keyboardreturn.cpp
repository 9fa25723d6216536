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
        if (event->type() != QEvent::Hide || event->spontaneous())
            return false;
        auto *closed = qobject_cast<QWidget *>(watched);
        if (!closed || !closed->isWindow() || (closed->windowType() != Qt::Window && closed->windowType() != Qt::Dialog))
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
