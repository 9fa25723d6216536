#pragma once
// Texts the user types, or an import brings, for a text slot of a data file.
// Such a text is taken composed (composedText): a letter that came as a base
// letter and a combining mark is the one character it makes. A slot holds
// Windows-1251 only (frame/textslot.h): a text with a character that code
// page lacks (an accented Latin letter, Greek, CJK, an emoji) is refused where
// it is taken, before anything is written, with one message (shell text
// 1452), so that no file keeps another character in its place.
// Texts read from the program's own files, and the texts the program makes
// itself (dates, elapsed times, identity lines, codes), need no check.

#include "frame/result.h"
#include "frame/shelltexts.h"
#include "frame/textslot.h"
#include "frame/texttrim.h"

#include <QString>
#include <type_traits>

// "The text holds characters that cannot be stored".
inline constexpr int kTextUnstorableCharacters = 1452;

// A text as a slot takes it: composed (Unicode NFC). A letter written as a
// base letter and a combining mark, as text copied from some systems and
// documents comes ("Е" + U+0308, "И" + U+0306), becomes the one character
// Windows-1251 holds ("Ё", "Й"); one whose composed form the code page lacks
// ("e" + U+0301: "é") stays unstorable. Composed before the check, kept so.
inline QString composedText(const QString &text) { return text.normalized(QString::NormalizationForm_C); }

// A cell's text as a slot of n characters takes it: composed, the blanks and
// control characters around it dropped (frame/texttrim.h), cut to the slot.
inline QString slotCellText(const QString &cell, int n) { return composedText(trimmedText(cell)).left(n); }

// True when a text slot keeps every character of the text.
inline bool storableText(const QString &text) { return cp1251::representable(text); }

// A page's check of a text it takes for a slot (composed before, composedText):
// nothing when the slot keeps the text, else the refusal (shell text 1452 and
// a period) that names the page's field and, in a grid, the cell at fault (its
// row and column).
template <typename F>
    requires std::is_enum_v<F>
Status checkStorableText(const QString &text, const ShellTables &shell, F field, int row = -1, int column = -1)
{
    if (storableText(text))
        return {};
    return failAt(field, shell.text(kTextUnstorableCharacters) + QLatin1Char('.'), row, column);
}
