/*
 * Lays out the records page and fills it from the wizard session. The constructor builds the
 * heading lines, a title row, four grids with fixed column widths and the key hint. load picks the
 * task type's grid and shows only it, builds its column titles, and sets which columns are
 * editable, their limits and the mark columns, then copies the session's record rows in. store
 * copies the rows back out of the grid for the same task type, so TaskType must not change between
 * load and store. Types 3, 4 and 7 each have a grid of their own; every other type uses the plain
 * grid.
 */
#include "dbsi/ui/recordspage.h"

#include "dbsi/wizardsession.h"
#include "frame/result.h"
#include "frame/texttrim.h"
#include "dbsi/wizardchecks.h"

#include "dbsi/ui/wizardpagelayout.h"

#include "kit/ui/wizardgrid.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
using namespace wizardlayout;
// Height shared by all four grids; they are stacked in one layout and only one of them is visible
// at a time.
constexpr int kGridHeight = 242;

} // namespace

RecordsPage::RecordsPage(QWidget *parent) : DatabaseWizardPage(parent)
{
    headingArea = new HeadingLines(HeadingLines::Shape::TwoColumns, this, true);
    countLine = plainLabel(this);
    title = plainLabel(this);
    separatorLine = plainLabel(this);
    keyHint = plainLabel(this);

    // Title row: count at the left, title in the middle, separator at the right. Columns 0 and 2
    // stretch equally, so column 1 stays centred however long the side texts are.
    auto *titles = new QGridLayout;
    titles->setContentsMargins(16, 0, 18, 0);
    titles->addWidget(countLine, 0, 0, Qt::AlignLeft);
    titles->addWidget(title, 0, 1, Qt::AlignHCenter);
    titles->addWidget(separatorLine, 0, 2, Qt::AlignRight);
    titles->setColumnStretch(0, 1);
    titles->setColumnStretch(2, 1);

    // addPageGrid puts each grid into this column; showFor hides all but one, so they all take the
    // same place.
    auto *grids = new QVBoxLayout;
    grids->setContentsMargins(4, 0, 0, 0);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 4);
    page->setSpacing(4);
    page->addWidget(headingArea);
    page->addLayout(titles);
    page->addLayout(grids);
    page->addWidget(keyHint, 0, Qt::AlignHCenter);
    // The stretch takes the spare height below the key hint, so everything above it stays at the
    // top of the page.
    page->addStretch(1);

    // Columns: number, description, the type's own values, stock or absence, deletion mark.
    m_plainGrid = addPageGrid(this, grids, {36, 280, 61, 102, 65, 60}, kGridHeight);
    m_variantGrid = addPageGrid(this, grids, {36, 282, 79, 80, 65, 60}, kGridHeight);
    // The price and curve grids have seven columns to the others' six, one for each extra title
    // load gives types 4 and 7.
    m_priceGrid = addPageGrid(this, grids, {36, 280, 61, 88, 80, 66, 60}, kGridHeight);
    m_curveGrid = addPageGrid(this, grids, {36, 280, 61, 105, 208, 53, 48}, kGridHeight);
}

// Any Line value without a label on this page gives null, so callers must check the result.
QLabel *RecordsPage::line(Line which) const
{
    switch (which) {
    case Line::Title: return title;
    case Line::Count: return countLine;
    case Line::Separator: return separatorLine;
    case Line::KeyHint: return keyHint;
    default: return nullptr;
    }
}

// Any value other than 3, 4 or 7 gives the plain grid, including values outside the known types,
// so the result is never null.
WizardGrid *RecordsPage::grid(int taskType) const
{
    switch (taskType) {
    case 3: return m_variantGrid;
    case 4: return m_priceGrid;
    case 7: return m_curveGrid;
    default: return m_plainGrid;
    }
}

// Hides every grid except the one grid() returns; for example, type 2 shows the plain grid.
void RecordsPage::showFor(int taskType)
{
    for (WizardGrid *g : grids())
        g->setVisible(g == grid(taskType));
}

// Every grid the page owns, in construction order, for the base page to handle.
QList<WizardGrid *> RecordsPage::grids() const
{
    return {m_plainGrid, m_variantGrid, m_priceGrid, m_curveGrid};
}

// ---- the session ---------------------------------------------------------------

void RecordsPage::load(DatabaseWizardSession &s)
{
    const DbsiHeader &h = s.db.Header;
    const int type = h.TaskType;
    const int kind = h.DbsiKind;
    const WizardVocabulary &v = s.vocabulary;
    const QString sp = QStringLiteral(" ");
    const QString ssn = v.SourceShortName;
    // In viewing mode the grids are locked before they are filled.
    if (s.viewing())
        lockGrids();
    // Column titles: the units, the income kind and the database kind.
    const auto [number, description, money, perTime, deletion, mark] = gridTitles(s);
    const QString cost = s.text(880) + sp + v.ModeGroupWord1 + sp + ssn + money;
    // IncomeKind 1 takes a title in the money unit; any other kind takes a per-time title.
    const QString income = h.IncomeKind == 1 ? s.text(557) + sp + v.ModeGroupWord1 + sp + ssn + money
                                             : s.text(574) + sp + v.ModeGroupWord1 + sp + ssn + perTime;
    // Kind 1 gives the stock column the range note "(<10000)"; every other kind gives it "(*)".
    const QString stock = kind == 1 ? s.text(953) + sp + ssn + QStringLiteral(" (<10000)")
                                    : s.text(697) + sp + ssn + QStringLiteral(" (*)");
    QStringList titles;
    // Types 3 and the default get six titles and types 4 and 7 get seven, matching the column
    // counts set in the constructor.
    switch (type) {
    case 3:
        titles = {number, description, s.text(942) + sp + ssn + QStringLiteral(" (>0 и <=5)"),
                  s.text(941) + sp + ssn + QStringLiteral(" (>0 и <=5)"), stock, deletion};
        break;
    case 4:
        titles = {number, description, cost, s.text(915) + sp + v.ModeGroupWord2 + sp + ssn + perTime,
                  s.text(941) + sp + ssn + QStringLiteral(" (>0 и <=10)"), stock, deletion};
        break;
    case 7:
        titles = {number, description, cost,
                  s.text(573) + sp + v.ModeGroupWord1 + sp + ssn + sp + s.text(45) + perTime,
                  trimmedText(s.text(964)) + QStringLiteral(": 1)") + s.text(321) + sp + ssn + QStringLiteral("; 2)")
                      + s.text(773) + sp + ssn + QStringLiteral(" (0, >=2 и <=10)"),
                  kind == 1 ? stock : s.text(696) + sp + ssn + QStringLiteral(" (*)"), deletion};
        break;
    default:
        titles = {number, description, cost, income, stock, deletion};
        break;
    }
    // Type 3 has no separator text on its title row.
    separatorLine->setVisible(type != 3);
    // The key hint shows only when editing and the main file is being written.
    keyHint->setVisible(!s.viewing() && s.flow.writeMainFile);
    keyHint->setText(kind == 1 ? QStringLiteral("<SpaceBar> - ") + s.text(923) + sp + ssn
                               : QStringLiteral("<SpaceBar> - ") + s.text(924) + sp + ssn + sp + s.text(239) + sp + ssn);
    title->setText(type == 4 ? s.text(s.flow.writeMainFile ? 215 : 659) + sp + ssn + sp + s.text(38) + sp
                                   + v.ModeGroupAbbrev + QStringLiteral(":")
                             : s.text(211) + sp + v.ModeGroupName + QStringLiteral(":"));
    showGridLines(headingArea, countLine, separatorLine, s, false);
    // The supplement heading shows only for type 4, and only when a new database is written
    // together with its supplement.
    const bool supplementShown = type == 4 && s.flow.writeSupplement && s.flow.newDatabase();
    showSupplementLine(headingArea, s, supplementShown, s.identity.supplementCode, s.identity.supplementName);
    showFor(type);

    WizardGrid *g = grid(type);
    const RecordGridColumns c = recordGridColumns(type);
    // The lambda captures type and kind by value, so each load replaces the limits of the previous
    // load.
    g->columnLimit = [type, kind](int col) { return recordGridLimit(type, kind, col); };
    // Kind 0 also treats the stock column as a mark column, so it is not typed into like the value
    // columns.
    g->isMarkColumn = [c, kind](int col) { return col == c.mark || (col == c.stock && kind == 0); };
    QList<int> editable;
    // Column 0, the number, is never editable; any column whose limit is negative stays read-only.
    for (int col = 1; col < c.count; ++col)
        if (recordGridLimit(type, kind, col) >= 0)
            editable << col;
    g->grid()->setEditableColumns(editable);
    g->setTypingLocked(s.supplementOnlyLocked());
    // Rows are set only after the editable columns and the typing lock are in place.
    g->grid()->setRows(s.recordRows);
    // Money values show whole, stored or typed at their longest.
    for (int col : {c.cost, c.income})
        if (col >= 0)
            g->widenToValues(col, std::max(recordGridLimit(type, kind, col), 0));
    // The grid's width follows its columns, within the page width less 16.
    g->fitWidthToColumns(kPageWidth - 16);
    applyTitles(g, titles);
}

void RecordsPage::store(DatabaseWizardSession &s)
{
    // Reads the grid for the current TaskType; if the type changed since load, this would read a
    // different grid.
    s.recordRows = grid(s.db.Header.TaskType)->grid()->rows();
}

QWidget *RecordsPage::firstFocus(const DatabaseWizardSession &s) const
{
    // Focus goes to the grid that load showed.
    return grid(s.db.Header.TaskType);
}

