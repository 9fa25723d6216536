#pragma once
// The title strip above a view's table: one word-wrapped title label per
// column, each followed by a 2-pixel drag handle. Dragging a handle sets the
// width of the label on its left, within that label's minimum and maximum
// width; the labels to the right move along. A column with a title for
// dragged columns takes it at its first drag. Whenever a label's width
// changes, its caption is fitted to the new width again (HyphenateCaption,
// measured in the strip's font) and columnResized is emitted, so the table
// can make its column follow. A collapsed column is 1 pixel wide and stays so.
//
// The strip is at least its base height and grows whenever a wrapped caption
// needs more lines than that height holds, so no title is cut off (the
// program's font may be wider than the one the widths were chosen for).
//
// The strip knows nothing of tables: a view connects columnResized to its
// grid, and moves the strip along with setOffset when the grid scrolls.

#include "kit/viewgrid.h"

#include <QList>
#include <QWidget>

class QLabel;

class TitleStrip : public QWidget {
    Q_OBJECT
public:
    explicit TitleStrip(QWidget *parent = nullptr);

    // The height the strip keeps while every caption fits in it.
    void setBaseHeight(int height);
    // The height the tallest wrapped caption needs.
    int neededHeight() const;

    // Replaces every column: whole captions, widths and limits.
    void setColumns(const QList<GridColumn> &columns);
    int columnCount() const { return int(m_columns.size()); }
    const GridColumn &column(int c) const { return m_columns[c]; }
    int columnWidth(int c) const { return m_columns[c].width; }
    // Sets column c's width within its limits, re-wraps its caption and emits
    // columnResized (also when the width stays as it was).
    void setColumnWidth(int c, int width);
    // Sets column c's width as a drag of its handle does: the column takes
    // its title for dragged columns, if it has one, then its new width.
    void dragColumn(int c, int width);
    // The caption shown by column c's label (with its inserted break points).
    QString shownCaption(int c) const;
    QLabel *label(int c) const { return m_labels.value(c); }
    QWidget *handle(int c) const { return m_handles.value(c); }
    // Shifts the strip left by x pixels (the table's horizontal scroll position).
    void setOffset(int x);
    // Width of all labels and handles together.
    int contentWidth() const;

    QSize sizeHint() const override;

signals:
    void columnResized(int column, int width);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void placeWidgets();
    void wrapCaption(int c);
    void fitHeight();

    QList<GridColumn> m_columns;
    QList<QLabel *> m_labels;
    QList<QWidget *> m_handles;
    QLabel *m_measure = nullptr;
    int m_offset = 0;
    int m_baseHeight = 80;
};
