// The solution view's model: what its table and parameter list show for
// solved tasks of every type, and how the loader refuses files it cannot use.
#include "dbsi/dbsinames.h"
#include "tests/support/solvedtasks.h"
#include "tests/support/testfolder.h"
#include "views/solutionview.h"
#include "views/viewfiles.h"

#include <QFile>
#include <gtest/gtest.h>

#include <limits>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const ShellTables &shell()
{
    static const ShellTables s = builtEnglishShell();
    return s;
}

QString T(int n) { return shell().text(n); }

// The files of a fixture with a hand-made result: every plan item k of
// variant v names selection row k + 1 with the given quantity.
ViewFiles filesOf(int type, const QList<QList<qint32>> &quantities, qint32 completed = 1)
{
    TaskFixture fx = makeTaskFixture(type);
    ViewFiles f;
    f.Task = fx.Task;
    f.Database = fx.Database;
    if (fx.HasSupplement) {
        f.Supplement = fx.Supplement;
        f.HasSupplement = true;
        for (int r = 0; r < f.Database.RevenueVariants.size(); ++r)
            for (int j = 0; j < f.Database.RevenueVariants[r].size(); ++j)
                f.Database.RevenueVariants[r][j].PointCount = qint32(fx.Supplement.SaleTimePoints[r][j].size());
    }
    f.HasResult = true;
    f.Result.Header.Completed = completed;
    f.Result.Header.StatusText = blankStatusText();
    for (int v = 0; v < f.Task.Header.VariantCount; ++v) {
        f.Result.OptimizationCycles << 10 + v;
        QList<PlanItem> plan;
        for (int k = 0; k < f.Task.Header.TypeCount; ++k)
            plan << PlanItem{k + 1, quantities.value(v).value(k), type == 3 || type == 4 ? 1 : 0};
        f.Result.VariantPlans << plan;
    }
    return f;
}

QList<bool> all(int n) { return QList<bool>(n, true); }

QStringList column(const ViewGrid &g, int c)
{
    QStringList out;
    for (const GridRow &r : g.rows)
        out << r.cells.value(c);
    return out;
}

QList<RowKind> kinds(const ViewGrid &g)
{
    QList<RowKind> out;
    for (const GridRow &r : g.rows)
        out << r.kind;
    return out;
}

QString valueOf(const SolutionViewModel &m, const QString &key)
{
    for (const ParameterRow &r : m.parameters)
        if (r.key == key)
            return r.value;
    return QStringLiteral("<none>");
}

// The sub-rows (empty key) that follow the row of variant v.
QStringList variantSubRows(const SolutionViewModel &m, int v)
{
    const QString key = T(51) + QStringLiteral(" <") + QString::number(v) + QStringLiteral(">");
    QStringList out;
    for (int i = 0; i < m.parameters.size(); ++i)
        if (m.parameters[i].key == key)
            for (int j = i + 1; j < m.parameters.size() && m.parameters[j].key.isEmpty(); ++j)
                out << m.parameters[j].value;
    return out;
}

} // namespace

TEST(SolutionViewModel, DistributionKindsAreMarkedPerBlockAndBlocksAreSeparated)
{
    // Type 2: both types have kind 2; variants 1, 3 and 5 of 5 are ticked.
    ViewFiles f = filesOf(2, {{1, 2}, {1, 0}, {2, 1}, {0, 0}, {0, 0}});
    const SolutionViewModel m = buildSolutionView(f, {true, false, true, false, true}, shell(), QLatin1Char(','));
    const ViewGrid &g = m.plan;
    ASSERT_EQ(g.columnCount(), kSolutionColumns);
    EXPECT_EQ(kinds(g), (QList<RowKind>{RowKind::Normal, RowKind::Continuation, RowKind::Separator, RowKind::Normal,
                                        RowKind::Continuation, RowKind::Separator, RowKind::Normal}));
    EXPECT_EQ(column(g, 0), (QStringList{"1", "", "", "3", "", "", "5"}));
    EXPECT_EQ(column(g, 8), (QStringList{"2", "  2", "", "2", "  2", "", ""}));
    EXPECT_EQ(column(g, 9), (QStringList{"0,10", "0,20", "", "0,10", "0,20", "", ""}));
    EXPECT_EQ(column(g, 10), (QStringList{"0/2", "0/3", "", "0/2", "0/3", "", ""}));
    // Revenue of a type-2 type: (mean + income x term) x Q = (1100 + 10 x 2) x 1.
    EXPECT_EQ(column(g, 13), (QStringList{"1120", "1216", "", "2240", "608", "", ""}));
    EXPECT_EQ(column(g, 3), (QStringList{"2000", "", "", "2500", "", "", "0"}));
    // Net income: 2336 - 2000 within the own funds of 3000.
    EXPECT_EQ(column(g, 4), (QStringList{"336,00", "", "", "348,00", "", "", "0,00"}));
    EXPECT_EQ(column(g, 5), (QStringList{"10", "", "", "12", "", "", "14"}));
    for (const GridRow &r : g.rows)
        if (r.kind == RowKind::Separator) {
            EXPECT_EQ(r.cells.join(QString()), QString());
        }
}

TEST(SolutionViewModel, NetIncomeChargesCreditInterestAndTheListShowsCreditUsed)
{
    // Type 1, variant 2: own 2000, credit 500, buys 2 x 1000 + 3 x 200 = 2600.
    ViewFiles f = filesOf(1, {{1, 0}, {2, 3}});
    const SolutionViewModel m = buildSolutionView(f, all(2), shell(), QLatin1Char(','));
    EXPECT_EQ(column(m.plan, 3), (QStringList{"1000", "", "2600", ""}));
    // 1200 - 1000 = 200; 2 x 1200 + 3 x 260 - 2600 - 10 % x 600 = 520.
    EXPECT_EQ(column(m.plan, 4), (QStringList{"200,00", "", "520,00", ""}));
    EXPECT_EQ(column(m.plan, 12), (QStringList{"1000", "", "2000", "600"}));
    EXPECT_EQ(column(m.plan, 8), (QStringList{"", "", "", ""}));
    EXPECT_TRUE(m.plan.columns[8].collapsed);
    EXPECT_TRUE(m.plan.columns[9].collapsed);
    EXPECT_EQ(m.creditUsed, (QList<double>{0, 600}));
    EXPECT_EQ(valueOf(m, T(51) + QStringLiteral(" <2>")),
              T(883) + QStringLiteral(" (RUB): 2000   ") + T(891) + QStringLiteral(" - 500, ") + T(684)
                  + QStringLiteral(" - 600"));
    EXPECT_EQ(valueOf(m, T(193)), QStringLiteral("-"));
}

TEST(SolutionViewModel, PaybackTimeOfExploitationTasks)
{
    struct Case {
        QList<qint32> quantities;
        double paybackTime; // -1: no payback row
        const char *row;
    };
    // Type 6: Shop A costs 100 and earns 3, Shop B costs 250 and earns 9; own funds 1000.
    const Case cases[] = {
        {{0, 0}, -1, nullptr},                                   // buys nothing
        {{2, 0}, 200 / (6 + 1e-10), "       %1 (month): 33,33"},  // 200 / 6
        {{4, 3}, 1165 / (39 + 1e-10), "       %1 (month): 29,87"}, // 1150 over the own funds: + 10 % x 150
    };
    for (const Case &c : cases) {
        ViewFiles f = filesOf(6, {c.quantities});
        const SolutionViewModel m = buildSolutionView(f, all(1), shell(), QLatin1Char(','));
        ASSERT_EQ(m.paybackTime.size(), 1);
        EXPECT_DOUBLE_EQ(m.paybackTime[0], c.paybackTime);
        const QStringList sub = variantSubRows(m, 1);
        if (c.row)
            EXPECT_EQ(sub, QStringList{QString::fromLatin1(c.row).arg(T(778))});
        else
            EXPECT_TRUE(sub.isEmpty());
    }
    // An outlay no income earns back reads as no payback.
    ViewFiles zero = filesOf(6, {{2, 0}});
    zero.Database.Records[0].Income = 0;
    const SolutionViewModel m = buildSolutionView(zero, all(1), shell(), QLatin1Char(','));
    EXPECT_EQ(m.paybackTime, QList<double>{-1});
    EXPECT_TRUE(variantSubRows(m, 1).isEmpty());
}

TEST(SolutionViewModel, PaybackTaskShowsTermCoefficientAndRequiredPayback)
{
    // Type 7, growing income: period 5 swept (one value), coefficient 0.9.
    ViewFiles f = filesOf(7, {{2, 0}, {1, 1}});
    const SolutionViewModel m = buildSolutionView(f, all(2), shell(), QLatin1Char(','));
    EXPECT_EQ(column(m.plan, 1), (QStringList{"5,0/0,90", "", "5,0/0,90", ""}));
    EXPECT_EQ(column(m.plan, 2), (QStringList{"180,00", "", "360,00", ""}));
    EXPECT_EQ(column(m.plan, 8), (QStringList{"200", "", "400", ""}));
    EXPECT_EQ(m.plan.columns[1].title, T(873) + QStringLiteral(" (month) /") + T(1009));
    EXPECT_EQ(m.plan.columns[3].title, T(1010) + QStringLiteral(" (RUB)"));
    // Payback time: outlay / rate + the period: 200 / 10 + 5.
    EXPECT_DOUBLE_EQ(m.paybackTime[0], 200 / (10 + 1e-10) + 5);
    EXPECT_EQ(variantSubRows(m, 1), (QStringList{QStringLiteral("   ") + shell().shortText(66)
                                                     + QStringLiteral(" (month) - 5,00   ") + T(312)
                                                     + QStringLiteral(": 0,900"),
                                                 QStringLiteral("       ") + T(778) + QStringLiteral(" (month): 25,00")}));
}

TEST(SolutionViewModel, PieceSalesShowPriceStepsAndSaleVariants)
{
    // Type 3: payback of the invested sum (coefficient 0.8 .. 0.6, period 12).
    ViewFiles f = filesOf(3, {{12, 0}, {0, 0}});
    const SolutionViewModel m = buildSolutionView(f, all(2), shell(), QLatin1Char(','));
    // Goods A has a filed request, so variant 2 shows it with Q 0 and no cost;
    // Goods B, neither held nor bought nor requested, does not show.
    EXPECT_EQ(column(m.plan, 6), (QStringList{"1", "", "1"}));
    EXPECT_EQ(column(m.plan, 11), (QStringList{"12", "", "0"}));
    EXPECT_EQ(column(m.plan, 12), (QStringList{"18 (2)", "", ""}));
    EXPECT_EQ(column(m.plan, 13), (QStringList{"30 (1: 0,5)", "", "30 (1: 0,5)"}));
    EXPECT_EQ(column(m.plan, 1), (QStringList{"12,0/0,80", "", "12,0/0,60"}));
    // With payback of the invested sum the type rows leave cell 8 to the total cost.
    EXPECT_EQ(column(m.plan, 8), (QStringList{"216", "", "0"}));
    EXPECT_EQ(column(m.plan, 2), (QStringList{"172,80", "", "0,00"}));
}

TEST(SolutionViewModel, AnIncompleteRunShowsItsMessageInPieces)
{
    ViewFiles f = filesOf(1, {{1, 1}, {1, 1}}, 0);
    f.Result.Header.StatusText = QString(90, QLatin1Char('a')) + QString(90, QLatin1Char('b')) + QStringLiteral("c")
                                 + QString(74, QLatin1Char(' '));
    SolutionViewModel m = buildSolutionView(f, all(2), shell(), QLatin1Char(','));
    ASSERT_GE(m.parameters.size(), 5);
    EXPECT_EQ(m.parameters[0], (ParameterRow{T(708), QStringLiteral("0")}));
    EXPECT_EQ(m.parameters[1], (ParameterRow{T(898), QString(90, QLatin1Char('a'))}));
    EXPECT_EQ(m.parameters[2], (ParameterRow{QString(), QString(90, QLatin1Char('b'))}));
    EXPECT_EQ(m.parameters[3].value.trimmed(), QStringLiteral("c"));
    EXPECT_EQ(m.parameters[4].key, T(783));
    EXPECT_EQ(m.plan.rows.size(), 1);
    EXPECT_EQ(m.plan.rows[0].cells.join(QString()), QString());
    EXPECT_EQ(m.creditUsed, (QList<double>{0, 0}));

    // A short message gives one piece only.
    f.Result.Header.StatusText = QStringLiteral("Stopped");
    m = buildSolutionView(f, all(2), shell(), QLatin1Char(','));
    EXPECT_EQ(m.parameters[1], (ParameterRow{T(898), QStringLiteral("Stopped")}));
    EXPECT_EQ(m.parameters[2].key, T(783));
}

TEST(SolutionViewModel, EntriesTheLoadedDataDoesNotHoldGiveEmptyCells)
{
    ViewFiles f = filesOf(1, {{1, 2}, {1, 1}});
    f.Result.VariantPlans[0][0].TypeNo = 0;          // no selection row
    f.Task.TypeSelections[1].RecordNo = 9;           // a record the database lacks
    const SolutionViewModel m = buildSolutionView(f, all(2), shell(), QLatin1Char(','));
    EXPECT_EQ(m.plan.rows[0].cells.mid(6), (QStringList{"", "", "", "", "0/3", "1", "", ""}));
    EXPECT_EQ(m.plan.rows[1].cells.mid(6), (QStringList{"", "", "", "", "1/5", "2", "", ""}));
    EXPECT_EQ(m.plan.cell(0, 3), QStringLiteral("0"));

    ViewFiles s = filesOf(3, {{12, 0}, {0, 0}});
    s.Result.VariantPlans[0][0].SaleVariantNo = 7;   // no such sale variant
    const SolutionViewModel ms = buildSolutionView(s, all(2), shell(), QLatin1Char(','));
    EXPECT_EQ(ms.plan.cell(0, 13), QString());
    EXPECT_EQ(ms.plan.cell(0, 12), QStringLiteral("18 (2)"));
}

TEST(SolutionViewModel, ParameterListOfEveryTaskTypeEndsWithTheSolverRows)
{
    for (int type = 1; type <= 7; ++type) {
        ViewFiles f = filesOf(type, {});
        const SolutionViewModel m = buildSolutionView(f, all(16), shell(), QLatin1Char(','));
        ASSERT_GE(m.parameters.size(), 20) << type;
        EXPECT_EQ(m.parameters[0].key, T(708));
        EXPECT_EQ(m.parameters[6].key, QStringLiteral("  A - ") + T(909));
        EXPECT_EQ(m.parameters[6].value, QString::number(type));
        EXPECT_EQ(m.parameters.last().key, T(175));
        EXPECT_EQ(m.parameters[m.parameters.size() - 10].key, T(658) + QStringLiteral(":"));
        EXPECT_EQ(m.caption, T(758) + QStringLiteral(" \"Fixture task ") + QString::number(type) + QStringLiteral("\""));
        // The limited database of type 1 adds the correction row.
        EXPECT_EQ(valueOf(m, T(700) + QStringLiteral(" ") + shell().shortText(3) + QStringLiteral(" ") + T(550))
                      != QStringLiteral("<none>"),
                  type == 1);
    }
}

class SolvedTasks : public ::testing::Test {
protected:
    TestFolder folder;
    QList<TaskProtocolRecord> protocol;
    ViewFileContext context()
    {
        ViewFileContext c;
        c.ProgramDir = folder.dir();
        c.LanguageSuffix = QStringLiteral("eng");
        c.Shell = &shell();
        return c;
    }
    QString stem(int type) { return folder.path(QStringLiteral("Data/ye_FIXT0%1").arg(type)); }
};

TEST_F(SolvedTasks, EveryTaskTypeLoadsAndShowsItsPlans)
{
    for (int type = 1; type <= 7; ++type) {
        TaskFixture fx = makeTaskFixture(type);
        ASSERT_EQ(solveTaskFixture(folder, fx, protocol, shell()), QString()) << type;
        const Result<ViewFiles> files = loadViewFiles(context(), stem(type), ViewFileSet::WithResult);
        ASSERT_TRUE(files.ok()) << type << files.message().toStdString();
        EXPECT_EQ(files->HasSupplement, type == 4);
        const SolutionViewModel m = buildSolutionView(*files, all(16), shell(), QLatin1Char(','));
        EXPECT_EQ(m.parameters[0], (ParameterRow{T(708), QStringLiteral("1")})) << type;
        int blocks = 0;
        for (const GridRow &r : m.plan.rows) {
            blocks += r.kind == RowKind::Normal ? 1 : 0;
            EXPECT_EQ(r.cells.size(), kSolutionColumns);
        }
        EXPECT_EQ(blocks, fx.Task.Header.VariantCount) << type;
    }
}

TEST_F(SolvedTasks, TheLoaderRefusesFilesItCannotUse)
{
    TaskFixture four = makeTaskFixture(4);
    ASSERT_EQ(solveTaskFixture(folder, four, protocol, shell()), QString());
    ASSERT_TRUE(loadViewFiles(context(), stem(4), ViewFileSet::WithResult).ok());

    // A result shorter than the task's counts.
    const QByteArray result = folder.read(QStringLiteral("Data/ye_FIXT04_out.dat"));
    folder.write(QStringLiteral("Data/ye_FIXT04_out.dat"), result.left(result.size() - 1));
    Result<ViewFiles> r = loadViewFiles(context(), stem(4), ViewFileSet::WithResult);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.message().startsWith(T(1600))) << r.message().toStdString();
    EXPECT_TRUE(r.message().contains(QStringLiteral("ye_FIXT04_out.dat")));
    EXPECT_TRUE(loadViewFiles(context(), stem(4), ViewFileSet::TaskAndDatabase).ok());

    // A supplement of another shape than its database.
    const QString sup = QStringLiteral("Dbsi/")
                        + supplementFileName(supplementCipher(four.Task.Header.DbsiCipher, QStringLiteral("01")),
                                             QStringLiteral("eng"));
    const QByteArray supBytes = folder.read(sup);
    folder.write(sup, supBytes + QByteArray(16, '\0'));
    EXPECT_FALSE(loadViewFiles(context(), stem(4), ViewFileSet::TaskAndDatabase).ok());
    QFile::remove(folder.path(sup));
    EXPECT_FALSE(loadViewFiles(context(), stem(4), ViewFileSet::TaskAndDatabase).ok());
    EXPECT_TRUE(loadViewFiles(context(), stem(4), ViewFileSet::TaskOnly).ok());

    // A task file whose counts or type no view can trust.
    TaskFixture one = makeTaskFixture(1);
    one.Task.InvestmentVariants = QList<InvestmentVariant>(17, {1000, 0});
    one.Task.Header.VariantCount = 17;
    folder.write(QStringLiteral("Data/ye_FIXT01.dat"), encodeTaskFile(one.Task));
    EXPECT_FALSE(loadViewFiles(context(), stem(1), ViewFileSet::TaskOnly).ok());
    one = makeTaskFixture(1);
    QByteArray image = encodeTaskFile(one.Task);
    image[84] = 8; // TaskType
    folder.write(QStringLiteral("Data/ye_FIXT01.dat"), image);
    EXPECT_FALSE(loadViewFiles(context(), stem(1), ViewFileSet::TaskOnly).ok());

    // A missing task.
    r = loadViewFiles(context(), stem(5), ViewFileSet::TaskOnly);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.message().contains(QStringLiteral("ye_FIXT05.dat")));

    // A database of another task type under the task's cipher.
    TaskFixture six = makeTaskFixture(6);
    ASSERT_EQ(saveTaskFixture(folder, six, protocol), QString());
    DbsiDatabase other = makeTaskFixture(1).Database;
    folder.write(QStringLiteral("Dbsi/") + dbsiFileName(six.Task.Header.DbsiCipher, QStringLiteral("eng")),
                 buildDbsiFile(other));
    r = loadViewFiles(context(), stem(6), ViewFileSet::TaskAndDatabase);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.message().startsWith(T(1604)));
}

// A count of units the income model values beyond what the task wizard takes
// (0 to 10; the optimizer buys no more than a type's admissible count) holds
// the view for minutes: the loader refuses the file that holds it. The model
// takes a record's counts from the first selection naming the record,
// whichever plan item names it, so every selection's counts are checked.
TEST_F(SolvedTasks, TheLoaderRefusesUnitCountsBeyondTheWizards)
{
    TaskFixture three = makeTaskFixture(3);
    ASSERT_EQ(solveTaskFixture(folder, three, protocol, shell()), QString());
    const TaskFile task = three.Task;
    const int types = task.Header.TypeCount, variants = task.Header.VariantCount;
    const auto solved = decodeSolverResult(folder.read(QStringLiteral("Data/ye_FIXT03_out.dat")), types, variants);
    ASSERT_TRUE(solved.ok());
    // The plan's first item names the second selection, as a damaged result may.
    SolverResultFile crossed = *solved;
    crossed.VariantPlans[0][0].TypeNo = 2;

    const QString taskFile = QStringLiteral("\"ye_FIXT03.dat\": ");
    const QString resultFile = QStringLiteral("\"ye_FIXT03_out.dat\": ");
    auto reason = [](const char *field, int record) {
        return T(1350) + QStringLiteral(" (") + QLatin1String(field) + QStringLiteral(", ") + T(1351)
               + QLatin1Char(' ') + QString::number(record) + QStringLiteral(").");
    };
    struct Case {
        const char *what;
        int selection;       // 0-based, -1: none changed
        qint32 initial, requested;
        int variant, item;   // -1: no plan item changed
        qint32 quantity;
        QString message;     // empty: the files load
    };
    const Case cases[] = {
        {"start count of the second selection", 1, 1191182336, 0, -1, -1, 0,
         taskFile + reason("InitialCount", 2)},
        {"filed requests of the second selection", 1, 0, 11, -1, -1, 0, taskFile + reason("RequestedCount", 2)},
        {"a negative start count", 0, -1, 1, -1, -1, 0, taskFile + reason("InitialCount", 1)},
        {"units bought in the second variant", -1, 0, 0, 1, 1, 11,
         resultFile + reason("Quantity", types + 2)},
        {"every count at the wizard's largest", 1, 10, 10, 0, 1, 10, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TaskFile t = task;
        if (c.selection >= 0) {
            t.TypeSelectionsEx[c.selection].InitialCount = c.initial;
            t.TypeSelectionsEx[c.selection].RequestedCount = c.requested;
        }
        SolverResultFile r = crossed;
        if (c.variant >= 0)
            r.VariantPlans[c.variant][c.item].Quantity = c.quantity;
        folder.write(QStringLiteral("Data/ye_FIXT03.dat"), encodeTaskFile(t));
        folder.write(QStringLiteral("Data/ye_FIXT03_out.dat"), encodeSolverResult(r, types, variants));
        const Result<ViewFiles> files = loadViewFiles(context(), stem(3), ViewFileSet::WithResult);
        if (c.message.isEmpty()) {
            ASSERT_TRUE(files.ok()) << files.message().toStdString();
            (void)buildSolutionView(*files, all(16), shell(), QLatin1Char(','));
            continue;
        }
        EXPECT_EQ(files.message(), T(1600) + QLatin1Char(' ') + c.message);
        // The task view values nothing and shows the counts as they are.
        EXPECT_TRUE(loadViewFiles(context(), stem(3), ViewFileSet::TaskAndDatabase).ok());
    }
}

// A plan or a selection beyond the wizard's counts (no program writes one)
// adds no modelled income where the files did not come through the loader:
// the model's work grows with the units, so such an item is shown without
// being summed.
TEST(SolutionViewModel, UnitsBeyondTheCountColumnsAddNoModelledIncome)
{
    ViewFiles huge = filesOf(3, {{std::numeric_limits<qint32>::max(), 0}, {0, 0}});
    const SolutionViewModel m = buildSolutionView(huge, all(2), shell(), QLatin1Char(','));
    EXPECT_EQ(column(m.plan, 11).value(0), QStringLiteral("2147483647"));
    EXPECT_EQ(column(m.plan, 3).value(0), QStringLiteral("0,00"));
    ViewFiles held = filesOf(3, {{1, 0}, {0, 0}});
    held.Task.TypeSelectionsEx[0].InitialCount = 1000;
    EXPECT_EQ(column(buildSolutionView(held, all(2), shell(), QLatin1Char(',')).plan, 3).value(0), QStringLiteral("0,00"));
    // The counts of the record's first selection, which plan item 1 names from another position.
    ViewFiles crossed = filesOf(3, {{1, 0}, {0, 0}});
    crossed.Result.VariantPlans[0][0].TypeNo = 2;
    crossed.Task.TypeSelectionsEx[1].InitialCount = 1191182336;
    EXPECT_EQ(column(buildSolutionView(crossed, all(2), shell(), QLatin1Char(',')).plan, 3).value(0),
              QStringLiteral("0,00"));
}
