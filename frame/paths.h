#pragma once
// Paths under the program folder and folder scans by file mask.
// A "?" in a mask matches exactly one character, "*" any run; names compare
// without regard to letter case (Cyrillic included); only regular files match.

#include <QString>
#include <QStringList>

// ProgramDir + "/" + relative part (given with "/" separators).
QString programPath(const QString &programDir, const QString &relative);

bool maskMatches(const QString &mask, const QString &name);
// Names (not paths) of the regular files in folder that match mask, sorted by name.
QStringList findFiles(const QString &folder, const QString &mask);
// The name of the regular file in folder whose name equals name without regard
// to case; empty when there is none.
QString findFileNoCase(const QString &folder, const QString &name);

// A path in folder that no file holds yet, for a file written afresh each
// time (exports, printouts): folder/<name><suffix>, or, when that is taken,
// "<name> (2)<suffix>", "<name> (3)<suffix>", ...; an existing file is never
// overwritten. Characters a file name cannot hold become "_". Creates the
// folder when missing; empty when no free name can be made.
QString freshFilePath(const QString &folder, const QString &name, const QString &suffix);
