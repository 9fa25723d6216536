#pragma once
// Fitting a caption to a word-wrapping label of a given pixel width.
// The text gets break points where a line would reach the width: a blank at a
// word boundary, or "- " inside a word, so that the label's own word wrapping
// breaks there. A break never goes before closing punctuation or after opening
// punctuation (the label would not break there and its hyphen would show inside
// the line), and a line ending in a hyphen fits the label with the hyphen; such
// a break moves to the nearest earlier place. No character is ever removed.

#include <QString>
#include <functional>

// Pixel width of a single-line text in the label's font.
using TextMeasure = std::function<int(const QString &)>;

// Returns text unchanged when width - 2 is 0 or less or the whole text fits in
// width - 2 pixels; otherwise the text with the break points inserted.
QString HyphenateCaption(const QString &text, int width, const TextMeasure &measure);
