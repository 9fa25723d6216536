// The task wizard's pages in every task type and branch.
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "task/ui/taskwizardwin.h"
#include "task/ui/wizardpage.h"
#include "task/wizardsteps.h"
#include "tests/captions/captionwalks.h"
#include "tests/support/taskfixtures.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

namespace {

TaskWizardWindow *openTaskWizard(int mode)
{
    return qobject_cast<TaskWizardWindow *>(openWindow(WindowId::TaskWizard, {.mode = mode}));
}

// The options page of a new task in the mode that asks every question,
// checked with every combination of answers, since answers show and hide
// other questions.
void optionsInEveryBranch(CaptionTest &t)
{
    AppState &s = appState();
    t.loadShell(t.shell.toLatin1().constData());
    s.LocalizationMode = 12;
    s.ShellFileName = QStringLiteral("Shell (YE 2.2).") + t.shell;
    TaskWizardWindow *w = openTaskWizard(int(TaskWizardMode::NewTask));
    ASSERT_NE(w, nullptr);
    auto *code = qobject_cast<QLineEdit *>(w->currentPage()->control(TaskIdentityField::Code));
    auto *name = qobject_cast<QLineEdit *>(w->currentPage()->control(TaskIdentityField::Name));
    ASSERT_TRUE(code && name);
    code->setText(QStringLiteral("cap001"));
    name->setText(QStringLiteral("Captions"));
    t.check(w, QStringLiteral("identity"));
    w->nextButton()->click();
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
        t.check(w, QStringLiteral("options answered %1").arg(shown));
    }
}

} // namespace

QList<CaptionWalk> taskWizardWalks()
{
    QList<CaptionWalk> walks;
    walks.append({"TaskOptions", [](CaptionTest &t) { optionsInEveryBranch(t); }});
    return walks;
}
