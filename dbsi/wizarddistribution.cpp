/*
 * Handles the database wizard's five distribution-kind grids: checking how many rows each kind
 * gets, filling each kind's grid from a loaded database, checking its rows, and finally writing
 * every grid back into the database with a summary table. kindGridColumns is the one layout map,
 * used by the limits, the fill, the check and the summary alike. Row checks go to
 * checkDistributionRow, whose refused cell columnOf turns back into a grid column.
 * buildDistributionSummary walks kinds 1 to 5 in order, so records end up grouped by kind and
 * numbered 1 to the total across all grids.
 */
#include "dbsi/wizarddistribution.h"

#include "dbsi/distribution.h"
#include "frame/storabletext.h"
#include "kit/numtext.h"

namespace {
QString cellOf(const QStringList &row, int c) { return c >= 0 && c < row.size() ? row[c] : QString(); }

// The column of a kind's grid that holds the cell a refused row names.
int columnOf(const KindGridColumns &c, const Failure &refused)
{
    const auto cell = refused.fieldOf<DistributionCell>();
    if (!cell)
        return -1;
    switch (*cell) {
    case DistributionCell::Description: return 1;
    case DistributionCell::Cost: return 2;
    case DistributionCell::Income: return 3;
    case DistributionCell::Stock: return c.stock;
    default: return c.parameters.value(int(*cell) - int(DistributionCell::FirstParameter), -1);
    }
}
} // namespace

// Each of the five counts must parse and be at least 0, otherwise that kind (k+1) gets the focus.
// The counts read so far stay in the result.
KindCountsResult checkKindCounts(const std::array<QString, 5> &texts, const ShellTables &s, const WizardVocabulary &v)
{
    KindCountsResult r;
    int sum = 0;
    for (int k = 0; k < 5; ++k) {
        const auto n = numtext::parseInt(texts[k]);
        if (!n || *n < 0) {
            r.check = failAt(DatabaseWizardField::KindCount, QString(), k + 1);
            return r;
        }
        r.counts[k] = *n;
        sum += *n;
    }
    const QString tail = QLatin1Char(' ') + v.SourceShortName + QLatin1Char(' ') + s.text(801);
    // A sum over 1000 names no field, so it goes through fail rather than failAt.
    if (sum > kMaxRecordCount) {
        r.check = fail(s.text(407) + tail + QStringLiteral(" (> 1000)."));
        return r;
    }
    // An empty total focuses kind 1.
    if (sum == 0) {
        r.check = failAt(DatabaseWizardField::KindCount, s.text(439) + tail + QLatin1Char('.'), 1);
        return r;
    }
    // Rows of kind 1 alone are refused, with the focus on kind 2: {3,0,0,0,0} fails and
    // {3,1,0,0,0} passes.
    if (r.counts[0] > 0 && sum == r.counts[0]) {
        r.check = failAt(DatabaseWizardField::KindCount, trimmedText(s.text(440)) + QLatin1Char(' ') + v.SourceShortName
                                                           + QLatin1Char(' ') + s.text(303) + QLatin1Char('.'), 2);
        return r;
    }
    return r;
}

// Parameter columns start at 4: one for kind 1, eight (4..11) for kind 5, two (4 and 5) for the
// other kinds. The remaining columns take the numbers that follow.
KindGridColumns kindGridColumns(int kind)
{
    if (kind == 1)
        return {{4}, 5, 6, 7};
    if (kind == 5)
        return {{4, 5, 6, 7, 8, 9, 10, 11}, 12, 13, 14};
    return {{4, 5}, 6, 7, 8};
}

int kindGridLimit(int kind, int column, int taskType, int dbsiKind)
{
    const KindGridColumns c = kindGridColumns(kind);
    if (column == 1)
        return 50;
    if (column == 2)
        return 10;
    // The income column (3) is typed only for task type 2.
    if (column == 3)
        return taskType == 2 ? 10 : -1;
    if (column == c.stock)
        return dbsiKind == 1 ? 4 : -1;
    if (column == c.mark)
        return -1;
    // In kind 5 the odd parameter columns (5, 7, 9, 11) take 4 characters and the even ones take
    // 10.
    if (c.parameters.contains(column))
        return kind == 5 && (column % 2) == 1 ? 4 : 10;
    return -1;
}

// Positions into db.Distributions grouped by kind; a distribution of any other kind is in no list.
// fillKindGrid uses the same positions to index db.Records.
std::array<QList<int>, 5> kindRecordIndex(const DbsiDatabase &db)
{
    std::array<QList<int>, 5> index;
    for (int i = 0; i < db.Distributions.size(); ++i) {
        const int k = db.Distributions[i].Kind;
        if (k >= 1 && k <= 5)
            index[k - 1] << i;
    }
    return index;
}

QList<QStringList> fillKindGrid(DbsiDatabase &db, const QList<bool> &marks, int kind, int rows, int firstNumber,
                                QChar sep)
{
    const KindGridColumns c = kindGridColumns(kind);
    const QList<int> loaded = kindRecordIndex(db)[kind - 1];
    const bool limited = db.Header.DbsiKind == 1;
    const bool withIncome = db.Header.TaskType == 2;
    // Values below the tolerance, negative ones included, are shown as 0. The zero is also written
    // back into db, since x is taken by reference.
    auto real = [sep](double &x) {
        if (x < kWizardTolerance)
            x = 0;
        return numtext::formatGeneral(x, sep);
    };
    QList<QStringList> out;
    out.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QStringList row(c.count);
        row[0] = QString::number(firstNumber + r);
        // Row r shows the kind's r-th loaded record. Rows past them, or pointing past db.Records,
        // start with zeros and an empty description.
        const int i = r < loaded.size() ? loaded[r] : -1;
        if (i >= 0 && i < db.Records.size()) {
            DbsiRecord &x = db.Records[i];
            DbsiDistribution &d = db.Distributions[i];
            row[1] = x.Description;
            row[2] = real(x.Cost);
            row[3] = withIncome ? real(x.Income) : QString();
            for (int p = 0; p < c.parameters.size(); ++p)
                row[c.parameters[p]] = real(d.Parameters[p]);
            row[c.stock] = limited ? QString::number(x.Stock) : x.AbsenceMark;
            // "*" marks a record whose flag in marks is set; a position beyond marks counts as
            // unmarked.
            row[c.mark] = i < marks.size() && marks[i] ? QStringLiteral("*") : QString();
        } else {
            row[2] = QStringLiteral("0");
            row[3] = withIncome ? QStringLiteral("0") : QString();
            for (int col : c.parameters)
                row[col] = QStringLiteral("0");
        }
        out << row;
    }
    return out;
}

Status checkKindGrid(const QList<QStringList> &rows, int kind, const DbsiHeader &h, QChar sep,
                          const ShellTables &s, const WizardVocabulary &v)
{
    const KindGridColumns c = kindGridColumns(kind);
    // The header's task type, kind and ratio, together with the user's separator, give the context
    // every row check needs.
    DistributionRowContext ctx;
    ctx.Kind = kind;
    ctx.TaskType = h.TaskType;
    ctx.DbsiKind = h.DbsiKind;
    ctx.ThresholdRatio = h.ThresholdRatio;
    ctx.Separator = sep;
    ctx.SourceShortName = v.SourceShortName;
    ctx.ModeGroupWord1 = v.ModeGroupWord1;
    bool allMarked = true;
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList &row = rows[r];
        DistributionRowTexts t;
        t.Description = cellOf(row, 1);
        t.Cost = cellOf(row, 2);
        t.Income = cellOf(row, 3);
        for (int col : c.parameters)
            t.Parameters << cellOf(row, col);
        t.Stock = cellOf(row, c.stock);
        const Result<DistributionRow> check = checkDistributionRow(t, ctx, s);
        if (!check)
            return failAt(DatabaseWizardField::Grid, check.message(), r, columnOf(c, check.failure()));
        allMarked = allMarked && !trimmedText(cellOf(row, c.mark)).isEmpty();
    }
    // As in the record grid, every row marked for deletion (or no row at all) is refused.
    if (allMarked)
        return failAt(DatabaseWizardField::Grid, s.text(48) + QStringLiteral(". ") + s.text(842) + QLatin1Char(' ')
                                                        + v.SourceShortName + QStringLiteral(" (") + s.text(323)
                                                        + QStringLiteral(")."));
    return {};
}

// Records, distributions and marks are resized to the total row count of the five grids, then
// filled in kind order. So kind 1's rows come first and n numbers every row across grids.
QList<QStringList> buildDistributionSummary(const std::array<QList<QStringList>, 5> &grids, DbsiDatabase &db,
                                            QList<bool> &marks, QChar sep, const ShellTables &s)
{
    static const int firstNames[] = {605, 522, 985, 770, 811};
    static const int nextNames[] = {52, 39, 77, 59, 63};
    qsizetype total = 0;
    for (const auto &g : grids)
        total += g.size();
    db.Records.resize(total);
    db.Distributions.resize(total);
    marks.resize(total);
    const bool limited = db.Header.DbsiKind == 1;
    const bool withIncome = db.Header.TaskType == 2;
    QList<QStringList> summary;
    int n = 0;
    for (int k = 1; k <= 5; ++k) {
        const KindGridColumns c = kindGridColumns(k);
        const QList<QStringList> &rows = grids[k - 1];
        for (int r = 0; r < rows.size(); ++r, ++n) {
            const QStringList &row = rows[r];
            QStringList out(9);
            out[0] = QString::number(n + 1);
            out[1] = trimmedText(cellOf(row, 1));
            out[2] = trimmedText(cellOf(row, 2));
            out[3] = withIncome ? trimmedText(cellOf(row, 3)) : QString();
            // The kind's name heads its first row; later rows carry its short name, indented by
            // two spaces.
            out[4] = r == 0 ? s.text(firstNames[k - 1])
                            : QStringLiteral("  ") + trimmedText(s.shortText(nextNames[k - 1]));
            out[7] = cellOf(row, c.stock);
            out[8] = cellOf(row, c.mark);
            DbsiRecord &x = db.Records[n];
            x.Description = slotCellText(out[1], kDbsiDescriptionChars);
            x.Cost = numtext::parseReal(out[2], sep).value_or(0);
            if (withIncome)
                x.Income = numtext::parseReal(out[3], sep).value_or(0);
            if (limited)
                x.Stock = numtext::parseInt(cellOf(row, c.stock)).value_or(0);
            else
                x.AbsenceMark = trimmedText(cellOf(row, c.stock)).isEmpty() ? QString() : QStringLiteral("*");
            DbsiDistribution &d = db.Distributions[n];
            d.Kind = k;
            // Slots past the kind's parameter columns are zeroed, so only the kind's own
            // parameters are nonzero.
            d.Parameters.fill(0);
            for (int p = 0; p < c.parameters.size(); ++p)
                d.Parameters[p] = numtext::parseReal(cellOf(row, c.parameters[p]), sep).value_or(0);
            // Mean and variation coefficient come from the kind and its parameters, and are shown
            // with two decimals.
            const DistributionMoments m = distributionMoments(k, d.Parameters);
            d.Mean = m.Mean;
            d.VariationCoefficient = m.VariationCoefficient;
            out[5] = numtext::formatFixed(d.Mean, 2, sep);
            out[6] = numtext::formatFixed(d.VariationCoefficient, 2, sep);
            marks[n] = !trimmedText(out[8]).isEmpty();
            summary << out;
        }
    }
    // The header's record count follows the total written, keeping it equal to the sizes set
    // above.
    db.Header.RecordCount = qint32(total);
    return summary;
}
