#include "frame/ui/elidedlabel.h"

#include <QResizeEvent>

ElidedLabel::ElidedLabel(Qt::TextElideMode mode, QWidget *parent) : QLabel(parent), m_mode(mode)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::setWholeText(const QString &head, const QString &middle, const QString &tail)
{
    m_head = head;
    m_middle = middle;
    m_tail = tail;
    elide();
}

QSize ElidedLabel::minimumSizeHint() const
{
    return QSize(0, QLabel::minimumSizeHint().height());
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        elide();
}

void ElidedLabel::elide()
{
    const QFontMetrics fm = fontMetrics();
    const int room = contentsRect().width() - fm.horizontalAdvance(m_head + m_tail);
    // The head and the tail with a few characters of the middle, or else the
    // whole text on as many lines as it takes.
    const bool fits = m_middle.isEmpty() || room >= fm.horizontalAdvance(m_middle.left(3) + QChar(0x2026));
    setWordWrap(!fits);
    setText(fits ? m_head + fm.elidedText(m_middle, m_mode, room) + m_tail : wholeText());
}
