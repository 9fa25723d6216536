/*
 * Lays out the sub-list page with three grids: purchase variants for type 3, prices for type 4,
 * and table points for every other type. load decides whether type 4 is at its point-count stage.
 * That choice sets the limit of the price grid's last column, its title, the page title, the
 * supplement heading and whether typing is locked. load then copies the session's sub-list rows
 * in, and store copies the rows of the same grid back.
 */
#include "dbsi/ui/sublistpage.h"

#include "dbsi/wizardsession.h"
#include "frame/result.h"
#include "frame/texttrim.h"

#include "dbsi/ui/wizardpagelayout.h"
#include "kit/ui/wizardgrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
using namespace wizardlayout;
// Height shared by the three grids; only the task type's grid is visible.
constexpr int kGridHeight = 264;
} // namespace

SubListPage::SubListPage(QWidget *parent) : DatabaseWizardPage(parent)
{
    headingArea = new HeadingLines(HeadingLines::Shape::TwoColumns, this, true);
    countLine = plainLabel(this);
    separatorLine = plainLabel(this);
    // Two titles in the same place; showFor shows at most one of them.
    tableTitle = plainLabel(this);
    variantTitle = plainLabel(this);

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
    purchaseGrid = addPageGrid(this, grids, {42, 250, 40, 60, 110, 110, 150}, kGridHeight);
    // Columns 4 and 5 (lots from and to) take up to 3 each, and column 6 (unit cost) up to 10.
    purchaseGrid->setColumnLimits({{4, 3}, {5, 3}, {6, 10}});
    // Record, description, cost, mark, variant, sale price or point count.
    priceGrid = addPageGrid(this, grids, {42, 250, 100, 40, 90, 160}, kGridHeight);
    // The price grid starts out showing prices, so its last column allows up to 10.
    showPointCounts(false);
    // Record, description, mark, point, argument, value.
    pointGrid = addPageGrid(this, grids, {42, 250, 40, 60, 160, 160}, kGridHeight);
    // Columns 4 and 5, the argument and the value, take up to 6 each.
    pointGrid->setColumnLimits({{4, 6}, {5, 6}});
}

QLabel *SubListPage::line(Line which) const
{
    switch (which) {
    // isVisibleTo(this) checks visibility relative to the page itself, so it works even while the
    // page is hidden. For types other than 3, 4 and 7, both titles are hidden and variantTitle is
    // returned.
    case Line::Title: return tableTitle->isVisibleTo(this) ? tableTitle : variantTitle; // the task type's
    case Line::Count: return countLine;
    case Line::Separator: return separatorLine;
    default: return nullptr;
    }
}

void SubListPage::showFor(int taskType)
{
    // Type 7 shows the table title, types 3 and 4 show the variant title, and any other type shows
    // neither.
    tableTitle->setVisible(taskType == 7);
    variantTitle->setVisible(taskType == 3 || taskType == 4);
    for (WizardGrid *g : grids())
        g->setVisible(g == grid(taskType));
}

void SubListPage::showPointCounts(bool counts)
{
    // Point counts take up to 2 characters, matching the title's range of 0 or 2 to 10; prices
    // take up to 10.
    priceGrid->setColumnLimits({{5, counts ? 2 : 10}});
}

WizardGrid *SubListPage::grid(int taskType) const
{
    // Any type other than 3 or 4 gives the point grid, and that grid is never null.
    return taskType == 3 ? purchaseGrid : taskType == 4 ? priceGrid : pointGrid;
}

// ---- the session ---------------------------------------------------------------

void SubListPage::load(DatabaseWizardSession &s)
{
    const DbsiHeader &h = s.db.Header;
    const int type = h.TaskType;
    const WizardVocabulary &v = s.vocabulary;
    const QString sp = QStringLiteral(" ");
    const QString ssn = v.SourceShortName;
    if (s.viewing())
        lockGrids();
    // Only type 4 can be at the point-count stage; for other types counts stays false.
    const bool counts = type == 4 && s.flow.pointCountStage();
    // Set before the titles, so the column's limit and its title describe the same stage.
    showPointCounts(counts);
    const auto [number, description, money, perTime, deletion, mark] = gridTitles(s);
    applyTitles(purchaseGrid, {number, description, mark, s.text(50) + sp + ssn, s.text(362) + sp + ssn + sp + s.text(39),
                               s.text(345) + sp + ssn + sp + s.text(39),
                               s.text(225) + sp + v.ModeGroupWord1 + sp + ssn + money});
    applyTitles(priceGrid, {number, description, s.text(880) + sp + v.ModeGroupWord1 + sp + ssn + money, mark,
                            s.text(49) + sp + ssn,
                            !counts ? s.text(557) + sp + v.ModeGroupWord1 + sp + ssn + QStringLiteral(" (") + s.text(933)
                                          + QStringLiteral(")") + money
                                    : s.text(959) + sp + ssn + QStringLiteral(" (0, >=2 и <=10)")});
    applyTitles(pointGrid, {number, description, mark, s.text(520),
                            s.text(228) + sp + ssn + sp + s.text(248) + QStringLiteral(" (") + h.TimeUnit + QStringLiteral(")"),
                            s.text(232) + sp + ssn + QStringLiteral("; 2)") + s.text(773) + sp + ssn});
    showFor(type);
    if (type == 3)
        variantTitle->setText(s.text(212) + sp + v.ModeGroupName + QStringLiteral(":"));
    if (type == 4)
        variantTitle->setText(s.text(counts ? 215 : s.flow.writeMainFile ? 210 : 107) + sp + ssn + sp
                              + s.text(counts ? 35 : 38) + sp + v.ModeGroupAbbrev + QStringLiteral(":"));
    if (type == 7)
        tableTitle->setText(s.text(216) + sp + ssn + QStringLiteral(" (") + s.text(276) + QStringLiteral("):"));
    showGridLines(headingArea, countLine, separatorLine, s, true);
    // When correcting at the count stage, the stored supplement shows its place; for example,
    // currentSupplement 1 of 4 shows "(2 ... 4)".
    if (s.correcting() && counts && s.flow.supplementCount > 0) {
        // The supplement read, with its place among the database's supplements.
        const DbsiSupplementHeader &sup = s.supplement.Header;
        showSupplementLine(headingArea, s, true,
                           sup.SupplementCode + QStringLiteral(" (") + QString::number(s.flow.currentSupplement + 1)
                               + QLatin1Char(' ') + s.text(244) + QLatin1Char(' ')
                               + QString::number(s.flow.supplementCount) + QLatin1Char(')'),
                           sup.Name);
    } else {
        // Otherwise the supplement line shows only for type 4 when a new database is written
        // together with its supplement.
        showSupplementLine(headingArea, s, type == 4 && s.flow.writeSupplement && s.flow.newDatabase(),
                           s.identity.supplementCode, s.identity.supplementName);
    }
    WizardGrid *g = grid(type);
    // Only the price stage of type 4 can be locked; the count stage and the other types always
    // stay open for typing.
    g->setTypingLocked(type == 4 && !counts && s.supplementOnlyLocked());
    g->grid()->setRows(s.subListRows);
}

void SubListPage::store(DatabaseWizardSession &s)
{
    // Reads the grid for the current TaskType, the same grid load filled.
    s.subListRows = grid(s.db.Header.TaskType)->grid()->rows();
}

QWidget *SubListPage::firstFocus(const DatabaseWizardSession &s) const
{
    return grid(s.db.Header.TaskType);
}

