/*
 * Draws a radio button's caption word-wrapped beside its indicator and sizes the button to fit.
 * captionRoom asks the style where the text starts and how tall a one-line row is. heightForWidth
 * wraps the text in the room right of that start, and both size hints feed it a width. paintEvent
 * draws the indicator, lines and focus frame with the same measures, so the painted lines fit the
 * height the layout gave.
 */
#include "frame/ui/wrappingbutton.h"
#include "frame/ui/accessibility.h"

#include <QFontMetrics>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {

constexpr int kLineFlags = int(Qt::AlignLeft) | int(Qt::AlignTop) | int(Qt::TextWordWrap);

int widestWord(const QFontMetrics &fm, const QString &text)
{
    int widest = 0;
    // A caption can wrap no narrower than its widest space-separated word.
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = qMax(widest, fm.horizontalAdvance(word));
    return widest;
}

} // namespace

WrappingRadioButton::WrappingRadioButton(QWidget *parent) : QRadioButton(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Assistive tools take the whole button for it, wherever it stands.
    installWindowAccessibility();
}

WrappingRadioButton::CaptionRoom WrappingRadioButton::captionRoom() const
{
    QStyleOptionButton option;
    option.initFrom(this);
    // Any one-character caption gives the style a single line to size; only the row height and
    // text start are used.
    option.text = QStringLiteral("x");
    const QFontMetrics fm(font());
    // The row of one line as the style sizes a one-line radio button.
    const QSize row = style()->sizeFromContents(QStyle::CT_RadioButton, &option,
                                                QSize(fm.horizontalAdvance(option.text), fm.height()), this);
    // A wide rect, so the style places the contents as it would on a roomy button.
    option.rect = QRect(QPoint(0, 0), QSize(1000, row.height()));
    CaptionRoom room;
    room.textLeft = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this).left();
    room.rowHeight = row.height();
    // Centres one text line in the row: a row of 20 and a font height of 15 give 2. qMax keeps it
    // at 0 when the font is taller than the row.
    room.textTop = qMax(0, (row.height() - fm.height()) / 2);
    return room;
}

QSize WrappingRadioButton::sizeHint() const
{
    const QSize oneLine = QRadioButton::sizeHint();
    return {oneLine.width(), heightForWidth(oneLine.width())};
}

QSize WrappingRadioButton::minimumSizeHint() const
{
    // The extra pixel keeps the widest word from wrapping through rounding.
    const int width = captionRoom().textLeft + widestWord(QFontMetrics(font()), text()) + 1;
    return {width, heightForWidth(width)};
}

int WrappingRadioButton::heightForWidth(int width) const
{
    const CaptionRoom room = captionRoom();
    // At least 1 pixel wide, so a width at or below the indicator still gives a valid rect.
    const QRect lines =
        QFontMetrics(font()).boundingRect(QRect(0, 0, qMax(1, width - room.textLeft), 100000), kLineFlags, text());
    // Never less than the indicator's row, so a one-line caption is as tall as a plain radio.
    return qMax(room.rowHeight, room.textTop * 2 + lines.height());
}

void WrappingRadioButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    const CaptionRoom room = captionRoom();

    // The indicator beside the first line.
    QStyleOptionButton indicator = option;
    // The indicator is placed within the first row only, so it stays beside the first line however
    // many lines follow.
    indicator.rect = QRect(0, 0, width(), room.rowHeight);
    indicator.rect = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &indicator, this);
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicator);

    // The lines, with the mnemonic underlined where the style shows it.
    const QRect textRect(room.textLeft, room.textTop, qMax(1, width() - room.textLeft),
                         qMax(1, height() - room.textTop));
    int flags = kLineFlags;
    flags |= style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this) ? int(Qt::TextShowMnemonic)
                                                                             : int(Qt::TextHideMnemonic);
    painter.drawItemText(textRect, flags, option.palette, isEnabled(), text(), QPalette::WindowText);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame hugs the wrapped lines, widened by a pixel and clipped to the button.
        focus.rect =
            QFontMetrics(font()).boundingRect(textRect, flags, text()).adjusted(-1, 0, 1, 1).intersected(rect());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
