#pragma once
// Ciphers and file names of databases and their supplements. Every name ends
// with the language suffix, so each language keeps its own databases; names
// are compared without regard to letter case.

#include "dbsi/dbsifile.h"
#include "frame/localization.h"

#include <QString>

// DbsiCipher: decimal TaskType, decimal DbsiKind, "_", Code, cut to 6 characters ("41_007").
QString dbsiCipher(qint32 taskType, qint32 dbsiKind, const QString &code);
QString dbsiCipher(const DbsiHeader &h);
// SupplementCipher: DbsiCipher, "_", SupplementCode (9 characters, "41_007_03").
QString supplementCipher(const QString &dbsiCipher, const QString &supplementCode);

// "<cipher>_dbsi_<suffix>.dat"
QString dbsiFileName(const QString &cipher, const QString &languageSuffix);
// "<ProgramDir>/Dbsi/<cipher>_dbsi_<suffix>" (a CurrentFileStem: no ".dat")
QString dbsiFileStem(const QString &programDir, const QString &cipher, const QString &languageSuffix);
// "<supplementCipher>#_<suffix>.dat"
QString supplementFileName(const QString &supplementCipher, const QString &languageSuffix);
QString supplementFileStem(const QString &programDir, const QString &supplementCipher,
                           const QString &languageSuffix);
// "<ProgramDir>/Dbsi"
QString dbsiFolder(const QString &programDir);

// Masks of folder scans: all databases of a language, all supplements of a database.
QString dbsiListMask(const QString &languageSuffix);          // "??????_dbsi_<suffix>.dat"
QString dbsiCountMask(const QString &languageSuffix);         // "??_???_dbsi_<suffix>.dat"
QString supplementMask(const QString &dbsiCipher, const QString &languageSuffix); // "<cipher>_??#_<suffix>.dat"

// A database file is named correctly when the first six characters of its
// name equal the cipher rebuilt from its own header.
bool CheckDbsiFileName(const QString &fileName, const DbsiHeader &h);
// A supplement file when the first nine characters of its name equal its
// header's Cipher + "_" + SupplementCode.
bool CheckDbsiSupplementFileName(const QString &fileName, const DbsiSupplementHeader &h);

// The message for a file whose name is not the one its header gives:
// shell text lead, the name in quotes, what is wrong with it, ". ", shell
// text expectedLabel, ": " and the expected name in quotes, ".".
QString misnamedFileMessage(const ShellTables &shell, int lead, const QString &fileName, const QString &fault,
                            int expectedLabel, const QString &expectedName);

