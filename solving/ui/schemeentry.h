#pragma once
// What the optimizer window checks and reads before a run, without the
// window: the four scheme parameters as typed, and the identity lines that
// every result file carries.

#include "solving/resultfile.h"

#include <QChar>
#include <QString>
#include <QStringList>

// The field whose value is refused first, with why.
struct SchemeFieldCheck {
    int field = -1;          // 0..3 (ОКР, КО, КР, ЛЧИ); -1 when all four pass
    bool parsed = true;      // false: the text is no number (no message is shown then)
    int messageText = -1;    // shell text of the warning for a value out of range
};

// Checks ОКР, КО, КР and ЛЧИ in this order. Each value is stored into params
// as soon as it parses and passes, so the values before a refused field stay.
// Accepted: 0.49999 <= ОКР < 0.99999, 0.00099 <= КО <= 0.10001, КР >= 1, ЛЧИ >= 10.
SchemeFieldCheck checkSchemeFields(const QString (&texts)[4], QChar separator, SchemeParameters &params);

// The defaults: "? (" + text1000 + " System\info)" and twice "? (" + text1001 + ")".
QStringList defaultSystemInfoLines(const QString &text1000, const QString &text1001);
// Lines 2, 4 and 6 of the identity file, trimmed (a missing line reads as an
// empty text). A file that does not exist or cannot be read gives the defaults.
QStringList readSystemInfoLines(const QString &path, const QStringList &defaults);

// Key filters of the parameter fields: true when the typed character may enter
// a field. Reals take digits and the separator, integers digits only;
// Backspace passes in both.
bool schemeKeyAccepted(QChar typed, bool realField, QChar separator);
