/*
 * Works out the widest button that any of the given captions needs, asking the button's own style
 * about the button's font and state, and never returns less than designedWidth.
 */
#include "frame/ui/buttonwidth.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

int buttonWidthFor(const QPushButton *button, const QStringList &captions, int designedWidth)
{
    int width = designedWidth;
    const QFontMetrics metrics(button->font());
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    for (const QString &caption : captions) {
        // An empty caption adds nothing, so a list of only empty captions gives designedWidth
        // back.
        if (caption.isEmpty())
            continue;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = caption;
        const QSize contents(metrics.horizontalAdvance(caption), metrics.height());
        width = qMax(width,
                     button->style()->sizeFromContents(QStyle::CT_PushButton, &option, contents, button).width() + margin);
    }
    return width;
}
