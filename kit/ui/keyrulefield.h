#pragma once
// The one way an entry field keeps to its key rule (kit/fieldkeyrule.h).
//
// The rule refuses characters, never editing: select all, copy, cut, undo and
// redo, Home and End, Shift with the arrows, the word moves and the other
// standard keys of a line edit work as anywhere else, and so do Delete, Tab,
// Enter and Escape. Ctrl+Y redoes as the platform's redo key does. A key
// whose text is any other control character is refused; Backspace is asked of
// the rule as character 8 (a rule may refuse it: the variant grid's full
// cells).
//
// Every way in is judged before the line edit sees it, so a refused key or
// paste leaves text, selection, undo and redo as they were:
//  - a typed key by the rule, at the field's selection and caret; it enters
//    in capitals or as the decimal separator as the field's form says (the
//    numeric keypad's decimal key, Qt::KeypadModifier, the separator in
//    every locale; the grouping character typed elsewhere nothing);
//  - a paste (Ctrl+V, Shift+Insert, the context menu, the middle button) and
//    a drop by what it brings and the text it leaves, the pasted text first
//    less the one line break a copied cell ends with (and, in a number or a
//    code, the blanks around it) and put in capitals where the form asks; a
//    paste that still holds a line break or a tab is refused; it goes in as
//    one step of the undo history;
//  - an input method's commit by what it brings and the text it leaves, in
//    capitals or with the decimal separator where the form asks.
// What the field held before is not judged again (kit/fieldkeyrule.h).
// The line edit's length limit counts: a paste too long for the field is
// refused, not cut short.
//
// The field's validator only answers: the text the field holds is always
// acceptable (Enter gives returnPressed and editingFinished, and
// hasAcceptableInput() is true, whatever the text), and so is every change
// that came in through the ways above, an undo or a redo, and a text the
// program sets (which clears the undo history; the program's texts load
// whatever they hold). Any other change (one made through the line edit's
// functions) passes when it only removes characters or what it brings passes
// the rule (fieldChangeAccepted).
//
// Every line edit the program's windows take input in has a rule, an empty
// one where any character may be typed (a name): the one paste rule holds in
// all of them.

#include "kit/fieldkeyrule.h"

class QKeyEvent;
class QLineEdit;
class QObject;

// Where a key event comes from: the numeric keypad or the rest of the
// keyboard (typedCharacter).
KeyOrigin keyOrigin(const QKeyEvent *key);

// Gives the field the rule and form, or replaces those it has. An empty rule
// takes every character a key types; a paste, a drop and an input method's
// commit keep to the paste rule all the same. The rule lives as long as the
// field.
void setFieldKeyRule(QLineEdit *field, FieldKeyRule rule, FieldTextForm form = {});

// Ctrl+Y redoes in every other line edit of the application too, as the
// platform's redo key does. The program calls it once at its start; the
// filter it returns belongs to the application (deleting it ends it).
QObject *redoWithCtrlYInEveryLineEdit();
