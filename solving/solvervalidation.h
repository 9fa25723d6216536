#pragma once
// The checks of a solver input with the scheme parameters before any
// variant is solved, and the texts of the run's messages.

#include "frame/shelltexts.h"
#include "solving/resultfile.h"
#include "task/solverinputfile.h"

#include <QChar>
#include <QString>

// Shell texts and number formats of the run's messages.
class RunTexts {
public:
    RunTexts(const ShellTables *shell, QChar separator) : m_shell(shell), m_sep(separator) {}
    QString text(int n) const { return m_shell ? m_shell->text(n) : QString(); }
    QString shortText(int n) const { return m_shell ? m_shell->shortText(n) : QString(); }
    // "%-.Nf" with the user's separator.
    QString fixed(double v, int decimals) const;
    // The words of the input's own localization mode (not the program's).
    QString sourceShortName(qint32 localizationMode) const;
    QString modeGroupWord1(qint32 localizationMode) const;

private:
    const ShellTables *m_shell;
    QChar m_sep;
};

// The rules in the order they are checked; the first that fails ends the check.
enum SolverInputRule {
    RulePassed = 0,
    RuleRoundingMode = 1,
    RuleTypeCount = 2,
    RuleMoneyUnit = 3,
    RuleVariantCount = 4,
    RuleCreditRate = 5,
    RuleRelaxation = 6,
    RuleCheckSparseness = 7,
    RuleIterationLimit = 8,
    RuleStopCriterion = 9,
    RuleSimpleCounts = 10,
    RuleSimpleCost = 11,
    RuleVariationCoefficient = 12,
    RuleOwnFunds = 13,
    RuleCredit = 14,
    RuleStateCount = 15,
    // Checks of the solver's own: numbers that cannot be valued, and the
    // counts and price steps of the stochastic model.
    RuleNumbers = 16,
    RuleStochasticCounts = 17,
    RulePriceSteps = 18,
};

// The largest count of a stochastic type (owned, requested, minimum, admissible).
inline constexpr qint32 kStochasticCountBound = 10000;

// The number of the first rule that fails (RulePassed when none) and its
// message (the text after the common head).
int checkSolverInput(const SolverInputFile &in, const SchemeParameters &p, const RunTexts &texts, QString *message);
// The message of the first failing rule, empty when the input passes.
QString validateSolverInput(const SolverInputFile &in, const SchemeParameters &p, const RunTexts &texts);
