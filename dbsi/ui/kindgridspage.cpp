#include "dbsi/ui/kindgridspage.h"

#include "dbsi/ui/wizardpagelayout.h"

#include "dbsi/wizarddistribution.h"
#include "kit/ui/wizardgrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
using namespace wizardlayout;
constexpr int kGridHeight = 226, kGridMaxWidth = 838;

} // namespace

KindGridsPage::KindGridsPage(QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("gbWindow_4a"));
    headingArea = new HeadingLines(4, HeadingLines::Shape::TwoColumns, this);
    headingArea->setObjectName(QStringLiteral("headingArea_4a"));
    countLine = plainLabel(this, QStringLiteral("M_4a"));
    separatorLine = plainLabel(this, QStringLiteral("Label83"));
    title = plainLabel(this, QStringLiteral("Label51"));
    kindLine = plainLabel(this, QStringLiteral("rasp_4a"));
    keyHint = plainLabel(this, QStringLiteral("Label11_"));

    QHBoxLayout *counts = countsRow(countLine, separatorLine);
    auto *grids = new QVBoxLayout;
    grids->setContentsMargins(2, 0, 0, 0);

    QVBoxLayout *page = pageColumn(this, 1);
    page->addWidget(headingArea);
    page->addLayout(counts);
    page->addWidget(title, 0, Qt::AlignHCenter);
    page->addWidget(kindLine);
    kindLine->setContentsMargins(20, 0, 0, 0);
    page->addLayout(grids);
    page->addWidget(keyHint, 0, Qt::AlignHCenter);
    page->addStretch(1);

    // Columns: number, description, cost, income, the kind's parameters,
    // stock or absence, deletion mark.
    for (int k = 1; k <= 5; ++k) {
        QList<int> widths{40, 200, 70, 70};
        for (qsizetype i = 0; i < kindGridColumns(k).parameters.size(); ++i)
            widths << (k == 5 ? 42 : 110);
        widths << 60 << 50;
        grid[k] = addPageGrid(this, grids, QStringLiteral("Table4%1").arg(k), widths, kGridHeight, kGridMaxWidth);
    }
}

void KindGridsPage::showKind(int kind)
{
    for (int k = 1; k <= 5; ++k)
        grid[k]->setVisible(k == kind);
}
