#pragma once
// What assistive tools see of the program's windows: a top-level window of
// the dialog kind presents itself as a dialog (also one that is not a
// QDialog), a radio button whose caption wraps presents all of its area
// (WrappingRadioButton), and an entry field is named by the caption that
// stands before it.

#include <QString>

class QLabel;
class QWidget;

// Installs the presentation of dialog windows and wrapping radio buttons
// once; later calls do nothing.
void installWindowAccessibility();
// Names the field by its caption (the caption's text without a closing
// colon) and makes the caption its buddy.
void nameByCaption(QLabel *caption, QWidget *field);
// Names by its caption every field that stands in a form layout under root
// beside a caption.
void nameFormFields(QWidget *root);
// Names a choice (the widget that holds a group of radio buttons) by the
// question or caption that stands above it.
void nameChoice(QWidget *choice, const QString &caption);
// The same as nameByCaption for every caption under root that has a buddy,
// after captions changed.
void nameFieldsByCaptions(QWidget *root);
