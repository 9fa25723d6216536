#pragma once
// The checks of a solver input with the scheme parameters before any
// variant is solved, and the texts of the run's messages.

#include "frame/result.h"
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

// The largest count of a stochastic type (owned, requested, minimum, admissible).
inline constexpr qint32 kStochasticCountBound = 10000;

// The rules are checked in this order and the first that fails ends the
// check: rounding mode, type count, money unit, variant count, credit rate,
// relaxation, check sparseness, iteration limit, stop criterion, the counts,
// cost and variation coefficient of each simple type, own funds and credit of
// each variant, the state count of each variant; then the solver's own checks:
// numbers that cannot be valued, and the counts and price steps of the
// stochastic model. The failure's message is the text after the common head.
Status checkSolverInput(const SolverInputFile &in, const SchemeParameters &p, const RunTexts &texts);
