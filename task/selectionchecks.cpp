/*
 * Builds the wizard's refusal and notice texts from numbered shell texts and the task's words, and
 * reads the count cells of selection grids. readCountCell refuses in a fixed order: empty, then
 * not an integer, then out of range. Every refusal puts afterText right after the shell text. The
 * money messages format amounts through moneyText with the wizard's decimal separator.
 */
#include "task/selectionchecks.h"

#include "frame/texttrim.h"
#include "kit/numtext.h"

namespace {
const QString kSp = QStringLiteral(" ");
}

// A mark made only of blanks counts as not chosen.
bool selectionMarked(const QString &mark) { return !trimmedText(mark).isEmpty(); }

QString countRangeTail(bool atLeastOne, int limit, const ShellTables &shell)
{
    // For atLeastOne with limit 10 this gives " (<= 0 ", text 246, " > 10 ", text 182, ").";
    // otherwise it starts with "< 0 ".
    return QStringLiteral(" (") + (atLeastOne ? QStringLiteral("<= 0 ") : QStringLiteral("< 0 ")) + shell.text(246)
           + QStringLiteral(" > ") + QString::number(limit) + kSp + shell.text(182) + QStringLiteral(").");
}

Result<qint32> readCountCell(const QString &cell, const CountTexts &texts, int limit, const ShellTables &shell,
                             const QString &afterText)
{
    const QString t = trimmedText(cell);
    // The empty and not-integer refusals end in a period; the range refusal ends with
    // countRangeTail instead.
    if (t.isEmpty())
        return fail(shell.text(texts.empty) + afterText + QLatin1Char('.'));
    const auto v = numtext::parseInt(t);
    if (!v)
        return fail(shell.text(texts.notInteger) + afterText + QLatin1Char('.'));
    // Both bounds are inclusive: with limit 10, an admissible count of 0 is refused, and 10 is
    // accepted for either column.
    if (*v < (texts.atLeastOne ? 1 : 0) || *v > limit)
        return fail(shell.text(texts.outOfRange) + afterText + countRangeTail(texts.atLeastOne, limit, shell));
    return *v;
}

QString moneyText(double value, QChar separator) { return numtext::formatGeneral(value, separator); }

QString minimumAboveStockMessage(const ShellTables &shell, const WizardWords &w, int stockText, qint32 stock)
{
    return shell.text(819) + QStringLiteral(". ") + shell.text(589) + kSp + w.SourceShortName + kSp + shell.text(162)
           + kSp + w.ModeGroupAbbrev + kSp + shell.text(stockText) + QStringLiteral(" (= ") + QString::number(stock)
           + QStringLiteral("), ") + shell.text(971) + QLatin1Char('.');
}

QString stockClipNotice(const ShellTables &shell, const WizardWords &w, int stockText)
{
    return shell.text(181) + kSp + w.SourceShortName + kSp + shell.text(31) + kSp + w.SourceShortName + kSp
           + shell.text(992) + kSp + w.ModeGroupAbbrev + kSp + shell.text(stockText) + QStringLiteral(". ")
           + shell.text(991) + QLatin1Char('.');
}

QString variantBudgetMessage(const ShellTables &shell, const WizardWords &w, int variantNo, double budget,
                             double cost, int tailText)
{
    // The variant number is followed by text 155 with no blank between them.
    return shell.text(825) + kSp + QString::number(variantNo) + shell.text(155) + kSp
           + moneyText(budget, w.DecimalSeparator) + QStringLiteral(" (") + w.MoneyUnit + QStringLiteral("). ")
           + shell.text(329) + kSp + moneyText(cost, w.DecimalSeparator) + QStringLiteral(" (") + shell.text(688)
           + QStringLiteral("), ") + shell.text(330) + kSp + w.SourceShortName + kSp
           + trimmedText(shell.text(tailText)) + QLatin1Char('.');
}

QString commonBudgetMessage(const ShellTables &shell, const WizardWords &w, double budget, double cost,
                            int tailText, bool blankBeforeBracket)
{
    // blankBeforeBracket decides whether a blank goes between the amount and the bracketed money
    // unit. The tail text is trimmed before the final period.
    return shell.text(826) + kSp + moneyText(budget, w.DecimalSeparator)
           + (blankBeforeBracket ? QStringLiteral(" (") : QStringLiteral("(")) + w.MoneyUnit
           + QStringLiteral("). ") + shell.text(329) + kSp + moneyText(cost, w.DecimalSeparator)
           + QStringLiteral(" (") + shell.text(688) + QStringLiteral("), ") + shell.text(330) + kSp
           + w.SourceShortName + kSp + trimmedText(shell.text(tailText)) + QLatin1Char('.');
}
