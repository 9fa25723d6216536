#include "solving/optimizationrun.h"

#include "dbsi/numtext.h"
#include "frame/fileio.h"
#include "frame/oledate.h"
#include "frame/paths.h"
#include "frame/protocolfile.h"
#include "solving/solvervalidation.h"
#include "solving/stategraph.h"
#include "solving/valueiteration.h"
#include "task/solverinputfile.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// The most zero plan items a refused task's result keeps (16 variants of
// 65536 types, about 12 MB).
constexpr qint64 kResultShapeItemBound = 16 * 65536;

class Run {
public:
    Run(const OptimizationRunSettings &s, OptimizationRunObserver *o) : m_s(s), m_o(o), m_texts(s.Shell, s.DecimalSeparator) {}

    TaskOutcome task(const QString &code);

private:
    void show(RunLine line, const QString &text)
    {
        if (m_o)
            m_o->showLine(line, text);
    }
    QString text(int n) const { return m_texts.text(n); }
    QString num(qint64 v) const { return numtext::formatInt(v); }
    QString head(const QString &code) const
    {
        return m_s.RunMessagePrefix + QStringLiteral(" \"") + code + QStringLiteral("\". ") + text(18) + QStringLiteral(". ");
    }
    QString variantHead(const QString &code, int headText, int v) const
    {
        return m_s.RunMessagePrefix + QStringLiteral(" \"") + code + QStringLiteral("\". ") + text(headText)
            + QLatin1Char(' ') + num(v) + text(152) + QStringLiteral(". ");
    }
    QDateTime now() const { return m_s.Now ? m_s.Now() : QDateTime::currentDateTime(); }
    void fail(TaskOutcome &out, TaskOutcomeKind kind, const QString &message)
    {
        out.Kind = kind;
        out.Message = message;
        out.Result.Header.StatusText = message.left(kStatusTextChars);
        show(RunLine::Error, message);
    }
    void solveVariants(const QString &code, const SolverInputFile &in, TaskOutcome &out);

    const OptimizationRunSettings &m_s;
    OptimizationRunObserver *m_o;
    RunTexts m_texts;
};

TaskOutcome Run::task(const QString &code)
{
    TaskOutcome out;
    out.Code = code;
    const QDateTime start = now();
    const QLocale locale = QLocale::system();
    show(RunLine::Start, text(390) + QStringLiteral(" \"") + code + QStringLiteral("\":  ")
             + locale.toString(start.time(), QStringLiteral("HH:mm:ss")) + QStringLiteral(" (") + text(102)
             + QStringLiteral(") ") + locale.toString(start.date(), QLocale::ShortFormat) + QStringLiteral(" (")
             + text(163) + QStringLiteral(")."));
    SolverResultHeader &rh = out.Result.Header;
    rh.StatusText = blankStatusText();
    rh.Completed = 0;
    if (!isSafeTaskCode(code)) {
        fail(out, TaskOutcomeKind::NotRead, head(code) + text(1208) + QLatin1Char('.'));
        return out;
    }
    const QString inputName = QStringLiteral("ye_") + code + QStringLiteral("_in.dat");
    // The file as it is spelt in the folder, whatever the case of its letters.
    const QString solvingDir = programPath(m_s.ProgramDir, QStringLiteral("Solving"));
    const QString foundName = findFileNoCase(solvingDir, inputName);
    const QString inputPath = solvingDir + QLatin1Char('/') + (foundName.isEmpty() ? inputName : foundName);
    const std::optional<QByteArray> data = readWholeFile(inputPath);
    if (!data) {
        fail(out, TaskOutcomeKind::NotRead,
             head(code) + text(1204) + QStringLiteral(" \"") + inputName + QStringLiteral("\"."));
        return out;
    }

    // The result keeps the task's shape where the counts can be trusted: those of
    // an input that was read whole (within a bound that keeps the zero plans
    // small), or, for a damaged one, counts in their ranges.
    auto shape = [&out](int N, int h) {
        out.TypeCount = N;
        out.VariantCount = h;
        out.Result.OptimizationCycles = QList<qint32>(h, 0);
        out.Result.VariantPlans = QList<QList<PlanItem>>(h, QList<PlanItem>(N));
    };
    SolverInputHeader header;
    const bool headerRead = decodeSolverInputHeader(*data, header);
    // The variant count the end line names: the header's, when there is one.
    const int shownVariants = headerRead ? header.VariantCount : 0;
    if (headerRead && header.TypeCount >= 1 && header.TypeCount <= 1000 && header.VariantCount >= 1
        && header.VariantCount <= 16)
        shape(header.TypeCount, header.VariantCount);
    SolverInputFile in;
    QString decodeError;
    const bool decoded = decodeSolverInput(*data, in, &decodeError);
    if (decoded && in.Header.TypeCount >= 1 && in.Header.VariantCount >= 1
        && qint64(in.Header.TypeCount) * in.Header.VariantCount <= kResultShapeItemBound)
        shape(in.Header.TypeCount, in.Header.VariantCount);
    if (!decoded) {
        fail(out, TaskOutcomeKind::ValidationFailed,
             head(code) + text(1205) + QStringLiteral(" \"") + inputName + QStringLiteral("\" (") + decodeError
                 + QStringLiteral(")."));
    } else {
        const QString message = validateSolverInput(in, m_s.Scheme, m_texts);
        if (!message.isEmpty())
            fail(out, TaskOutcomeKind::ValidationFailed, head(code) + message);
        else
            solveVariants(code, in, out);
    }

    // The result file, also for a task that failed.
    const QDateTime end = now();
    const double ole = toOleDate(end);
    rh.SystemInfo1 = m_s.SystemInfoLines.value(0);
    rh.SystemInfo2 = m_s.SystemInfoLines.value(1);
    rh.SystemInfo3 = m_s.SystemInfoLines.value(2);
    rh.ElapsedTime = elapsedText(start, end);
    rh.CheckSparseness = m_s.Scheme.CheckSparseness;
    rh.IterationLimit = m_s.Scheme.IterationLimit;
    rh.EndDate = std::floor(ole);
    rh.EndTime = ole - std::floor(ole);
    rh.RelaxationCoefficient = m_s.Scheme.RelaxationCoefficient;
    rh.StopCriterion = m_s.Scheme.StopCriterion;
    const QString outputName = QStringLiteral("ye_") + code + QStringLiteral("_out.dat");
    const QString error = saveFileAtomically(programPath(m_s.ProgramDir, QStringLiteral("Solving/") + outputName),
                                             encodeSolverResult(out.Result, out.TypeCount, out.VariantCount));
    if (!error.isEmpty()) {
        out.ResultError = error;
        const QString message = head(code) + text(1206) + QStringLiteral(" \"") + outputName + QStringLiteral("\" (")
            + error + QStringLiteral(").");
        if (out.Message.isEmpty())
            out.Message = message;
        show(RunLine::Error, message);
        return out;
    }
    out.ResultWritten = true;
    show(RunLine::Stage6, QStringLiteral("6. ") + text(202) + QStringLiteral(" \"") + code + QStringLiteral("\", ")
             + text(855) + QLatin1Char(' ') + num(shownVariants) + QLatin1Char(' ') + text(220) + QLatin1Char('.'));
    show(RunLine::End, text(175) + QStringLiteral(" \"") + code + QStringLiteral("\" - ") + rh.ElapsedTime
             + QLatin1Char('.'));
    return out;
}

void Run::solveVariants(const QString &code, const SolverInputFile &in, TaskOutcome &out)
{
    const SolverTaskModel t = makeTaskModel(in);
    const int h = t.H;
    show(RunLine::Stage1, QStringLiteral("1. ") + text(203) + QStringLiteral(" - ") + num(h) + QLatin1Char('.'));
    const QString sourceName = m_texts.sourceShortName(in.Header.LocalizationMode);
    VariantModel vm;
    IterationBuffers buffers;
    for (int v = 0; v < h; ++v) {
        const int shownV = v + 1;
        show(RunLine::Stage2, QString());
        show(RunLine::Stage3, QString());
        show(RunLine::Stage5, QString());
        const bool fits = prepareVariant(t, v, vm);
        show(RunLine::Stage2, QStringLiteral("2. ") + text(204) + QLatin1Char(' ') + num(shownV) + text(154)
                                  + QLatin1Char(' ') + num(vm.S) + QLatin1Char('.'));
        if (!fits) {
            fail(out, TaskOutcomeKind::SolverStopped,
                 variantHead(code, 20, shownV) + text(1207) + QLatin1Char(' ') + num(vm.Size) + QStringLiteral(" (>")
                     + num(kDecisionBound) + QLatin1Char(' ') + text(182) + QStringLiteral(")."));
            return;
        }
        BuildStateGraph(t, vm);
        show(RunLine::Stage3, QStringLiteral("3. ") + text(205) + QLatin1Char(' ') + num(shownV) + text(152) + QLatin1Char('.'));
        const IterationResult r = RelativeValueIteration(vm, m_s.Scheme, &buffers);
        if (r.Status != IterationSolved) {
            QString reason;
            switch (r.Status) {
            case IterationRootWithoutAction:
                reason = text(731) + QLatin1Char('.');
                break;
            case IterationStateWithoutAction:
                reason = text(732) + QLatin1Char('.');
                break;
            case IterationLimitReached:
                reason = text(714) + QLatin1Char('.');
                break;
            default:
                if (t.ModelState == 2)
                    reason = text(735) + QLatin1Char(' ') + sourceName + QLatin1Char(' ') + text(247) + QLatin1Char('.');
                else if (in.Header.PaybackVariant == 2)
                    reason = text(715) + QLatin1Char('.');
                else
                    reason = text(734) + QLatin1Char(' ') + sourceName + QLatin1Char('.');
                break;
            }
            fail(out, TaskOutcomeKind::SolverStopped, variantHead(code, 20, shownV) + reason);
            return;
        }
        out.Result.OptimizationCycles[v] = r.Sweeps;
        QString line = QStringLiteral("4. ") + text(207) + QLatin1Char(' ') + num(shownV) + text(152) + QStringLiteral(". ")
            + text(591) + QStringLiteral("! ") + text(952) + QStringLiteral(" - ") + num(r.Sweeps) + QStringLiteral(". ")
            + text(in.Header.Objective == 1 ? 334 : 335) + QLatin1Char(' ') + sourceName + QLatin1Char(' ') + num(t.N)
            + text(902) + QStringLiteral(" - ") + m_texts.fixed(r.G, 2) + QLatin1Char(' ') + m_texts.shortText(12);
        if (in.Header.Objective != 1)
            line += QLatin1Char('/') + text(172) + QLatin1Char('.');
        show(RunLine::Stage4, line);
        QList<PlanItem> items;
        qint32 policyMet = 0;
        const bool planned = ExtractPlan(t, vm, r, items, &policyMet);
        for (int k = 0; k < items.size() && k < out.Result.VariantPlans[v].size(); ++k)
            out.Result.VariantPlans[v][k] = items[k];
        if (!planned) {
            fail(out, TaskOutcomeKind::SolverStopped,
                 variantHead(code, 19, shownV) + text(733) + QLatin1Char(' ') + num(policyMet) + QLatin1Char('.'));
            return;
        }
        show(RunLine::Stage5, QStringLiteral("5. ") + text(206) + QLatin1Char(' ') + num(shownV) + text(152) + QLatin1Char('.'));
    }
    out.Result.Header.Completed = 1;
    out.Kind = TaskOutcomeKind::Solved;
}

} // namespace

QStringList batchInputFiles(const QString &programDir)
{
    QStringList names = findFiles(programPath(programDir, QStringLiteral("Solving")), QStringLiteral("ye_??????_in.dat"));
    // By name regardless of the case of the letters, as the folder lists them.
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

QString taskCodeFromInputName(const QString &fileName)
{
    QString code = fileName.mid(3);
    code.remove(6, 7);
    return code;
}

QString elapsedText(const QDateTime &start, const QDateTime &end)
{
    qint64 s = start.isValid() && end.isValid() ? start.secsTo(end) : 0;
    if (s < 0)
        s = 0;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600)
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QList<TaskOutcome> runOptimization(const OptimizationRunSettings &settings, OptimizationRunObserver *observer)
{
    QList<TaskOutcome> outcomes;
    if (observer) {
        observer->runStarted();
        for (RunLine l : {RunLine::Stage1, RunLine::Stage2, RunLine::Stage3, RunLine::Stage4, RunLine::Stage5,
                          RunLine::Stage6, RunLine::Error, RunLine::End})
            observer->showLine(l, QString());
    }
    Run run(settings, observer);
    if (settings.BatchMode) {
        for (const QString &name : settings.RunFileNames)
            outcomes << run.task(taskCodeFromInputName(name));
    } else {
        outcomes << run.task(settings.RunTaskCode);
    }
    if (observer)
        observer->runFinished();
    return outcomes;
}
