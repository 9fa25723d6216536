// Every reader that branches on a task's options applies the option rule: a
// solved task of each type opens in every one of them, and a task file whose
// options break the rule (a disk fault, a hand edit) is refused by each, in
// its own words and naming the task file, before it reads anything the
// options would choose. The task import, which judges the file itself,
// refuses it too.
#include "stats/statisticsfile.h"
#include "stats/statisticsviewmodel.h"
#include "task/taskimport.h"
#include "task/tasksaving.h"
#include "task/wizardsession.h"
#include "tests/support/solvedtasks.h"
#include "tests/support/testfolder.h"
#include "views/viewfiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const ShellTables &shell()
{
    static const ShellTables s = builtEnglishShell();
    return s;
}

// A readable statistics file of the task's variants.
QByteArray statisticsOf(const TaskFile &task)
{
    StatisticsFile f;
    f.Header.SimulationCycles = 100;
    for (int v = 1; v <= task.Header.VariantCount; ++v) {
        VariantStatistics s;
        s.VariantNo = v;
        f.Variants << s;
        f.Quantiles << RiskQuantiles{};
    }
    return encodeStatisticsFile(f);
}

struct Reader {
    const char *name;
    // Reads the task of the stem as the reader does.
    std::function<Status(const TestFolder &, const QString &stem)> read;
    // The reader's refusal of the task file "<stem>.dat" for the reason.
    std::function<QString(const QString &stem, const QString &reason)> refusal;
};

Status viewFiles(const TestFolder &folder, const QString &stem, ViewFileSet set)
{
    const ViewFileContext context{folder.dir(), QStringLiteral("eng"), &shell()};
    const auto files = loadViewFiles(context, stem, set);
    return files ? Status() : Status(files.failure());
}

QString fileName(const QString &stem)
{
    return stem.mid(stem.lastIndexOf(QLatin1Char('/')) + 1) + QStringLiteral(".dat");
}

QString viewRefusal(const QString &stem, const QString &reason)
{
    return shell().text(1600) + QStringLiteral(" \"") + fileName(stem) + QStringLiteral("\": ") + reason
           + QLatin1Char('.');
}

QString taskFileRefusal(const QString &stem, const QString &reason)
{
    return taskFileRefusedMessage(shell(), stem + QStringLiteral(".dat"), reason);
}

const Reader kReaders[] = {
    {"variant choice", [](const TestFolder &f, const QString &stem) { return viewFiles(f, stem, ViewFileSet::TaskOnly); },
     viewRefusal},
    {"task view",
     [](const TestFolder &f, const QString &stem) { return viewFiles(f, stem, ViewFileSet::TaskAndDatabase); },
     viewRefusal},
    {"solution view",
     [](const TestFolder &f, const QString &stem) { return viewFiles(f, stem, ViewFileSet::WithResult); },
     viewRefusal},
    {"task correction",
     [](const TestFolder &f, const QString &stem) {
         TaskWizardContext c;
         c.ProgramDir = f.dir();
         c.Shell = &shell();
         TaskWizardSession s(c, TaskWizardMode::EditTask);
         return s.setUp(stem);
     },
     taskFileRefusal},
    {"statistics criteria",
     [](const TestFolder &, const QString &stem) {
         const auto head = readStatisticsTaskHeader(stem, shell());
         return head ? Status() : Status(head.failure());
     },
     taskFileRefusal},
    {"statistics view",
     [](const TestFolder &, const QString &stem) {
         const auto model = loadStatisticsView(stem, {}, shell(), QLatin1Char(','));
         return model ? Status() : Status(model.failure());
     },
     taskFileRefusal},
    {"task import",
     [](const TestFolder &, const QString &stem) {
         const auto task = importTaskFromFile(stem, shell());
         return task ? Status() : Status(task.failure());
     },
     // The import names the field its own check found out of range.
     [](const QString &stem, const QString &) {
         return shell().text(1553) + QStringLiteral(" \"") + fileName(stem) + QStringLiteral("\": ")
                + shell().text(1555) + QStringLiteral(" TaskType.");
     }},
};

class TaskOptionRule : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new TestFolder;
        QList<TaskProtocolRecord> protocol;
        for (int type = 1; type <= 7; ++type) {
            TaskFixture fx = makeTaskFixture(type);
            ASSERT_EQ(solveTaskFixture(*folder, fx, protocol, shell()), QString()) << type;
            folder->write(QStringLiteral("Data/ye_FIXT0%1_stat.dat").arg(type), statisticsOf(fx.Task));
        }
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }
    static QString stem(int type) { return folder->path(QStringLiteral("Data/ye_FIXT0%1").arg(type)); }
    static QString taskFile(int type) { return QStringLiteral("Data/ye_FIXT0%1.dat").arg(type); }
    static TestFolder *folder;
};

TestFolder *TaskOptionRule::folder = nullptr;

TEST_F(TaskOptionRule, ASoundTaskOfEveryTypeOpensInEveryReader)
{
    for (int type = 1; type <= 7; ++type)
        for (const Reader &r : kReaders) {
            const Status st = r.read(*folder, stem(type));
            EXPECT_TRUE(st.ok()) << r.name << ", type " << type << ": " << st.message().toStdString();
        }
}

TEST_F(TaskOptionRule, ATaskThatBreaksTheRuleIsRefusedByEveryReaderNamingItsFile)
{
    struct Case {
        int type;
        void (*damage)(TaskHeader &);
        const char *reason;
    };
    const Case cases[] = {
        // A type-2 task read as one with a payback parameter.
        {2, [](TaskHeader &h) { h.PaybackVariant = 1; }, "PaybackVariant 1 is not -1 in a task of type 2"},
        // A piece-sale task read as a sale after a term: the lists of type 2.
        {3, [](TaskHeader &h) { h.SaleMode = 1; }, "SaleMode 1 is not 2 in a task of type 3"},
        // An exploitation task with payback read as one of variable yield.
        {7, [](TaskHeader &h) { h.ExploitationVariant = 3; }, "ExploitationVariant 3 is not 1 or 2 in a task of type 7"},
        // A lot-sale task read as piece sale: the purchase steps of a type-3 database.
        {4, [](TaskHeader &h) { h.UnitsPerRequest = 1; }, "UnitsPerRequest 1 is not 2 in a task of type 4"},
        {6, [](TaskHeader &h) { h.Objective = 1; }, "Objective 1 is not 2 in a task of type 6"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reason);
        const QByteArray sound = folder->read(taskFile(c.type));
        const auto task = decodeTaskFile(sound);
        ASSERT_TRUE(task.ok());
        TaskFile damaged = *task;
        c.damage(damaged.Header);
        // Every count and value but the options still reads.
        ASSERT_TRUE(decodeTaskFile(encodeTaskFile(damaged)).ok());
        folder->write(taskFile(c.type), encodeTaskFile(damaged));
        for (const Reader &r : kReaders) {
            const Status st = r.read(*folder, stem(c.type));
            EXPECT_EQ(st.message(), r.refusal(stem(c.type), QString::fromLatin1(c.reason))) << r.name;
        }
        folder->write(taskFile(c.type), sound);
    }
}

} // namespace
