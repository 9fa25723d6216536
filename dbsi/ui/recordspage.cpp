#include "dbsi/ui/recordspage.h"

#include "dbsi/ui/wizardpagelayout.h"

#include "dbsi/ui/wizardgrid.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
using wizardlayout::plainLabel;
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

    m_grids = new QVBoxLayout;
    m_grids->setContentsMargins(4, 0, 0, 0);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 4);
    page->setSpacing(4);
    page->addWidget(headingArea);
    page->addLayout(titles);
    page->addLayout(m_grids);
    page->addWidget(keyHint, 0, Qt::AlignHCenter);
    page->addStretch(1);
}

WizardGrid *RecordsPage::addGrid(const QString &name, int columns, const QList<int> &widths)
{
    auto *g = new WizardGrid(name, columns, this);
    int w = 0;
    for (int x : widths)
        w += x;
    g->setFixedSize(w + 22, kGridHeight);
    g->setColumnWidths(widths);
    g->hide();
    m_grids->addWidget(g, 0, Qt::AlignLeft);
    return g;
}
