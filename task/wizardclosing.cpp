// The closing pages of the task wizard: leaving the review page, the tact
// page and the finish.
#include "kit/numtext.h"
#include "task/phasestates.h"
#include "task/taskmoney.h"
#include "task/tasksaving.h"
#include "task/wizardsteps.h"

// Sets DbsiCorrection from the correction question: -1 when the question was not shown, 0 for no,
// and 1 for yes with at most one variant. A yes with several variants is turned down with a
// notice, the answer is reset and the value becomes 0. The step never fails.
Status leaveReviewPage(TaskWizardSession &s)
{
    TaskHeader &h = s.task.Header;
    if (!correctionQuestionShown(s)) {
        h.DbsiCorrection = -1;
    } else if (!s.input.database.CorrectionYes) {
        h.DbsiCorrection = 0;
    } else if (h.VariantCount <= 1) {
        h.DbsiCorrection = 1;
    } else {
        s.notice(s.text(218) + QLatin1Char(' ') + s.words.ModeGroupAbbrev + QLatin1Char(' ') + s.text(548)
                 + QStringLiteral("."));
        s.input.database.CorrectionYes = false;
        h.DbsiCorrection = 0;
    }
    return {};
}

// For example, sale term accounting 2 with payback variant 0, sale mode other than 1 and
// exploitation variant other than 2 or 3 gives 0.
qint32 statisticsAllowed(const TaskHeader &h)
{
    const bool allowed = h.SaleMode == 1 || h.ExploitationVariant == 2 || h.ExploitationVariant == 3
                      || h.SaleTermAccounting == 1 || (h.SaleTermAccounting == 2 && h.PaybackVariant > 0);
    return allowed ? 1 : 0;
}

// The checks run in order and the first failure returns. Header fields written before it stay set;
// the scale is written before its range check.
Status validateTactPage(TaskWizardSession &s)
{
    TaskHeader &h = s.task.Header;
    const TaskTactInput &in = s.input.tact;
    const QString dot = QStringLiteral(".");
    h.StatisticsAllowed = statisticsAllowed(h);
    const std::optional<double> tact = numtext::parseReal(in.Tact, s.separator());
    // Text that does not parse fails with an empty message, so the window shows no warning and
    // only focuses the field.
    if (!tact)
        return failAt(TaskTactField::Tact, QString());
    // Every amount is divided by the tact: a tact below one hundredth is
    // refused before any division by it.
    if (*tact < 0.01 - kWizardTolerance)
        return failAt(TaskTactField::Tact, s.text(kTextTactTooSmall) + dot);
    h.Tact = *tact;
    const std::optional<double> scale = numtext::parseReal(in.Scale, s.separator());
    if (!scale)
        return failAt(TaskTactField::Scale, QString());
    h.ScaleFactor = *scale;
    // The scale must lie in [0.01, 100): 0.01 passes and 100 fails. Unlike the tact check, no
    // tolerance is applied here.
    if (*scale < 0.01 || *scale >= 100)
        return failAt(TaskTactField::Scale, s.text(408) + dot);
    h.RoundingMode = in.Rounding;

    // The count is checked against kPhaseStateLimit as a 64-bit value and narrowed to 32 bits only
    // after it passes.
    const qint64 count = taskPhaseStateCount(s.task);
    if (count > kPhaseStateLimit)
        return failAt(TaskTactField::Tact, s.text(824) + QLatin1Char(' ') + QString::number(count)
                                               + QStringLiteral(" (> ") + QString::number(kPhaseStateLimit)
                                               + QLatin1Char(' ') + s.text(182) + QStringLiteral("). ")
                                               + s.text(911) + dot);
    h.PhaseStateCount = qint32(count);

    // Each variant's money (own funds plus credit, summed in long double) is multiplied by its
    // payback parameter: the swept value at the variant's index when the coefficient varies, the
    // fixed value otherwise. The product must round to at least one tact. The first variant below
    // that fails, numbered from 1 in the message.
    if (hasPaybackParameter(h)) {
        const QList<double> swept = paybackSweep(h, int(s.task.InvestmentVariants.size()));
        const bool coefficientVaries = paybackCoefficientVaries(h);
        for (int v = 0; v < s.task.InvestmentVariants.size(); ++v) {
            const InvestmentVariant &iv = s.task.InvestmentVariants[v];
            const long double money = (long double)iv.OwnFunds + (long double)iv.Credit;
            const double m = coefficientVaries ? swept.value(v) : h.PaybackFixed;
            if (roundedTacts(h.RoundingMode, h.Tact, double(money * (long double)m)) < 1)
                return failAt(TaskTactField::Tact, s.text(445) + QLatin1Char(' ') + QString::number(v + 1)
                                                       + QStringLiteral(". ") + s.text(974) + dot);
        }
    }
    return {};
}

Status finishTask(TaskWizardSession &s)
{
    const QString dot = QStringLiteral(".");
    // Without a protocol the list is empty, so an edit then fails the check below.
    QList<TaskProtocolRecord> protocol = s.context.Protocol ? s.context.Protocol->records() : QList<TaskProtocolRecord>();
    // A corrected task that was deleted or handed to the solver meanwhile (the
    // protocol window works beside the wizard) is not written again.
    if (s.mode == TaskWizardMode::EditTask) {
        // The last record carrying the task's code decides, and the edit goes on only if that
        // record still has status TaskEntered.
        bool stillEntered = false;
        for (const TaskProtocolRecord &r : protocol)
            if (r.Code == s.task.Header.TaskCode)
                stillEntered = r.Status == TaskEntered;
        if (!stillEntered)
            return fail(s.text(kTextCorrectionConflict) + dot);
    }
    TaskSaveContext ctx;
    ctx.ProgramDir = s.context.ProgramDir;
    ctx.ShellFileName = s.context.ShellFileName;
    ctx.WizardMode = qint32(s.mode);
    // A copy of the protocol goes to the writer and, only on success, replaces the model's
    // records.
    const auto saved = WriteTaskFiles(s.task, s.workingTaskType, s.workingSupplementCode, s.db,
                                      s.hasSupplement ? &s.supplement : nullptr, ctx, protocol, s.shell());
    if (!saved)
        return fail(saved.message());
    if (s.context.Protocol)
        s.context.Protocol->replace(std::move(protocol));
    // The files and the record are in place; the protocol is saved again at exit.
    if (!saved->Protocol)
        s.notice(s.text(406) + QStringLiteral(" !!!"));
    // m_finished is set last, so a failure anywhere above leaves the wizard open on this step.
    s.m_finished = true;
    return {};
}
