// The main window: the menu tree captioned from the built shells, the mode and
// language windows, the menu dispatch and the protocol save at exit.
#include "frame/localization.h"
#include "frame/ui/mainwindow.h"
#include "frame/ui/messages.h"
#include "frame/ui/languagewindow.h"
#include "frame/ui/modewindow.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "tests/support/windowtest.h"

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
#include <optional>

namespace {

using enum MainWindow::MenuCommand;
using enum MainWindow::TopMenu;

// Scans every top-level widget and returns the first visible one of type W, or null when none is
// shown, so a window that is only hidden counts as closed here.
template <class W> W *openTopLevel()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<W *>(w); t && t->isVisible())
            return t;
    return nullptr;
}

// Fifteen empty lines put the mode code on the sixteenth line of the Config file, e.g. "5" gives
// fifteen newlines, then "5", then a newline.
QByteArray configWithMode(const char *code)
{
    return QByteArray("\n").repeated(15) + code + "\n";
}

// Each test builds a fresh MainWindow in SetUp and deletes it in TearDown; the shells and Config
// come from the test's folder before start is called.
class MainWindowTest : public WindowTest {
protected:
    MainWindow *main = nullptr;

    void SetUp() override
    {
        WindowTest::SetUp();
        main = new MainWindow;
    }
    void TearDown() override
    {
        // The mode and language windows take OK only: they go by deletion.
        QList<QPointer<QWidget>> windows;
        // The windows are gathered as QPointers first so that if deleting one also deletes
        // another, its pointer turns null and the later delete does nothing.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<LocalizationModeWindow *>(w) || qobject_cast<LanguageWindow *>(w))
                windows << w;
        for (const QPointer<QWidget> &w : windows)
            delete w.data();
        // The main window goes after its mode and language windows, and before the base TearDown.
        delete main;
        WindowTest::TearDown();
    }
    // Shells are added and Config is written before start reads the folder; with no configMode no
    // Config file is written at all, which is what makes the mode window open.
    void startWith(std::initializer_list<const char *> shells, const char *configMode = nullptr)
    {
        for (const char *s : shells)
            folder.addShell(QString::fromLatin1(s));
        if (configMode)
            folder.write(QStringLiteral("System/Config"), configWithMode(configMode));
        main->start(folder.dir());
    }
    QLabel *label(MainWindow::ModeLabel l) const { return main->modeLabel(l); }
};

} // namespace

TEST_F(MainWindowTest, WholeMenuCaptionedFromTheEnglishShellWithAConfigMode)
{
    startWith({"eng"}, "5");
    const AppState &s = appState();
    // The window title is shell text 528, so it is only set once the English shell has loaded.
    EXPECT_EQ(main->windowTitle(), s.text(528));
    EXPECT_EQ(modalWindow(), nullptr);
    EXPECT_EQ(openTopLevel<LocalizationModeWindow>(), nullptr);

    // The menus in the bar's order, each with its commands in order (a
    // separator where none stands); the commands come in the order of MenuCommand.
    constexpr std::optional<MainWindow::MenuCommand> separator;
    // An empty optional marks a separator; the commands are listed in the menu bar's order.
    struct Menu { MainWindow::TopMenu menu; QList<std::optional<MainWindow::MenuCommand>> items; } tree[] = {
        {Input, {NewTask, ImportTask, EditTask, separator, Exit}},
        {Control, {Protocol, LocalizationMode}},
        {Solving, {Optimize}},
        {Statistics, {CreateStatistics, ViewStatistics, ExportStatistics, PrintStatistics}},
        {Output, {ViewTask, ViewSolution, separator, ExportView, PrintView}},
        {Database, {NewDatabase, ImportDatabase, EditDatabase, ViewDatabase, ExportDatabase, DeleteDatabase}},
        {Help, {AboutSystem, AboutDevelopers}},
    };
    const QList<QAction *> bar = main->menuBar()->actions();
    ASSERT_EQ(bar.size(), 7);
    // Runs across all seven menus and skips separators, so the MenuCommand values must be
    // consecutive from zero in bar order: NewTask is 0, Exit is 3, and Protocol is 4.
    int nextCommand = 0;
    for (int m = 0; m < 7; ++m) {
        SCOPED_TRACE(m);
        QMenu *menu = bar[m]->menu();
        ASSERT_TRUE(menu);
        // The TopMenu value must equal the menu's position in the bar.
        EXPECT_EQ(int(tree[m].menu), m);
        EXPECT_EQ(menu, main->topMenu(tree[m].menu));
        EXPECT_FALSE(menu->title().isEmpty());
        const QList<QAction *> actions = menu->actions();
        ASSERT_EQ(actions.size(), tree[m].items.size());
        for (int i = 0; i < actions.size(); ++i) {
            const std::optional<MainWindow::MenuCommand> expected = tree[m].items[i];
            EXPECT_EQ(actions[i]->isSeparator(), !expected) << i;
            if (expected) {
                EXPECT_EQ(int(*expected), nextCommand++) << i;
                EXPECT_EQ(actions[i], main->action(*expected)) << i;
                EXPECT_FALSE(actions[i]->text().isEmpty()) << i;
            }
        }
    }
    // Some captions are checked against fixed English strings and others against shell text
    // numbers.
    EXPECT_EQ(caption(main->topMenu(Input)), QStringLiteral("Input"));
    EXPECT_EQ(caption(main->action(EditTask)), s.text(298));
    EXPECT_EQ(caption(main->action(AboutDevelopers)), s.text(523));
    EXPECT_EQ(caption(main->topMenu(Database)), QStringLiteral("Work with databases of income sources"));
    EXPECT_EQ(caption(main->action(NewDatabase)), QStringLiteral("Create a new ISDB"));
    // A mode taken from Config leaves the mode command disabled; the export and print commands
    // also start disabled.
    EXPECT_FALSE(main->action(LocalizationMode)->isEnabled());
    EXPECT_FALSE(main->action(ExportStatistics)->isEnabled());
    EXPECT_FALSE(main->action(PrintView)->isEnabled());
    EXPECT_TRUE(label(MainWindow::ModeLabel::ModeCode)->isVisibleTo(main));
    EXPECT_EQ(label(MainWindow::ModeLabel::ModeCode)->text(), QStringLiteral("5"));
    EXPECT_EQ(label(MainWindow::ModeLabel::SourceText)->text(), s.text(333));
    EXPECT_EQ(label(MainWindow::ModeLabel::ModeCaption)->text(), s.text(783) + QStringLiteral(":"));
}

TEST_F(MainWindowTest, ModeWindowOpensWithoutAConfigModeAndItsChoiceIsApplied)
{
    startWith({"eng"});
    LocalizationModeWindow *w = openTopLevel<LocalizationModeWindow>();
    ASSERT_TRUE(w);
    EXPECT_EQ(modalWindow(), w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Выбор режима локализации"));
    // Mode 12 is applied as soon as the window opens, before any choice, and the code label stays
    // hidden until a mode is confirmed.
    EXPECT_EQ(appState().LocalizationMode, 12); // applied as the window opens
    EXPECT_FALSE(label(MainWindow::ModeLabel::ModeCode)->isVisibleTo(main));
    EXPECT_EQ(w->radio(9)->text(), QStringLiteral("4.2.1 - ") + appState().text(781));

    // A radio click applies its mode at once; OK then fills the code, text and group abbreviation
    // and recaptions the menu.
    w->radio(9)->click();
    EXPECT_EQ(appState().LocalizationMode, 9);
    w->okButton()->click();
    const AppState &s = appState();
    EXPECT_EQ(modalWindow(), nullptr);
    EXPECT_EQ(s.ModeCode, QStringLiteral("4.2.1"));
    EXPECT_EQ(s.ModeText, s.text(934));
    EXPECT_EQ(s.ModeGroupAbbrev, s.shortText(6));
    // The caption is shell text 912, a space, then the group's short text 6.
    EXPECT_EQ(caption(main->action(DeleteDatabase)), s.text(912) + QStringLiteral(" ") + s.shortText(6));
    EXPECT_EQ(label(MainWindow::ModeLabel::ModeCode)->text(), QStringLiteral("4.2.1"));
    EXPECT_TRUE(main->action(LocalizationMode)->isEnabled());
    EXPECT_EQ(openTopLevel<LocalizationModeWindow>(), nullptr);
}

TEST_F(MainWindowTest, ModeCommandReopensTheModeWindowWithModeTwelve)
{
    startWith({"eng"});
    LocalizationModeWindow *first = openTopLevel<LocalizationModeWindow>();
    ASSERT_TRUE(first);
    first->radio(7)->click();
    first->okButton()->click();
    ASSERT_EQ(label(MainWindow::ModeLabel::ModeCode)->text(), QStringLiteral("4.1.1"));

    // The mode command opens the window through the registry, so a factory is registered for this
    // test only.
    registerWindow(WindowId::LocalizationMode, [](const WindowRequest &) { return new LocalizationModeWindow(); });
    main->action(LocalizationMode)->trigger();
    LocalizationModeWindow *again = openTopLevel<LocalizationModeWindow>();
    ASSERT_TRUE(again);
    EXPECT_EQ(modalWindow(), again);
    // Reopening resets the mode to 12, while the label keeps the old code until OK is pressed.
    EXPECT_EQ(appState().LocalizationMode, 12);
    EXPECT_EQ(caption(main->topMenu(Database)), QStringLiteral("Work with databases of income sources"));
    EXPECT_EQ(label(MainWindow::ModeLabel::ModeCode)->text(), QStringLiteral("4.1.1")); // until OK
    again->okButton()->click();
    EXPECT_EQ(modalWindow(), nullptr);
    // The empty factory clears the registration before the test ends.
    registerWindow(WindowId::LocalizationMode, {});
    // Confirming with mode 12 left as it is shows the code "5".
    EXPECT_EQ(label(MainWindow::ModeLabel::ModeCode)->text(), QStringLiteral("5"));
    EXPECT_EQ(label(MainWindow::ModeLabel::SourceText)->text(), appState().text(333));
}

TEST_F(MainWindowTest, LanguageWindowLoadsTheChosenShell)
{
    startWith({"eng", "rus"}, "1.1.1");
    // With two shells the language window comes first, so the title and menu captions are still
    // empty.
    LanguageWindow *w = openTopLevel<LanguageWindow>();
    ASSERT_TRUE(w);
    EXPECT_EQ(modalWindow(), w);
    EXPECT_TRUE(main->windowTitle().isEmpty());
    EXPECT_TRUE(main->topMenu(Input)->title().isEmpty());
    ASSERT_EQ(w->list()->count(), 2);
    EXPECT_EQ(w->list()->currentIndex(), -1);

    // With no selection, OK shows one message and keeps the window open.
    w->okButton()->click(); // nothing selected
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("A shell language is not selected."));
    EXPECT_TRUE(w->isVisible());

    w->list()->setCurrentIndex(w->list()->findText(QStringLiteral("Русский")));
    w->okButton()->click();
    EXPECT_FALSE(w->isVisible());
    // Choosing the Russian entry loads the "rus" shell and recaptions the menus in Russian.
    EXPECT_EQ(appState().LanguageSuffix, QStringLiteral("rus"));
    EXPECT_EQ(caption(main->topMenu(Input)), QStringLiteral("Ввод"));
    EXPECT_EQ(caption(main->action(EditDatabase)), QStringLiteral("Коррекция БДОН"));
    // The mode comes from Config, so no mode window follows the language window.
    EXPECT_EQ(modalWindow(), nullptr); // the mode came from Config
    EXPECT_FALSE(main->action(LocalizationMode)->isEnabled());
}

TEST_F(MainWindowTest, MenuCommandsOpenRegisteredWindowsOnly)
{
    startWith({"eng"}, "5");
    ASSERT_EQ(modalWindow(), nullptr);
    // A command with no registered window does nothing.
    main->action(NewTask)->trigger(); // nothing registered
    EXPECT_EQ(modalWindow(), nullptr);

    // A factory that returns null also leaves no window open; ExportDatabase goes through the
    // DatabasePicker id.
    registerWindow(WindowId::DatabasePicker, [](const WindowRequest &) { return static_cast<QWidget *>(nullptr); });
    main->action(ExportDatabase)->trigger(); // the window did not come up
    EXPECT_EQ(modalWindow(), nullptr);

    main->action(LocalizationMode)->trigger(); // disabled by the Config mode: nothing opens
    EXPECT_EQ(openTopLevel<LocalizationModeWindow>(), nullptr);
    registerWindow(WindowId::DatabasePicker, {});
}

TEST_F(MainWindowTest, OpeningHandlersFollowTheSolvingFolder)
{
    startWith({"eng"}, "5");
    QAction *optim = main->action(Optimize);
    // Optimize is enabled only after updateSolvingMenu finds a matching file in Solving; each
    // write is followed by a recheck.
    main->updateSolvingMenu();
    EXPECT_FALSE(optim->isEnabled());
    folder.write(QStringLiteral("Solving/ye_AB123_in.dat"), "x"); // five characters: no match
    main->updateSolvingMenu();
    EXPECT_FALSE(optim->isEnabled());
    // An upper-case name with a six-character code enables it.
    folder.write(QStringLiteral("Solving/YE_ABC123_IN.DAT"), "x");
    main->updateSolvingMenu();
    EXPECT_TRUE(optim->isEnabled());
}

TEST_F(MainWindowTest, ClosingSavesTheProtocolOnlyAfterAFinishedStartup)
{
    startWith({"eng"}, "5");
    TaskProtocolRecord r;
    r.Code = QStringLiteral("ABC123");
    r.Name = QStringLiteral("kept");
    appState().TaskProtocol.append(r);
    // After a finished start-up, closing writes the protocol with the appended record.
    main->close();
    EXPECT_EQ(folder.read(kTaskProtocolPath), encodeTaskProtocol({r}));

    // A start-up that ended without a shell never writes over the protocol.
    TestFolder other;
    // Two copies of the record make the stored protocol different from what a save of the reset
    // state would write.
    other.write(kTaskProtocolPath, encodeTaskProtocol({r, r}));
    appState().reset();
    MainWindow second;
    // The other folder has no shell, so start ends as terminated, and closing leaves the stored
    // protocol as it was.
    second.start(other.dir());
    EXPECT_TRUE(second.terminated());
    second.close();
    EXPECT_EQ(other.read(kTaskProtocolPath), encodeTaskProtocol({r, r}));
}
