// Opening the database menu rebuilds the database list of the current
// language and mode and warns about each file it skips.
#include "dbsi/dbsinames.h"
#include "frame/ui/mainwindow.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "tests/support/dbsifixtures.h"
#include "tests/support/testfolder.h"

#include <QApplication>
#include <QMenu>
#include <gtest/gtest.h>

void registerWindows();

namespace {

QList<MessageRecord> g_messages;
// Collects every message passed to the hook, in order, so the test can count and read the
// warnings.
bool recordMessage(const MessageRecord &m)
{
    g_messages << m;
    return true;
}

} // namespace

TEST(DbsiMenu, OpeningListsTheDatabasesOfTheLanguageAndModeAndWarnsOnce)
{
    registerWindows();
    appState().reset();
    g_messages.clear();
    setMessageHook(recordMessage);
    TestFolder folder;
    folder.addShell(QStringLiteral("eng"));
    // Mode 3 ("2.1.1") from the configuration file.
    folder.write(QStringLiteral("System/Config"), QByteArray("\n").repeated(15) + "2.1.1\n");
    const QString eng = QStringLiteral("eng");
    dbsifix::writeDatabase(folder.dir(), eng, dbsifix::database(1, 2, 1, 3, QStringLiteral("001")));
    dbsifix::writeDatabase(folder.dir(), eng, dbsifix::database(2, 2, 1, 5, QStringLiteral("002")));
    dbsifix::writeDatabase(folder.dir(), eng, dbsifix::database(6, 2, 0, 3, QStringLiteral("010")));
    // The file is stored under cipher 41_008 while its contents are those of database 007, and the
    // warning names both file names.
    dbsifix::writeDatabase(folder.dir(), eng, dbsifix::database(4, 2, 1, 3, QStringLiteral("007")),
                           QStringLiteral("41_008"));
    // A database in another language, which the English list leaves out.
    dbsifix::writeDatabase(folder.dir(), QStringLiteral("rus"), dbsifix::database(1, 2, 1, 3, QStringLiteral("003")));

    auto *main = new MainWindow;
    main->start(folder.dir());
    ASSERT_EQ(appState().LocalizationMode, 3);
    ASSERT_EQ(appState().LanguageSuffix, eng);
    // Messages from start() are dropped so that only the menu's own warnings are counted.
    g_messages.clear();

    QMenu *menu = main->topMenu(MainWindow::TopMenu::Database);
    ASSERT_NE(menu, nullptr);
    // Emitting aboutToShow rebuilds the list without the menu ever being shown.
    emit menu->aboutToShow();
    QStringList listed;
    for (const DbsiListEntry &e : appState().DbsiList.entries())
        listed << e.Cipher;
    // Only 11_001 and 60_010 are listed; of the files left out, only the one with the wrong cipher
    // raises a warning.
    EXPECT_EQ(listed, (QStringList{"11_001", "60_010"}));
    ASSERT_EQ(g_messages.size(), 1);
    EXPECT_EQ(g_messages[0].kind, MessageRecord::Warning);
    EXPECT_TRUE(g_messages[0].text.contains(QStringLiteral("\"41_008_dbsi_eng.dat\"")));
    EXPECT_TRUE(g_messages[0].text.contains(QStringLiteral("\"41_007_dbsi_eng.dat\".")));

    delete main;
    // The hook is removed and the state reset so the tests that follow start clean.
    setMessageHook(nullptr);
    appState().reset();
}
