#pragma once
// The one way an entry field keeps to its key rule (kit/fieldkeyrule.h).
//
// The rule refuses characters, never editing: select all, copy, undo and redo,
// Home and End, Shift with the arrows, the word moves and the other standard
// keys of a line edit work as anywhere else, and so do Delete, Tab, Enter and
// Escape. A key whose text is any other control character is refused.
//
// What enters the field is judged by a validator on the line edit, so that
// every way in is judged alike: a typed key, a paste (Ctrl+V, Shift+Insert,
// the context menu, the middle button), a drop, an input method. It compares
// the new text with the last text it let in, as the characters of the change
// typed one by one at the selection or caret the field had (tracked through
// the line edit's selection and caret signals); when one of them is refused
// the line edit puts back its text, selection and undo history as they were,
// so a refused paste changes nothing. A cut removes the selection and always
// passes.
//
// The program's own texts load whatever they hold: setting a text clears the
// line edit's undo history, and a change that leaves neither undo nor redo
// behind is taken as set by the program. Undo and redo always pass: a change
// that leaves a redo behind is an undo (or a redo with more to come), and the
// last redo comes back to a text an undo left. The validator calls every text
// it lets in acceptable, so returnPressed and editingFinished come as without
// a rule.
//
// Backspace is asked of the rule as character 8 before the line edit sees it:
// a rule may refuse it (the variant grid's full cells).

#include "kit/fieldkeyrule.h"

class QLineEdit;

// Gives the field the rule, or replaces the rule it has; an empty rule lets
// every key through. The rule lives as long as the field.
void setFieldKeyRule(QLineEdit *field, FieldKeyRule rule);
