#pragma once
// What a wizard's grid shows of its columns, checked as a user reads them:
// every shown column's title laid out by the header in its column, each line
// no wider than the room the column gives its title (no word cut at the
// sides) and every line within the header's height, no character of the
// title lost; and every column within reach, the grid scrolled sideways by
// its scroll bar as far as it goes showing its last column whole.

#include "kit/ui/wizardgrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QString>
#include <gtest/gtest.h>

namespace gridtitles {

// The title a column shows.
inline QString shownTitle(const WizardGrid *grid, int column)
{
    return grid->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

// The lines of the column's title as the header lays them out in its column.
inline QRect titleLines(const WizardGrid *grid, int column)
{
    return QFontMetrics(grid->horizontalHeader()->font())
        .boundingRect(QRect(0, 0, grid->titleWidth(column), 4000), int(Qt::AlignCenter) | int(Qt::TextWordWrap),
                      shownTitle(grid, column));
}

// A title without the breaks fitting puts into it (blanks and hyphens).
inline QString withoutBreaks(QString title)
{
    return title.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
}

inline void expectTitlesFit(const WizardGrid *grid, const QString &where)
{
    ASSERT_NE(grid, nullptr);
    for (int col = 0; col < grid->model()->columnCount(); ++col) {
        if (grid->isColumnHidden(col))
            continue;
        const QString what = where + QStringLiteral(", column ") + QString::number(col) + QStringLiteral(": \"")
                             + shownTitle(grid, col) + QStringLiteral("\" in ")
                             + QString::number(grid->titleWidth(col)) + QStringLiteral(" px");
        const QRect lines = titleLines(grid, col);
        EXPECT_LE(lines.width(), grid->titleWidth(col)) << what.toStdString();
        EXPECT_LE(lines.height(), grid->horizontalHeader()->height()) << what.toStdString();
        EXPECT_EQ(withoutBreaks(shownTitle(grid, col)), withoutBreaks(grid->title(col))) << what.toStdString();
    }
}

// The grid scrolled sideways as far as its scroll bar goes shows its last
// shown column whole; a grid whose columns are wider than it shows the bar.
inline void expectEveryColumnReachable(WizardGrid *grid, const QString &where)
{
    ASSERT_NE(grid, nullptr);
    int last = grid->model()->columnCount() - 1;
    while (last > 0 && grid->isColumnHidden(last))
        --last;
    int columns = 0;
    for (int col = 0; col <= last; ++col)
        columns += grid->isColumnHidden(col) ? 0 : grid->columnWidth(col);
    QScrollBar *bar = grid->horizontalScrollBar();
    if (columns > grid->viewport()->width()) {
        EXPECT_TRUE(bar->isVisible()) << where.toStdString();
    }
    const int before = bar->value();
    bar->setValue(bar->maximum());
    const int left = grid->columnViewportPosition(last);
    EXPECT_GE(left, 0) << where.toStdString();
    EXPECT_LE(left + grid->columnWidth(last), grid->viewport()->width()) << where.toStdString();
    bar->setValue(before);
}

} // namespace gridtitles
