// The main window: the menu tree captioned from the built shells, the mode and
// language windows, the menu dispatch and the protocol save at exit.
#include "frame/localization.h"
#include "frame/ui/mainwin.h"
#include "frame/ui/messages.h"
#include "frame/ui/sellang.h"
#include "frame/ui/sellocal.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "tests/support/testfolder.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

QList<MessageRecord> g_messages;
bool recordMessage(const MessageRecord &m)
{
    g_messages << m;
    return true;
}

template <class W> W *openTopLevel()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<W *>(w); t && t->isVisible())
            return t;
    return nullptr;
}

QByteArray configWithMode(const char *code)
{
    return QByteArray("\n").repeated(15) + code + "\n";
}

class MainWindowTest : public ::testing::Test {
protected:
    TestFolder folder;
    TfrmMainWin *main = nullptr;

    void SetUp() override
    {
        appState() = AppState();
        g_messages.clear();
        setMessageHook(recordMessage);
        main = new TfrmMainWin;
    }
    void TearDown() override
    {
        // Deleting a window also deletes its own top-level pop-ups: collect first.
        QList<QPointer<QWidget>> windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmSelLocal *>(w) || qobject_cast<TfrmSelLang *>(w))
                windows << w;
        for (const QPointer<QWidget> &w : windows)
            delete w.data();
        delete main;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setMessageHook(nullptr);
        appState() = AppState();
    }
    void startWith(std::initializer_list<const char *> shells, const char *configMode = nullptr)
    {
        for (const char *s : shells)
            folder.addShell(QString::fromLatin1(s));
        if (configMode)
            folder.write(QStringLiteral("System/Config"), configWithMode(configMode));
        main->FormCreate(folder.dir());
    }
    QString caption(const char *item) const { return main->menuItem(QString::fromLatin1(item))->text(); }
    QString title(const char *menu) const { return main->topMenu(QString::fromLatin1(menu))->title(); }
    QLabel *label(const char *name) const { return main->findChild<QLabel *>(QString::fromLatin1(name)); }
};

} // namespace

TEST_F(MainWindowTest, WholeMenuCaptionedFromTheEnglishShellWithAConfigMode)
{
    startWith({"eng"}, "5");
    const AppState &s = appState();
    EXPECT_EQ(main->windowTitle(), s.text(528));
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(openTopLevel<TfrmSelLocal>(), nullptr);

    struct Menu { const char *name; QStringList items; } tree[] = {
        {"mnuIn", {"mnuInNewTask", "mnuInNewTaskExportData", "mnuInEditTask", "N1", "mnuInExit"}},
        {"mnuControl", {"mnuOutViewProtocol", "N4"}},
        {"mnuSolving", {"Optim"}},
        {"N5", {"N6", "N7", "N8", "N9"}},
        {"mnuOut", {"mnuInViewTask", "mnuOutViewSolution", "N2", "mnuOutExpInExcel", "mnuOutPrint"}},
        {"mnuDBSI", {"N10", "N11", "N12", "N13", "N14", "N15"}},
        {"mnuHelp", {"N101", "N102"}},
    };
    const QList<QAction *> bar = main->menuBar()->actions();
    ASSERT_EQ(bar.size(), 7);
    for (int m = 0; m < 7; ++m) {
        SCOPED_TRACE(tree[m].name);
        QMenu *menu = bar[m]->menu();
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->objectName(), QString::fromLatin1(tree[m].name));
        EXPECT_FALSE(menu->title().isEmpty());
        QStringList names;
        for (QAction *a : menu->actions()) {
            names << a->objectName();
            EXPECT_TRUE(a->isSeparator() || !a->text().isEmpty()) << qPrintable(a->objectName());
        }
        EXPECT_EQ(names, tree[m].items);
    }
    EXPECT_EQ(title("mnuIn"), QStringLiteral("Input"));
    EXPECT_EQ(caption("mnuInEditTask"), s.text(298));
    EXPECT_EQ(caption("N102"), s.text(523));
    EXPECT_EQ(title("mnuDBSI"), QStringLiteral("Work with databases of income sources"));
    EXPECT_EQ(caption("N10"), QStringLiteral("Create a new ISDB"));
    EXPECT_FALSE(main->menuItem(QStringLiteral("N4"))->isEnabled());
    EXPECT_FALSE(main->menuItem(QStringLiteral("N8"))->isEnabled());
    EXPECT_FALSE(main->menuItem(QStringLiteral("mnuOutPrint"))->isEnabled());
    EXPECT_TRUE(label("Label2")->isVisibleTo(main));
    EXPECT_EQ(label("Label2")->text(), QStringLiteral("5"));
    EXPECT_EQ(label("Label4")->text(), s.text(333));
    EXPECT_EQ(label("Label1")->text(), s.text(783) + QStringLiteral(":"));
}

TEST_F(MainWindowTest, ModeWindowOpensWithoutAConfigModeAndItsChoiceIsApplied)
{
    startWith({"eng"});
    TfrmSelLocal *w = openTopLevel<TfrmSelLocal>();
    ASSERT_TRUE(w);
    EXPECT_FALSE(main->isEnabled());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Выбор режима локализации"));
    EXPECT_EQ(appState().LocalizationMode, 12); // applied as the window opens
    EXPECT_FALSE(label("Label2")->isVisibleTo(main));
    EXPECT_EQ(w->radio(9)->text(), QStringLiteral("4.2.1 - ") + appState().text(781));

    w->radio(9)->click();
    EXPECT_EQ(appState().LocalizationMode, 9);
    w->okButton()->click();
    const AppState &s = appState();
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(s.ModeCode, QStringLiteral("4.2.1"));
    EXPECT_EQ(s.ModeText, s.text(934));
    EXPECT_EQ(s.ModeGroupAbbrev, s.shortText(6));
    EXPECT_EQ(caption("N15"), s.text(912) + QStringLiteral(" ") + s.shortText(6));
    EXPECT_EQ(label("Label2")->text(), QStringLiteral("4.2.1"));
    EXPECT_TRUE(main->menuItem(QStringLiteral("N4"))->isEnabled());
    EXPECT_EQ(openTopLevel<TfrmSelLocal>(), nullptr);
}

TEST_F(MainWindowTest, ModeCommandReopensTheModeWindowWithModeTwelve)
{
    startWith({"eng"});
    TfrmSelLocal *first = openTopLevel<TfrmSelLocal>();
    ASSERT_TRUE(first);
    first->radio(7)->click();
    first->okButton()->click();
    ASSERT_EQ(label("Label2")->text(), QStringLiteral("4.1.1"));

    registerWindow(WindowId::SelLocal, [] { return static_cast<QWidget *>(new TfrmSelLocal()); });
    main->menuItem(QStringLiteral("N4"))->trigger();
    TfrmSelLocal *again = openTopLevel<TfrmSelLocal>();
    ASSERT_TRUE(again);
    EXPECT_FALSE(main->isEnabled());
    EXPECT_EQ(appState().LocalizationMode, 12);
    EXPECT_EQ(title("mnuDBSI"), QStringLiteral("Work with databases of income sources"));
    EXPECT_EQ(label("Label2")->text(), QStringLiteral("4.1.1")); // until OK
    again->okButton()->click();
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(label("Label2")->text(), QStringLiteral("5"));
    EXPECT_EQ(label("Label4")->text(), appState().text(333));
}

TEST_F(MainWindowTest, LanguageWindowLoadsTheChosenShell)
{
    startWith({"eng", "rus"}, "1.1.1");
    TfrmSelLang *w = openTopLevel<TfrmSelLang>();
    ASSERT_TRUE(w);
    EXPECT_FALSE(main->isEnabled());
    EXPECT_TRUE(main->windowTitle().isEmpty());
    EXPECT_TRUE(title("mnuIn").isEmpty());
    ASSERT_EQ(w->list()->count(), 2);
    EXPECT_EQ(w->list()->currentIndex(), -1);

    w->okButton()->click(); // nothing selected
    ASSERT_EQ(g_messages.size(), 1);
    EXPECT_EQ(g_messages[0].text, QStringLiteral("A shell language is not selected."));
    EXPECT_TRUE(w->isVisible());

    w->list()->setCurrentIndex(w->list()->findText(QStringLiteral("Русский")));
    w->okButton()->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(appState().LanguageSuffix, QStringLiteral("rus"));
    EXPECT_EQ(title("mnuIn"), QStringLiteral("Ввод"));
    EXPECT_EQ(caption("N12"), QStringLiteral("Коррекция БДОН"));
    EXPECT_TRUE(main->isEnabled()); // the mode came from Config
    EXPECT_FALSE(main->menuItem(QStringLiteral("N4"))->isEnabled());
}

TEST_F(MainWindowTest, MenuCommandsOpenRegisteredWindowsOnly)
{
    startWith({"eng"}, "5");
    ASSERT_TRUE(main->isEnabled());
    appState().FormMode = 7;
    main->menuItem(QStringLiteral("mnuInNewTask"))->trigger(); // nothing registered
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(appState().FormMode, 7);

    QWidget *picker = nullptr;
    registerWindow(WindowId::SelectWin, [&picker] { return picker = new QWidget; });
    main->menuItem(QStringLiteral("mnuOutViewSolution"))->trigger();
    ASSERT_TRUE(picker);
    EXPECT_EQ(appState().FormMode, 2);
    EXPECT_FALSE(main->isEnabled());
    EXPECT_EQ(picker->windowTitle(), appState().text(859));
    delete picker;
    setMainWindowEnabled(true);

    registerWindow(WindowId::SelectDBSI, [] { return static_cast<QWidget *>(nullptr); });
    main->menuItem(QStringLiteral("N14"))->trigger(); // the window did not come up
    EXPECT_TRUE(main->isEnabled());

    main->menuItem(QStringLiteral("N4"))->trigger(); // disabled by the Config mode: nothing opens
    EXPECT_EQ(openTopLevel<TfrmSelLocal>(), nullptr);
    // The stand-ins go again, so no later test reaches this test's locals.
    registerWindow(WindowId::SelectWin, {});
    registerWindow(WindowId::SelectDBSI, {});
}

TEST_F(MainWindowTest, OpeningHandlersFollowTheSolvingFolderAndTheActiveView)
{
    startWith({"eng"}, "5");
    QAction *optim = main->menuItem(QStringLiteral("Optim"));
    appState().SolveNow = 1;
    main->mnuSolvingClick();
    EXPECT_EQ(appState().SolveNow, 0);
    EXPECT_FALSE(optim->isEnabled());
    folder.write(QStringLiteral("Solving/ye_AB123_in.dat"), "x"); // five characters: no match
    main->mnuSolvingClick();
    EXPECT_FALSE(optim->isEnabled());
    folder.write(QStringLiteral("Solving/YE_ABC123_IN.DAT"), "x");
    main->mnuSolvingClick();
    EXPECT_TRUE(optim->isEnabled());

    mdiArea()->addSubWindow(new QLabel(QStringLiteral("not a view")))->show();
    main->menuItem(QStringLiteral("N8"))->setEnabled(true);
    main->menuItem(QStringLiteral("mnuOutPrint"))->setEnabled(true);
    main->N5Click();
    main->mnuOutClick();
    for (const char *item : {"N8", "N9", "mnuOutExpInExcel", "mnuOutPrint"})
        EXPECT_FALSE(main->menuItem(QString::fromLatin1(item))->isEnabled()) << item;
}

TEST_F(MainWindowTest, ClosingSavesTheProtocolOnlyAfterAFinishedStartup)
{
    startWith({"eng"}, "5");
    TaskProtocolRecord r;
    r.Code = QStringLiteral("ABC123");
    r.Name = QStringLiteral("kept");
    appState().TaskProtocol << r;
    main->close();
    EXPECT_EQ(folder.read(kTaskProtocolPath), encodeTaskProtocol({r}));

    // A start-up that ended without a shell never writes over the protocol.
    TestFolder other;
    other.write(kTaskProtocolPath, encodeTaskProtocol({r, r}));
    appState() = AppState();
    TfrmMainWin second;
    second.FormCreate(other.dir());
    EXPECT_TRUE(second.terminated());
    second.close();
    EXPECT_EQ(other.read(kTaskProtocolPath), encodeTaskProtocol({r, r}));
}
