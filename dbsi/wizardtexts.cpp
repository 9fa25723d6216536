/*
 * Builds the database wizard's words and captions from ShellTables text numbers, keyed by
 * localization mode and task type. Modes are grouped into ranges for the vocabulary. Fixed tables
 * turn modes 1..12 into codes and description numbers, and the caption joins the title with the
 * step words and a step total that depends on the task type.
 */
#include "dbsi/wizardtexts.h"

#include <cmath>

WizardVocabulary wizardVocabulary(const ShellTables &s, int m)
{
    WizardVocabulary v;
    // Modes are grouped by range: 1–2, 3–4, 5–6 and 7–11. Mode 12 and any other value, including 0
    // or a negative number, fall to the last branch.
    if (m <= 2) {
        v = {s.shortText(41), s.shortText(4), s.text(553), s.text(552), s.text(537)};
    } else if (m <= 4) {
        v = {s.shortText(53), s.shortText(5), s.text(553), s.text(552), s.text(644)};
    } else if (m <= 6) {
        v = {s.shortText(73), s.shortText(7), s.text(553), s.text(552), s.text(983)};
    } else if (m <= 11) {
        v = {s.shortText(72), s.shortText(6), s.text(554), s.text(554), s.text(939)};
    } else {
        v = {s.shortText(21), s.shortText(3), s.text(553), s.text(552), s.text(272)};
    }
    return v;
}

QString modeCodeText(int mode)
{
    static const char *codes[] = {"1.1.1", "1.1.2", "2.1.1", "2.1.2", "3.1",   "3.2",
                                  "4.1.1", "4.1.2", "4.2.1", "4.2.2", "4.2.3", "5"};
    // A mode outside 1..12, such as 0 or 13, gives an empty code and never indexes the table.
    return mode >= 1 && mode <= 12 ? QString::fromLatin1(codes[mode - 1]) : QString();
}

int modeDescriptionText(int mode)
{
    static const int texts[] = {538, 539, 645, 646, 982, 981, 937, 938, 934, 935, 936, 333};
    return mode >= 1 && mode <= 12 ? texts[mode - 1] : 0;
}

QList<int> allowedTaskTypes(int m)
{
    switch (m) {
    case 1: case 3: case 5: case 7: return {1};
    case 2: case 4: case 8: return {6, 7};
    case 6: return {3};
    case 9: return {4};
    case 10: return {2};
    case 11: return {5};
    default: return {1, 2, 3, 4, 5, 6, 7};
    }
}

int wizardStepCount(int taskType)
{
    if (taskType == 1 || taskType == 6)
        return 3;
    if (taskType == 7)
        return 4;
    return 5;
}

QString wizardTitle(const ShellTables &s, DatabaseWizardMode mode, const WizardVocabulary &v)
{
    // Create and Import share the same title text; only Correct and View have their own.
    const int n = mode == DatabaseWizardMode::Correct ? 297 : mode == DatabaseWizardMode::View ? 754 : 847;
    return s.text(n) + QLatin1Char(' ') + v.ModeGroupName;
}

StepWords wizardStepWords(const ShellTables &s)
{
    return {s.text(975).trimmed(), s.text(244)};
}

QString wizardCaption(const QString &title, const StepWords &w, int step, int taskType, const QString &stage)
{
    // For example, step 3 of task type 7 with no stage reads as the title, the step word, 3, the
    // "of" word and 4.
    if (step >= 6)
        return title;
    if (step <= 1)
        return title + QStringLiteral(" (") + w.step + QStringLiteral(" 1)");
    const QString n = stage.isEmpty() ? QString::number(step) : stage;
    return title + QStringLiteral(" (") + w.step + QLatin1Char(' ') + n + QLatin1Char(' ') + w.of + QLatin1Char(' ')
           + QString::number(wizardStepCount(taskType)) + QLatin1Char(')');
}

QString distributionStageText(const ShellTables &s, int kind)
{
    if (kind < 1 || kind > 5)
        return QString();
    // Only the word of the exponential kind is stored with blanks to trim.
    return kind == 4 ? trimmedText(s.text(13)) : s.text(9 + kind);
}

QString distributionKindName(const ShellTables &s, int kind)
{
    static const int texts[] = {604, 521, 986, 769, 810};
    return kind >= 1 && kind <= 5 ? s.text(texts[kind - 1]) : QString();
}

int centredLeft(double x, int width)
{
    // std::nearbyint follows the current rounding mode, which by default rounds halves to even. So
    // x=10 with width 5 gives 7.5, which becomes 8.
    return static_cast<int>(std::nearbyint(x - width / 2.0));
}
