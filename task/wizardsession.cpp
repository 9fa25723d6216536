#include "task/wizardimport.h"
#include "task/wizardsession.h"

#include "frame/texttrim.h"
#include "kit/numtext.h"
#include "task/tasksaving.h"
#include "task/wizardsteps.h"

TaskWizardSession::TaskWizardSession(const TaskWizardContext &ctx, TaskWizardMode m) : context(ctx), mode(m)
{
    m_flow.restart(*this);
}

const ShellTables &TaskWizardSession::shell() const
{
    static const ShellTables empty;
    return context.Shell ? *context.Shell : empty;
}

QString TaskWizardSession::text(int n) const
{
    return context.Shell ? context.Shell->text(n) : QString();
}

QString TaskWizardSession::trimmed(int n) const
{
    return trimmedText(text(n));
}

QString TaskWizardSession::shortText(int n) const
{
    return context.Shell ? context.Shell->shortText(n) : QString();
}

QString TaskWizardSession::moneyText(double value) const
{
    if (value < kWizardTolerance)
        return QStringLiteral("0") + separator() + QStringLiteral("0");
    return numtext::formatGeneral(value, separator());
}

QString TaskWizardSession::numberText(double value) const
{
    return numtext::formatGeneral(value, separator());
}

// The header of a new task: option fields 0 (the options step puts -1 into
// those that do not apply), the objective and the revenue distribution 1.
static TaskHeader clearedHeader()
{
    TaskHeader h;
    h.Objective = 1;
    h.RevenueDistribution = 1;
    h.VariableYield = h.ExploitationVariant = h.SaleMode = h.SaleTermAccounting = h.UnitsPerRequest =
        h.PaybackVariant = 0;
    h.DbsiCorrection = 0;
    return h;
}

Status TaskWizardSession::setUp(const QString &taskFileStem)
{
    explicitVariants = true;
    title = text(mode == TaskWizardMode::EditTask ? 299 : 88);
    if (mode == TaskWizardMode::EditTask) {
        const auto loaded = readTaskFile(taskFileStem);
        if (!loaded)
            return fail(taskFileRefusedMessage(shell(), taskFileStem + QStringLiteral(".dat"), loaded.message()));
        // The pages restore the answers from the options and keep the lists
        // of the stored task type: both must agree.
        if (const QString breach = optionRuleBreach(loaded->Header); !breach.isEmpty())
            return fail(taskFileRefusedMessage(shell(), taskFileStem + QStringLiteral(".dat"), breach));
        adoptTask(*this, *loaded);
        taskMode = task.Header.LocalizationMode;
        input.identity = {task.Header.TaskCode, task.Header.TaskName};
    } else {
        task = TaskFile{};
        task.Header = clearedHeader();
        input.risk = riskLimitPageTexts(task, false, separator());
        taskMode = context.LocalizationMode;
    }
    words = context.Shell ? modeGroupWords(taskMode, *context.Shell) : ModeGroupWords{};
    stepWord = trimmed(975);
    m_flow.restart(*this);
    m_finished = false;
    return {};
}

QList<int> TaskWizardSession::path() const
{
    return m_flow.path(*this);
}

QString TaskWizardSession::captionNumber() const
{
    if (step() == TaskWizardSteps::Summary)
        return QString();
    if (step() == TaskWizardSteps::Database && supplementPhase)
        return QStringLiteral("3\u0430");
    // The number counts the full path of the task type, the options page
    // included also where the mode skips it.
    const qsizetype i = m_flow.stages(*this).indexOf(step());
    return i < 0 ? QString() : QString::number(i + 1);
}

QString TaskWizardSession::caption() const
{
    const QString number = captionNumber();
    if (number.isEmpty())
        return title;
    // The distribution panels name the kind shown.
    if (!explicitVariants && step() == TaskWizardSteps::Selection && panels.ShownKind > 0)
        return title + QStringLiteral(" (") + stepWord + QLatin1Char(' ') + number + QStringLiteral(": ")
               + trimmed(kindNameText(panels.ShownKind)) + QLatin1Char(')');
    return title + QStringLiteral(" (") + stepWord + QLatin1Char(' ') + number + QLatin1Char(')');
}

Status TaskWizardSession::next()
{
    if (m_finished)
        return {};
    return m_flow.next(*this);
}

void TaskWizardSession::back()
{
    // The database page always starts again in its first phase.
    if (!m_finished && m_flow.back(*this))
        supplementPhase = false;
}

QStringList TaskWizardSession::takeNotices()
{
    QStringList n = m_notices;
    m_notices.clear();
    return n;
}
