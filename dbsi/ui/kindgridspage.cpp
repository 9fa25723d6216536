/*
 * Lays out the wizard page that edits one distribution kind at a time: the heading lines, a count
 * line and a separator line, a title and a kind line, five stacked grids, and a key hint. The
 * constructor builds one grid for each kind from 1 to 5, with column widths taken from
 * kindGridColumns. load reads the session to set each grid's mark and limit rules, its titles and
 * its view-only state, then shows only the current kind's grid with that kind's rows. store writes
 * back only that grid's rows. distributionGridTitles builds the column titles both for these grids
 * and for the distribution summary (kind 0).
 */
#include "dbsi/ui/kindgridspage.h"

#include "dbsi/wizardsession.h"
#include "frame/result.h"
#include "frame/texttrim.h"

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

KindGridsPage::KindGridsPage(QWidget *parent) : DatabaseWizardPage(parent)
{
    headingArea = new HeadingLines(HeadingLines::Shape::TwoColumns, this);
    countLine = plainLabel(this);
    separatorLine = plainLabel(this);
    title = plainLabel(this);
    kindLine = plainLabel(this);
    keyHint = plainLabel(this);

    QHBoxLayout *counts = countsRow(countLine, separatorLine);
    auto *grids = new QVBoxLayout;
    grids->setContentsMargins(2, 0, 0, 0);

    QVBoxLayout *page = pageColumn(this, 1);
    page->addWidget(headingArea);
    page->addLayout(counts);
    page->addWidget(title, 0, Qt::AlignHCenter);
    page->addWidget(kindLine);
    // The kind line is indented 20 pixels from the page's left edge.
    kindLine->setContentsMargins(20, 0, 0, 0);
    page->addLayout(grids);
    page->addWidget(keyHint, 0, Qt::AlignHCenter);
    page->addStretch(1);

    // Columns: number, description, cost, income, the kind's parameters,
    // stock or absence, deletion mark.
    for (int k = 1; k <= 5; ++k) {
        // A kind with two parameters gets {40, 200, 70, 70, 110, 110, 60, 50}, which makes eight
        // columns; kind 5 gives each parameter only 42 pixels.
        QList<int> widths{40, 200, 70, 70};
        for (qsizetype i = 0; i < kindGridColumns(k).parameters.size(); ++i)
            widths << (k == 5 ? 42 : 110);
        widths << 60 << 50;
        // The grids are indexed 1..5 to match the kind numbers, so grid[0] stays null.
        grid[k] = addPageGrid(this, grids, widths, kGridHeight, kGridMaxWidth);
    }
}

QLabel *KindGridsPage::line(Line which) const
{
    switch (which) {
    case Line::Title: return title;
    case Line::Count: return countLine;
    case Line::Separator: return separatorLine;
    case Line::Kind: return kindLine;
    case Line::KeyHint: return keyHint;
    }
    return nullptr;
}

void KindGridsPage::showKind(int kind)
{
    // For a kind outside 1..5 every grid is hidden.
    for (int k = 1; k <= 5; ++k)
        grid[k]->setVisible(k == kind);
}

// ---- the session ---------------------------------------------------------------

// Column titles of the kinds' grids and of the distribution summary.
QStringList distributionGridTitles(const DatabaseWizardSession &s, int kind)
{
    const QString sp = QStringLiteral(" ");
    const DbsiHeader &h = s.db.Header;
    const WizardVocabulary &v = s.vocabulary;
    const QString ssn = v.SourceShortName;
    const auto [number, description, money, perTime, deletion, mark] = DatabaseWizardPage::gridTitles(s);
    const QString cost = s.text(880) + sp + v.ModeGroupWord1 + sp + ssn + money;
    // Income has a title only for task type 2; otherwise an empty string still fills its slot, so
    // the later columns keep their positions.
    const QString income = h.TaskType == 2 ? s.text(915) + sp + v.ModeGroupWord2 + sp + ssn + perTime : QString();
    // For a DbsiKind 1 database the stock column has a fixed bounded caption; otherwise the caller
    // picks the text by its id and "(*)" is appended.
    auto stock = [&](int unlimitedText) {
        return h.DbsiKind == 1 ? s.text(953) + sp + ssn + QStringLiteral(" (<10000)")
                               : s.text(unlimitedText) + sp + ssn + QStringLiteral(" (*)");
    };
    // The summary has nine titles: number, description, cost, income, four fixed captions
    // including stock, and deletion.
    if (kind == 0)
        return {number, description, cost, income, s.text(772) + sp + ssn, s.text(862), s.text(306), stock(696),
                deletion};
    // Task type 2 gives the fixed parameter the money suffix; any other type gives it the per-time
    // suffix.
    const QString fixed = h.TaskType == 2 ? s.text(557) + sp + v.ModeGroupWord1 + sp + ssn + money
                                          : s.text(573) + sp + v.ModeGroupWord1 + sp + ssn + perTime;
    const QString value = s.shell().shortText(18), probability = trimmedText(s.shell().shortText(8));
    // The table is indexed by kind; entry 0 is empty because kind 0 has already returned above.
    // Kind 5 has four value/probability pairs.
    const QStringList parameters[6] = {
        {},
        {fixed},
        {s.text(862) + sp + ssn, s.text(869) + sp + ssn},
        {s.text(357) + sp + ssn, s.text(866) + sp + ssn},
        {s.text(357) + sp + ssn, s.text(339) + sp + ssn},
        {value, probability, value, probability, value, probability, value, probability},
    };
    QStringList t{number, description, cost, income};
    // Kind 1 gets 4 + 1 + 2 = 7 titles, kind 3 gets 4 + 2 + 2 = 8, and kind 5 gets 4 + 8 + 2 = 14.
    t << parameters[kind] << stock(kind == 1 ? 697 : kind == 5 ? 695 : 696) << deletion;
    return t;
}

void KindGridsPage::load(DatabaseWizardSession &s)
{
    const DbsiHeader &h = s.db.Header;
    const QString sp = QStringLiteral(" ");
    const QString ssn = s.vocabulary.SourceShortName;
    const int type = h.TaskType, dbsiKind = h.DbsiKind;
    for (int k = 1; k <= 5; ++k) {
        const KindGridColumns c = kindGridColumns(k);
        // The mark column is always a mark column, and the stock column is one too when DbsiKind
        // is 0. The lambda captures c and dbsiKind by value, so it stays valid after load returns.
        grid[k]->isMarkColumn = [c, dbsiKind](int col) { return col == c.mark || (col == c.stock && dbsiKind == 0); };
        // A negative limit marks a column as not editable; the loop below uses this to build the
        // editable list.
        grid[k]->columnLimit = [k, type, dbsiKind](int col) { return kindGridLimit(k, col, type, dbsiKind); };
        grid[k]->setViewOnly(s.viewing());
        applyTitles(grid[k], distributionGridTitles(s, k));
    }
    title->setText(s.text(211) + sp + s.vocabulary.ModeGroupName + sp + s.text(15) + QStringLiteral(":"));
    // The hint's wording depends on DbsiKind, and the hint is hidden while only viewing.
    keyHint->setText(dbsiKind == 1 ? QStringLiteral("<SpaceBar> - ") + s.text(923) + sp + ssn
                                   : QStringLiteral("<SpaceBar> - ") + s.text(924) + sp + ssn + sp + s.text(239) + sp
                                         + ssn);
    keyHint->setVisible(!s.viewing());
    showGridLines(headingArea, countLine, separatorLine, s, false);
    const int kind = s.flow.currentKind;
    // showKind runs before the range check, so an out-of-range kind hides every grid and leaves
    // all rows untouched.
    showKind(kind);
    if (kind < 1 || kind > 5)
        return;
    const KindGridColumns c = kindGridColumns(kind);
    QList<int> editable;
    // The search starts at column 1, so the number column is never editable.
    for (int col = 1; col < c.count; ++col)
        if (kindGridLimit(kind, col, type, dbsiKind) >= 0)
            editable << col;
    // The columns first: the grid opens on its first cell that takes input.
    grid[kind]->grid()->setEditableColumns(editable);
    // The session's arrays are 0-based while the grids are 1-based, so kind 3 reads kindRows[2].
    grid[kind]->grid()->setRows(s.kindRows[kind - 1]);
    // The kind line ends with the kind's count in parentheses; a count of 3 gives "... (3)".
    kindLine->setText(s.text(772) + QLatin1Char(' ') + ssn + QStringLiteral(" - ") + distributionKindName(s.shell(), kind)
                      + QStringLiteral(" (") + QString::number(s.kindCounts[kind - 1]) + QLatin1Char(')'));
}

void KindGridsPage::store(DatabaseWizardSession &s)
{
    const int kind = s.flow.currentKind;
    // Only the visible kind is written back; the other kinds' rows in the session stay as they
    // were.
    if (kind >= 1 && kind <= 5)
        s.kindRows[kind - 1] = grid[kind]->grid()->rows();
}

QWidget *KindGridsPage::firstFocus(const DatabaseWizardSession &s) const
{
    const int kind = s.flow.currentKind;
    return kind >= 1 && kind <= 5 ? grid[kind] : nullptr;
}

