#include "frame/ui/windowkeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace {

// Watches the key presses that reach the window: those that the control with
// the focus and the widgets between it and the window left unused.
class WindowKeys : public QObject {
public:
    explicit WindowKeys(QWidget *window) : QObject(window), m_window(window) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        switch (key->key()) {
        case Qt::Key_Escape:
            m_window->close();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (QPushButton *button = buttonForEnter()) {
                button->click();
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    static bool usable(const QPushButton *b) { return b->isVisible() && b->isEnabled(); }

    // The focused push button, else the window's default button.
    QPushButton *buttonForEnter() const
    {
        if (auto *focused = qobject_cast<QPushButton *>(m_window->focusWidget()); focused && usable(focused))
            return focused;
        for (QPushButton *b : m_window->findChildren<QPushButton *>())
            if (b->isDefault() && b->window() == m_window && usable(b))
                return b;
        return nullptr;
    }

    QWidget *m_window;
};

} // namespace

void applyWindowKeys(QWidget *window)
{
    if (!window->isWindow() || window->findChild<WindowKeys *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    window->installEventFilter(new WindowKeys(window));
}

void keepOkTheOnlyWayOut(QWidget *window)
{
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void arrangePageKeys(QWidget *page, const QList<QWidget *> &buttons)
{
    QWidget *window = page->window();
    // The page's controls that Tab reaches, in the window's focus chain.
    QList<QWidget *> fields;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && page->isAncestorOf(w))
            fields << w;
    QWidget *last = fields.isEmpty() ? nullptr : fields.last();
    for (QWidget *button : buttons) {
        if (last)
            QWidget::setTabOrder(last, button);
        last = button;
    }
    QWidget *focus = window->focusWidget();
    if (focus && page->isAncestorOf(focus) && focus->isVisibleTo(window))
        return;
    for (QWidget *w : std::as_const(fields))
        if (w->isVisibleTo(window) && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}
