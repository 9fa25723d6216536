#include "dbsi/ui/recordspage.h"

#include "dbsi/ui/wizardpagelayout.h"

#include "kit/ui/wizardgrid.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
using namespace wizardlayout;
constexpr int kGridHeight = 242;

} // namespace

RecordsPage::RecordsPage(QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("gbWindow_3"));
    headingArea = new HeadingLines(1, HeadingLines::Shape::TwoColumns, this, QStringLiteral("3"));
    headingArea->setObjectName(QStringLiteral("headingArea_3"));
    countLine = plainLabel(this, QStringLiteral("M_3"));
    title = plainLabel(this, QStringLiteral("Label56"));
    separatorLine = plainLabel(this, QStringLiteral("Label55"));
    keyHint = plainLabel(this, QStringLiteral("Label11"));

    auto *titles = new QGridLayout;
    titles->setContentsMargins(16, 0, 18, 0);
    titles->addWidget(countLine, 0, 0, Qt::AlignLeft);
    titles->addWidget(title, 0, 1, Qt::AlignHCenter);
    titles->addWidget(separatorLine, 0, 2, Qt::AlignRight);
    titles->setColumnStretch(0, 1);
    titles->setColumnStretch(2, 1);

    auto *grids = new QVBoxLayout;
    grids->setContentsMargins(4, 0, 0, 0);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 4);
    page->setSpacing(4);
    page->addWidget(headingArea);
    page->addLayout(titles);
    page->addLayout(grids);
    page->addWidget(keyHint, 0, Qt::AlignHCenter);
    page->addStretch(1);

    // Columns: number, description, the type's own values, stock or absence, deletion mark.
    m_plainGrid = addPageGrid(this, grids, QStringLiteral("Table1"), {36, 280, 61, 102, 65, 60}, kGridHeight);
    m_variantGrid = addPageGrid(this, grids, QStringLiteral("Table12"), {36, 282, 79, 80, 65, 60}, kGridHeight);
    m_priceGrid = addPageGrid(this, grids, QStringLiteral("Table13"), {36, 280, 61, 88, 80, 66, 60}, kGridHeight);
    m_curveGrid = addPageGrid(this, grids, QStringLiteral("Table11"), {36, 280, 61, 105, 208, 53, 48}, kGridHeight);
}

WizardGrid *RecordsPage::grid(int taskType) const
{
    switch (taskType) {
    case 3: return m_variantGrid;
    case 4: return m_priceGrid;
    case 7: return m_curveGrid;
    default: return m_plainGrid;
    }
}

void RecordsPage::showFor(int taskType)
{
    for (WizardGrid *g : {m_plainGrid, m_variantGrid, m_priceGrid, m_curveGrid})
        g->setVisible(g == grid(taskType));
}

void RecordsPage::viewOnly()
{
    for (WizardGrid *g : {m_plainGrid, m_variantGrid, m_priceGrid, m_curveGrid})
        g->setViewOnly(true);
}
