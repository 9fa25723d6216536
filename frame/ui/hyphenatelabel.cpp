#include "frame/ui/hyphenatelabel.h"

#include "frame/hyphenate.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QtMath>
#include <QLabel>

QLabel *createMeasuringLabel(QWidget *window)
{
    auto *label = new QLabel(window);
    label->setWordWrap(false);
    label->setTextFormat(Qt::PlainText);
    label->setVisible(false);
    return label;
}

QString HyphenateCaption(QLabel *measuringLabel, const QString &text, int width)
{
    // A label lays its lines out at their fractional widths and needs the
    // whole pixel above: a width rounded down would let a line end one pixel
    // past its label, where a wrapping label breaks it once more.
    const auto measure = [measuringLabel](const QString &s) {
        measuringLabel->setText(s);
        return qCeil(QFontMetricsF(measuringLabel->font()).horizontalAdvance(s));
    };
    return HyphenateCaption(text, width, measure);
}

QString fitCaption(QLabel *measuringLabel, const QString &text, int width)
{
    const int hyphen = QFontMetrics(measuringLabel->font()).horizontalAdvance(QLatin1Char('-'));
    return HyphenateCaption(measuringLabel, text, width - hyphen);
}
