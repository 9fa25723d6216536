#pragma once
// Deletion of a database with the supplement files of its language.

#include <QString>
#include <QStringList>
#include <functional>

// Removes one file; true when it is gone.
using FileRemover = std::function<bool(const QString &path)>;

// Deletes "Dbsi/<cipher>_dbsi_<suffix>.dat" and every "Dbsi/<cipher>_??#_<suffix>.dat"
// under programDir; files of other ciphers and languages stay. Returns the
// names of the files that exist but could not be deleted (empty = all gone).
QStringList deleteDatabaseFiles(const QString &programDir, const QString &cipher, const QString &languageSuffix,
                                const FileRemover &remove = {});

// The confirmation asked before deleting: shell text 114, abbreviation,
// shell text 805 and the cipher in quotes.
QString deletionQuestion(const QString &text114, const QString &abbrev, const QString &text805, const QString &cipher);
