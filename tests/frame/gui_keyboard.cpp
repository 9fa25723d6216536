// The keys a desktop user presses by habit, tried in every window the frame
// opens (app/windows.cpp) as the menu and the pickers open them: Escape
// closes a window as its title bar's close button does, is ignored where OK
// is the only way out and leaves a document of the main window open; Enter
// presses the default button wherever the focus is; a window opens with the
// focus on its first field; Tab runs through a wizard page's fields before
// the buttons below them.
#include "dbsi/dbsinames.h"
#include "dbsi/ui/databasewizard.h"
#include "dbsi/ui/databasewizardpage.h"
#include "frame/taskpicker.h"
#include "frame/ui/languagewindow.h"
#include "frame/ui/mainwindow.h"
#include "frame/ui/menuhooks.h"
#include "frame/ui/modewindow.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "stats/statisticsbuilder.h"
#include "task/ui/taskwizardwin.h"
#include "task/ui/wizardpage.h"
#include "task/wizardsteps.h"
#include "tests/support/solvedtasks.h"
#include "tests/support/windowtest.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

void press(QWidget *window, int key)
{
    QWidget *target = QApplication::focusWidget() && window->isAncestorOf(QApplication::focusWidget())
                          ? QApplication::focusWidget()
                          : window;
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

bool takesTab(const QWidget *w, const QWidget *window)
{
    return w->window() == window && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled();
}

// The first control of the window (or the view) that Tab reaches and that is not a button.
QWidget *firstField(QWidget *root)
{
    QWidget *window = root->window();
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (takesTab(w, window) && !qobject_cast<QPushButton *>(w) && (root == window || root->isAncestorOf(w)))
            return w;
    return nullptr;
}

QPushButton *defaultButton(QWidget *window)
{
    for (QPushButton *b : window->findChildren<QPushButton *>())
        if (b->isDefault() && b->isVisibleTo(window) && b->isEnabled())
            return b;
    return nullptr;
}

// Puts the text into the page's entry field of the field named.
template <class Page, typename F> void type(Page *page, F field, const QString &text)
{
    auto *edit = qobject_cast<QLineEdit *>(page->control(field));
    ASSERT_NE(edit, nullptr) << int(field);
    edit->setText(text);
}

QString describe(const QWidget *w)
{
    if (!w)
        return QStringLiteral("none");
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->accessibleName();
}

// Where a window opens with the focus.
enum class Focus {
    FirstField,   // its first field in reading order
    CheckedRadio, // the radio of the choice in force (the mode window)
    NoField,      // a window without fields (the about windows)
};
// What Escape does.
enum class Escape {
    Closes,        // as the title bar's close button: the window goes, opening nothing
    Ignored,       // OK is the only way out
    KeepsDocument, // a view in the main window's area stays open
};
// Which file the window is opened on.
enum class File { None, UnsolvedTask, SolvedTask, StoredDatabase };

struct Row {
    const char *what;
    WindowId id;
    int mode = 0;
    File file = File::None;
    Focus focus = Focus::FirstField;
    Escape escape = Escape::Closes;
    bool enterPressesDefault = true; // the window draws a default button that Enter presses
    bool blocksProgram = true;       // modal to the whole program while it is open
};

// Every window of app/windows.cpp in each of its modes.
const Row kRows[] = {
    {"task wizard, new task", WindowId::TaskWizard, 1, File::None, Focus::FirstField, Escape::Closes, true},
    {"task wizard, import", WindowId::TaskWizard, 2, File::None, Focus::FirstField, Escape::Closes, true},
    {"task wizard, correction", WindowId::TaskWizard, 3, File::UnsolvedTask, Focus::FirstField, Escape::Closes, true},
    {"task picker, view a task", WindowId::TaskPicker, 1, File::None, Focus::FirstField, Escape::Closes, true},
    {"task picker, view a solution", WindowId::TaskPicker, 2, File::None, Focus::FirstField, Escape::Closes, true},
    {"task picker, correct a task", WindowId::TaskPicker, 3, File::None, Focus::FirstField, Escape::Closes, true},
    {"task picker, view statistics", WindowId::TaskPicker, 4, File::None, Focus::FirstField, Escape::Closes, true},
    {"protocol", WindowId::Protocol, 0, File::None, Focus::FirstField, Escape::Closes, false},
    {"localization mode", WindowId::LocalizationMode, 0, File::None, Focus::CheckedRadio, Escape::Ignored, true},
    {"optimizer", WindowId::Optimizer, 0, File::None, Focus::FirstField, Escape::Closes, true},
    {"statistics builder", WindowId::StatisticsBuilder, 0, File::None, Focus::FirstField, Escape::Closes, true},
    {"database wizard, new", WindowId::DatabaseWizard, 1, File::None, Focus::FirstField, Escape::Closes, true},
    {"database wizard, import", WindowId::DatabaseWizard, 2, File::None, Focus::FirstField, Escape::Closes, true},
    {"database wizard, correction", WindowId::DatabaseWizard, 3, File::StoredDatabase, Focus::FirstField,
     Escape::Closes, true},
    {"database wizard, view", WindowId::DatabaseWizard, 4, File::StoredDatabase, Focus::NoField, Escape::Closes,
     true},
    {"database picker, correct", WindowId::DatabasePicker, 3, File::None, Focus::FirstField, Escape::Closes, true},
    {"database picker, view", WindowId::DatabasePicker, 4, File::None, Focus::FirstField, Escape::Closes, true},
    {"database picker, export", WindowId::DatabasePicker, 5, File::None, Focus::FirstField, Escape::Closes, true},
    {"database picker, delete", WindowId::DatabasePicker, 6, File::None, Focus::FirstField, Escape::Closes, true},
    {"about the system", WindowId::About, 1, File::None, Focus::NoField, Escape::Closes, false},
    {"about the developers", WindowId::About, 2, File::None, Focus::NoField, Escape::Closes, false},
    {"task view", WindowId::TaskView, 0, File::SolvedTask, Focus::FirstField, Escape::KeepsDocument, false, false},
    // The choices a picker hands on to leave the main window and its views usable.
    {"variant choice", WindowId::VariantChoice, 0, File::SolvedTask, Focus::FirstField, Escape::Closes, true, false},
    {"criteria choice", WindowId::CriteriaChoice, 0, File::SolvedTask, Focus::FirstField, Escape::Closes, true, false},
};

// The main window with every window plugged in, on a program folder with the
// English shell, mode 12, the solved tasks of types 2 (with its statistics)
// and 3, and the unsolved task of type 1.
class Keyboard : public WindowTest {
protected:
    MainWindow *main = nullptr;

    void SetUp() override
    {
        WindowTest::SetUp();
        main = startOnSolvedTasks();
        ASSERT_NE(main, nullptr);
        const auto request = checkStatisticsRequest(folder.dir(), QStringLiteral("eng"), QStringLiteral("FIXT02"),
                                                    QStringLiteral("100"), 1, appState().Shell);
        ASSERT_TRUE(request.ok()) << request.message().toStdString();
        ASSERT_TRUE(runStatistics(request->Request, 1, appState().Shell).ok());
        main->refreshDatabaseMenu();
        main->show(); // the views open in its area
        TaskFixture unsolved = makeTaskFixture(1);
        ASSERT_EQ(saveTaskFixture(folder, unsolved, appState().TaskProtocol), QString());
        answerYes = false; // nothing is deleted or replaced
        messages.clear();
    }
    void TearDown() override
    {
        closeAll();
        WindowTest::TearDown();
    }

    QString stemOf(File file) const
    {
        switch (file) {
        case File::None:
            return {};
        case File::UnsolvedTask:
            return taskFileStem(folder.dir(), QStringLiteral("FIXT01"));
        case File::SolvedTask:
            return taskFileStem(folder.dir(), QStringLiteral("FIXT02"));
        case File::StoredDatabase:
            return appState().DbsiList.entries().isEmpty()
                       ? QString()
                       : dbsiFileStem(folder.dir(), appState().DbsiList.entries()[0].Cipher, QStringLiteral("eng"));
        }
        return {};
    }
    // Opens the row's window as the menu does and waits until it has the keyboard.
    QWidget *open(const Row &r)
    {
        QWidget *w = openWindow(r.id, {.mode = r.mode, .fileStem = stemOf(r.file)});
        if (!w)
            return nullptr;
        w->window()->activateWindow();
        EXPECT_TRUE(waitUntil([w] { return QApplication::activeWindow() == w->window(); }, 5000)) << r.what;
        return w;
    }
    // Every window but the main window goes, and every view in its area.
    void closeAll()
    {
        if (mdiArea())
            mdiArea()->closeAllSubWindows();
        QList<QPointer<QWidget>> open;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != main)
                open << w;
        for (const QPointer<QWidget> &w : open) {
            if (auto *mode = qobject_cast<LocalizationModeWindow *>(w.data()))
                mode->okButton()->click();
            else if (w)
                w->close();
        }
        flush();
    }
    // Presses Tab until the focus comes round again; the controls it visited in turn.
    static QList<QWidget *> tabRound(QWidget *window)
    {
        QList<QWidget *> visited;
        QWidget *start = QApplication::focusWidget();
        for (int k = 0; k < 200 && QApplication::focusWidget(); ++k) {
            visited << QApplication::focusWidget();
            press(window, Qt::Key_Tab);
            if (QApplication::focusWidget() == start)
                break;
        }
        return visited;
    }
    // Tab reaches each of the page's fields (one radio per choice) in one
    // run, and then the window's buttons.
    static void expectFieldsBeforeButtons(QWidget *window, QWidget *page, const QString &where)
    {
        SCOPED_TRACE(where.toStdString());
        QList<QWidget *> visited = tabRound(window);
        const auto isButton = [page](QWidget *w) { return qobject_cast<QPushButton *>(w) && !page->isAncestorOf(w); };
        // The round read from the control after the last button.
        const qsizetype lastButton = std::find_if(visited.rbegin(), visited.rend(), isButton) - visited.rbegin();
        std::rotate(visited.begin(), visited.end() - lastButton, visited.end());
        QString round;
        for (QWidget *v : std::as_const(visited))
            round += describe(v) + QStringLiteral("; ");
        qsizetype lastField = -1, firstButton = visited.size();
        for (qsizetype i = 0; i < visited.size(); ++i) {
            if (page->isAncestorOf(visited[i]))
                lastField = i;
            else if (isButton(visited[i]))
                firstButton = std::min(firstButton, i);
        }
        EXPECT_LT(lastField, firstButton) << round.toStdString();
        // The run begins at the top of the page.
        const auto top = [window](QWidget *w) { return w->mapTo(window, QPoint(0, 0)).y(); };
        for (qsizetype i = 1; i <= lastField && lastField > 0; ++i)
            EXPECT_LE(top(visited[0]), top(visited[i])) << round.toStdString();
        EXPECT_LT(firstButton, visited.size()) << "Tab never reaches the buttons";
        for (QWidget *field : page->findChildren<QWidget *>()) {
            if (!takesTab(field, window) || visited.contains(field))
                continue;
            // Tab enters a choice of radios once, at its checked radio.
            auto *radio = qobject_cast<QRadioButton *>(field);
            const bool choiceVisited = radio && std::any_of(visited.begin(), visited.end(), [radio](QWidget *v) {
                                           return qobject_cast<QRadioButton *>(v) && v->parentWidget() == radio->parentWidget();
                                       });
            EXPECT_TRUE(choiceVisited) << "Tab misses " << describe(field).toStdString();
        }
    }
};

} // namespace

TEST_F(Keyboard, EveryWindowTakesEscapeEnterAndOpensOnItsFirstField)
{
    for (const Row &r : kRows) {
        SCOPED_TRACE(r.what);
        QPointer<QWidget> w = open(r);
        ASSERT_TRUE(w);
        QWidget *window = w->window();
        EXPECT_EQ(modalWindow() == window, r.blocksProgram);
        // The first focus.
        QWidget *focus = QApplication::focusWidget();
        switch (r.focus) {
        case Focus::FirstField:
            EXPECT_EQ(focus, firstField(w)) << describe(focus).toStdString() << ", not " << describe(firstField(w)).toStdString();
            break;
        case Focus::CheckedRadio: {
            auto *radio = qobject_cast<QRadioButton *>(focus);
            EXPECT_TRUE(radio && radio->isChecked()) << describe(focus).toStdString();
            break;
        }
        case Focus::NoField:
            EXPECT_FALSE(focus && w->isAncestorOf(focus) && !qobject_cast<QPushButton *>(focus))
                << describe(focus).toStdString();
            break;
        }
        // Escape.
        press(w, Qt::Key_Escape);
        flush();
        switch (r.escape) {
        case Escape::Closes:
            EXPECT_TRUE(w.isNull()) << "the window frees itself";
            EXPECT_EQ(modalWindow(), nullptr);
            break;
        case Escape::Ignored:
            EXPECT_TRUE(w && w->isVisible());
            EXPECT_FALSE(w && (w->windowFlags() & Qt::WindowCloseButtonHint)) << "a close button that does nothing";
            break;
        case Escape::KeepsDocument:
            EXPECT_TRUE(w && w->isVisible());
            EXPECT_NE(window, w.data());
            break;
        }
        closeAll();
        EXPECT_EQ(modalWindow(), nullptr);
        if (!r.enterPressesDefault)
            continue;
        // Enter from the first focus presses the default button.
        w = open(r);
        ASSERT_TRUE(w);
        QPushButton *ok = defaultButton(w);
        ASSERT_NE(ok, nullptr);
        int clicks = 0;
        QObject guard;
        QObject::connect(ok, &QPushButton::clicked, &guard, [&clicks] { ++clicks; });
        press(w, Qt::Key_Return);
        EXPECT_EQ(clicks, 1);
        closeAll();
        EXPECT_EQ(modalWindow(), nullptr);
    }
}

// Tab from each page's first focus visits the page's fields before Back,
// Next and Cancel: the identity and parameter pages of the database wizard
// (with the import panel too), and the first three pages of the task wizard.
TEST_F(Keyboard, TabVisitsEveryFieldOfAWizardPageBeforeItsButtons)
{
    for (int mode : {1, 2}) {
        auto *wizard = qobject_cast<DatabaseWizard *>(open({"database wizard", WindowId::DatabaseWizard, mode}));
        ASSERT_NE(wizard, nullptr);
        expectFieldsBeforeButtons(wizard, wizard->currentPage(), QStringLiteral("database page 1, mode %1").arg(mode));
        type(wizard->currentPage(), DatabaseWizardField::Code, QStringLiteral("002"));
        type(wizard->currentPage(), DatabaseWizardField::Name, QStringLiteral("Keyed"));
        press(wizard, Qt::Key_Return);
        ASSERT_EQ(wizard->currentStep(), 2) << lastMessage().toStdString();
        EXPECT_TRUE(wizard->currentPage()->isAncestorOf(QApplication::focusWidget()));
        expectFieldsBeforeButtons(wizard, wizard->currentPage(), QStringLiteral("database page 2, mode %1").arg(mode));
        closeAll();
    }
    for (int mode : {1, 2}) {
        auto *wizard = qobject_cast<TaskWizardWindow *>(open({"task wizard", WindowId::TaskWizard, mode}));
        ASSERT_NE(wizard, nullptr);
        expectFieldsBeforeButtons(wizard, wizard->currentPage(), QStringLiteral("task page 1, mode %1").arg(mode));
        type(wizard->currentPage(), TaskIdentityField::Code, QStringLiteral("KEYS01"));
        type(wizard->currentPage(), TaskIdentityField::Name, QStringLiteral("Keyed"));
        for (const char *page : {"task page 2", "task page 3"}) {
            press(wizard, Qt::Key_Return);
            EXPECT_TRUE(wizard->currentPage()->isAncestorOf(QApplication::focusWidget())) << page;
            expectFieldsBeforeButtons(wizard, wizard->currentPage(), QStringLiteral("%1, mode %2").arg(page).arg(mode));
        }
        EXPECT_EQ(wizard->session().page(), TaskPage::Database) << lastMessage().toStdString();
        closeAll();
    }
}

// In a grid, Enter and Escape end the edit of a cell; they press Next or
// close the wizard only when no cell is being edited.
TEST_F(Keyboard, AGridKeepsEnterAndEscapeWhileACellIsEdited)
{
    QPointer<DatabaseWizard> wizard = qobject_cast<DatabaseWizard *>(open({"database wizard", WindowId::DatabaseWizard, 1}));
    ASSERT_TRUE(wizard);
    type(wizard->currentPage(), DatabaseWizardField::Code, QStringLiteral("002"));
    type(wizard->currentPage(), DatabaseWizardField::Name, QStringLiteral("Keyed"));
    press(wizard, Qt::Key_Return);
    ASSERT_EQ(wizard->currentStep(), 2) << lastMessage().toStdString();
    for (QComboBox *unit : wizard->currentPage()->findChildren<QComboBox *>())
        if (unit->isVisibleTo(wizard) && unit->currentIndex() < 0)
            unit->setCurrentIndex(0);
    type(wizard->currentPage(), DatabaseWizardField::RecordCount, QStringLiteral("2"));
    type(wizard->currentPage(), DatabaseWizardField::Threshold, QStringLiteral("1") + appState().DecimalSeparator + QStringLiteral("5"));
    press(wizard, Qt::Key_Return);
    ASSERT_EQ(wizard->currentStep(), 3) << lastMessage().toStdString();
    auto *grid = qobject_cast<QAbstractItemView *>(QApplication::focusWidget());
    ASSERT_NE(grid, nullptr) << describe(QApplication::focusWidget()).toStdString();
    grid->setCurrentIndex(grid->model()->index(0, 1));
    for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_F, Qt::NoModifier, QStringLiteral("F"));
        QApplication::sendEvent(grid, &typed);
        QWidget *editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != grid && grid->isAncestorOf(editor)) << "a cell is being edited";
        press(wizard, key);
        flush();
        ASSERT_TRUE(wizard) << "Escape ended the edit, not the wizard";
        EXPECT_EQ(wizard->currentStep(), 3);
        EXPECT_EQ(QApplication::focusWidget(), grid);
    }
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), QStringLiteral("F")) << "Enter kept the edit";
    messages.clear();
    press(wizard, Qt::Key_Return); // the grid's rows are checked
    EXPECT_FALSE(messages.isEmpty());
    press(wizard, Qt::Key_Escape);
    flush();
    EXPECT_TRUE(wizard.isNull());
}

// Enter presses the default button from the controls the issue found dead:
// a task highlighted in the picker, the builder's code field, a variant's
// check box, the mode window's OK reached by Tab.
TEST_F(Keyboard, EnterFromAListAFieldACheckBoxAndAFocusedButton)
{
    auto *picker = open({"picker", WindowId::TaskPicker, 1});
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(qobject_cast<QListWidget *>(QApplication::focusWidget()), nullptr);
    press(picker, Qt::Key_Down);
    press(picker, Qt::Key_Return);
    flush();
    EXPECT_EQ(modalWindow(), nullptr);
    EXPECT_EQ(mdiArea()->subWindowList().size(), 1) << "the highlighted task's view";
    closeAll();

    QWidget *builder = open({"builder", WindowId::StatisticsBuilder});
    ASSERT_NE(builder, nullptr);
    auto *code = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(code, nullptr);
    code->setText(QStringLiteral("NOSUCH"));
    press(builder, Qt::Key_Return);
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("NOSUCH"))) << "Start checked the task";
    closeAll();

    QWidget *choice = open({"variants", WindowId::VariantChoice, 0, File::SolvedTask});
    ASSERT_NE(choice, nullptr);
    auto *box = qobject_cast<QCheckBox *>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    press(choice, Qt::Key_Space);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(box, &release);
    EXPECT_FALSE(box->isChecked());
    press(choice, Qt::Key_Return);
    flush();
    EXPECT_EQ(modalWindow(), nullptr);
    EXPECT_EQ(mdiArea()->subWindowList().size(), 1) << "the solution view";
    closeAll();

    QPointer<QWidget> mode = open({"mode", WindowId::LocalizationMode});
    ASSERT_TRUE(mode);
    press(mode, Qt::Key_Up); // the mode above the one in force
    EXPECT_EQ(appState().LocalizationMode, 11);
    press(mode, Qt::Key_Tab);
    ASSERT_NE(qobject_cast<QPushButton *>(QApplication::focusWidget()), nullptr);
    press(mode, Qt::Key_Return);
    flush();
    EXPECT_TRUE(mode.isNull());
    EXPECT_EQ(appState().LocalizationMode, 11);
}

// The shared description of database types 3 and 4 stands between both
// radios, a bracket joining them to it.
TEST_F(Keyboard, TypesThreeAndFourShareOneDescribedPlace)
{
    auto *wizard = qobject_cast<DatabaseWizard *>(open({"database wizard", WindowId::DatabaseWizard, 1}));
    ASSERT_NE(wizard, nullptr);
    QRadioButton *three = nullptr, *four = nullptr;
    for (QRadioButton *r : wizard->currentPage()->findChildren<QRadioButton *>()) {
        if (r->text() == QStringLiteral("3"))
            three = r;
        if (r->text() == QStringLiteral("4"))
            four = r;
    }
    ASSERT_TRUE(three && four && three->parentWidget() == four->parentWidget());
    const int top = three->geometry().top(), bottom = four->geometry().bottom();
    bool description = false, bracket = false;
    for (QWidget *w : three->parentWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        const QRect g = w->geometry();
        if (auto *l = qobject_cast<QLabel *>(w); l && !l->text().isEmpty() && g.center().y() > three->geometry().bottom()
                                                 && g.center().y() < four->geometry().top() + 2)
            description = true;
        if (qobject_cast<QFrame *>(w) && !qobject_cast<QLabel *>(w) && g.top() <= top + 2 && g.bottom() >= bottom - 2)
            bracket = true;
    }
    EXPECT_TRUE(description) << "a description midway between radios 3 and 4";
    EXPECT_TRUE(bracket) << "a bracket over both radios";
}

namespace {
// The start-up with two shells and no language chosen: the language window.
class LanguageKeys : public WindowTest {};
} // namespace

// OK is the language window's only way out: no close button, Escape
// ignored. The window opens on its list with nothing chosen: Enter warns and
// keeps it open, Down chooses the first language at once and Enter takes it.
TEST_F(LanguageKeys, ArrowKeysChooseAndEnterTakes)
{
    folder.addShell(QStringLiteral("eng"));
    folder.addShell(QStringLiteral("rus"));
    folder.write(QStringLiteral("System/Config"), QByteArray("\n").repeated(15) + "5\n");
    mainWindow = new MainWindow;
    mainWindow->start(folder.dir());
    QPointer<LanguageWindow> w = topLevel<LanguageWindow>();
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(waitUntil([&w] { return QApplication::activeWindow() == w; }, 5000));
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(QApplication::focusWidget(), w->list());
    EXPECT_EQ(w->list()->currentIndex(), -1);
    press(w, Qt::Key_Escape);
    flush();
    ASSERT_TRUE(w && w->isVisible());
    messages.clear();
    press(w, Qt::Key_Return);
    flush();
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(messages.size(), 1) << "nothing chosen: a warning";
    EXPECT_EQ(QApplication::focusWidget(), w->list());
    press(w, Qt::Key_Down);
    ASSERT_EQ(w->list()->currentIndex(), 0);
    const QString chosen = w->list()->currentText();
    press(w, Qt::Key_Return);
    flush();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_FALSE(appState().LanguageSuffix.isEmpty()) << chosen.toStdString();
}
