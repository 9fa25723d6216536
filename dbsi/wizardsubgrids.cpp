/*
 * Checks the rows of the wizard's sub-record grids and stores each accepted value into the
 * working-list slot that the row names. Each grid check walks its rows in order. It skips a row
 * that has a mark cell, turns the record and sub-record labels into indices with rowLabelIndex,
 * and finds the target with slot. A row whose indices name no slot is skipped, not refused. Cells
 * are checked in column order, and the first refusal returns at once with its row and column. A
 * later variant or point is compared with the one stored before it in the same list.
 */
#include "dbsi/wizardsubgrids.h"

#include "kit/numtext.h"

namespace {

// A column past the end of the row reads as an empty string, so a short row behaves like one with
// blank cells.
QString cellOf(const QStringList &row, int c) { return c >= 0 && c < row.size() ? row[c] : QString(); }
// A cell counts as empty when nothing is left after trimming it, so a cell of blanks is refused
// just like a missing value.
bool empty(const QString &t) { return trimmedText(t).isEmpty(); }
// The row and the column whose value is refused.
Failure failAt(int row, int column, const QString &m) { return failAt(DatabaseWizardField::Grid, m, row, column); }
const QString dot = QStringLiteral(".");

// Gives a pointer to lists[r][k], or null when either index falls outside its list. A negative
// index from rowLabelIndex (-1) therefore always gives null. The pointer is taken into a QList, so
// it should not be kept across a resize of that list.
template <class T> T *slot(QList<QList<T>> &lists, int r, int k)
{
    if (r < 0 || r >= lists.size() || k < 0 || k >= lists[r].size())
        return nullptr;
    return &lists[r][k];
}

} // namespace

int rowLabelIndex(const QString &cell)
{
    // Labels are 1-based: a label read as 12 gives index 11. Zero, a negative number or text that
    // does not parse gives -1, so slot later rejects the row.
    const auto n = numtext::parseInt(cell);
    return n && *n >= 1 ? *n - 1 : -1;
}

QString recordLabel(int r, int i)
{
    // Only the first sub-record shows the record number flush. Later ones are indented by two
    // blanks, so r=4, i=0 gives "5" and r=4, i=2 gives "  5".
    return (i > 0 ? QStringLiteral("  ") : QString()) + QString::number(r + 1);
}

QString subLabel(int i, int maxIndent)
{
    // The indent grows with the index but stops at maxIndent. For example, i=2 with maxIndent=1
    // gives one blank and then "3".
    return QString(std::min(i, maxIndent), QLatin1Char(' ')) + QString::number(i + 1);
}

Status checkPurchaseVariants(const QList<QStringList> &rows, const QList<qint32> &counts, QChar sep,
                             QList<QList<PurchaseVariant>> &lists, const ShellTables &s, const WizardVocabulary &v,
                             QString *secondMessage)
{
    const int minColumn = 4, maxColumn = 5, costColumn = 6;
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList &row = rows[i];
        if (!empty(cellOf(row, 2)))
            continue;
        const int rec = rowLabelIndex(cellOf(row, 0));
        const int k = rowLabelIndex(cellOf(row, 3));
        // A row whose record or variant index is outside the lists is skipped without a message.
        PurchaseVariant *pv = slot(lists, rec, k);
        if (!pv)
            continue;
        const QString minText = cellOf(row, minColumn);
        if (empty(minText))
            return failAt(i, minColumn, s.text(621) + dot);
        const auto minLot = numtext::parseInt(minText);
        if (!minLot)
            return failAt(i, minColumn, s.text(491) + dot);
        // The value is stored before its range is checked, so a refused row still leaves its
        // MinLot in the list.
        pv->MinLot = *minLot;
        if (pv->MinLot < 1)
            return failAt(i, minColumn, s.text(415) + QStringLiteral(" (<=0)."));
        // A row with text in the description column must start its range at 1. Refusing it also
        // sets the optional second message, which is shown after the first.
        if (!empty(cellOf(row, 1)) && pv->MinLot != 1) {
            if (secondMessage)
                *secondMessage = s.text(415) + QStringLiteral(" (<=0).");
            return failAt(i, minColumn, s.text(417) + dot);
        }
        // The ranges must join without gaps or overlaps. If the previous variant's MaxLot is 10,
        // this MinLot must be exactly 11.
        if (k > 0 && pv->MinLot != lists[rec][k - 1].MaxLot + 1) {
            if (secondMessage)
                *secondMessage = s.text(417) + dot;
            return failAt(i, minColumn, s.text(416) + dot);
        }
        // The variant count comes from counts when counts covers the record; otherwise it is the
        // list's own size. Only the variant at k+1 == count is treated as the last one.
        const int count = rec < counts.size() ? counts[rec] : int(lists[rec].size());
        const QString maxText = cellOf(row, maxColumn);
        if (k + 1 < count) {
            if (empty(maxText))
                return failAt(i, maxColumn, s.text(619) + dot);
            const auto maxLot = numtext::parseInt(maxText);
            if (!maxLot)
                return failAt(i, maxColumn, s.text(489) + dot);
            pv->MaxLot = *maxLot;
            if (pv->MaxLot < pv->MinLot)
                return failAt(i, maxColumn, s.text(830) + dot);
        } else {
            // A MaxLot of 0 marks the open upper end of the last variant. Any text typed into that
            // cell is refused rather than ignored.
            pv->MaxLot = 0;
            if (!empty(maxText))
                return failAt(i, maxColumn, s.text(913) + QLatin1Char(' ') + v.SourceShortName + QStringLiteral(")."));
        }
        const QString costText = cellOf(row, costColumn);
        if (empty(costText))
            return failAt(i, costColumn, s.text(614) + dot);
        const auto cost = numtext::parseReal(costText, sep);
        if (!cost)
            return failAt(i, costColumn, s.text(484) + dot);
        pv->UnitCost = *cost;
        // A cost must be at least kWizardTolerance. Each later variant must also be cheaper than
        // the one before by more than the tolerance: after 5.0, a cost of 5.0 is refused.
        if (pv->UnitCost < kWizardTolerance)
            return failAt(i, costColumn, s.text(413));
        if (k > 0 && pv->UnitCost > lists[rec][k - 1].UnitCost - kWizardTolerance)
            return failAt(i, costColumn, s.text(414) + QLatin1Char(' ') + v.SourceShortName + QLatin1Char(' ') + s.text(28)
                                 + QStringLiteral(")."));
    }
    return {};
}

Status checkSaleVariants(const QList<QStringList> &rows, QChar sep, QList<QList<SaleVariant>> &lists,
                              const ShellTables &s, const WizardVocabulary &v)
{
    const int priceColumn = 4, intensityColumn = 5;
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList &row = rows[i];
        if (!empty(cellOf(row, 2)))
            continue;
        const int rec = rowLabelIndex(cellOf(row, 0));
        const int k = rowLabelIndex(cellOf(row, 3));
        SaleVariant *sv = slot(lists, rec, k);
        if (!sv)
            continue;
        const QString priceText = cellOf(row, priceColumn);
        if (empty(priceText))
            return failAt(i, priceColumn, s.text(623) + dot);
        const auto price = numtext::parseReal(priceText, sep);
        if (!price)
            return failAt(i, priceColumn, s.text(493) + dot);
        sv->RetailPrice = *price;
        if (sv->RetailPrice < kWizardTolerance)
            return failAt(i, priceColumn, s.text(419) + QStringLiteral(" (<=0)."));
        // Prices must rise strictly from one variant to the next. After 10.0, a price of 10.0 is
        // refused because it is not above 10.0 plus the tolerance.
        if (k > 0 && sv->RetailPrice < lists[rec][k - 1].RetailPrice + kWizardTolerance)
            return failAt(i, priceColumn, s.text(420) + dot);
        const QString intensityText = cellOf(row, intensityColumn);
        if (empty(intensityText))
            return failAt(i, intensityColumn, s.text(624) + dot);
        const auto intensity = numtext::parseReal(intensityText, sep);
        if (!intensity)
            return failAt(i, intensityColumn, s.text(494) + dot);
        sv->RequestIntensity = *intensity;
        // The bound in the message is built with the user's decimal separator, so it reads "0,001"
        // or "0.001" to match the form.
        if (sv->RequestIntensity < 0.00099999)
            return failAt(i, intensityColumn, s.text(421) + QStringLiteral(" (< 0") + sep + QStringLiteral("001)."));
        // Request intensities must fall strictly from one variant to the next, which is the
        // opposite direction to the prices.
        if (k > 0 && sv->RequestIntensity > lists[rec][k - 1].RequestIntensity - kWizardTolerance)
            return failAt(i, intensityColumn, s.text(422) + QLatin1Char(' ') + v.SourceShortName + QLatin1Char(' ') + s.text(27)
                                 + QStringLiteral(")."));
    }
    return {};
}

Status checkSalePrices(const QList<QStringList> &rows, QChar sep, QList<QList<RevenueVariant>> &lists,
                            const ShellTables &s)
{
    // This grid works in two passes. Every kept row is checked before anything is stored, so a
    // refusal here leaves the lists unchanged, unlike the other grid checks.
    QList<double> prices(rows.size());
    const int priceColumn = 5;
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList &row = rows[i];
        // In this grid the mark is in column 3, not column 2.
        if (!empty(cellOf(row, 3)))
            continue;
        const QString t = cellOf(row, priceColumn);
        if (empty(t))
            return failAt(i, priceColumn, s.text(623) + dot);
        const auto x = numtext::parseReal(t, sep);
        if (!x)
            return failAt(i, priceColumn, s.text(493) + dot);
        if (*x < kWizardTolerance)
            return failAt(i, priceColumn, s.text(442) + dot);
        prices[i] = *x;
    }
    for (int i = 0; i < rows.size(); ++i) {
        if (!empty(cellOf(rows[i], 3)))
            continue;
        // The record comes from column 0 and the variant from column 4. A row whose indices fit no
        // slot is dropped silently.
        if (RevenueVariant *rv = slot(lists, rowLabelIndex(cellOf(rows[i], 0)), rowLabelIndex(cellOf(rows[i], 4))))
            rv->SalePrice = prices[i];
    }
    return {};
}

Status checkPointCounts(const QList<QStringList> &rows, const ShellTables &s, bool *anyZero)
{
    bool zero = false;
    const int countColumn = 5;
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList &row = rows[i];
        if (!empty(cellOf(row, 3)))
            continue;
        const QString t = cellOf(row, countColumn);
        if (empty(t))
            return failAt(i, countColumn, s.text(638) + dot);
        const auto n = numtext::parseInt(t);
        if (!n)
            return failAt(i, countColumn, s.text(507) + dot);
        // Only 0 and 2 through 10 pass, so 1, 11 and any negative count are refused.
        if (*n < 0 || *n == 1 || *n > 10)
            return failAt(i, countColumn, s.text(428) + dot);
        zero = zero || *n == 0;
    }
    // anyZero is written only when every row passes, so a refusal leaves the caller's flag as it
    // was.
    if (anyZero)
        *anyZero = zero;
    return {};
}

Status checkTablePoint(const QString &argText, const QString &valText, int k, int last, const TablePoint *prev,
                            QChar sep, TablePoint &p, const ShellTables &s)
{
    // The argument's checks, then the value's (the later ones compare it with
    // the argument and the point before).
    TablePointCell at = TablePointCell::Argument;
    // The lambda reads `at` each time it is called, so the same call names the argument cell
    // before the switch below and the value cell after it.
    auto fail = [&](int n, const QString &tail = QStringLiteral(".")) { return failAt(at, s.text(n) + tail); };
    const double tol = kWizardTolerance;
    if (empty(argText))
        return fail(615);
    const auto a = numtext::parseReal(argText, sep);
    if (!a)
        return fail(485);
    p.Argument = *a;
    // The arguments must not be negative and must not decrease. Both tests allow a slack of the
    // tolerance.
    if (p.Argument < -tol)
        return fail(472);
    if (k > 0 && prev && p.Argument < prev->Argument - tol)
        return fail(466);
    // From this point on, every refusal names the value cell.
    at = TablePointCell::Value;
    if (empty(valText))
        return fail(616);
    const auto x = numtext::parseReal(valText, sep);
    if (!x)
        return fail(486);
    p.Value = *x;
    // The first value must be 0 and every later value positive. The last value must be 1 and no
    // earlier value may reach 1. For example, a three-point table with values 0, 0.4, 1 passes.
    if (k == 0 && p.Value > tol)
        return fail(468);
    if (k > 0 && p.Value < tol)
        return fail(471);
    if (k == last && std::abs(p.Value - 1) > tol)
        return fail(469);
    if (k < last && std::abs(p.Value - 1) < tol)
        return fail(470);
    if (p.Value < -tol)
        return fail(473);
    if (p.Value > 1.00000001)
        return fail(814, QStringLiteral(" (> 1)."));
    // The values must not decrease from one point to the next, within the tolerance.
    if (k > 0 && prev && p.Value < prev->Value - tol)
        return fail(467);
    // A point is refused only when both its argument and its value equal the previous point's.
    // Equal arguments with different values still pass.
    if (k > 0 && prev && std::abs(p.Argument - prev->Argument) < tol && std::abs(p.Value - prev->Value) < tol)
        return fail(178);
    return {};
}

Status checkTableFunctionGrid(const QList<QStringList> &rows, QChar sep, QList<QList<TablePoint>> &lists,
                                   const ShellTables &s)
{
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList &row = rows[i];
        if (!empty(cellOf(row, 2)))
            continue;
        const int rec = rowLabelIndex(cellOf(row, 0));
        const int k = rowLabelIndex(cellOf(row, 3));
        TablePoint *p = slot(lists, rec, k);
        if (!p)
            continue;
        // prev points to whatever the list holds at k-1. That is either what an earlier row stored
        // there or what the list held before the check began.
        const TablePoint *prev = k > 0 ? &lists[rec][k - 1] : nullptr;
        const Status c = checkTablePoint(cellOf(row, 4), cellOf(row, 5), k, int(lists[rec].size()) - 1, prev, sep, *p, s);
        // The failing cell is mapped back to this grid's own argument column (4) or value column
        // (5).
        if (!c)
            return failAt(i, c.failure().isAt(TablePointCell::Argument) ? 4 : 5, c.message());
    }
    return {};
}

Status checkSaleTimeGrid(const QList<QStringList> &rows, QChar sep, QList<QList<QList<TablePoint>>> &lists,
                              const ShellTables &s)
{
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList &row = rows[i];
        if (!empty(cellOf(row, 2)))
            continue;
        const int rec = rowLabelIndex(cellOf(row, 0));
        const int var = rowLabelIndex(cellOf(row, 3));
        const int k = rowLabelIndex(cellOf(row, 4));
        // The record index is tested here because slot only bounds-checks the variant and point
        // within a single record.
        if (rec < 0 || rec >= lists.size())
            continue;
        TablePoint *p = slot(lists[rec], var, k);
        if (!p)
            continue;
        const QList<TablePoint> &table = lists[rec][var];
        const TablePoint *prev = k > 0 ? &table[k - 1] : nullptr;
        const Status c = checkTablePoint(cellOf(row, 5), cellOf(row, 6), k, int(table.size()) - 1, prev, sep, *p, s);
        if (!c)
            return failAt(i, c.failure().isAt(TablePointCell::Argument) ? 5 : 6, c.message());
    }
    return {};
}
