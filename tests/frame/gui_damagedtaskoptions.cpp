// A task file whose options break the option rule (a disk fault, a hand
// edit), chosen in the task picker of each command that reads a task: the
// command's window does not open, an error names the task file and the
// breach, the picker stays for another choice, and the same task, sound
// again, opens.
#include "frame/ui/mainwindow.h"
#include "frame/ui/shared.h"
#include "frame/ui/taskpickerwindow.h"
#include "stats/statisticsfile.h"
#include "tests/support/solvedtasks.h"
#include "tests/support/windowtest.h"

#include <QAction>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

using enum MainWindow::MenuCommand;

class DamagedTaskOptions : public WindowTest {
protected:
    // Stays null if an ASSERT in SetUp returns early; the test checks it before use.
    MainWindow *main = nullptr;

    // Mode 12; tasks of types 2 and 3 solved, type 2 with its statistics; a
    // type-7 task entered, not solved.
    void SetUp() override
    {
        WindowTest::SetUp();
        loadShell("eng");
        folder.addShell(QStringLiteral("eng"));
        folder.write(QStringLiteral("System/Config"), QByteArray("\n").repeated(15) + "5\n");
        QList<TaskProtocolRecord> protocol;
        // Each fixture is solved into the shared protocol list; an empty string returned means
        // success.
        for (int type : {2, 3}) {
            TaskFixture f = makeTaskFixture(type);
            ASSERT_EQ(solveTaskFixture(folder, f, protocol, appState().Shell), QString());
        }
        TaskFixture seven = makeTaskFixture(7);
        // Type 7 goes into the same protocol but is only saved, not solved.
        ASSERT_EQ(saveTaskFixture(folder, seven, protocol), QString());
        StatisticsFile stats;
        stats.Header.SimulationCycles = 100;
        // One statistics entry and one empty quantile set per variant of the type-2 task, numbered
        // from 1, then written as that task's statistics file.
        for (int v = 1; v <= makeTaskFixture(2).Task.Header.VariantCount; ++v) {
            VariantStatistics s;
            s.VariantNo = v;
            stats.Variants << s;
            stats.Quantiles << RiskQuantiles{};
        }
        folder.write(QStringLiteral("Data/ye_FIXT02_stat.dat"), encodeStatisticsFile(stats));
        main = startMainWindow();
    }

    // The picker of the command, with the task of the code chosen.
    TaskPickerWindow *pickerOn(MainWindow::MenuCommand command, const QString &code)
    {
        QAction *a = main->action(command);
        // Enabled by force so the picker opens whatever state the menu left the action in.
        a->setEnabled(true);
        a->trigger();
        auto *picker = qobject_cast<TaskPickerWindow *>(modalWindow());
        if (!picker)
            return nullptr;
        const QList<QListWidgetItem *> items
            = picker->taskList()->findItems(QLatin1Char('[') + code + QLatin1Char(']'), Qt::MatchStartsWith);
        if (items.size() != 1)
            return nullptr;
        picker->taskList()->setCurrentItem(items.first());
        return picker;
    }
};

} // namespace

TEST_F(DamagedTaskOptions, NoWindowOpensTheMessageNamesTheFileAndThePickerStays)
{
    ASSERT_NE(main, nullptr);
    struct Row {
        const char *what;
        MainWindow::MenuCommand command;
        int type;
        void (*damage)(TaskHeader &);
        const char *reason;
    };
    // Each row names a command, the task type it reads, a lambda breaking one header field, and
    // the text the error must contain.
    const Row rows[] = {
        {"task view", ViewTask, 3, [](TaskHeader &h) { h.SaleMode = 1; }, "SaleMode 1 is not 2 in a task of type 3"},
        {"variant choice", ViewSolution, 2, [](TaskHeader &h) { h.PaybackVariant = 1; },
         "PaybackVariant 1 is not -1 in a task of type 2"},
        {"statistics criteria", ViewStatistics, 2, [](TaskHeader &h) { h.PaybackVariant = 1; },
         "PaybackVariant 1 is not -1 in a task of type 2"},
        {"task correction", EditTask, 7, [](TaskHeader &h) { h.ExploitationVariant = 3; },
         "ExploitationVariant 3 is not 1 or 2 in a task of type 7"},
    };
    QMdiArea *views = main->findChild<QMdiArea *>();
    ASSERT_NE(views, nullptr);
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        const QString code = QStringLiteral("FIXT0%1").arg(r.type);
        const QString file = QStringLiteral("Data/ye_") + code + QStringLiteral(".dat");
        // The untouched bytes are kept so the same file can be restored before the second click.
        const QByteArray sound = folder.read(file);
        auto task = decodeTaskFile(sound);
        ASSERT_TRUE(task.ok());
        // The header is broken after decoding and then re-encoded, so the file stays well formed
        // and only its options break the rule.
        r.damage(task->Header);
        folder.write(file, encodeTaskFile(*task));
        const qsizetype viewsBefore = views->subWindowList().size();

        // Cleared so that exactly the one error from this click is counted.
        messages.clear();
        TaskPickerWindow *picker = pickerOn(r.command, code);
        ASSERT_NE(picker, nullptr);
        // Taken before the click, so any widget visible afterwards and absent here counts as newly
        // opened.
        const QList<QWidget *> before = QApplication::topLevelWidgets();
        picker->okButton()->click();
        flush();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].kind, MessageRecord::Error);
        EXPECT_TRUE(messages[0].text.contains(QStringLiteral("ye_") + code + QStringLiteral(".dat")))
            << messages[0].text.toStdString();
        EXPECT_TRUE(messages[0].text.contains(QString::fromLatin1(r.reason))) << messages[0].text.toStdString();
        EXPECT_EQ(modalWindow(), picker);
        EXPECT_EQ(views->subWindowList().size(), viewsBefore);
        for (QWidget *w : QApplication::topLevelWidgets())
            EXPECT_TRUE(before.contains(w) || !w->isVisible()) << w->metaObject()->className();

        // The program goes on: the same choice, the file sound again, opens its window.
        folder.write(file, sound);
        picker->okButton()->click();
        flush();
        // The count stays at 1: the sound file must open without a further message.
        EXPECT_EQ(messages.size(), 1) << lastMessage().toStdString();
        EXPECT_NE(modalWindow(), picker);
        QWidget *opened = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!before.contains(w) && w->isVisible())
                opened = w;
        // The window either opens as a top level, which is closed so the next row starts clean, or
        // as a view in the area, which then holds one more.
        if (opened) {
            opened->close();
            flush();
        } else {
            EXPECT_EQ(views->subWindowList().size(), viewsBefore + 1);
        }
    }
}
