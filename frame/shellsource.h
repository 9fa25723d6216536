#pragma once
// The readable sources of a language shell (shells/<lang>/*.txt), read into
// the tables of a shell. The build compiles them into the binary shell files
// (tools/mkshell); the program carries them as well, for the texts it added
// itself (programTexts()).
//
// Source lines:
//   # a comment
//   title = English
//   text 528 = Lite version of ...       shell text 528
//   short 41 = RE                        short text 41
//   long 41 = real estate objects        long name 41 (Russian layout only)
//   group 3 = ...                        appends an item to about-window group 3
// A value in double quotes keeps its leading and trailing blanks. The same
// number may appear in several files only with the same text.

#include "frame/result.h"
#include "frame/shelltexts.h"

#include <QStringList>

// Reads the source files in the order given into one shell. A line that is
// not a shell line, a text longer than its slot or a number defined twice
// with different texts is refused, naming the file and the line.
Result<ShellTables> readShellSources(const QStringList &paths);

// The shell texts the program added to the numbered ones (isProgramText),
// in the program's own wording: the shell sources
// built into the program, Russian for a Russian shell, else English.
// Entry n is shell text n; numbers the program does not use are empty.
const QStringList &programTexts(bool russian);
