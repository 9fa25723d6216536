// Both wizards' windows come up the same way: a stored file that cannot be
// read is refused before anything shows, its message over the main window,
// and nothing is left open.
#include "dbsi/ui/databasewizard.h"
#include "frame/appstate.h"
#include "frame/ui/shared.h"
#include "task/ui/taskwizardwin.h"
#include "tests/support/windowtest.h"

#include <functional>

using WizardSetUp = WindowTest;

TEST_F(WizardSetUp, AStoredFileThatCannotBeReadOpensNoWindow)
{
    loadShell("eng");
    useStandInMain();
    folder.write(QStringLiteral("Dbsi/40_BAD_dbsi_eng.dat"), QByteArray(100, '\x07'));
    folder.write(QStringLiteral("Data/ye_BAD001.dat"), QByteArray(100, '\x07'));
    AppState &st = appState();
    struct Case {
        const char *wizard;
        std::function<QWidget *()> open;
    };
    const Case cases[] = {
        {"database, correction",
         [&] { return createDatabaseWizard(st, st.DbsiList, {}, DatabaseWizardMode::Correct, folder.path(QStringLiteral("Dbsi/40_BAD_dbsi_eng"))); }},
        {"database, viewing",
         [&] { return createDatabaseWizard(st, st.DbsiList, {}, DatabaseWizardMode::View, folder.path(QStringLiteral("Dbsi/40_BAD_dbsi_eng"))); }},
        {"task, correction",
         [&] { return createTaskWizard(st, st.TaskProtocol, TaskWizardMode::EditTask, folder.path(QStringLiteral("Data/ye_BAD001"))); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.wizard);
        messages.clear();
        EXPECT_EQ(c.open(), nullptr);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].kind, MessageRecord::Error);
        EXPECT_FALSE(messages[0].text.isEmpty());
        flush();
        EXPECT_EQ(modalWindow(), nullptr);
    }
}
