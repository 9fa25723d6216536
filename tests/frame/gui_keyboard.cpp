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

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

const WindowId kAllWindows[] = {WindowId::TaskWizard,     WindowId::TaskPicker,    WindowId::Protocol,
                                WindowId::LocalizationMode, WindowId::Optimizer,   WindowId::StatisticsBuilder,
                                WindowId::DatabaseWizard, WindowId::DatabasePicker, WindowId::About,
                                WindowId::TaskView,       WindowId::VariantChoice, WindowId::CriteriaChoice};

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
    int mode;
    File file;
    Focus focus;
    Escape escape;
    bool enterPressesDefault; // the window draws a default button that Enter presses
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
    {"optimizer", WindowId::Optimizer, 0, File::None, Focus::FirstField, Escape::Closes, false},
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
    {"task view", WindowId::TaskView, 0, File::SolvedTask, Focus::FirstField, Escape::KeepsDocument, false},
    {"variant choice", WindowId::VariantChoice, 0, File::SolvedTask, Focus::FirstField, Escape::Closes, true},
    {"criteria choice", WindowId::CriteriaChoice, 0, File::SolvedTask, Focus::FirstField, Escape::Closes, true},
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
        loadShell("eng");
        ASSERT_EQ(prepareSolvedProgramFolder(folder, appState().Shell), QString());
        const auto request = checkStatisticsRequest(folder.dir(), QStringLiteral("eng"), QStringLiteral("FIXT02"),
                                                    QStringLiteral("100"), 1, appState().Shell);
        ASSERT_TRUE(request.ok()) << request.message().toStdString();
        ASSERT_TRUE(runStatistics(request->Request, 1, appState().Shell).ok());
        main = startMainWindow();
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
        for (WindowId id : kAllWindows)
            registerWindow(id, {});
        setDbsiMenuOpeningHandler({});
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
    // Tab from the page's first focus reaches each of its fields (one radio
    // per choice) before any of the window's buttons.
    static void expectFieldsBeforeButtons(QWidget *window, QWidget *page, const QString &where)
    {
        SCOPED_TRACE(where.toStdString());
        const QList<QWidget *> visited = tabRound(window);
        qsizetype lastField = -1, firstButton = visited.size();
        for (qsizetype i = 0; i < visited.size(); ++i) {
            if (page->isAncestorOf(visited[i]))
                lastField = i;
            else if (qobject_cast<QPushButton *>(visited[i]))
                firstButton = std::min(firstButton, i);
        }
        EXPECT_LT(lastField, firstButton) << "last field " << describe(visited.value(lastField)).toStdString()
                                          << ", first button " << describe(visited.value(firstButton)).toStdString();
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
