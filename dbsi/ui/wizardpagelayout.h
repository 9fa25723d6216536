#pragma once
// Helpers shared by the database wizard's pages: the plain-text label every
// page makes, and the placement of the pages still placed by pixels inside a
// page of fixed size.

#include "dbsi/ui/wizardgrid.h"
#include "dbsi/wizardtexts.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QString>

namespace wizardlayout {

inline constexpr int kPageLeft = 6, kPageTop = 6, kPageWidth = 854, kPageHeight = 395;
inline const char *const kMaroon = "color: #800000;";
// The others keep the palette's text colour, which greys them when disabled.
inline const char *const kBlack = "";

inline QLabel *plainLabel(QWidget *parent, const QString &name, bool wrap = false)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(wrap);
    return l;
}

// A grid of a page: as wide as its columns (at most maxWidth), at least
// height high and taller where a larger font needs it to show its titles
// and some rows; added hidden at the left of the page's column of grids.
inline WizardGrid *addPageGrid(QWidget *page, QBoxLayout *grids, const QString &name, const QList<int> &widths,
                               int height, int maxWidth = kPageWidth - 16)
{
    auto *g = new WizardGrid(name, int(widths.size()), page);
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

// Sets a caption that keeps its left edge; the value label moves to gap
// pixels right of the caption's new right edge.
inline void placeLine(QLabel *caption, const QString &text, QWidget *value, int gap)
{
    caption->setText(text);
    caption->adjustSize();
    if (value)
        value->move(caption->x() + caption->width() + gap, value->y());
}

inline void centreOn(QLabel *label, double x)
{
    label->adjustSize();
    label->move(centredLeft(x, label->width()), label->y());
}

inline QString cutName(const QString &name)
{
    return name.size() > 55 ? name.left(55) + QStringLiteral(" ...") : name;
}

inline QGroupBox *newPage(QWidget *parent, const QString &name)
{
    auto *g = new QGroupBox(parent);
    g->setObjectName(name);
    g->setGeometry(kPageLeft, kPageTop, kPageWidth, kPageHeight);
    g->hide();
    return g;
}

} // namespace wizardlayout
