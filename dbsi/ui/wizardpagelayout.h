#pragma once
// Helpers shared by the database wizard's pages: the least size of a page,
// the plain-text label every page makes (kit/ui/plainlabel.h) and the grids
// its pages stand in their column of grids.

#include "kit/ui/plainlabel.h"
#include "kit/ui/wizardgrid.h"

#include <QBoxLayout>
#include <QLabel>
#include <QString>

namespace wizardlayout {

// Every page takes at least this room; a larger font makes it larger.
inline constexpr int kPageWidth = 854, kPageHeight = 395;

using ::plainLabel;

// A grid of a page: as wide as its columns (at most maxWidth), at least
// height high and taller where a larger font needs it to show its titles
// and some rows; added hidden at the left of the page's column of grids.
inline WizardGrid *addPageGrid(QWidget *page, QBoxLayout *grids, const QList<int> &widths, int height,
                               int maxWidth = kPageWidth - 16)
{
    auto *g = new WizardGrid(QString(), int(widths.size()), page);
    int w = 0;
    for (int x : widths)
        w += x;
    g->setFixedWidth(std::min(w + 22, maxWidth));
    g->setMinimumHeight(height);
    g->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    g->setRowsInView(4);
    g->setColumnWidths(widths);
    g->hide();
    grids->addWidget(g, 0, Qt::AlignLeft);
    return g;
}

// The line under the headings of a grid page: the number of types at the
// left, the decimal separator at the right.
inline QHBoxLayout *countsRow(QLabel *countLine, QLabel *separatorLine)
{
    auto *counts = new QHBoxLayout;
    counts->setContentsMargins(20, 0, 20, 0);
    counts->addWidget(countLine);
    counts->addStretch(1);
    counts->addWidget(separatorLine);
    return counts;
}

// The column of a grid page, from its heading lines down.
inline QVBoxLayout *pageColumn(QWidget *page, int spacing)
{
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 2);
    column->setSpacing(spacing);
    return column;
}

// A name cut to 55 characters, as the heading lines show it.
inline QString cutName(const QString &name)
{
    return name.size() > 55 ? name.left(55) + QStringLiteral(" ...") : name;
}

} // namespace wizardlayout
