/*
 * Prepares and writes a task. WriteTaskFiles first copies the database and supplement, zeroes tiny
 * shown values of the selected records in the copy, and fills derived fields with
 * completeTaskForSaving. It then builds the solver input from that copy, encodes both files, and
 * decodes them back before writing them together and updating the task protocol. buildSolverInput
 * checks the task against the database before it converts amounts to whole tacts and scales money
 * values, and it picks one of three solver bodies from the sale options. Record numbers are
 * 1-based throughout.
 */
#include "task/tasksaving.h"

#include "frame/fileio.h"
#include "frame/oledate.h"
#include "frame/taskprotocol.h"
#include "task/taskmoney.h"

#include <QDateTime>

double zeroBelowTolerance(double value)
{
    // Any value below kWizardTolerance, negative values included, becomes exactly 0; values at or
    // above it are returned unchanged.
    return value < kWizardTolerance ? 0.0 : value;
}

static void zero(double &v)
{
    v = zeroBelowTolerance(v);
}

static int shownParameterCount(qint32 kind)
{
    // The number of distribution parameters shown for a kind; a kind outside 1..5 shows none, so
    // its parameters are left alone.
    switch (kind) {
    case 1:
        return 1;
    case 2:
    case 3:
    case 4:
        return 2;
    case 5:
        return kDistributionParameters;
    default:
        return 0;
    }
}

void zeroShownRecordValues(qint32 taskType, DbsiDatabase &db, DbsiSupplement *sup, qsizetype row)
{
    // row is 0-based, and a negative row is ignored. Each list is bounds-checked separately, so a
    // record missing from one list is still zeroed in the others.
    if (row < 0)
        return;
    switch (taskType) {
    // Types 2 and 5 zero the cost and the shown distribution parameters; only type 2 also zeroes
    // the income.
    case 2:
    case 5:
        if (row < db.Records.size()) {
            zero(db.Records[row].Cost);
            if (taskType == 2)
                zero(db.Records[row].Income);
        }
        if (row < db.Distributions.size()) {
            DbsiDistribution &d = db.Distributions[row];
            for (int i = 0; i < shownParameterCount(d.Kind); ++i)
                zero(d.Parameters[size_t(i)]);
        }
        break;
    case 3:
        if (row < db.PurchaseVariants.size())
            for (PurchaseVariant &p : db.PurchaseVariants[row])
                zero(p.UnitCost);
        if (row < db.SaleVariants.size())
            for (SaleVariant &s : db.SaleVariants[row]) {
                zero(s.RetailPrice);
                zero(s.RequestIntensity);
            }
        break;
    case 4:
        if (row < db.RevenueVariants.size())
            for (RevenueVariant &r : db.RevenueVariants[row])
                zero(r.SalePrice);
        // Type 4 sale-time tables live in the supplement, which may be absent.
        if (sup && row < sup->SaleTimePoints.size())
            for (QList<TablePoint> &points : sup->SaleTimePoints[row])
                for (TablePoint &p : points) {
                    zero(p.Argument);
                    zero(p.Value);
                }
        break;
    case 7:
        if (row < db.TablePoints.size())
            for (TablePoint &p : db.TablePoints[row]) {
                zero(p.Argument);
                zero(p.Value);
            }
        break;
    default:
        break;
    }
}

static QList<qint32> selectedRecordNumbers(const TaskFile &task)
{
    QList<qint32> numbers;
    if (taskUsesSelectionsEx(task.Header.TaskType))
        for (const TypeSelectionEx &s : task.TypeSelectionsEx)
            numbers << s.RecordNo;
    else
        for (const TypeSelection &s : task.TypeSelections)
            numbers << s.RecordNo;
    return numbers;
}

void zeroShownSelectionValues(const TaskFile &task, DbsiDatabase &db, DbsiSupplement *sup)
{
    // Record numbers are 1-based, hence the minus one; record number 0 gives row -1, which
    // zeroShownRecordValues ignores.
    for (qint32 recordNo : selectedRecordNumbers(task))
        zeroShownRecordValues(task.Header.TaskType, db, sup, qsizetype(recordNo) - 1);
}

void completeTaskForSaving(TaskFile &task, qint32 workingTaskType, const QString &workingSupplementCode,
                           const DbsiDatabase &db)
{
    TaskHeader &h = task.Header;
    h.TaskType = workingTaskType;
    // Only type 4 keeps a supplement code; every other type is saved with an empty one.
    h.SupplementCode = workingTaskType == 4 ? workingSupplementCode : QString();
    // Payback-period incomes are computed only for exploitation variants 1 and 2; for other
    // variants the list is left as it is.
    if (h.ExploitationVariant != 1 && h.ExploitationVariant != 2)
        return;
    // Variant 1 integrates up to the top of the payback range; variant 2 integrates up to the
    // fixed payback.
    const double period = h.ExploitationVariant == 1 ? h.PaybackRangeMax : h.PaybackFixed;
    // One income per entry of TypeSelections, in the same order; a record without rows in both
    // lists gets 0.
    task.PaybackPeriodIncomes.resize(task.TypeSelections.size());
    for (qsizetype k = 0; k < task.TypeSelections.size(); ++k) {
        const qsizetype row = qsizetype(task.TypeSelections[k].RecordNo) - 1;
        double income = 0;
        if (row >= 0 && row < db.Records.size() && row < db.TablePoints.size()) {
            QList<PaybackTablePoint> points;
            for (const TablePoint &p : db.TablePoints[row])
                points << PaybackTablePoint{p.Argument, p.Value};
            income = paybackPeriodIncome(h.ExploitationVariant, points, db.Records[row].Income, period);
        }
        task.PaybackPeriodIncomes[k] = income;
    }
}

namespace {

// The task disagrees with its database; part names what is at fault.
Failure disagreement(const ShellTables &shell, const QString &part)
{
    // The refusal text, three exclamation marks and a new line come before the part.
    return fail(shell.text(kTextTaskDisagreesWithDbsi) + QStringLiteral(" !!!\n") + part);
}

// A money value of the model times the scale factor, the product taken in
// extended precision and then stored.
double scaled(long double value, double scaleFactor)
{
    // The product is formed in long double and rounded once to double.
    return double(value * (long double)scaleFactor);
}

// Counts amounts in whole tacts; the first amount that does not fit 32 bits
// is kept as the refusal.
struct Units {
    // The header and shell are held by reference, so the caller's objects must outlive this.
    // refusal starts ok and keeps the first amount whose tact count does not fit in 32 bits.
    const TaskHeader &h;
    const ShellTables &shell;
    Status refusal;
    qint32 operator()(double amount, const QString &what)
    {
        qint32 units = 0;
        // An amount that does not fit yields 0 units; later failures do not replace the first
        // refusal, so callers check refusal only after all amounts.
        if (!roundToUnitsFits(h.RoundingMode, h.Tact, amount, &units) && refusal.ok())
            refusal = fail(shell.text(kTextTactCountTooLarge) + QStringLiteral(".\n") + what);
        return units;
    }
};

} // namespace

Result<SolverInputFile> buildSolverInput(const TaskFile &task, const DbsiDatabase &db, const DbsiSupplement *sup,
                                         const QString &shellFileName, const ShellTables &shell)
{
    const TaskHeader &h = task.Header;
    const qint32 type = h.TaskType;
    // The type and counts are checked before any list is indexed by them.
    if (type < 1 || type > 7)
        return disagreement(shell, QStringLiteral("task type %1").arg(type));
    if (h.VariantCount < 1 || h.VariantCount > kMaxTaskVariantCount || h.TypeCount < 1
        || h.TypeCount > kMaxTaskTypeCount)
        return disagreement(shell, QStringLiteral("%1 types, %2 variants").arg(h.TypeCount).arg(h.VariantCount));
    const qsizetype n = h.TypeCount, nv = h.VariantCount;
    const qsizetype selections = taskUsesSelectionsEx(type) ? task.TypeSelectionsEx.size() : task.TypeSelections.size();
    // Each list the solver input reads must have the length its count gives. Risk-limit types need
    // one variation limit per variant, and payback-income types need one income per type.
    if (task.InvestmentVariants.size() != nv || selections != n
        || (taskHasRiskLimits(type) && task.VariationLimits.size() != nv)
        || (taskHasPaybackIncomes(type) && task.PaybackPeriodIncomes.size() != n))
        return disagreement(shell, QStringLiteral("the lists do not match the counts"));
    // The database must belong to the same task type as the task.
    if (db.Header.TaskType != type)
        return disagreement(shell, QStringLiteral("database of task type %1").arg(db.Header.TaskType));
    // Every selection must name a record the database holds with its sub-lists.
    const QList<qint32> recordNos = selectedRecordNumbers(task);
    for (qsizetype k = 0; k < n; ++k) {
        // Each type reads different database lists, so the presence test covers exactly the lists
        // the code below indexes for that type.
        const qsizetype row = qsizetype(recordNos[k]) - 1;
        bool present = false;
        switch (type) {
        case 1:
        case 6:
            present = row >= 0 && row < db.Records.size();
            break;
        case 2:
        case 5:
            present = row >= 0 && row < db.Records.size() && row < db.Distributions.size();
            break;
        case 7:
            present = row >= 0 && row < db.Records.size();
            break;
        case 3:
            present = row >= 0 && row < db.Type3Records.size() && row < db.PurchaseVariants.size()
                   && row < db.SaleVariants.size();
            break;
        case 4:
            // The sale-time tables come from the chosen supplement.
            present = row >= 0 && row < db.Type4Records.size() && row < db.RevenueVariants.size() && sup
                   && row < sup->SaleTimePoints.size();
            break;
        }
        if (!present)
            return disagreement(shell, QStringLiteral("type %1 names record %2").arg(k + 1).arg(recordNos[k]));
    }

    SolverInputFile f;
    SolverInputHeader &s = f.Header;
    s.LocalizationMode = h.LocalizationMode;
    s.TypeCount = h.TypeCount;
    s.VariantCount = h.VariantCount;
    s.CreditRate = h.CreditRate;
    s.RoundingMode = h.RoundingMode;
    // The solver gets the money unit already scaled: a tact of 10 with a scale factor of 1000
    // gives 10000.
    s.MoneyUnit = scaled(h.Tact, h.ScaleFactor);
    s.Objective = h.Objective;
    s.VariableYield = h.VariableYield;
    s.ExploitationVariant = h.ExploitationVariant;
    s.SaleMode = h.SaleMode;
    s.SaleTermAccounting = h.SaleTermAccounting;
    s.UnitsPerRequest = h.UnitsPerRequest;
    s.PaybackVariant = h.PaybackVariant;
    s.SaleTerm = h.SaleTerm;
    s.MarkdownSale = h.MarkdownSale;
    s.MaxUnsoldProbability = h.MaxUnsoldProbability;
    f.ShellFileName = shellFileName;

    // All counts are built even after a refusal; the refusal is checked once after the payback
    // targets.
    Units units{h, shell, {}};
    for (qsizetype v = 0; v < nv; ++v) {
        const InvestmentVariant &iv = task.InvestmentVariants[v];
        f.OwnFundsUnits << units(iv.OwnFunds, QStringLiteral("variant %1, own funds").arg(v + 1));
        f.CreditUnits << units(iv.Credit, QStringLiteral("variant %1, credit").arg(v + 1));
    }
    // Of the payback coefficient and the payback term, one sweeps over the variants and the other
    // stays at PaybackFixed, as paybackCoefficientVaries decides.
    if (hasPaybackArrays(s)) {
        const QList<double> swept = paybackSweep(h, int(nv));
        const bool coefficientVaries = paybackCoefficientVaries(h);
        for (qsizetype v = 0; v < nv; ++v) {
            const InvestmentVariant &iv = task.InvestmentVariants[v];
            const long double money = (long double)iv.OwnFunds + (long double)iv.Credit;
            const double coefficient = coefficientVaries ? swept[v] : h.PaybackFixed;
            f.PaybackCoefficient << coefficient;
            // The target is own funds plus credit, times the coefficient, in tacts: own funds 100,
            // credit 50 and coefficient 2 give 300, which is 30 units with a tact of 10 under
            // rounding mode 0.
            f.PaybackTargetUnits << units(double(money * (long double)coefficient),
                                          QStringLiteral("variant %1, payback target").arg(v + 1));
            f.PaybackTerm << (coefficientVaries ? h.PaybackFixed : swept[v]);
        }
    }
    if (!units.refusal)
        return units.refusal.failure();

    // The body the solver will read (chosen by SaleMode and UnitsPerRequest)
    // must be the one of the task type.
    const SolverBodyKind kind = solverBodyKind(s);
    // Type 3 must yield the piece-sale body, type 4 the lot-sale body, and every other type the
    // simple body.
    const SolverBodyKind expected = type == 3 ? SolverBodyKind::PieceSale
                                  : type == 4 ? SolverBodyKind::LotSale
                                              : SolverBodyKind::Simple;
    if (kind != expected)
        return disagreement(shell, QStringLiteral("sale options of task type %1").arg(type));

    // Database money values are multiplied by the scale factor; counts, lots, intensities and
    // table points are not.
    const double sf = h.ScaleFactor;
    if (kind == SolverBodyKind::PieceSale) {
        for (qsizetype k = 0; k < n; ++k) {
            const TypeSelectionEx &sel = task.TypeSelectionsEx[k];
            const qsizetype row = sel.RecordNo - 1;
            const QList<PurchaseVariant> &steps = db.PurchaseVariants[row];
            const QList<SaleVariant> &sales = db.SaleVariants[row];
            // The step and sale counts are the lengths of the lists written right after them.
            f.PieceSaleTypes << SolverPieceSaleType{sel.InitialCount,  sel.RequestedCount,      sel.MinCount,
                                                    sel.MaxCount,      qint32(steps.size()),   qint32(sales.size()),
                                                    sel.Markdown};
            QList<SolverPurchaseVariant> purchase;
            for (const PurchaseVariant &p : steps)
                purchase << SolverPurchaseVariant{p.MinLot, p.MaxLot, scaled(p.UnitCost, sf)};
            f.PurchaseVariants << purchase;
            QList<SolverSaleVariant> sale;
            for (const SaleVariant &sv : sales)
                sale << SolverSaleVariant{scaled(sv.RetailPrice, sf), sv.RequestIntensity, 0};
            f.SaleVariants << sale;
        }
    } else if (kind == SolverBodyKind::LotSale) {
        for (qsizetype k = 0; k < n; ++k) {
            const TypeSelectionEx &sel = task.TypeSelectionsEx[k];
            const qsizetype row = sel.RecordNo - 1;
            const DbsiType4Record &rec = db.Type4Records[row];
            const QList<RevenueVariant> &variants = db.RevenueVariants[row];
            f.LotSaleTypes << SolverLotSaleType{sel.InitialCount,
                                                sel.MinCount,
                                                sel.MaxCount,
                                                scaled(rec.Cost, sf),
                                                scaled(rec.OwnershipIncome, sf),
                                                qint32(variants.size()),
                                                sel.Markdown};
            QList<SolverSaleVariant> revenue;
            QList<QList<SolverTablePoint>> typePoints;
            for (qsizetype j = 0; j < variants.size(); ++j) {
                // The points as the chosen supplement holds them; the count
                // written is the number of points written.
                QList<SolverTablePoint> points;
                // A missing supplement, or a missing table for this variant, gives a variant with
                // no points and a count of 0.
                if (sup && row < sup->SaleTimePoints.size() && j < sup->SaleTimePoints[row].size())
                    for (const TablePoint &p : sup->SaleTimePoints[row][j])
                        points << SolverTablePoint{p.Argument, p.Value};
                revenue << SolverSaleVariant{scaled(variants[j].SalePrice, sf), 0, qint32(points.size())};
                typePoints << points;
            }
            f.RevenueVariants << revenue;
            f.SaleTimePoints << typePoints;
        }
    } else {
        // Types without risk limits get kNoVariationLimit for each variant.
        for (qsizetype v = 0; v < nv; ++v)
            f.VariationLimits << (taskHasRiskLimits(type) ? task.VariationLimits[v] : kNoVariationLimit);
        for (qsizetype k = 0; k < n; ++k) {
            const TypeSelection &sel = task.TypeSelections[k];
            const qsizetype row = sel.RecordNo - 1;
            const DbsiRecord &rec = db.Records[row];
            long double income = rec.Income;
            // Type 2 income is the income per time unit times the sale term, plus the distribution
            // mean: income 3, sale term 4 and mean 5 give 17 before scaling.
            if (type == 2)
                income = (long double)rec.Income * (long double)h.SaleTerm + (long double)db.Distributions[row].Mean;
            else if (type == 5)
                income = db.Distributions[row].Mean;
            f.SimpleTypes << SolverSimpleType{sel.MinCount, sel.MaxCount, scaled(income, sf), scaled(rec.Cost, sf)};
            // Types without risk limits write a coefficient of 0 for each type.
            f.TypeVariationCoefficients << (taskHasRiskLimits(type) ? db.Distributions[row].VariationCoefficient : 0.0);
        }
        // Payback-period incomes are written only when the solver header calls for them, and they
        // are scaled like the other money values.
        if (hasPaybackPeriodIncomes(s)) {
            if (task.PaybackPeriodIncomes.size() != n)
                return disagreement(shell, QStringLiteral("payback-period incomes missing"));
            for (double income : task.PaybackPeriodIncomes)
                f.PaybackPeriodIncomes << scaled(income, sf);
        }
    }
    return f;
}

void recordSavedTask(QList<TaskProtocolRecord> &protocol, const TaskHeader &header, qint32 wizardMode,
                     double createdTime, double editedTime)
{
    // Wizard modes 1 and 2 append a new protocol record. Other modes update the name and edit time
    // of each record that has the task's code, keeping its creation time and status.
    if (wizardMode == 1 || wizardMode == 2) {
        TaskProtocolRecord r;
        r.Code = header.TaskCode;
        r.Name = header.TaskName;
        r.Status = TaskEntered;
        r.CreatedTime = createdTime;
        r.EditedTime = editedTime;
        protocol << r;
        return;
    }
    for (TaskProtocolRecord &r : protocol)
        if (r.Code == header.TaskCode) {
            r.Name = header.TaskName;
            r.EditedTime = editedTime;
        }
}

Result<TaskSaved> WriteTaskFiles(TaskFile &task, qint32 workingTaskType, const QString &workingSupplementCode,
                                 const DbsiDatabase &db, const DbsiSupplement *sup, const TaskSaveContext &context,
                                 QList<TaskProtocolRecord> &protocol, const ShellTables &shell)
{
    const QString code = task.Header.TaskCode;
    // The code must pass isSafeTaskCode before it is used to build the file paths below.
    if (!isSafeTaskCode(code))
        return disagreement(shell, QStringLiteral("task code \"%1\"").arg(code));
    // Every selected record was on a page before the save, so its shown
    // values below the tolerance are 0 in the wizard's copy; the save makes
    // sure of it on its own copy.
    task.Header.TaskType = workingTaskType;
    // The type is set first because zeroShownSelectionValues chooses fields by
    // task.Header.TaskType. The copies leave the caller's database and supplement unchanged.
    DbsiDatabase shown = db;
    DbsiSupplement shownSupplement = sup ? *sup : DbsiSupplement{};
    zeroShownSelectionValues(task, shown, sup ? &shownSupplement : nullptr);
    completeTaskForSaving(task, workingTaskType, workingSupplementCode, shown);
    // Types without risk limits are saved with one kNoVariationLimit per variant.
    if (!taskHasRiskLimits(task.Header.TaskType))
        task.VariationLimits = QList<double>(qMax(task.Header.VariantCount, 0), kNoVariationLimit);

    const auto input = buildSolverInput(task, shown, sup ? &shownSupplement : nullptr, context.ShellFileName, shell);
    if (!input)
        return input.failure();
    const QByteArray taskBytes = encodeTaskFile(task);
    // The encoded length must equal the size that the type and counts give.
    if (taskBytes.size() != taskFileSize(task.Header.TaskType, task.Header.VariantCount, task.Header.TypeCount))
        return disagreement(shell, QStringLiteral("the lists do not match the counts"));

    // Nothing is written that its reader would refuse (a value no number, or out of its range).
    const QByteArray inputBytes = encodeSolverInput(*input);
    // Both files are decoded back before anything is written; when both decodes fail, the task
    // file's message is shown.
    const auto taskBack = decodeTaskFile(taskBytes);
    const auto inputBack = decodeSolverInput(inputBytes);
    if (!taskBack || !inputBack)
        return fail(shell.text(kTextTaskFilesNotSaved) + QStringLiteral(" !!!\n")
                    + (taskBack ? inputBack.message() : taskBack.message()));
    // Both files are handed to saveFilesTogether in a single call.
    const Status written = saveFilesTogether({PendingFile{taskFilePath(context.ProgramDir, code), taskBytes},
                                              PendingFile{taskSolverInputPath(context.ProgramDir, code), inputBytes}});
    if (!written)
        return fail(shell.text(kTextTaskFilesNotSaved) + QStringLiteral(" !!!\n") + written.message());

    // The protocol changes only after the files are written; the protocol save's outcome is
    // returned inside TaskSaved rather than as a failure.
    const double created = toOleDate(QDateTime::currentDateTime());
    const double edited = toOleDate(QDateTime::currentDateTime());
    recordSavedTask(protocol, task.Header, context.WizardMode, created, edited);
    return TaskSaved{saveTaskProtocolFile(context.ProgramDir, protocol, shell)};
}

QString taskFileRefusedMessage(const ShellTables &shell, const QString &filePath, const QString &reason)
{
    // The damaged-file text, three exclamation marks and a new line come before the path and the
    // reason.
    return shell.text(kTextTaskFileDamaged) + QStringLiteral(" !!!\n") + filePath + QStringLiteral(": ") + reason;
}
