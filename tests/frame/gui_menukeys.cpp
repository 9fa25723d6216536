// The main menu by keyboard, in the English and the Russian shell: every
// caption carries a mnemonic letter distinct within the menu bar and within
// its menu, while assistive tools read the caption without the mark; Alt
// pressed and released, or F10, gives the menu bar the keys; Alt+letter opens
// a menu and a letter chooses its command, so every command is reached
// without the mouse. A database command, however it is taken (by its letters,
// or by an assistive tool's action without the menu dropping down), opens its
// window on the databases the folder holds now.
#include "dbsi/ui/databasepicker.h"
#include "dbsi/ui/databasewizard.h"
#include "frame/localization.h"
#include "frame/mnemonics.h"
#include "frame/ui/mainwindow.h"
#include "frame/ui/modewindow.h"
#include "frame/ui/outputview.h"
#include "frame/ui/shared.h"
#include "tests/support/databasewizardcontrols.h"
#include "tests/support/dbsifixtures.h"
#include "tests/support/numberedshell.h"
#include "tests/support/windowtest.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace {

using enum MainWindow::TopMenu;
using enum MainWindow::MenuCommand;

constexpr MainWindow::TopMenu kMenus[] = {Input, Control, Solving, Statistics, Output, Database, Help};

// The letter a marked caption is chosen by (a null character for none).
QChar mnemonicOf(const QString &marked)
{
    const QKeySequence key = QKeySequence::mnemonic(marked);
    return key.isEmpty() ? QChar() : QChar(char16_t(key[0].key()));
}

// Presses the caption's letter on the widget, with Alt for a top menu.
void pressMnemonic(QWidget *w, const QString &marked, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QChar letter = mnemonicOf(marked);
    ASSERT_FALSE(letter.isNull()) << marked.toStdString();
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key(letter.unicode()), QString(letter.toLower()), modifiers);
}

// A view of the main window's area that prints and exports nothing.
class QuietView : public OutputView {
public:
    using OutputView::OutputView;
    void print() override {}
    void exportWorkbook() override {}
};

// The main window, shown and active, on a program folder with one shell and
// no configured mode (the mode window's choice leaves the mode command
// enabled); no window is plugged in, so a command opens nothing. A handed
// over task enables optimization.
class MenuKeys : public WindowTest, public ::testing::WithParamInterface<const char *> {
protected:
    MainWindow *main = nullptr;

    void SetUp() override
    {
        WindowTest::SetUp();
        folder.addShell(QString::fromLatin1(GetParam()));
        folder.write(QStringLiteral("Solving/ye_ABC123_in.dat"), "x");
        mainWindow = main = new MainWindow;
        main->start(folder.dir());
        auto *mode = topLevel<LocalizationModeWindow>();
        ASSERT_NE(mode, nullptr);
        mode->okButton()->click();
        flush();
        main->show();
        activate();
    }
    void activate()
    {
        main->activateWindow();
        ASSERT_TRUE(waitUntil([this] { return QApplication::activeWindow() == main; }, 5000));
    }

    // A view with an entry field in the main window's area, active and with the focus.
    QWidget *openView(ViewKind kind)
    {
        auto *view = new QuietView(kind);
        auto *field = new QLineEdit(view);
        QMdiSubWindow *sub = mdiArea()->addSubWindow(view);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        mdiArea()->setActiveSubWindow(sub);
        field->setFocus();
        return field;
    }

    // A menu's commands in order.
    QList<QAction *> commandsOf(MainWindow::TopMenu m) const
    {
        QList<QAction *> out;
        for (QAction *a : main->topMenu(m)->actions())
            if (!a->isSeparator())
                out << a;
        return out;
    }

    // Every letter of the bar's or a menu's captions: each caption has one,
    // no two share one, the Russian shell gives Cyrillic ones, and an
    // assistive tool reads the caption without its mark.
    void expectDistinctLetters(const QStringList &marked, QAccessibleInterface *named, const QString &where)
    {
        SCOPED_TRACE(where.toStdString());
        QList<QChar> letters;
        for (const QString &m : marked) {
            const QChar letter = mnemonicOf(m);
            EXPECT_FALSE(letter.isNull()) << m.toStdString();
            EXPECT_FALSE(letters.contains(letter)) << m.toStdString();
            letters << letter;
            if (GetParam() == QByteArrayView("rus")) {
                EXPECT_EQ(letter.script(), QChar::Script_Cyrillic) << m.toStdString();
            }
        }
        ASSERT_NE(named, nullptr);
        QStringList names, captions;
        for (int i = 0; i < named->childCount(); ++i)
            if (named->child(i)->role() != QAccessible::Separator)
                names << named->child(i)->text(QAccessible::Name);
        for (const QString &m : marked)
            captions << withoutMnemonic(m);
        EXPECT_EQ(names, captions);
    }
    void expectDistinctLettersEverywhere(const QString &where)
    {
        QStringList bar;
        for (MainWindow::TopMenu m : kMenus)
            bar << main->topMenu(m)->title();
        expectDistinctLetters(bar, QAccessible::queryAccessibleInterface(main->menuBar()), where + QStringLiteral(", bar"));
        for (MainWindow::TopMenu m : kMenus) {
            QStringList items;
            for (QAction *a : commandsOf(m))
                items << a->text();
            expectDistinctLetters(items, QAccessible::queryAccessibleInterface(main->topMenu(m)),
                                  where + QStringLiteral(", menu %1").arg(int(m)));
        }
    }
};

} // namespace

TEST_P(MenuKeys, EveryCaptionHasALetterOfItsOwnInEveryModeAndIsNamedWithoutIt)
{
    expectDistinctLettersEverywhere(QStringLiteral("mode 12"));
    EXPECT_EQ(caption(main->action(EditTask)), appState().text(298));
    // The mode window sets the database menu's captions anew on every choice.
    for (int mode = 1; mode <= 12; ++mode) {
        applyLocalizationMode(mode);
        expectDistinctLettersEverywhere(QStringLiteral("mode %1").arg(mode));
    }
}

TEST_P(MenuKeys, ALiteralAmpersandReadsAsItselfAndLeavesTheLetterWorking)
{
    appState().Shell = ::numberedShell("R&D %1", "s%1");
    main->applyShellCaptions();
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(main->menuBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->child(0)->text(QAccessible::Name), QStringLiteral("R&D 87"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(main->topMenu(Input))->child(2)->text(QAccessible::Name),
              QStringLiteral("R&D 298"));
    EXPECT_EQ(caption(main->action(EditTask)), QStringLiteral("R&D 298"));
    // "R&D 87" takes R, "R&D 920" the D after the literal '&'; in the input
    // menu "R&D 90" takes that D too.
    pressMnemonic(main, main->topMenu(Control)->title(), Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), main->topMenu(Control));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    activate();
    int imports = 0;
    QObject guard;
    QObject::connect(main->action(ImportTask), &QAction::triggered, &guard, [&imports] { ++imports; });
    pressMnemonic(main, main->topMenu(Input)->title(), Qt::AltModifier);
    ASSERT_EQ(QApplication::activePopupWidget(), main->topMenu(Input));
    EXPECT_EQ(mnemonicOf(main->action(ImportTask)->text()), QLatin1Char('D'));
    pressMnemonic(QApplication::activePopupWidget(), main->action(ImportTask)->text());
    EXPECT_EQ(imports, 1);
}

// Under a shell written from the list of texts the program reads (each text
// naming itself, none of the texts the program added later), the database
// menu reads in every mode as the mode window composes it from the shell's
// texts and the group's short text: to an assistive tool and as drawn.
TEST_P(MenuKeys, TheDatabaseMenuOfAShellOfNumberedTextsReadsAsComposedInEveryMode)
{
    appState().Shell = ::numberedShell("T%1", "s%1", 1021, 100);
    appState().Shell.programWording = ShellTables::ProgramWording::English;
    main->applyShellCaptions();
    const int abbrevOfGroup[] = {4, 5, 7, 6, 3}, nameOfGroup[] = {537, 644, 983, 939, 272};
    for (int mode = 1; mode <= 12; ++mode) {
        SCOPED_TRACE(mode);
        applyLocalizationMode(mode);
        const int g = modeGroupOf(mode) - 1;
        const QString a = QStringLiteral(" s%1").arg(abbrevOfGroup[g]);
        EXPECT_EQ(caption(main->topMenu(Database)), QStringLiteral("T766 T%1").arg(nameOfGroup[g]));
        const QStringList expected = {QStringLiteral("T849") + a, QStringLiteral("T849") + a + QStringLiteral(" T764"),
                                      QStringLiteral("T296") + a, QStringLiteral("T753") + a,
                                      QStringLiteral("T987") + a + QStringLiteral(" T32"), QStringLiteral("T912") + a};
        QStringList drawn, named;
        QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(main->topMenu(Database));
        ASSERT_NE(menu, nullptr);
        for (int i = 0; i < menu->childCount(); ++i)
            named << menu->child(i)->text(QAccessible::Name);
        for (QAction *command : commandsOf(Database))
            drawn << caption(command);
        EXPECT_EQ(drawn, expected);
        EXPECT_EQ(named, expected);
    }
}

// Where the keys leave the menu bar, from the focus in a view of the main window's area.
TEST_P(MenuKeys, AltAndF10GiveTheMenuBarTheKeysAsDesktopsDo)
{
    enum class Then { FirstHighlighted, SecondHighlighted, FirstOpen, DatabaseOpen, BackInTheView };
    // Alt stands for Alt pressed and released alone, an unknown key for the database menu's letter.
    constexpr Qt::Key kDatabaseLetter = Qt::Key_unknown;
    const struct {
        const char *what;
        QList<Qt::Key> keys;
        Then then;
    } rows[] = {
        {"Alt pressed and released", {Qt::Key_Alt}, Then::FirstHighlighted},
        {"F10", {Qt::Key_F10}, Then::FirstHighlighted},
        {"F10, Right", {Qt::Key_F10, Qt::Key_Right}, Then::SecondHighlighted},
        {"F10, Down", {Qt::Key_F10, Qt::Key_Down}, Then::FirstOpen},
        {"F10, the database menu's letter", {Qt::Key_F10, kDatabaseLetter}, Then::DatabaseOpen},
        {"F10 twice", {Qt::Key_F10, Qt::Key_F10}, Then::BackInTheView},
        {"F10, Escape", {Qt::Key_F10, Qt::Key_Escape}, Then::BackInTheView},
    };
    QWidget *field = openView(ViewKind::Task);
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        field->setFocus();
        ASSERT_TRUE(field->hasFocus());
        for (Qt::Key key : r.keys) {
            QWidget *focus = QApplication::focusWidget();
            if (key == Qt::Key_Alt) {
                QTest::keyPress(focus, Qt::Key_Alt, Qt::AltModifier);
                QTest::keyRelease(focus, Qt::Key_Alt, Qt::NoModifier);
            } else if (key == kDatabaseLetter) {
                pressMnemonic(focus, main->topMenu(Database)->title());
            } else {
                QTest::keyClick(focus, key);
            }
        }
        QMenuBar *bar = main->menuBar();
        switch (r.then) {
        case Then::FirstHighlighted:
        case Then::SecondHighlighted:
            EXPECT_TRUE(bar->hasFocus());
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            EXPECT_EQ(bar->activeAction(),
                      main->topMenu(r.then == Then::FirstHighlighted ? Input : Control)->menuAction());
            break;
        case Then::FirstOpen:
        case Then::DatabaseOpen:
            EXPECT_EQ(QApplication::activePopupWidget(), main->topMenu(r.then == Then::FirstOpen ? Input : Database));
            break;
        case Then::BackInTheView:
            EXPECT_TRUE(field->hasFocus());
            EXPECT_EQ(bar->activeAction(), nullptr);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            break;
        }
        if (QWidget *popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_Escape);
    }
}

// Alt and a menu's letter, then a command's letter, for every command of
// every menu; exit comes last, as it closes the main window.
TEST_P(MenuKeys, AltLetterOpensEachMenuAndALetterChoosesEachCommand)
{
    QList<QAction *> triggered;
    QObject guard;
    for (MainWindow::TopMenu m : kMenus)
        for (QAction *a : commandsOf(m))
            QObject::connect(a, &QAction::triggered, &guard, [&triggered, a] { triggered << a; });
    QList<std::pair<MainWindow::TopMenu, QAction *>> commands;
    for (MainWindow::TopMenu m : kMenus)
        for (QAction *a : commandsOf(m))
            if (a != main->action(Exit))
                commands.append({m, a});
    commands.append({Input, main->action(Exit)});
    for (const auto &[menu, command] : commands) {
        SCOPED_TRACE(caption(command).toStdString());
        // The offscreen platform leaves a closed menu the active window.
        activate();
        // Print and export follow the active view's kind as their menu opens.
        openView(menu == Statistics ? ViewKind::Statistics : ViewKind::Task);
        triggered.clear();
        pressMnemonic(QApplication::focusWidget(), main->topMenu(menu)->title(), Qt::AltModifier);
        QWidget *popup = QApplication::activePopupWidget();
        ASSERT_EQ(popup, main->topMenu(menu));
        ASSERT_TRUE(command->isEnabled());
        pressMnemonic(popup, command->text());
        EXPECT_EQ(triggered, QList<QAction *>{command});
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        mdiArea()->closeAllSubWindows();
        flush();
    }
    EXPECT_FALSE(main->isVisible()) << "exit closed the main window";
}

INSTANTIATE_TEST_SUITE_P(Shells, MenuKeys, ::testing::Values("eng", "rus"));

namespace {

// The program with its windows plugged in, on a program folder with the
// English shell, mode 12 from the configuration and the database 10_001; the
// database list is not built until a database command or menu asks for it.
class DatabaseCommands : public WindowTest {
protected:
    MainWindow *main = nullptr;

    void SetUp() override
    {
        WindowTest::SetUp();
        store(QStringLiteral("001"));
        main = startInMode("5");
    }
    // Writes a database of task type 1, unlimited, under the code: "10_<code>".
    QString store(const QString &code) const
    {
        return dbsifix::writeDatabase(folder.dir(), QStringLiteral("eng"), dbsifix::database(1, 3, 0, 12, code));
    }
    // The command taken as an assistive tool takes it: its action, the menu never dropping down.
    QWidget *take(MainWindow::MenuCommand c)
    {
        main->action(c)->trigger();
        EXPECT_FALSE(main->topMenu(Database)->isVisible());
        return modalWindow();
    }
    static QStringList ciphersIn(const QStringList &texts)
    {
        QStringList ciphers;
        for (const QString &t : texts)
            if (t.startsWith(QLatin1Char('[')))
                ciphers << t.mid(1, 6);
        return ciphers;
    }
    int warnings() const
    {
        return int(std::count_if(messages.begin(), messages.end(),
                                 [](const MessageRecord &m) { return m.kind == MessageRecord::Warning; }));
    }
};

} // namespace

TEST_F(DatabaseCommands, APickerTakenByItsActionListsADatabaseWrittenAfterStartUp)
{
    store(QStringLiteral("002"));
    for (MainWindow::MenuCommand c : {EditDatabase, ViewDatabase, ExportDatabase, DeleteDatabase}) {
        SCOPED_TRACE(caption(main->action(c)).toStdString());
        auto *picker = qobject_cast<DatabasePicker *>(take(c));
        ASSERT_NE(picker, nullptr);
        QStringList listed;
        for (int i = 0; i < picker->databaseList()->count(); ++i)
            listed << picker->databaseList()->item(i)->text();
        EXPECT_EQ(ciphersIn(listed), (QStringList{"10_001", "10_002"}));
        picker->cancelButton()->click();
        flush();
    }
}

TEST_F(DatabaseCommands, TheImportListOffersNoDatabaseDeletedSinceTheMenuLastDroppedDown)
{
    store(QStringLiteral("002"));
    main->refreshDatabaseMenu();
    ASSERT_EQ(appState().DbsiList.entries().size(), 2);
    ASSERT_TRUE(QFile::remove(folder.path(QStringLiteral("Dbsi/10_002_dbsi_eng.dat"))));
    store(QStringLiteral("003"));
    auto *wizard = qobject_cast<DatabaseWizard *>(take(ImportDatabase));
    ASSERT_NE(wizard, nullptr);
    wizardcontrols::entry(wizard, DatabaseWizardField::Code)->setText(QStringLiteral("009"));
    wizardcontrols::entry(wizard, DatabaseWizardField::Name)->setText(QStringLiteral("Imported"));
    wizard->nextButton()->click();
    ASSERT_EQ(wizard->currentStep(), 2) << lastMessage().toStdString();
    QComboBox *list = wizardcontrols::importPanel(wizard, ParametersPage::Import::Database)->list();
    QStringList offered;
    for (int i = 0; i < list->count(); ++i)
        offered << list->itemText(i);
    EXPECT_EQ(ciphersIn(offered), (QStringList{"10_001", "10_003"}));
}

// A file the list skips is warned about once per command, whether the
// command is chosen in the dropped-down menu (whose opening warns) or taken
// without it.
TEST_F(DatabaseCommands, ASkippedFileIsWarnedAboutOncePerCommand)
{
    dbsifix::writeDatabase(folder.dir(), QStringLiteral("eng"), dbsifix::database(4, 2, 1, 12, QStringLiteral("007")),
                           QStringLiteral("41_008"));
    const auto closePicker = [] {
        auto *picker = qobject_cast<DatabasePicker *>(modalWindow());
        ASSERT_NE(picker, nullptr);
        picker->cancelButton()->click();
        flush();
    };
    take(EditDatabase);
    EXPECT_EQ(warnings(), 1) << "taken without the menu";
    closePicker();

    main->show();
    main->activateWindow();
    ASSERT_TRUE(waitUntil([this] { return QApplication::activeWindow() == main; }, 5000));
    messages.clear();
    pressMnemonic(main, main->topMenu(Database)->title(), Qt::AltModifier);
    QWidget *menu = QApplication::activePopupWidget();
    ASSERT_EQ(menu, main->topMenu(Database));
    EXPECT_EQ(warnings(), 1) << "as the menu dropped down";
    pressMnemonic(menu, main->action(EditDatabase)->text());
    EXPECT_EQ(warnings(), 1) << "chosen in the menu";
    closePicker();

    messages.clear();
    take(EditDatabase);
    EXPECT_EQ(warnings(), 1) << "taken without the menu again";
    closePicker();
}
