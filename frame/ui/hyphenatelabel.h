#pragma once
// Caption fitting for windows: texts are measured with the window's hidden
// label Lwidth (no word wrap, never shown), in that label's font.

#include <QString>

class QLabel;
class QWidget;

// Creates the hidden measuring label Lwidth of a window; font defaults to the window's.
QLabel *createMeasuringLabel(QWidget *window);

// Fits text to a word-wrapping label of width pixels, measuring through Lwidth.
// Lwidth is left holding the last measured text, as the caption of a measuring
// label always is.
QString HyphenateCaption(QLabel *Lwidth, const QString &text, int width);
