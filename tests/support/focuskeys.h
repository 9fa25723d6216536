#pragma once
// Keys pressed where the focus is, as the keyboard sends them (through QTest:
// link Qt6::Test), where the focus then stands, as a keyboard user reads it,
// and the round Tab makes through a window.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <vector>

// The key pressed and released at the focus, the events posted meanwhile run.
// Shift+Tab comes as Backtab with Shift, as on a real keyboard.
inline void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QCoreApplication::sendPostedEvents();
}
inline void pressTab() { pressKey(Qt::Key_Tab); }
inline void pressBacktab() { pressKey(Qt::Key_Backtab, Qt::ShiftModifier); }

// A control as focusPlace names it: its class, then the caption of a button
// or else its accessible name.
inline std::string placeOf(const QWidget *w)
{
    QString name = w->accessibleName();
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        name = button->text().remove(QLatin1Char('&'));
    return std::string(w->metaObject()->className()) + " " + name.toStdString();
}

// Where the focus stands: the current cell ("row,column") of the item view
// that has it, else the focused control (placeOf).
inline std::string focusPlace()
{
    QWidget *f = QApplication::focusWidget();
    if (!f)
        return "none";
    if (auto *view = qobject_cast<QAbstractItemView *>(f))
        return std::to_string(view->currentIndex().row()) + "," + std::to_string(view->currentIndex().column());
    return placeOf(f);
}

// Tab (Shift+Tab when backward) pressed count times: where the focus stood after each.
inline std::vector<std::string> tabWalk(size_t count, bool forward = true)
{
    std::vector<std::string> walked;
    while (walked.size() < count) {
        forward ? pressTab() : pressBacktab();
        walked.push_back(focusPlace());
    }
    return walked;
}

// The same, the controls the focus stood on.
inline std::vector<QWidget *> tabWalkControls(size_t count, bool forward = true)
{
    std::vector<QWidget *> walked;
    while (walked.size() < count) {
        forward ? pressTab() : pressBacktab();
        walked.push_back(QApplication::focusWidget());
    }
    return walked;
}

// Presses Tab from the focus until the focus comes round again (or leaves
// the window); the controls it stood on in turn, a radio standing for its
// choice (the group it is one of).
inline QList<QWidget *> tabRound(QWidget *window)
{
    QList<QWidget *> visited;
    QWidget *start = QApplication::focusWidget();
    for (int k = 0; k < 100 && QApplication::focusWidget(); ++k) {
        QWidget *at = QApplication::focusWidget();
        visited << (qobject_cast<QRadioButton *>(at) ? at->parentWidget() : at);
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(at, &tab);
        if (QApplication::focusWidget() == start || !window->isAncestorOf(QApplication::focusWidget()))
            break;
    }
    return visited;
}
