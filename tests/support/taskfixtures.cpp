/*
 * Builds, for each task type 1 to 7, a task together with the database it draws on, and writes
 * both into a test folder through the program's own save path. The helpers derive the type-bound
 * header fields (income kind or objective, variable yield, sale mode) from the type number, so the
 * database header and the task header agree. makeTaskFixture adds each type's records,
 * distributions, variants and selections, with list lengths matching the counts declared beside
 * them. saveTaskFixture writes the database file and, for type 4, the supplement. It then hands
 * the fixture to WriteTaskFiles, which appends to the caller's protocol list; the model overload
 * wraps this with a copy-out, copy-back step.
 */
#include "tests/support/taskfixtures.h"

#include "dbsi/dbsinames.h"
#include "frame/taskprotocolmodel.h"
#include "task/tasksaving.h"
#include "tests/support/testfolder.h"

#include <cmath>

namespace {

// The database code reads "00<type>", for example "003" for type 3. taskHeader passes the same
// code to dbsiCipher together with the type and kind. IncomeKind is 1 for types 1 to 4 and 2 for
// types 5 to 7, the same split as the task's Objective.
DbsiHeader dbsiHeader(int type, int kind, int records)
{
    DbsiHeader h;
    h.LocalizationMode = 12;
    h.TaskType = type;
    h.DbsiKind = kind;
    h.Code = QStringLiteral("00%1").arg(type);
    h.Name = QStringLiteral("Fixture database %1").arg(type);
    h.IncomeKind = type <= 4 ? 1 : 2;
    h.VariableYield = (type >= 2 && type <= 5) ? 1 : 0;
    h.PaybackFactor = type == 7 ? 1 : 0;
    h.SaleMode = type == 2 ? 1 : (type == 3 || type == 4) ? 2 : 0;
    h.MoneyUnit = QStringLiteral("RUB");
    // Type 1 carries no time unit; every other type counts in months.
    h.TimeUnit = type == 1 ? QString() : QStringLiteral("month");
    h.RecordCount = records;
    // The minimum ratio of revenue (type 1, above 1) or income per time unit
    // (types 5 to 7, above 0) to the cost; every record of the fixtures passes it.
    h.ThresholdRatio = type == 1 ? 1.1 : type == 5 ? 0.01 : type == 6 ? 0.02 : type == 7 ? 0.03 : 0;
    h.CreationDate = QStringLiteral("14.12.2026");
    return h;
}

// Stock and table point count default to 0. Only type 1 passes a stock, and only type 7 passes
// point counts, which must equal the lengths of its TablePoints lists.
DbsiRecord record(const char *description, double cost, double income, qint32 stock = 0, qint32 points = 0)
{
    DbsiRecord r;
    r.Description = QString::fromLatin1(description);
    r.Cost = cost;
    r.Income = income;
    r.Stock = stock;
    r.TablePointCount = points;
    return r;
}

// Mean and variation coefficient are stored as given, not computed from the parameters, so callers
// pass values that agree with the kind. For kind 2, for example, 1100 and 110 come with mean 1100
// and coefficient 110 / 1100 = 0.1.
DbsiDistribution distribution(qint32 kind, double p0, double p1, double mean, double cv)
{
    DbsiDistribution d;
    d.Kind = kind;
    d.Parameters[0] = p0;
    d.Parameters[1] = p1;
    d.Mean = mean;
    d.VariationCoefficient = cv;
    return d;
}

// n becomes TypeCount and h VariantCount, which the caller must match with as many selections and
// investment variants. A -1 marks a field the type does not use: ExploitationVariant is set only
// for types 5 to 7 (3, 0, 1), SaleMode only for 2 to 4, UnitsPerRequest and PaybackVariant only
// for 3 and 4. DbsiCorrection is 0 only for a kind-1 database.
TaskHeader taskHeader(int type, int n, int h, int dbsiKind)
{
    TaskHeader t;
    t.LocalizationMode = 12;
    t.TaskCode = QStringLiteral("FIXT0%1").arg(type);
    t.TaskName = QStringLiteral("Fixture task %1").arg(type);
    t.TaskType = type;
    t.DbsiCipher = dbsiCipher(type, dbsiKind, QStringLiteral("00%1").arg(type));
    t.TypeCount = n;
    t.VariantCount = h;
    t.CreditRate = 10;
    t.RoundingMode = 0;
    t.Tact = 100;
    t.ScaleFactor = 1;
    t.RevenueDistribution = 1;
    t.Objective = type <= 4 ? 1 : 2;
    t.VariableYield = (type >= 2 && type <= 5) ? 1 : 0;
    t.ExploitationVariant = type == 5 ? 3 : type == 6 ? 0 : type == 7 ? 1 : -1;
    t.SaleMode = type == 2 ? 1 : (type == 3 || type == 4) ? 2 : -1;
    t.SaleTermAccounting = -1;
    t.UnitsPerRequest = type == 3 ? 1 : type == 4 ? 2 : -1;
    t.PaybackVariant = (type == 3 || type == 4) ? 0 : -1;
    t.PhaseStateCount = 100;
    t.DbsiCorrection = dbsiKind == 1 ? 0 : -1;
    return t;
}

// Variation limits as the wizard generates them for thresholds cvMax..cvMin
// (one threshold) and the reductions 0.2, 0.6, 1.0.
QList<double> variationLimits(double cvMax)
{
    // Five entries, one per investment variant of types 2 and 5. For cvMax 0.2 the second entry is
    // 0.199999995, just below the threshold itself.
    return {kNoVariationLimit, cvMax - 5e-9, -0.2, -0.6, -1.0};
}

} // namespace

// Any type outside 1..6 builds the type-7 fixture, while WorkingTaskType keeps the number passed
// in.
TaskFixture makeTaskFixture(int type)
{
    TaskFixture f;
    f.WorkingTaskType = type;
    DbsiDatabase &db = f.Database;
    TaskFile &t = f.Task;
    switch (type) {
    case 1:
        db.Header = dbsiHeader(1, 1, 3);
        // Revenue over cost is 1.2, 1.3 and 1.3, all above type 1's threshold ratio of 1.1. The
        // header of kind 1 declares these 3 records.
        db.Records = {record("Flat A", 1000, 1200, 5), record("Flat B", 500, 650, 3), record("Flat C", 200, 260, 10)};
        t.Header = taskHeader(1, 2, 2, 1);
        t.InvestmentVariants = {{1000, 0}, {2000, 500}};
        // The selections take records 1 and 3, two entries for TypeCount 2.
        t.TypeSelections = {{1, 0, 3}, {3, 1, 5}};
        break;
    case 2:
        db.Header = dbsiHeader(2, 0, 2);
        db.Records = {record("House A", 1000, 10), record("House B", 500, 4)};
        // p1 / p0 gives each coefficient: 110 / 1100 = 0.1 and 120 / 600 = 0.2. The 0.2 is the
        // threshold passed to variationLimits below.
        db.Distributions = {distribution(2, 1100, 110, 1100, 0.1), distribution(2, 600, 120, 600, 0.2)};
        t.Header = taskHeader(2, 2, 5, 0);
        // These settings override taskHeader's defaults (revenue distribution 1, no sale term, no
        // statistics).
        t.Header.RevenueDistribution = 2;
        t.Header.SaleTerm = 2;
        t.Header.StatisticsAllowed = 1;
        t.RiskLimits = {1, 0.2, 1.0, 3};
        t.VariationLimits = variationLimits(0.2);
        // Five equal variants, matching VariantCount 5 and the five variation limits.
        t.InvestmentVariants = QList<InvestmentVariant>(5, {3000, 0});
        t.TypeSelections = {{1, 0, 2}, {2, 0, 3}};
        break;
    case 3: {
        db.Header = dbsiHeader(3, 0, 2);
        DbsiType3Record a;
        a.Description = QStringLiteral("Goods A");
        // The variant counts must equal the list lengths below: record A has 2 purchase and 2 sale
        // variants, record B 1 of each.
        a.PurchaseVariantCount = 2;
        a.SaleVariantCount = 2;
        DbsiType3Record b;
        b.Description = QStringLiteral("Goods B");
        b.PurchaseVariantCount = 1;
        b.SaleVariantCount = 1;
        db.Type3Records = {a, b};
        db.PurchaseVariants = {{{1, 10, 20}, {11, 0, 18}}, {{1, 0, 50}}};
        db.SaleVariants = {{{30, 0.5}, {35, 0.25}}, {{70, 0.2}}};
        t.Header = taskHeader(3, 2, 2, 0);
        t.Header.SaleTermAccounting = 1;
        t.Header.PaybackVariant = 1;
        t.Header.SaleTerm = 24;
        t.Header.MarkdownSale = 1;
        t.Header.PaybackRangeMax = 0.8;
        t.Header.PaybackRangeMin = 0.6;
        t.Header.PaybackValueCount = 2;
        t.Header.PaybackFixed = 12;
        t.Header.StatisticsAllowed = 1;
        t.InvestmentVariants = {{1000, 0}, {500, 500}};
        t.TypeSelectionsEx = {{1, 0, 1, 0, 5, 0.7}, {2, 0, 0, 1, 3, 0.5}};
        break;
    }
    case 4: {
        db.Header = dbsiHeader(4, 0, 2);
        DbsiType4Record a;
        a.Description = QStringLiteral("Share A");
        a.Cost = 1000;
        a.OwnershipIncome = 5;
        a.RevenueVariantCount = 2;
        DbsiType4Record b;
        b.Description = QStringLiteral("Share B");
        b.Cost = 400;
        b.OwnershipIncome = 2;
        b.RevenueVariantCount = 1;
        db.Type4Records = {a, b};
        // Record A has two revenue variants and record B one, as their RevenueVariantCount fields
        // declare. saveTaskFixture passes these counts on when it builds the supplement.
        db.RevenueVariants = {{{1200, 2}, {1300, 3}}, {{450, 2}}};
        f.HasSupplement = true;
        f.WorkingSupplementCode = QStringLiteral("01");
        // The supplement's cipher comes from the database header, the same one saveTaskFixture
        // uses for the database file name.
        f.Supplement.Header.Cipher = dbsiCipher(db.Header);
        f.Supplement.Header.SupplementCode = QStringLiteral("01");
        f.Supplement.Header.Name = QStringLiteral("Fixture sale times");
        f.Supplement.Header.CreationDate = QStringLiteral("14.12.2026");
        // The nesting follows the revenue variants: record A has two tables of 2 and 3 points,
        // record B one table of 2 points. Each table's last second value is 1.
        f.Supplement.SaleTimePoints = {{{{1, 0.5}, {3, 1}}, {{1, 0.2}, {2, 0.6}, {4, 1}}}, {{{2, 0.5}, {5, 1}}}};
        t.Header = taskHeader(4, 2, 1, 0);
        t.Header.ScaleFactor = 0.5;
        t.Header.SaleTermAccounting = 2;
        t.Header.SaleTerm = 12;
        t.Header.MaxUnsoldProbability = 0.1;
        t.InvestmentVariants = {{5000, 1000}};
        t.TypeSelectionsEx = {{1, 2, 0, 0, 4, 0}, {2, 0, 0, 1, 2, 0}};
        break;
    }
    case 5:
        db.Header = dbsiHeader(5, 0, 2);
        db.Records = {record("Plant A", 800, 0), record("Plant B", 1500, 0)};
        // Moments as the wizard stores them: 6 + 9 = 15, 9 / 15; (10 + 30) / 2, 20 / (40 x sqrt 3).
        db.Distributions = {distribution(3, 6, 9, 15, 0.6), distribution(4, 10, 30, 20, 20 / (40 * std::sqrt(3.0)))};
        t.Header = taskHeader(5, 2, 5, 0);
        t.Header.RevenueDistribution = 0;
        t.Header.StatisticsAllowed = 1;
        t.RiskLimits = {1, 0.2, 1.0, 3};
        // 0.6 is the first distribution's coefficient; the second one's is 20 / (40 × 1.732) ≈
        // 0.289.
        t.VariationLimits = variationLimits(0.6);
        t.InvestmentVariants = QList<InvestmentVariant>(5, {4000, 1000});
        t.TypeSelections = {{1, 0, 3}, {2, 0, 2}};
        break;
    case 6:
        db.Header = dbsiHeader(6, 0, 2);
        // Income over cost is 3 / 100 = 0.03 and 9 / 250 = 0.036, both above type 6's threshold of
        // 0.02.
        db.Records = {record("Shop A", 100, 3), record("Shop B", 250, 9)};
        t.Header = taskHeader(6, 2, 1, 0);
        t.InvestmentVariants = {{1000, 0}};
        t.TypeSelections = {{1, 0, 4}, {2, 1, 3}};
        break;
    case 7:
    default:
        db.Header = dbsiHeader(7, 0, 2);
        // Income over cost is 0.05 and 0.04, above 0.03. The point counts 2 and 3 match the two
        // TablePoints lists.
        db.Records = {record("Machine", 100, 5, 0, 2), record("Line", 300, 12, 0, 3)};
        db.TablePoints = {{{0, 0}, {10, 1}}, {{0, 0.2}, {4, 0.6}, {8, 1}}};
        t.Header = taskHeader(7, 2, 2, 0);
        // Equal range ends with a single value give one payback period, 5.
        t.Header.PaybackRangeMax = 5;
        t.Header.PaybackRangeMin = 5;
        t.Header.PaybackValueCount = 1;
        t.Header.PaybackFixed = 0.9;
        t.InvestmentVariants = {{1000, 0}, {500, 200}};
        t.TypeSelections = {{1, 0, 3}, {2, 0, 2}};
        break;
    }
    return f;
}

QString saveTaskFixture(const TestFolder &folder, TaskFixture &fixture, QList<TaskProtocolRecord> &protocol,
                        const QString &languageSuffix)
{
    // One cipher names both the database file and, joined with the supplement code, the supplement
    // file. buildDbsiSupplementFile takes the database's revenue variant counts, so the
    // supplement's tables must follow that shape.
    const QString cipher = dbsiCipher(fixture.Database.Header);
    folder.write(QStringLiteral("Dbsi/") + dbsiFileName(cipher, languageSuffix), buildDbsiFile(fixture.Database));
    if (fixture.HasSupplement)
        folder.write(QStringLiteral("Dbsi/")
                         + supplementFileName(supplementCipher(cipher, fixture.Supplement.Header.SupplementCode),
                                              languageSuffix),
                     buildDbsiSupplementFile(fixture.Supplement, revenueVariantCounts(fixture.Database)));
    TaskSaveContext context;
    context.ProgramDir = folder.dir();
    context.ShellFileName = QStringLiteral("Shell (YE 2.2).") + languageSuffix;
    context.WizardMode = 1;
    // supplement() is null unless HasSupplement is set. The shell tables are passed empty.
    const auto saved = WriteTaskFiles(fixture.Task, fixture.WorkingTaskType, fixture.WorkingSupplementCode,
                                      fixture.Database, fixture.supplement(), context, protocol, ShellTables{});
    // A failed save returns its own message. Otherwise the saved protocol's message is returned,
    // which per the header is empty when the protocol was written.
    return !saved ? saved.message() : saved->Protocol.message();
}

QString saveTaskFixture(const TestFolder &folder, TaskFixture &fixture, TaskProtocolModel &protocol,
                        const QString &languageSuffix)
{
    // The model's records are copied out, grown by the save, and then put back whole with replace.
    QList<TaskProtocolRecord> records = protocol.records();
    const QString message = saveTaskFixture(folder, fixture, records, languageSuffix);
    protocol.replace(std::move(records));
    return message;
}
