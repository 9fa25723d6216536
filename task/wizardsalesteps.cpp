/*
 * Carries the sale pages' state between the session's string grids and the SaleSelectionPage
 * structure that the sale checks take. fillSaleSelectionPage builds the selection grid and the
 * sale fields. pageFromGrid and pageToGrid convert in each direction around every check, so any
 * entries a check changes go back into the grid. validateSaleVariants reads the investment
 * variants and then fills the sale page. validateSaleSelection runs the sale check and stores its
 * review, and the two list builders zero small values before filling the two read-only list grids.
 */
#include "task/wizardsalesteps.h"

#include "frame/texttrim.h"
#include "kit/numtext.h"
#include "task/salevariantrows.h"
#include "task/wizardsteps.h"
#include "task/wizardvariants.h"

namespace {

WizardWords wordsOf(const TaskWizardSession &s)
{
    return WizardWords{s.words.SourceShortName, s.words.ModeGroupAbbrev, s.db.Header.MoneyUnit, s.separator()};
}

// Starts from the stored sale inputs, so the sale term, probability and markdown answer carry
// over, then rebuilds every row from the grid.
SaleSelectionPage pageFromGrid(const TaskWizardSession &s)
{
    const SaleGridColumns c = saleGridColumns(s.workingTaskType);
    SaleSelectionPage page = s.input.sale;
    const TaskGridState g = s.grids.value(TaskWizardGrids::Selection);
    page.Rows.clear();
    for (qsizetype r = 0; r < g.rows.size(); ++r) {
        const QStringList &cells = g.rows[r];
        SaleSelectionRow row;
        row.Mark = cells.value(c.mark);
        row.Initial = cells.value(c.initial);
        // Type 4 has no requested column, so its rows get an empty requested entry.
        row.Requested = c.requested >= 0 ? cells.value(c.requested) : QString();
        row.Minimum = cells.value(c.minimum);
        row.Admissible = cells.value(c.admissible);
        row.Markdown = cells.value(c.markdown);
        // The unavailable flag comes from the grid's parallel list and reads false past its end.
        row.Unavailable = g.unavailable.value(r);
        page.Rows << row;
    }
    return page;
}

// The grid column of a row's cell (SaleSelectionCell); -1 for none.
int saleCellColumn(const SaleGridColumns &c, int cell)
{
    switch (cell) {
    case int(SaleSelectionCell::Initial): return c.initial;
    case int(SaleSelectionCell::Requested): return c.requested;
    case int(SaleSelectionCell::Minimum): return c.minimum;
    case int(SaleSelectionCell::Admissible): return c.admissible;
    case int(SaleSelectionCell::Markdown): return c.markdown;
    default: return -1;
    }
}

// Writes only rows present in both the grid and the page, padding short rows to the full width
// first so that the indexed writes stay in range.
void pageToGrid(TaskWizardSession &s, const SaleSelectionPage &page)
{
    const SaleGridColumns c = saleGridColumns(s.workingTaskType);
    TaskGridState &g = s.grids[TaskWizardGrids::Selection];
    for (qsizetype r = 0; r < g.rows.size() && r < page.Rows.size(); ++r) {
        QStringList &cells = g.rows[r];
        while (cells.size() < c.columns)
            cells << QString();
        const SaleSelectionRow &row = page.Rows[r];
        cells[c.mark] = row.Mark;
        cells[c.initial] = row.Initial;
        if (c.requested >= 0)
            cells[c.requested] = row.Requested;
        cells[c.minimum] = row.Minimum;
        cells[c.admissible] = row.Admissible;
        cells[c.markdown] = row.Markdown;
    }
    // The page's scalar fields go into the session input, where the next pageFromGrid picks them
    // up.
    s.input.sale.SaleTerm = page.SaleTerm;
    s.input.sale.Probability = page.Probability;
    s.input.sale.MarkdownYes = page.MarkdownYes;
}

} // namespace

SaleGridColumns saleGridColumns(int taskType)
{
    // Type 4 drops the requested column and moves mark and initial one to the right (5 and 6);
    // minimum, admissible and markdown keep 7, 8 and 9, and the width stays 10. Every other type
    // gets the defaults.
    if (taskType == 4)
        return SaleGridColumns{10, 5, 6, -1, 7, 8, 9};
    return SaleGridColumns{};
}

bool saleColumnApplies(const TaskWizardSession &s, int column)
{
    const TaskHeader &h = s.task.Header;
    const SaleGridColumns c = saleGridColumns(s.workingTaskType);
    // Initial takes typing unless PaybackVariant is 1, minimum and admissible unless it is 2, and
    // markdown only when the term is accounted by limiting (1) and the type is 4 or the markdown
    // answer is yes. Any other column after the mark applies; the mark and the fixed cells never
    // do.
    if (column == c.initial)
        return h.PaybackVariant != 1;
    if (column == c.minimum || column == c.admissible)
        return h.PaybackVariant != 2;
    if (column == c.markdown)
        return h.SaleTermAccounting == 1 && (s.workingTaskType == 4 || s.input.sale.MarkdownYes);
    return column > c.mark;
}

void fillSaleSelectionPage(TaskWizardSession &s)
{
    s.task.Header.TaskType = s.workingTaskType; // the cores read the type from the header
    const int type = s.workingTaskType;
    const SaleGridColumns c = saleGridColumns(type);
    // Each row gets its fixed cells padded to the full width; pageToGrid writes the entry cells at
    // the end.
    const QList<SaleSelectionRow> rows = fillSaleSelectionRows(s.task, s.db, s.separator());
    TaskGridState g;
    // Only the select-all state survives the refill; the rest of the grid is replaced.
    g.selectAll = s.grids.value(TaskWizardGrids::Selection).selectAll;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QStringList cells = saleSelectionFixedCells(type, s.db, r, s.separator(), s.shell());
        while (cells.size() < c.columns)
            cells << QString();
        g.rows << cells;
        g.unavailable << rows[r].Unavailable;
    }
    s.grids[TaskWizardGrids::Selection] = g;
    SaleSelectionPage page;
    page.Rows = rows;
    const TaskHeader &h = s.task.Header;
    // The header's values, "0" for a new task.
    page.SaleTerm = s.numberText(h.SaleTerm);
    page.Probability = s.numberText(h.MaxUnsoldProbability);
    // A new task starts without markdown sale (its header's MarkdownSale is 0).
    page.MarkdownYes = type == 4 || h.SaleTermAccounting != 1 || h.MarkdownSale == 1;
    pageToGrid(s, page);
}

void answerSaleMarkdown(TaskWizardSession &s, bool yes)
{
    // Round-trips through the page, so the markdown question sees the current grid entries and its
    // changes return to the grid.
    SaleSelectionPage page = pageFromGrid(s);
    answerMarkdownQuestion(page, yes, s.task, s.separator());
    pageToGrid(s, page);
}

Status validateSaleVariants(TaskWizardSession &s)
{
    TaskHeader &h = s.task.Header;
    // PaybackVariant 0 reads the variant grid; any other value parses own funds and credit, and a
    // failed parse focuses its own field with an empty message.
    if (h.PaybackVariant == 0) {
        if (Status st = readVariantGrid(s); !st)
            return st;
    } else {
        const auto own = numtext::parseReal(s.input.variants.OwnFunds, s.separator());
        if (!own)
            return failAt(PaybackField::OwnFunds, QString());
        const auto credit = numtext::parseReal(s.input.variants.Credit, s.separator());
        if (!credit)
            return failAt(PaybackField::Credit, QString());
        if (Status st = readPaybackFields(s); !st)
            return st;
        // Every one of the VariantCount variants gets the same pair; for example, VariantCount 3
        // with 100 and 50 gives three equal variants of 100 own funds and 50 credit.
        s.task.InvestmentVariants = QList<InvestmentVariant>(h.VariantCount, InvestmentVariant{*own, *credit});
    }
    // The money check runs after both branches, and the sale page is filled only when it passes.
    if (Status st = checkVariantMoney(s); !st)
        return st;
    fillSaleSelectionPage(s);
    return {};
}

Status validateSaleSelection(TaskWizardSession &s)
{
    s.task.Header.TaskType = s.workingTaskType;
    SaleSelectionPage page = pageFromGrid(s);
    SaleSelectionReport report;
    const Result<ReviewRows> review = runSaleSelectionStep(s.task, page, s.db, wordsOf(s), s.shell(), &report);
    pageToGrid(s, page); // the stock clip shows even when a later check fails
    if (!report.notice.isEmpty())
        s.notice(report.notice);
    if (!review) {
        // A check of the sale term or the probability names its field; the others the grid.
        const int at = report.focus.control;
        const bool field = at == int(SaleSelectionField::SaleTerm) || at == int(SaleSelectionField::Probability);
        return failAt(field ? SaleSelectionField(at) : SaleSelectionField::Grid, review.message(), report.focus.row,
                      saleCellColumn(saleGridColumns(s.workingTaskType), report.focus.cell));
    }
    // On success the review rows replace the review grid.
    TaskGridState r;
    r.rows = *review;
    s.grids[TaskWizardGrids::Review] = r;
    // The values the following pages show are 0 below the tolerance from now on.
    zeroSaleVariantValues(s.task, s.db, s.hasSupplement ? &s.supplement : nullptr);
    return {};
}

Status buildFirstSaleList(TaskWizardSession &s)
{
    // Zeroing repeats before each list is built, and the supplement is passed only when the
    // session has one.
    zeroSaleVariantValues(s.task, s.db, s.hasSupplement ? &s.supplement : nullptr);
    TaskGridState g;
    // Type 3 lists purchase variants, any other type revenue variants.
    g.rows = s.workingTaskType == 3 ? purchaseVariantRows(s.task, s.db, s.separator())
                                    : revenueVariantRows(s.task, s.db, s.separator());
    s.grids[TaskWizardGrids::SaleFirst] = g;
    return {};
}

Status buildSecondSaleList(TaskWizardSession &s)
{
    zeroSaleVariantValues(s.task, s.db, s.hasSupplement ? &s.supplement : nullptr);
    TaskGridState g;
    // Type 3 lists sale variants; any other type lists sale times, which also take the supplement.
    g.rows = s.workingTaskType == 3 ? saleVariantRows(s.task, s.db, s.separator())
                                    : saleTimeRows(s.task, s.db, s.supplement, s.separator());
    s.grids[TaskWizardGrids::SaleSecond] = g;
    return {};
}
