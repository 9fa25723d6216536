#pragma once
// What a window shows of its captions, checked as a user reads them: every
// visible label, push button, radio button, check box and group title shows
// its whole text in the room its control gives it (one line no wider than the
// room, wrapped lines no taller than the control), and no control with a
// caption reaches past the widget it sits in, where the rest would be cut.
// A label that cuts the middle of a name on purpose (ElidedLabel) and the
// contents of scrolled areas past their viewport are not cuts. What a control
// says of its own size (a size hint, a height for a width) is never taken for
// what its caption needs: the caption is measured as it lays out.

#include "frame/ui/elidedlabel.h"
#include "frame/ui/wrappingbutton.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>

namespace captionfit {

// The text as it reads: without the mark of a mnemonic letter ("&&" reads "&").
inline QString withoutMnemonic(QString text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

// The width of the widest line of a one-line-per-paragraph text.
inline int widestLine(const QFontMetrics &fm, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, fm.horizontalAdvance(line));
    return widest;
}

// What is wrong with one caption: "" when it shows whole.
inline QString cutOf(const QString &what, const QString &text, QSize need, QSize room)
{
    if (need.width() <= room.width() && need.height() <= room.height())
        return QString();
    return QStringLiteral("%1 \"%2\": needs %3 x %4 px, has %5 x %6")
        .arg(what, text)
        .arg(need.width())
        .arg(need.height())
        .arg(room.width())
        .arg(room.height());
}

inline QString labelCut(const QLabel *label)
{
    if (label->text().isEmpty() || dynamic_cast<const ElidedLabel *>(label))
        return QString();
    const int margin = label->margin();
    const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    const bool rich = label->textFormat() == Qt::RichText
                      || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    QSize need;
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setDocumentMargin(0);
        doc.setHtml(label->text());
        if (label->wordWrap())
            doc.setTextWidth(room.width());
        need = QSize(qCeil(label->wordWrap() ? doc.size().width() : doc.idealWidth()), qCeil(doc.size().height()));
    } else {
        const QFontMetrics fm(label->font());
        const QString text = label->buddy() ? withoutMnemonic(label->text()) : label->text();
        if (label->wordWrap())
            need = fm.boundingRect(QRect(0, 0, room.width(), 100000), int(Qt::TextWordWrap) | int(label->alignment()),
                                   text)
                       .size();
        else
            need = QSize(widestLine(fm, text), fm.height() * int(text.count(QLatin1Char('\n')) + 1));
    }
    return cutOf(QStringLiteral("label"), label->text(), need, room.size());
}

// The lines of a text broken at word boundaries to a width as a
// word-wrapping label breaks and paints them (each line on a whole pixel, the
// font's leading between lines): the widest line's width and the height of
// them all.
inline QSize wrappedLines(const QString &text, const QFont &font, int width)
{
    QTextLayout layout(QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = 0;
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (line.lineNumber() > 0)
            height = qCeil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = qMax(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return {qCeil(widest), qCeil(height)};
}

// A radio button whose caption wraps: its lines as a label lays them out in
// the room the style leaves beside the indicator (the button's width less the
// indicator and its spacing), the first line where a one-line radio's caption
// stands (centred in the indicator's row), the others below it; all of them
// within the button. The height the button asks of its layout is no part of it.
inline QString wrappingRadioCut(const WrappingRadioButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QFontMetrics fm(button->font());
    const QString text = withoutMnemonic(button->text());
    const int row = button->style()
                        ->sizeFromContents(QStyle::CT_RadioButton, &option,
                                           QSize(fm.horizontalAdvance(text), fm.height()), button)
                        .height();
    const QRect room = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
    const int top = qMax(0, (row - fm.height()) / 2);
    const QSize lines = wrappedLines(text, button->font(), room.width());
    return cutOf(QStringLiteral("wrapping radio button"), button->text(),
                 QSize(room.left() + lines.width(), top + lines.height()), button->size());
}

inline QString buttonCut(const QAbstractButton *button)
{
    if (button->text().isEmpty())
        return QString();
    if (const auto *wrapping = qobject_cast<const WrappingRadioButton *>(button))
        return wrappingRadioCut(wrapping);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    QString what = QStringLiteral("push button");
    if (qobject_cast<const QRadioButton *>(button)) {
        contents = QStyle::SE_RadioButtonContents;
        what = QStringLiteral("radio button");
    } else if (qobject_cast<const QCheckBox *>(button)) {
        contents = QStyle::SE_CheckBoxContents;
        what = QStringLiteral("check box");
    } else if (qobject_cast<const QToolButton *>(button)) {
        return QString();
    }
    if (contents == QStyle::SE_PushButtonContents) {
        // A push button's caption keeps the style's margins and frame clear
        // at both ends, as the style sizes a button for its caption (a
        // caption that reaches into them reads as cut at its last letter);
        // the style's least width for short captions is no part of it.
        const QFontMetrics fm(button->font());
        const int probe = 1000;
        const int margins = button->style()
                                ->sizeFromContents(QStyle::CT_PushButton, &option, QSize(probe, fm.height()), button)
                                .width()
                            - probe;
        const int text = widestLine(fm, withoutMnemonic(button->text()));
        return cutOf(what, button->text(), QSize(text + margins, 0), button->size());
    }
    const QRect room = button->style()->subElementRect(contents, &option, button);
    const QFontMetrics fm(button->font());
    const QString text = withoutMnemonic(button->text());
    int iconWidth = 0;
    if (!button->icon().isNull())
        iconWidth = button->iconSize().width() + 4;
    const QSize need(widestLine(fm, text) + iconWidth, fm.height() * int(text.count(QLatin1Char('\n')) + 1));
    return cutOf(what, button->text(), need, room.size());
}

inline QString groupTitleCut(const QGroupBox *box)
{
    if (box->title().isEmpty())
        return QString();
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const QRect frame = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box);
    const int need = label.right() - frame.left() + 1;
    return cutOf(QStringLiteral("group title"), box->title(), QSize(need, label.height()),
                 QSize(frame.width(), box->height()));
}

// Where a control with a caption reaches past a widget it sits in (up to the
// window, or up to a scrolled area, which shows the rest when scrolled).
inline QString clipOf(const QWidget *control, const QWidget *window)
{
    const QRect own(control->mapTo(window, QPoint(0, 0)), control->size());
    for (const QWidget *up = control->parentWidget(); up; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(up->parentWidget()) || up == window
            || qobject_cast<const QAbstractScrollArea *>(up))
            return QString();
        const QRect room(up->mapTo(window, QPoint(0, 0)), up->size());
        if (!room.contains(own))
            return QStringLiteral(" (reaches past its %1 %2: %3,%4 %5 x %6 against %7,%8 %9 x %10)")
                .arg(QString::fromLatin1(up->metaObject()->className()), up->objectName())
                .arg(own.x())
                .arg(own.y())
                .arg(own.width())
                .arg(own.height())
                .arg(room.x())
                .arg(room.y())
                .arg(room.width())
                .arg(room.height());
    }
    return QString();
}

// A control inside a table or a menu belongs to that table or menu.
inline bool insideItemViewOrMenu(const QWidget *w, const QWidget *window)
{
    for (const QWidget *up = w->parentWidget(); up && up != window; up = up->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(up) || qobject_cast<const QMenu *>(up))
            return true;
    return false;
}

// Every caption of the window that does not show whole, one line each.
inline QStringList cutCaptions(const QWidget *window)
{
    QStringList cuts;
    for (const QWidget *w : window->findChildren<const QWidget *>()) {
        if (!w->isVisibleTo(window) || w->size().isEmpty() || insideItemViewOrMenu(w, window))
            continue;
        QString cut;
        bool captioned = false;
        if (const auto *label = qobject_cast<const QLabel *>(w)) {
            captioned = !label->text().isEmpty();
            cut = labelCut(label);
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
            captioned = !button->text().isEmpty() && !qobject_cast<const QToolButton *>(w);
            cut = buttonCut(button);
        } else if (const auto *box = qobject_cast<const QGroupBox *>(w)) {
            captioned = !box->title().isEmpty();
            cut = groupTitleCut(box);
        }
        if (!captioned)
            continue;
        const QString clip = clipOf(w, window);
        if (!clip.isEmpty() && cut.isEmpty())
            cut = QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()),
                                                  qobject_cast<const QGroupBox *>(w)
                                                      ? qobject_cast<const QGroupBox *>(w)->title()
                                                      : w->property("text").toString());
        if (!cut.isEmpty())
            cuts << cut + clip;
    }
    return cuts;
}

} // namespace captionfit
