#pragma once
// Solved tasks for the tests of the views and the statistics: a task fixture
// saved into a test folder, handed to the solver, solved by the optimization
// run and its result loaded into "Data", as a user's road leaves it.

#include "frame/protocolfile.h"
#include "frame/shelltexts.h"
#include "tests/support/taskfixtures.h"
#include "tests/support/testfolder.h"

#include <QList>
#include <QString>


// Saves and solves the fixture; the task's protocol record ends solved.
// Returns an empty text on success, else what went wrong.
QString solveTaskFixture(const TestFolder &folder, TaskFixture &fixture, QList<TaskProtocolRecord> &protocol,
                         const ShellTables &shell, const QString &languageSuffix = QStringLiteral("eng"));

// One sound task of every kind the statistics are built for, as the task
// wizard saves them: task types 2 and 5 (risk variation), 7 with a delayed
// start, and 3 and 4 with a limited sale term and with payback variants 1
// and 2. Each has its own code ("ST<type><n>..."); solve with solveTaskFixture.
struct NamedFixture {
    const char *name;
    TaskFixture fixture;
};
QList<NamedFixture> statisticsClassFixtures();

// The program folder the main menu's roads start on: the built shell of the
// language, localization mode 5 in System/Config, and the fixture tasks of
// types 2 and 3 solved. Returns an empty text on success, else what went wrong.
QString prepareSolvedProgramFolder(TestFolder &folder, const ShellTables &shell,
                                   const QString &languageSuffix = QStringLiteral("eng"));
