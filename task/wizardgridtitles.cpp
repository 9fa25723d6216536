/*
 * Builds the column titles of the type grids from shell texts, the session's group words and the
 * loaded database's money and time units. A file-local helper holds the session and puts together
 * the titles that recur: cost, income, points and description. Each public function starts with
 * its own leading titles, adds the points column only for task type 7, and appends the rest. The
 * units are read from s.db, so the titles follow the database taken on the database page.
 */
#include "task/wizardgridtitles.h"

#include "task/wizardselection.h"

namespace {
// Borrows the session, so it may live only as long as the call that builds it; sp is the single
// space joining every part.
struct Words {
    const TaskWizardSession &s;
    QString sp = QStringLiteral(" ");
    QString ssn() const { return s.words.SourceShortName; }
    QString mu() const { return s.db.Header.MoneyUnit; }
    QString tu() const { return s.db.Header.TimeUnit; }
    QString cost() const { return s.text(880) + sp + s.words.ModeGroupWord1 + sp + ssn() + QStringLiteral(" (") + mu() + QLatin1Char(')'); }
    // Type 1 shows the money unit alone, type 6 money per time unit, and every other type, type 7
    // among them, adds shell text 45 before the money-per-time unit.
    QString income() const
    {
        const QString w1 = s.words.ModeGroupWord1;
        switch (s.workingTaskType) {
        case 1: return s.text(557) + sp + w1 + sp + ssn() + QStringLiteral(" (") + mu() + QLatin1Char(')');
        case 6: return s.text(574) + sp + w1 + sp + ssn() + QStringLiteral(" (") + mu() + QLatin1Char('/') + tu() + QLatin1Char(')');
        default:
            return s.text(573) + sp + w1 + sp + ssn() + sp + s.text(45) + QStringLiteral(" (") + mu() + QLatin1Char('/') + tu()
                 + QLatin1Char(')');
        }
    }
    // ExploitationVariant 1 picks one leading text and any other value picks the other.
    QString points() const { return s.text(s.task.Header.ExploitationVariant == 1 ? 963 : 966) + sp + ssn(); }
    QString description() const { return s.trimmed(590) + sp + ssn(); }
};
} // namespace

// Four leading titles, then points for type 7 only, then three more: 7 columns for types 1 and 6,
// 8 for type 7.
QStringList simpleSelectionTitles(const TaskWizardSession &s)
{
    const Words w{s};
    const QString sp = w.sp;
    // The heading names the limit the page's check applies.
    const QString limit = QStringLiteral(" (<=") + QString::number(purchaseCountLimit(s.task.Header.LocalizationMode)) + QLatin1Char(')');
    QStringList t{s.trimmed(904) + sp + w.ssn() + sp + s.trimmed(1029) + sp + s.words.ModeGroupAbbrev, w.description(), w.cost(),
                  w.income()};
    if (s.workingTaskType == 7)
        t << w.points();
    t << s.text(698) + sp + w.ssn() + QStringLiteral(" (*)") << s.text(366) + sp + w.ssn()
      << s.text(188) + sp + w.ssn() + limit;
    return t;
}

// Five leading titles, points for type 7, then two more: 7 columns, or 8 for type 7.
QStringList simpleReviewTitles(const TaskWizardSession &s)
{
    const Words w{s};
    const QString sp = w.sp;
    QStringList t{s.text(518), s.text(143) + sp + w.ssn(), w.description(), w.cost(), w.income()};
    if (s.workingTaskType == 7)
        t << w.points();
    t << s.text(366) + sp + w.ssn() << s.text(188) + sp + w.ssn();
    return t;
}

QStringList tableFunctionTitles(const TaskWizardSession &s)
{
    const Words w{s};
    const QString sp = w.sp;
    // Always six columns; ExploitationVariant 1 switches the texts of the last two.
    const bool growing = s.task.Header.ExploitationVariant == 1;
    return {s.text(518), s.text(143) + sp + w.ssn(), w.description(), s.text(520),
            s.text(growing ? 228 : 230) + sp + w.ssn() + QStringLiteral(" (") + w.tu() + QLatin1Char(')'),
            s.text(growing ? 231 : 233) + sp + w.ssn()};
}
