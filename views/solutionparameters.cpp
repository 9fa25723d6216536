/*
 * Builds the parameter list of a solution view as key and value rows appended to the caller's
 * list. ParameterList holds references to the view files, words, shell texts and number formats,
 * and appends rows through add and addText. appendSolutionParameters calls its sections in a fixed
 * order, so the rows keep that order: the run state, the task's identity, a section chosen by task
 * type with units and settings, one group per investment variant, then the solver's settings and
 * system info.
 */
#include "views/solutionparameters.h"

#include "views/viewfiles.h"

namespace {

// Every input is borrowed by reference, so an instance must not outlive the call that makes it;
// rows is only appended to, never cleared.
class ParameterList {
public:
    ParameterList(QList<ParameterRow> &rows, const ViewFiles &files, const ViewWords &words,
                  const ShellTables &shell, const ViewNumbers &num)
        : rows(rows), f(files), h(files.Task.Header), w(words), tx{shell}, num(num)
    {
        SSN = w.SourceShortName;
        ABBR = w.ModeGroupAbbrev;
        M = files.Database.Header.MoneyUnit;
        T = files.Database.Header.TimeUnit;
        cipher = h.DbsiCipher.trimmed();
        // kindDigit is the second character of the trimmed cipher read as a number: for "21_005"
        // it is 1, while a cipher shorter than two characters or a non-digit there gives 0.
        kindDigit = cipher.size() >= 2 ? cipher.mid(1, 1).toInt() : 0;
    }

    void runState();
    void identity();
    void typeSection();
    void variants(const QList<double> &creditUsed, const QList<double> &paybackTime);
    void solver();

private:
    void add(const QString &key, const QString &value = QString()) { rows << ParameterRow{key, value}; }
    // A code, a name or a unit.
    void addText(const QString &key, const QString &value) { rows << ParameterRow{key, value, true}; }
    void countRow() { add(tx.trimmed(958) + sp + SSN + sp + t(36), i(h.TypeCount)); }
    void variableYieldRow(const char *value) { add(tx.trimmed(702) + sp + SSN + sp + t(789), QLatin1String(value)); }
    void unitRows()
    {
        addText(t(194), M);
        addText(t(193), h.TaskType == 1 ? QStringLiteral("-") : T);
    }
    void settingRows();
    double swept(int v) const
    {
        // Steps down from PaybackRangeMax by equal shares of the range: max 10, min 4 and 4 values
        // give 10, 8, 6, 4 for v = 0 to 3. With fewer than 2 values the step is 0 and every
        // variant gets the maximum.
        const double step = h.PaybackValueCount >= 2
                                ? (h.PaybackRangeMax - h.PaybackRangeMin) / (h.PaybackValueCount - 1)
                                : 0.0;
        return h.PaybackRangeMax - v * step;
    }
    QString t(int n) const { return tx.t(n); }
    QString g(double v) const { return num.general(v); }
    QString fx(double v, int d) const { return num.fixed(v, d); }
    static QString i(qint64 v) { return ViewNumbers::integer(v); }

    QList<ParameterRow> &rows;
    const ViewFiles &f;
    const TaskHeader &h;
    const ViewWords &w;
    ViewTexts tx;
    const ViewNumbers &num;
    QString SSN, ABBR, M, T, cipher;
    int kindDigit = 0;
    const QString sp = QStringLiteral(" ");
};

void ParameterList::runState()
{
    const SolverResultHeader &r = f.Result.Header;
    // A completed run shows only this row; otherwise the status message follows it.
    add(t(708), i(r.Completed));
    if (r.Completed != 0)
        return;
    // The message in pieces of at most 90, 90 and 75 characters; a piece that
    // holds nothing but blanks is left out, the first never.
    const QString status = r.StatusText;
    add(t(898), status.mid(0, 90));
    // Text past the first 255 characters is not shown. A 100-character message gives a
    // 90-character row and a 10-character row, and the empty third piece is skipped.
    for (const QString &piece : {status.mid(90, 90), status.mid(180, 75)})
        if (!piece.trimmed().isEmpty())
            add(QString(), piece);
}

void ParameterList::identity()
{
    addText(t(783), w.TaskModeCode);
    addText(t(771), w.TaskModeText);
    addText(t(978), h.TaskCode);
    addText(t(388), h.TaskName);
    addText(t(977) + sp + w.ModeGroupName + QStringLiteral(" (") + ABBR + QStringLiteral("): <A><B>_<C>, ")
                + tx.trimmed(1006) + QStringLiteral(": "),
            h.DbsiCipher);
    add(QStringLiteral("  A - ") + t(909), i(h.TaskType));
    // Any second cipher character other than 0 shows as 1, while settingRows adds its correction
    // row only when that digit is exactly 1.
    const bool limited = cipher.size() >= 2 && cipher[1] != QLatin1Char('0');
    add(QStringLiteral("  B - ") + tx.trimmed(903) + sp + ABBR,
        limited ? QStringLiteral("1 (") + t(544) + QStringLiteral(")") : QStringLiteral("0 (") + t(513) + QStringLiteral(")"));
    addText(QStringLiteral("  C - ") + tx.trimmed(292) + sp + ABBR, cipher.mid(3, 3));
}

void ParameterList::settingRows()
{
    // Tasks of type 3 or 4 with payback variant 2 get no credit-rate row.
    if (!((h.TaskType == 3 || h.TaskType == 4) && h.PaybackVariant == 2))
        add(t(761) + QStringLiteral(" (%)"), g(h.CreditRate));
    // Rounding modes 0 and 1 have their own texts; any other value shows text 668.
    add(t(905), t(h.RoundingMode == 0 ? 671 : h.RoundingMode == 1 ? 669 : 668));
    add(t(176), g(h.Tact));
    add(t(346), i(h.PhaseStateCount));
    add(t(226), g(h.ScaleFactor));
    add(t(699), i(h.StatisticsAllowed));
    if (kindDigit == 1)
        add(t(700) + sp + ABBR + sp + t(550), i(h.DbsiCorrection));
}

void ParameterList::typeSection()
{
    switch (h.TaskType) {
    case 1:
    case 6:
        countRow();
        add(t(943), i(h.VariantCount));
        add(t(347), (h.TaskType == 1 ? t(17) : t(595)) + sp + SSN);
        variableYieldRow("0");
        if (h.TaskType == 6)
            add(t(709), QStringLiteral("0"));
        break;
    case 2:
    case 5: {
        countRow();
        add(t(928), i(h.VariantCount));
        add(t(347), (h.TaskType == 2 ? t(17) : t(595)) + sp + SSN);
        variableYieldRow("1");
        if (h.TaskType == 2) {
            add(t(54) + sp + SSN, t(940));
            add(t(872) + sp + SSN, g(h.SaleTerm));
        }
        const int kinds[] = {515, 521, 986, 769, 810};
        const int d = h.RevenueDistribution;
        // Revenue distributions 1 to 5 index the kinds table; any other value shows text 840.
        add(t(772) + sp + SSN + sp, t(d >= 1 && d <= 5 ? kinds[d - 1] : 840));
        const RiskLimitBlock &rl = f.Task.RiskLimits;
        add(t(543) + QStringLiteral(":"));
        add(QStringLiteral(" 1) ") + tx.trimmed(947) + sp + SSN, i(rl.VariationThresholdCount));
        add(QStringLiteral(" 2) ") + t(653));
        add(QStringLiteral("     ") + t(712) + sp + SSN + sp + t(797) + QStringLiteral(":"));
        add(QStringLiteral("     - ") + t(356), g(rl.ReductionMin));
        add(QStringLiteral("     - ") + t(338), g(rl.ReductionMax));
        add(QStringLiteral("     - ") + t(946), i(rl.ReductionCount));
        break;
    }
    case 3:
    case 4:
        if (h.TaskType == 4)
            addText(t(288) + sp + ABBR, h.SupplementCode);
        countRow();
        add(t(943), i(h.VariantCount));
        add(t(347), t(17) + sp + SSN);
        variableYieldRow("1");
        add(t(54) + sp + SSN, t(667));
        // Sale-term accounting 1 shows the term and markdown rows; any other value shows the term
        // and the unsold-probability row.
        if (h.SaleTermAccounting == 1) {
            add(t(55) + sp + SSN, t(762));
            add(t(189) + sp + SSN, g(h.SaleTerm));
            add(t(705) + sp + SSN, i(h.MarkdownSale));
        } else {
            add(t(55) + sp + SSN, t(763));
            add(t(295) + sp + SSN, g(h.SaleTerm));
            add(t(336) + sp + SSN + sp + t(281), g(h.MaxUnsoldProbability));
        }
        add(tx.trimmed(954) + sp + SSN + QStringLiteral(", ") + t(713), t(h.UnitsPerRequest == 1 ? 551 : 105));
        add(t(56), h.PaybackVariant == 0   ? t(515)
                   : h.PaybackVariant == 1 ? t(582) + sp + SSN
                                           : t(585) + sp + SSN + sp + t(691));
        if (h.PaybackVariant > 0)
            add(t(655) + QStringLiteral(":"));
        // Payback variant 2 lists the range, then the count and then the fixed value; variant 1
        // lists the fixed value first and then the range; variant 0 adds neither.
        if (h.PaybackVariant == 2) {
            add(QStringLiteral(" - ") + t(344), g(h.PaybackRangeMax));
            add(QStringLiteral(" - ") + t(360), g(h.PaybackRangeMin));
            add(QStringLiteral(" - ") + t(945), i(h.PaybackValueCount));
            add(QStringLiteral(" - ") + t(314) + sp + SSN, g(h.PaybackFixed));
        } else if (h.PaybackVariant > 0) {
            add(QStringLiteral(" - ") + t(876), g(h.PaybackFixed));
            add(QStringLiteral(" - ") + t(340));
            add(QStringLiteral("   ") + t(685), g(h.PaybackRangeMax));
            add(QStringLiteral(" - ") + t(361), g(h.PaybackRangeMin));
            add(QStringLiteral(" - ") + t(945), i(h.PaybackValueCount));
        }
        break;
    case 7:
        countRow();
        add(t(943), i(h.VariantCount));
        add(t(347), t(595) + sp + SSN);
        variableYieldRow("0");
        add(t(709), QStringLiteral("1"));
        add(t(52) + sp + SSN + sp + t(382), t(h.ExploitationVariant == 1 ? 794 : 843));
        add(t(655) + QStringLiteral(":"));
        if (h.ExploitationVariant == 1) {
            add(QStringLiteral(" - ") + t(876), g(h.PaybackRangeMax));
            add(QStringLiteral(" - ") + t(1007), g(h.PaybackFixed));
        } else {
            add(QStringLiteral(" - ") + t(876), g(h.PaybackFixed));
            add(QStringLiteral(" - ") + t(340));
            add(QStringLiteral("   ") + t(685), g(h.PaybackRangeMax));
            add(QStringLiteral(" - ") + t(361), g(h.PaybackRangeMin));
            add(QStringLiteral(" - ") + t(945), i(h.PaybackValueCount));
        }
        break;
    default:
        return; // no section for a type outside 1..7
    }
    // Only task types 1 to 7 reach the unit and setting rows.
    unitRows();
    settingRows();
}

void ParameterList::variants(const QList<double> &creditUsed, const QList<double> &paybackTime)
{
    const int type = h.TaskType;
    const bool stochastic = type == 3 || type == 4;
    for (int v = 0; v < f.Task.InvestmentVariants.size(); ++v) {
        const InvestmentVariant &iv = f.Task.InvestmentVariants[v];
        const QString key = t(51) + QStringLiteral(" <") + i(v + 1) + QStringLiteral(">");
        // With payback variant 2, a task of type 3 or 4 shows own funds alone. Every other task
        // shows own funds, credit and credit used, the last read as 0 when creditUsed has no entry
        // for the variant.
        if (stochastic && h.PaybackVariant == 2)
            add(key, t(885) + sp + SSN + QStringLiteral(" (") + M + QStringLiteral("): ") + g(iv.OwnFunds));
        else
            add(key, t(883) + QStringLiteral(" (") + M + QStringLiteral("): ") + g(iv.OwnFunds) + QStringLiteral("   ")
                         + t(891) + QStringLiteral(" - ") + g(iv.Credit) + QStringLiteral(", ") + t(684)
                         + QStringLiteral(" - ") + g(creditUsed.value(v)));
        if (type == 2 || type == 5) {
            const double L = f.Task.VariationLimits.value(v);
            const QString P = QStringLiteral("   ") + tx.s(42) + QStringLiteral(" - ");
            // A non-negative limit below the bound prints as a value, and a negative one prints
            // its magnitude (-0.3 shows 0.30). Anything else prints text 604; a missing limit
            // reads as 0 and prints 0.00.
            if (L < 9999999999.999999 && L >= 0)
                add(QString(), P + t(99) + sp + SSN + QStringLiteral(":") + QString(31, QLatin1Char(' ')) + fx(L, 2));
            else if (L < 0)
                add(QString(), P + t(317) + sp + SSN + sp + t(795) + QStringLiteral(": ") + fx(-L, 2));
            else
                add(QString(), P + t(604));
        }
        if ((stochastic && h.PaybackVariant > 0) || type == 7) {
            // The swept and fixed values swap places: for a swept period the first number is
            // swept(v) with two decimals and the second is the fixed value with three; otherwise
            // the fixed value comes first.
            const bool periodSwept = (stochastic && h.PaybackVariant == 2) || (type == 7 && h.ExploitationVariant == 1);
            const QString a = periodSwept ? fx(swept(v), 2) : fx(h.PaybackFixed, 2);
            const QString b = periodSwept ? fx(h.PaybackFixed, 3) : fx(swept(v), 3);
            add(QString(), QStringLiteral("   ") + tx.s(66) + QStringLiteral(" (") + T + QStringLiteral(") - ") + a
                               + QStringLiteral("   ") + t(312) + QStringLiteral(": ") + b);
        }
        // A payback time shows only for types 5 to 7 and only when positive; a missing entry reads
        // as 0 and adds no row.
        if ((type == 5 || type == 6 || type == 7) && paybackTime.value(v) > 0)
            add(QString(), QString(7, QLatin1Char(' ')) + t(778) + QStringLiteral(" (") + T + QStringLiteral("): ")
                               + fx(paybackTime.value(v), 2));
    }
}

void ParameterList::solver()
{
    const SolverResultHeader &r = f.Result.Header;
    add(t(658) + QStringLiteral(":"));
    add(QStringLiteral(" - ") + t(327), g(r.StopCriterion));
    add(QStringLiteral(" - ") + t(316), i(r.CheckSparseness));
    add(QStringLiteral(" - ") + t(686), i(r.IterationLimit));
    add(QStringLiteral(" - ") + t(596), g(r.RelaxationCoefficient));
    add(t(652) + QStringLiteral(":"));
    addText(QStringLiteral(" - ") + t(907), r.SystemInfo1);
    addText(QStringLiteral(" - ") + t(895), r.SystemInfo2);
    addText(QStringLiteral(" - ") + t(540), r.SystemInfo3);
    add(t(175), r.ElapsedTime);
}

} // namespace

void appendSolutionParameters(QList<ParameterRow> &rows, const ViewFiles &files, const ViewWords &words,
                              const ShellTables &shell, const ViewNumbers &num, const QList<double> &creditUsed,
                              const QList<double> &paybackTime)
{
    // rows is not cleared first, so any rows already in it stay ahead of the new ones.
    ParameterList list(rows, files, words, shell, num);
    list.runState();
    list.identity();
    list.typeSection();
    list.variants(creditUsed, paybackTime);
    list.solver();
}
