/*
 * Builds and runs the program's main window: a strip of four mode labels above an MDI area, and a
 * menu bar whose menus and commands are kept in arrays indexed by the TopMenu and MenuCommand
 * enums. The captions are held without mnemonics in parallel arrays, and every change to them ends
 * in showCaptions, which adds the mnemonics. The start-up runs through the nested Ui class, which
 * turns its calls into warnings, caption changes, windows and termination on this window. Menus
 * with an opening handler enable their commands, or rebuild the database list, as they drop down.
 * Closing saves the task protocol once the start-up has finished.
 */
#include "frame/ui/mainwindow.h"

#include "frame/localization.h"
#include "frame/mnemonics.h"
#include "frame/paths.h"
#include "frame/startup.h"
#include "frame/ui/accessibility.h"
#include "frame/ui/keyboardreturn.h"
#include "frame/ui/languagewindow.h"
#include "frame/ui/menuhooks.h"
#include "frame/ui/messages.h"
#include "frame/ui/modewindow.h"
#include "frame/ui/outputview.h"
#include "frame/ui/protocolsave.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The six top-level captions that take trimmed shell texts, and the 23
// mode-independent captions in the order the start-up sets them.
struct MenuCaption {
    // The slot this entry fills in m_topMenus and m_menuCaptions; text is the id passed to
    // AppState::text.
    MainWindow::TopMenu menu;
    int text;
};
struct ActionCaption {
    MainWindow::MenuCommand action;
    int text;
};
using enum MainWindow::TopMenu;
using enum MainWindow::MenuCommand;
// Database has no entry because setDatabaseMenuCaptions sets its caption from the current mode.
// Each of these texts is trimmed in applyShellCaptions.
constexpr MenuCaption kMenuCaptions[] = {
    {Input, 87}, {Control, 920}, {Solving, 786}, {Statistics, 877}, {Output, 145}, {Help, 677},
};
// Every command except the six database ones, which also depend on the mode: 17 entries, and with
// the six menus above they make the 23 captions. These texts are stored untrimmed.
constexpr ActionCaption kActionCaptions[] = {
    {NewTask, 89},          {ImportTask, 90},        {EditTask, 298},         {Exit, 149},
    {Protocol, 767},        {LocalizationMode, 140}, {Optimize, 148},         {CreateStatistics, 851},
    {ViewStatistics, 759},  {ExportStatistics, 989}, {PrintStatistics, 665},  {ViewTask, 756},
    {ViewSolution, 757},    {ExportView, 988},       {PrintView, 664},        {AboutSystem, 525},
    {AboutDevelopers, 523},
};

} // namespace

// The start-up's hand-over to the main window and the windows it opens.
class MainWindow::Ui : public StartupUi {
public:
    // A plain pointer back to the window. The window owns this object through m_ui, so the window
    // outlives it.
    explicit Ui(MainWindow *w) : m_w(w) {}
    void warning(const QString &text) override { showWarning(m_w, text); }
    void error(const QString &text) override { showError(m_w, text); }
    void clearCaptions() override { m_w->clearCaptions(); }
    void applyShellCaptions() override { m_w->applyShellCaptions(); }
    // Hands this same adapter and the program folder to the language window, so that window can
    // reach the start-up's callbacks.
    void openLanguageWindow() override { presentWindow(new LanguageWindow(*this, appState().ProgramDir)); }
    void openModeWindow() override { presentWindow(new LocalizationModeWindow()); }
    // Fills the database captions and the mode labels for the current mode, then disables the
    // command that opens the mode window.
    void applyFixedMode() override
    {
        m_w->setDatabaseMenuCaptions();
        m_w->showModeLabels();
        m_w->action(LocalizationMode)->setEnabled(false);
    }
    void terminate() override
    {
        // Set before quitting, so closeEvent neither waits on a modal window nor saves the
        // protocol.
        m_w->m_terminated = true;
        // Ends the message loop as soon as it runs; nothing is saved.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }

private:
    MainWindow *m_w;
};

// m_ui is made in the initializer list, before the body runs, so startupUi() is valid for the
// window's whole life.
MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), m_ui(std::make_unique<Ui>(this))
{
    setWindowTitle(QStringLiteral("Облегченная версия программы \"Орвикс (ТАРН ЭЖ 2.2)\""));
    resize(1024, 740);
    installWindowAccessibility();
    returnKeyboardOnClose();
    // The mode lines stand in a strip above the area of the views, where
    // assistive tools reach them as the main window's own labels.
    auto *central = new QWidget(this);
    auto *strip = new QWidget(central);
    auto *lines = new QGridLayout(strip);
    lines->setContentsMargins(10, 12, 10, 0);
    lines->setHorizontalSpacing(10);
    lines->setVerticalSpacing(4);
    // Each label starts with its design text in navy at 13 px. Only the two value labels (code and
    // source text) are bold.
    auto makeLabel = [strip](bool bold, const QString &design) {
        auto *l = new QLabel(strip);
        l->setTextFormat(Qt::PlainText); // the design texts begin with "<", shell texts show as they stand
        l->setText(design);
        QFont f = l->font();
        f.setPixelSize(13);
        f.setBold(bold);
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        l->setPalette(p);
        return l;
    };
    m_modeCaption = makeLabel(false, QStringLiteral("Режим локализации программы: "));
    m_modeCode = makeLabel(true, QStringLiteral("<1.1> "));
    m_sourceCaption = makeLabel(false, QStringLiteral("Разновидность источников дохода: "));
    m_sourceText = makeLabel(true, QStringLiteral("<объекты недвижимости (ОН): фиксированная доходность, реализация> "));
    m_sourceText->setWordWrap(true);
    m_sourceText->setFixedWidth(740); // long mode texts wrap at this width
    lines->addWidget(m_modeCaption, 0, 0);
    lines->addWidget(m_modeCode, 0, 1);
    // Aligned to the top so the caption stays level with the first line when the source text
    // wraps.
    lines->addWidget(m_sourceCaption, 1, 0, Qt::AlignTop);
    lines->addWidget(m_sourceText, 1, 1, Qt::AlignLeft);
    // Column 1 takes all the spare width, so the captions keep their natural width.
    lines->setColumnStretch(1, 1);
    strip->hide(); // until a mode is known
    m_mdi = new QMdiArea(central);
    // The empty MDI area uses the window's own background brush, matching the strip above it.
    m_mdi->setBackground(palette().brush(QPalette::Window));
    m_mdi->setFrameShape(QFrame::NoFrame);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(strip);
    // Stretch 1 gives the MDI area all the height the strip does not need.
    column->addWidget(m_mdi, 1);
    setCentralWidget(central);

    // Fills m_topMenus and m_commands. Every later caption or enable call indexes these arrays, so
    // this must run before them.
    buildMenu();
    // The shortcut's parent is the window, so F10 works wherever the focus is inside this window.
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this, &MainWindow::activateMenuBar);
    setMainWindow(this, m_mdi);
}

MainWindow::~MainWindow()
{
    // Unregisters only while this window is still the registered one, so a later registration is
    // not cleared.
    if (mainWindow() == this)
        setMainWindow(nullptr, nullptr);
}

StartupUi &MainWindow::startupUi() { return *m_ui; }

QLabel *MainWindow::modeLabel(ModeLabel l) const
{
    switch (l) {
    case ModeLabel::ModeCaption: return m_modeCaption;
    case ModeLabel::ModeCode: return m_modeCode;
    case ModeLabel::SourceCaption: return m_sourceCaption;
    case ModeLabel::SourceText: return m_sourceText;
    }
    // Reached only for a value outside the ModeLabel enum.
    return nullptr;
}

void MainWindow::buildMenu()
{
    QMenuBar *bar = menuBar();
    // Adds a top-level menu and stores it and its plain caption under id. The opening slot, when
    // given, runs on aboutToShow each time the menu drops down.
    auto menu = [this, bar](TopMenu id, const QString &design, void (MainWindow::*opening)()) {
        QMenu *m = bar->addMenu(design);
        if (opening)
            connect(m, &QMenu::aboutToShow, this, opening);
        m_topMenus[size_t(id)] = m;
        m_menuCaptions[size_t(id)] = design;
        return m;
    };
    auto command = [this](QMenu *m, MenuCommand id, const QString &design, auto handler) {
        QAction *a = m->addAction(design);
        // NoRole stops Qt from moving commands such as Exit or About into the macOS application
        // menu by their text.
        a->setMenuRole(QAction::NoRole);
        connect(a, &QAction::triggered, this, handler);
        m_commands[size_t(id)] = a;
        m_commandCaptions[size_t(id)] = design;
        return a;
    };
    // A command that opens a window: one line per command.
    auto opens = [command](QMenu *m, MenuCommand id, const QString &design, WindowId window, int mode = 0) {
        // Commands with no mode given open their window with mode 0.
        return command(m, id, design, [window, mode] { openWindow(window, {.mode = mode}); });
    };
    // A database command brings the database list up to date before its
    // window opens, however it is taken: from the menu, by its mnemonic or by
    // an assistive tool's action without the menu dropping down.
    auto opensOnFreshList = [this, command](QMenu *m, MenuCommand id, const QString &design, WindowId window, int mode) {
        return command(m, id, design, [this, window, mode] {
            refreshBeforeDatabaseCommand();
            openWindow(window, {.mode = mode});
        });
    };

    // Input has no opening handler, so its commands are never disabled by the menu.
    QMenu *input = menu(Input, QStringLiteral("Ввод"), nullptr);
    opens(input, NewTask, QStringLiteral("Ввод новой задачи"), WindowId::TaskWizard, 1);
    opens(input, ImportTask, QStringLiteral("Ввод новой задачи путем импорта данных"), WindowId::TaskWizard, 2);
    // EditTask, ViewStatistics, ViewTask and ViewSolution open the same TaskPicker window and
    // differ only in the mode passed (3, 4, 1 and 2).
    opens(input, EditTask, QStringLiteral("Коррекция входных данных нерешенной задачи"), WindowId::TaskPicker, 3);
    input->addSeparator();
    // Goes through close(), so Exit takes the same path as closing the window: the modal check and
    // the protocol save in closeEvent.
    command(input, Exit, QStringLiteral("Выход"), [this] { close(); });

    QMenu *control = menu(Control, QStringLiteral("Управление"), nullptr);
    opens(control, Protocol, QStringLiteral("Работа с протоколом задач"), WindowId::Protocol);
    opens(control, LocalizationMode, QStringLiteral("Выбор режима локализации"), WindowId::LocalizationMode);

    // Optimize is enabled or disabled afresh by updateSolvingMenu each time this menu opens.
    QMenu *solving = menu(Solving, QStringLiteral("Решение задач"), &MainWindow::updateSolvingMenu);
    opens(solving, Optimize, QStringLiteral("Выполнение оптимизации"), WindowId::Optimizer);

    QMenu *statistics = menu(Statistics, QStringLiteral("Статистика"), &MainWindow::updateStatisticsMenu);
    opens(statistics, CreateStatistics, QStringLiteral("Создание статистики решенной задачи"),
          WindowId::StatisticsBuilder);
    opens(statistics, ViewStatistics, QStringLiteral("Просмотр статистики решенной задачи"), WindowId::TaskPicker, 4);
    // Starts disabled. updateStatisticsMenu enables it when the menu opens over an active
    // statistics view.
    command(statistics, ExportStatistics, QStringLiteral("Экспорт статистики в Excel-таблицу"),
            [this] { runOnActiveView(true, true); })
        ->setEnabled(false);
    command(statistics, PrintStatistics, QStringLiteral("Печать статистики"), [this] { runOnActiveView(true, false); })
        ->setEnabled(false);

    QMenu *output = menu(Output, QStringLiteral("Вывод задач"), &MainWindow::updateOutputMenu);
    opens(output, ViewTask, QStringLiteral("Просмотр входных данных любой задачи"), WindowId::TaskPicker, 1);
    opens(output, ViewSolution, QStringLiteral("Просмотр данных решенной задачи"), WindowId::TaskPicker, 2);
    output->addSeparator();
    // Starts disabled, like PrintView below. updateOutputMenu enables both when the active view is
    // not a statistics view.
    command(output, ExportView, QStringLiteral("Экспорт данных задачи в Excel-таблицу"),
            [this] { runOnActiveView(false, true); })
        ->setEnabled(false);
    command(output, PrintView, QStringLiteral("Печать данных задачи"), [this] { runOnActiveView(false, false); })
        ->setEnabled(false);

    QMenu *database = menu(Database, QStringLiteral("Работа с базами данных источников дохода"),
                           &MainWindow::refreshDatabaseMenu);
    // A command chosen in the menu runs after the menu has closed: the
    // warnings of its drop-down are forgotten only once the command has run.
    connect(database, &QMenu::aboutToHide, this, [this] {
        // aboutToHide comes before the chosen action's triggered signal. The queued clear
        // therefore runs after refreshBeforeDatabaseCommand, which still sees the drop-down's
        // warnings.
        QMetaObject::invokeMethod(this, [this] { m_warnedAsMenuDropped.clear(); }, Qt::QueuedConnection);
    });
    opensOnFreshList(database, NewDatabase, QStringLiteral("Создание новой БДИД "), WindowId::DatabaseWizard, 1);
    opensOnFreshList(database, ImportDatabase, QStringLiteral("Создание новой БДИД путем импорта данных"),
                     WindowId::DatabaseWizard, 2);
    opensOnFreshList(database, EditDatabase, QStringLiteral("Коррекция БДИД"), WindowId::DatabasePicker, 3);
    opensOnFreshList(database, ViewDatabase, QStringLiteral("Просмотр БДИД"), WindowId::DatabasePicker, 4);
    opensOnFreshList(database, ExportDatabase, QStringLiteral("Экспорт БДИД в Excel-таблицу"),
                     WindowId::DatabasePicker, 5);
    opensOnFreshList(database, DeleteDatabase, QStringLiteral("Удаление БДИД"), WindowId::DatabasePicker, 6);

    QMenu *help = menu(Help, QStringLiteral("Помощь"), nullptr);
    opens(help, AboutSystem, QStringLiteral("О системе ТАРН ЭЖ 2.2"), WindowId::About, 1);
    opens(help, AboutDevelopers, QStringLiteral("О разработчиках ТАРН ЭЖ 2.2"), WindowId::About, 2);
    // Replaces the plain design texts given to addMenu and addAction with the captions plus their
    // mnemonics.
    showCaptions();
}

void MainWindow::clearCaptions()
{
    // Blanks every caption but keeps the menus and commands in place, so the start-up's later
    // caption sets begin from empty.
    setWindowTitle(QString());
    m_menuCaptions.fill(QString());
    m_commandCaptions.fill(QString());
    showCaptions();
}

void MainWindow::showCaptions()
{
    // The bar's seven captions get their mnemonics as one group, so their letters are assigned
    // across all the menus together.
    const QStringList bar = withMnemonics(QStringList(m_menuCaptions.begin(), m_menuCaptions.end()));
    for (size_t m = 0; m < TopMenuCount; ++m) {
        m_topMenus[m]->setTitle(bar[qsizetype(m)]);
        QList<QAction *> commands;
        QStringList captions;
        // Commands are grouped per menu, so a mnemonic letter is assigned among one drop-down's
        // commands, not across menus.
        for (QAction *a : m_topMenus[m]->actions()) {
            // A linear search over the 23 commands maps the action back to its MenuCommand index.
            // Separators are not stored, so they are not found.
            const auto found = std::find(m_commands.begin(), m_commands.end(), a);
            if (found == m_commands.end())
                continue; // a separator
            commands << a;
            captions << m_commandCaptions[size_t(found - m_commands.begin())];
        }
        captions = withMnemonics(captions);
        for (qsizetype i = 0; i < commands.size(); ++i)
            commands[i]->setText(captions[i]);
    }
}

void MainWindow::activateMenuBar()
{
    QMenuBar *bar = menuBar();
    // Taken before the simulated Alt, to tell afterwards whether the bar took the keys or gave
    // them back.
    const bool hadKeys = bar->hasFocus();
    // The menu bar's own handling of Alt: it watches its window for Alt
    // pressed (the key event of Alt itself counts Alt among its modifiers)
    // and, when Alt is released with no other key between, takes the keys
    // with its first menu highlighted, or gives them back when it has them.
    QKeyEvent altPressed(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    // The press goes to the window, which the bar watches. The release goes to the bar itself.
    QApplication::sendEvent(this, &altPressed);
    QKeyEvent altReleased(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(bar, &altReleased);
    // A style without Alt navigation: the first menu opens instead.
    if (!hadKeys && !bar->hasFocus())
        bar->setActiveAction(m_topMenus[0]->menuAction());
}

void MainWindow::start(const QString &programDir)
{
    // Runs the start-up, which calls back through m_ui while it runs: captions, labels, windows
    // and termination all happen inside this call.
    runStartup(appState(), *m_ui, programDir);
}

void MainWindow::applyShellCaptions()
{
    const AppState &s = appState();
    // Text 528 becomes the window title.
    setWindowTitle(s.text(528));
    for (const MenuCaption &c : kMenuCaptions)
        m_menuCaptions[size_t(c.menu)] = trimmedText(s.text(c.text));
    for (const ActionCaption &c : kActionCaptions)
        m_commandCaptions[size_t(c.action)] = s.text(c.text);
    showCaptions();
}

void MainWindow::setDatabaseMenuCaptions()
{
    // Sets the Database menu's caption and its six command captions, all computed from the current
    // mode.
    const DatabaseMenuCaptions c = computeDatabaseMenuCaptions(appState());
    m_menuCaptions[size_t(Database)] = c.databaseMenu;
    m_commandCaptions[size_t(NewDatabase)] = c.newDatabase;
    m_commandCaptions[size_t(ImportDatabase)] = c.importDatabase;
    m_commandCaptions[size_t(EditDatabase)] = c.editDatabase;
    m_commandCaptions[size_t(ViewDatabase)] = c.viewDatabase;
    m_commandCaptions[size_t(ExportDatabase)] = c.exportDatabase;
    m_commandCaptions[size_t(DeleteDatabase)] = c.deleteDatabase;
    showCaptions();
}

void MainWindow::showModeLabels()
{
    const AppState &s = appState();
    // Shows the strip, which has been hidden since construction.
    m_modeCaption->parentWidget()->show();
    m_modeCaption->setText(s.text(783) + QStringLiteral(":"));
    m_modeCode->setText(s.ModeCode);
    m_sourceCaption->setText(s.text(771) + QStringLiteral(":"));
    m_sourceText->setText(s.ModeText);
    // Fixes the height the text needs when wrapped at 740 px, the same fixed width set in the
    // constructor, so the strip grows with long mode texts.
    m_sourceText->setFixedHeight(m_sourceText->heightForWidth(740));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // While a window blocks it (language, mode, wizard), the main window waits
    // for that window instead of closing under it.
    if (QApplication::activeModalWidget() && !m_terminated) {
        event->ignore();
        return;
    }
    // The protocol is saved only when the start-up read it, so an empty list
    // never replaces the user's protocol.
    if (appState().StartupFinished && !m_terminated)
        SaveTaskProtocol(this);
    // The base handler accepts the event, and the window closes.
    QMainWindow::closeEvent(event);
}

OutputView *MainWindow::activeOutputView() const
{
    // The child that has the focus inside the main window, also while another
    // top-level window of the program is the active one.
    QMdiSubWindow *sub = m_mdi->currentSubWindow();
    // Null when there is no current sub-window or when it holds some other kind of widget.
    return sub ? qobject_cast<OutputView *>(sub->widget()) : nullptr;
}

void MainWindow::runOnActiveView(bool statistics, bool exportAction)
{
    OutputView *v = activeOutputView();
    // Statistics commands act only on statistics views, and the view commands only on the other
    // views. A mismatch does nothing.
    if (!v || (v->viewKind() == ViewKind::Statistics) != statistics)
        return;
    if (exportAction)
        v->exportWorkbook();
    else
        v->print();
}

void MainWindow::updateSolvingMenu()
{
    const AppState &s = appState();
    // Optimize is enabled only when the Solving folder holds at least one file matching the
    // pattern.
    const bool handedOver = !findFiles(s.path(QStringLiteral("Solving")), QStringLiteral("ye_??????_in.dat")).isEmpty();
    action(Optimize)->setEnabled(handedOver);
}

void MainWindow::updateStatisticsMenu()
{
    const OutputView *v = activeOutputView();
    // Export and print of statistics need the active sub-window to hold a statistics view.
    const bool stats = v && v->viewKind() == ViewKind::Statistics;
    action(ExportStatistics)->setEnabled(stats);
    action(PrintStatistics)->setEnabled(stats);
}

void MainWindow::updateOutputMenu()
{
    const OutputView *v = activeOutputView();
    // Any output view that is not a statistics view enables the task export and print.
    const bool view = v && v->viewKind() != ViewKind::Statistics;
    action(ExportView)->setEnabled(view);
    action(PrintView)->setEnabled(view);
}

void MainWindow::refreshDatabaseMenu()
{
    const QStringList warnings = refreshDatabaseList();
    // Replaced on each drop-down, not appended to, so only the latest drop-down's warnings are
    // suppressed.
    m_warnedAsMenuDropped = warnings;
    for (const QString &w : warnings)
        showWarning(this, w);
}

void MainWindow::refreshBeforeDatabaseCommand()
{
    QStringList warnings = refreshDatabaseList();
    // For example, if the drop-down warned about a and b and the command's rebuild returns a, b
    // and c, only c is shown.
    warnings.removeIf([this](const QString &w) { return m_warnedAsMenuDropped.contains(w); });
    for (const QString &w : std::as_const(warnings))
        showWarning(this, w);
}
