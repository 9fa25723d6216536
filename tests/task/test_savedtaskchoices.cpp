// The saved tasks as a database correction sees them: every task of the
// protocol whose file reads, solved or not, with its database's cipher and the
// records it chose; a task whose file is missing or damaged is left out.
#include "task/savedtaskchoices.h"

#include "task/taskfile.h"
#include "tests/support/numberedshell.h"
#include "tests/support/solvedtasks.h"
#include "tests/support/taskfixtures.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

TEST(SavedTaskChoices, EveryReadableTaskWithItsDatabaseAndTheRecordsItChose)
{
    TestFolder folder;
    QList<TaskProtocolRecord> protocol;
    TaskFixture unsolved = makeTaskFixture(2);
    ASSERT_EQ(saveTaskFixture(folder, unsolved, protocol), QString());
    TaskFixture solved = makeTaskFixture(3); // its choices are of the extended kind
    ASSERT_EQ(solveTaskFixture(folder, solved, protocol, numberedShell("T%1")), QString());
    ASSERT_EQ(protocol.size(), 2);
    EXPECT_EQ(protocol[0].Status, TaskEntered);
    EXPECT_EQ(protocol[1].Status, TaskSolved);
    protocol.insert(1, TaskProtocolRecord{QStringLiteral("GONE01"), QStringLiteral("No file")});
    protocol.append(TaskProtocolRecord{QStringLiteral("BROKE1"), QStringLiteral("Damaged")});
    folder.write(QStringLiteral("Data/ye_BROKE1.dat"), "short");

    const QList<SavedTaskChoice> choices = savedTaskChoices(folder.dir(), protocol);
    ASSERT_EQ(choices.size(), 2);
    EXPECT_EQ(choices[0].Code, QStringLiteral("FIXT02"));
    EXPECT_EQ(choices[0].DbsiCipher, unsolved.Task.Header.DbsiCipher);
    EXPECT_FALSE(choices[0].DbsiCipher.isEmpty());
    EXPECT_EQ(choices[0].Records, (QList<int>{1, 2}));
    EXPECT_EQ(choices[1].Code, QStringLiteral("FIXT03"));
    EXPECT_EQ(choices[1].DbsiCipher, solved.Task.Header.DbsiCipher);
    EXPECT_EQ(choices[1].Records, (QList<int>{1, 2}));
}
