#include "dbsi/ui/sublistpage.h"

#include "dbsi/ui/wizardpagelayout.h"
#include "kit/ui/wizardgrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
using namespace wizardlayout;
constexpr int kGridHeight = 264;
} // namespace

SubListPage::SubListPage(QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("gbWindow_4"));
    headingArea = new HeadingLines(3, HeadingLines::Shape::TwoColumns, this, QStringLiteral("4"));
    headingArea->setObjectName(QStringLiteral("headingArea_4"));
    countLine = plainLabel(this, QStringLiteral("M_4"));
    separatorLine = plainLabel(this, QStringLiteral("Label7"));
    tableTitle = plainLabel(this, QStringLiteral("L4_1"));
    variantTitle = plainLabel(this, QStringLiteral("L4_2"));

    QHBoxLayout *counts = countsRow(countLine, separatorLine);
    auto *grids = new QVBoxLayout;
    grids->setContentsMargins(4, 0, 0, 0);

    QVBoxLayout *page = pageColumn(this, 2);
    page->addWidget(headingArea);
    page->addLayout(counts);
    page->addWidget(tableTitle, 0, Qt::AlignHCenter);
    page->addWidget(variantTitle, 0, Qt::AlignHCenter);
    page->addLayout(grids);
    page->addStretch(1);

    // Columns: record, description, mark, variant, lots from and to, unit cost.
    purchaseGrid = addPageGrid(this, grids, QStringLiteral("Table21"), {42, 250, 40, 60, 110, 110, 150}, kGridHeight);
    purchaseGrid->setColumnLimits({{4, 3}, {5, 3}, {6, 10}});
    // Record, description, cost, mark, variant, sale price or point count.
    priceGrid = addPageGrid(this, grids, QStringLiteral("Table22"), {42, 250, 100, 40, 90, 160}, kGridHeight);
    showPointCounts(false);
    // Record, description, mark, point, argument, value.
    pointGrid = addPageGrid(this, grids, QStringLiteral("Table2"), {42, 250, 40, 60, 160, 160}, kGridHeight);
    pointGrid->setColumnLimits({{4, 6}, {5, 6}});
}

void SubListPage::showFor(int taskType)
{
    tableTitle->setVisible(taskType == 7);
    variantTitle->setVisible(taskType == 3 || taskType == 4);
    for (WizardGrid *g : {purchaseGrid, priceGrid, pointGrid})
        g->setVisible(g == grid(taskType));
}

void SubListPage::showPointCounts(bool counts)
{
    m_pointCounts = counts;
    priceGrid->setColumnLimits({{5, counts ? 2 : 10}});
}

WizardGrid *SubListPage::grid(int taskType) const
{
    return taskType == 3 ? purchaseGrid : taskType == 4 ? priceGrid : pointGrid;
}

void SubListPage::viewOnly()
{
    for (WizardGrid *g : {purchaseGrid, priceGrid, pointGrid})
        g->setViewOnly(true);
}
