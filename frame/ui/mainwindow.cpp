#include "frame/ui/mainwindow.h"

#include "frame/localization.h"
#include "frame/paths.h"
#include "frame/startup.h"
#include "frame/ui/accessibility.h"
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
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace {

// The six top-level captions that take trimmed shell texts, and the 23
// mode-independent captions in the order the start-up sets them.
struct MenuCaption {
    QMenu *MainMenu::*menu;
    int text;
};
struct ActionCaption {
    QAction *MainMenu::*action;
    int text;
};
constexpr MenuCaption kMenuCaptions[] = {
    {&MainMenu::inputMenu, 87},  {&MainMenu::controlMenu, 920}, {&MainMenu::solvingMenu, 786},
    {&MainMenu::statisticsMenu, 877}, {&MainMenu::outputMenu, 145}, {&MainMenu::helpMenu, 677},
};
constexpr ActionCaption kActionCaptions[] = {
    {&MainMenu::newTaskAction, 89},           {&MainMenu::importTaskAction, 90},
    {&MainMenu::editTaskAction, 298},         {&MainMenu::exitAction, 149},
    {&MainMenu::protocolAction, 767},         {&MainMenu::localizationModeAction, 140},
    {&MainMenu::optimizeAction, 148},         {&MainMenu::createStatisticsAction, 851},
    {&MainMenu::viewStatisticsAction, 759},   {&MainMenu::exportStatisticsAction, 989},
    {&MainMenu::printStatisticsAction, 665},  {&MainMenu::viewTaskAction, 756},
    {&MainMenu::viewSolutionAction, 757},     {&MainMenu::exportViewAction, 988},
    {&MainMenu::printViewAction, 664},        {&MainMenu::aboutSystemAction, 525},
    {&MainMenu::aboutDevelopersAction, 523},
};

} // namespace

// The start-up's hand-over to the main window and the windows it opens.
class MainWindow::Ui : public StartupUi {
public:
    explicit Ui(MainWindow *w) : m_w(w) {}
    void warning(const QString &text) override { showWarning(m_w, text); }
    void error(const QString &text) override { showError(m_w, text); }
    void clearCaptions() override { m_w->clearCaptions(); }
    void applyShellCaptions() override { m_w->applyShellCaptions(); }
    void openLanguageWindow() override { presentWindow(new LanguageWindow(*this, appState().ProgramDir)); }
    void openModeWindow() override { presentWindow(new LocalizationModeWindow()); }
    void applyFixedMode() override
    {
        m_w->setDatabaseMenuCaptions();
        m_w->showModeLabels();
        m_w->m_menu.localizationModeAction->setEnabled(false);
    }
    void terminate() override
    {
        m_w->m_terminated = true;
        // Ends the message loop as soon as it runs; nothing is saved.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }

private:
    MainWindow *m_w;
};

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), m_ui(std::make_unique<Ui>(this))
{
    setWindowTitle(QStringLiteral("Облегченная версия программы \"Орвикс (ТАРН ЭЖ 2.2)\""));
    resize(1024, 740);
    installWindowAccessibility();
    // The mode lines stand in a strip above the area of the views, where
    // assistive tools reach them as the main window's own labels.
    auto *central = new QWidget(this);
    auto *strip = new QWidget(central);
    auto *lines = new QGridLayout(strip);
    lines->setContentsMargins(10, 12, 10, 0);
    lines->setHorizontalSpacing(10);
    lines->setVerticalSpacing(4);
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
    lines->addWidget(m_sourceCaption, 1, 0, Qt::AlignTop);
    lines->addWidget(m_sourceText, 1, 1, Qt::AlignLeft);
    lines->setColumnStretch(1, 1);
    strip->hide(); // until a mode is known
    m_mdi = new QMdiArea(central);
    m_mdi->setBackground(palette().brush(QPalette::Window));
    m_mdi->setFrameShape(QFrame::NoFrame);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(strip);
    column->addWidget(m_mdi, 1);
    setCentralWidget(central);

    buildMenu();
    setMainWindow(this, m_mdi);
}

MainWindow::~MainWindow()
{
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
    return nullptr;
}

void MainWindow::buildMenu()
{
    QMenuBar *bar = menuBar();
    auto menu = [this, bar](const QString &design, void (MainWindow::*opening)()) {
        QMenu *m = bar->addMenu(design);
        if (opening)
            connect(m, &QMenu::aboutToShow, this, opening);
        return m;
    };
    auto command = [this](QMenu *m, const QString &design, auto handler) {
        QAction *a = m->addAction(design);
        a->setMenuRole(QAction::NoRole);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    // A command that opens a window: one line per command.
    auto opens = [command](QMenu *m, const QString &design, WindowId id, int mode = 0) {
        return command(m, design, [id, mode] { openWindow(id, {.mode = mode}); });
    };
    MainMenu &mm = m_menu;

    mm.inputMenu = menu(QStringLiteral("Ввод"), nullptr);
    mm.newTaskAction = opens(mm.inputMenu, QStringLiteral("Ввод новой задачи"), WindowId::TaskWizard, 1);
    mm.importTaskAction = opens(mm.inputMenu, QStringLiteral("Ввод новой задачи путем импорта данных"),
                                WindowId::TaskWizard, 2);
    mm.editTaskAction = opens(mm.inputMenu, QStringLiteral("Коррекция входных данных нерешенной задачи"),
                              WindowId::TaskPicker, 3);
    mm.inputMenu->addSeparator();
    mm.exitAction = command(mm.inputMenu, QStringLiteral("Выход"), [this] { close(); });

    mm.controlMenu = menu(QStringLiteral("Управление"), nullptr);
    mm.protocolAction = opens(mm.controlMenu, QStringLiteral("Работа с протоколом задач"), WindowId::Protocol);
    mm.localizationModeAction = opens(mm.controlMenu, QStringLiteral("Выбор режима локализации"),
                                      WindowId::LocalizationMode);

    mm.solvingMenu = menu(QStringLiteral("Решение задач"), &MainWindow::updateSolvingMenu);
    mm.optimizeAction = opens(mm.solvingMenu, QStringLiteral("Выполнение оптимизации"), WindowId::Optimizer);

    mm.statisticsMenu = menu(QStringLiteral("Статистика"), &MainWindow::updateStatisticsMenu);
    mm.createStatisticsAction = opens(mm.statisticsMenu, QStringLiteral("Создание статистики решенной задачи"),
                                      WindowId::StatisticsBuilder);
    mm.viewStatisticsAction = opens(mm.statisticsMenu, QStringLiteral("Просмотр статистики решенной задачи"),
                                    WindowId::TaskPicker, 4);
    mm.exportStatisticsAction = command(mm.statisticsMenu, QStringLiteral("Экспорт статистики в Excel-таблицу"),
                                        [this] { runOnActiveView(true, true); });
    mm.printStatisticsAction = command(mm.statisticsMenu, QStringLiteral("Печать статистики"),
                                       [this] { runOnActiveView(true, false); });
    mm.exportStatisticsAction->setEnabled(false);
    mm.printStatisticsAction->setEnabled(false);

    mm.outputMenu = menu(QStringLiteral("Вывод задач"), &MainWindow::updateOutputMenu);
    mm.viewTaskAction = opens(mm.outputMenu, QStringLiteral("Просмотр входных данных любой задачи"),
                              WindowId::TaskPicker, 1);
    mm.viewSolutionAction = opens(mm.outputMenu, QStringLiteral("Просмотр данных решенной задачи"),
                                  WindowId::TaskPicker, 2);
    mm.outputMenu->addSeparator();
    mm.exportViewAction = command(mm.outputMenu, QStringLiteral("Экспорт данных задачи в Excel-таблицу"),
                                  [this] { runOnActiveView(false, true); });
    mm.printViewAction = command(mm.outputMenu, QStringLiteral("Печать данных задачи"),
                                 [this] { runOnActiveView(false, false); });
    mm.exportViewAction->setEnabled(false);
    mm.printViewAction->setEnabled(false);

    mm.databaseMenu = menu(QStringLiteral("Работа с базами данных источников дохода"),
                           &MainWindow::refreshDatabaseMenu);
    mm.newDatabaseAction = opens(mm.databaseMenu, QStringLiteral("Создание новой БДИД "), WindowId::DatabaseWizard, 1);
    mm.importDatabaseAction = opens(mm.databaseMenu, QStringLiteral("Создание новой БДИД путем импорта данных"),
                                    WindowId::DatabaseWizard, 2);
    mm.editDatabaseAction = opens(mm.databaseMenu, QStringLiteral("Коррекция БДИД"), WindowId::DatabasePicker, 3);
    mm.viewDatabaseAction = opens(mm.databaseMenu, QStringLiteral("Просмотр БДИД"), WindowId::DatabasePicker, 4);
    mm.exportDatabaseAction = opens(mm.databaseMenu, QStringLiteral("Экспорт БДИД в Excel-таблицу"),
                                    WindowId::DatabasePicker, 5);
    mm.deleteDatabaseAction = opens(mm.databaseMenu, QStringLiteral("Удаление БДИД"), WindowId::DatabasePicker, 6);

    mm.helpMenu = menu(QStringLiteral("Помощь"), nullptr);
    mm.aboutSystemAction = opens(mm.helpMenu, QStringLiteral("О системе ТАРН ЭЖ 2.2"), WindowId::About, 1);
    mm.aboutDevelopersAction = opens(mm.helpMenu, QStringLiteral("О разработчиках ТАРН ЭЖ 2.2"), WindowId::About, 2);
}

void MainWindow::clearCaptions()
{
    setWindowTitle(QString());
    for (QAction *top : menuBar()->actions()) {
        top->menu()->setTitle(QString());
        for (QAction *a : top->menu()->actions())
            if (!a->isSeparator())
                a->setText(QString());
    }
}

void MainWindow::start(const QString &programDir)
{
    runStartup(appState(), *m_ui, programDir);
}

void MainWindow::applyShellCaptions()
{
    const AppState &s = appState();
    setWindowTitle(s.text(528));
    for (const MenuCaption &c : kMenuCaptions)
        (m_menu.*c.menu)->setTitle(trimmedText(s.text(c.text)));
    for (const ActionCaption &c : kActionCaptions)
        (m_menu.*c.action)->setText(s.text(c.text));
}

void MainWindow::setDatabaseMenuCaptions()
{
    const DatabaseMenuCaptions c = computeDatabaseMenuCaptions(appState());
    m_menu.databaseMenu->setTitle(c.databaseMenu);
    m_menu.newDatabaseAction->setText(c.newDatabase);
    m_menu.importDatabaseAction->setText(c.importDatabase);
    m_menu.editDatabaseAction->setText(c.editDatabase);
    m_menu.viewDatabaseAction->setText(c.viewDatabase);
    m_menu.exportDatabaseAction->setText(c.exportDatabase);
    m_menu.deleteDatabaseAction->setText(c.deleteDatabase);
}

void MainWindow::showModeLabels()
{
    const AppState &s = appState();
    m_modeCaption->parentWidget()->show();
    m_modeCaption->setText(s.text(783) + QStringLiteral(":"));
    m_modeCode->setText(s.ModeCode);
    m_sourceCaption->setText(s.text(771) + QStringLiteral(":"));
    m_sourceText->setText(s.ModeText);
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
    QMainWindow::closeEvent(event);
}

OutputView *MainWindow::activeOutputView() const
{
    // The child that has the focus inside the main window, also while another
    // top-level window of the program is the active one.
    QMdiSubWindow *sub = m_mdi->currentSubWindow();
    return sub ? qobject_cast<OutputView *>(sub->widget()) : nullptr;
}

void MainWindow::runOnActiveView(bool statistics, bool exportAction)
{
    OutputView *v = activeOutputView();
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
    const bool handedOver = !findFiles(s.path(QStringLiteral("Solving")), QStringLiteral("ye_??????_in.dat")).isEmpty();
    m_menu.optimizeAction->setEnabled(handedOver);
}

void MainWindow::updateStatisticsMenu()
{
    const OutputView *v = activeOutputView();
    const bool stats = v && v->viewKind() == ViewKind::Statistics;
    m_menu.exportStatisticsAction->setEnabled(stats);
    m_menu.printStatisticsAction->setEnabled(stats);
}

void MainWindow::updateOutputMenu()
{
    const OutputView *v = activeOutputView();
    const bool view = v && v->viewKind() != ViewKind::Statistics;
    m_menu.exportViewAction->setEnabled(view);
    m_menu.printViewAction->setEnabled(view);
}

void MainWindow::refreshDatabaseMenu() { runDbsiMenuOpeningHandler(); }
