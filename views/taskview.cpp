/*
 * Turns the loaded task file and its database into a TaskViewModel holding column titles, filled
 * grids and a key/value parameter list. TaskViewBuilder caches the task header, database, shell
 * texts and unit strings once in its constructor, and build() then runs the steps in a fixed
 * order. titles() sets the shared and per-grid column titles, typeTitles() retitles, resizes or
 * collapses columns for the task type, and the fill methods write cells by the same column
 * indices. Task types 3, 4 and 7 fill page1 and page2, while types 1, 2, 5 and 6 fill the single
 * table. The last step builds the parameter list, ending with the investment-variant rows.
 */
#include "views/taskview.h"

#include "views/viewfiles.h"

#include <QSet>

namespace {

// Builds one model from the files it is given. It keeps references to them, so they must outlive
// the builder; buildTaskView creates and uses it within a single call.
class TaskViewBuilder {
public:
    // The cipher is trimmed here, so the fixed offsets that parameters() takes into it count from
    // its first non-space character.
    TaskViewBuilder(const ViewFiles &files, const ShellTables &shell, QChar separator)
        : f(files), task(files.Task), h(files.Task.Header), db(files.Database), tx{shell}
    {
        num.separator = separator;
        w = viewWordsOf(h.LocalizationMode, shell);
        SS = w.SourceShortName;
        M = db.Header.MoneyUnit;
        T = db.Header.TimeUnit;
        cipher = h.DbsiCipher.trimmed();
    }
    TaskViewModel build();

private:
    void titles(TaskViewModel &m) const;
    void typeTitles(TaskViewModel &m) const;
    void fillTable(ViewGrid &g) const;
    void fillPage1(ViewGrid &g) const;
    void fillPage2(ViewGrid &g) const;
    void parameters(TaskViewModel &m) const;

    // The 0-based database row of a record number, or -1 when the database
    // does not hold it.
    int rowOf(qint32 recordNo) const { return recordNo >= 1 && recordNo <= db.rowCount() ? recordNo - 1 : -1; }
    // The record list is chosen by task type, and row is expected to come from rowOf.
    QString description(int row) const
    {
        if (h.TaskType == 3)
            return db.Type3Records[row].Description;
        if (h.TaskType == 4)
            return db.Type4Records[row].Description;
        return db.Records[row].Description;
    }

    QString t(int n) const { return tx.t(n); }
    QString trimmed(int n) const { return tx.trimmed(n); }
    QString g(double v) const { return num.general(v); }
    QString fx(double v, int d) const { return num.fixed(v, d); }
    static QString i(qint64 v) { return ViewNumbers::integer(v); }
    // Appends the source short name after a space, for example a shell text "X" with SS "Y" gives
    // "X Y".
    QString ofSS(int n) const { return t(n) + sp + SS; }
    // With M = "u" this yields " (u)", and rate() with T = "d" yields " (u/d)".
    QString money() const { return QStringLiteral(" (") + M + QStringLiteral(")"); }
    QString rate() const { return QStringLiteral(" (") + M + QStringLiteral("/") + T + QStringLiteral(")"); }

    const ViewFiles &f;
    const TaskFile &task;
    const TaskHeader &h;
    const DbsiDatabase &db;
    ViewTexts tx;
    ViewNumbers num;
    ViewWords w;
    // SS, M and T are cached in the constructor so that every title and value uses the same short
    // name and units.
    QString SS, M, T, cipher;
    const QString sp = QStringLiteral(" ");
};

// ---- titles -----------------------------------------------------------------

void TaskViewBuilder::titles(TaskViewModel &m) const
{
    // Each grid gets ten columns, each built from one three-number design entry, and typeTitles()
    // later changes some of them per task type.
    m.table.columns = columnsFromDesign({{40, 40, 40}, {43, 43, 65}, {200, 150, 300}, {60, 60, 80}, {98, 75, 120},
                                         {110, 75, 110}, {99, 75, 110}, {86, 75, 95}, {60, 60, 80}, {66, 66, 80}});
    m.page1.columns = columnsFromDesign({{40, 40, 40}, {43, 43, 65}, {200, 150, 300}, {59, 59, 84}, {65, 65, 84},
                                         {65, 65, 84}, {58, 58, 80}, {60, 60, 80}, {66, 66, 80}, {80, 70, 90}});
    m.page2.columns = columnsFromDesign({{40, 40, 40}, {43, 43, 65}, {200, 150, 300}, {68, 59, 80}, {70, 67, 80},
                                         {62, 62, 80}, {62, 62, 80}, {108, 55, 108}, {118, 70, 118}, {80, 65, 80}});
    // Columns 0 to 2 (sequence, record number, description) share their titles across all three
    // grids, whichever grid is used.
    for (ViewGrid *grid : {&m.table, &m.page1, &m.page2}) {
        grid->firstColumnOffset = -1;
        grid->columns[0].title = t(518);
        grid->columns[1].title = ofSS(143);
        grid->columns[2].title = trimmed(590) + sp + SS;
    }
    QList<GridColumn> &tc = m.table.columns;
    tc[5].title = ofSS(772) + QStringLiteral(": ") + t(5);
    tc[8].title = ofSS(366);
    tc[9].title = ofSS(188);
    QList<GridColumn> &p1 = m.page1.columns;
    p1[3].title = ofSS(942);
    p1[4].title = ofSS(941);
    p1[5].title = ofSS(950);
    p1[6].title = ofSS(955);
    p1[7].title = ofSS(366);
    p1[8].title = ofSS(188);
    p1[9].title = ofSS(320) + sp + t(689);
    QList<GridColumn> &p2 = m.page2.columns;
    p2[3].title = t(50);
    p2[4].title = ofSS(353) + sp + t(39);
    p2[6].title = ofSS(49);
    p2[9].title = t(235);
    // Both page titles come from the same shell text and differ only by the " (1)" or " (2)"
    // suffix, while the single table uses the plain text.
    m.pageTitles = {ofSS(648) + QStringLiteral(" (1)"), ofSS(648) + QStringLiteral(" (2)")};
    m.table.name = ofSS(648);
    m.page1.name = m.pageTitles[0];
    m.page2.name = m.pageTitles[1];
}

void TaskViewBuilder::typeTitles(TaskViewModel &m) const
{
    const QString W1 = w.ModeGroupWord1, W2 = w.ModeGroupWord2;
    const int type = h.TaskType, pv = h.PaybackVariant, ev = h.ExploitationVariant;
    const QString costTitle = t(880) + sp + W1 + sp + SS + money();
    // Sets the maximum width before requesting a width, then sets the title.
    auto sized = [](GridColumn &c, int maxWidth, int width, const QString &title) {
        c.setMaxWidth(maxWidth);
        c.requestWidth(width);
        c.title = title;
    };
    // Single-table types keep column 5's title from titles(). Type 5 collapses the income column,
    // which matches fillTable leaving it empty for type 5.
    if (type == 1 || type == 2 || type == 5 || type == 6) {
        QList<GridColumn> &c = m.table.columns;
        c[3].title = costTitle;
        if (type == 1)
            c[4].title = t(557) + sp + W1 + sp + SS + money();
        else if (type == 6)
            c[4].title = t(574) + QStringLiteral(" 1 ") + SS + rate();
        else if (type == 2)
            c[4].title = t(915) + sp + W2 + sp + SS + rate();
        else
            c[4].collapse();
        // Types 1 and 6 have no distribution data, so the kind, mean and variation columns (5 to
        // 7) are hidden.
        if (type == 1 || type == 6) {
            c[5].collapse();
            c[6].collapse();
            c[7].collapse();
        } else if (type == 2) {
            c[6].title = t(865) + sp + W1 + sp + SS + money();
            c[7].title = t(308) + QStringLiteral(" 1 ") + SS;
        } else {
            c[6].title = t(863) + QStringLiteral(" 1 ") + SS + rate();
            c[7].title = t(309) + QStringLiteral(" 1 ") + SS;
        }
        return;
    }
    QList<GridColumn> &p1 = m.page1.columns;
    QList<GridColumn> &p2 = m.page2.columns;
    // The markdown column (page 1, column 9) is shown only when both header flags equal 1, and
    // fillPage1 tests the same condition before filling it.
    const bool markdown = h.SaleTermAccounting == 1 && h.MarkdownSale == 1;
    if (type == 3) {
        if (!markdown)
            p1[9].collapse();
        // With payback variant 2, the columns that fillPage1 and fillPage2 leave empty for that
        // variant are collapsed.
        if (pv == 2) {
            p1[3].collapse();
            p1[7].collapse();
            p1[8].collapse();
        }
        sized(p1[4], 80, 65, ofSS(941));
        p2[5].title = t(225) + sp + W1 + sp + SS + money();
        p2[7].title = t(557) + sp + W1 + sp + SS + QStringLiteral(" (") + t(787) + QStringLiteral(")") + money();
        p2[8].title = ofSS(561) + QStringLiteral(" (1/") + T + QStringLiteral(")");
        p2[9].collapse();
        if (pv == 2) {
            p2[3].collapse();
            p2[4].collapse();
            p2[5].collapse();
        }
    } else if (type == 4) {
        if (!markdown)
            p1[9].collapse();
        p1[3].title = costTitle;
        sized(p1[4], 100, 80, t(915) + sp + W2 + sp + SS + rate());
        p1[5].title = ofSS(941);
        p1[6].title = ofSS(950);
        if (pv == 2) {
            p1[7].collapse();
            p1[8].collapse();
        }
        sized(p2[3], 80, 59, costTitle);
        sized(p2[4], 80, 67, ofSS(49));
        sized(p2[5], 100, 90, t(557) + QStringLiteral(" 1 ") + SS + QStringLiteral(" (") + t(933) + QStringLiteral(")") + money());
        sized(p2[6], 155, 141, ofSS(960));
        sized(p2[7], 70, 54, t(520));
        sized(p2[8], 108, 108, t(229) + QStringLiteral(" (") + T + QStringLiteral(")"));
        p2[9].title = t(235);
    } else if (type == 7) {
        p1[6].collapse();
        p1[9].collapse();
        p1[3].title = costTitle;
        sized(p1[4], 139, 120, t(575) + QStringLiteral(" 1 ") + SS + sp + t(45) + rate());
        // The exploitation variant picks between two shell texts for this title, and also for page
        // 2's columns 4 and 5 below.
        sized(p1[5], 140, 130, ofSS(ev == 1 ? 961 : 966));
        p2[3].title = t(520);
        sized(p2[4], 110, 110, ofSS(ev == 1 ? 228 : 230) + QStringLiteral(" (") + T + QStringLiteral(")"));
        sized(p2[5], 118, 118, ofSS(ev == 1 ? 231 : 233));
        // Type 7's page 2 shows only the table-point number, argument and value (columns 3 to 5),
        // so columns 6 to 9 are hidden.
        for (int c = 6; c <= 9; ++c)
            p2[c].collapse();
    }
}

// ---- grids --------------------------------------------------------------------

void TaskViewBuilder::fillTable(ViewGrid &grid) const
{
    // Only types 2 and 5 read db.Distributions, and that list is indexed by the same row as
    // db.Records.
    const bool distributions = h.TaskType == 2 || h.TaskType == 5;
    QSet<qint32> seen;
    // Every selection gets a row with its sequence number, record number and count limits, even
    // when the database lacks the record. Description and values are filled only when it is found.
    for (int r = 0; r < task.TypeSelections.size(); ++r) {
        const TypeSelection &s = task.TypeSelections[r];
        const int row = grid.addRow();
        grid.setCell(row, 0, i(r + 1));
        grid.setCell(row, 1, i(s.RecordNo));
        grid.setCell(row, 8, i(s.MinCount));
        grid.setCell(row, 9, i(s.MaxCount));
        const int d = rowOf(s.RecordNo);
        // For distribution types, a record beyond the distribution list is skipped as well, so
        // db.Distributions[d] below stays in range.
        if (d < 0 || (distributions && d >= db.Distributions.size()))
            continue;
        const DbsiRecord &rec = db.Records[d];
        grid.setCell(row, 2, rec.Description);
        grid.setCell(row, 3, g(rec.Cost));
        if (h.TaskType != 5)
            grid.setCell(row, 4, g(rec.Income));
        if (distributions) {
            const DbsiDistribution &dist = db.Distributions[d];
            if (dist.Kind >= 1 && dist.Kind <= 5) {
                // A kind that already appeared is indented by two spaces. Example: kinds 2, 3, 2
                // show as "2", "3", "  2". Kinds outside 1..5 leave the cell empty.
                grid.setCell(row, 5, seen.contains(dist.Kind) ? QStringLiteral("  ") + i(dist.Kind) : i(dist.Kind));
                seen.insert(dist.Kind);
            }
            grid.setCell(row, 6, fx(dist.Mean, 2));
            grid.setCell(row, 7, fx(dist.VariationCoefficient, 2));
        }
    }
}

void TaskViewBuilder::fillPage1(ViewGrid &grid) const
{
    const int type = h.TaskType, pv = h.PaybackVariant;
    const bool markdown = h.SaleTermAccounting == 1 && h.MarkdownSale == 1;
    // Type 7 reads the plain selections, and types 3 and 4 read the extended selections.
    const int n = int(type == 7 ? task.TypeSelections.size() : task.TypeSelectionsEx.size());
    for (int r = 0; r < n; ++r) {
        const int row = grid.addRow();
        grid.setCell(row, 0, i(r + 1));
        if (type == 7) {
            const TypeSelection &s = task.TypeSelections[r];
            grid.setCell(row, 1, i(s.RecordNo));
            grid.setCell(row, 7, i(s.MinCount));
            grid.setCell(row, 8, i(s.MaxCount));
            const int d = rowOf(s.RecordNo);
            if (d < 0)
                continue;
            const DbsiRecord &rec = db.Records[d];
            grid.setCell(row, 2, rec.Description);
            grid.setCell(row, 3, g(rec.Cost));
            grid.setCell(row, 4, g(rec.Income));
            grid.setCell(row, 5, i(rec.TablePointCount));
            continue;
        }
        const TypeSelectionEx &s = task.TypeSelectionsEx[r];
        grid.setCell(row, 1, i(s.RecordNo));
        // Under payback variant 1 the initial count shows as " -". It goes in column 5 for type 3
        // and column 6 for type 4.
        const QString initial = pv == 1 ? QStringLiteral(" -") : i(s.InitialCount);
        if (type == 3) {
            grid.setCell(row, 5, initial);
            grid.setCell(row, 6, i(s.RequestedCount));
        } else {
            grid.setCell(row, 6, initial);
        }
        // Min and max counts are left out under payback variant 2, matching the columns
        // typeTitles() collapses.
        if (pv != 2) {
            grid.setCell(row, 7, i(s.MinCount));
            grid.setCell(row, 8, i(s.MaxCount));
        }
        if (markdown)
            grid.setCell(row, 9, g(s.Markdown));
        const int d = rowOf(s.RecordNo);
        if (d < 0)
            continue;
        grid.setCell(row, 2, description(d));
        // Type 3 shows purchase and sale variant counts, and type 4 shows cost, ownership income
        // and revenue-variant count.
        if (type == 3) {
            const DbsiType3Record &rec = db.Type3Records[d];
            if (pv != 2)
                grid.setCell(row, 3, i(rec.PurchaseVariantCount));
            grid.setCell(row, 4, i(rec.SaleVariantCount));
        } else {
            const DbsiType4Record &rec = db.Type4Records[d];
            grid.setCell(row, 3, g(rec.Cost));
            grid.setCell(row, 4, g(rec.OwnershipIncome));
            grid.setCell(row, 5, i(rec.RevenueVariantCount));
        }
    }
}

void TaskViewBuilder::fillPage2(ViewGrid &grid) const
{
    const int type = h.TaskType;
    int running = 0;
    // Sequence numbers run across the whole page, not per record. Each record's first row is
    // Normal and its later rows are Continuation.
    auto newRow = [&](bool first) {
        const int row = grid.addRow(first ? RowKind::Normal : RowKind::Continuation);
        grid.setCell(row, 0, i(++running));
        return row;
    };
    const int n = int(type == 7 ? task.TypeSelections.size() : task.TypeSelectionsEx.size());
    for (int r = 0; r < n; ++r) {
        const qint32 recNo = type == 7 ? task.TypeSelections[r].RecordNo : task.TypeSelectionsEx[r].RecordNo;
        const int d = rowOf(recNo);
        // Such a record gets no page-2 rows, so the running numbers skip nothing and continue from
        // the previous record.
        if (d < 0)
            continue; // a record the database does not hold has no sub-lists to show
        const QString number = i(recNo);
        const QString indented = QStringLiteral("  ") + number;
        if (type == 3) {
            // QList::value returns an empty list when d is out of range, so a record without
            // variants yields no rows.
            const QList<PurchaseVariant> purchases = db.PurchaseVariants.value(d);
            const QList<SaleVariant> sales = db.SaleVariants.value(d);
            QString purchasePrefix, salePrefix;
            // Purchase and sale variants share rows. Row k shows the k-th of each, and the shorter
            // list leaves its cells empty. Example: 3 purchases and 1 sale give 3 rows.
            const qsizetype rows = std::max(purchases.size(), sales.size());
            for (int k = 0; k < rows; ++k) {
                const int row = newRow(k == 0);
                grid.setCell(row, 1, k == 0 ? number : indented);
                if (k == 0)
                    grid.setCell(row, 2, description(d));
                if (h.PaybackVariant != 2 && k < purchases.size()) {
                    const PurchaseVariant &p = purchases[k];
                    // The prefix grows by one space per variant, so numbers show as "1", " 2", "
                    // 3" in a staggered indent.
                    grid.setCell(row, 3, purchasePrefix + i(k + 1));
                    purchasePrefix += QLatin1Char(' ');
                    // A lot shows as "min/max", or as "min/" when the maximum is 0 or less.
                    grid.setCell(row, 4, p.MaxLot > 0 ? i(p.MinLot) + QStringLiteral("/") + i(p.MaxLot)
                                                      : i(p.MinLot) + QStringLiteral("/"));
                    grid.setCell(row, 5, g(p.UnitCost));
                }
                if (k < sales.size()) {
                    grid.setCell(row, 6, salePrefix + i(k + 1));
                    salePrefix += QLatin1Char(' ');
                    grid.setCell(row, 7, g(sales[k].RetailPrice));
                    grid.setCell(row, 8, g(sales[k].RequestIntensity));
                }
            }
        } else if (type == 4) {
            const DbsiType4Record &rec = db.Type4Records[d];
            const QList<RevenueVariant> revenue = db.RevenueVariants.value(d);
            const QList<QList<TablePoint>> points = f.Supplement.SaleTimePoints.value(d);
            bool first = true;
            // One row is written per (revenue variant, sale-time point) pair. A variant without
            // points adds no rows, and when no variant has points the record has no rows at all.
            for (int v = 0; v < revenue.size(); ++v) {
                const QList<TablePoint> pts = points.value(v);
                for (int j = 0; j < pts.size(); ++j) {
                    const int row = newRow(first);
                    grid.setCell(row, 1, first ? number : indented);
                    if (first) {
                        grid.setCell(row, 2, rec.Description);
                        grid.setCell(row, 3, g(rec.Cost));
                    }
                    first = false;
                    // The variant number is written on each of its point rows, with two leading
                    // spaces after the first.
                    grid.setCell(row, 4, j == 0 ? i(v + 1) : QStringLiteral("  ") + i(v + 1));
                    if (j == 0) {
                        grid.setCell(row, 5, g(revenue[v].SalePrice));
                        grid.setCell(row, 6, i(pts.size()));
                    }
                    // The point number's indent grows with j but is capped at 10 spaces. Example:
                    // j = 3 gives "   4", and j = 12 gives ten spaces and "13".
                    grid.setCell(row, 7, QString(std::min(j, 10), QLatin1Char(' ')) + i(j + 1));
                    grid.setCell(row, 8, g(pts[j].Argument));
                    grid.setCell(row, 9, g(pts[j].Value));
                }
            }
        } else {
            // Reached only for type 7, since fillPage2 runs only for paged types 3, 4 and 7.
            const QList<TablePoint> pts = db.TablePoints.value(d);
            QString prefix;
            for (int k = 0; k < pts.size(); ++k) {
                const int row = newRow(k == 0);
                grid.setCell(row, 1, k == 0 ? number : indented);
                if (k == 0)
                    grid.setCell(row, 2, db.Records[d].Description);
                grid.setCell(row, 3, prefix + i(k + 1));
                prefix += QLatin1Char(' ');
                grid.setCell(row, 4, g(pts[k].Argument));
                grid.setCell(row, 5, g(pts[k].Value));
            }
        }
    }
}

// ---- the parameter list ------------------------------------------------------

void TaskViewBuilder::parameters(TaskViewModel &m) const
{
    QList<ParameterRow> &rows = m.parameters;
    // add and addText append key/value rows in order. addText sets the third ParameterRow field to
    // true, and add leaves it at its default.
    auto add = [&rows](const QString &key, const QString &value = QString()) { rows << ParameterRow{key, value}; };
    auto addText = [&rows](const QString &key, const QString &value) { rows << ParameterRow{key, value, true}; };
    const int type = h.TaskType, pv = h.PaybackVariant, ev = h.ExploitationVariant;
    const QString GA = w.ModeGroupAbbrev;
    // B is the cipher's second character and C is everything from the fourth on, following the
    // "<A><B>_<C>" form named in the key. Example: "31_XYZ" gives B "1" and C "XYZ".
    const QString B = cipher.mid(1, 1);

    addText(t(783), w.TaskModeCode);
    addText(t(771), w.TaskModeText);
    addText(t(978), h.TaskCode);
    addText(t(388), h.TaskName);
    addText(t(977) + sp + w.ModeGroupName + QStringLiteral(" (") + GA + QStringLiteral("): <A><B>_<C>, ")
                + trimmed(1006) + QStringLiteral(": "),
            h.DbsiCipher);
    add(QStringLiteral("  A - ") + t(909), i(type));
    add(QStringLiteral("  B - ") + trimmed(903) + sp + GA + QStringLiteral(" (") + t(3) + QStringLiteral(")"), B);
    addText(QStringLiteral("  C - ") + trimmed(292) + sp + GA, cipher.mid(3));
    // Task types outside 1..7 get only the header and cipher rows.
    if (type < 1 || type > 7)
        return;

    // variantKey picks the shell text for the variant-count row, and variableYield is written as a
    // literal value.
    auto countRows = [&](int variantKey, const char *variableYield) {
        add(trimmed(958) + sp + SS + sp + t(36), i(h.TypeCount));
        add(t(variantKey), i(h.VariantCount));
        add(t(347) + QStringLiteral(": 1 - ") + t(16) + sp + SS + QStringLiteral("; 2 - ") + t(594), i(h.Objective));
        add(trimmed(702) + sp + SS + sp + t(789), QLatin1String(variableYield));
    };
    // Shared by payback variant 1 of types 3 and 4 and by exploitation variants other than 1 of
    // type 7. The range row without a value acts as a sub-heading.
    auto sweptRows = [&]() {
        add(QStringLiteral(" - ") + t(876), g(h.PaybackFixed));
        add(QStringLiteral(" - ") + t(340));
        add(QStringLiteral("   ") + t(685), g(h.PaybackRangeMax));
        add(QStringLiteral(" - ") + t(361), g(h.PaybackRangeMin));
        add(QStringLiteral(" - ") + t(945), i(h.PaybackValueCount));
    };
    switch (type) {
    case 1:
    case 6:
        countRows(943, "0");
        if (type == 6)
            add(t(709), QStringLiteral("0"));
        break;
    case 2:
    case 5: {
        countRows(928, "1");
        if (type == 2) {
            add(ofSS(54) + QStringLiteral(": ") + t(8), QStringLiteral("1"));
            add(ofSS(872), g(h.SaleTerm));
        }
        add(ofSS(772) + QStringLiteral(": ") + t(5) + QStringLiteral("; ") + t(4), i(h.RevenueDistribution));
        const RiskLimitBlock &rl = task.RiskLimits;
        add(t(543) + QStringLiteral(":"));
        add(QStringLiteral(" 1) ") + trimmed(947) + sp + SS, i(rl.VariationThresholdCount));
        add(QStringLiteral(" 2) ") + t(653));
        add(QStringLiteral("     ") + t(712) + sp + SS + sp + t(797) + QStringLiteral(":"));
        add(QStringLiteral("     - ") + t(356), g(rl.ReductionMin));
        add(QStringLiteral("     - ") + t(338), g(rl.ReductionMax));
        add(QStringLiteral("     - ") + t(946), i(rl.ReductionCount));
        break;
    }
    case 3:
    case 4:
        if (type == 4)
            addText(t(288) + sp + GA, h.SupplementCode);
        countRows(943, "1");
        add(ofSS(54) + QStringLiteral(": ") + t(8), QStringLiteral("2"));
        add(ofSS(55) + QStringLiteral(": ") + t(7), i(h.SaleTermAccounting));
        if (h.SaleTermAccounting == 1) {
            add(ofSS(189), g(h.SaleTerm));
            add(ofSS(705), i(h.MarkdownSale));
        } else {
            add(sp + ofSS(294), g(h.SaleTerm));
            add(sp + ofSS(337), g(h.MaxUnsoldProbability));
        }
        add(trimmed(954) + sp + SS + QStringLiteral(", ") + t(713) + QStringLiteral(": ") + t(6), i(h.UnitsPerRequest));
        add(t(56) + QStringLiteral(": (0 - ") + t(515) + QStringLiteral("; 1 - ") + ofSS(583) + QStringLiteral("; 2 - ")
                + ofSS(585) + sp + t(23),
            i(pv));
        if (pv > 0)
            add(t(655) + QStringLiteral(":"));
        if (pv == 2) {
            add(QStringLiteral(" - ") + t(344), g(h.PaybackRangeMax));
            add(QStringLiteral(" - ") + t(360), g(h.PaybackRangeMin));
            add(QStringLiteral(" - ") + t(945), i(h.PaybackValueCount));
            add(QStringLiteral(" - ") + ofSS(314), g(h.PaybackFixed));
        } else if (pv == 1) {
            sweptRows();
        }
        break;
    case 7:
        countRows(943, "0");
        add(t(709), QStringLiteral("1"));
        add(ofSS(52) + sp + t(381) + QStringLiteral(": 1 - ") + ofSS(245) + sp + trimmed(1) + QStringLiteral(" 2 - ")
                + t(839),
            i(ev));
        add(t(655) + QStringLiteral(":"));
        if (ev == 1) {
            add(QStringLiteral(" - ") + t(876), g(h.PaybackRangeMax));
            add(QStringLiteral(" - ") + t(1007), g(h.PaybackFixed));
        } else {
            sweptRows();
        }
        break;
    }
    addText(t(194), M);
    addText(t(193), type == 1 ? QStringLiteral("-") : T);
    // The credit rate is left out exactly when the variant rows below show only own funds
    // (stochastic types with payback variant 2).
    if (!((type == 3 || type == 4) && pv == 2))
        add(t(761) + QStringLiteral(" (%)"), g(h.CreditRate));
    add(t(906), i(h.RoundingMode));
    add(t(176), g(h.Tact));
    add(t(346), i(h.PhaseStateCount));
    add(t(226), g(h.ScaleFactor));
    add(t(699), i(h.StatisticsAllowed));
    // The correction row appears only when the cipher's second character is "1".
    if (B == QStringLiteral("1"))
        add(t(700) + sp + GA + sp + t(550), i(h.DbsiCorrection));

    // The investment-variant section.
    const qsizetype before = rows.size();
    const bool stochastic = type == 3 || type == 4;
    // Spreads the payback range evenly from max down to min. Example: max 10, min 2 and count 5
    // give step 2, so x takes 10, 8, 6, 4, 2. With fewer than 2 values the step is 0 and x stays
    // at max.
    const double step = h.PaybackValueCount >= 2
                            ? (h.PaybackRangeMax - h.PaybackRangeMin) / (h.PaybackValueCount - 1)
                            : 0.0;
    double x = h.PaybackRangeMax;
    for (int k = 0; k < task.InvestmentVariants.size(); ++k) {
        const InvestmentVariant &iv = task.InvestmentVariants[k];
        const QString key = t(51) + QStringLiteral(" <") + i(k + 1) + QStringLiteral(">");
        if (stochastic && pv == 2)
            add(key, ofSS(885) + money() + QStringLiteral(": ") + g(iv.OwnFunds));
        else
            add(key, t(883) + money() + QStringLiteral(": ") + g(iv.OwnFunds) + QStringLiteral("   ") + t(692)
                         + QStringLiteral(": ") + g(iv.Credit));
        if (type == 2 || type == 5) {
            const double L = task.VariationLimits.value(k);
            const QString P = QStringLiteral("   ") + tx.s(42) + QStringLiteral(" - ");
            // A non-negative value below the large bound shows as a limit, and a negative one
            // shows its magnitude under another label. Any other value, including NaN, gets the
            // third text.
            if (L < 9999999999.999999 && L >= 0)
                add(QString(), P + ofSS(99) + QStringLiteral(":") + QString(31, QLatin1Char(' ')) + fx(L, 2));
            else if (L < 0)
                add(QString(), P + ofSS(317) + sp + t(795) + QStringLiteral(": ") + fx(-L, 2));
            else
                add(QString(), P + t(604));
        }
        // x moves down one step only for variants that print this period row.
        if ((stochastic && pv > 0) || type == 7) {
            const QString Q = QStringLiteral("   ") + tx.s(66) + QStringLiteral(" (") + T + QStringLiteral(") - ");
            // When the period is swept, x is the first figure and the fixed payback the second.
            // Otherwise the two swap places, and the first is shown with 2 decimals and the second
            // with 3.
            const bool periodSwept = (stochastic && pv == 2) || (type == 7 && ev == 1);
            if (periodSwept)
                add(QString(), Q + fx(x, 2) + QStringLiteral("   ") + t(312) + QStringLiteral(": ") + fx(h.PaybackFixed, 3));
            else
                add(QString(), Q + fx(h.PaybackFixed, 2) + QStringLiteral("   ") + t(312) + QStringLiteral(": ") + fx(x, 3));
            x -= step;
        }
    }
    // Counts only the rows added by the investment section, so readers of the model can split them
    // from the rows above.
    m.variantRowCount = int(rows.size() - before);
}

TaskViewModel TaskViewBuilder::build()
{
    TaskViewModel m;
    // The caption is shell text 755 followed by the task name in double quotes.
    m.caption = t(755) + QStringLiteral(" \"") + h.TaskName + QStringLiteral("\"");
    m.keyTitle = t(650);
    m.valueTitle = t(1012);
    titles(m);
    typeTitles(m);
    const int type = h.TaskType;
    // Paged types fill both pages, and types 1, 2, 5 and 6 fill the table. Any other type fills no
    // grid.
    m.paged = type == 3 || type == 4 || type == 7;
    if (m.paged) {
        fillPage1(m.page1);
        fillPage2(m.page2);
    } else if (type >= 1 && type <= 7) {
        fillTable(m.table);
    }
    // Every grid, including the one the task type does not use, ends with at least one row, blank
    // when nothing was filled.
    for (ViewGrid *grid : {&m.table, &m.page1, &m.page2})
        if (grid->rows.isEmpty())
            grid->addRow();
    // The parameter list is built after the grids, and fields copied below are raw data for the
    // printout and workbook export.
    parameters(m);
    m.file = task;
    m.distributions = db.Distributions;
    m.task = h;
    m.moneyUnit = M;
    m.timeUnit = T;
    m.words = w;
    return m;
}

} // namespace

// The only entry point outside this file. It builds the whole model in one call using the given
// decimal separator.
TaskViewModel buildTaskView(const ViewFiles &files, const ShellTables &shell, QChar decimalSeparator)
{
    TaskViewBuilder b(files, shell, decimalSeparator);
    return b.build();
}
