#pragma once
// Caption fitting for windows: texts are measured with the window's hidden
// measuring label (no word wrap, never shown), in that label's font.

#include <QString>

class QLabel;
class QWidget;

// Creates the hidden measuring label of a window; font defaults to the window's.
QLabel *createMeasuringLabel(QWidget *window);

// Fits text to a word-wrapping label of width pixels, measuring through
// measuringLabel, which is left holding the last measured text.
QString HyphenateCaption(QLabel *measuringLabel, const QString &text, int width);

// The same for a label that shows the hyphen of a break inside a word: a
// fitted line ends in the hyphen added after the last character that fits, so
// the hyphen must fit too, or the label would wrap that line again at its last
// blank. The wizards fit their captions and grid titles so.
QString fitCaption(QLabel *measuringLabel, const QString &text, int width);
