#include "frame/ui/windowkeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <algorithm>

namespace {

const char *const kWindowKeysGiven = "windowKeysGiven";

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

// Siblings as they are read: rows from top to bottom (widgets whose heights
// overlap share a row), each row from left to right.
QList<QWidget *> readingOrder(QList<QWidget *> siblings)
{
    std::stable_sort(siblings.begin(), siblings.end(),
                     [](const QWidget *a, const QWidget *b) { return a->geometry().top() < b->geometry().top(); });
    QList<QWidget *> ordered;
    qsizetype rowStart = 0;
    int rowBottom = 0;
    const auto closeRow = [&](qsizetype end) {
        std::stable_sort(siblings.begin() + rowStart, siblings.begin() + end,
                         [](const QWidget *a, const QWidget *b) { return a->geometry().left() < b->geometry().left(); });
        ordered.append(siblings.mid(rowStart, end - rowStart));
        rowStart = end;
    };
    for (qsizetype i = 0; i < siblings.size(); ++i) {
        const QRect g = siblings[i]->geometry();
        if (i > rowStart && g.top() > rowBottom)
            closeRow(i);
        rowBottom = i == rowStart ? g.bottom() : std::max(rowBottom, g.bottom());
    }
    closeRow(siblings.size());
    return ordered;
}

// A control that Tab stops on. Of exclusive buttons (the radios of a choice)
// Qt lets Tab stop only on the one that took the focus last, taking Tab off
// the others of its group while it has it; any of them may become that one,
// so each keeps its place in the chain.
bool tabStop(const QWidget *w)
{
    if (w->focusPolicy() & Qt::TabFocus)
        return true;
    const auto *b = qobject_cast<const QAbstractButton *>(w);
    const bool exclusive = b && b->isCheckable() && (b->group() ? b->group()->exclusive() : b->autoExclusive());
    return exclusive && (w->focusPolicy() & Qt::ClickFocus);
}

// The buttons of the exclusive choice the button is one of: its exclusive
// button group, or the auto-exclusive buttons of its parent; none when it is
// no such choice's.
QList<QAbstractButton *> choiceOf(const QAbstractButton *b)
{
    if (!b->isCheckable())
        return {};
    if (const QButtonGroup *group = b->group())
        return group->exclusive() ? group->buttons() : QList<QAbstractButton *>();
    if (!b->autoExclusive() || !b->parentWidget())
        return {};
    QList<QAbstractButton *> choice;
    for (QAbstractButton *x : b->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
        if (x->autoExclusive() && !x->group() && x->isCheckable())
            choice << x;
    return choice;
}

bool canTakeFocus(const QWidget *w)
{
    return w->isVisibleTo(w->window()) && w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus);
}

// Each choice of the window that the focus is not in lets Tab stop on its
// checked radio alone. Qt lets it stop on the radio that took the focus last
// (at first, on every radio, so Tab enters at the first and Shift+Tab at the
// last), and keeps that one while the focus is in the choice.
void stopTabAtCheckedRadios(QWidget *window)
{
    const auto *focus = qobject_cast<const QAbstractButton *>(QApplication::focusWidget());
    for (QAbstractButton *checked : window->findChildren<QAbstractButton *>()) {
        if (!checked->isChecked() || !canTakeFocus(checked))
            continue;
        const QList<QAbstractButton *> choice = choiceOf(checked);
        if (choice.isEmpty() || (focus && choice.contains(focus)))
            continue;
        for (QAbstractButton *b : choice) {
            const int policy = b == checked ? b->focusPolicy() | Qt::TabFocus : b->focusPolicy() & ~Qt::TabFocus;
            b->setFocusPolicy(Qt::FocusPolicy(policy));
        }
    }
}

// Before Tab or Shift+Tab moves the focus in a window that has the keys
// above, its choices are entered at their checked radios.
class ChoiceEntries : public QObject {
public:
    static void watch()
    {
        static ChoiceEntries *const entries = new ChoiceEntries(qApp);
        Q_UNUSED(entries);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        QWidget *window = static_cast<QWidget *>(watched)->window();
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && window->property(kWindowKeysGiven).toBool())
            stopTabAtCheckedRadios(window);
        return false;
    }

private:
    explicit ChoiceEntries(QObject *parent) : QObject(parent) { qApp->installEventFilter(this); }
};

// The controls under parent that Tab can reach, each group's own controls
// together, in reading order.
void collectInReadingOrder(QWidget *parent, QList<QWidget *> &fields)
{
    for (QWidget *child : readingOrder(parent->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))) {
        if (child->isWindow())
            continue;
        if (tabStop(child) && !child->focusProxy())
            fields << child;
        collectInReadingOrder(child, fields);
    }
}

// The Tab chain of a page: its fields in reading order, then the buttons in
// the order given. Returns the fields.
QList<QWidget *> chainInReadingOrder(QWidget *page, const QList<QWidget *> &buttons)
{
    QWidget *window = page->window();
    // Geometry as the page will be drawn, also before its window is first shown.
    for (QWidget *w : QList<QWidget *>{window} + window->findChildren<QWidget *>())
        if (w->layout())
            w->layout()->activate();
    QList<QWidget *> fields;
    collectInReadingOrder(page, fields);
    QWidget *last = nullptr;
    for (QWidget *w : fields + buttons) {
        if (last)
            QWidget::setTabOrder(last, w);
        last = w;
    }
    return fields;
}

// Keeps the Tab chain of the page a window shows in reading order while the
// page shows or hides a control that Tab reaches (the fields that come with a
// choice): the chain is arranged again, the focus staying where it is. It
// watches the show and hide of every widget (they reach no parent), and
// leaves alone what an item view shows inside itself (a cell's editor).
class PageKeys : public QObject {
public:
    static PageKeys *of(QWidget *window)
    {
        for (QObject *child : window->children())
            if (auto *keys = dynamic_cast<PageKeys *>(child))
                return keys;
        return new PageKeys(window);
    }

    void watch(QWidget *page, const QList<QWidget *> &buttons)
    {
        m_page = page;
        m_buttons.clear();
        for (QWidget *b : buttons)
            m_buttons << b;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShowToParent && event->type() != QEvent::HideToParent)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w || m_arranging || !m_page || !m_page->isVisible() || !m_page->isAncestorOf(w) || !reachedByTab(w))
            return false;
        m_arranging = true;
        QList<QWidget *> buttons;
        for (const QPointer<QWidget> &b : std::as_const(m_buttons))
            if (b)
                buttons << b;
        chainInReadingOrder(m_page, buttons);
        m_arranging = false;
        return false;
    }

private:
    explicit PageKeys(QWidget *window) : QObject(window) { qApp->installEventFilter(this); }

    // A control Tab reaches, or a group holding one, that is no item view's own part.
    bool reachedByTab(const QWidget *w) const
    {
        for (const QWidget *p = w->parentWidget(); p && p != m_page; p = p->parentWidget())
            if (qobject_cast<const QAbstractItemView *>(p))
                return false;
        if (tabStop(w))
            return true;
        const QList<QWidget *> inside = w->findChildren<QWidget *>();
        return std::any_of(inside.begin(), inside.end(), tabStop);
    }

    QPointer<QWidget> m_page;
    QList<QPointer<QWidget>> m_buttons;
    bool m_arranging = false;
};

} // namespace

QWidget *choiceEntry(QWidget *control)
{
    if (const auto *b = qobject_cast<const QAbstractButton *>(control))
        for (QAbstractButton *x : choiceOf(b))
            if (x->isChecked() && canTakeFocus(x))
                return x;
    return control;
}

void applyWindowKeys(QWidget *window)
{
    if (!window->isWindow() || window->property(kWindowKeysGiven).toBool())
        return;
    window->setProperty(kWindowKeysGiven, true);
    window->installEventFilter(new WindowKeys(window));
    ChoiceEntries::watch();
}

void keepOkTheOnlyWayOut(QWidget *window)
{
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void arrangePageKeys(QWidget *page, const QList<QWidget *> &buttons)
{
    QWidget *window = page->window();
    PageKeys::of(window)->watch(page, buttons);
    const QList<QWidget *> fields = chainInReadingOrder(page, buttons);
    QWidget *focus = window->focusWidget();
    if (focus && page->isAncestorOf(focus) && focus->isVisibleTo(window))
        return;
    for (QWidget *w : fields)
        if (w->isVisibleTo(window) && w->isEnabled()) {
            choiceEntry(w)->setFocus(Qt::TabFocusReason);
            return;
        }
    // No field to focus: the default button (Next, Save), never Back.
    for (QWidget *w : buttons)
        if (auto *b = qobject_cast<QPushButton *>(w); b && b->isDefault() && b->isVisibleTo(window) && b->isEnabled()) {
            b->setFocus(Qt::TabFocusReason);
            return;
        }
}
