#pragma once
// Checks shared by the window tests of the views.

#include "kit/ui/gridpanel.h"
#include "kit/ui/titlestrip.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTableWidget>
#include <gtest/gtest.h>

// Every cell of the table shows the model's text; separator rows are thin;
// every column is as wide as its title plus the view's offset.
inline void expectGridShowsModel(GridPanel *panel, const ViewGrid &grid)
{
    QTableWidget *t = panel->table();
    ASSERT_EQ(t->rowCount(), grid.rows.size());
    ASSERT_EQ(t->columnCount(), grid.columnCount());
    for (int r = 0; r < t->rowCount(); ++r) {
        for (int c = 0; c < t->columnCount(); ++c) {
            const QTableWidgetItem *item = t->item(r, c);
            EXPECT_EQ(item ? item->text() : QString(), grid.cell(r, c)) << r << "," << c;
        }
        if (grid.rows[r].kind == RowKind::Separator) {
            EXPECT_EQ(t->rowHeight(r), 1);
        }
    }
    // Assistive tools read the table's name and each column's whole title.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(t);
    ASSERT_TRUE(iface && iface->tableInterface());
    EXPECT_FALSE(grid.name.isEmpty());
    EXPECT_EQ(iface->text(QAccessible::Name), grid.name);
    for (int c = 0; c < grid.columnCount(); ++c) {
        EXPECT_EQ(iface->tableInterface()->columnDescription(c), grid.columns[c].title) << c;
        EXPECT_EQ(panel->titles()->label(c)->accessibleName(), grid.columns[c].title) << c;
        EXPECT_EQ(panel->titles()->columnWidth(c), grid.columns[c].width);
        EXPECT_EQ(t->columnWidth(c), grid.gridColumnWidth(c, grid.columns[c].width) + 1); // and the grid line
        EXPECT_EQ(panel->titles()->shownCaption(c).remove(QLatin1Char(' ')).remove(QLatin1Char('-')),
                  QString(grid.columns[c].title).remove(QLatin1Char(' ')).remove(QLatin1Char('-')));
    }
}


// Drags the handle right of title c by dx pixels with the mouse.
inline void dragTitleHandle(TitleStrip *strip, int c, int dx)
{
    QWidget *handle = strip->handle(c);
    const QPointF at(1, 5), to(1 + dx, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, handle->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(handle, &press);
    QMouseEvent move(QEvent::MouseMove, to, handle->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, handle->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(handle, &release);
}
