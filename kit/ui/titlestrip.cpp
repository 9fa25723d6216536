/*
 * Lays out one word-wrapped caption label per column, each followed by a thin handle widget, side
 * by side from a horizontal offset. Dragging a handle turns the mouse's travel into a new width
 * for the column on its left. Every width change goes through setColumnWidth, which re-wraps that
 * caption, refits the strip's height and places every label and handle anew before emitting
 * columnResized. The strip's height is the larger of its base height and the tallest wrapped
 * caption; it is recomputed when captions or the font change. Labels and handles are kept in
 * parallel with m_columns and are rebuilt together by setColumns.
 */
#include "kit/ui/titlestrip.h"

#include "frame/ui/hyphenatelabel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Added once per column in both contentWidth and placeWidgets, so changing it shifts every label
// to its right.
constexpr int kHandleWidth = 2;

// The drag handle right of a title label.
class TitleHandle : public QWidget {
public:
    TitleHandle(TitleStrip *strip, int column) : QWidget(strip), m_strip(strip), m_column(column)
    {
        setCursor(Qt::SplitHCursor);
        setFixedWidth(kHandleWidth);
    }

protected:
    // The light line at x 0 and the dark line at x 1 fill the whole 2-pixel width and draw a
    // groove.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(0, 0, 0, height());
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(1, 0, 1, height());
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        m_dragging = true;
        // Global coordinates are used because placeWidgets moves the handle during the drag, which
        // would shift its local ones. For example, a press at x 500 on a 120-pixel column followed
        // by a move to x 530 requests a width of 150.
        m_startX = int(e->globalPosition().x());
        m_startWidth = m_strip->columnWidth(m_column);
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        if (m_dragging)
            m_strip->dragColumn(m_column, m_startWidth + int(e->globalPosition().x()) - m_startX);
    }
    void mouseReleaseEvent(QMouseEvent *) override { m_dragging = false; }

private:
    TitleStrip *m_strip;
    int m_column;
    bool m_dragging = false;
    int m_startX = 0;
    int m_startWidth = 0;
};

} // namespace

TitleStrip::TitleStrip(QWidget *parent) : QWidget(parent)
{
    m_measure = createMeasuringLabel(this);
    setFixedHeight(m_baseHeight);
}

void TitleStrip::setBaseHeight(int height)
{
    m_baseHeight = height;
    fitHeight();
}

// Columns 1 pixel wide or narrower and empty captions are skipped, so they never raise the strip.
// With no columns the result is 0, and fitHeight keeps the base height.
int TitleStrip::neededHeight() const
{
    int needed = 0;
    for (int c = 0; c < m_labels.size(); ++c)
        if (m_columns[c].width > 1 && !m_labels[c]->text().isEmpty())
            needed = qMax(needed, m_labels[c]->heightForWidth(m_columns[c].width));
    return needed;
}

void TitleStrip::fitHeight()
{
    setFixedHeight(qMax(m_baseHeight, neededHeight()));
}

void TitleStrip::setColumns(const QList<GridColumn> &columns)
{
    // Each handle holds the column index it was built with, so every old label and handle is
    // deleted before the new set is built.
    qDeleteAll(m_labels);
    qDeleteAll(m_handles);
    m_labels.clear();
    m_handles.clear();
    m_columns = columns;
    for (int c = 0; c < m_columns.size(); ++c) {
        auto *label = new QLabel(this);
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->show();
        m_labels << label;
        auto *handle = new TitleHandle(this, c);
        handle->show();
        m_handles << handle;
        // This runs after the append because wrapCaption reaches the label through m_labels[c].
        wrapCaption(c);
    }
    fitHeight();
    placeWidgets();
}

void TitleStrip::setColumnWidth(int c, int width)
{
    if (c < 0 || c >= m_columns.size())
        return;
    // requestWidth decides the stored width. The signal therefore carries that stored width, which
    // need not be the width that was asked for.
    m_columns[c].requestWidth(width);
    wrapCaption(c);
    fitHeight();
    placeWidgets();
    emit columnResized(c, m_columns[c].width);
}

void TitleStrip::dragColumn(int c, int width)
{
    if (c < 0 || c >= m_columns.size())
        return;
    // The title is replaced for good. Later drags copy the same text again, which changes nothing.
    if (!m_columns[c].movedTitle.isEmpty())
        m_columns[c].title = m_columns[c].movedTitle;
    setColumnWidth(c, width);
}

QString TitleStrip::shownCaption(int c) const
{
    return c >= 0 && c < m_labels.size() ? m_labels[c]->text() : QString();
}

void TitleStrip::setOffset(int x)
{
    m_offset = x;
    placeWidgets();
}

int TitleStrip::contentWidth() const
{
    int w = 0;
    for (const GridColumn &c : m_columns)
        w += c.width + kHandleWidth;
    return w;
}

QSize TitleStrip::sizeHint() const { return QSize(contentWidth(), height()); }

void TitleStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeWidgets();
}

void TitleStrip::placeWidgets()
{
    // Starting at minus the offset puts scrolled-off columns left of the strip. For example, with
    // offset 50 and widths 100 and 80, label 0 spans -50..50, its handle sits at 50, label 1
    // starts at 52 and its handle sits at 132.
    int x = -m_offset;
    for (int c = 0; c < m_columns.size(); ++c) {
        m_labels[c]->setGeometry(x, 0, m_columns[c].width, height());
        x += m_columns[c].width;
        m_handles[c]->setGeometry(x, 0, kHandleWidth, height());
        x += kHandleWidth;
    }
}

void TitleStrip::wrapCaption(int c)
{
    // The strip's current font is set on each call because it may have changed since the last
    // wrap.
    m_measure->setFont(font());
    m_labels[c]->setText(HyphenateCaption(m_measure, m_columns[c].title, m_columns[c].width));
    m_labels[c]->setAccessibleName(m_columns[c].title); // as the user reads it, without the break points
}

void TitleStrip::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Only the captions and the height are redone here. If the height changes, resizeEvent places
    // the widgets again.
    if (event->type() == QEvent::FontChange && !m_labels.isEmpty()) {
        for (int c = 0; c < m_labels.size(); ++c)
            wrapCaption(c);
        fitHeight();
    }
}
