// The statistics as a user runs them: a solved task, the builder window on its
// worker thread, the overwrite question, then the criteria window and the
// statistics view with each criterion.

#include "frame/ui/shared.h"
#include "fuzz/targets.h"
#include "stats/statisticsfile.h"
#include "stats/statisticsoutput.h"
#include "stats/ui/builderwindow.h"
#include "stats/ui/criteriawindow.h"
#include "stats/ui/statisticsview.h"
#include "tests/support/solvedtasks.h"
#include "tests/support/windowtest.h"
#include "tests/views/gridchecks.h"
#include "kit/ui/gridpanel.h"
#include "kit/ui/titlestrip.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QFontMetrics>
#include <QTableWidget>

namespace {

class StatisticsWindows : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        loadShell("eng");
        folder.addShell(QStringLiteral("eng"));
    }

    QString solve(int taskType)
    {
        TaskFixture f = makeTaskFixture(taskType);
        QList<TaskProtocolRecord> protocol;
        const QString error = solveTaskFixture(folder, f, protocol, appState().Shell);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return f.Task.Header.TaskCode;
    }

    // Types the request into the window, starts the run and waits until the window is idle again.
    static void build(StatisticsBuilderWindow *w, const QString &code, const QString &cycles)
    {
        w->codeEdit()->setText(code);
        w->cyclesEdit()->setText(cycles);
        w->startButton()->click();
        waitUntil([w] { return !w->running(); });
        flush();
        ASSERT_FALSE(w->running());
    }

    QString statPath(const QString &code) const { return QStringLiteral("Data/ye_") + code + QStringLiteral("_stat.dat"); }
};

TEST_F(StatisticsWindows, BuilderRunsRefusesAndAsksBeforeReplacing)
{
    const QString code = solve(2);
    auto *w = new StatisticsBuilderWindow(appState());
    w->show();
    EXPECT_FALSE(w->progressLabel()->isVisible());

    build(w, QStringLiteral("FIXT0"), QStringLiteral("105"));
    EXPECT_EQ(lastMessage(), appState().text(403) + QStringLiteral("."));
    EXPECT_FALSE(folder.exists(statPath(code)));

    messages.clear();
    build(w, code, QStringLiteral("105"));
    ASSERT_TRUE(folder.exists(statPath(code)));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageRecord::Information);
    EXPECT_TRUE(messages[0].text.startsWith(statisticsBuiltMessage(code, appState().Shell)));
    EXPECT_TRUE(w->startButton()->isEnabled());
    EXPECT_EQ(w->startButton()->text(), QStringLiteral("Start"));
    const QByteArray first = folder.read(statPath(code));
    EXPECT_EQ(first.size(), 92 + 248 * 5);

    // No keeps the file as it was; Yes replaces it with the same statistics.
    messages.clear();
    answerYes = false;
    w->sameNo()->click();
    build(w, code, QStringLiteral("200"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageRecord::Confirmation);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral(" - 105; "))) << messages[0].text.toStdString();
    EXPECT_EQ(folder.read(statPath(code)), first);

    answerYes = true;
    w->sameYes()->click();
    build(w, code, QStringLiteral("105"));
    QByteArray again = folder.read(statPath(code));
    QByteArray before = first;
    again.replace(8, 41, QByteArray(41, '\0'));
    before.replace(8, 41, QByteArray(41, '\0'));
    EXPECT_EQ(again, before);
    w->close();
}

TEST_F(StatisticsWindows, CancelAndFailureLeaveTheOldFileAndTheWindowIdle)
{
    const QString code = solve(2);
    folder.write(statPath(code), "old");
    auto *w = new StatisticsBuilderWindow(appState());
    w->show();
    w->codeEdit()->setText(code);
    w->cyclesEdit()->setText(QStringLiteral("100000"));
    w->startButton()->click(); // the existing file: Yes
    ASSERT_TRUE(w->running());
    EXPECT_TRUE(w->progressLabel()->isVisible());
    EXPECT_FALSE(w->startButton()->isEnabled());
    w->cancelButton()->click();
    build(w, code, QStringLiteral("100000")); // waits for the cancelled run; the new start is refused while it runs
    EXPECT_EQ(folder.read(statPath(code)), QByteArray("old"));
    ASSERT_GE(messages.size(), 2);
    EXPECT_EQ(messages[1].text, appState().text(1662));
    EXPECT_FALSE(w->progressLabel()->isVisible());

    // A result that did not finish is refused with its message, never followed by the success box.
    messages.clear();
    answerYes = true;
    QByteArray result = folder.read(QStringLiteral("Data/ye_") + code + QStringLiteral("_out.dat"));
    result[428] = 0; // Completed
    folder.write(QStringLiteral("Data/ye_") + code + QStringLiteral("_out.dat"), result);
    build(w, code, QStringLiteral("100"));
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1].kind, MessageRecord::Error);
    EXPECT_TRUE(messages[1].text.contains(appState().text(1656)));
    EXPECT_EQ(folder.read(statPath(code)), QByteArray("old"));
    EXPECT_TRUE(w->startButton()->isEnabled());
    EXPECT_EQ(w->startButton()->text(), QStringLiteral("Start"));
    w->close();
}

// A damaged task ends in the builder's message, the window idle and the
// program on: one whose header breaks the option rule (the task of the
// statistics fuzz corpus: type 2 with a payback variant) is refused at Start,
// one whose plan names a type the task does not have when the run reads it.
TEST_F(StatisticsWindows, DamagedTasksEndInTheMessage)
{
    QFile seed(QStringLiteral(FUZZ_CORPUS_DIR "/statsfiles/payback_variant_t2"));
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    fuzz::placeTaskFiles(folder.dir(), QStringLiteral("ST2000"), fuzz::splitFiles(seed.readAll()));
    auto *w = new StatisticsBuilderWindow(appState());
    w->show();
    build(w, QStringLiteral("ST2000"), QStringLiteral("100"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageRecord::Warning);
    EXPECT_EQ(messages[0].text, QStringLiteral("For the task \"ST2000\" no statistics are built: its options do not "
                                               "agree with its task type (PaybackVariant 20001 is not -1 in a task of type 2)."));
    EXPECT_FALSE(folder.exists(statPath(QStringLiteral("ST2000"))));
    EXPECT_TRUE(w->startButton()->isEnabled());
    EXPECT_TRUE(w->codeEdit()->hasFocus());

    messages.clear();
    const QString code = solve(7);
    const QString taskFile = QStringLiteral("Data/ye_") + code + QStringLiteral(".dat");
    auto task = decodeTaskFile(folder.read(taskFile));
    ASSERT_TRUE(task.ok());
    task->Header.ExploitationVariant = 2; // a delayed start, whose statistics are built
    task->Header.StatisticsAllowed = 1;
    task->TypeSelections[1].RecordNo = 9;
    folder.write(taskFile, encodeTaskFile(*task));
    build(w, code, QStringLiteral("100"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageRecord::Error);
    EXPECT_EQ(messages[0].text, QStringLiteral("For the task \"FIXT07\" no statistics are built: its selected type 2 "
                                               "names record 9, which its database does not have."));
    EXPECT_FALSE(folder.exists(statPath(code)));
    EXPECT_TRUE(w->isVisible());
    w->close();
}

TEST_F(StatisticsWindows, ViewOpensWithEachCriterion)
{
    const QString code = solve(2);
    auto *w = new StatisticsBuilderWindow(appState());
    w->show();
    build(w, code, QStringLiteral("1000"));
    w->close();
    const QString stem = folder.path(QStringLiteral("Data/ye_") + code);
    for (int criterion = 0; criterion <= 3; ++criterion) {
        SCOPED_TRACE(criterion);
        CriteriaWindow *c = openCriteriaWindow(appState(), stem);
        ASSERT_TRUE(c);
        ASSERT_TRUE(c->offersCriteria());
        EXPECT_FALSE(c->parameterBox()->isVisible());
        c->criterionButton(criterion)->click();
        EXPECT_EQ(c->parameterBox()->isVisible(), criterion != 0);
        if (criterion != 0) {
            // A threshold that is no number is cleared and the window stays.
            c->thresholdEdit()->setText(QStringLiteral("abc"));
            c->okButton()->click();
            EXPECT_TRUE(c->isVisible());
            EXPECT_TRUE(c->thresholdEdit()->text().isEmpty());
            c->thresholdEdit()->setText(criterion == 2 ? QStringLiteral("1000") : QStringLiteral("-100000"));
            c->riskButton(3)->click();
        }
        c->probabilityBox(0)->click(); // 0,1 no longer shown
        c->okButton()->click();
        flush();
        StatisticsView *v = topLevel<StatisticsView>();
        ASSERT_TRUE(v);
        const StatisticsViewModel &m = v->model();
        EXPECT_EQ(m.Criteria.Criterion, criterion);
        EXPECT_EQ(m.Criteria.Threshold, criterion == 0 ? 0.0 : criterion == 2 ? 1000.0 : -100000.0);
        EXPECT_EQ(m.Criteria.RiskLevel, criterion == 0 ? 2 : 3);
        EXPECT_FALSE(m.Criteria.ShowProbability[0]);
        EXPECT_EQ(m.BestVariant != 0, criterion == 1 || criterion == 3);
        // Nine probability rows per variant, a thin row between variants, and two
        // more around a marked variant (one at an edge).
        QTableWidget *table = v->tablePanel()->table();
        EXPECT_GE(table->rowCount(), 5 * 9 + 4);
        EXPECT_EQ(table->item(0, 9) ? table->item(0, 9)->text() : QString(),
                  m.Rows[0].Thin ? QString() : m.Rows[0].Cells[9]);
        // The indented threshold-income lines show whole in column 9.
        const QFontMetrics metrics(table->font());
        for (int r = 0; r < table->rowCount(); ++r)
            if (table->item(r, 9)) {
                EXPECT_LT(metrics.horizontalAdvance(table->item(r, 9)->text()), table->columnWidth(9))
                    << table->item(r, 9)->text().toStdString();
            }
        TitleStrip *titles = v->tablePanel()->titles();
        titles->setColumnWidth(8, 150);
        EXPECT_EQ(v->tablePanel()->table()->columnWidth(8), titles->columnWidth(8) + 1 + 1);
        EXPECT_EQ(titles->columnWidth(4), 1); // collapsed in a risk-variation task
        titles->setColumnWidth(4, 100);
        EXPECT_EQ(titles->columnWidth(4), 1);
        EXPECT_EQ(v->windowTitle(), appState().text(760) + QStringLiteral(" \"Fixture task 2\""));
        expectNamedTables(v, QStringLiteral("statistics view"));
        v->close();
        flush();
    }
}

// Column 8 of a risk-variation task (objective 1) and of a limited sale term
// with markdown opens with shell text 374 and reads shell text 394, the
// printout's and the export's title, once the user drags its splitter.
TEST_F(StatisticsWindows, Column8TakesTheTitleOfThePrintoutOnlyWhenItsSplitterIsDragged)
{
    TaskHeader risk = makeTaskFixture(2).Task.Header;
    TaskHeader limited = makeTaskFixture(4).Task.Header;
    limited.SaleTermAccounting = 1;
    limited.PaybackVariant = 0;
    StatisticsFile f;
    f.Header.MoneyUnit = QStringLiteral("RUB");
    f.Variants << VariantStatistics{};
    f.Quantiles << RiskQuantiles{};
    const QString rub = QStringLiteral("(RUB)");
    const struct {
        TaskHeader task;
        StatisticsClass expectedClass;
        QString opening, dragged;
    } cases[] = {
        {risk, StatisticsClass::RiskVariation, appState().text(374) + QStringLiteral(" ") + rub,
         appState().text(394) + QStringLiteral("  ") + rub},
        {limited, StatisticsClass::LimitedSaleTerm, appState().text(374) + QStringLiteral(" ") + rub,
         appState().text(394) + QStringLiteral(" ") + rub},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.expectedClass));
        auto *v = new StatisticsView(appState(),
            buildStatisticsView(c.task, f, StatisticsCriteria{}, appState().Shell, QLatin1Char(',')));
        v->setAttribute(Qt::WA_DeleteOnClose);
        v->show();
        ASSERT_EQ(v->model().Class, c.expectedClass);
        TitleStrip *titles = v->tablePanel()->titles();
        EXPECT_EQ(titles->column(8).title, c.opening);
        EXPECT_EQ(v->model().Columns[8].Title, c.opening);
        // The view widening a column is no drag; nor is a drag of another splitter.
        titles->setColumnWidth(8, 120);
        dragTitleHandle(titles, 7, 30);
        EXPECT_EQ(titles->column(8).title, c.opening);
        const int before = titles->columnWidth(8);
        dragTitleHandle(titles, 8, 40);
        EXPECT_EQ(titles->columnWidth(8), before + 40);
        EXPECT_EQ(titles->column(8).title, c.dragged);
        EXPECT_EQ(titles->label(8)->accessibleName(), c.dragged);
        QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(v->tablePanel()->table());
        ASSERT_TRUE(grid && grid->tableInterface());
        EXPECT_EQ(grid->tableInterface()->columnDescription(8), c.dragged);
        EXPECT_EQ(statisticsOutputTitles(v->model(), appState().Shell)[8], c.dragged);
        v->close();
        flush();
    }
}

TEST_F(StatisticsWindows, OtherClassesOfferNoCriteriaAndDamagedFilesOpenNoView)
{
    TaskFile task = makeTaskFixture(3).Task;
    task.Header.TaskCode = QStringLiteral("PIECE3");
    folder.write(QStringLiteral("Data/ye_PIECE3.dat"), encodeTaskFile(task));
    StatisticsFile f;
    f.Header.SimulationCycles = 100;
    for (int v = 1; v <= 2; ++v) {
        VariantStatistics s;
        s.VariantNo = v;
        f.Variants << s;
        f.Quantiles << RiskQuantiles{};
    }
    folder.write(statPath(QStringLiteral("PIECE3")), encodeStatisticsFile(f));
    const QString stem = folder.path(QStringLiteral("Data/ye_PIECE3"));
    CriteriaWindow *c = openCriteriaWindow(appState(), stem);
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->offersCriteria());
    EXPECT_FALSE(c->criterionButton(1));
    // The file is damaged after the window opened: no view, the window stays.
    folder.write(statPath(QStringLiteral("PIECE3")), encodeStatisticsFile(f).left(300));
    c->okButton()->click();
    flush();
    EXPECT_FALSE(topLevel<StatisticsView>());
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.last().kind, MessageRecord::Error);
    c->close();
}

} // namespace
