// A page's Tab chain while the arrow keys change a choice whose answer shows
// or hides a field: the chain stays in reading order however the choice is
// made, though Qt lets Tab stop only on the radio that took the focus last.
#include "frame/ui/windowkeys.h"
#include "tests/support/focuskeys.h"
#include "tests/support/windowtest.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window whose page reads: a code, a note that shows with the third answer
// of the first choice, the first choice (three answers), a second choice (two);
// below the page, Back, Next and Cancel.
struct ChoicePage {
    QWidget window;
    QLineEdit *code, *note;
    QGroupBox *first, *second;
    QList<QRadioButton *> answers;
    QPushButton *back, *next, *cancel;

    explicit ChoicePage(bool inButtonGroup)
    {
        auto *page = new QWidget(&window);
        auto *rows = new QVBoxLayout(page);
        code = new QLineEdit(page);
        note = new QLineEdit(page);
        note->hide();
        first = new QGroupBox(page);
        second = new QGroupBox(page);
        rows->addWidget(code);
        rows->addWidget(note);
        rows->addWidget(first);
        rows->addWidget(second);
        for (QGroupBox *box : {first, second}) {
            auto *column = new QVBoxLayout(box);
            auto *group = inButtonGroup ? new QButtonGroup(box) : nullptr;
            for (int k = 0; k < (box == first ? 3 : 2); ++k) {
                auto *answer = new QRadioButton(QStringLiteral("answer %1").arg(k), box);
                column->addWidget(answer);
                if (group)
                    group->addButton(answer);
                if (box == first)
                    answers << answer;
            }
            box->findChild<QRadioButton *>()->setChecked(true);
        }
        for (QRadioButton *answer : std::as_const(answers))
            QObject::connect(answer, &QRadioButton::toggled, page, [this] { note->setVisible(answers[2]->isChecked()); });
        auto *buttons = new QHBoxLayout;
        back = new QPushButton(QStringLiteral("Back"), &window);
        next = new QPushButton(QStringLiteral("Next"), &window);
        cancel = new QPushButton(QStringLiteral("Cancel"), &window);
        for (QPushButton *b : {back, next, cancel})
            buttons->addWidget(b);
        auto *frame = new QVBoxLayout(&window);
        frame->addWidget(page);
        frame->addLayout(buttons);
        window.show();
        arrangePageKeys(page, {back, next, cancel});
    }
    // The controls Tab visits, a choice standing for its radios, from the given one on.
    QList<QWidget *> chainFrom(QWidget *start, bool noteShown) const
    {
        QList<QWidget *> chain{code};
        if (noteShown)
            chain << note;
        chain << first << second << back << next << cancel;
        const qsizetype at = chain.indexOf(start);
        return chain.mid(at) + chain.mid(0, at);
    }
};

class PageKeys : public WindowTest {};

} // namespace

// From the first answer, Down checks the second and the third (the note
// shows), Up the second again (the note hides): after each key Tab reads the
// page in order from the choice on, the radios grouped by Qt's buttons group
// or by their parent alone.
TEST_F(PageKeys, ArrowKeysOnAChoiceKeepTheChainInReadingOrder)
{
    for (bool inButtonGroup : {false, true}) {
        SCOPED_TRACE(inButtonGroup ? "button group" : "auto-exclusive radios");
        ChoicePage p(inButtonGroup);
        p.window.activateWindow();
        ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &p.window; }, 5000));
        p.answers[0]->setFocus(Qt::TabFocusReason);
        const struct {
            Qt::Key key;
            int checked;
        } steps[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1}, {Qt::Key_Down, 2}};
        for (const auto &step : steps) {
            SCOPED_TRACE(step.checked);
            QTest::keyClick(QApplication::focusWidget(), step.key);
            ASSERT_TRUE(p.answers[step.checked]->isChecked());
            ASSERT_EQ(QApplication::focusWidget(), p.answers[step.checked]);
            EXPECT_EQ(tabRound(&p.window), p.chainFrom(p.first, step.checked == 2));
            p.answers[step.checked]->setFocus(Qt::TabFocusReason);
        }
    }
}

// Tab and Shift+Tab enter each choice of a window that has the window keys
// at its checked radio, never at its first or last, also when the answer was
// changed in code after the focus left the choice; the arrow keys inside a
// choice still move the answer.
TEST_F(PageKeys, TabEntersAChoiceAtItsCheckedRadio)
{
    for (bool inButtonGroup : {false, true}) {
        SCOPED_TRACE(inButtonGroup ? "button group" : "auto-exclusive radios");
        ChoicePage p(inButtonGroup);
        applyWindowKeys(&p.window);
        p.window.activateWindow();
        ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &p.window; }, 5000));
        const QList<QRadioButton *> others = p.second->findChildren<QRadioButton *>();
        p.answers[1]->setChecked(true);
        others[1]->setChecked(true);
        p.code->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(tabWalkControls(3), (std::vector<QWidget *>{p.answers[1], others[1], p.back}));
        EXPECT_EQ(tabWalkControls(2, false), (std::vector<QWidget *>{others[1], p.answers[1]}));
        // Answered in code while the focus is elsewhere.
        p.code->setFocus(Qt::TabFocusReason);
        p.answers[0]->setChecked(true);
        others[0]->setChecked(true);
        EXPECT_EQ(tabWalkControls(2), (std::vector<QWidget *>{p.answers[0], others[0]}));
        p.back->setFocus(Qt::TabFocusReason);
        p.answers[1]->setChecked(true);
        EXPECT_EQ(tabWalkControls(2, false), (std::vector<QWidget *>{others[0], p.answers[1]}));
        pressKey(Qt::Key_Down);
        EXPECT_TRUE(p.answers[2]->isChecked());
        EXPECT_EQ(QApplication::focusWidget(), p.answers[2]);
    }
}
