/*
 * Builds the statistics view model in one pass from a task header, its statistics file and the
 * chosen criteria. ViewBuilder::build copies the inputs, sets the class and the short source name,
 * and finds the best variant for a risk-variation task. It then runs parameters, titles and grid
 * in that order; parameters reads BestVariant and W, so both must be set first. findBestVariant
 * ranks variants under one of three criteria. loadStatisticsView chains the checked header read,
 * the statistics file read and the build, returning the first failure unchanged.
 */
#include "stats/statisticsviewmodel.h"

#include "frame/localization.h"
#include "frame/texttrim.h"
#include "kit/numtext.h"
#include "task/tasksaving.h"

namespace {

// Default title label widths, column 0 first; titles() sets collapsed columns to 1 and resets
// columns 5 and 6 to 80 and 96 for the delayed-start and payback classes.
constexpr std::array<int, kStatisticsColumns> kLabelWidths{60, 77, 77, 88, 81, 97, 128, 80, 81, 157};

// Holds references to its inputs, so it must not outlive them; buildStatisticsView uses it only as
// a temporary and receives the model by value.
class ViewBuilder {
public:
    ViewBuilder(const TaskHeader &task, const StatisticsFile &file, const StatisticsCriteria &criteria,
                const ShellTables &shell, QChar sep)
        : h(task), f(file), c(criteria), s(shell), sep(sep)
    {
    }
    StatisticsViewModel build();

private:
    QString t(int n) const { return s.text(n); }
    QString tt(int n) const { return trimmedText(s.text(n)); }
    // Every number is formatted with the caller's decimal separator, with two decimals unless a
    // call asks otherwise.
    QString fixed(double v, int decimals = 2) const { return numtext::formatFixed(v, decimals, sep); }
    QString general(double v) const { return numtext::formatGeneral(v, sep); }
    QString m() const { return QStringLiteral(" (") + f.Header.MoneyUnit + QStringLiteral(")"); }
    QString mt() const
    {
        return QStringLiteral(" (") + f.Header.MoneyUnit + QStringLiteral("/") + f.Header.TimeUnit + QStringLiteral(")");
    }
    // Parameter rows appear in the order the add and addText calls run.
    void add(const QString &key, const QString &value) { model.Parameters << StatisticsParameterRow{key, value}; }
    // A code, a name or a unit.
    void addText(const QString &key, const QString &value)
    {
        model.Parameters << StatisticsParameterRow{key, value, true};
    }
    void parameters();
    void titles();
    void grid();
    QString distributionText() const;

    const TaskHeader &h;
    const StatisticsFile &f;
    const StatisticsCriteria &c;
    const ShellTables &s;
    QChar sep;
    StatisticsViewModel model;
    // The short source name, empty until build() sets it before parameters() and titles() read it.
    QString W;
};

// RevenueDistribution 1 to 5 each select a text; any other value, zero and negatives included,
// falls to text 840.
QString ViewBuilder::distributionText() const
{
    switch (h.RevenueDistribution) {
    case 1:
        return t(515);
    case 2:
        return t(521);
    case 3:
        return t(986);
    case 4:
        return t(769);
    case 5:
        return t(810);
    default:
        return t(840);
    }
}

// Appends the rows in display order: mode and task identity, the cipher and its three parts,
// counts, objective and yield. Next comes at most one objective-specific branch, then the
// simulation block and, for risk variation, the criteria block. The elapsed time is last. A task
// matching none of the four branch conditions adds nothing between the yield row and the
// simulation heading.
void ViewBuilder::parameters()
{
    const ModeGroupWords words = modeGroupWords(h.LocalizationMode, s);
    const int modeText = modeTextNumber(h.LocalizationMode);
    const QString T = f.Header.TimeUnit;
    const bool risk = model.Class == StatisticsClass::RiskVariation;
    addText(t(783), modeCodeOf(h.LocalizationMode));
    // A negative text number yields an empty value rather than a shell lookup.
    addText(t(771), modeText < 0 ? QString() : t(modeText));
    addText(t(978), h.TaskCode);
    addText(t(388), h.TaskName);
    addText(t(977) + QStringLiteral(" ") + words.ModeGroupName + QStringLiteral(" (") + words.ModeGroupAbbrev
                + QStringLiteral("): <A><B>_<C>, ") + tt(1006) + QStringLiteral(": "),
            h.DbsiCipher);
    add(QStringLiteral("  A - ") + t(909), QString::number(h.TaskType));
    // The cipher's character at index 1 decides B: "0" gives 0 with text 513, anything else gives
    // 1 with text 544. That includes a cipher too short to have index 1. Example: "30_XY" gives B
    // = 0, and C = "XY" from index 3 on.
    add(QStringLiteral("  B - ") + tt(903) + QStringLiteral(" ") + words.ModeGroupAbbrev,
        h.DbsiCipher.mid(1, 1) == QStringLiteral("0") ? QStringLiteral("0 (") + t(513) + QStringLiteral(")")
                                                       : QStringLiteral("1 (") + t(544) + QStringLiteral(")"));
    addText(QStringLiteral("  C - ") + tt(292) + QStringLiteral(" ") + words.ModeGroupAbbrev,
            h.DbsiCipher.mid(3).trimmed());
    add(tt(958) + QStringLiteral(" ") + W + QStringLiteral(" ") + t(36), QString::number(h.TypeCount));
    add(risk ? t(928) : t(943), QString::number(h.VariantCount));
    add(t(347), (h.Objective == 1 ? t(17) : t(595)) + QStringLiteral(" ") + W);
    add(tt(702) + QStringLiteral(" ") + W + QStringLiteral(" ") + t(789), QString::number(h.VariableYield));
    const bool variable = h.VariableYield == 1;
    if (h.Objective == 1 && variable && h.SaleMode == 1) {
        add(t(54) + QStringLiteral(" ") + W, t(940));
        add(t(872) + QStringLiteral(" ") + W + QStringLiteral(" (") + T + QStringLiteral(")"), general(h.SaleTerm));
        add(t(772) + QStringLiteral(" ") + W + QStringLiteral(" "), distributionText());
    } else if (h.Objective == 1 && variable) {
        add(t(54) + QStringLiteral(" ") + W, t(667));
        if (h.SaleTermAccounting == 1) {
            add(t(55) + QStringLiteral(" ") + W, t(762));
            add(t(189) + QStringLiteral(" ") + W + QStringLiteral(" (") + T + QStringLiteral(")"), general(h.SaleTerm));
            add(t(705) + QStringLiteral(" ") + W, QString::number(h.MarkdownSale));
        } else {
            add(t(55) + QStringLiteral(" ") + W, t(763));
            add(t(295) + QStringLiteral(" ") + W + QStringLiteral(" (") + T + QStringLiteral(")"), general(h.SaleTerm));
            add(t(336) + QStringLiteral(" ") + W + QStringLiteral(" ") + t(281), general(h.MaxUnsoldProbability));
        }
        add(tt(954) + QStringLiteral(" ") + W + QStringLiteral(", ") + t(713), h.UnitsPerRequest == 1 ? t(551) : t(105));
        // PaybackVariant 0 and 1 have their own texts; every other value takes the third.
        add(t(56), h.PaybackVariant == 0   ? t(515)
                   : h.PaybackVariant == 1 ? t(582) + QStringLiteral(" ") + W
                                           : t(585) + QStringLiteral(" ") + W + QStringLiteral(" ") + t(691));
    } else if (h.Objective == 2 && variable) {
        add(t(772) + QStringLiteral(" ") + W + QStringLiteral(" "), distributionText());
    } else if (h.ExploitationVariant == 2) {
        add(t(709), QStringLiteral("1"));
        add(t(52) + QStringLiteral(" ") + W + QStringLiteral(" ") + t(382), t(843));
    }
    add(t(656) + QStringLiteral(":"), QString());
    add(QStringLiteral(" - ") + t(967), QString::number(f.Header.SimulationCycles));
    if (risk) {
        add(QStringLiteral(" - ") + t(704) + QStringLiteral(" ") + W, QString::number(f.Header.SameParameters));
        static const int names[] = {350, 349, 348};
        // A criterion outside 1 to 3 shows text 515 and adds no further criteria rows; the tables
        // below are indexed by Criterion - 1 only inside that range.
        add(QStringLiteral(" - ") + t(1008), c.Criterion >= 1 && c.Criterion <= 3
                                                 ? QString::number(c.Criterion) + QStringLiteral(": ")
                                                       + t(names[c.Criterion - 1])
                                                 : t(515));
        if (c.Criterion >= 1 && c.Criterion <= 3) {
            static const int notes[] = {91, 680, 100};
            static const int thresholds[] = {354, 364, 355};
            add(QString(), QStringLiteral("    ") + t(notes[c.Criterion - 1]));
            add(t(654) + QStringLiteral(":"), QString());
            add(QStringLiteral(" - ") + t(thresholds[c.Criterion - 1]), fixed(c.Threshold));
            // Risk levels 1 to 4 print as "0,1" to "0,4" with a literal comma; any other level
            // prints "0,5". So RiskLevel 3 shows "0,3" and RiskLevel 7 shows "0,5".
            add(QStringLiteral(" - ") + t(93), c.RiskLevel >= 1 && c.RiskLevel <= 4
                                                  ? QStringLiteral("0,%1").arg(c.RiskLevel)
                                                  : QStringLiteral("0,5"));
            // Shows the best variant in angle brackets, for example "<4>", or text 515 when it is
            // 0.
            add(t(519), model.BestVariant > 0 ? QStringLiteral("<%1>").arg(model.BestVariant) : t(515));
        }
    }
    add(t(103), f.Header.ElapsedTime);
}

// Gives each column its default label width, then titles by class. collapse clears a title, sets
// width 1 and flags the column, so statisticsGridColumnWidth gives it 0. Columns 0, 1, 2, 3, 5 and
// 6 get titles before the switch, so StatisticsClass::None keeps only those, and columns 4 and 7
// to 9 stay untitled without collapsing.
void ViewBuilder::titles()
{
    auto &col = model.Columns;
    for (int i = 0; i < kStatisticsColumns; ++i)
        col[size_t(i)].LabelWidth = kLabelWidths[size_t(i)];
    auto collapse = [&](int i) {
        col[size_t(i)].Title.clear();
        col[size_t(i)].LabelWidth = 1;
        col[size_t(i)].Collapsed = true;
    };
    col[0].Title = t(517);
    col[5].Title = t(98) + QStringLiteral(" ") + W;
    col[6].Title = t(318) + QStringLiteral(" ") + W + QStringLiteral(" ") + t(796);
    col[1].Title = t(693) + m();
    col[2].Title = t(692) + m();
    col[3].Title = t(886) + QStringLiteral(" ") + W + m();
    const bool obj1 = h.Objective == 1;
    const bool type3NoMarkdown = h.UnitsPerRequest == 1 && h.MarkdownSale == 0;
    switch (model.Class) {
    case StatisticsClass::RiskVariation:
        collapse(4);
        // Two blanks before the unit in column 7 when the objective is 1.
        col[7].Title = obj1 ? t(776) + QStringLiteral("  (") + f.Header.MoneyUnit + QStringLiteral(")") : t(777) + mt();
        // Column 8 of objective 1 opens with shell text 374; once its splitter
        // moved it reads shell text 394, the title of the printout and the export.
        col[8].Title = obj1 ? t(374) + m() : t(375) + mt();
        if (obj1)
            col[8].MovedTitle = t(394) + QStringLiteral("  (") + f.Header.MoneyUnit + QStringLiteral(")");
        col[9].Title = obj1 ? t(95) + QStringLiteral(": ") + t(372) + m() : t(96) + QStringLiteral(": ") + t(372) + mt();
        break;
    case StatisticsClass::LimitedSaleTerm:
        collapse(4);
        collapse(5);
        collapse(6);
        col[7].Title = type3NoMarkdown ? t(775) + QStringLiteral(" ") + W + m() : t(776) + m();
        col[8].Title = type3NoMarkdown ? t(371) + QStringLiteral(" ") + W + m() : t(374) + m();
        if (!type3NoMarkdown)
            col[8].MovedTitle = t(394) + m();
        col[9].Title = type3NoMarkdown ? t(97) + QStringLiteral(": ") + t(373) + m()
                                       : t(95) + QStringLiteral(": ") + t(372) + m();
        break;
    case StatisticsClass::DelayedStart:
    case StatisticsClass::PaybackCondition: {
        const bool payback = model.Class == StatisticsClass::PaybackCondition;
        // Delayed start uses text 890 per time unit. A payback task with sale-term accounting 1,
        // one unit per request and no markdown uses text 884 with the source name. Otherwise text
        // 889 is used.
        if (!payback)
            col[4].Title = t(890) + mt();
        else if (h.SaleTermAccounting == 1 && h.UnitsPerRequest == 1 && h.MarkdownSale == 0)
            col[4].Title = t(884) + QStringLiteral(" ") + W + mt();
        else
            col[4].Title = t(889) + m();
        col[5].LabelWidth = 80;
        col[5].Title = tt(874) + QStringLiteral(" (") + f.Header.TimeUnit + QStringLiteral(") /") + t(313);
        col[6].LabelWidth = 96;
        col[6].Title = t(580) + QStringLiteral(" ") + W + QStringLiteral(" ") + t(379) + QStringLiteral(") (")
                       + f.Header.MoneyUnit + QStringLiteral(")");
        col[7].Title = tt(774) + m();
        col[8].Title = t(370) + m();
        col[9].Title = t(94) + QStringLiteral(": ") + t(373) + m();
        // Only a payback task with PaybackVariant 2 collapses columns 1 and 2 here, while grid()
        // leaves cells 1 and 2 empty for PaybackVariant 2 in any class.
        if (payback && h.PaybackVariant == 2) {
            collapse(1);
            collapse(2);
            col[3].Title = t(885) + QStringLiteral(" ") + W + m();
        }
        break;
    }
    case StatisticsClass::None:
        break;
    }
}

// Each variant takes one row per shown probability, and at least one. A thin separator goes
// between variants, and a thin row goes before and after the best variant's block. at() grows the
// list on demand because threshold lines write ahead of r. Thin positions are only recorded here
// and blanked at the end. Example: three variants, best 2, two probabilities shown, give rows 0–1,
// thin 2 and 3, rows 4–5, thin 6 and 7, rows 8–9, count 10.
void ViewBuilder::grid()
{
    QList<StatisticsGridRow> &rows = model.Rows;
    auto at = [&](int r) -> StatisticsGridRow & {
        while (rows.size() <= r)
            rows << StatisticsGridRow{};
        return rows[r];
    };
    const int V = int(f.Variants.size());
    const qint32 best = model.BestVariant;
    int shown = 0;
    for (bool b : c.ShowProbability)
        shown += b ? 1 : 0;
    int r = 0;
    QList<int> thin;
    for (int i = 0; i < V; ++i) {
        const VariantStatistics &v = f.Variants[i];
        if (best > 0 && v.VariantNo == best) {
            thin << r; // the row before the best variant's first row
            ++r;
        }
        if (best > 0 && i > 0 && f.Variants[i - 1].VariantNo == best) {
            thin << r; // the row after the best variant's separator
            ++r;
        }
        StatisticsGridRow &row = at(r);
        auto &cell = row.Cells;
        cell[0] = QString::number(v.VariantNo);
        if (h.PaybackVariant == 2) {
            cell[3] = fixed(v.OwnFunds);
        } else {
            cell[1] = fixed(v.OwnFunds);
            cell[2] = fixed(v.Credit);
            cell[3] = fixed(v.TotalCost);
        }
        switch (model.Class) {
        case StatisticsClass::RiskVariation: {
            const double lim = v.VariationLimit;
            // A limit from 0 up to just below 9999999999.999999 goes to column 5, and a negative
            // one goes to column 6 as its absolute value. A limit at or above that bound fills
            // neither.
            if (lim >= 0 && lim < 9999999999.999999)
                cell[5] = fixed(lim);
            else if (lim < 0)
                cell[6] = fixed(-lim);
            break;
        }
        case StatisticsClass::DelayedStart:
        case StatisticsClass::PaybackCondition:
            cell[4] = fixed(v.ExpectedIncome);
            // Term and coefficient share column 5, the coefficient with three decimals, for
            // example "12,50/1,234" with a comma separator.
            cell[5] = fixed(v.PaybackTerm) + QStringLiteral("/") + fixed(v.PaybackCoefficient, 3);
            cell[6] = fixed(v.RequiredPayback);
            break;
        default:
            break;
        }
        cell[7] = fixed(v.CalculatedMeanIncome);
        cell[8] = fixed(v.SimulatedMeanIncome);
        // With no quantiles the threshold lines keep their probability label but show no value.
        const RiskQuantiles *q = f.quantilesOf(v);
        int line = r;
        // Each ticked probability writes one column-9 line from row r down, indented 3 × (k - 1)
        // blanks and labelled "0,k", or "1,0" for k = 10. Ticks 2 and 5 give "   0,2: …" on row r
        // and twelve blanks before "0,5: …" on row r + 1. Only row r gets the variant number,
        // which is what the printout reads as a continuation.
        for (int k = 1; k <= kRiskQuantileCount; ++k) {
            if (!c.ShowProbability[size_t(k - 1)])
                continue;
            const QString prob = k == 10 ? QStringLiteral("1,0") : QStringLiteral("0,%1").arg(k);
            at(line).Cells[9] = QString(3 * (k - 1), QLatin1Char(' ')) + prob + QStringLiteral(": ")
                                + (q ? fixed((*q)[size_t(k - 1)].ThresholdIncome) : QString());
            ++line;
        }
        // Skips past the block; with no probability ticked the variant still uses one row.
        r += shown > 0 ? shown : 1;
        if (i < V - 1) {
            thin << r; // the separator between two variants
            ++r;
        }
    }
    int count = r;
    // When the last variant is best, one more thin row closes the table under its block.
    if (best > 0 && V > 0 && f.Variants.last().VariantNo == best) {
        thin << r; // the extra row that closes the table below the best variant
        count = r + 1;
    }
    // Thin positions no at() call reached, such as the closing one, exist only after this padding;
    // resize then caps the list at count.
    while (rows.size() < count)
        rows << StatisticsGridRow{};
    rows.resize(count);
    for (int k : thin)
        if (k >= 0 && k < rows.size())
            rows[k] = StatisticsGridRow{true, {}};
}

// Sets everything parameters(), titles() and grid() read before calling them; BestVariant stays 0
// unless the class is risk variation.
StatisticsViewModel ViewBuilder::build()
{
    model.TaskHead = h;
    model.StatHead = f.Header;
    model.Criteria = c;
    model.Class = statisticsClassOf(h);
    W = modeGroupWords(h.LocalizationMode, s).SourceShortName;
    model.SourceShortName = W;
    model.Caption = t(760) + QStringLiteral(" \"") + h.TaskName + QStringLiteral("\"");
    model.ParameterKeyTitle = t(650);
    model.ParameterValueTitle = t(1012);
    model.TableName = t(877);
    if (model.Class == StatisticsClass::RiskVariation)
        model.BestVariant = findBestVariant(f, c);
    parameters();
    titles();
    grid();
    return model;
}

} // namespace

// No criterion in 1 to 3 gives 0. The risk level, clamped to 1 to 5, picks quantile level - 1.
// Criterion 1 needs that threshold income to reach Threshold, and the highest mean wins. Criterion
// 2 needs a positive mean whose ratio threshold / mean reaches Threshold within 1e-10, and the
// highest mean wins. Criterion 3 needs the mean to reach Threshold, and the highest threshold
// income wins. Strict comparisons keep the earliest variant on ties. Example, criterion 2,
// Threshold 0.8: mean 100 with threshold 85 beats mean 50 with threshold 45.
qint32 findBestVariant(const StatisticsFile &file, const StatisticsCriteria &criteria)
{
    if (criteria.Criterion < 1 || criteria.Criterion > 3)
        return 0;
    const int level = qBound(1, criteria.RiskLevel, 5);
    double best = -1e10;
    qint32 bestNo = 0;
    for (const VariantStatistics &v : file.Variants) {
        const RiskQuantiles *q = file.quantilesOf(v);
        if (!q)
            continue; // a record that names no variant of the task never qualifies
        const double mean = v.CalculatedMeanIncome;
        const double threshold = (*q)[size_t(level - 1)].ThresholdIncome;
        switch (criteria.Criterion) {
        case 1:
            if (threshold >= criteria.Threshold && mean > best) {
                best = mean;
                bestNo = v.VariantNo;
            }
            break;
        case 2:
            if (mean > 1e-10 && threshold / mean >= criteria.Threshold - 1e-10 && mean > best) {
                best = mean;
                bestNo = v.VariantNo;
            }
            break;
        case 3:
            if (mean >= criteria.Threshold && threshold > best) {
                best = threshold;
                bestNo = v.VariantNo;
            }
            break;
        }
    }
    return bestNo;
}

// With the default label widths this gives 58 for column 0 and 158 for column 9.
int statisticsGridColumnWidth(const StatisticsColumn &column, int columnIndex)
{
    if (column.Collapsed)
        return 0;
    return columnIndex == 0 ? column.LabelWidth - 2 : column.LabelWidth + 1;
}

StatisticsViewModel buildStatisticsView(const TaskHeader &task, const StatisticsFile &file,
                                        const StatisticsCriteria &criteria, const ShellTables &shell,
                                        QChar decimalSeparator)
{
    return ViewBuilder(task, file, criteria, shell, decimalSeparator).build();
}

// The header is read by stem, and the path serves only the messages. An unreadable header and an
// option-rule breach both return a refusal naming stem + ".dat".
Result<TaskHeader> readStatisticsTaskHeader(const QString &taskStem, const ShellTables &shell)
{
    const QString path = taskStem + QStringLiteral(".dat");
    auto head = readTaskHeaderFile(taskStem);
    if (!head)
        return fail(taskFileRefusedMessage(shell, path, head.message()));
    if (const QString breach = optionRuleBreach(*head); !breach.isEmpty())
        return fail(taskFileRefusedMessage(shell, path, breach));
    return head;
}

Result<StatisticsViewModel> loadStatisticsView(const QString &taskStem, const StatisticsCriteria &criteria,
                                               const ShellTables &shell, QChar decimalSeparator)
{
    const auto head = readStatisticsTaskHeader(taskStem, shell);
    if (!head)
        return head.failure();
    // The statistics file reader is given the header's variant count, so the header must be read
    // first.
    auto file = readStatisticsFile(statisticsPathOfStem(taskStem), head->VariantCount, shell);
    if (!file)
        return file.failure();
    return buildStatisticsView(*head, *file, criteria, shell, decimalSeparator);
}
