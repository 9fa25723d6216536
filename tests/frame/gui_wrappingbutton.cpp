// A radio button whose caption wraps: all of the caption
// shows at the width the layout gives, the whole caption takes the click,
// the keyboard checks it as any button, and assistive tools read it whole and
// take the whole button for its area. The caption check judges its lines as
// they lay out, not by the height the button asks for.
#include "frame/ui/wrappingbutton.h"
#include "tests/support/captionfit.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QButtonGroup>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// A rectangle as a failure reads it: x,y width x height.
inline void PrintTo(const QRect &r, std::ostream *out)
{
    *out << r.x() << ',' << r.y() << ' ' << r.width() << " x " << r.height();
}

namespace {

const QString kCaption = QStringLiteral("окупаемость стоимости начального запаса ИД (имеющегося в начале)");

// The width of a button that gives the caption about `lines` lines.
int widthForLines(const QWidget *button, int lines)
{
    return QFontMetrics(button->font()).horizontalAdvance(kCaption) / lines + 60;
}

// A wrapping radio that asks its layout for one row whatever its caption
// needs, as a fault in its height would.
class OneRowRadio : public WrappingRadioButton {
public:
    using WrappingRadioButton::WrappingRadioButton;
    int heightForWidth(int) const override { return QRadioButton::sizeHint().height(); }
};

// How a button of three lines of caption is held in its window.
enum class Hold {
    LaidOut,           // as its layout gives it room
    OneRowHigh,        // at the height of one line's row
    OneLineShort,      // one line lower than its layout gives it
    NarrowerThanAWord, // narrower than its longest word
    AsksForOneRow,     // laid out at the height it (wrongly) asks for
};

struct HoldCase {
    const char *name;
    Hold hold;
    bool cut;
};

void PrintTo(const HoldCase &c, std::ostream *out)
{
    *out << c.name;
}

class WrappingCaptionCheck : public ::testing::TestWithParam<HoldCase> {};

} // namespace

TEST_P(WrappingCaptionCheck, RefusesAButtonLowerOrNarrowerThanItsLines)
{
    const HoldCase &c = GetParam();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    WrappingRadioButton *button =
        c.hold == Hold::AsksForOneRow ? new OneRowRadio(&window) : new WrappingRadioButton(&window);
    button->setText(kCaption);
    layout->addWidget(button);
    layout->addStretch(1);
    const QFontMetrics fm(button->font());
    window.resize(widthForLines(button, 3) + 2 * layout->contentsMargins().left(), 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const int rowHeight = button->QRadioButton::sizeHint().height();
    if (c.hold != Hold::AsksForOneRow) {
        ASSERT_GE(button->height(), 3 * fm.height()) << "three lines";
    }
    switch (c.hold) {
    case Hold::LaidOut:
    case Hold::AsksForOneRow:
        break;
    case Hold::OneRowHigh:
        button->setFixedHeight(rowHeight);
        break;
    case Hold::OneLineShort:
        button->setFixedHeight(button->height() - fm.lineSpacing());
        break;
    case Hold::NarrowerThanAWord:
        button->setFixedWidth(fm.horizontalAdvance(QStringLiteral("начального")));
        break;
    }
    QCoreApplication::processEvents();
    if (c.hold == Hold::AsksForOneRow) {
        ASSERT_EQ(button->height(), rowHeight) << "the layout believes it";
    }

    const QStringList cuts = captionfit::cutCaptions(&window);
    if (c.cut) {
        ASSERT_EQ(cuts.size(), 1) << cuts.join('\n').toStdString();
        EXPECT_TRUE(cuts[0].contains(kCaption)) << cuts[0].toStdString();
    } else {
        EXPECT_TRUE(cuts.isEmpty()) << cuts.join('\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Holds, WrappingCaptionCheck,
                         ::testing::Values(HoldCase{"LaidOut", Hold::LaidOut, false},
                                           HoldCase{"OneRowHigh", Hold::OneRowHigh, true},
                                           HoldCase{"OneLineShort", Hold::OneLineShort, true},
                                           HoldCase{"NarrowerThanAWord", Hold::NarrowerThanAWord, true},
                                           HoldCase{"AsksForOneRow", Hold::AsksForOneRow, true}),
                         [](const ::testing::TestParamInfo<HoldCase> &info) { return std::string(info.param.name); });

// A magnifier that follows the focus shows what the button's interface gives
// as its area: all of its lines, not the first one a radio's click area holds.
TEST(WrappingRadioButton, AssistiveToolsTakeTheWholeButtonAndCheckIt)
{
    for (int lines : {2, 3}) {
        SCOPED_TRACE(lines);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *other = new WrappingRadioButton(&window);
        auto *wrapped = new WrappingRadioButton(&window);
        other->setText(QStringLiteral("да"));
        wrapped->setText(QStringLiteral("&") + kCaption);
        layout->addWidget(other);
        layout->addWidget(wrapped);
        layout->addStretch(1);
        QButtonGroup group;
        group.addButton(other);
        group.addButton(wrapped);
        other->setChecked(true);
        window.resize(widthForLines(wrapped, lines) + 2 * layout->contentsMargins().left(), 300);
        window.move(37, 51);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_GE(wrapped->height(), lines * QFontMetrics(wrapped->font()).height());

        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(wrapped);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->rect(), QRect(wrapped->mapToGlobal(QPoint(0, 0)), wrapped->size()));
        EXPECT_EQ(a->role(), QAccessible::RadioButton);
        EXPECT_EQ(a->text(QAccessible::Name), kCaption);
        EXPECT_TRUE(a->state().checkable);
        EXPECT_FALSE(a->state().checked);
        ASSERT_NE(a->actionInterface(), nullptr);
        EXPECT_TRUE(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));

        a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_TRUE(wrapped->isChecked());
        EXPECT_TRUE(a->state().checked);
        other->setChecked(true);
        EXPECT_FALSE(a->state().checked);
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_TRUE(QTest::qWaitFor([&] { return wrapped->isChecked(); }));
        EXPECT_TRUE(a->state().checked);
    }
}

TEST(WrappingRadioButton, ACaptionWiderThanItsRoomWrapsAndStillAnswers)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new WrappingRadioButton(&window);
    auto *wrapped = new WrappingRadioButton(&window);
    first->setText(QStringLiteral("да"));
    wrapped->setText(kCaption);
    layout->addWidget(first);
    layout->addWidget(wrapped);
    layout->addStretch(1);
    QButtonGroup group;
    group.addButton(first);
    group.addButton(wrapped);
    first->setChecked(true);
    // Room for about half of the caption.
    const int half = QFontMetrics(wrapped->font()).horizontalAdvance(kCaption) / 2 + 60;
    window.resize(half, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_LT(wrapped->width(), QFontMetrics(wrapped->font()).horizontalAdvance(kCaption));
    EXPECT_GT(wrapped->height(), first->height()) << "the caption takes more than one line";
    EXPECT_TRUE(captionfit::cutCaptions(&window).isEmpty()) << captionfit::cutCaptions(&window).join('\n').toStdString();

    // A click on the last line, at its right end, checks it.
    QTest::mouseClick(wrapped, Qt::LeftButton, {}, QPoint(wrapped->width() - 4, wrapped->height() - 4));
    EXPECT_TRUE(wrapped->isChecked());
    // The keyboard: Space checks it again once the other answer is taken.
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_FALSE(wrapped->isChecked());
    wrapped->setFocus();
    QTest::keyClick(wrapped, Qt::Key_Space);
    EXPECT_TRUE(wrapped->isChecked());

    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(wrapped);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name), kCaption);
}

