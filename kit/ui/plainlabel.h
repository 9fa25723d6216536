#pragma once
// A label that shows its text as it stands (shell texts, names and paths are
// never taken for markup).

#include <QLabel>

inline QLabel *plainLabel(QWidget *parent, bool wrap = false)
{
    auto *l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(wrap);
    return l;
}
