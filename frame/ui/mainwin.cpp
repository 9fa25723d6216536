/*
 * Builds the main window: an MDI area with four mode labels that stay hidden until a mode is
 * fixed, and a menu bar whose menus and items are kept by object name in m_menus and m_items. The
 * menus start with design texts. The start-up, reaching the window through the nested Ui, clears
 * them and then sets the shell texts by number, the database-menu captions and the mode labels.
 * Opening a menu enables its items by the class of the active MDI view or by the files present.
 * Items open windows through openWindow, which sets FormMode and disables the main window before
 * the new window is created.
 */
#include "frame/ui/mainwin.h"

#include "frame/localization.h"
#include "frame/paths.h"
#include "frame/startup.h"
#include "frame/ui/menuhooks.h"
#include "frame/ui/messages.h"
#include "frame/ui/protocolsave.h"
#include "frame/ui/sellang.h"
#include "frame/ui/sellocal.h"
#include "frame/ui/shared.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// The six top-level captions that take trimmed shell texts, and the 23
// mode-independent captions in the order the start-up sets them.
struct CaptionRow {
    // The object name under which buildMenu registered the menu or item.
    const char *name;
    // The number of the shell text, as passed to AppState::text.
    int text;
    // True puts the trimmed text into a menu title in m_menus, false puts the untrimmed text into
    // an item in m_items.
    bool topLevel;
};
// Every name here must be one that buildMenu registers, in the map its flag selects, because
// ApplyShellCaptions uses the looked-up pointer without a check. The database menu and its items
// take their captions from SetDatabaseMenuCaptions instead, and the separators have none.
constexpr CaptionRow kShellCaptions[] = {
    {"mnuIn", 87, true},
    {"mnuInNewTask", 89, false},
    {"mnuInNewTaskExportData", 90, false},
    {"mnuInEditTask", 298, false},
    {"mnuInExit", 149, false},
    {"mnuControl", 920, true},
    {"mnuOutViewProtocol", 767, false},
    {"N4", 140, false},
    {"mnuSolving", 786, true},
    {"Optim", 148, false},
    {"N5", 877, true},
    {"N6", 851, false},
    {"N7", 759, false},
    {"N8", 989, false},
    {"N9", 665, false},
    {"mnuOut", 145, true},
    {"mnuInViewTask", 756, false},
    {"mnuOutViewSolution", 757, false},
    {"mnuOutExpInExcel", 988, false},
    {"mnuOutPrint", 664, false},
    {"mnuHelp", 677, true},
    {"N101", 525, false},
    {"N102", 523, false},
};

// Class names as viewClassOf gives them. For these three, activeView returns the sub-window
// itself; for any other class it returns the widget the sub-window holds.
const QString kViewTask = QStringLiteral("TfrmViewTask");
const QString kViewSolution = QStringLiteral("TfrmViewSolution");
const QString kViewStatistics = QStringLiteral("TfrmViewStatistics");

} // namespace

// The start-up's hand-over to the main window and the windows it opens.
class TfrmMainWin::Ui : public StartupUi {
public:
    // Holds a plain pointer to the window that owns this object through m_ui, so it lives no
    // longer than that window.
    explicit Ui(TfrmMainWin *w) : m_w(w) {}
    void warning(const QString &text) override { showWarning(m_w, text); }
    void error(const QString &text) override { showError(m_w, text); }
    void clearCaptions() override { m_w->clearCaptions(); }
    void applyShellCaptions() override { m_w->ApplyShellCaptions(); }
    // The language and mode windows are created with new, and no pointer to them is kept here.
    void openLanguageWindow() override { new TfrmSelLang(*this, appState().ProgramDir); }
    void openModeWindow() override { new TfrmSelLocal(); }
    void applyFixedMode() override
    {
        m_w->SetDatabaseMenuCaptions();
        m_w->ShowModeLabels();
        // N4 opens the mode window (SelLocal), so it is disabled once the mode is fixed.
        m_w->menuItem(QStringLiteral("N4"))->setEnabled(false);
    }
    void terminate() override
    {
        // With this flag set, closeEvent neither waits for a disabled window nor saves the
        // protocol.
        m_w->m_terminated = true;
        // Ends the message loop as soon as it runs; nothing is saved.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }

private:
    TfrmMainWin *m_w;
};

// m_ui is made in the initializer list, so startupUi() is valid for as long as the window exists.
TfrmMainWin::TfrmMainWin(QWidget *parent) : QMainWindow(parent), m_ui(std::make_unique<Ui>(this))
{
    setObjectName(QStringLiteral("frmMainWin"));
    setWindowTitle(QStringLiteral("Облегченная версия программы \"Орвикс (ТАРН ЭЖ 2.2)\""));
    resize(1024, 740);
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MdiArea"));
    m_mdi->setBackground(palette().brush(QPalette::Window));
    setCentralWidget(m_mdi);

    auto makeLabel = [this](const char *name, int x, int y, bool bold, const QString &design) {
        // The labels are placed on the MDI viewport in its own coordinates and stay hidden until
        // ShowModeLabels runs.
        auto *l = new QLabel(m_mdi->viewport());
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText); // the design texts begin with "<", shell texts show as they stand
        l->setText(design);
        QFont f = l->font();
        f.setPixelSize(13);
        f.setBold(bold);
        l->setFont(f);
        QPalette p = l->palette();
        // Navy text at a fixed pixel size of 13, whatever the application font is.
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        l->setPalette(p);
        l->move(x, y);
        l->adjustSize();
        l->hide();
        return l;
    };
    Label1 = makeLabel("Label1", 10, 12, false, QStringLiteral("Режим локализации программы: "));
    Label2 = makeLabel("Label2", 232, 12, true, QStringLiteral("<1.1> "));
    Label3 = makeLabel("Label3", 10, 30, false, QStringLiteral("Разновидность источников дохода: "));
    Label4 = makeLabel("Label4", 255, 30, true,
                       QStringLiteral("<объекты недвижимости (ОН): фиксированная доходность, реализация> "));
    // The mode text can be long, so ShowModeLabels gives this label a fixed width and a height for
    // that width.
    Label4->setWordWrap(true);

    buildMenu();
    setMainWindow(this, m_mdi);
}

TfrmMainWin::~TfrmMainWin()
{
    // Registration is cleared only while it still names this window, so a main window registered
    // later is left in place.
    if (mainWindow() == this)
        setMainWindow(nullptr, nullptr);
}

StartupUi &TfrmMainWin::startupUi() { return *m_ui; }

// value() gives a null pointer for a name that was never registered.
QAction *TfrmMainWin::menuItem(const QString &name) const { return m_items.value(name); }
QMenu *TfrmMainWin::topMenu(const QString &name) const { return m_menus.value(name); }

QAction *TfrmMainWin::addItem(QMenu *menu, const char *name, const QString &designText, void (TfrmMainWin::*handler)())
{
    QAction *a = menu->addAction(designText);
    a->setObjectName(QString::fromLatin1(name));
    // NoRole stops Qt from moving an item by its text, such as "Exit" or "About", into the
    // application menu on platforms that have one.
    a->setMenuRole(QAction::NoRole);
    connect(a, &QAction::triggered, this, handler);
    m_items.insert(a->objectName(), a);
    return a;
}

void TfrmMainWin::buildMenu()
{
    QMenuBar *bar = menuBar();
    auto top = [this, bar](const char *name, const QString &design, void (TfrmMainWin::*opening)()) {
        QMenu *m = bar->addMenu(design);
        m->setObjectName(QString::fromLatin1(name));
        // The menu and its menuAction carry the same object name, so a search by that name finds
        // either one.
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        if (opening)
            connect(m, &QMenu::aboutToShow, this, opening);
        m_menus.insert(m->objectName(), m);
        return m;
    };
    auto separator = [this](QMenu *m, const char *name) {
        QAction *s = m->addSeparator();
        s->setObjectName(QString::fromLatin1(name));
        // Separators go into m_items too; clearCaptions skips them by isSeparator.
        m_items.insert(s->objectName(), s);
    };

    QMenu *mIn = top("mnuIn", QStringLiteral("Ввод"), nullptr);
    addItem(mIn, "mnuInNewTask", QStringLiteral("Ввод новой задачи"), &TfrmMainWin::mnuInNewTaskClick);
    addItem(mIn, "mnuInNewTaskExportData", QStringLiteral("Ввод новой задачи путем импорта данных"),
            &TfrmMainWin::mnuInNewTaskExportDataClick);
    addItem(mIn, "mnuInEditTask", QStringLiteral("Коррекция входных данных нерешенной задачи"),
            &TfrmMainWin::mnuInEditTaskClick);
    separator(mIn, "N1");
    addItem(mIn, "mnuInExit", QStringLiteral("Выход"), &TfrmMainWin::mnuInExitClick);

    QMenu *mControl = top("mnuControl", QStringLiteral("Управление"), nullptr);
    addItem(mControl, "mnuOutViewProtocol", QStringLiteral("Работа с протоколом задач"),
            &TfrmMainWin::mnuOutViewProtocolClick);
    addItem(mControl, "N4", QStringLiteral("Выбор режима локализации"), &TfrmMainWin::N4Click);

    QMenu *mSolving = top("mnuSolving", QStringLiteral("Решение задач"), &TfrmMainWin::mnuSolvingClick);
    addItem(mSolving, "Optim", QStringLiteral("Выполнение оптимизации"), &TfrmMainWin::OptimClick);

    QMenu *mStat = top("N5", QStringLiteral("Статистика"), &TfrmMainWin::N5Click);
    addItem(mStat, "N6", QStringLiteral("Создание статистики решенной задачи"), &TfrmMainWin::N6Click);
    addItem(mStat, "N7", QStringLiteral("Просмотр статистики решенной задачи"), &TfrmMainWin::N7Click);
    // N8 and N9 start disabled; N5Click enables them only while a statistics view is active.
    addItem(mStat, "N8", QStringLiteral("Экспорт статистики в Excel-таблицу"), &TfrmMainWin::N8Click)->setEnabled(false);
    addItem(mStat, "N9", QStringLiteral("Печать статистики"), &TfrmMainWin::N9Click)->setEnabled(false);

    QMenu *mOut = top("mnuOut", QStringLiteral("Вывод задач"), &TfrmMainWin::mnuOutClick);
    addItem(mOut, "mnuInViewTask", QStringLiteral("Просмотр входных данных любой задачи"),
            &TfrmMainWin::mnuInViewTaskClick);
    addItem(mOut, "mnuOutViewSolution", QStringLiteral("Просмотр данных решенной задачи"),
            &TfrmMainWin::mnuOutViewSolutionClick);
    separator(mOut, "N2");
    addItem(mOut, "mnuOutExpInExcel", QStringLiteral("Экспорт данных задачи в Excel-таблицу"),
            &TfrmMainWin::mnuOutExpInExcelClick)
        ->setEnabled(false);
    addItem(mOut, "mnuOutPrint", QStringLiteral("Печать данных задачи"), &TfrmMainWin::mnuOutPrintClick)
        ->setEnabled(false);

    QMenu *mDbsi = top("mnuDBSI", QStringLiteral("Работа с базами данных источников дохода"), &TfrmMainWin::mnuDBSIClick);
    addItem(mDbsi, "N10", QStringLiteral("Создание новой БДИД "), &TfrmMainWin::N10Click);
    addItem(mDbsi, "N11", QStringLiteral("Создание новой БДИД путем импорта данных"), &TfrmMainWin::N11Click);
    addItem(mDbsi, "N12", QStringLiteral("Коррекция БДИД"), &TfrmMainWin::N12Click);
    addItem(mDbsi, "N13", QStringLiteral("Просмотр БДИД"), &TfrmMainWin::N13Click);
    addItem(mDbsi, "N14", QStringLiteral("Экспорт БДИД в Excel-таблицу"), &TfrmMainWin::N14Click);
    addItem(mDbsi, "N15", QStringLiteral("Удаление БДИД"), &TfrmMainWin::N15Click);

    QMenu *mHelp = top("mnuHelp", QStringLiteral("Помощь"), nullptr);
    addItem(mHelp, "N101", QStringLiteral("О системе ТАРН ЭЖ 2.2"), &TfrmMainWin::N101Click);
    addItem(mHelp, "N102", QStringLiteral("О разработчиках ТАРН ЭЖ 2.2"), &TfrmMainWin::N102Click);
}

// Blanks the title, every menu title and every item text, so no design text is seen until the
// shell texts arrive.
void TfrmMainWin::clearCaptions()
{
    setWindowTitle(QString());
    for (QMenu *m : std::as_const(m_menus))
        m->setTitle(QString());
    for (QAction *a : std::as_const(m_items))
        if (!a->isSeparator())
            a->setText(QString());
}

void TfrmMainWin::FormCreate(const QString &programDir)
{
    FormCreateStartup(appState(), *m_ui, programDir);
}

void TfrmMainWin::ApplyShellCaptions()
{
    const AppState &s = appState();
    // The title and item texts go in as the shell holds them; only the top-level menu titles are
    // trimmed.
    setWindowTitle(s.text(528));
    for (const CaptionRow &r : kShellCaptions) {
        const QString name = QString::fromLatin1(r.name);
        if (r.topLevel)
            m_menus.value(name)->setTitle(trimmedText(s.text(r.text)));
        else
            m_items.value(name)->setText(s.text(r.text));
    }
}

void TfrmMainWin::SetDatabaseMenuCaptions()
{
    // The captions of the database menu are computed from the application state, not read from
    // kShellCaptions.
    const DatabaseMenuCaptions c = computeDatabaseMenuCaptions(appState());
    m_menus.value(QStringLiteral("mnuDBSI"))->setTitle(c.mnuDBSI);
    m_items.value(QStringLiteral("N10"))->setText(c.N10);
    m_items.value(QStringLiteral("N11"))->setText(c.N11);
    m_items.value(QStringLiteral("N12"))->setText(c.N12);
    m_items.value(QStringLiteral("N13"))->setText(c.N13);
    m_items.value(QStringLiteral("N14"))->setText(c.N14);
    m_items.value(QStringLiteral("N15"))->setText(c.N15);
}

void TfrmMainWin::ShowModeLabels()
{
    const AppState &s = appState();
    // All four labels are shown before their texts are set; each is then sized to its new text.
    for (QLabel *l : {Label1, Label2, Label3, Label4})
        l->show();
    Label1->setText(s.text(783) + QStringLiteral(":"));
    Label1->adjustSize();
    // Each value label is placed 20 px right of its caption's width. For example, Label1 at x 10
    // and 180 px wide ends at 190, and Label2 moves to x 200, leaving a 10 px gap.
    Label2->move(Label1->width() + 20, Label2->y());
    Label2->setText(s.ModeCode);
    Label2->adjustSize();
    Label3->setText(s.text(771) + QStringLiteral(":"));
    Label3->adjustSize();
    Label4->move(Label3->width() + 20, Label4->y());
    Label4->setText(s.ModeText);
    Label4->setFixedWidth(740);
    // The height follows from the wrapped text at 740 px, so a mode text of several lines shows
    // all of them.
    Label4->setFixedHeight(Label4->heightForWidth(740));
}

void TfrmMainWin::closeEvent(QCloseEvent *event)
{
    // While another window holds it disabled (language, mode, wizard), the
    // main window waits for that window instead of closing under it.
    if (!isEnabled() && !m_terminated) {
        event->ignore();
        return;
    }
    // FormClose: the protocol is saved only when the start-up read it, so an
    // empty list never replaces the user's protocol.
    if (appState().StartupFinished && !m_terminated)
        SaveTaskProtocol(this);
    // Only a close that gets this far is accepted, through the base class.
    QMainWindow::closeEvent(event);
}

QWidget *TfrmMainWin::openWindow(WindowId id, int formMode, int pickerCaption)
{
    // An unregistered id changes nothing: FormMode and the enabled state stay as they were.
    if (!isWindowRegistered(id))
        return nullptr;
    // A negative formMode keeps the current FormMode. Any other value is set before createWindow,
    // so the new window is created under the new mode.
    if (formMode >= 0)
        appState().FormMode = formMode;
    setMainWindowEnabled(false);
    QWidget *w = createWindow(id);
    if (!w) {
        // If creation fails, the main window is enabled again, so it is not left disabled with no
        // window to close.
        setMainWindowEnabled(true);
        return nullptr;
    }
    // For example, mnuInEditTaskClick opens SelectWin with FormMode 3 and gives it the title from
    // shell text 858.
    if (pickerCaption >= 0)
        w->setWindowTitle(appState().text(pickerCaption));
    return w;
}

QWidget *TfrmMainWin::activeView() const
{
    // The child that has the focus inside the main window, also while another
    // top-level window of the program is the active one.
    QMdiSubWindow *sub = m_mdi->currentSubWindow();
    if (!sub)
        return nullptr;
    // A view is either the sub-window itself or the widget it holds.
    const QString cls = viewClassOf(sub);
    if (cls == kViewTask || cls == kViewSolution || cls == kViewStatistics)
        return sub;
    return sub->widget();
}

void TfrmMainWin::runOnActiveView(const QStringList &classes, bool exportAction)
{
    // Nothing runs when there is no view or when its class is not in the list; exportAction
    // chooses Export over Print.
    QWidget *v = activeView();
    if (v && classes.contains(viewClassOf(v)))
        runViewRoutine(v, exportAction ? ViewAction::Export : ViewAction::Print);
}

void TfrmMainWin::mnuSolvingClick()
{
    AppState &s = appState();
    // SolveNow is reset each time the menu opens.
    s.SolveNow = 0;
    // Optim is enabled only when the Solving folder holds at least one file that matches the
    // pattern, that is, a task handed over for solving.
    const bool handedOver = !findFiles(s.path(QStringLiteral("Solving")), QStringLiteral("ye_??????_in.dat")).isEmpty();
    m_items.value(QStringLiteral("Optim"))->setEnabled(handedOver);
}

void TfrmMainWin::N5Click()
{
    // Both N8 and N9 follow the class of the view that is active as the menu opens.
    const bool stats = viewClassOf(activeView()) == kViewStatistics;
    m_items.value(QStringLiteral("N8"))->setEnabled(stats);
    m_items.value(QStringLiteral("N9"))->setEnabled(stats);
}

void TfrmMainWin::mnuOutClick()
{
    const QString cls = viewClassOf(activeView());
    // Export and print apply to task and solution views only; a statistics view does not enable
    // them here.
    const bool view = cls == kViewTask || cls == kViewSolution;
    m_items.value(QStringLiteral("mnuOutExpInExcel"))->setEnabled(view);
    m_items.value(QStringLiteral("mnuOutPrint"))->setEnabled(view);
}

// The opening of the database menu is left to a handler outside this window.
void TfrmMainWin::mnuDBSIClick() { runDbsiMenuOpeningHandler(); }

// CreateTaskWin opens with FormMode 1 for a new task and FormMode 2 for a task made by importing
// data.
void TfrmMainWin::mnuInNewTaskClick() { openWindow(WindowId::CreateTaskWin, 1); }
void TfrmMainWin::mnuInNewTaskExportDataClick() { openWindow(WindowId::CreateTaskWin, 2); }
void TfrmMainWin::mnuInEditTaskClick() { openWindow(WindowId::SelectWin, 3, 858); }
void TfrmMainWin::mnuInExitClick() { close(); }

void TfrmMainWin::mnuOutViewProtocolClick()
{
    // The protocol window is created first, then the main window disabled.
    if (createWindow(WindowId::ProtocolWin))
        setMainWindowEnabled(false);
}

// -1 keeps the FormMode as it is.
void TfrmMainWin::N4Click() { openWindow(WindowId::SelLocal, -1); }
void TfrmMainWin::OptimClick() { openWindow(WindowId::Optimizer, -1); }
void TfrmMainWin::N6Click() { openWindow(WindowId::CreateStatistics, -1); }
// SelectWin is reused with FormModes 1 to 4 and the picker captions 857 to 860.
void TfrmMainWin::N7Click() { openWindow(WindowId::SelectWin, 4, 860); }
void TfrmMainWin::N8Click() { runOnActiveView({kViewStatistics}, true); }
void TfrmMainWin::N9Click() { runOnActiveView({kViewStatistics}, false); }
void TfrmMainWin::mnuInViewTaskClick() { openWindow(WindowId::SelectWin, 1, 857); }
void TfrmMainWin::mnuOutViewSolutionClick() { openWindow(WindowId::SelectWin, 2, 859); }
void TfrmMainWin::mnuOutExpInExcelClick() { runOnActiveView({kViewTask, kViewSolution}, true); }
void TfrmMainWin::mnuOutPrintClick() { runOnActiveView({kViewTask, kViewSolution}, false); }
// CreateDBSI takes FormModes 1 and 2 and SelectDBSI takes 3 to 6, one for each item of the
// database menu.
void TfrmMainWin::N10Click() { openWindow(WindowId::CreateDBSI, 1); }
void TfrmMainWin::N11Click() { openWindow(WindowId::CreateDBSI, 2); }
void TfrmMainWin::N12Click() { openWindow(WindowId::SelectDBSI, 3); }
void TfrmMainWin::N13Click() { openWindow(WindowId::SelectDBSI, 4); }
void TfrmMainWin::N14Click() { openWindow(WindowId::SelectDBSI, 5); }
void TfrmMainWin::N15Click() { openWindow(WindowId::SelectDBSI, 6); }
// The help window shows the page about the system for FormMode 1 and about the developers for
// FormMode 2.
void TfrmMainWin::N101Click() { openWindow(WindowId::Help, 1); }
void TfrmMainWin::N102Click() { openWindow(WindowId::Help, 2); }
