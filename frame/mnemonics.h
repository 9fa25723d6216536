#pragma once
// Mnemonics of menu captions: the letter that Alt+letter (in the menu bar) or
// the letter alone (in an open menu) chooses a caption by, marked with '&'
// before it. Captions come from the language shells, so their letters are
// assigned when they are set, distinct within the menu bar and within each menu.

#include <QString>
#include <QStringList>

// The captions of one menu or of the menu bar, in their order, each with at
// most one mark: each caption in turn takes the first letter that begins one
// of its words and whose key is still free; then each caption still without a
// mark, in turn, takes its first letter or digit whose key is free; a caption
// with none free stays without. Keys compare case-insensitively, Cyrillic
// letters too. A literal '&' becomes "&&".
QStringList withMnemonics(const QStringList &captions);

// A marked caption as it reads: the mark dropped, "&&" read as '&'.
QString withoutMnemonic(const QString &marked);
