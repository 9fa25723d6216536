// Every kind of entry field with a key rule, driven through the real field of
// its window: the line edit's own editing keys work (select all, copy, undo
// and redo, Home and End, Shift with the arrows, Backspace, cut), and a paste
// or a drop keeps to the same rule as typing.
#include "dbsi/dbsifile.h"
#include "dbsi/dbsinames.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "solving/ui/optimizerwin.h"
#include "task/ui/taskwizardwin.h"
#include "task/ui/wizardpage.h"
#include "task/wizardsteps.h"
#include "tests/support/databasewizardcontrols.h"
#include "tests/support/taskfixtures.h"
#include "tests/support/windowtest.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>

void registerWindows();

namespace {

// One field: what the program loads, what is typed over it after select-all,
// a text the rule refuses somewhere and one it takes, as pasted or dropped.
struct FieldCase {
    const char *field;
    QString loaded;
    QString typedOverAll;
    QString refused;
    QString taken;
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

void type(QWidget *w, const QString &keys)
{
    for (QChar c : keys) {
        const int key = c == QLatin1Char('\b') ? int(Qt::Key_Backspace) : int(c.toUpper().unicode());
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &e);
    }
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

    press(e, QKeySequence::Undo);
    EXPECT_EQ(e->text(), c.loaded);
    press(e, QKeySequence::Redo);
    EXPECT_EQ(e->text(), c.typedOverAll);

    press(e, QKeySequence::MoveToEndOfLine);
    type(e, QStringLiteral("\b"));
    EXPECT_EQ(e->text(), c.typedOverAll.chopped(1));

    // A refused paste changes nothing, by the key or by the context menu's
    // action; a paste the rule takes replaces the selection.
    clipboard->setText(c.refused);
    press(e, QKeySequence::SelectAll);
    press(e, QKeySequence::Paste);
    EXPECT_EQ(e->text(), c.typedOverAll.chopped(1));
    EXPECT_EQ(e->selectedText(), e->text());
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
};

} // namespace

TEST_F(FieldKeysTest, DatabaseWizardCodeCountRatioAndGridCell)
{
    using F = DatabaseWizardField;
    using wizardcontrols::entry;
    QPointer<DatabaseWizard> w = openDatabaseWizard(DatabaseWizardMode::Create);
    ASSERT_TRUE(w);
    expectEditingKeys(entry(w, F::Code), {"code", "12", "101", "1a", "007"});
    entry(w, F::Code)->setText(QStringLiteral("013"));
    entry(w, F::Name)->setText(QStringLiteral("Keys"));
    w->nextButton()->click();
    ASSERT_EQ(w->currentStep(), 2) << lastMessage().toStdString();
    expectEditingKeys(entry(w, F::RecordCount), {"count", "12", "101", "1001", "1000"});
    expectEditingKeys(entry(w, F::Threshold), {"ratio", number("0,9"), number("1,5"), number("1,2345"), number("99,125")});
    entry(w, F::RecordCount)->setText(QStringLiteral("1"));
    entry(w, F::Threshold)->setText(QStringLiteral("2"));
    w->nextButton()->click();
    ASSERT_EQ(w->currentStep(), 3) << lastMessage().toStdString();
    // A cost cell takes ten characters.
    WizardGrid *grid = wizardcontrols::shownGrid(w);
    ASSERT_TRUE(grid);
    const QModelIndex cost = grid->grid()->index(0, 2);
    grid->setCurrentIndex(cost);
    static_cast<QAbstractItemView *>(grid)->edit(cost);
    expectEditingKeys(grid->findChild<QLineEdit *>(), {"grid cell", "12", "101", "12345678901", "1234567890"});
    w->closeButton()->click();
    flush();
}

TEST_F(FieldKeysTest, TaskWizardNumericField)
{
    const DbsiDatabase db = makeTaskFixture(1).Database;
    folder.write(QStringLiteral("Dbsi/") + dbsiFileName(dbsiCipher(db.Header), QStringLiteral("eng")), buildDbsiFile(db));
    QPointer<TaskWizardWindow> w =
        qobject_cast<TaskWizardWindow *>(openWindow(WindowId::TaskWizard, {.mode = 1}));
    ASSERT_TRUE(w);
    qobject_cast<QLineEdit *>(w->currentPage()->control(TaskIdentityField::Code))->setText(QStringLiteral("KEYS01"));
    qobject_cast<QLineEdit *>(w->currentPage()->control(TaskIdentityField::Name))->setText(QStringLiteral("Keys"));
    w->nextButton()->click();
    w->nextButton()->click();
    ASSERT_EQ(w->session().page(), TaskPage::Database) << lastMessage().toStdString();
    // The credit rate: at most 100 with two decimals.
    expectEditingKeys(qobject_cast<QLineEdit *>(w->currentPage()->control(TaskDatabaseField::CreditRate)),
                      {"credit rate", number("0,9"), number("1,5"), number("1,234"), number("99,5")});
    w->close();
    flush();
}

TEST_F(FieldKeysTest, OptimizerRealAndIntegerParameters)
{
    useStandInMain();
    QPointer<OptimizerWindow> win = new OptimizerWindow(appState(), appState().TaskProtocol);
    presentWindow(win);
    expectEditingKeys(win->parameterEdit(0), {"real parameter", number("0,9"), number("1,5"), "0-5", number("0,75")});
    expectEditingKeys(win->parameterEdit(3), {"integer parameter", "3000", "500", number("5,5"), "2000"});
    win->close();
    flush();
}
