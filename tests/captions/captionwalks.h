#pragma once
// The walks of the caption test: each opens windows of the program as a user
// reaches them, in the shell the test loaded, and hands every page it comes
// to to the check, which fails the test on each caption not shown whole.

#include "tests/support/windowtest.h"

#include <QList>
#include <QString>
#include <functional>
#include <string>

class CaptionTest : public WindowTest {
public:
    using WindowTest::flush;
    using WindowTest::loadShell;
    using WindowTest::lastMessage;
    using WindowTest::modalWindow;
    using WindowTest::openDatabaseWizard;
    using WindowTest::startInMode;
    using WindowTest::startMainWindow;
    using WindowTest::startOnSolvedTasks;
    using WindowTest::useStandInMain;
    using WindowTest::waitUntil;
    TestFolder &programFolder() { return folder; }
    // The shell the walk runs in: "eng" or "rus".
    QString shell;

    // Fails the test naming every caption of the window that is cut, with
    // where (the walk, the page, the branch) in the message.
    void check(QWidget *window, const QString &where);
};

struct CaptionWalk {
    std::string name; // letters, digits and underscores: it names the test
    std::function<void(CaptionTest &)> run;
};

// The walks of each part of the program, in their own files.
QList<CaptionWalk> taskWizardWalks();
QList<CaptionWalk> databaseWizardWalks();
QList<CaptionWalk> windowWalks();
