// A radio button whose caption wraps: all of the caption
// shows at the width the layout gives, the whole caption takes the click,
// the keyboard checks it as any button, and assistive tools read it whole.
#include "frame/ui/wrappingbutton.h"
#include "tests/support/captionfit.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

const QString kCaption = QStringLiteral("окупаемость стоимости начального запаса ИД (имеющегося в начале)");

} // namespace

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

