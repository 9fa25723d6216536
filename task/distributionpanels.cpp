/*
 * Drives a wizard's per-distribution-kind panels. The records are grouped by distribution kind,
 * and each kind that has records gets a panel where the user marks rows and enters minimum and
 * admissible counts. openDistributionPanels must run first, because it builds KindIndexLists and
 * fills the first panel. Each runDistributionPanelStep checks the shown panel and moves on to the
 * next kind present. After the last kind, it gathers the marked rows of every panel, checks them
 * against the budget, rewrites the task's type selections, builds the review rows and calls
 * GenerateVariationLimits.
 */
#include "task/distributionpanels.h"

#include "frame/texttrim.h"
#include "kit/numtext.h"
#include "task/riskvariants.h"
#include "task/tasksaving.h"

namespace {

const QString kSp = QStringLiteral(" ");
constexpr double kTol = 1e-8;

// This is how many distribution parameters panelFixedCells shows for a kind; unknown kinds show
// none.
int shownParameters(int kind)
{
    switch (kind) {
    case 1: return 1;
    case 2:
    case 3:
    case 4: return 2;
    case 5: return 8;
    default: return 0;
    }
}

// A row index outside Records counts as unavailable. In a database of DbsiKind 1, a record is
// unavailable when its stock is 0; in any other kind, a non-empty absence mark makes it
// unavailable.
bool recordUnavailable(const DbsiDatabase &db, qsizetype row)
{
    if (row < 0 || row >= db.Records.size())
        return true;
    const DbsiRecord &r = db.Records[row];
    return db.Header.DbsiKind == 1 ? r.Stock == 0 : !r.AbsenceMark.isEmpty();
}

// One marked row gathered at the final stage; row is the zero-based database index, so its record
// number is row + 1.
struct Chosen {
    int kind = 0;
    qsizetype row = 0; // database row
    qint32 minimum = 0, admissible = 0;
};

} // namespace

// Only indexes present in both Records and Distributions are grouped, and kinds outside
// 1..kDistributionKinds are dropped. For example, kinds [2, 1, 2] give kind 1 the list {1} and
// kind 2 the list {0, 2}.
std::array<QList<qsizetype>, kDistributionKinds> kindIndexLists(const DbsiDatabase &db)
{
    std::array<QList<qsizetype>, kDistributionKinds> lists;
    for (qsizetype i = 0; i < db.Records.size() && i < db.Distributions.size(); ++i) {
        const int k = db.Distributions[i].Kind;
        if (k >= 1 && k <= kDistributionKinds)
            lists[size_t(k - 1)] << i;
    }
    return lists;
}

// After 0, the search starts at kind 1; it returns 0 when no later kind has records.
int nextKindPresent(const DistributionPanels &panels, int after)
{
    for (int k = std::max(after + 1, 1); k <= kDistributionKinds; ++k)
        if (panels.kindCount(k) > 0)
            return k;
    return 0;
}

int kindCaptionText(int kind) { return 1019 + kind; }

int kindNameText(int kind)
{
    static constexpr int names[] = {604, 521, 986, 769, 810};
    return kind >= 1 && kind <= 5 ? names[kind - 1] : 840;
}

// The panel is rebuilt from the task's saved selections. Unavailable records show "-" in both
// count cells and never get a mark. An available record found among the first chosenCount
// selections gets "*" and its saved counts. qMin guards against TypeCount exceeding the stored
// list.
void fillDistributionPanel(DistributionPanels &panels, int kind, const TaskFile &task, DbsiDatabase &db)
{
    QList<PanelRow> rows;
    const qsizetype chosenCount = qMin<qsizetype>(task.Header.TypeCount, task.TypeSelections.size());
    for (qsizetype i : panels.KindIndexLists[size_t(kind - 1)]) {
        zeroShownRecordValues(task.Header.TaskType, db, nullptr, i);
        PanelRow row;
        row.RecordNo = qint32(i + 1);
        if (recordUnavailable(db, i)) {
            row.Unavailable = true;
            row.Minimum = row.Admissible = QStringLiteral("-");
        } else {
            for (qsizetype k = 0; k < chosenCount; ++k)
                if (task.TypeSelections[k].RecordNo == i + 1) {
                    row.Mark = QStringLiteral("*");
                    row.Minimum = QString::number(task.TypeSelections[k].MinCount);
                    row.Admissible = QString::number(task.TypeSelections[k].MaxCount);
                    break;
                }
        }
        rows << row;
    }
    panels.rows(kind) = rows;
}

// An index outside Records yields only the number. Income appears only for task type 2, so the
// columns that follow shift by one between task types.
QStringList panelFixedCells(qint32 taskType, const DbsiDatabase &db, qint32 recordNo, QChar sep,
                            const ShellTables &shell)
{
    const qsizetype i = qsizetype(recordNo) - 1;
    QStringList cells{QString::number(recordNo)};
    if (i < 0 || i >= db.Records.size())
        return cells;
    const DbsiRecord &r = db.Records[i];
    cells << (recordUnavailable(db, i) ? QStringLiteral(" (") + shell.text(515) + QStringLiteral(") ") + r.Description
                                       : r.Description);
    cells << numtext::formatGeneral(r.Cost, sep);
    if (taskType == 2)
        cells << numtext::formatGeneral(r.Income, sep);
    const DbsiDistribution d = db.Distributions.value(i);
    for (int p = 0; p < shownParameters(d.Kind); ++p)
        cells << numtext::formatGeneral(d.Parameters[size_t(p)], sep);
    return cells;
}

// Clearing KeepPanelEntries makes each later panel refill from the task. A database with no kind
// present opens nothing and returns false, with ShownKind 0.
bool openDistributionPanels(DistributionPanels &panels, const TaskFile &task, DbsiDatabase &db)
{
    panels.KindIndexLists = kindIndexLists(db);
    panels.KeepPanelEntries = false;
    const int first = nextKindPresent(panels, 0);
    panels.ShownKind = panels.FirstKind = first;
    if (first == 0)
        return false;
    fillDistributionPanel(panels, first, task, db);
    return true;
}

// Only the shown kind changes; the rows already entered stay as they are.
void backToFirstPanel(DistributionPanels &panels) { panels.ShownKind = panels.FirstKind; }

Result<PanelStepOutcome> runDistributionPanelStep(DistributionPanels &panels, TaskFile &task, DbsiDatabase &db,
                                                  const WizardWords &w, const ShellTables &shell,
                                                  PanelStepReport *report)
{
    PanelStepReport local;
    PanelStepReport &out = report ? *report : local;
    // The report is reset first, so a caller always sees only this step's focus, notice and review
    // rows; without a report pointer a local one absorbs them.
    out = {};
    const qint32 type = task.Header.TaskType;
    const int k = panels.ShownKind;
    if (k < 1 || k > kDistributionKinds)
        return fail(QString());
    const bool limited = db.Header.DbsiKind == 1;
    QList<PanelRow> &rows = panels.rows(k);

    // Row checks of the shown panel.
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const PanelRow &row = rows[r];
        if (!selectionMarked(row.Mark) || row.Unavailable)
            continue;
        auto rowFail = [&](PanelCell cell, const QString &message) {
            out.focus = StepFocus{0, int(r), -1, int(cell)};
            return fail(message);
        };
        const qsizetype i = qsizetype(row.RecordNo) - 1;
        const qint32 stock = db.Records.value(i).Stock;
        const auto m = readCountCell(row.Minimum, kMinimumCountTexts, kSelectionCountLimit, shell);
        if (!m)
            return rowFail(PanelCell::Minimum, m.message());
        if (limited && *m > stock)
            return rowFail(PanelCell::Minimum, minimumAboveStockMessage(shell, w, 546, stock));
        CountTexts admissible = kAdmissibleCountTexts;
        if (type == 5 && k == 1) // the kind-1 panel of type 5 names the range for a text that is no integer
            admissible.notInteger = 0;
        auto a = readCountCell(row.Admissible, admissible, kSelectionCountLimit, shell);
        // With notInteger switched off, text that is not an integer gets text 412 plus the range
        // tail; an empty field or any other failure keeps readCountCell's own message.
        if (!a && admissible.notInteger == 0 && !trimmedText(row.Admissible).isEmpty()
            && !numtext::parseInt(trimmedText(row.Admissible)))
            return rowFail(PanelCell::Admissible, shell.text(412) + countRangeTail(true, kSelectionCountLimit, shell));
        if (!a)
            return rowFail(PanelCell::Admissible, a.message());
        if (*m > *a)
            return rowFail(PanelCell::Admissible, shell.text(460) + QLatin1Char('.'));
    }

    // Stock cap.
    if (limited) {
        bool lowered = false;
        for (PanelRow &row : rows) {
            if (!selectionMarked(row.Mark) || row.Unavailable)
                continue;
            const qint32 stock = db.Records.value(qsizetype(row.RecordNo) - 1).Stock;
            if (numtext::parseInt(trimmedText(row.Admissible)).value_or(0) > stock) {
                row.Admissible = QString::number(stock);
                lowered = true;
            }
        }
        if (lowered)
            out.notice = stockClipNotice(shell, w, 546);
    }

    // Move on to the next kind present.
    if (const int next = nextKindPresent(panels, k)) {
        panels.ShownKind = next;
        // After a return from the final stage, KeepPanelEntries is set, so the next panel keeps
        // the user's entries instead of being refilled from the task.
        if (!panels.KeepPanelEntries)
            fillDistributionPanel(panels, next, task, db);
        return PanelStepOutcome::NextPanel;
    }

    // The final stage.
    auto backToPanels = [&](const QString &message) {
        panels.KeepPanelEntries = true;
        panels.ShownKind = panels.FirstKind;
        out.returnedToFirst = true;
        return fail(message);
    };
    QList<Chosen> chosen;
    for (int kind = 1; kind <= kDistributionKinds; ++kind) {
        const QList<PanelRow> &list = panels.rows(kind);
        for (qsizetype r = 0; r < list.size() && r < panels.kindCount(kind); ++r) {
            const PanelRow &row = list[r];
            if (!selectionMarked(row.Mark) || row.Unavailable)
                continue;
            const qsizetype i = qsizetype(row.RecordNo) - 1;
            if (i < 0 || i >= db.Records.size())
                continue;
            // Counts that fail to parse become 0; each panel's own step has already checked its
            // rows.
            chosen << Chosen{kind, i, numtext::parseInt(trimmedText(row.Minimum)).value_or(0),
                             numtext::parseInt(trimmedText(row.Admissible)).value_or(0)};
        }
    }
    if (chosen.isEmpty())
        return backToPanels(shell.text(40) + kSp + w.SourceShortName + QStringLiteral(", ") + shell.text(971)
                            + QStringLiteral(". ") + shell.text(117) + QLatin1Char('.'));
    // The cost is the sum of cost times minimum. Costs 100 and 250 with minimums 2 and 1 give 450.
    // The budget is the first variant's own funds plus credit, and the step fails only when the
    // cost exceeds the budget by the tolerance, so a cost of 450 against a budget of 450 passes.
    double cost = 0;
    for (const Chosen &c : chosen)
        cost += double(static_cast<long double>(db.Records[c.row].Cost) * c.minimum);
    const InvestmentVariant first = task.InvestmentVariants.value(0);
    const double budget = first.OwnFunds + first.Credit;
    if (cost - kTol >= budget)
        return backToPanels(commonBudgetMessage(shell, w, budget, cost, 910));

    // The selection, its review rows and the variants.
    int commonKind = chosen.first().kind;
    for (const Chosen &c : chosen)
        if (c.kind != commonKind)
            commonKind = 0;
    task.Header.RevenueDistribution = commonKind;
    task.Header.TypeCount = qint32(chosen.size());
    task.TypeSelections.clear();
    QList<RiskType> risks;
    int lastKind = 0;
    for (qsizetype n = 0; n < chosen.size(); ++n) {
        const Chosen &c = chosen[n];
        task.TypeSelections << TypeSelection{qint32(c.row + 1), c.minimum, c.admissible};
        const DbsiDistribution d = db.Distributions.value(c.row);
        risks << RiskType{d.VariationCoefficient, c.admissible};
        const QStringList fixed = panelFixedCells(type, db, qint32(c.row + 1), w.DecimalSeparator, shell);
        QStringList cells{QString::number(n + 1), QString::number(c.row + 1), trimmedText(fixed.value(1)),
                          fixed.value(2)};
        if (type == 2)
            cells << fixed.value(3);
        // A kind repeated from the row above is indented by two blanks: kinds 1, 1, 2 show as "1",
        // "  1", "2".
        cells << (c.kind == lastKind ? QStringLiteral("  ") : QString()) + QString::number(c.kind);
        lastKind = c.kind;
        cells << numtext::formatFixed(d.Mean, 2, w.DecimalSeparator)
              << numtext::formatFixed(d.VariationCoefficient, 2, w.DecimalSeparator) << QString::number(c.minimum)
              << QString::number(c.admissible);
        out.reviewRows << cells;
    }
    // risks pairs each type's variation coefficient with its admissible count, in the same order
    // as TypeSelections.
    GenerateVariationLimits(task, risks);
    return PanelStepOutcome::Review;
}
