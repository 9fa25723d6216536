#pragma once
// A one-line label that gives way where its room ends: the middle part of its
// text (a name, a path) is cut with "…" to the width its layout gives it,
// while the head and the tail before and after it stay whole. Its layout
// never widens for the text: the label takes the room left on its line.
// Where even the head and the tail leave no room for the middle, the whole
// text wraps onto more lines instead.

#include <QLabel>

class ElidedLabel : public QLabel {
public:
    ElidedLabel(Qt::TextElideMode mode, QWidget *parent);

    void setWholeText(const QString &text) { setWholeText(QString(), text, QString()); }
    void setWholeText(const QString &head, const QString &middle, const QString &tail);
    QString wholeText() const { return m_head + m_middle + m_tail; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void elide();

    Qt::TextElideMode m_mode;
    QString m_head, m_middle, m_tail;
};
