#pragma once
// Characters that a text slot of a data file cannot keep, for Windows-1251
// lacks each: accented Latin letters (one as a letter and a combining mark,
// whose composed form the code page lacks too), Greek, CJK and an emoji (a
// surrogate pair in a QString); the texts that carry them where a text would
// pass otherwise; a text of characters the slots keep beyond ASCII; and texts
// with letters in decomposed form whose composed form the slots keep.

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace slottexts {

// The characters alone, for the short slots (codes).
inline QStringList unstorableCharacters()
{
    return {QStringLiteral(u"ü"), QStringLiteral(u"é"), QStringLiteral(u"e\u0301"), QStringLiteral(u"Ω"),
            QStringLiteral(u"中"), QStringLiteral(u"\U0001F600")};
}

// Each character in a text: at its start, inside, at its end, alone.
inline QStringList unstorable()
{
    return {QStringLiteral(u"über flats"), QStringLiteral(u"Café noir"), QStringLiteral(u"Cafe\u0301 noir"),
            QStringLiteral(u"Base Ω"), QStringLiteral(u"中"), QStringLiteral(u"Flat \U0001F600")};
}

inline QString storable() { return QStringLiteral(u"Квартиры №5 «Ёж» €"); }

// Texts as copied from some systems and documents, a letter as its base
// letter and a combining mark ("Е" + U+0308), with the composed text the
// slots keep ("Ё" is the byte 0xA8): the first letter, inside, at the end.
inline QList<std::pair<QString, QString>> decomposed()
{
    return {{QStringLiteral(u"Е\u0308лка"), QStringLiteral(u"Ёлка")},
            {QStringLiteral(u"Дом на Ре\u0308ве"), QStringLiteral(u"Дом на Рёве")},
            {QStringLiteral(u"Мои\u0306"), QStringLiteral(u"Мой")}};
}

} // namespace slottexts
