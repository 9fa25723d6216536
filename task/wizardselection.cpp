/*
 * Drives the type-selection page laid out by simpleSelectionLayout and the table-function page
 * built from its review. Each grid row stands for a database record and holds its number,
 * description, cost and income (plus the table point count for type 7), then mark, minimum and
 * maximum. Key filtering, mark toggling and select-all edit that grid. validateSimpleSelection
 * checks the marked rows against count limits, stock and the investment budgets, then rewrites
 * TypeSelections, TypeCount and the review grid. buildTableFunctionPage reads that review grid to
 * list the chosen records' table points.
 */
#include "task/wizardselection.h"

#include "frame/texttrim.h"
#include "kit/numtext.h"
#include "task/selectionchecks.h"
#include "task/tasksaving.h"
#include "task/wizardsteps.h"

SelectionGridLayout simpleSelectionLayout(int taskType)
{
    SelectionGridLayout l;
    // Type 7 has an extra fixed column, so its mark is column 5 in a grid 8 wide; other types have
    // mark 4 and 7 columns. Both count columns hold at most 3 characters.
    l.markColumn = taskType == 7 ? 5 : 4;
    l.columns = l.markColumn + 3;
    l.editable = {l.markColumn + 1, l.markColumn + 2};
    l.limits = {{l.markColumn + 1, 3}, {l.markColumn + 2, 3}};
    return l;
}

bool selectionKeyAccepted(const SelectionGridLayout &layout, int column, bool unavailable, bool columnApplies,
                          const QString &cellText, QChar key)
{
    // The mark column never takes keys; toggleSelectionMark changes it instead.
    if (column == layout.markColumn)
        return false;
    if (!layout.editable.contains(column) || unavailable || !columnApplies)
        return false;
    const char16_t k = key.unicode();
    // Key codes 8, 3, 22 and 24 pass whatever the length; any other key passes only while the text
    // stays within the column's limit (3 when unlisted), so a cell holding "12" takes one more key
    // and "123" takes none.
    if (k == 8 || k == 3 || k == 22 || k == 24)
        return true;
    return cellText.size() + 1 <= layout.limits.value(column, 3);
}

bool toggleSelectionMark(TaskGridState &grid, const SelectionGridLayout &layout, int row, int column)
{
    // A click outside the mark column, outside the rows or on an unavailable row changes nothing
    // and returns false.
    if (column != layout.markColumn || row < 0 || row >= grid.rows.size() || grid.unavailable.value(row))
        return false;
    QStringList &cells = grid.rows[row];
    while (cells.size() <= layout.markColumn)
        cells << QString();
    // A mark that is blank after trimming becomes "*"; any non-blank mark is cleared.
    cells[layout.markColumn] = trimmedText(cells[layout.markColumn]).isEmpty() ? QStringLiteral("*") : QString();
    return true;
}

void applySelectAll(TaskGridState &grid, const SelectionGridLayout &layout, bool checked)
{
    grid.selectAll = checked;
    for (int r = 0; r < grid.rows.size(); ++r) {
        QStringList &cells = grid.rows[r];
        while (cells.size() <= layout.markColumn)
            cells << QString();
        // Unchecking clears every row, while checking marks only available rows, so unavailable
        // rows are never marked.
        if (!checked)
            cells[layout.markColumn].clear();
        else if (!grid.unavailable.value(r))
            cells[layout.markColumn] = QStringLiteral("*");
    }
}

int purchaseCountLimit(qint32 localizationMode)
{
    // Modes 1 and 2 allow at most one unit of a type; every other mode allows up to 10.
    return localizationMode == 1 || localizationMode == 2 ? 1 : 10;
}

void fillSimpleSelectionGrid(TaskWizardSession &s)
{
    const int type = s.workingTaskType;
    const SelectionGridLayout l = simpleSelectionLayout(type);
    TaskGridState g;
    g.selectAll = s.grids.value(TaskWizardGrids::Selection).selectAll;
    // A nonzero DbsiKind means the database tracks stock, so zero stock makes a record absent;
    // otherwise a non-empty absence mark does.
    const bool limited = s.db.Header.DbsiKind != 0;
    for (int i = 0; i < s.db.Records.size(); ++i) {
        const DbsiRecord &r = s.db.Records[i];
        QStringList cells{QString::number(i + 1), r.Description, s.numberText(r.Cost), s.numberText(r.Income)};
        if (type == 7)
            cells << QString::number(r.TablePointCount);
        const bool absent = limited ? r.Stock == 0 : !r.AbsenceMark.isEmpty();
        const bool noPoints = type == 7 && r.TablePointCount == 0;
        QString mark, minCount, maxCount;
        // Absent records, and type-7 records without table points, get a bracketed note before the
        // description, dashes as counts and the unavailable flag; other rows are prefilled from
        // the TypeSelection whose record number matches the 1-based row.
        if (absent || noPoints) {
            cells[1] = QStringLiteral(" (") + s.text(absent ? 515 : 465) + QStringLiteral(") ") + r.Description;
            minCount = maxCount = QStringLiteral("-");
        } else {
            for (const TypeSelection &t : s.task.TypeSelections)
                if (t.RecordNo == i + 1) {
                    mark = QStringLiteral("*");
                    minCount = QString::number(t.MinCount);
                    maxCount = QString::number(t.MaxCount);
                    break;
                }
        }
        cells << mark << minCount << maxCount;
        Q_ASSERT(cells.size() == l.columns);
        g.rows << cells;
        g.unavailable << (absent || noPoints);
    }
    s.grids[TaskWizardGrids::Selection] = g;
}

Status validateSimpleSelection(TaskWizardSession &s)
{
    const int type = s.workingTaskType;
    const SelectionGridLayout l = simpleSelectionLayout(type);
    TaskGridState &g = s.grids[TaskWizardGrids::Selection];
    const TaskHeader &h = s.task.Header;
    const int L = purchaseCountLimit(h.LocalizationMode);
    const bool limited = s.db.Header.DbsiKind != 0;
    const QString dot = QStringLiteral("."), sp = QStringLiteral(" ");
    const SelectionPageField grid = SelectionPageField::Grid;
    const QString ssn = s.words.SourceShortName, mga = s.words.ModeGroupAbbrev;
    const int minCol = l.markColumn + 1, maxCol = l.markColumn + 2;

    struct Chosen { int row; qint32 min, max; };
    QList<Chosen> chosen;
    // Only marked, available rows are checked, in grid order, and the first failure returns at
    // once with its row and column.
    for (int r = 0; r < g.rows.size(); ++r) {
        const QStringList &c = g.rows[r];
        if (g.unavailable.value(r) || trimmedText(c.value(l.markColumn)).isEmpty())
            continue;
        const QString minText = trimmedText(c.value(minCol)), maxText = trimmedText(c.value(maxCol));
        if (minText.isEmpty()) return failAt(grid, s.text(622) + dot, r, minCol);
        const std::optional<qint32> mn = numtext::parseInt(minText);
        if (!mn) return failAt(grid, s.text(492) + dot, r, minCol);
        // The minimum must lie in 0..L and the maximum in 1..L, not below the minimum; with L = 1
        // only the minimum 0 or 1 and the maximum 1 pass.
        if (*mn < 0 || *mn > L)
            return failAt(grid, s.text(418) + countRangeTail(false, L, s.shell()), r, minCol);
        const qint32 stock = s.db.Records.value(r).Stock;
        // With stock tracked, a minimum above the record's stock fails.
        if (limited && stock < *mn)
            return failAt(grid, s.text(819) + QStringLiteral(". ") + s.text(589) + sp + ssn + sp + s.text(162) + sp + mga
                                    + sp + s.text(546) + QStringLiteral(" (= ") + QString::number(stock)
                                    + QStringLiteral("), ") + s.text(971) + dot, r, minCol);
        if (maxText.isEmpty()) return failAt(grid, s.text(613) + dot, r, maxCol);
        const std::optional<qint32> mx = numtext::parseInt(maxText);
        if (!mx) return failAt(grid, s.text(kTextAdmissibleNotWhole) + dot, r, maxCol);
        if (*mx < 1 || *mx > L)
            return failAt(grid, s.text(412) + countRangeTail(true, L, s.shell()), r, maxCol);
        if (*mx < *mn) return failAt(grid, s.text(460) + dot, r, maxCol);
        chosen << Chosen{r, *mn, *mx};
    }
    // At least one row must be marked.
    if (chosen.isEmpty())
        return failAt(grid, s.text(47) + sp + ssn + QStringLiteral(", ") + s.text(971) + dot);

    // A maximum above the stock is lowered to the stock in both the choice and the grid, and a
    // single notice reports it; for example, maximum 5 with stock 3 becomes 3.
    if (limited) {
        bool clipped = false;
        for (Chosen &c : chosen) {
            const qint32 stock = s.db.Records.value(c.row).Stock;
            if (c.max > stock) {
                c.max = stock;
                g.rows[c.row][maxCol] = QString::number(stock);
                clipped = true;
            }
        }
        if (clipped)
            s.notice(s.text(181) + sp + ssn + sp + s.text(31) + sp + ssn + sp + s.text(992) + sp + mga + sp + s.text(546)
                     + QStringLiteral(". ") + s.text(991) + dot);
    }

    // The least the choice costs: the costs as the grid shows them, read back
    // with the user's decimal separator.
    long double least = 0;
    // An unreadable cost counts as 0. Example: costs 2.5 and 4 with minima 2 and 1 give a least
    // cost of 9.
    for (const Chosen &c : chosen)
        least += (long double)numtext::parseReal(g.rows[c.row].value(2), s.separator()).value_or(0) * c.min;
    const QString mu = s.db.Header.MoneyUnit;
    const QString leastText = s.numberText(double(least));
    const bool oneBudget = type == 7 && h.ExploitationVariant == 2;
    for (int j = 0; j < s.task.InvestmentVariants.size(); ++j) {
        const InvestmentVariant &v = s.task.InvestmentVariants[j];
        const long double budget = (long double)v.OwnFunds + (long double)v.Credit;
        // A variant fails when its own funds plus credit fall short of the least cost; the 1e-8
        // slack lets a budget equal to the least cost pass.
        if (least - 1e-8L >= budget) {
            const QString b = s.numberText(double(budget));
            if (oneBudget)
                return failAt(grid, s.text(826) + sp + b + QStringLiteral(" (") + mu + QStringLiteral("). ") + s.text(329) + sp
                                        + leastText + QStringLiteral(" (") + s.text(688) + QStringLiteral("), ") + s.text(330)
                                        + sp + ssn + sp + s.trimmed(kTextAddMoneyToVariants) + dot);
            return failAt(grid, s.text(825) + sp + QString::number(j + 1) + s.text(155) + sp + b + QStringLiteral(" (") + mu
                                    + QStringLiteral("). ") + s.text(329) + sp + leastText + QStringLiteral(" (")
                                    + s.text(688) + QStringLiteral("), ") + s.text(330) + sp + ssn + sp + s.trimmed(901) + dot);
        }
        // With type 7 and ExploitationVariant 2, only the first variant is checked, and its
        // failure message names no variant number.
        if (oneBudget)
            break;
    }

    TaskGridState review;
    // TypeSelections is rebuilt in grid order; each review row holds its position, the 1-based
    // record number, description, cost and income (plus the point count for type 7), then the two
    // counts.
    s.task.TypeSelections.clear();
    for (int k = 0; k < chosen.size(); ++k) {
        const QStringList &c = g.rows[chosen[k].row];
        QStringList cells{QString::number(k + 1), QString::number(chosen[k].row + 1), c.value(1), c.value(2), c.value(3)};
        if (type == 7)
            cells << c.value(4);
        cells << QString::number(chosen[k].min) << QString::number(chosen[k].max);
        review.rows << cells;
        review.unavailable << false;
        s.task.TypeSelections << TypeSelection{chosen[k].row + 1, chosen[k].min, chosen[k].max};
    }
    s.task.Header.TypeCount = qint32(chosen.size());
    s.grids[TaskWizardGrids::Review] = review;
    return {};
}

Status buildTableFunctionPage(TaskWizardSession &s)
{
    TaskGridState table;
    int rowNo = 0;
    // The second review column is read as the record number; rows whose number falls outside the
    // table point lists, including text that toInt reads as 0, are skipped.
    for (const QStringList &entry : s.grids.value(TaskWizardGrids::Review).rows) {
        const int n = entry.value(1).toInt();
        const QString d = trimmedText(entry.value(2));
        if (n < 1 || n > s.db.TablePoints.size())
            continue;
        QList<TablePoint> &points = s.db.TablePoints[n - 1];
        for (int k = 0; k < points.size(); ++k) {
            TablePoint &p = points[k];
            // Each point is overwritten in the session's database with its zeroBelowTolerance
            // value before it is shown, so the change stays in the session.
            p.Argument = zeroBelowTolerance(p.Argument);
            p.Value = zeroBelowTolerance(p.Value);
            // Row numbers run on across records; a record's first point shows its number and
            // description, later points indent the number by two spaces and leave the description
            // empty, and the point index gets one leading space per earlier point, up to 9.
            table.rows << QStringList{QString::number(++rowNo),
                                      k == 0 ? QString::number(n) : QStringLiteral("  ") + QString::number(n),
                                      k == 0 ? d : QString(),
                                      QString(qMin(k, 9), QLatin1Char(' ')) + QString::number(k + 1),
                                      s.numberText(p.Argument), s.numberText(p.Value)};
            table.unavailable << false;
        }
    }
    s.grids[TaskWizardGrids::Table] = table;
    return {};
}
