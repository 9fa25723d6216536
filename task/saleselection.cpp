/*
 * Fills and checks the sale-selection page, with one grid row per database record taken from the
 * type-3 records for task type 3 and from the type-4 records otherwise. saleRecordUnavailableText
 * decides which rows can be chosen, and fillSaleSelectionRows and saleSelectionFixedCells build
 * the grid from the task's stored selection and the database. answerMarkdownQuestion refreshes the
 * markdown column. runSaleSelectionStep checks the page in stages and writes header fields as it
 * reads them, but replaces TypeSelectionsEx and TypeCount only after every check has passed, then
 * returns the review rows.
 */
#include "task/saleselection.h"

#include "frame/texttrim.h"
#include "kit/numtext.h"

#include <cmath>

namespace {

const QString kSp = QStringLiteral(" ");
// The six characters of the initial-sources messages: blank, three full
// stops, double quote, blank.
const QString kQ = QStringLiteral(" ...\" ");
constexpr double kTol = 1e-8;

// A row outside the records counts as stock 0.
qint32 recordStock(qint32 taskType, const DbsiDatabase &db, qsizetype row)
{
    if (taskType == 3)
        return row < db.Type3Records.size() ? db.Type3Records[row].Stock : 0;
    return row < db.Type4Records.size() ? db.Type4Records[row].Stock : 0;
}

QString recordDescription(qint32 taskType, const DbsiDatabase &db, qsizetype row)
{
    if (taskType == 3)
        return row < db.Type3Records.size() ? db.Type3Records[row].Description : QString();
    return row < db.Type4Records.size() ? db.Type4Records[row].Description : QString();
}

// Markdown is asked only with sale-term accounting 1: always for type 4, and for type 3 only after
// a yes.
bool markdownAsked(const TaskHeader &h, bool markdownYes)
{
    return h.SaleTermAccounting == 1 && (h.TaskType == 4 || markdownYes);
}

// The unit cost of the first purchase variant whose lot range holds count.
std::optional<double> purchaseUnitCost(const QList<PurchaseVariant> &steps, qint32 count)
{
    // A MaxLot of 0 or below means no upper bound; with steps 1..10 at 5 and 11 upward at 4, a
    // count of 12 costs 4 and a count of 0 finds nothing.
    for (const PurchaseVariant &p : steps)
        if (p.MinLot <= count && (p.MaxLot <= 0 || count <= p.MaxLot))
            return p.UnitCost;
    return std::nullopt;
}

const TypeSelectionEx *selectionOf(const TaskFile &task, qint32 recordNo)
{
    // Only the first TypeCount selections are searched, or fewer when the list is shorter, and the
    // first matching record number wins.
    const qsizetype n = qMin<qsizetype>(task.Header.TypeCount, task.TypeSelectionsEx.size());
    for (qsizetype k = 0; k < n; ++k)
        if (task.TypeSelectionsEx[k].RecordNo == recordNo)
            return &task.TypeSelectionsEx[k];
    return nullptr;
}

struct ChosenRow {
    qsizetype row = 0;
    qint32 initial = 0, requested = 0, minimum = 0, admissible = 0;
    double markdown = 0;
};

} // namespace

int saleRecordUnavailableText(qint32 taskType, const DbsiDatabase &db, qsizetype row)
{
    // A limited database (kind 1) rules a record out by zero stock, and any other kind by a
    // non-empty absence mark.
    const bool limited = db.Header.DbsiKind == 1;
    if (taskType == 3) {
        // A row outside the records gives the same text as an unavailable record.
        if (row < 0 || row >= db.Type3Records.size())
            return 515;
        const DbsiType3Record &r = db.Type3Records[row];
        return (limited ? r.Stock == 0 : !r.AbsenceMark.isEmpty()) ? 515 : 0;
    }
    if (row < 0 || row >= db.Type4Records.size())
        return 515;
    const DbsiType4Record &r = db.Type4Records[row];
    if (limited ? r.Stock == 0 : !r.AbsenceMark.isEmpty())
        return 515;
    // A type-4 record that passes the stock or mark test also needs a revenue variant with at
    // least one point; otherwise it gets 465 rather than 515.
    if (row < db.RevenueVariants.size())
        for (const RevenueVariant &v : db.RevenueVariants[row])
            if (v.PointCount > 0)
                return 0;
    return 465;
}

QList<SaleSelectionRow> fillSaleSelectionRows(const TaskFile &task, const DbsiDatabase &db, QChar separator)
{
    const TaskHeader &h = task.Header;
    QList<SaleSelectionRow> rows;
    for (qsizetype r = 0; r < db.rowCount(); ++r) {
        SaleSelectionRow row;
        // Unavailable rows show "-" in every entry cell and are never marked, even when the task
        // had selected them.
        if (saleRecordUnavailableText(h.TaskType, db, r) != 0) {
            row.Unavailable = true;
            row.Initial = row.Requested = row.Minimum = row.Admissible = row.Markdown = QStringLiteral("-");
        } else if (const TypeSelectionEx *s = selectionOf(task, qint32(r + 1))) {
            row.Mark = QStringLiteral("*");
            row.Initial = QString::number(s->InitialCount);
            if (h.TaskType == 3)
                row.Requested = QString::number(s->RequestedCount);
            row.Minimum = QString::number(s->MinCount);
            row.Admissible = QString::number(s->MaxCount);
            // The markdown is shown only when it is asked, judged by the task's stored answer.
            if (markdownAsked(h, h.MarkdownSale == 1))
                row.Markdown = numtext::formatGeneral(s->Markdown, separator);
        }
        rows << row;
    }
    return rows;
}

QStringList saleSelectionFixedCells(qint32 taskType, const DbsiDatabase &db, qsizetype row, QChar separator,
                                    const ShellTables &shell)
{
    QStringList cells{QString::number(row + 1)};
    const int reason = saleRecordUnavailableText(taskType, db, row);
    const QString description = recordDescription(taskType, db, row);
    // An unavailable record's description is prefixed with its reason in parentheses.
    cells << (reason ? QStringLiteral(" (") + shell.text(reason) + QStringLiteral(") ") + description : description);
    // Type 3 adds the counts of purchase and sale variants, and type 4 adds the cost, the
    // ownership income and the count of revenue variants; otherwise only the number and
    // description remain.
    if (taskType == 3 && row < db.Type3Records.size()) {
        cells << QString::number(db.PurchaseVariants.value(row).size())
              << QString::number(db.SaleVariants.value(row).size());
    } else if (taskType == 4 && row < db.Type4Records.size()) {
        const DbsiType4Record &r = db.Type4Records[row];
        cells << numtext::formatGeneral(r.Cost, separator) << numtext::formatGeneral(r.OwnershipIncome, separator)
              << QString::number(db.RevenueVariants.value(row).size());
    }
    return cells;
}

void answerMarkdownQuestion(SaleSelectionPage &page, bool yes, const TaskFile &task, QChar separator)
{
    page.MarkdownYes = yes;
    for (qsizetype r = 0; r < page.Rows.size(); ++r) {
        SaleSelectionRow &row = page.Rows[r];
        // A no clears every markdown cell. A yes puts "-" on rows whose admissible cell is "-" and
        // the stored markdown on selected rows, and leaves the other rows as typed.
        if (!yes) {
            row.Markdown.clear();
        } else if (trimmedText(row.Admissible) == QStringLiteral("-")) {
            row.Markdown = QStringLiteral("-");
        } else if (const TypeSelectionEx *s = selectionOf(task, qint32(r + 1))) {
            row.Markdown = numtext::formatGeneral(s->Markdown, separator);
        }
    }
}

Result<ReviewRows> runSaleSelectionStep(TaskFile &task, SaleSelectionPage &page, const DbsiDatabase &db,
                                        const WizardWords &w, const ShellTables &shell, SaleSelectionReport *report)
{
    SaleSelectionReport local;
    SaleSelectionReport &out = report ? *report : local;
    // The report is reset, so a focus or notice from an earlier call never survives.
    out = {};
    TaskHeader &h = task.Header;
    const qint32 type = h.TaskType;
    const QChar sep = w.DecimalSeparator;
    const QString ssn = w.SourceShortName;
    auto refuse = [&](SaleSelectionField field, const QString &message, int row = -1, int variant = -1,
                      int cell = -1) {
        out.focus = StepFocus{int(field), row, variant, cell};
        return fail(message);
    };

    // 1. The sale term.
    const auto term = numtext::parseReal(page.SaleTerm, sep);
    if (!term)
        return refuse(SaleSelectionField::SaleTerm, {});
    // The sale term reaches the task before its checks, so a refusal leaves it changed; the
    // probability and the markdown answer below behave the same way.
    h.SaleTerm = *term;

    // 2. The term against the payback of the task's options.
    const int shortText = h.SaleTermAccounting == 1 ? 827 : 828;
    // Payback variant 0 needs a positive term, variant 2 a term above PaybackRangeMax, and variant
    // 1 a term above PaybackFixed; PaybackFixed 12 refuses a term of 12, since 12 < 12 + 1e-8.
    if (h.PaybackVariant == 0 && h.SaleTerm < kTol)
        return refuse(SaleSelectionField::SaleTerm,
                      shell.text(h.SaleTermAccounting == 1 ? 479 : 480) + kSp + ssn + QLatin1Char('.'));
    if (h.PaybackVariant == 2 && h.SaleTerm < h.PaybackRangeMax + kTol)
        return refuse(SaleSelectionField::SaleTerm, shell.text(shortText) + kSp + ssn + QStringLiteral(", ")
                                                        + shell.text(301) + QStringLiteral(" (= ")
                                                        + numtext::formatGeneral(h.PaybackRangeMax, sep)
                                                        + QStringLiteral(")."));
    if (h.PaybackVariant == 1 && h.SaleTerm < h.PaybackFixed + kTol)
        return refuse(SaleSelectionField::SaleTerm, shell.text(shortText) + kSp + ssn + QStringLiteral(", ")
                                                        + shell.text(300) + QStringLiteral(" (= ")
                                                        + numtext::formatGeneral(h.PaybackFixed, sep)
                                                        + QStringLiteral(")."));

    // 3. The unsold probability or the markdown answer.
    if (h.SaleTermAccounting == 2) {
        const auto p = numtext::parseReal(page.Probability, sep);
        if (!p)
            return refuse(SaleSelectionField::Probability, {});
        h.MaxUnsoldProbability = *p;
        if (h.MaxUnsoldProbability < kTol)
            return refuse(SaleSelectionField::Probability,
                          shell.text(429) + kSp + ssn + (type == 3 ? QStringLiteral(", ") : kSp) + shell.text(280)
                              + QLatin1Char('.'));
        // The bound carries a small slack so that 0.3 as typed passes.
        if (h.MaxUnsoldProbability > 0.30000001)
            return refuse(SaleSelectionField::Probability, shell.text(815) + kSp + ssn + QStringLiteral(", ")
                                                               + shell.text(280) + QStringLiteral(" (> 0") + sep
                                                               + QStringLiteral("3)."));
    } else if (h.SaleTermAccounting == 1) {
        // Types other than 3 always get markdown 1 under this accounting, while type 3 follows the
        // answer.
        h.MarkdownSale = type == 3 ? (page.MarkdownYes ? 1 : 0) : 1;
    }
    const bool asksMarkdown = markdownAsked(h, page.MarkdownYes);
    const bool limited = db.Header.DbsiKind == 1;

    // 4. Every chosen row.
    QList<ChosenRow> chosen;
    for (qsizetype r = 0; r < page.Rows.size(); ++r) {
        const SaleSelectionRow &row = page.Rows[r];
        // Unmarked rows, unavailable rows and rows beyond the database are skipped without a
        // check.
        if (!selectionMarked(row.Mark) || row.Unavailable || r >= db.rowCount())
            continue;
        auto rowFail = [&](SaleSelectionCell cell, const QString &message) {
            return refuse(SaleSelectionField::Grid, message, int(r), -1, int(cell));
        };
        ChosenRow c;
        c.row = r;
        // Payback variant 1 reads no initial count, and variant 2 reads no minimum or admissible
        // count.
        if (h.PaybackVariant != 1) {
            const auto v = readCountCell(row.Initial, {635, 504, 426, false}, kSelectionCountLimit, shell,
                                         kSp + ssn + kQ + shell.text(33));
            if (!v)
                return rowFail(SaleSelectionCell::Initial, v.message());
            c.initial = *v;
        }
        if (type == 3) {
            const auto v = readCountCell(row.Requested, {637, 506, 427, false}, kSelectionCountLimit, shell);
            if (!v)
                return rowFail(SaleSelectionCell::Requested, v.message());
            c.requested = *v;
        }
        if (h.PaybackVariant != 2) {
            const auto m = readCountCell(row.Minimum, kMinimumCountTexts, kSelectionCountLimit, shell);
            if (!m)
                return rowFail(SaleSelectionCell::Minimum, m.message());
            const qint32 stock = recordStock(type, db, r);
            // In a limited database the minimum may not exceed the stock, and this is checked
            // before the admissible count is read.
            if (limited && stock < *m)
                return rowFail(SaleSelectionCell::Minimum,
                               minimumAboveStockMessage(shell, w, type == 3 ? 546 : 542, stock));
            const auto a = readCountCell(row.Admissible, kAdmissibleCountTexts, kSelectionCountLimit, shell);
            if (!a)
                return rowFail(SaleSelectionCell::Admissible, a.message());
            // An admissible count equal to the minimum is accepted.
            if (*a < *m)
                return rowFail(SaleSelectionCell::Admissible, shell.text(460) + QLatin1Char('.'));
            c.minimum = *m;
            c.admissible = *a;
        }
        if (asksMarkdown) {
            const QString t = trimmedText(row.Markdown);
            if (t.isEmpty())
                return rowFail(SaleSelectionCell::Markdown, shell.text(617) + QLatin1Char('.'));
            const auto v = numtext::parseReal(t, sep);
            if (!v)
                return rowFail(SaleSelectionCell::Markdown, shell.text(487) + QLatin1Char('.'));
            // The markdown must lie in 0..1, with a 1e-8 slack at each end.
            if (*v < -kTol || *v > 1.00000001)
                return rowFail(SaleSelectionCell::Markdown,
                               shell.text(474) + QStringLiteral(" (< 0 ") + shell.text(246) + QStringLiteral(" > 1)."));
            c.markdown = *v;
        }
        chosen << c;
    }

    // 5. Something must be chosen.
    if (chosen.isEmpty())
        return refuse(SaleSelectionField::Grid,
                      shell.text(47) + kSp + ssn + QStringLiteral(", ") + shell.text(971) + QLatin1Char('.'));

    // 6. Admissible counts above the stock are lowered to it.
    if (limited && h.PaybackVariant != 2) {
        bool clipped = false;
        for (ChosenRow &c : chosen) {
            const qint32 stock = recordStock(type, db, c.row);
            if (c.admissible > stock) {
                c.admissible = stock;
                page.Rows[c.row].Admissible = QString::number(stock);
                clipped = true;
            }
        }
        if (clipped)
            out.notice = stockClipNotice(shell, w, type == 3 ? 546 : 542);
    }

    if (h.PaybackVariant == 2) {
        // 7. Without a purchase the initial sources must pay back.
        qint64 initial = 0;
        for (const ChosenRow &c : chosen)
            initial += c.initial;
        // Initial counts are summed in 64 bits, and a zero sum is refused.
        if (initial == 0)
            return refuse(SaleSelectionField::Grid, shell.text(438) + kSp + ssn + QLatin1Char('.'));
    } else {
        // 8. The cheapest purchase against the money of the variants.
        double cost = 0;
        for (const ChosenRow &c : chosen) {
            // Rows with a minimum of 0 add no cost and need no matching purchase variant.
            if (c.minimum == 0)
                continue;
            double unit = 0;
            if (type == 3) {
                const auto u = purchaseUnitCost(db.PurchaseVariants.value(c.row), c.minimum);
                if (!u)
                    return refuse(SaleSelectionField::Grid,
                                  shell.text(1550) + QStringLiteral(" (") + QString::number(c.row + 1)
                                      + QStringLiteral(")."),
                                  int(c.row), -1, int(SaleSelectionCell::Minimum));
                unit = *u;
            } else {
                unit = db.Type4Records[c.row].Cost;
            }
            // The cost is the sum of minimum x unit cost; minimums of 3 at 5 and 2 at 10 give 35.
            cost += double(static_cast<long double>(c.minimum) * unit);
        }
        auto budget = [&](qsizetype j) {
            const InvestmentVariant v = task.InvestmentVariants.value(j);
            return v.OwnFunds + v.Credit;
        };
        if (h.PaybackVariant == 1) {
            // A refusal needs the cost to exceed the budget by at least 1e-8, so a cost of 35
            // against a budget of 35 passes. Payback variant 1 uses only the first variant's
            // money.
            if (cost - kTol >= budget(0))
                return refuse(SaleSelectionField::Grid, commonBudgetMessage(shell, w, budget(0), cost, 901, false));
        } else {
            // Otherwise every variant up to VariantCount must afford the cost, and the first one
            // that falls short is named and focused.
            const qsizetype n = qMin<qsizetype>(h.VariantCount, task.InvestmentVariants.size());
            for (qsizetype j = 0; j < n; ++j)
                if (cost - kTol >= budget(j))
                    return refuse(SaleSelectionField::Grid, variantBudgetMessage(shell, w, int(j + 1), budget(j), cost, 901),
                                  -1, int(j));
        }
    }

    // 9. The selection, its count and the review rows.
    ReviewRows review;
    QList<TypeSelectionEx> selections;
    for (qsizetype k = 0; k < chosen.size(); ++k) {
        const ChosenRow &c = chosen[k];
        const SaleSelectionRow &row = page.Rows[c.row];
        const QStringList fixed = saleSelectionFixedCells(type, db, c.row, w.DecimalSeparator, shell);
        // A review row holds the sequence number, the record number, the description and the fixed
        // cells after it, then the trimmed entries, with an empty markdown cell when markdown is
        // not asked.
        QStringList cells{QString::number(k + 1), QString::number(c.row + 1), trimmedText(fixed.value(1))};
        cells << fixed.mid(2);
        cells << trimmedText(row.Initial);
        if (type == 3)
            cells << trimmedText(row.Requested);
        cells << trimmedText(row.Minimum) << trimmedText(row.Admissible)
              << (asksMarkdown ? trimmedText(row.Markdown) : QString());
        review << cells;

        TypeSelectionEx s;
        s.RecordNo = qint32(c.row + 1);
        // Counts the payback variant does not read are stored as 0, whatever the page held.
        s.InitialCount = h.PaybackVariant == 1 ? 0 : c.initial;
        s.RequestedCount = type == 3 ? c.requested : 0;
        s.MinCount = h.PaybackVariant == 2 ? 0 : c.minimum;
        s.MaxCount = h.PaybackVariant == 2 ? 0 : c.admissible;
        s.Markdown = asksMarkdown ? c.markdown : 0;
        selections << s;
    }
    // The count and the selections are replaced together, and only here.
    h.TypeCount = qint32(selections.size());
    task.TypeSelectionsEx = selections;
    return review;
}
