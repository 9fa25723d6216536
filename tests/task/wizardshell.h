#pragma once
// A language shell whose text n reads "T<n>", so a test sees which texts a
// message was built from and in what order.

#include "frame/shelltexts.h"
#include "task/selectionchecks.h"

inline ShellTables numberedShell()
{
    ShellTables s;
    for (int n = 0; n < 1600; ++n)
        s.texts << QStringLiteral("T%1").arg(n);
    return s;
}

inline WizardWords testWords()
{
    WizardWords w;
    w.SourceShortName = QStringLiteral("SSN");
    w.ModeGroupAbbrev = QStringLiteral("MGA");
    w.MoneyUnit = QStringLiteral("RUB");
    w.DecimalSeparator = QLatin1Char(',');
    return w;
}
