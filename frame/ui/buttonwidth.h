#pragma once
// The width a push button needs to show a caption whole: the style's size of
// a button for that caption and the style's margin once more, so the caption
// stays clear of the button's frame (and of its focus frame) at both ends,
// where a long caption would read as cut at its last letter.

#include <QStringList>

class QPushButton;

// At least designedWidth, wider where one of the captions the button shows
// (now or during a run) needs it.
int buttonWidthFor(const QPushButton *button, const QStringList &captions, int designedWidth);
