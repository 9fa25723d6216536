#pragma once
// Characters that a text slot of a data file cannot keep, for Windows-1251
// lacks each: accented Latin letters, Greek, CJK and an emoji (a surrogate
// pair in a QString); the texts that carry them where a text would pass
// otherwise; and a text of characters the slots keep beyond ASCII.

#include <QString>
#include <QStringList>

namespace slottexts {

// The characters alone, for the short slots (codes).
inline QStringList unstorableCharacters()
{
    return {QStringLiteral(u"ü"), QStringLiteral(u"é"), QStringLiteral(u"Ω"), QStringLiteral(u"中"),
            QStringLiteral(u"\U0001F600")};
}

// Each character in a text: at its start, inside, at its end, alone.
inline QStringList unstorable()
{
    return {QStringLiteral(u"über flats"), QStringLiteral(u"Café noir"), QStringLiteral(u"Base Ω"), QStringLiteral(u"中"),
            QStringLiteral(u"Flat \U0001F600")};
}

inline QString storable() { return QStringLiteral(u"Квартиры №5 «Ёж» €"); }

} // namespace slottexts
