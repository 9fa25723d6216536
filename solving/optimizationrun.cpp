#include "solving/optimizationrun.h"

#include "frame/fileio.h"
#include "frame/oledate.h"
#include "frame/paths.h"
#include "frame/protocolfile.h"
#include "frame/workerpool.h"
#include "kit/numtext.h"
#include "solving/solvervalidation.h"
#include "solving/stategraph.h"
#include "solving/statesplit.h"
#include "solving/valueiteration.h"
#include "task/solverinputfile.h"

#include <QLocale>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// The most zero plan items a refused task's result keeps (16 variants of
// 65536 types, about 12 MB).
constexpr qint64 kResultShapeItemBound = 16 * 65536;

struct VariantSolution;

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
    bool cancelled() const { return m_s.Cancel && m_s.Cancel->load(); }
    bool solveVariants(const QString &code, const SolverInputFile &in, TaskOutcome &out);
    void showStep(const SolverTaskModel &t, const SolverInputFile &in, int v, int step, const VariantSolution &sol);
    bool applyVariant(const QString &code, const SolverTaskModel &t, const SolverInputFile &in, int v,
                      const VariantSolution &sol, TaskOutcome &out);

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
    const Result<QByteArray> data = readWholeFile(inputPath);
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
    const auto header = decodeSolverInputHeader(*data);
    // The variant count the end line names: the header's, when there is one.
    const int shownVariants = header ? header->VariantCount : 0;
    if (header && header->TypeCount >= 1 && header->TypeCount <= 1000 && header->VariantCount >= 1
        && header->VariantCount <= 16)
        shape(header->TypeCount, header->VariantCount);
    const auto decoded = decodeSolverInput(*data);
    if (decoded && decoded->Header.TypeCount >= 1 && decoded->Header.VariantCount >= 1
        && qint64(decoded->Header.TypeCount) * decoded->Header.VariantCount <= kResultShapeItemBound)
        shape(decoded->Header.TypeCount, decoded->Header.VariantCount);
    if (!decoded) {
        fail(out, TaskOutcomeKind::ValidationFailed,
             head(code) + text(1205) + QStringLiteral(" \"") + inputName + QStringLiteral("\" (") + decoded.message()
                 + QStringLiteral(")."));
    } else {
        const SolverInputFile &in = *decoded;
        if (const Status checked = checkSolverInput(in, m_s.Scheme, m_texts); !checked)
            fail(out, TaskOutcomeKind::ValidationFailed, head(code) + checked.message());
        else if (!solveVariants(code, in, out)) {
            out.Kind = TaskOutcomeKind::Cancelled;
            out.Message.clear();
            return out; // a cancelled task leaves no result
        }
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
    const Result<QByteArray> image = checkedSolverResultImage(out.Result, out.TypeCount, out.VariantCount);
    const Status saved = image ? saveFileAtomically(programPath(m_s.ProgramDir, QStringLiteral("Solving/") + outputName), *image)
                               : Status(image.failure());
    if (!saved) {
        const QString error = saved.message();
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

// What the solving of one variant found; filled step by step by whoever
// solves it, read by the run in variant order.
struct VariantSolution {
    enum Step { Started, Prepared, Built, Iterated, PlanWalked };
    bool Fits = true;
    qint32 States = 0;
    qint64 Size = 0;
    int Status = IterationSolved;
    qint32 Sweeps = 0;
    double G = 0;
    bool Planned = false;
    qint32 PolicyMet = 0;
    QList<PlanItem> Items;
    // The variant stopped the task at this step (the later steps did not run).
    bool stopped() const { return !Fits || Status != IterationSolved || !Planned; }
};

// Solves variant v on the caller's model and buffers (its stages shared out
// over the split when one is given), reporting each step as it is reached.
void solveVariant(const SolverTaskModel &t, int v, const SchemeParameters &scheme, VariantModel &vm,
                  IterationBuffers &buffers, StateSplit *split, VariantSolution &sol,
                  const std::function<void(int, int)> &report)
{
    report(v, VariantSolution::Started);
    sol.Fits = prepareVariant(t, v, vm);
    sol.States = vm.S;
    sol.Size = vm.Size;
    report(v, VariantSolution::Prepared);
    if (!sol.Fits)
        return;
    report(v, VariantSolution::Built);
    IterationResult r = RelativeValueIteration(t, vm, scheme, &buffers, split);
    sol.Status = r.Status;
    sol.Sweeps = r.Sweeps;
    sol.G = r.G;
    report(v, VariantSolution::Iterated);
    if (r.Status != IterationSolved)
        return;
    sol.Planned = ExtractPlan(t, vm, r, sol.Items, &sol.PolicyMet);
    report(v, VariantSolution::PlanWalked);
}

} // namespace

int optimizationThreadCount(int requested)
{
    return WorkerPool::threadsFor(requested);
}

VariantThreads variantThreads(const SolverTaskModel &t, int threads)
{
    VariantThreads plan;
    qint64 states = 0, widestStage = 0, largest = 0;
    for (int v = 0; v < t.H; ++v) {
        const VariantBounds b = variantBounds(t, v);
        if (b.StateCount > qint64(kPhaseStateBound) + 2)
            continue; // refused before it is built
        states += b.StateCount;
        widestStage = std::max(widestStage, (qint64(b.X) + 1) * (qint64(b.Y) + 1));
        largest = std::max(largest, b.StateCount);
    }
    const qint64 worth = std::max<qint64>(1, states / kStatesWorthAThread);
    const int useful = int(std::min<qint64>(std::max(1, threads), worth));
    if (useful <= 1 || largest == 0)
        return plan;
    // The memory of a worker's model and buffers: per state two values and
    // the policy (20 bytes), and the offers, at most every count of every
    // type with every sale variant (the decisions are worked out as the
    // sweep goes, not stored).
    qint64 offers = 0;
    for (int k = 0; k < t.N && offers < kDecisionBound; ++k) {
        const qint64 counts = std::max<qint64>(1, qint64(t.MaxCountRead[size_t(k)]) - t.MinCount[size_t(k)] + 1);
        const qint64 variants = t.Stochastic ? std::max<qint64>(1, qint64(t.IncomeTypes[size_t(k)].Variants.size())) : 1;
        offers += counts * variants;
    }
    const qint64 modelBytes = largest * 20 + std::min(offers, kDecisionBound) * qint64(sizeof(Offer));
    const qint64 fit = std::max<qint64>(1, kSideBySideModelBytes / modelBytes);
    plan.Workers = int(std::min<qint64>({qint64(useful), qint64(t.H), fit}));
    if (widestStage >= kStagesWorthSplitting)
        plan.SplitMembers = std::max(1, useful / plan.Workers);
    return plan;
}

namespace {

// The progress line of a step reached by a variant.
void Run::showStep(const SolverTaskModel &t, const SolverInputFile &in, int v, int step, const VariantSolution &sol)
{
    const int shownV = v + 1;
    switch (step) {
    case VariantSolution::Started:
        show(RunLine::Stage2, QString());
        show(RunLine::Stage3, QString());
        show(RunLine::Stage5, QString());
        break;
    case VariantSolution::Prepared:
        show(RunLine::Stage2, QStringLiteral("2. ") + text(204) + QLatin1Char(' ') + num(shownV) + text(154)
                                  + QLatin1Char(' ') + num(sol.States) + QLatin1Char('.'));
        break;
    case VariantSolution::Built:
        show(RunLine::Stage3, QStringLiteral("3. ") + text(205) + QLatin1Char(' ') + num(shownV) + text(152) + QLatin1Char('.'));
        break;
    case VariantSolution::Iterated:
        if (sol.Status == IterationSolved) {
            const QString sourceName = m_texts.sourceShortName(in.Header.LocalizationMode);
            QString line = QStringLiteral("4. ") + text(207) + QLatin1Char(' ') + num(shownV) + text(152) + QStringLiteral(". ")
                + text(591) + QStringLiteral("! ") + text(952) + QStringLiteral(" - ") + num(sol.Sweeps) + QStringLiteral(". ")
                + text(in.Header.Objective == 1 ? 334 : 335) + QLatin1Char(' ') + sourceName + QLatin1Char(' ') + num(t.N)
                + text(902) + QStringLiteral(" - ") + m_texts.fixed(sol.G, 2) + QLatin1Char(' ') + m_texts.shortText(12);
            if (in.Header.Objective != 1)
                line += QLatin1Char('/') + text(172) + QLatin1Char('.');
            show(RunLine::Stage4, line);
        }
        break;
    case VariantSolution::PlanWalked:
        if (sol.Planned)
            show(RunLine::Stage5, QStringLiteral("5. ") + text(206) + QLatin1Char(' ') + num(shownV) + text(152) + QLatin1Char('.'));
        break;
    }
}

// Takes variant v's solution into the task's result; false when it stopped
// the task (with the task's message).
bool Run::applyVariant(const QString &code, const SolverTaskModel &t, const SolverInputFile &in, int v,
                       const VariantSolution &sol, TaskOutcome &out)
{
    const int shownV = v + 1;
    if (!sol.Fits) {
        fail(out, TaskOutcomeKind::SolverStopped,
             variantHead(code, 20, shownV) + text(1207) + QLatin1Char(' ') + num(sol.Size) + QStringLiteral(" (>")
                 + num(kDecisionBound) + QLatin1Char(' ') + text(182) + QStringLiteral(")."));
        return false;
    }
    if (sol.Status != IterationSolved) {
        const QString sourceName = m_texts.sourceShortName(in.Header.LocalizationMode);
        QString reason;
        switch (sol.Status) {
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
        return false;
    }
    out.Result.OptimizationCycles[v] = sol.Sweeps;
    for (int k = 0; k < sol.Items.size() && k < out.Result.VariantPlans[v].size(); ++k)
        out.Result.VariantPlans[v][k] = sol.Items[k];
    if (!sol.Planned) {
        fail(out, TaskOutcomeKind::SolverStopped,
             variantHead(code, 19, shownV) + text(733) + QLatin1Char(' ') + num(sol.PolicyMet) + QLatin1Char('.'));
        return false;
    }
    return true;
}

// The variants are independent: each is solved on its own model, by one
// thread from start to end or, when its stages are wide, by a team of threads
// that share each stage's states; its numbers do not depend on how many
// threads share the work. Their solutions are taken in variant order, and the first
// variant that stops ends the task as it would when they are solved one after
// another; the progress lines are the same as well.
// Returns false when the run was cancelled before every variant was taken
// (a cancel takes no further variant into the result).
bool Run::solveVariants(const QString &code, const SolverInputFile &in, TaskOutcome &out)
{
    const SolverTaskModel t = makeTaskModel(in);
    const int h = t.H;
    show(RunLine::Stage1, QStringLiteral("1. ") + text(203) + QStringLiteral(" - ") + num(h) + QLatin1Char('.'));
    std::vector<VariantSolution> solutions(size_t(std::max(h, 0)));
    const VariantThreads plan = variantThreads(t, optimizationThreadCount(m_s.Threads));
    const int threads = plan.Workers;
    if (threads <= 1) {
        VariantModel vm;
        IterationBuffers buffers;
        std::unique_ptr<StateSplit> split;
        if (plan.SplitMembers > 1)
            split = std::make_unique<StateSplit>(plan.SplitMembers);
        for (int v = 0; v < h; ++v) {
            if (cancelled())
                return false;
            VariantSolution &sol = solutions[size_t(v)];
            solveVariant(t, v, m_s.Scheme, vm, buffers, split.get(), sol,
                         [&](int variant, int step) { showStep(t, in, variant, step, sol); });
            if (cancelled())
                return false;
            if (!applyVariant(code, t, in, v, sol, out))
                return true;
        }
        out.Result.Header.Completed = 1;
        out.Kind = TaskOutcomeKind::Solved;
        return true;
    }

    // The workers take the variants in order; the steps they reach come to
    // this thread through a queue, which alone shows lines and fills the result.
    struct Step {
        int v, step;
    };
    struct Queue {
        std::mutex mutex;
        std::condition_variable arrived;
        std::deque<Step> steps;
        void push(Step s)
        {
            std::lock_guard lock(mutex);
            steps.push_back(s);
            arrived.notify_one();
        }
        Step pop()
        {
            std::unique_lock lock(mutex);
            arrived.wait(lock, [this] { return !steps.empty(); });
            const Step s = steps.front();
            steps.pop_front();
            return s;
        }
    };
    const auto queue = std::make_unique<Queue>();
    std::atomic<int> next{0};
    std::atomic<int> firstStopped{h}; // no variant after a stopped one is of use
    auto work = [&] {
        VariantModel vm;
        IterationBuffers buffers;
        std::unique_ptr<StateSplit> split;
        if (plan.SplitMembers > 1)
            split = std::make_unique<StateSplit>(plan.SplitMembers);
        for (;;) {
            const int v = next.fetch_add(1);
            if (v >= h || v > firstStopped.load() || cancelled())
                break;
            VariantSolution &sol = solutions[size_t(v)];
            solveVariant(t, v, m_s.Scheme, vm, buffers, split.get(), sol,
                         [&](int variant, int step) { queue->push({variant, step}); });
            if (sol.stopped()) {
                int seen = firstStopped.load();
                while (v < seen && !firstStopped.compare_exchange_weak(seen, v)) {
                }
            }
            queue->push({v, -1}); // done
        }
        queue->push({-1, -1}); // this worker ends
    };
    const std::unique_ptr<WorkerPool::Batch> workers = WorkerPool::shared().start(threads, [&](int) { work(); });

    // The lines of a variant are shown once every variant before it was
    // taken: the lines come in the same order as from one thread.
    std::vector<char> done(size_t(h), 0);
    std::vector<std::vector<int>> pending(solutions.size());
    int taken = 0;         // variants taken into the result, in order
    bool stopped = false;  // a taken variant stopped the task
    auto advance = [&] {
        while (!stopped && taken < h && !cancelled()) {
            for (int step : pending[size_t(taken)])
                showStep(t, in, taken, step, solutions[size_t(taken)]);
            pending[size_t(taken)].clear();
            if (!done[size_t(taken)])
                break;
            stopped = !applyVariant(code, t, in, taken, solutions[size_t(taken)], out);
            ++taken;
        }
    };
    for (int running = threads; running > 0;) {
        const Step s = queue->pop();
        if (s.v < 0) {
            --running;
            continue;
        }
        if (stopped)
            continue; // the task ended: later variants show nothing more
        if (s.step >= 0)
            pending[size_t(s.v)].push_back(s.step);
        else
            done[size_t(s.v)] = 1;
        if (s.v == taken)
            advance();
    }
    workers->wait();
    if (stopped)
        return true;
    if (taken < h)
        return false; // cancelled
    out.Result.Header.Completed = 1;
    out.Kind = TaskOutcomeKind::Solved;
    return true;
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
        for (const QString &name : settings.RunFileNames) {
            if (settings.Cancel && settings.Cancel->load())
                break;
            outcomes << run.task(taskCodeFromInputName(name));
        }
    } else {
        outcomes << run.task(settings.RunTaskCode);
    }
    if (observer)
        observer->runFinished();
    return outcomes;
}
