#pragma once
// Pieces the type-selection steps of the task wizard share: the words a
// message takes from the task's mode group and database, where a refused
// step puts the focus, the reading of a count cell of a selection grid and
// the money texts of the messages.

#include "frame/result.h"
#include "frame/shelltexts.h"

#include <QChar>
#include <QString>
#include <optional>

// The words of the wizard's messages.
struct WizardWords {
    QString SourceShortName;   // SSN of the task's mode group
    QString ModeGroupAbbrev;   // MGA of the task's mode group
    QString MoneyUnit;         // DbsiHeader.MoneyUnit of the chosen database
    QChar DecimalSeparator = QLatin1Char(',');
};

// Where a refused step puts the focus. control is the page's own field
// number (the page's enum); row is a grid row scrolled to the top (-1: none);
// variant is an investment-variant row scrolled to the top (-1: none); cell
// is the row's cell at fault, as the step's own enumeration of a row's cells
// (-1: none).
struct StepFocus {
    int control = 0;
    int row = -1;
    int variant = -1;
    int cell = -1;
};

// The count limit of the sale and distribution pages.
inline constexpr int kSelectionCountLimit = 10;

// A row of a selection grid counts as chosen when its mark, trimmed, is not empty.
bool selectionMarked(const QString &mark);

// The shell texts of one count column's three refusals.
struct CountTexts {
    int empty = 0;     // the cell is empty after trimming
    int notInteger = 0;
    int outOfRange = 0;
    bool atLeastOne = false; // admissible counts: "(<= 0 ..." instead of "(< 0 ..."
};
inline constexpr CountTexts kMinimumCountTexts{622, 492, 418, false};
inline constexpr CountTexts kAdmissibleCountTexts{613, 483, 412, true};

// Reads a count cell: empty -> texts.empty + ".", not an integer ->
// texts.notInteger + ".", outside 0 (1 for admissible) .. limit -> the range
// message. prefix goes before the first text (with a blank), suffix after
// it (for the initial-sources column: " " + SSN + Q + shell text 33).
Result<qint32> readCountCell(const QString &cell, const CountTexts &texts, int limit, const ShellTables &shell,
                             const QString &afterText = {});

// The range message tail: " (< 0 " + 246 + " > " + limit + " " + 182 + ")." (or "<= 0").
QString countRangeTail(bool atLeastOne, int limit, const ShellTables &shell);

// A money amount of a message: the general number form with the separator.
QString moneyText(double value, QChar separator);

// Stock message of a minimum above the stock: 819 + ". " + 589 + " " + SSN
// + " " + 162 + " " + MGA + " " + stockText + " (= " + stock + "), " + 971 + ".".
QString minimumAboveStockMessage(const ShellTables &shell, const WizardWords &w, int stockText, qint32 stock);
// The information after a stock clip: 181 SSN 31 SSN 992 MGA stockText ". " 991 ".".
QString stockClipNotice(const ShellTables &shell, const WizardWords &w, int stockText);
// The budget refusal of one investment variant (825 ... ) or of the one
// money of all variants (826 ...), tailText 901 or 910.
QString variantBudgetMessage(const ShellTables &shell, const WizardWords &w, int variantNo, double budget,
                             double cost, int tailText);
QString commonBudgetMessage(const ShellTables &shell, const WizardWords &w, double budget, double cost,
                            int tailText, bool blankBeforeBracket = true);
