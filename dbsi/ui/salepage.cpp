#include "dbsi/ui/salepage.h"

#include "dbsi/ui/wizardpagelayout.h"
#include "frame/ui/elidedlabel.h"
#include "kit/ui/wizardgrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
using namespace wizardlayout;
constexpr int kGridHeight = 248;
} // namespace

SalePage::SalePage(QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("gbWindow_5"));
    headingArea = new HeadingLines(5, HeadingLines::Shape::TwoColumns, this);
    headingArea->setObjectName(QStringLiteral("headingArea_5"));
    countLine = plainLabel(this, QStringLiteral("M_5"));
    separatorLine = plainLabel(this, QStringLiteral("Label18"));
    title = plainLabel(this, QStringLiteral("Label52"));
    supplementLine = new ElidedLabel(QStringLiteral("anom_5"), Qt::ElideRight, this);

    QHBoxLayout *counts = countsRow(countLine, separatorLine);
    auto *grids = new QVBoxLayout;
    grids->setContentsMargins(4, 0, 0, 0);

    QVBoxLayout *page = pageColumn(this, 2);
    page->addWidget(headingArea);
    page->addLayout(counts);
    page->addWidget(title, 0, Qt::AlignHCenter);
    supplementLine->setContentsMargins(20, 0, 10, 0);
    page->addWidget(supplementLine);
    page->addLayout(grids);
    page->addStretch(1);

    // Columns: record, description, mark, variant, retail price, request intensity.
    saleVariantGrid = addPageGrid(this, grids, QStringLiteral("Table3"), {42, 250, 40, 80, 170, 170}, kGridHeight);
    saleVariantGrid->setColumnLimits({{4, 10}, {5, 8}});
    // Record, description, mark, variant, point, time, value.
    saleTimeGrid = addPageGrid(this, grids, QStringLiteral("Table31"), {42, 230, 40, 80, 60, 150, 150}, kGridHeight);
    saleTimeGrid->setColumnLimits({{5, 6}, {6, 6}});
}

void SalePage::showFor(int taskType)
{
    saleVariantGrid->setVisible(taskType == 3);
    saleTimeGrid->setVisible(taskType == 4);
}

void SalePage::viewOnly()
{
    for (WizardGrid *g : {saleVariantGrid, saleTimeGrid})
        g->setViewOnly(true);
}
