/*
 * Builds the caption and value lines the wizard pages show about the task, from the session's task
 * header, the chosen database header, the working cipher and type, and the session's words.
 * passportLines grows with the detail level, each level adding its lines after those of the lower
 * ones, while summaryLines lists the summary page's rows and drops some by task type and header
 * options. Captions join the session's numbered texts with the source short name and mode-group
 * abbreviation, most ending in a colon. objectiveText is shared by both lists.
 */
#include "task/wizardpassportlines.h"

#include "task/taskmoney.h"
#include "task/wizardsteps.h"

QString objectiveText(const TaskWizardSession &s)
{
    // Objective 1 picks the first text and any other value the second; the source short name
    // follows after a space.
    return s.text(s.task.Header.Objective == 1 ? 17 : 595) + QLatin1Char(' ') + s.words.SourceShortName;
}

QList<PassportLine> passportLines(const TaskWizardSession &s, int detail)
{
    const TaskHeader &h = s.task.Header;
    const QString colon = QStringLiteral(":"), sp = QStringLiteral(" ");
    const QString ssn = s.words.SourceShortName, mga = s.words.ModeGroupAbbrev;
    QList<PassportLine> lines;
    // These three lines appear at every detail level, even 0; here the task name is shortened,
    // while summaryLines gives it in full.
    lines << PassportLine{s.text(771) + colon, s.text(modeTextNumber(s.taskMode))};
    lines << PassportLine{s.text(978) + colon, h.TaskCode};
    lines << PassportLine{s.text(388) + colon, shortenedTaskName(h.TaskName)};
    // Detail levels are cumulative thresholds: detail 2 also shows the level-1 line, and any
    // detail of 3 or more shows every line.
    if (detail >= 1)
        lines << PassportLine{s.text(347) + colon, objectiveText(s)};
    if (detail >= 2) {
        // The caption carries the cipher pattern literally after the abbreviation.
        lines << PassportLine{s.trimmed(976) + sp + mga + QStringLiteral(" (<A><B>_<C>):"),
                              s.workingDbsiCipher};
        // The letter B of the cipher above, explained as its legend.
        lines << PassportLine{QStringLiteral("B - ") + s.trimmed(903) + sp + mga + colon,
                              QString::number(s.chosenHeader.DbsiKind) + QStringLiteral(" (")
                                  + s.text(s.chosenHeader.DbsiKind != 0 ? 544 : 513) + QLatin1Char(')')};
        // The supplement code line depends on the working task type, not on the header's type, and
        // appears only for type 4.
        if (s.workingTaskType == 4)
            lines << PassportLine{s.text(288) + sp + mga + colon, s.workingSupplementCode};
        // The record count comes from the chosen database header, while the variant count below
        // comes from the task header.
        lines << PassportLine{s.trimmed(958) + sp + ssn + sp + s.trimmed(1029) + sp + mga + colon,
                              QString::number(s.chosenHeader.RecordCount)};
        lines << PassportLine{s.text(943) + colon, QString::number(h.VariantCount)};
    }
    if (detail >= 3)
        lines << PassportLine{s.trimmed(958) + sp + ssn + sp + s.text(36) + colon,
                              QString::number(h.TypeCount)};
    return lines;
}

QList<PassportLine> summaryLines(const TaskWizardSession &s)
{
    const TaskHeader &h = s.task.Header;
    const QString colon = QStringLiteral(":"), sp = QStringLiteral(" ");
    const QString ssn = s.words.SourceShortName, mga = s.words.ModeGroupAbbrev;
    QList<PassportLine> lines;
    // Unlike passportLines, the summary opens with the mode code and keeps the full task name.
    lines << PassportLine{s.text(783) + colon, modeCodeOf(s.taskMode)};
    lines << PassportLine{s.text(771) + colon, s.text(modeTextNumber(s.taskMode))};
    lines << PassportLine{s.text(978) + colon, h.TaskCode};
    lines << PassportLine{s.text(388) + colon, h.TaskName};
    lines << PassportLine{s.text(347) + colon, objectiveText(s)};
    lines << PassportLine{s.trimmed(976) + sp + mga + QStringLiteral(" (<A><B>_<C>):"),
                          s.workingDbsiCipher};
    if (s.workingTaskType == 4)
        lines << PassportLine{s.text(288) + sp + mga + colon, s.workingSupplementCode};
    lines << PassportLine{s.text(197) + colon, s.db.Header.MoneyUnit};
    // Task type 1 gets no time-unit line.
    if (s.workingTaskType != 1)
        lines << PassportLine{s.text(236), s.db.Header.TimeUnit};
    lines << PassportLine{s.trimmed(958) + sp + ssn + sp + s.text(36) + colon, QString::number(h.TypeCount)};
    // Generated variants (types 2 and 5) label the variant count with a different text from
    // explicit variants.
    const bool generated = s.workingTaskType == 2 || s.workingTaskType == 5;
    lines << PassportLine{s.text(generated ? 928 : 943) + colon, QString::number(h.VariantCount)};
    // The credit-rate line is dropped when PaybackVariant is 2; otherwise the session formats the
    // rate and a percent sign follows.
    if (h.PaybackVariant != 2)
        lines << PassportLine{s.text(761) + colon, s.numberText(h.CreditRate) + QStringLiteral("%")};
    // VariableYield prints 1 only when it is exactly 1; any other stored value prints 0.
    lines << PassportLine{s.trimmed(702) + sp + ssn + sp + s.text(789) + colon,
                          QString::number(h.VariableYield == 1 ? 1 : 0)};
    // These lines apply only to objective 2 with fixed yield: the first prints 1 for
    // ExploitationVariant 1 or 2 and 0 otherwise (-1 included), and the second names which of the
    // two it is.
    if (h.Objective == 2 && h.VariableYield == 0) {
        lines << PassportLine{s.text(709) + colon,
                              QString::number(h.ExploitationVariant == 1 || h.ExploitationVariant == 2 ? 1 : 0)};
        if (h.ExploitationVariant == 1 || h.ExploitationVariant == 2)
            lines << PassportLine{s.text(52) + sp + ssn + sp + s.text(382) + colon,
                                  s.text(h.ExploitationVariant == 1 ? 794 : 843)};
    }
    static const int roundingTexts[3] = {671, 669, 668};
    // RoundingMode is clamped to 0..2 before indexing, so a negative mode uses the first text and
    // a mode of 5 the last.
    lines << PassportLine{s.text(905) + colon, s.text(roundingTexts[qBound(0, int(h.RoundingMode), 2)])};
    // Tact and scale come from the session's input, not from the header, with two decimals and the
    // user's separator.
    lines << PassportLine{s.text(176) + colon, formatTwoDecimals(s.input.tact.Tact, s.separator())};
    lines << PassportLine{s.text(346) + colon, QString::number(h.PhaseStateCount)};
    lines << PassportLine{s.text(226) + colon, formatTwoDecimals(s.input.tact.Scale, s.separator())};
    lines << PassportLine{s.text(699) + colon, QString::number(h.StatisticsAllowed)};
    // A negative DbsiCorrection leaves the line out; 0 and above are printed.
    if (h.DbsiCorrection >= 0)
        lines << PassportLine{s.text(701) + sp + mga + sp + s.text(546) + colon,
                              QString::number(h.DbsiCorrection)};
    return lines;
}
