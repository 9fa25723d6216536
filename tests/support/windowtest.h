#pragma once
// The window tests' fixture: message boxes recorded instead of shown, the
// shared state reset before and after each test, a throw-away program folder
// as the state's program folder, and a shell loaded on request.

#include "dbsi/correctedrecords.h"
#include "dbsi/wizardtexts.h"
#include "frame/ui/mainwindow.h"
#include "frame/ui/messages.h"
#include "tests/support/testfolder.h"

#include <QApplication>
#include <QList>
#include <QMdiArea>
#include <QWidget>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

class DatabaseWizard;
class QAction;
class QMenu;

class WindowTest : public ::testing::Test {
public:
    // Every message box the windows raised since the test began.
    static QList<MessageRecord> messages;
    // The answer a Yes/No question gets.
    static bool answerYes;
    // The saved tasks of the state's protocol, as the program hands them to the database windows.
    static SavedTaskChoices savedTasks();

protected:
    TestFolder folder;
    std::unique_ptr<QWidget> standInMain;
    MainWindow *mainWindow = nullptr;

    void SetUp() override;
    void TearDown() override;

    // Loads the built shell ("eng" or "rus") into the state and sets its language.
    void loadShell(const char *suffix);
    // A shell whose text n (below textCount) reads "text n" and short text n "sn".
    void numberedShell(int textCount = 1300);
    // A plain widget as the program's main window (windows that want a parent
    // or a frame find one), with an MDI area of 1200 x 900 for the views when
    // asked; the state forgets it when the test ends.
    QMdiArea *useStandInMain(bool withMdiArea = false);
    // The program's main window with its windows plugged in, started on the
    // program folder; the messages of its start are forgotten. It goes when
    // the test ends, and its windows are taken out of the frame again.
    MainWindow *startMainWindow();
    // The same on the program folder with the English shell and the mode of
    // the code ("5": mode 12) from the configuration file.
    MainWindow *startInMode(const char *modeCode);
    // The same on a program folder with the built shell of the language and
    // the solved fixture tasks (prepareSolvedProgramFolder); null, the test
    // failing, when the folder could not be made.
    MainWindow *startOnSolvedTasks(const char *language = "eng");
    // Runs the deletions and events posted so far.
    static void flush();
    // Runs events until done() holds; false when it did not within ms.
    static bool waitUntil(const std::function<bool()> &done, int ms = 60000);
    // The database wizard on the frame's state, presented as the frame presents it; nullptr when
    // its set-up was refused (the message shown).
    static DatabaseWizard *openDatabaseWizard(DatabaseWizardMode mode, const QString &fileStem = QString());
    // The window that blocks the rest of the program now, if any.
    static QWidget *modalWindow() { return QApplication::activeModalWidget(); }
    // The visible top-level window of type W, if any.
    template <class W> static W *topLevel()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *t = qobject_cast<W *>(w); t && t->isVisible())
                return t;
        return nullptr;
    }
    // The caption of a menu command or a top menu as it reads: without its mnemonic mark.
    static QString caption(const QAction *command);
    static QString caption(const QMenu *menu);
    // The last message's text, or an empty text.
    static QString lastMessage() { return messages.isEmpty() ? QString() : messages.last().text; }
    // Every entry field, combo box and radio button that the window shows is
    // named for assistive tools, and every radio sits in a named choice (a
    // group between it and the window). Fails the test naming each one.
    static void expectNamedEntries(QWidget *window, const QString &where);
    // Every table the window shows is named for assistive tools, and so is
    // each of its columns that is not collapsed: by a title, not by its number.
    static void expectNamedTables(QWidget *window, const QString &where);
};
