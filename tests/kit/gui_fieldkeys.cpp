// Every kind of entry field with a key rule, driven through the real field of
// its window: the line edit's own editing keys work (select all, copy, undo
// and redo, Home and End, Shift with the arrows, Backspace, cut), a refused
// key changes nothing (not even the redo steps), a paste or a drop is judged
// by what it brings and the text it leaves, less the line break of a copied
// cell (and in a number or a code the blanks around it), a number field and
// a grid's number cell take "." and "," alike for the separator, a code takes
// Latin letters only, and Enter on the value the field holds finishes the
// edit.
#include "dbsi/dbsifile.h"
#include "dbsi/dbsinames.h"
#include "dbsi/ui/fieldkeyrules.h"
#include "dbsi/wizardchecks.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "kit/gridkeys.h"
#include "kit/ui/keyrulefield.h"
#include "kit/ui/wizardgrid.h"
#include "solving/ui/optimizerwin.h"
#include "stats/ui/builderwindow.h"
#include "stats/ui/criteriawindow.h"
#include "task/ui/numericedit.h"
#include "task/ui/taskwizardwin.h"
#include "task/ui/wizardpage.h"
#include "task/wizardsteps.h"
#include "task/wizardvariants.h"
#include "tests/support/databasewizardcontrols.h"
#include "tests/support/taskfixtures.h"
#include "tests/support/windowtest.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <memory>
#include <utility>

void registerWindows();

namespace {

// One field: what the program loads, what is typed over it after select-all,
// a text the rule refuses somewhere and one it takes, as pasted or dropped,
// and a key the rule refuses after the loaded text (none: no such key).
struct FieldCase {
    const char *field;
    QString loaded;
    QString typedOverAll;
    QString refused;
    QString taken;
    QChar refusedKey;
};

// The key of a standard shortcut as the keyboard sends it: Ctrl with a letter
// carries its control character, which is what a key filter saw of it.
void press(QWidget *w, QKeySequence::StandardKey standard)
{
    const QKeyCombination combination = QKeySequence::keyBindings(standard).value(0)[0];
    const Qt::Key key = combination.key();
    QString text;
    if (combination.keyboardModifiers() == Qt::ControlModifier && key >= Qt::Key_A && key <= Qt::Key_Z)
        text = QChar(key - Qt::Key_A + 1);
    QKeyEvent e(QEvent::KeyPress, key, combination.keyboardModifiers(), text);
    QApplication::sendEvent(w, &e);
}

// A key with Ctrl (and Shift): Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z.
void pressCtrl(QWidget *w, Qt::Key letter, bool shift = false)
{
    const Qt::KeyboardModifiers modifiers = shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
    QKeyEvent e(QEvent::KeyPress, letter, modifiers, QString(QChar(letter - Qt::Key_A + 1)));
    QApplication::sendEvent(w, &e);
}

void type(QWidget *w, const QString &keys)
{
    for (QChar c : keys) {
        const int key = c == QLatin1Char('\b') ? int(Qt::Key_Backspace) : int(c.toUpper().unicode());
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &e);
    }
}

// The numeric keypad's decimal key giving this character.
void keypadDecimal(QWidget *w, QChar gives)
{
    const Qt::Key key = gives == QLatin1Char('.') ? Qt::Key_Period : Qt::Key_Comma;
    QKeyEvent e(QEvent::KeyPress, key, Qt::KeypadModifier, QString(gives));
    QApplication::sendEvent(w, &e);
}

// A text dragged in from elsewhere and dropped at the field's end.
void drop(QLineEdit *e, const QString &text)
{
    QMimeData data;
    data.setText(text);
    const QPoint at(e->width() - 2, e->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(e, &enter);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(e, &dropped);
}

// A command of the field's context menu, opened as the menu key opens it.
void menuCommand(QLineEdit *e, const char *caption)
{
    QContextMenuEvent opened(QContextMenuEvent::Keyboard, QPoint(2, 2), e->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(e, &opened);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no context menu";
    QAction *command = nullptr;
    for (QAction *a : menu->actions())
        if (a->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr(caption))
            command = a;
    ASSERT_NE(command, nullptr) << caption;
    command->trigger();
    menu->close();
}

enum class PasteWay { CtrlV, ShiftInsert, ContextMenu };

void paste(QLineEdit *e, PasteWay way)
{
    switch (way) {
    case PasteWay::CtrlV:
        press(e, QKeySequence::Paste);
        break;
    case PasteWay::ShiftInsert: {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Insert, Qt::ShiftModifier);
        QApplication::sendEvent(e, &key);
        break;
    }
    case PasteWay::ContextMenu:
        menuCommand(e, "&Paste");
        break;
    }
}

void expectEditingKeys(QLineEdit *e, const FieldCase &c)
{
    SCOPED_TRACE(c.field);
    ASSERT_NE(e, nullptr);
    QClipboard *clipboard = QGuiApplication::clipboard();

    // The program loads any stored text, one the rule refuses as well.
    e->setText(c.refused);
    EXPECT_EQ(e->text(), c.refused);
    EXPECT_TRUE(e->hasAcceptableInput()); // Enter still gives returnPressed
    e->setText(c.loaded);

    press(e, QKeySequence::SelectAll);
    type(e, c.typedOverAll);
    EXPECT_EQ(e->text(), c.typedOverAll);
    press(e, QKeySequence::SelectAll);
    press(e, QKeySequence::Copy);
    EXPECT_EQ(clipboard->text(), c.typedOverAll);

    press(e, QKeySequence::MoveToStartOfLine);
    press(e, QKeySequence::SelectNextChar);
    EXPECT_EQ(e->selectedText(), c.typedOverAll.left(1));
    press(e, QKeySequence::MoveToEndOfLine);
    EXPECT_EQ(e->cursorPosition(), c.typedOverAll.size());
    press(e, QKeySequence::SelectPreviousChar);
    EXPECT_EQ(e->selectedText(), c.typedOverAll.right(1));

    // Undo, and redo by Ctrl+Y and by Ctrl+Shift+Z; a refused key between
    // them leaves the text, the selection and the redo step as they were.
    pressCtrl(e, Qt::Key_Z);
    EXPECT_EQ(e->text(), c.loaded);
    if (!c.refusedKey.isNull()) {
        e->setSelection(0, 1);
        type(e, QString(c.refusedKey));
        EXPECT_EQ(e->text(), c.loaded);
        EXPECT_EQ(e->selectedText(), c.loaded.left(1));
        EXPECT_TRUE(e->isRedoAvailable());
    }
    pressCtrl(e, Qt::Key_Y);
    EXPECT_EQ(e->text(), c.typedOverAll);
    pressCtrl(e, Qt::Key_Z);
    pressCtrl(e, Qt::Key_Z, true);
    EXPECT_EQ(e->text(), c.typedOverAll);

    press(e, QKeySequence::MoveToEndOfLine);
    type(e, QStringLiteral("\b"));
    EXPECT_EQ(e->text(), c.typedOverAll.chopped(1));

    // A refused paste changes nothing, by the key or by the context menu, nor
    // one through the line edit's own function; a paste the rule takes
    // replaces the selection.
    clipboard->setText(c.refused);
    press(e, QKeySequence::SelectAll);
    press(e, QKeySequence::Paste);
    EXPECT_EQ(e->text(), c.typedOverAll.chopped(1));
    EXPECT_EQ(e->selectedText(), e->text());
    menuCommand(e, "&Paste");
    EXPECT_EQ(e->text(), c.typedOverAll.chopped(1));
    e->paste();
    EXPECT_EQ(e->text(), c.typedOverAll.chopped(1));
    clipboard->setText(c.taken);
    press(e, QKeySequence::Paste);
    EXPECT_EQ(e->text(), c.taken);
    EXPECT_TRUE(e->hasAcceptableInput());

    // Cut takes the selection away and copies it.
    clipboard->clear();
    press(e, QKeySequence::SelectAll);
    press(e, QKeySequence::Cut);
    EXPECT_EQ(e->text(), QString());
    EXPECT_EQ(clipboard->text(), c.taken);

    drop(e, c.refused);
    EXPECT_EQ(e->text(), QString());
    drop(e, c.taken);
    EXPECT_EQ(e->text(), c.taken);
}

// A paste into a field: its text and selection before, the text pasted and
// the text it leaves (the text before: refused).
struct PasteCase {
    QString loaded;
    int start, length;
    QString pasted;
    QString expected;
};

// The paste of a number or a code with the blanks and the line break a copied
// spreadsheet cell carries, before and after it, and without; with a tab or
// a second line break it is refused.
QList<PasteCase> withWhitespace(const PasteCase &c)
{
    using Around = std::pair<const char *, const char *>;
    QList<PasteCase> cases;
    for (const auto &[before, after] : {Around{"", ""}, Around{" ", ""}, Around{"", "\n"}, Around{"", "\r\n"},
                                        Around{"", "\r"}, Around{" ", " \r\n"}})
        cases << PasteCase{c.loaded, c.start, c.length,
                           QLatin1String(before) + c.pasted + QLatin1String(after), c.expected};
    for (const auto &[before, after] : {Around{"\t", ""}, Around{"", "\t\n"}, Around{"", "\n\n"}})
        cases << PasteCase{c.loaded, c.start, c.length,
                           QLatin1String(before) + c.pasted + QLatin1String(after), c.loaded};
    return cases;
}

// The pastes into a field of words (a name, a description) holding "Plan A":
// the blanks pasted stay where they land, the line break of a copied cell
// goes, a tab or a line break inside is refused.
QList<PasteCase> wordPastes()
{
    return {{"Plan A", 0, 6, "Plan B", "Plan B"},
            {"Plan A", 0, 6, "Plan B\n", "Plan B"},
            {"Plan A", 0, 6, "Plan B\r\n", "Plan B"},
            {"Plan A", 0, 6, "Plan B\r", "Plan B"},
            {"Plan A", 6, 0, " two", "Plan A two"},
            {"Plan A", 0, 0, "three ", "three Plan A"},
            {"Plan A", 0, 6, " Plan  B \r\n", " Plan  B "},
            {"Plan A", 0, 6, "Plan\tB", "Plan A"},
            {"Plan A", 0, 6, "Plan\nB", "Plan A"},
            {"Plan A", 0, 6, "Plan B\n\n", "Plan A"},
            {"Plan A", 0, 6, "\tPlan B", "Plan A"}};
}

// Each paste by Ctrl+V, Shift+Insert and the context menu; a paste taken is
// one step of the undo history. A drop into the emptied field loses its
// whitespace too.
void expectPastes(QLineEdit *e, const char *field, const QList<PasteCase> &cases)
{
    SCOPED_TRACE(field);
    ASSERT_NE(e, nullptr);
    for (const PasteCase &c : cases)
        for (PasteWay way : {PasteWay::CtrlV, PasteWay::ShiftInsert, PasteWay::ContextMenu}) {
            SCOPED_TRACE(testing::Message() << "\"" << c.pasted.toStdString() << "\" over \"" << c.loaded.toStdString()
                                            << "\" at " << c.start << "+" << c.length << ", way " << int(way));
            e->setText(c.loaded);
            e->setSelection(c.start, c.length);
            if (c.length == 0)
                e->setCursorPosition(c.start);
            QGuiApplication::clipboard()->setText(c.pasted);
            paste(e, way);
            EXPECT_EQ(e->text(), c.expected);
            if (c.expected == c.loaded)
                continue;
            pressCtrl(e, Qt::Key_Z);
            EXPECT_EQ(e->text(), c.loaded);
            pressCtrl(e, Qt::Key_Y);
            EXPECT_EQ(e->text(), c.expected);
        }
    const PasteCase &first = cases.front();
    e->clear();
    drop(e, first.pasted + QStringLiteral("\r\n"));
    EXPECT_EQ(e->text(), first.expected);
}

class FieldKeysTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        registerWindows();
        loadShell("eng");
        appState().LocalizationMode = 12;
    }
    // A number with the separator the fields take.
    static QString number(const char *withComma)
    {
        return QString::fromLatin1(withComma).replace(QLatin1Char(','), appState().decimalSeparator());
    }
    // The other of "." and ",".
    static QChar otherSeparator()
    {
        return appState().decimalSeparator() == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    }
    // "0.05" typed with the other separator, and the keypad's decimal key
    // giving it, enter the field's separator.
    static void expectSeparatorKeys(QLineEdit *e, const char *field)
    {
        SCOPED_TRACE(field);
        ASSERT_NE(e, nullptr);
        e->clear();
        type(e, QStringLiteral("0") + otherSeparator() + QStringLiteral("05"));
        EXPECT_EQ(e->text(), number("0,05"));
        e->setText(QStringLiteral("0"));
        keypadDecimal(e, otherSeparator());
        EXPECT_EQ(e->text(), number("0,"));
        e->setText(QStringLiteral("0"));
        keypadDecimal(e, appState().decimalSeparator());
        EXPECT_EQ(e->text(), number("0,"));
    }
    // Lower-case letters typed into a task code show as capitals, and undo
    // and redo (Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z) walk what was typed.
    static void expectCodeCapitals(QLineEdit *e, const char *field)
    {
        SCOPED_TRACE(field);
        ASSERT_NE(e, nullptr);
        e->setText(QStringLiteral("OLD001"));
        press(e, QKeySequence::SelectAll);
        type(e, QStringLiteral("ab1c"));
        EXPECT_EQ(e->text(), QStringLiteral("AB1C"));
        pressCtrl(e, Qt::Key_Z);
        EXPECT_EQ(e->text(), QStringLiteral("OLD001"));
        pressCtrl(e, Qt::Key_Y);
        EXPECT_EQ(e->text(), QStringLiteral("AB1C"));
        pressCtrl(e, Qt::Key_Z);
        pressCtrl(e, Qt::Key_Z, true);
        EXPECT_EQ(e->text(), QStringLiteral("AB1C"));
        type(e, QStringLiteral("-d "));
        EXPECT_EQ(e->text(), QStringLiteral("AB1CD"));
        // Letters whose capitals are Latin ones but that are none themselves.
        type(e, QStringLiteral("\u0131\u017F"));
        EXPECT_EQ(e->text(), QStringLiteral("AB1CD"));
        // A paste after typing is an undo step of its own.
        QGuiApplication::clipboard()->setText(QStringLiteral("e"));
        press(e, QKeySequence::Paste);
        EXPECT_EQ(e->text(), QStringLiteral("AB1CDE"));
        pressCtrl(e, Qt::Key_Z);
        EXPECT_EQ(e->text(), QStringLiteral("AB1CD"));
    }
    // The paste table of a task code (six Latin letters and digits).
    static QList<PasteCase> codePastes()
    {
        return withWhitespace({"OLD001", 0, 6, "xy12", "XY12"})
               + QList<PasteCase>{{"AB", 2, 0, "c3", "ABC3"},
                                  {"OLD001", 0, 6, "ab-1", "OLD001"},
                                  {"AB", 2, 0, "\u0131", "AB"},
                                  {"AB", 2, 0, "\u017Fx", "AB"},
                                  {"OLD001", 6, 0, "1", "OLD001"}};
    }
};

} // namespace

TEST_F(FieldKeysTest, DatabaseWizardCodeCountRatioAndGridCell)
{
    using F = DatabaseWizardField;
    using wizardcontrols::entry;
    QPointer<DatabaseWizard> w = openDatabaseWizard(DatabaseWizardMode::Create);
    ASSERT_TRUE(w);
    expectEditingKeys(entry(w, F::Code), {"code", "12", "101", "1a", "007", 'a'});
    expectPastes(entry(w, F::Code), "code",
                 withWhitespace({"123", 0, 3, "45", "45"})
                     + QList<PasteCase>{{"123", 1, 1, "9", "193"},
                                        {"123", 0, 3, "4a", "123"},
                                        {"123", 0, 3, "\u0131", "123"},
                                        {"123", 3, 0, "4", "123"}});
    entry(w, F::Code)->setText(QStringLiteral("013"));
    entry(w, F::Name)->setText(QStringLiteral("Keys"));
    w->nextButton()->click();
    ASSERT_EQ(w->currentStep(), 2) << lastMessage().toStdString();
    expectEditingKeys(entry(w, F::RecordCount), {"count", "12", "101", "1001", "1000", 'a'});
    expectPastes(entry(w, F::RecordCount), "count",
                 withWhitespace({"1000", 0, 4, "999", "999"})
                     + QList<PasteCase>{{"500", 1, 1, "2", "520"},
                                        {"12", 0, 2, "1001", "12"},
                                        {"1000", 4, 0, "0", "1000"}});
    expectEditingKeys(entry(w, F::Threshold),
                      {"ratio", number("0,9"), number("1,5"), number("1,2345"), number("99,125"), '-'});
    expectPastes(entry(w, F::Threshold), "ratio",
                 withWhitespace({"100", 0, 3, number("0,125"), number("0,125")})
                     + QList<PasteCase>{{number("12,5"), 3, 1, "9", number("12,9")},
                                        {"100", 0, 3, number("1,2345"), "100"},
                                        {"100", 3, 0, "0", "100"}});
    expectSeparatorKeys(entry(w, F::Threshold), "ratio");
    // Where the separator may not stand, the other key is judged as it is.
    entry(w, F::Threshold)->setText(number("12,5"));
    type(entry(w, F::Threshold), QString(otherSeparator()));
    EXPECT_EQ(entry(w, F::Threshold)->text(), number("12,5"));
    entry(w, F::RecordCount)->setText(QStringLiteral("1"));
    entry(w, F::Threshold)->setText(QStringLiteral("2"));
    w->nextButton()->click();
    ASSERT_EQ(w->currentStep(), 3) << lastMessage().toStdString();
    // A cost cell takes ten characters: a paste over the whole of a full
    // cell is judged by the text it leaves.
    WizardGrid *grid = wizardcontrols::shownGrid(w);
    ASSERT_TRUE(grid);
    const QModelIndex cost = grid->grid()->index(0, 2);
    grid->setCurrentIndex(cost);
    static_cast<QAbstractItemView *>(grid)->edit(cost);
    auto *cell = grid->findChild<QLineEdit *>();
    expectEditingKeys(cell, {"grid cell", "12", "101", "12345678901", "1234567890", QChar()});
    expectPastes(cell, "grid cell",
                 withWhitespace({"1234567890", 0, 10, "1500", "1500"})
                     + QList<PasteCase>{{"123456789", 0, 9, "1500", "1500"},
                                        {"1234567890", 2, 4, "0000", "1200007890"},
                                        {"1234567890", 2, 4, "00000", "1234567890"},
                                        {"1234567890", 10, 0, "1", "1234567890"}});
    w->closeButton()->click();
    flush();
}

TEST_F(FieldKeysTest, TaskWizardCodeIntegerRealCaretAndVariantGridCell)
{
    const DbsiDatabase db = makeTaskFixture(1).Database;
    folder.write(QStringLiteral("Dbsi/") + dbsiFileName(dbsiCipher(db.Header), QStringLiteral("eng")),
                 buildDbsiFile(db));
    QPointer<TaskWizardWindow> w =
        qobject_cast<TaskWizardWindow *>(openWindow(WindowId::TaskWizard, {.mode = 1}));
    ASSERT_TRUE(w);
    const auto edit = [&w](auto field) { return qobject_cast<QLineEdit *>(w->currentPage()->control(field)); };
    expectCodeCapitals(edit(TaskIdentityField::Code), "task code");
    expectPastes(edit(TaskIdentityField::Code), "task code", codePastes());
    edit(TaskIdentityField::Code)->setText(QStringLiteral("KEYS01"));
    edit(TaskIdentityField::Name)->setText(QStringLiteral("Keys"));
    w->nextButton()->click();
    w->nextButton()->click();
    ASSERT_EQ(w->session().page(), TaskPage::Database) << lastMessage().toStdString();
    // The credit rate: at most 100 with two decimals; the number of variants
    // a whole number up to 10.
    QLineEdit *creditRate = edit(TaskDatabaseField::CreditRate), *variants = edit(TaskDatabaseField::VariantCount);
    expectEditingKeys(creditRate, {"credit rate", number("0,9"), number("1,5"), number("1,234"), number("99,5"), '-'});
    expectPastes(creditRate, "credit rate",
                 withWhitespace({"100", 0, 3, number("99,5"), number("99,5")})
                     + QList<PasteCase>{{number("12,5"), 0, 2, "9", number("9,5")},
                                        {"100", 0, 3, number("1,234"), "100"},
                                        {"50", 2, 0, "0", "50"}});
    expectSeparatorKeys(creditRate, "credit rate");
    expectPastes(variants, "variant count",
                 withWhitespace({"10", 0, 2, "7", "7"})
                     + QList<PasteCase>{{"1", 1, 0, "0", "10"}, {"1", 1, 0, "1", "1"}, {"10", 0, 2, "a", "10"}});

    // A field of the caret rule (at most 1), as the wizard makes it.
    auto *coefficient = createNumericEdit(numericField(VariantGridField::Coefficient), w->session(), w->currentPage());
    expectPastes(coefficient, "coefficient",
                 withWhitespace({"1", 0, 1, number("0,25"), number("0,25")})
                     + QList<PasteCase>{{number("0,5"), 2, 1, "75", number("0,75")}, {"1", 0, 1, number("1,5"), "1"}});
    expectSeparatorKeys(coefficient, "coefficient");
    delete coefficient;

    auto *list = qobject_cast<QComboBox *>(w->currentPage()->control(TaskDatabaseField::DatabaseList));
    ASSERT_TRUE(list);
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).startsWith(QStringLiteral("[11_001]")))
            list->setCurrentIndex(i);
    creditRate->setText(QStringLiteral("10"));
    variants->setText(QStringLiteral("1"));
    w->nextButton()->click();
    ASSERT_EQ(w->session().page(), TaskPage::VariantGrid) << lastMessage().toStdString();
    // A variant cell takes twelve characters; a typed key over a selection
    // of a full cell stays refused, a paste over it is judged by its result.
    auto *grid = qobject_cast<WizardGrid *>(w->currentPage()->control(VariantGridField::Grid));
    ASSERT_TRUE(grid);
    const QModelIndex own = grid->grid()->index(0, 1);
    grid->setCurrentIndex(own);
    static_cast<QAbstractItemView *>(grid)->edit(own);
    auto *cell = grid->viewport()->findChild<QLineEdit *>();
    ASSERT_TRUE(cell);
    expectPastes(cell, "variant cell",
                 withWhitespace({"123456789012", 0, 12, "1500", "1500"})
                     + QList<PasteCase>{{"123456789012", 2, 4, "0000", "120000789012"},
                                        {"123456789012", 2, 4, "00000", "123456789012"},
                                        {"123456789012", 12, 0, "1", "123456789012"}});
    cell->setText(QStringLiteral("123456789012"));
    cell->selectAll();
    type(cell, QStringLiteral("1"));
    EXPECT_EQ(cell->text(), QStringLiteral("123456789012"));
    // A variant cell is a number cell: the other of "." and "," enters the separator.
    cell->setText(QStringLiteral("12"));
    cell->setCursorPosition(2);
    type(cell, otherSeparator() + QStringLiteral("5"));
    EXPECT_EQ(cell->text(), number("12,5"));
    w->close();
    flush();
}

TEST_F(FieldKeysTest, OptimizerCodeRealAndIntegerParameters)
{
    useStandInMain();
    QPointer<OptimizerWindow> win = new OptimizerWindow(appState(), appState().TaskProtocol);
    presentWindow(win);
    expectCodeCapitals(win->codeEdit(), "optimizer code");
    expectPastes(win->codeEdit(), "optimizer code", codePastes());
    expectEditingKeys(win->parameterEdit(0),
                      {"real parameter", number("0,9"), number("1,5"), "0-5", number("0,75"), 'a'});
    expectPastes(win->parameterEdit(0), "real parameter",
                 withWhitespace({number("0,95"), 0, 4, number("0,5"), number("0,5")})
                     + QList<PasteCase>{{number("0,9"), 3, 0, "5", number("0,95")},
                                        {number("0,9"), 0, 3, "0-5", number("0,9")},
                                        {number("0,95"), 4, 0, "1", number("0,95")}});
    expectSeparatorKeys(win->parameterEdit(0), "real parameter");
    expectEditingKeys(win->parameterEdit(3), {"integer parameter", "3000", "500", number("5,5"), "2000", ','});
    expectPastes(win->parameterEdit(3), "integer parameter",
                 withWhitespace({"3000", 0, 4, "2000", "2000"})
                     + QList<PasteCase>{{"3000", 4, 0, number("5,5"), "3000"}});
    win->close();
    flush();
}

TEST_F(FieldKeysTest, StatisticsBuilderCodeAndCycleCount)
{
    useStandInMain();
    QPointer<StatisticsBuilderWindow> win = new StatisticsBuilderWindow(appState());
    presentWindow(win);
    expectCodeCapitals(win->codeEdit(), "statistics code");
    expectPastes(win->codeEdit(), "statistics code", codePastes());
    // The cycle count keeps to the rule of every field: a count copied from a
    // spreadsheet cell goes in.
    expectPastes(win->cyclesEdit(), "cycle count",
                 withWhitespace({"10000", 0, 5, "20000", "20000"})
                     + QList<PasteCase>{{"10000", 0, 5, "2x", "10000"}, {"100000", 6, 0, "0", "100000"}});
    win->close();
    flush();
}

TEST_F(FieldKeysTest, StatisticsCriteriaThreshold)
{
    useStandInMain();
    TaskHeader riskVariation;
    riskVariation.SaleMode = 1;
    QPointer<CriteriaWindow> win = new CriteriaWindow(appState(), QString(), riskVariation, StatisticsHeader{});
    presentWindow(win);
    ASSERT_TRUE(win->offersCriteria());
    win->criterionButton(1)->click();
    // A number field of any character typed: the number's paste rule and
    // the separator keys.
    expectPastes(win->thresholdEdit(), "threshold",
                 withWhitespace({"100", 0, 3, number("12,5"), number("12,5")})
                     + QList<PasteCase>{{"100", 3, 0, "0 0", "1000 0"}});
    expectSeparatorKeys(win->thresholdEdit(), "threshold");
    win->close();
    flush();
}

TEST_F(FieldKeysTest, EnterOnTheValueTheFieldHoldsFinishesTheEdit)
{
    useStandInMain();
    // Fields holding a value typed up to what their rule takes, all of it
    // selected: one more key would be refused, the value itself stands.
    QWidget window;
    const QChar separator = appState().decimalSeparator();
    struct Case {
        const char *field;
        std::function<void(QLineEdit *)> rule;
        QString value;
    };
    const Case cases[] = {
        {"code", [&](QLineEdit *e) { setDatabaseFieldRule(e, DatabaseFieldRule::Code); e->setMaxLength(3); }, "123"},
        {"count", [&](QLineEdit *e) { setDatabaseFieldRule(e, DatabaseFieldRule::Count); }, "1000"},
        {"ratio", [&](QLineEdit *e) { setDatabaseFieldRule(e, DatabaseFieldRule::Ratio, numberForm(separator, QChar())); },
         number("99,125")},
        {"grid cell rule of one character",
         [](QLineEdit *e) {
             setFieldKeyRule(e, [](const FieldKeyState &f, QChar ch) { return gridKeyAccepted(f.text, ch, 1); });
         },
         "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        auto *e = new QLineEdit(&window);
        c.rule(e);
        type(e, c.value);
        ASSERT_EQ(e->text(), c.value);
        e->selectAll();
        EXPECT_TRUE(e->hasAcceptableInput());
        int returned = 0, finished = 0;
        QObject::connect(e, &QLineEdit::returnPressed, [&returned] { ++returned; });
        QObject::connect(e, &QLineEdit::editingFinished, [&finished] { ++finished; });
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(e, &enter);
        EXPECT_EQ(returned, 1);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(e->text(), c.value);
        EXPECT_TRUE(e->isUndoAvailable()); // the typing stays in the undo history
    }

    // A grid cell of at most one character: Enter on its selected value
    // finishes the edit and the cell keeps what was typed.
    WizardGrid grid(2, &window);
    grid.setColumnLimits({{1, 1}});
    grid.grid()->setRows({{QStringLiteral("1"), QString()}});
    window.show();
    const QModelIndex cell = grid.grid()->index(0, 1);
    grid.setCurrentIndex(cell);
    static_cast<QAbstractItemView *>(&grid)->edit(cell);
    auto *editor = grid.viewport()->findChild<QLineEdit *>();
    ASSERT_TRUE(editor);
    type(editor, QStringLiteral("7"));
    editor->selectAll();
    EXPECT_TRUE(editor->hasAcceptableInput());
    int returned = 0;
    QObject::connect(editor, &QLineEdit::returnPressed, [&returned] { ++returned; });
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(editor, &enter);
    EXPECT_EQ(returned, 1);
    flush();
    EXPECT_EQ(grid.grid()->cell(0, 1), QStringLiteral("7"));
}

TEST_F(FieldKeysTest, AnInputMethodCommitIsJudgedByItsResultAndEntersInCapitals)
{
    useStandInMain();
    QPointer<OptimizerWindow> win = new OptimizerWindow(appState(), appState().TaskProtocol);
    presentWindow(win);
    QLineEdit *code = win->codeEdit();
    code->setText(QStringLiteral("AB"));
    code->setCursorPosition(2);
    const auto commit = [code](const QString &text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(code, &event);
    };
    commit(QStringLiteral("c"));
    EXPECT_EQ(code->text(), QStringLiteral("ABC"));
    commit(QStringLiteral("-"));
    commit(QStringLiteral("defg"));
    EXPECT_EQ(code->text(), QStringLiteral("ABC"));
    commit(QStringLiteral("def"));
    EXPECT_EQ(code->text(), QStringLiteral("ABCDEF"));
    win->close();
    flush();
}

TEST_F(FieldKeysTest, CtrlYRedoesOneStepInALineEditWithoutARule)
{
    std::unique_ptr<QObject> redoKey(redoWithCtrlYInEveryLineEdit());
    QLineEdit name;
    type(&name, QStringLiteral("ab"));
    name.setCursorPosition(0); // a move ends the undo step
    name.setCursorPosition(2);
    type(&name, QStringLiteral("cd"));
    pressCtrl(&name, Qt::Key_Z);
    pressCtrl(&name, Qt::Key_Z);
    EXPECT_EQ(name.text(), QString());
    pressCtrl(&name, Qt::Key_Y);
    EXPECT_EQ(name.text(), QStringLiteral("ab"));
    pressCtrl(&name, Qt::Key_Y);
    EXPECT_EQ(name.text(), QStringLiteral("abcd"));
}

namespace {

// An input method's commit into a widget.
void commit(QWidget *w, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(w, &event);
}

// Keys typed into a grid as the keyboard sends them: to the grid, or to the
// editor of its current cell once one is open.
void typeIntoGrid(WizardGrid *grid, const QString &keys)
{
    for (QChar c : keys) {
        QWidget *editor = grid->indexWidget(grid->currentIndex());
        type(editor ? editor : grid, QString(c));
    }
}

// Enter on the current cell's editor: the edit ends and the cell keeps it.
void finishCellEdit(WizardGrid *grid)
{
    QWidget *editor = grid->indexWidget(grid->currentIndex());
    ASSERT_TRUE(editor);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(editor, &enter);
}

} // namespace

TEST_F(FieldKeysTest, NameFieldsKeepPastedBlanksAndLoseACopiedCellsLineBreak)
{
    const DbsiDatabase db = makeTaskFixture(1).Database;
    folder.write(QStringLiteral("Dbsi/") + dbsiFileName(dbsiCipher(db.Header), QStringLiteral("eng")),
                 buildDbsiFile(db));
    QPointer<TaskWizardWindow> task =
        qobject_cast<TaskWizardWindow *>(openWindow(WindowId::TaskWizard, {.mode = 1}));
    ASSERT_TRUE(task);
    auto *name = qobject_cast<QLineEdit *>(task->currentPage()->control(TaskIdentityField::Name));
    expectPastes(name, "task name", wordPastes());
    // An input method's commit keeps its blanks and never brings a line break.
    name->setText(QStringLiteral("Plan A"));
    name->setCursorPosition(6);
    commit(name, QStringLiteral(" two"));
    commit(name, QStringLiteral("\n"));
    commit(name, QStringLiteral("x\ty"));
    EXPECT_EQ(name->text(), QStringLiteral("Plan A two"));
    // The name pasted from a spreadsheet cell is what the task keeps.
    name->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("Plan A\r\n"));
    press(name, QKeySequence::Paste);
    qobject_cast<QLineEdit *>(task->currentPage()->control(TaskIdentityField::Code))->setText(QStringLiteral("KEYS01"));
    task->nextButton()->click();
    EXPECT_EQ(task->session().input.identity.Name, QStringLiteral("Plan A")) << lastMessage().toStdString();
    task->close();
    flush();

    using F = DatabaseWizardField;
    QPointer<DatabaseWizard> database = openDatabaseWizard(DatabaseWizardMode::Create);
    ASSERT_TRUE(database);
    expectPastes(wizardcontrols::entry(database, F::Name), "database name", wordPastes());
    expectPastes(wizardcontrols::entry(database, F::SupplementName), "supplement name", wordPastes());
    database->closeButton()->click();
    flush();
}

TEST_F(FieldKeysTest, DatabaseGridCellsTakeTheOnePasteRuleTheSeparatorAndCtrlV)
{
    using F = DatabaseWizardField;
    using wizardcontrols::entry;
    QPointer<DatabaseWizard> w = openDatabaseWizard(DatabaseWizardMode::Create);
    ASSERT_TRUE(w);
    entry(w, F::Code)->setText(QStringLiteral("013"));
    entry(w, F::Name)->setText(QStringLiteral("Keys"));
    w->nextButton()->click();
    entry(w, F::RecordCount)->setText(QStringLiteral("2"));
    entry(w, F::Threshold)->setText(QStringLiteral("2"));
    w->nextButton()->click();
    ASSERT_EQ(w->currentStep(), 3) << lastMessage().toStdString();
    WizardGrid *grid = wizardcontrols::shownGrid(w);
    ASSERT_TRUE(grid);
    WizardGridModel *cells = grid->grid();
    const QModelIndex description = cells->index(0, 1), cost = cells->index(0, 2);
    const QString lineBreak = QStringLiteral("\n"), control98 = QString(QChar(0x98));

    // A description cell keeps the blanks pasted into it; one whose text
    // holds a line break (a workbook's Alt+Enter), a tab or the byte 0x98
    // still takes a paste and a commit.
    grid->setCurrentIndex(description);
    static_cast<QAbstractItemView *>(grid)->edit(description);
    auto *cell = qobject_cast<QLineEdit *>(grid->indexWidget(description));
    ASSERT_TRUE(cell);
    expectPastes(cell, "description cell",
                 wordPastes()
                     + QList<PasteCase>{{"one" + lineBreak + "two", 7, 0, " three", "one" + lineBreak + "two three"},
                                        {"ab" + control98, 3, 0, "c\r\n", "ab" + control98 + "c"},
                                        {"a\tb", 0, 0, "Flat ", "Flat a\tb"},
                                        {"one" + lineBreak + "two", 7, 0, "x\ny", "one" + lineBreak + "two"}});
    cell->setText("one" + lineBreak + "two");
    cell->setCursorPosition(7);
    commit(cell, QStringLiteral("s"));
    EXPECT_EQ(cell->text(), "one" + lineBreak + "twos");
    finishCellEdit(grid);
    flush();
    EXPECT_EQ(cells->cell(0, 1), "one" + lineBreak + "twos");

    // A cost cell is a number cell: "." and "," typed, from the keyboard or
    // an input method, enter the separator.
    grid->setCurrentIndex(cost);
    typeIntoGrid(grid, QStringLiteral("12") + otherSeparator() + QStringLiteral("5"));
    finishCellEdit(grid);
    flush();
    EXPECT_EQ(cells->cell(0, 2), number("12,5"));
    // A commit into the cell that is not being edited opens its edit.
    commit(grid, QStringLiteral("0") + otherSeparator() + QStringLiteral("5"));
    finishCellEdit(grid);
    flush();
    EXPECT_EQ(cells->cell(0, 2), number("0,5"));
    static_cast<QAbstractItemView *>(grid)->edit(cost);
    cell = qobject_cast<QLineEdit *>(grid->indexWidget(cost));
    ASSERT_TRUE(cell);
    cell->setText(QStringLiteral("7"));
    cell->setCursorPosition(1);
    commit(cell, QString(otherSeparator()));
    commit(cell, QStringLiteral("25"));
    EXPECT_EQ(cell->text(), number("7,25"));
    finishCellEdit(grid);
    flush();

    // Ctrl+V on a cell that is not being edited replaces the whole cell, as
    // a paste into its editor with all of it selected would.
    struct CtrlV {
        const char *what;
        QModelIndex at;
        QString before, clip, after;
    };
    const int mark = recordGridColumns(1).mark;
    const CtrlV pastes[] = {
        {"number, a copied cell", cost, number("12,5"), " 1500\r\n", "1500"},
        {"number, a full cell", cost, "1234567890", "987", "987"},
        {"number, too long", cost, "1", "12345678901", "1"},
        {"number, two cells", cost, "1", "2\t3", "1"},
        {"text, blanks kept", description, "Flat A", " Flat  B \n", " Flat  B "},
        {"text, a cell with a line break", description, "one" + lineBreak + "two", "Flat B", "Flat B"},
        {"text, a line break inside", description, "Flat A", "Flat\nB", "Flat A"},
        {"a mark cell", cells->index(0, mark), "", "*", ""},
    };
    for (const CtrlV &c : pastes) {
        SCOPED_TRACE(c.what);
        cells->setCell(c.at.row(), c.at.column(), c.before);
        grid->setCurrentIndex(c.at);
        QGuiApplication::clipboard()->setText(c.clip);
        press(grid, QKeySequence::Paste);
        EXPECT_EQ(grid->indexWidget(c.at), nullptr); // no edit opened
        EXPECT_EQ(cells->cell(c.at.row(), c.at.column()), c.after);
    }
    w->closeButton()->click();
    flush();
}

// "." and "," under the conventions of three locales, in the database
// wizard's ratio field (a line edit) and a cost cell of its records grid (a
// cell that takes any character): typed, from the numeric keypad and pasted.
// The user's digit grouping is refused, the keypad's decimal key enters the
// separator in every locale, and a paste goes in as its characters would be
// typed or not at all.
TEST_F(FieldKeysTest, PointCommaAndTheKeypadKeepTheirMeaningUnderTheUsersGrouping)
{
    using F = DatabaseWizardField;
    using wizardcontrols::entry;
    struct Convention {
        const char *locale;
        QChar decimal, group;
        // "1" and "5" with a point between them typed, then with a comma.
        const char *pointTyped, *commaTyped;
        // The same pasted: what goes in (empty: refused, the field keeps "7").
        const char *pointPasted, *commaPasted;
    };
    const Convention conventions[] = {
        {"ru_RU", QLatin1Char(','), QChar(0x00A0), "1,5", "1,5", "1,5", "1,5"},
        {"de_DE", QLatin1Char(','), QLatin1Char('.'), "15", "1,5", "", "1,5"},
        {"en_US", QLatin1Char('.'), QLatin1Char(','), "1.5", "15", "1.5", ""},
    };
    for (const Convention &c : conventions) {
        SCOPED_TRACE(c.locale);
        appState().DecimalSeparator = c.decimal;
        appState().GroupSeparator = c.group;
        const auto pasted = [](const char *goesIn) {
            return *goesIn ? QString::fromLatin1(goesIn) : QStringLiteral("7");
        };
        QPointer<DatabaseWizard> w = openDatabaseWizard(DatabaseWizardMode::Create);
        ASSERT_TRUE(w);
        entry(w, F::Code)->setText(QStringLiteral("013"));
        entry(w, F::Name)->setText(QStringLiteral("Keys"));
        w->nextButton()->click();
        ASSERT_EQ(w->currentStep(), 2) << lastMessage().toStdString();

        QLineEdit *ratio = entry(w, F::Threshold);
        for (const auto &[keys, left] : {std::pair{"1.5", c.pointTyped}, std::pair{"1,5", c.commaTyped}}) {
            ratio->clear();
            type(ratio, QString::fromLatin1(keys));
            EXPECT_EQ(ratio->text(), QString::fromLatin1(left)) << keys;
        }
        for (QChar gives : {QLatin1Char('.'), QLatin1Char(',')}) {
            ratio->setText(QStringLiteral("1"));
            ratio->setCursorPosition(1);
            keypadDecimal(ratio, gives);
            type(ratio, QStringLiteral("5"));
            EXPECT_EQ(ratio->text(), QStringLiteral("1") + c.decimal + QStringLiteral("5")) << "keypad " << gives.toLatin1();
        }
        for (const auto &[clip, goesIn] : {std::pair{"1.5", c.pointPasted}, std::pair{"1,5", c.commaPasted}}) {
            ratio->setText(QStringLiteral("7"));
            ratio->selectAll();
            QGuiApplication::clipboard()->setText(QString::fromLatin1(clip));
            press(ratio, QKeySequence::Paste);
            EXPECT_EQ(ratio->text(), pasted(goesIn)) << "pasted " << clip;
        }

        entry(w, F::RecordCount)->setText(QStringLiteral("1"));
        ratio->setText(QStringLiteral("2"));
        w->nextButton()->click();
        ASSERT_EQ(w->currentStep(), 3) << lastMessage().toStdString();
        WizardGrid *grid = wizardcontrols::shownGrid(w);
        ASSERT_TRUE(grid);
        WizardGridModel *cells = grid->grid();
        const QModelIndex cost = cells->index(0, 2);
        grid->setFocus();
        grid->setCurrentIndex(cost);
        // Typed into the cell as it stands, which opens its edit.
        for (const auto &[keys, left] : {std::pair{"1.5", c.pointTyped}, std::pair{"1,5", c.commaTyped}}) {
            cells->setCell(0, 2, QString());
            typeIntoGrid(grid, QString::fromLatin1(keys));
            finishCellEdit(grid);
            flush();
            EXPECT_EQ(cells->cell(0, 2), QString::fromLatin1(left)) << "cell, " << keys;
        }
        // The keypad's decimal key as the first key opens the edit too.
        for (QChar gives : {QLatin1Char('.'), QLatin1Char(',')}) {
            cells->setCell(0, 2, QStringLiteral("9"));
            keypadDecimal(grid, gives);
            QWidget *editor = grid->indexWidget(cost);
            ASSERT_TRUE(editor);
            type(editor, QStringLiteral("5"));
            finishCellEdit(grid);
            flush();
            EXPECT_EQ(cells->cell(0, 2), c.decimal + QStringLiteral("5")) << "cell, keypad " << gives.toLatin1();
        }
        // The grouping character as the first key opens no edit.
        if (c.group == QLatin1Char('.') || c.group == QLatin1Char(',')) {
            cells->setCell(0, 2, QStringLiteral("9"));
            type(grid, QString(c.group));
            EXPECT_EQ(grid->indexWidget(cost), nullptr);
            EXPECT_EQ(cells->cell(0, 2), QStringLiteral("9"));
        }
        // Ctrl+V on the cell, and into its editor.
        for (const auto &[clip, goesIn] : {std::pair{"300.5", c.pointPasted}, std::pair{"300,5", c.commaPasted}}) {
            const QString expected = *goesIn ? QStringLiteral("300") + c.decimal + QStringLiteral("5") : "7";
            cells->setCell(0, 2, QStringLiteral("7"));
            QGuiApplication::clipboard()->setText(QString::fromLatin1(clip));
            press(grid, QKeySequence::Paste);
            EXPECT_EQ(cells->cell(0, 2), expected) << "cell, pasted " << clip;
            static_cast<QAbstractItemView *>(grid)->edit(cost);
            auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(cost));
            ASSERT_TRUE(editor);
            editor->setText(QStringLiteral("7"));
            editor->selectAll();
            press(editor, QKeySequence::Paste);
            EXPECT_EQ(editor->text(), expected) << "editor, pasted " << clip;
            finishCellEdit(grid);
            flush();
        }
        w->closeButton()->click();
        flush();
    }
}
