#include "task/wizardimport.h"
#include "task/wizardsession.h"

#include "frame/texttrim.h"
#include "kit/numtext.h"
#include "task/tasksaving.h"
#include "task/wizardsteps.h"

TaskWizardSession::TaskWizardSession(const TaskWizardContext &ctx, TaskWizardMode m) : context(ctx), mode(m) {}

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
    m_step = TaskWizardSteps::Identity;
    m_finished = false;
    return {};
}

QList<int> TaskWizardSession::path() const
{
    QList<int> p{TaskWizardSteps::Identity};
    if (!modeForcesAllOptions(taskMode))
        p << TaskWizardSteps::Options;
    p << TaskWizardSteps::Database;
    if (const TaskTypeFlow *flow = taskTypeFlow(workingTaskType))
        for (const FlowStep &f : flow->Steps)
            p << f.Step;
    p << TaskWizardSteps::Tact << TaskWizardSteps::Summary;
    return p;
}

QString TaskWizardSession::page() const
{
    switch (m_step) {
    case TaskWizardSteps::Identity: return TaskWizardPages::Identity;
    case TaskWizardSteps::Options: return TaskWizardPages::Options;
    case TaskWizardSteps::Database: return TaskWizardPages::Database;
    case TaskWizardSteps::Tact: return TaskWizardPages::Tact;
    case TaskWizardSteps::Summary: return TaskWizardPages::Summary;
    default: break;
    }
    if (const TaskTypeFlow *flow = taskTypeFlow(workingTaskType))
        for (const FlowStep &f : flow->Steps)
            if (f.Step == m_step)
                return f.Page(*this);
    return QString();
}

QString TaskWizardSession::captionNumber() const
{
    if (m_step == TaskWizardSteps::Summary)
        return QString();
    if (m_step == TaskWizardSteps::Database && supplementPhase)
        return QStringLiteral("3\u0430");
    // The number counts the full path of the task type, the options page
    // included also where the mode skips it.
    QList<int> full{TaskWizardSteps::Identity, TaskWizardSteps::Options, TaskWizardSteps::Database};
    if (const TaskTypeFlow *flow = taskTypeFlow(workingTaskType))
        for (const FlowStep &f : flow->Steps)
            full << f.Step;
    full << TaskWizardSteps::Tact;
    const qsizetype i = full.indexOf(m_step);
    return i < 0 ? QString() : QString::number(i + 1);
}

QString TaskWizardSession::caption() const
{
    const QString number = captionNumber();
    if (number.isEmpty())
        return title;
    // The distribution panels name the kind shown.
    if (!explicitVariants && m_step == TaskWizardSteps::Selection && panels.ShownKind > 0)
        return title + QStringLiteral(" (") + stepWord + QLatin1Char(' ') + number + QStringLiteral(": ")
               + trimmed(kindNameText(panels.ShownKind)) + QLatin1Char(')');
    return title + QStringLiteral(" (") + stepWord + QLatin1Char(' ') + number + QLatin1Char(')');
}

static const FlowStep *flowStep(int taskType, int step)
{
    if (const TaskTypeFlow *flow = taskTypeFlow(taskType))
        for (const FlowStep &f : flow->Steps)
            if (f.Step == step)
                return &f;
    return nullptr;
}

Status TaskWizardSession::next()
{
    if (m_finished)
        return {};
    m_stay = false;
    m_jump = 0;
    Status st;
    switch (m_step) {
    case TaskWizardSteps::Identity: st = validateTaskIdentity(*this); break;
    case TaskWizardSteps::Options: st = applyTaskOptions(*this); break;
    case TaskWizardSteps::Database: st = validateDatabaseChoice(*this); break;
    case TaskWizardSteps::Tact: st = validateTactPage(*this); break;
    case TaskWizardSteps::Summary: st = finishTask(*this); break;
    default:
        if (const FlowStep *f = flowStep(workingTaskType, m_step); f && f->Next)
            st = f->Next(*this);
        break;
    }
    if (!st.ok() || m_stay || m_finished)
        return st;
    if (m_jump) {
        m_step = m_jump;
        return st;
    }
    const QList<int> p = path();
    const qsizetype i = p.indexOf(m_step);
    if (i >= 0 && i + 1 < p.size())
        m_step = p[i + 1];
    return st;
}

void TaskWizardSession::back()
{
    if (m_finished)
        return;
    const QList<int> p = path();
    const qsizetype i = p.indexOf(m_step);
    if (i <= 0)
        return;
    // The database page always starts again in its first phase.
    supplementPhase = false;
    m_step = p[i - 1];
}

QStringList TaskWizardSession::takeNotices()
{
    QStringList n = m_notices;
    m_notices.clear();
    return n;
}
