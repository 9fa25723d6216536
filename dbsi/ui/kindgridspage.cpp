#include "dbsi/ui/kindgridspage.h"

#include "dbsi/ui/wizardpagelayout.h"

#include "dbsi/ui/wizardgrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
using wizardlayout::plainLabel;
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

    auto *counts = new QHBoxLayout;
    counts->setContentsMargins(20, 0, 20, 0);
    counts->addWidget(countLine);
    counts->addStretch(1);
    counts->addWidget(separatorLine);
    m_grids = new QVBoxLayout;
    m_grids->setContentsMargins(2, 0, 0, 0);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 2);
    page->setSpacing(1);
    page->addWidget(headingArea);
    page->addLayout(counts);
    page->addWidget(title, 0, Qt::AlignHCenter);
    page->addWidget(kindLine);
    kindLine->setContentsMargins(20, 0, 0, 0);
    page->addLayout(m_grids);
    page->addWidget(keyHint, 0, Qt::AlignHCenter);
    page->addStretch(1);
}

WizardGrid *KindGridsPage::addGrid(const QString &name, int columns, const QList<int> &widths)
{
    auto *g = new WizardGrid(name, columns, this);
    int w = 0;
    for (int x : widths)
        w += x;
    g->setFixedSize(std::min(w + 22, kGridMaxWidth), kGridHeight);
    g->setColumnWidths(widths);
    g->hide();
    m_grids->addWidget(g, 0, Qt::AlignLeft);
    return g;
}
