#pragma once
// The controls Tab visits in a window, as a keyboard user meets them.

#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QRadioButton>
#include <QWidget>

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
