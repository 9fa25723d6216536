// The task wizard's pages in every task type and branch.
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "kit/workbook.h"
#include "task/taskworkbooklayout.h"
#include "task/ui/importpanel.h"
#include "task/ui/taskwizardwin.h"
#include "task/ui/wizardpage.h"
#include "task/wizardsteps.h"
#include "tests/captions/captionwalks.h"
#include "tests/support/taskfixtures.h"
#include "tests/support/taskworkbook.h"

#include "frame/localization.h"
#include "frame/taskprotocolmodel.h"
#include "task/wizardoptions.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

namespace {

TaskWizardWindow *openTaskWizard(int mode, const QString &stem = QString())
{
    return qobject_cast<TaskWizardWindow *>(openWindow(WindowId::TaskWizard, {.mode = mode, .fileStem = stem}));
}

// The shell of the walk loaded, as the program runs in a localization mode.
void startInShell(CaptionTest &t, int mode = 12)
{
    AppState &s = appState();
    t.loadShell(t.shell.toLatin1().constData());
    s.LocalizationMode = mode;
    s.ShellFileName = QStringLiteral("Shell (YE 2.2).") + t.shell;
}

QString pageName(TaskPage page)
{
    static const char *const names[] = {
        "identity",         "options",        "database",           "variant grid",  "variant payback",
        "risk limits",      "simple selection", "sale selection",   "distribution panels", "simple review",
        "sale review",      "panel review",   "table functions",    "sale first list", "sale second list",
        "tact",             "summary",
    };
    return QString::fromLatin1(names[int(page)]);
}

// A fixture task of a type, its header changed as the row says, saved with
// its database in the walk's language (both of the localization mode the
// program runs in); the wizard opened on its correction.
TaskWizardWindow *openCorrection(CaptionTest &t, int type, const std::function<void(TaskFile &)> &change = {},
                                 int mode = 12)
{
    startInShell(t, mode);
    TaskFixture f = makeTaskFixture(type);
    f.Task.Header.LocalizationMode = mode;
    f.Database.Header.LocalizationMode = mode;
    if (change)
        change(f.Task);
    const QString failed = saveTaskFixture(t.programFolder(), f, appState().TaskProtocol, t.shell);
    EXPECT_EQ(failed, QString());
    if (!failed.isEmpty())
        return nullptr;
    return openTaskWizard(int(TaskWizardMode::EditTask),
                          t.programFolder().path(QStringLiteral("Data/ye_FIXT0%1").arg(type)));
}

// Next through every page up to the summary, each page checked as it shows
// (the distribution panels and the supplement list each time Next stays on
// their page); a refused Next fails the walk with its message.
void walkToSummary(CaptionTest &t, TaskWizardWindow *w, const QString &where)
{
    ASSERT_NE(w, nullptr) << where.toStdString();
    for (int steps = 0; steps < 40; ++steps) {
        const TaskPage page = w->session().page();
        t.check(w, QStringLiteral("%1, %2 (%3)").arg(where, pageName(page), w->windowTitle()));
        if (page == TaskPage::Summary) {
            // Both answers of the order question.
            w->currentPage()->findChild<QRadioButton *>()->setChecked(true);
            t.check(w, QStringLiteral("%1, summary, other answer").arg(where));
            w->close();
            return;
        }
        const qsizetype before = CaptionTest::messages.size();
        w->nextButton()->click();
        CaptionTest::flush();
        if (CaptionTest::messages.size() != before) {
            ADD_FAILURE() << where.toStdString() << ": Next refused on " << pageName(page).toStdString() << ": "
                          << CaptionTest::messages.last().text.toStdString();
            w->close();
            return;
        }
    }
    ADD_FAILURE() << where.toStdString() << ": the summary was not reached";
    w->close();
}

// The database page of a correction in each answer of the kind filter and
// with no database chosen (where the question about the stock shows).
void databasePageBranches(CaptionTest &t, int type)
{
    TaskWizardWindow *w = openCorrection(t, type);
    ASSERT_NE(w, nullptr);
    const QString where = QStringLiteral("correction of type %1, database page").arg(type);
    while (w->session().page() != TaskPage::Database && w->session().page() != TaskPage::Summary)
        w->nextButton()->click();
    ASSERT_EQ(w->session().page(), TaskPage::Database);
    const QList<QRadioButton *> kinds = w->currentPage()->findChildren<QRadioButton *>();
    for (QRadioButton *r : kinds) {
        if (!r->isVisibleTo(w) || !r->isEnabled())
            continue;
        r->click();
        t.check(w, QStringLiteral("%1, answered %2").arg(where, r->text()));
    }
    auto *list = qobject_cast<QComboBox *>(w->currentPage()->control(TaskDatabaseField::DatabaseList));
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->count(); ++i) {
        list->setCurrentIndex(i);
        t.check(w, QStringLiteral("%1, list at %2").arg(where, list->itemText(i)));
    }
    w->close();
}

// A workbook of the task as the program exports it, written into the folder.
QString taskWorkbook(CaptionTest &t, const TaskFile &task)
{
    const Workbook wb = taskValueWorkbook(taskWorkbookValueCells(task, QStringLiteral("5"), QLatin1Char(',')),
                                          {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3")},
                                          QLatin1Char(','));
    const QString path = t.programFolder().path(QStringLiteral("Export/imported task.xlsx"));
    EXPECT_TRUE(wb.save(path).ok());
    return path;
}

// A new task by import: from each saved fixture task, its identity page with
// the imported task named and then every page of the type; and from a workbook.
void importedTasks(CaptionTest &t)
{
    startInShell(t);
    for (int type = 1; type <= 7; ++type) {
        TaskFixture f = makeTaskFixture(type);
        ASSERT_EQ(saveTaskFixture(t.programFolder(), f, appState().TaskProtocol, t.shell), QString());
    }
    const auto openImport = [&t](int n) {
        TaskWizardWindow *w = openTaskWizard(int(TaskWizardMode::ImportTask));
        EXPECT_NE(w, nullptr);
        if (!w)
            return std::pair<TaskWizardWindow *, TaskImportPanel *>(nullptr, nullptr);
        qobject_cast<QLineEdit *>(w->currentPage()->control(TaskIdentityField::Code))
            ->setText(QStringLiteral("IMP00%1").arg(n));
        qobject_cast<QLineEdit *>(w->currentPage()->control(TaskIdentityField::Name))
            ->setText(QStringLiteral("Imported task %1").arg(n));
        auto *panel = w->currentPage()->findChild<TaskImportPanel *>();
        EXPECT_NE(panel, nullptr);
        t.check(w, QStringLiteral("import, nothing imported"));
        return std::pair(w, panel);
    };
    for (int type = 1; type <= 7; ++type) {
        const auto [w, panel] = openImport(type);
        ASSERT_TRUE(w && panel);
        for (int i = 0; i < panel->list()->count(); ++i)
            if (panel->list()->itemText(i).startsWith(QStringLiteral("[FIXT0%1]").arg(type)))
                panel->list()->setCurrentIndex(i);
        ASSERT_TRUE(panel->importChosenTask()) << CaptionTest::messages.last().text.toStdString();
        walkToSummary(t, w, QStringLiteral("import of type %1").arg(type));
        CaptionTest::flush();
    }
    const auto [w, panel] = openImport(8);
    ASSERT_TRUE(w && panel);
    ASSERT_TRUE(panel->importWorkbook(taskWorkbook(t, makeTaskFixture(1).Task)))
        << CaptionTest::messages.last().text.toStdString();
    walkToSummary(t, w, QStringLiteral("import of a workbook"));
}

// A change of a fixture's options (and of what they ask for) that shows
// other controls on later pages.
struct HeaderBranch {
    int type;
    const char *what;
    std::function<void(TaskFile &)> change;
};

QList<HeaderBranch> headerBranches()
{
    return {
        {3, "payback of the owned sources' cost",
         [](TaskFile &t) {
             TaskHeader &h = t.Header;
             h.PaybackVariant = 2;
             h.PaybackFixed = 0.5;
             h.PaybackRangeMax = 12;
             h.PaybackRangeMin = 6;
             t.TypeSelectionsEx[0].InitialCount = 2; // sources owned at the start
         }},
        {3, "no payback, sale term by its parameters",
         [](TaskFile &t) {
             TaskHeader &h = t.Header;
             h.PaybackVariant = 0;
             h.SaleTermAccounting = 2;
             h.MaxUnsoldProbability = 0.1;
         }},
        {4, "sale term limited", [](TaskFile &t) { t.Header.SaleTermAccounting = 1; }},
        {7, "start delayed at random",
         [](TaskFile &t) {
             TaskHeader &h = t.Header;
             h.ExploitationVariant = 2;
             h.PaybackFixed = 5;
             h.PaybackRangeMax = 0.8;
             h.PaybackRangeMin = 0.6;
             h.PaybackValueCount = 2;
         }},
    };
}

// The options page of a new task in a localization mode (12 asks every
// question), checked with every combination of answers, since answers show
// and hide other questions. A mode that forces every answer goes on to the
// database page at once.
void optionsInEveryBranch(CaptionTest &t, int mode = 12)
{
    AppState &s = appState();
    t.loadShell(t.shell.toLatin1().constData());
    s.LocalizationMode = mode;
    s.ShellFileName = QStringLiteral("Shell (YE 2.2).") + t.shell;
    TaskWizardWindow *w = openTaskWizard(int(TaskWizardMode::NewTask));
    ASSERT_NE(w, nullptr);
    auto *code = qobject_cast<QLineEdit *>(w->currentPage()->control(TaskIdentityField::Code));
    auto *name = qobject_cast<QLineEdit *>(w->currentPage()->control(TaskIdentityField::Name));
    ASSERT_TRUE(code && name);
    code->setText(QStringLiteral("cap001"));
    name->setText(QStringLiteral("Captions"));
    t.check(w, QStringLiteral("identity in mode %1").arg(mode));
    w->nextButton()->click();
    if (modeForcesAllOptions(mode)) {
        ASSERT_EQ(w->session().page(), TaskPage::Database);
        t.check(w, QStringLiteral("database in mode %1").arg(mode));
        w->close();
        return;
    }
    ASSERT_EQ(w->session().page(), TaskPage::Options);
    // Every combination of answers, each shown state checked once.
    const QList<QButtonGroup *> groups = w->currentPage()->findChildren<QButtonGroup *>();
    int combinations = 1;
    for (QButtonGroup *g : groups)
        combinations *= int(g->buttons().size());
    QSet<QString> seen;
    for (int c = 0; c < combinations; ++c) {
        int rest = c;
        for (QButtonGroup *g : groups) {
            const QList<QAbstractButton *> answers = g->buttons();
            answers[rest % answers.size()]->setChecked(true);
            rest /= int(answers.size());
        }
        QString shown;
        for (QButtonGroup *g : groups)
            if (g->checkedButton() && g->checkedButton()->isVisibleTo(w))
                shown += g->checkedButton()->text() + QLatin1Char('|');
        if (seen.contains(shown))
            continue;
        seen.insert(shown);
        t.check(w, QStringLiteral("options in mode %1 answered %2").arg(mode).arg(shown));
    }
    w->close();
}

} // namespace

QList<CaptionWalk> taskWizardWalks()
{
    QList<CaptionWalk> walks;
    walks.append({"TaskOptions", [](CaptionTest &t) { optionsInEveryBranch(t); }});
    walks.append({"TaskIdentityNewAndImport", [](CaptionTest &t) {
                      startInShell(t);
                      for (TaskWizardMode mode : {TaskWizardMode::NewTask, TaskWizardMode::ImportTask}) {
                          TaskWizardWindow *w = openTaskWizard(int(mode));
                          ASSERT_NE(w, nullptr);
                          t.check(w, QStringLiteral("identity of mode %1").arg(int(mode)));
                          w->close();
                          CaptionTest::flush();
                      }
                  }});
    walks.append({"TaskImports", [](CaptionTest &t) { importedTasks(t); }});
    for (int type = 1; type <= 7; ++type) {
        walks.append({"TaskCorrectionOfType" + std::to_string(type), [type](CaptionTest &t) {
                          walkToSummary(t, openCorrection(t, type), QStringLiteral("correction of type %1").arg(type));
                      }});
        walks.append({"TaskDatabasePageOfType" + std::to_string(type),
                      [type](CaptionTest &t) { databasePageBranches(t, type); }});
    }
    // The words of the sources change with the mode: every mode that forces
    // answers, its options (or its database page) and the corrections of its types.
    walks.append({"TaskOptionsInModes", [](CaptionTest &t) {
                      for (int mode = 1; mode <= 11; ++mode) {
                          optionsInEveryBranch(t, mode);
                          CaptionTest::flush();
                      }
                  }});
    walks.append({"TaskCorrectionsInModes", [](CaptionTest &t) {
                      for (int mode = 1; mode <= 11; ++mode)
                          for (int type : taskTypesOfMode(mode)) {
                              // Modes 1 and 2 buy one unit of a type at most.
                              const auto oneUnit = [](TaskFile &task) {
                                  for (TypeSelection &chosen : task.TypeSelections)
                                      chosen.MinCount = qMin(chosen.MinCount, 1), chosen.MaxCount = 1;
                              };
                              walkToSummary(t, openCorrection(t, type, oneUnit, mode),
                                            QStringLiteral("correction of type %1 in mode %2").arg(type).arg(mode));
                              CaptionTest::flush();
                              appState().TaskProtocol.clear();
                          }
                  }});
    walks.append({"TaskCorrectionBranches", [](CaptionTest &t) {
                      for (const HeaderBranch &b : headerBranches()) {
                          walkToSummary(t, openCorrection(t, b.type, b.change),
                                        QStringLiteral("correction of type %1, %2").arg(b.type).arg(
                                            QString::fromLatin1(b.what)));
                          CaptionTest::flush();
                          appState().TaskProtocol.clear();
                      }
                  }});
    return walks;
}
