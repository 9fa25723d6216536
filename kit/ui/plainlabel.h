#pragma once
// A label that shows its text as it stands (shell texts, names and paths are
// never taken for markup), named for the tests that look for it.

#include <QLabel>
#include <QString>

inline QLabel *plainLabel(QWidget *parent, const QString &name = QString(), bool wrap = false)
{
    auto *l = new QLabel(parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(wrap);
    return l;
}
