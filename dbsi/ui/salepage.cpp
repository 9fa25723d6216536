/*
 * Lays out the sale page with two grids: sale variants for type 3 and sale-time points for type 4.
 * load sets the titles of both grids, the page title, the heading lines and, for type 4, the
 * supplement line, then copies the session's sale rows into the task type's grid; store copies
 * them back. grid() gives the variant grid only for type 3, so every other type reads and writes
 * the time grid, while showFor hides both grids for types other than 3 and 4.
 */
#include "dbsi/ui/salepage.h"

#include "dbsi/wizardsession.h"
#include "frame/result.h"
#include "frame/texttrim.h"

#include "dbsi/ui/wizardpagelayout.h"
#include "frame/ui/elidedlabel.h"
#include "kit/ui/wizardgrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
using namespace wizardlayout;
// Height shared by both grids; only one of them is visible at a time.
constexpr int kGridHeight = 248;
} // namespace

SalePage::SalePage(QWidget *parent) : DatabaseWizardPage(parent)
{
    headingArea = new HeadingLines(HeadingLines::Shape::TwoColumns, this);
    countLine = plainLabel(this);
    separatorLine = plainLabel(this);
    title = plainLabel(this);
    supplementLine = new ElidedLabel(Qt::ElideRight, this);

    // The count goes at the left and the separator at the right, as on the sub-list page.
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
    saleVariantGrid = addPageGrid(this, grids, {42, 250, 40, 80, 170, 170}, kGridHeight);
    // Limits are keyed by column index: 4 is the retail price, up to 10, and 5 is the request
    // intensity, up to 8.
    saleVariantGrid->setColumnLimits({{4, 10}, {5, 8}});
    // Record, description, mark, variant, point, time, value.
    saleTimeGrid = addPageGrid(this, grids, {42, 230, 40, 80, 60, 150, 150}, kGridHeight);
    // Columns 5 and 6, the time and the value, take up to 6 each.
    saleTimeGrid->setColumnLimits({{5, 6}, {6, 6}});
}

// This page has no key hint, so KeyHint and any other Line value give null.
QLabel *SalePage::line(Line which) const
{
    switch (which) {
    case Line::Title: return title;
    case Line::Count: return countLine;
    case Line::Separator: return separatorLine;
    default: return nullptr;
    }
}

// For a type other than 3 or 4, both grids are hidden.
void SalePage::showFor(int taskType)
{
    saleVariantGrid->setVisible(taskType == 3);
    saleTimeGrid->setVisible(taskType == 4);
}

// ---- the session ---------------------------------------------------------------

void SalePage::load(DatabaseWizardSession &s)
{
    const DbsiHeader &h = s.db.Header;
    const int type = h.TaskType;
    const WizardVocabulary &v = s.vocabulary;
    const QString sp = QStringLiteral(" ");
    const QString ssn = v.SourceShortName;
    // Viewing locks the grids before any rows go in.
    if (s.viewing())
        lockGrids();
    const auto [number, description, money, perTime, deletion, mark] = gridTitles(s);
    const QString revenueVariant = s.text(49) + sp + ssn;
    // Both grids get their titles on every load, the hidden one included.
    applyTitles(saleVariantGrid, {number, description, mark, revenueVariant,
                                  s.text(558) + sp + ssn + QStringLiteral(" (") + s.text(787) + QStringLiteral(")") + money,
                                  s.text(561) + sp + ssn + QStringLiteral(" (1/") + h.TimeUnit + QStringLiteral(")")});
    applyTitles(saleTimeGrid, {number, description, mark, revenueVariant, s.text(520) + sp + ssn,
                               s.text(229) + QStringLiteral(" (") + h.TimeUnit + QStringLiteral(")"),
                               s.text(235) + sp + ssn});
    title->setText(type == 3 ? s.text(214) + sp + v.ModeGroupName + QStringLiteral(":")
                             : s.text(210) + sp + ssn + sp + s.text(35) + sp + v.ModeGroupAbbrev + QStringLiteral(":"));
    showFor(type);
    showGridLines(headingArea, countLine, separatorLine, s, true);
    // The supplement in hand: code, name, and once stored its date and its
    // place among the database's supplements; the name gives way where the
    // line would leave the page.
    supplementLine->setVisible(type == 4);
    // The head and the name caption are shared by both branches below.
    const QString head = s.text(288) + sp + v.ModeGroupAbbrev + QStringLiteral(": ");
    const QString nameCaption = QStringLiteral("   ") + s.text(387) + QStringLiteral(": ");
    // When correcting a database that has supplements, the line comes from the stored supplement
    // header. currentSupplement is counted from 0, so the first of 3 supplements shows 1 and 3.
    if (s.correcting() && s.flow.supplementCount > 0) {
        const DbsiSupplementHeader &sup = s.supplement.Header;
        supplementLine->setWholeText(head + sup.SupplementCode + nameCaption, cutName(sup.Name),
                                     QStringLiteral("   ") + s.text(1018) + QStringLiteral(": ") + sup.CreationDate
                                         + QStringLiteral("   ") + s.text(681) + QStringLiteral(": ")
                                         + QString::number(s.flow.currentSupplement + 1) + QLatin1Char(' ')
                                         + s.text(244) + QLatin1Char(' ') + QString::number(s.flow.supplementCount));
    } else if (type == 4 && s.flow.writeSupplement && s.flow.newDatabase()) {
        // For a new database that is writing its supplement, the session's identity gives the code
        // and name; there is no date or place yet, so the third part is empty.
        supplementLine->setWholeText(head + s.identity.supplementCode + nameCaption, cutName(s.identity.supplementName),
                                     QString());
    }
    // For any type other than 3, the rows go into the time grid.
    grid(type)->grid()->setRows(s.saleRows);
}

void SalePage::store(DatabaseWizardSession &s)
{
    // Reads the same grid that load filled, chosen by the current TaskType.
    s.saleRows = grid(s.db.Header.TaskType)->grid()->rows();
}

QWidget *SalePage::firstFocus(const DatabaseWizardSession &s) const
{
    return grid(s.db.Header.TaskType);
}

