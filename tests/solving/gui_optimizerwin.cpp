// The optimization window: its stages, the scheme parameters with their key
// filters and ranges, the identity lines, the automatic run, and Enter from a
// radio or a field taking the run on through each stage's default button.
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "solving/ui/optimizerwin.h"
#include "solving/ui/schemeentry.h"
#include "tests/support/focuskeys.h"
#include "tests/support/windowtest.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {
using Button = OptimizerWindow::Button;
using Caption = OptimizerWindow::Caption;

// Fixture for the window tests: each test opens one window through open() and keeps it in a
// guarded pointer, and the helpers read which stage controls are visible, fill the four parameter
// fields directly, or send raw key presses to one widget.
class OptimizerWindowTest : public WindowTest {
protected:
    // Guarded pointer: it turns null once the window is deleted, so tests can assert win.isNull()
    // and TearDown never touches a destroyed window.
    QPointer<OptimizerWindow> win;

    // The base setup runs first; the localization mode, language suffix and shell are then set on
    // the shared app state, before any test calls open() to build a window from it.
    void SetUp() override
    {
        WindowTest::SetUp();
        useStandInMain();
        AppState &s = appState();
        s.LocalizationMode = 12;
        s.LanguageSuffix = QStringLiteral("eng");
        numberedShell(1010);
    }
    void TearDown() override
    {
        // The window may already be gone, for example after a test closed it with End, so it is
        // closed only while the pointer still holds it.
        if (win)
            win->close();
        WindowTest::TearDown();
    }
    // An empty code opens the usual mode choice; a code puts the window straight into the
    // automatic run for that task, as AutomaticRunStopsAtAMissingInput shows.
    OptimizerWindow *open(const QString &solveNowTaskCode = QString())
    {
        win = new OptimizerWindow(appState(), appState().TaskProtocol, solveNowTaskCode);
        presentWindow(win);
        return win;
    }
    // The visible controls among those the stages switch, by what they are.
    QStringList shown() const
    {
        // Names come back in this fixed order and not in focus or creation order, so every
        // expected list in the tests follows it; the first and last parameter edits stand for all
        // four.
        const std::pair<const char *, QWidget *> all[] = {
            {"modeTitle", win->caption(Caption::ModeTitle)},
            {"batchRadio", win->modeRadio(true)},
            {"oneTaskRadio", win->modeRadio(false)},
            {"modeNext", win->button(Button::ModeNext)},
            {"codeCaption", win->caption(Caption::Code)},
            {"codeEdit", win->codeEdit()},
            {"codeNext", win->button(Button::CodeNext)},
            {"parametersTitle", win->caption(Caption::ParametersTitle)},
            {"firstParameter", win->parameterEdit(0)},
            {"lastParameter", win->parameterEdit(3)},
            {"parametersNext", win->button(Button::ParametersNext)},
            {"start", win->button(Button::Start)},
            {"reset", win->button(Button::Reset)},
            {"end", win->button(Button::End)},
        };
        // isHidden reads each control's own hidden flag, so the result reflects what the current
        // stage switched on or off.
        QStringList names;
        for (const auto &[name, w] : all)
            if (!w->isHidden())
                names << QString::fromLatin1(name);
        return names;
    }
    // The texts are set directly and skip the key filters, so entries the filters would block
    // while typing, such as a lone ",", still reach the parameter check.
    void setFields(const char *a, const char *b, const char *c, const char *d)
    {
        win->parameterEdit(0)->setText(QString::fromUtf8(a));
        win->parameterEdit(1)->setText(QString::fromUtf8(b));
        win->parameterEdit(2)->setText(QString::fromUtf8(c));
        win->parameterEdit(3)->setText(QString::fromUtf8(d));
    }
    // Each character is sent straight to w as one key press, so delivery does not depend on focus,
    // and no release is sent.
    void type(QWidget *w, const QString &keys)
    {
        for (QChar c : keys) {
            // Backspace gets its own key code; any other character uses its upper-case code, which
            // for Latin letters and digits equals Qt's key code. For example 'a' becomes Qt::Key_A
            // with the text "a", and '.' becomes Qt::Key_Period.
            const int key = c == QLatin1Char('\b') ? int(Qt::Key_Backspace) : int(c.toUpper().unicode());
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
        }
    }
};
} // namespace

// checkSchemeFields reads the four texts with ',' as separator and stops at the first refused one.
// It reports that field's index, whether the text was a number at all, and the number of the
// warning to show.
TEST(SchemeParameters, AcceptanceRanges)
{
    struct Case {
        const char *okr, *ko, *kr, *lim;
        int field;    // first refused field, -1 none
        bool parsed;  // false: not a number, no message
        // Number of the expected warning text, -1 when there is none.
        int message;
    } cases[] = {
        {"0,9", "0,001", "5", "3000", -1, true, -1},   // the defaults
        {"0,5", "0,1", "1", "10", -1, true, -1},       // lower ends
        {"0,99", "0,001", "99", "999999", -1, true, -1},
        {"0,49", "0,001", "5", "3000", 0, true, 411},
        {"1", "0,001", "5", "3000", 0, true, 411},
        {"0,9", "0", "5", "3000", 1, true, 409},
        {"0,9", "0,11", "5", "3000", 1, true, 409},
        {"0,9", "0,001", "0", "3000", 2, true, 829},
        {"0,9", "0,001", "5", "9", 3, true, 834},
        {"", "0,001", "5", "3000", 0, false, -1},
        {"0,9", ",,", "5", "3000", 1, false, -1},
        {"0,9", "0,001", "", "3000", 2, false, -1},
        {"0,9", "0,001", "5", "1,5", 3, false, -1},
        {"0.9", "0,001", "5", "3000", 0, false, -1}, // the other separator
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.okr << " " << c.ko << " " << c.kr << " " << c.lim);
        const QString texts[4] = {QString::fromLatin1(c.okr), QString::fromLatin1(c.ko), QString::fromLatin1(c.kr),
                                  QString::fromLatin1(c.lim)};
        // Starting from zeros, a stored field reads as non-zero, which works because every
        // accepted value here is above zero. For example {"0,9","0","5","3000"} refuses field 1,
        // so stored is 1 and only RelaxationCoefficient is set.
        SchemeParameters p{0, 0, 0, 0};
        const SchemeFieldCheck r = checkSchemeFields(texts, QLatin1Char(','), p);
        EXPECT_EQ(r.field, c.field);
        EXPECT_EQ(r.parsed, c.parsed);
        EXPECT_EQ(r.messageText, c.message);
        // The values before the refused field are stored; it and the later ones are not.
        const int stored = c.field < 0 ? 4 : c.field;
        const bool set[4] = {p.RelaxationCoefficient != 0, p.StopCriterion != 0, p.CheckSparseness != 0,
                             p.IterationLimit != 0};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(set[i], i < stored) << "field " << i;
    }
}

TEST(SchemeParameters, IdentityLines)
{
    TestFolder f;
    const QStringList defaults = defaultSystemInfoLines(QStringLiteral("no file"), QStringLiteral("none"));
    // The first argument appears in the first default line and the second in the other two.
    EXPECT_EQ(defaults, (QStringList{"? (no file System\\info)", "? (none)", "? (none)"}));
    const QString path = f.path(QStringLiteral("System/Info"));
    EXPECT_EQ(readSystemInfoLines(path, defaults), defaults); // missing
    f.write(QStringLiteral("System/Info"), "first\r\n  second  \r\n");
    EXPECT_EQ(readSystemInfoLines(path, defaults), (QStringList{"second", "", ""}));
    f.write(QStringLiteral("System/Info"), "1\n2\n3\n4\n5\n6\n7\n");
    EXPECT_EQ(readSystemInfoLines(path, defaults), (QStringList{"2", "4", "6"}));
    f.write(QStringLiteral("System/Info"), QByteArray("x\n\xcf\xf0\xe8\xe2\xe5\xf2\n"));   // Windows-1251
    EXPECT_EQ(readSystemInfoLines(path, defaults).first(), QStringLiteral("Привет"));
    // A folder in the file's place cannot be read: the defaults, no error.
    QFile::remove(path);
    QDir().mkpath(path);
    EXPECT_EQ(readSystemInfoLines(path, defaults), defaults);
}

TEST_F(OptimizerWindowTest, ActivationSetsCaptionsDefaultsAndTheModeChoice)
{
    // The file's lines two and four become the first two identity lines; the missing sixth line
    // leaves the third empty.
    folder.write(QStringLiteral("System/Info"), "a\nline two\nb\nline four\n");
    open();
    EXPECT_EQ(win->windowTitle(), QStringLiteral("text 376"));
    EXPECT_EQ(win->size(), QSize(614, 428));
    EXPECT_EQ(win->stage(), OptimizerWindow::Stage::ModeChoice);
    EXPECT_EQ(shown(), (QStringList{"modeTitle", "batchRadio", "oneTaskRadio", "modeNext"}));
    EXPECT_TRUE(win->modeRadio(true)->isChecked());
    EXPECT_EQ(win->BatchMode, 1);
    EXPECT_EQ(win->caption(Caption::ModeTitle)->text(), QStringLiteral("text 129:"));
    EXPECT_EQ(win->parameterCaption(0)->text(), QStringLiteral("text 578 (>=0,1 text 1 <1,0)"));
    EXPECT_EQ(win->parameterCaption(1)->text(), QStringLiteral("text 285 (>=0,001 text 1 <=0,1)"));
    EXPECT_EQ(win->parameterCaption(2)->text(), QStringLiteral("text 322 (>=1)"));
    EXPECT_EQ(win->parameterCaption(3)->text(), QStringLiteral("text 331 (>=10)"));
    EXPECT_EQ(win->button(Button::Start)->text(), QStringLiteral("text 0"));
    EXPECT_EQ(win->RunMessagePrefix, QStringLiteral("text 221"));
    EXPECT_EQ(win->parameterEdit(0)->text(), QStringLiteral("0,9"));
    EXPECT_EQ(win->parameterEdit(1)->text(), QStringLiteral("0,001"));
    EXPECT_EQ(win->parameterEdit(2)->text(), QStringLiteral("5"));
    EXPECT_EQ(win->parameterEdit(3)->text(), QStringLiteral("3000"));
    EXPECT_EQ(win->SystemInfoLines, (QStringList{"line two", "line four", ""}));
    // Each edit sits a fixed distance right of its caption's measured width, so a longer caption
    // moves the edit rather than overlapping it.
    EXPECT_EQ(win->parameterEdit(0)->x(), win->parameterCaption(0)->width() + 79);
    EXPECT_EQ(win->codeEdit()->x(), win->caption(Caption::Code)->width() + 169);
}

TEST_F(OptimizerWindowTest, BatchStages)
{
    // No input: the red message and only the close button.
    open();
    win->button(Button::ModeNext)->click();
    EXPECT_EQ(win->stage(), OptimizerWindow::Stage::NoInput);
    EXPECT_EQ(shown(), (QStringList{"end"}));
    EXPECT_EQ(win->runLine(RunLine::Error)->text(), QStringLiteral("text 18. text 740."));
    win->close();

    // Only names of the form ye_ plus a six-character code plus _in.dat count as inputs. The
    // five-character code and the _out file are skipped, leaving 2 tasks, listed by name.
    folder.write(QStringLiteral("Solving/ye_BBB222_in.dat"), "b");
    folder.write(QStringLiteral("Solving/ye_AAA111_in.dat"), "a");
    folder.write(QStringLiteral("Solving/ye_AAA11_in.dat"), "not a task's name");
    folder.write(QStringLiteral("Solving/ye_CCC333_out.dat"), "a result");
    open();
    win->button(Button::ModeNext)->click();
    EXPECT_EQ(win->stage(), OptimizerWindow::Stage::Parameters);
    EXPECT_EQ(shown(), (QStringList{"parametersTitle", "firstParameter", "lastParameter", "parametersNext"}));
    EXPECT_EQ(win->RunTaskCount, 2);
    EXPECT_EQ(win->RunFileNames, (QStringList{"ye_AAA111_in.dat", "ye_BBB222_in.dat"}));
    win->button(Button::ParametersNext)->click();
    EXPECT_EQ(win->stage(), OptimizerWindow::Stage::Ready);
    EXPECT_EQ(shown(), (QStringList{"parametersTitle", "start", "end"})); // no reset in batch mode
    EXPECT_EQ(win->caption(Caption::ParametersTitle)->text(), QStringLiteral("text 657:"));
    // In Ready stage the captions stop being entry prompts and show the accepted values. The first
    // is written with two decimals, so 0,9 reads as 0,90.
    EXPECT_EQ(win->parameterCaption(0)->text(), QStringLiteral("s51 = 0,90"));
    EXPECT_EQ(win->parameterCaption(1)->text(), QStringLiteral("s29 = 0,001"));
    EXPECT_EQ(win->parameterCaption(2)->text(), QStringLiteral("s27 = 5"));
    EXPECT_EQ(win->parameterCaption(3)->text(), QStringLiteral("s31 = 3000"));
    // In Ready stage the captions move to a right-hand column. IndividualStagesAndReset checks
    // that reset puts them back at the entry positions.
    EXPECT_EQ(win->parameterCaption(0)->pos(), QPoint(538, 23));
    EXPECT_EQ(win->caption(Caption::ParametersTitle)->pos(), QPoint(396, 5));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(OptimizerWindowTest, TheModeFollowsTheCheckedRadioHoweverItIsChecked)
{
    open();
    // An assistive tool checks a radio without a click; the mode follows.
    QAccessibleInterface *oneTask = QAccessible::queryAccessibleInterface(win->modeRadio(false));
    ASSERT_NE(oneTask, nullptr);
    ASSERT_NE(oneTask->actionInterface(), nullptr);
    // BatchMode follows the radio's checked state itself, not only a click signal, so a toggle
    // through the accessibility action also changes the mode.
    oneTask->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(win->modeRadio(false)->isChecked());
    EXPECT_EQ(win->BatchMode, 0);
    // A click takes it back.
    win->modeRadio(true)->click();
    EXPECT_TRUE(win->modeRadio(true)->isChecked());
    EXPECT_EQ(win->BatchMode, 1);
    // The group holding the two radios carries the mode title as its accessible name.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(win->modeRadio(true)->parentWidget())->text(QAccessible::Name),
              appState().text(129));
}

TEST_F(OptimizerWindowTest, IndividualStagesAndReset)
{
    folder.write(QStringLiteral("Solving/ye_ABC123_in.dat"), "in");
    open();
    win->modeRadio(false)->click();
    EXPECT_EQ(win->BatchMode, 0);
    EXPECT_FALSE(win->modeRadio(true)->isChecked());
    win->button(Button::ModeNext)->click();
    EXPECT_EQ(win->stage(), OptimizerWindow::Stage::CodeEntry);
    EXPECT_EQ(shown(), (QStringList{"codeCaption", "codeEdit", "codeNext"}));
    // In one-task mode the run counts a single task before any code is entered.
    EXPECT_EQ(win->RunTaskCount, 1);

    // Typing: Latin letters and digits only, letters in upper case, six at most.
    win->codeEdit()->setFocus();
    // '-', '/' and '.' are refused, letters are raised to upper case, and 'x' would be the seventh
    // accepted character, so the six-character limit drops it and "ABC123" remains.
    type(win->codeEdit(), QStringLiteral("ab-c/12.3x"));
    EXPECT_EQ(win->codeEdit()->text(), QStringLiteral("ABC123"));

    win->button(Button::CodeNext)->click();
    EXPECT_EQ(win->stage(), OptimizerWindow::Stage::Parameters);
    EXPECT_EQ(win->RunTaskCode, QStringLiteral("ABC123"));
    // Once accepted, the code caption turns into a line naming the code and moves to the top left;
    // reset below restores its prompt text and place.
    EXPECT_EQ(win->caption(Caption::Code)->text(), QStringLiteral("text 980 - \"ABC123\"."));
    EXPECT_EQ(win->caption(Caption::Code)->pos(), QPoint(10, 16));
    setFields("0,5", "0,1", "1", "10");
    win->button(Button::ParametersNext)->click();
    EXPECT_EQ(win->stage(), OptimizerWindow::Stage::Ready);
    EXPECT_EQ(shown(), (QStringList{"codeCaption", "parametersTitle", "start", "reset", "end"}));
    EXPECT_DOUBLE_EQ(win->Parameters.RelaxationCoefficient, 0.5);
    EXPECT_DOUBLE_EQ(win->Parameters.StopCriterion, 0.1);
    EXPECT_EQ(win->Parameters.CheckSparseness, 1);
    EXPECT_EQ(win->Parameters.IterationLimit, 10);

    // Back to the code: the entry captions return, the fields keep their values.
    win->runLine(RunLine::Stage4)->setText(QStringLiteral("progress"));
    win->button(Button::Reset)->click();
    EXPECT_EQ(win->stage(), OptimizerWindow::Stage::CodeEntry);
    EXPECT_EQ(shown(), (QStringList{"codeCaption", "codeEdit", "codeNext"}));
    EXPECT_EQ(win->caption(Caption::Code)->text(), QStringLiteral("text 86:"));
    EXPECT_EQ(win->caption(Caption::Code)->pos(), QPoint(154, 120));
    EXPECT_EQ(win->parameterCaption(0)->text(), QStringLiteral("text 578 (>=0,1 text 1 <1,0)"));
    EXPECT_EQ(win->parameterCaption(0)->pos(), QPoint(64, 72));
    EXPECT_EQ(win->parameterEdit(0)->text(), QStringLiteral("0,5"));
    EXPECT_EQ(win->codeEdit()->text(), QStringLiteral("ABC123"));
    EXPECT_TRUE(win->runLine(RunLine::Stage4)->text().isEmpty());

    // An input whose name is spelt in another case is the task's input too:
    // the run finds it so.
    folder.write(QStringLiteral("Solving/YE_low001_IN.dat"), "in");
    win->codeEdit()->setText(QStringLiteral("LOW001"));
    win->button(Button::CodeNext)->click();
    EXPECT_EQ(win->stage(), OptimizerWindow::Stage::Parameters);
    win->button(Button::ParametersNext)->click();
    win->button(Button::Reset)->click();

    // A code without input.
    win->codeEdit()->setText(QStringLiteral("XYZ999"));
    win->button(Button::CodeNext)->click();
    EXPECT_EQ(win->stage(), OptimizerWindow::Stage::NoInput);
    EXPECT_EQ(shown(), (QStringList{"codeCaption", "end"}));
    EXPECT_EQ(win->runLine(RunLine::Error)->text(), QStringLiteral("text 18. text 738 \"ye_XYZ999_in.dat\"."));
}

TEST_F(OptimizerWindowTest, RefusedParametersWarnAndKeepTheStage)
{
    folder.write(QStringLiteral("Solving/ye_AAA111_in.dat"), "a");
    open();
    win->button(Button::ModeNext)->click();
    struct Case {
        const char *a, *b, *c, *d;
        int field;           // the parameter refused
        const char *message; // nullptr: no message
    } cases[] = {
        {"0,49", "0,001", "5", "3000", 0, "text 411."},
        {"0,9", "0,11", "5", "3000", 1, "text 409."},
        {"0,9", "0,001", "0", "3000", 2, "text 829."},
        {"0,9", "0,001", "5", "9", 3, "text 834."},
        {"0,9", ",", "5", "3000", 1, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.a);
        // Cleared every round, so a message count of one belongs to this case alone.
        messages.clear();
        setFields(c.a, c.b, c.c, c.d);
        win->button(Button::ParametersNext)->click();
        EXPECT_EQ(win->stage(), OptimizerWindow::Stage::Parameters);
        if (c.message) {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages[0].kind, MessageRecord::Warning);
            EXPECT_EQ(messages[0].text, QString::fromLatin1(c.message));
        } else {
            EXPECT_TRUE(messages.isEmpty());
        }
        EXPECT_TRUE(win->parameterEdit(0)->isVisible());
        EXPECT_EQ(win->focusWidget(), win->parameterEdit(c.field));
    }
}

TEST_F(OptimizerWindowTest, KeyFilters)
{
    open();
    struct Case {
        int field;
        const char *keys;
        const char *text;
    } cases[] = {
        {0, "0a.9", "0,9"}, // the point enters the separator
        {1, "0,0-011", "0,001"}, // at most 5 characters
        {2, "1,2", "12"},
        {3, "30e00\b5", "3005"},
    };
    for (const Case &c : cases) {
        QLineEdit *e = win->parameterEdit(c.field);
        e->clear();
        e->setFocus();
        type(e, QString::fromLatin1(c.keys));
        EXPECT_EQ(e->text(), QString::fromLatin1(c.text)) << c.keys;
    }
    // The user's separator is the one the real fields take.
    appState().DecimalSeparator = QLatin1Char('.');
    win->parameterEdit(0)->clear();
    type(win->parameterEdit(0), QStringLiteral("0,.5"));
    EXPECT_EQ(win->parameterEdit(0)->text(), QStringLiteral("0.5"));
}

// The wizard's "solve at once" with no input in "Solving": the automatic run
// stops at the missing input with its message, runs nothing and loads nothing.
TEST_F(OptimizerWindowTest, AutomaticRunStopsAtAMissingInput)
{
    AppState &s = appState();
    TaskProtocolRecord r;
    r.Code = QStringLiteral("ABC123");
    // A protocol record for the code, so the automatic run has a task to look for. The test checks
    // that its status of 1 is still the same afterwards.
    r.Status = 1;
    s.TaskProtocol.append(r);
    open(QStringLiteral("ABC123"));
    // One pass of the event loop, so whatever the window posts while opening has run before the
    // checks.
    QCoreApplication::processEvents();
    ASSERT_FALSE(win.isNull());
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(win->stage(), OptimizerWindow::Stage::NoInput);
    EXPECT_EQ(win->runLine(RunLine::Error)->text(), QStringLiteral("text 18. text 738 \"ye_ABC123_in.dat\"."));
    EXPECT_EQ(shown(), (QStringList{"codeCaption", "end"}));
    EXPECT_EQ(s.TaskProtocol.records()[0].Status, 1);
    // Nothing was loaded back: no result file for the task appears under "Data".
    EXPECT_FALSE(folder.exists(QStringLiteral("Data/ye_ABC123_out.dat")));
    EXPECT_TRUE(messages.isEmpty());
    win->button(Button::End)->click();
    EXPECT_EQ(modalWindow(), nullptr);
}

// The accepted values stand inside the window also at their longest, and
// Enter presses the focused button as a click does.
TEST_F(OptimizerWindowTest, AcceptedValuesStayInsideAndEnterPressesTheFocusedButton)
{
    folder.write(QStringLiteral("Solving/ye_AAA111_in.dat"), "a");
    open();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter on the focused Next button acts as a click does, stage after stage.
    QApplication::sendEvent(win->button(Button::ModeNext), &enter);
    ASSERT_EQ(win->stage(), OptimizerWindow::Stage::Parameters);
    // The longest accepted values, to check that the Ready captions still end inside the window's
    // right edge.
    setFields("0,99", "0,1", "99", "999999");
    QApplication::sendEvent(win->button(Button::ParametersNext), &enter);
    ASSERT_EQ(win->stage(), OptimizerWindow::Stage::Ready);
    EXPECT_EQ(win->parameterCaption(3)->text(), QStringLiteral("s31 = 999999"));
    EXPECT_LE(win->caption(Caption::ParametersTitle)->geometry().right(), win->width() - 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_LE(win->parameterCaption(i)->geometry().right(), win->width() - 1) << "parameter " << i;
    // The first and last value captions share one left edge, so the column stays aligned at every
    // width.
    EXPECT_EQ(win->parameterCaption(0)->x(), win->parameterCaption(3)->x());
}

// The code and the four parameters are named by their captions for assistive tools.
TEST_F(OptimizerWindowTest, EntriesCarryTheirCaptionsAsNames)
{
    open();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(win->parameterEdit(i)->accessibleName().isEmpty()) << "parameter " << i;
    // The code field's name is its caption text without the closing colon shown on screen.
    EXPECT_EQ(win->codeEdit()->accessibleName(), QStringLiteral("text 86"));
}

// Each stage's way forward is the default button, pressed by Enter from the
// control that has the focus: the mode's radio, the code, a parameter.
TEST_F(OptimizerWindowTest, EnterFromARadioOrAFieldTakesTheRunOn)
{
    folder.write(QStringLiteral("Solving/ye_ABC123_in.dat"), "in");
    using S = OptimizerWindow::Stage;
    // Collects the buttons marked as default; each stage is expected to have exactly one, or none
    // at NoInput.
    const auto defaults = [this] {
        std::vector<Button> on;
        for (Button b : {Button::ModeNext, Button::CodeNext, Button::ParametersNext, Button::Start, Button::Reset,
                         Button::End})
            if (win->button(b)->isDefault())
                on.push_back(b);
        return on;
    };
    // One-task mode runs first, because only it has the reset and no-input steps at the end; the
    // batch round stops after Ready.
    for (bool batch : {false, true}) {
        SCOPED_TRACE(batch ? "batch" : "one task");
        open();
        win->activateWindow();
        // The focus checks that follow need the window to be the active one, so the test waits for
        // that first.
        ASSERT_TRUE(waitUntil([this] { return QApplication::activeWindow() == win; }, 5000));
        EXPECT_EQ(defaults(), std::vector<Button>{Button::ModeNext});
        ASSERT_EQ(QApplication::focusWidget(), win->modeRadio(true));
        if (!batch) {
            // The right arrow on the batch radio moves the check to the one-task radio within the
            // group, without any click.
            pressKey(Qt::Key_Right);
            ASSERT_TRUE(win->modeRadio(false)->isChecked());
            pressKey(Qt::Key_Return);
            ASSERT_EQ(win->stage(), S::CodeEntry);
            EXPECT_EQ(defaults(), std::vector<Button>{Button::CodeNext});
            ASSERT_EQ(QApplication::focusWidget(), win->codeEdit());
            QTest::keyClicks(win->codeEdit(), QStringLiteral("abc123"));
            // Enter from the number pad also presses the default button; the code was typed in
            // lower case and is stored in upper case.
            pressKey(Qt::Key_Enter, Qt::KeypadModifier);
            EXPECT_EQ(win->RunTaskCode, QStringLiteral("ABC123"));
        } else {
            pressKey(Qt::Key_Return);
        }
        ASSERT_EQ(win->stage(), S::Parameters);
        EXPECT_EQ(defaults(), std::vector<Button>{Button::ParametersNext});
        // The focus is in a field and not on the button, so the default button is what Enter
        // presses.
        win->parameterEdit(2)->setFocus();
        pressKey(Qt::Key_Return);
        ASSERT_EQ(win->stage(), S::Ready);
        EXPECT_EQ(defaults(), std::vector<Button>{Button::Start});
        if (batch)
            break;
        // Back to the code: its Next again; a code without input leaves no way forward.
        win->button(Button::Reset)->setFocus();
        pressKey(Qt::Key_Return);
        ASSERT_EQ(win->stage(), S::CodeEntry);
        EXPECT_EQ(defaults(), std::vector<Button>{Button::CodeNext});
        win->codeEdit()->setText(QStringLiteral("XYZ999"));
        pressKey(Qt::Key_Return);
        ASSERT_EQ(win->stage(), S::NoInput);
        // With no input found there is no way forward, so no button is left as default.
        EXPECT_EQ(defaults(), std::vector<Button>{});
        // Closed and flushed so that the next round opens a fresh window with nothing pending from
        // this one.
        win->close();
        flush();
    }
}
