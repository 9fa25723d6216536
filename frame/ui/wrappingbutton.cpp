#include "frame/ui/wrappingbutton.h"

#include <QFontMetrics>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {

// What a wrapping button's caption takes: where its lines begin (after the
// indicator and its spacing), the height of the first line's row (the
// indicator's row) and how far the lines stand below the row's top.
struct CaptionRoom {
    int textLeft = 0;
    int rowHeight = 0;
    int textTop = 0;
};

constexpr int kLineFlags = int(Qt::AlignLeft) | int(Qt::AlignTop) | int(Qt::TextWordWrap);

CaptionRoom captionRoom(const QAbstractButton *button, bool radio)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = QStringLiteral("x");
    const QStyle *style = button->style();
    const QFontMetrics fm(button->font());
    // The row of one line as the style sizes a one-line button.
    const QSize row = style->sizeFromContents(radio ? QStyle::CT_RadioButton : QStyle::CT_CheckBox, &option,
                                              QSize(fm.horizontalAdvance(option.text), fm.height()), button);
    option.rect = QRect(QPoint(0, 0), QSize(1000, row.height()));
    const QRect contents = style->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                                                 &option, button);
    CaptionRoom room;
    room.textLeft = contents.left();
    room.rowHeight = row.height();
    room.textTop = qMax(0, (row.height() - fm.height()) / 2);
    return room;
}

int widestWord(const QFontMetrics &fm, const QString &text)
{
    int widest = 0;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = qMax(widest, fm.horizontalAdvance(word));
    return widest;
}

int linesHeight(const QAbstractButton *button, bool radio, int width)
{
    const CaptionRoom room = captionRoom(button, radio);
    const int textWidth = qMax(1, width - room.textLeft);
    const QRect lines = QFontMetrics(button->font()).boundingRect(QRect(0, 0, textWidth, 100000), kLineFlags,
                                                                   button->text());
    return qMax(room.rowHeight, room.textTop * 2 + lines.height());
}

QSize leastSize(const QAbstractButton *button, bool radio)
{
    const CaptionRoom room = captionRoom(button, radio);
    const int width = room.textLeft + widestWord(QFontMetrics(button->font()), button->text()) + 1;
    return {width, linesHeight(button, radio, width)};
}

void paintWrapping(QAbstractButton *button, bool radio)
{
    QStylePainter painter(button);
    QStyleOptionButton option;
    option.initFrom(button);
    option.state |= button->isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    if (button->isChecked())
        option.state |= QStyle::State_On;
    else if (auto *box = qobject_cast<QCheckBox *>(button); box && box->checkState() == Qt::PartiallyChecked)
        option.state |= QStyle::State_NoChange;
    else
        option.state |= QStyle::State_Off;
    const CaptionRoom room = captionRoom(button, radio);

    // The indicator beside the first line.
    QStyleOptionButton indicator = option;
    indicator.rect = QRect(0, 0, button->width(), room.rowHeight);
    indicator.rect = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &indicator, button);
    painter.drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, indicator);

    // The lines, with the mnemonic underlined where the style shows it.
    const QRect textRect(room.textLeft, room.textTop, qMax(1, button->width() - room.textLeft),
                         qMax(1, button->height() - room.textTop));
    int flags = kLineFlags;
    flags |= button->style()->styleHint(QStyle::SH_UnderlineShortcut, &option, button) ? int(Qt::TextShowMnemonic)
                                                                                        : int(Qt::TextHideMnemonic);
    painter.drawItemText(textRect, flags, option.palette, button->isEnabled(), button->text(),
                         QPalette::WindowText);

    if (button->hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(button);
        focus.rect = QFontMetrics(button->font()).boundingRect(textRect, flags, button->text()).adjusted(-1, 0, 1, 1)
                         .intersected(button->rect());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

QSizePolicy wrappingPolicy()
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    return policy;
}

} // namespace

WrappingRadioButton::WrappingRadioButton(QWidget *parent) : QRadioButton(parent)
{
    setSizePolicy(wrappingPolicy());
}

QSize WrappingRadioButton::sizeHint() const
{
    const QSize oneLine = QRadioButton::sizeHint();
    return {oneLine.width(), heightForWidth(oneLine.width())};
}

QSize WrappingRadioButton::minimumSizeHint() const
{
    return leastSize(this, true);
}

int WrappingRadioButton::heightForWidth(int width) const
{
    return linesHeight(this, true, width);
}

void WrappingRadioButton::paintEvent(QPaintEvent *)
{
    paintWrapping(this, true);
}

WrappingCheckBox::WrappingCheckBox(QWidget *parent) : QCheckBox(parent)
{
    setSizePolicy(wrappingPolicy());
}

QSize WrappingCheckBox::sizeHint() const
{
    const QSize oneLine = QCheckBox::sizeHint();
    return {oneLine.width(), heightForWidth(oneLine.width())};
}

QSize WrappingCheckBox::minimumSizeHint() const
{
    return leastSize(this, false);
}

int WrappingCheckBox::heightForWidth(int width) const
{
    return linesHeight(this, false, width);
}

void WrappingCheckBox::paintEvent(QPaintEvent *)
{
    paintWrapping(this, false);
}
