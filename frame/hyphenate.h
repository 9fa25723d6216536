#pragma once
// Fitting a caption to a word-wrapping label of a given pixel width.
// The text gets break points where a line would reach the width: a blank at a
// word boundary, or "- " inside a word, so that the label's own word wrapping
// breaks there. No character of the text is ever removed.

#include <QString>
#include <functional>

// Pixel width of a single-line text in the label's font.
using TextMeasure = std::function<int(const QString &)>;

// Returns text unchanged when width - 2 is 0 or less or the whole text fits in
// width - 2 pixels; otherwise the text with the break points inserted.
QString HyphenateCaption(const QString &text, int width, const TextMeasure &measure);
