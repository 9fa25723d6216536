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
