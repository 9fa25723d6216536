/*
 * Builds a view-only summary page: heading lines, then a line with counts on the left and the kind
 * on the right, then a nine-column grid. load fills all three from a DatabaseWizardSession, and
 * line lets callers reach the two labels by their enum value.
 */
#include "dbsi/ui/distributionsummarypage.h"

#include "dbsi/wizardsession.h"
#include "frame/result.h"
#include "frame/texttrim.h"
#include "dbsi/ui/kindgridspage.h"

#include "dbsi/ui/wizardpagelayout.h"

#include "kit/ui/wizardgrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
using wizardlayout::plainLabel;
// The grid's minimum height is set 40 below this value.
constexpr int kGridHeight = 284;

} // namespace

DistributionSummaryPage::DistributionSummaryPage(QWidget *parent) : DatabaseWizardPage(parent)
{
    headingArea = new HeadingLines(HeadingLines::Shape::TwoColumns, this);
    countLine = plainLabel(this);
    kindLine = plainLabel(this);
    grid = new WizardGrid(QString(), 9, this);
    // There is one width for each of the grid's nine columns.
    const QList<int> widths{40, 200, 80, 80, 130, 80, 80, 60, 50};
    grid->setColumnWidths(widths);
    grid->setMinimumHeight(kGridHeight - 40);
    grid->setRowsInView(4);
    grid->setViewOnly(true);

    auto *lines = new QHBoxLayout;
    lines->setContentsMargins(20, 0, 20, 0);
    lines->setSpacing(20);
    lines->addWidget(countLine);
    lines->addStretch(1);
    lines->addWidget(kindLine);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(2, 0, 2, 2);
    page->setSpacing(0);
    page->addWidget(headingArea);
    page->addLayout(lines);
    page->addWidget(grid, 1);
}

QLabel *DistributionSummaryPage::line(Line which) const
{
    switch (which) {
    case Line::Count: return countLine;
    case Line::Kind: return kindLine;
    // Any other enum value gives nullptr.
    default: return nullptr;
    }
}

// ---- the session ---------------------------------------------------------------

void DistributionSummaryPage::load(DatabaseWizardSession &s)
{
    const QString sp = QStringLiteral(" ");
    const QString ssn = s.vocabulary.SourceShortName;
    // Titles come from column set 0 of distributionGridTitles.
    applyTitles(grid, distributionGridTitles(s, 0));
    kindLine->setText(s.text(772) + QLatin1Char(' ') + ssn + QStringLiteral(" - ") + s.kindsText);
    // Entered and kept numbers of types on the left, the kind on the right.
    countLine->setText(s.text(273) + sp + ssn + QStringLiteral(": ") + QString::number(s.enteredRecordCount)
                       + QStringLiteral("   ") + s.text(529) + sp + ssn + QStringLiteral(": ")
                       + QString::number(s.keptRecordCount));
    showHeadings(headingArea, s);
    // The session's summary rows are shown as they are, with no check against the nine columns.
    grid->grid()->setRows(s.distributionSummaryRows);
}
