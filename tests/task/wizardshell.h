#pragma once
// The task cores' tests read a numbered shell whose text n reads "T<n>"
// (numberedShell("T%1")), so a test sees which texts a message was built
// from and in what order, and the words their checks are given.

#include "task/selectionchecks.h"
#include "tests/support/numberedshell.h"

inline WizardWords testWords()
{
    WizardWords w;
    w.SourceShortName = QStringLiteral("SSN");
    w.ModeGroupAbbrev = QStringLiteral("MGA");
    w.MoneyUnit = QStringLiteral("RUB");
    w.DecimalSeparator = QLatin1Char(',');
    return w;
}
