/*
 * Builds database and supplement ciphers from TaskType, DbsiKind, Code and SupplementCode, turns
 * them into file names, stems and folder-scan masks, checks file names against their headers, and
 * builds the misnamed-file message. The listing code uses the masks, the name checks and the
 * message, so a name built here is one its scan finds.
 */
#include "dbsi/dbsinames.h"

#include "frame/paths.h"

QString dbsiCipher(qint32 taskType, qint32 dbsiKind, const QString &code)
{
    // The result is cut to its fixed length, so a longer Code loses its tail. For example,
    // TaskType 4, DbsiKind 1 and Code "0075" give "41_007".
    return (QString::number(taskType) + QString::number(dbsiKind) + QLatin1Char('_') + code)
        .left(kDbsiCipherChars);
}

QString dbsiCipher(const DbsiHeader &h)
{
    return dbsiCipher(h.TaskType, h.DbsiKind, h.Code);
}

QString supplementCipher(const QString &dbsiCipher, const QString &supplementCode)
{
    // For example, "41_007" with SupplementCode "03" gives "41_007_03".
    return (dbsiCipher + QLatin1Char('_') + supplementCode).left(kSupplementCipherChars);
}

QString dbsiFileName(const QString &cipher, const QString &languageSuffix)
{
    return cipher + QStringLiteral("_dbsi_") + languageSuffix + QStringLiteral(".dat");
}

QString dbsiFolder(const QString &programDir)
{
    return programPath(programDir, QStringLiteral("Dbsi"));
}

QString dbsiFileStem(const QString &programDir, const QString &cipher, const QString &languageSuffix)
{
    return programPath(programDir, QStringLiteral("Dbsi/") + cipher + QStringLiteral("_dbsi_") + languageSuffix);
}

QString supplementFileName(const QString &supplementCipher, const QString &languageSuffix)
{
    return supplementCipher + QStringLiteral("#_") + languageSuffix + QStringLiteral(".dat");
}

QString supplementFileStem(const QString &programDir, const QString &supplementCipher,
                           const QString &languageSuffix)
{
    return programPath(programDir, QStringLiteral("Dbsi/") + supplementCipher + QStringLiteral("#_") + languageSuffix);
}

QString dbsiListMask(const QString &languageSuffix)
{
    return QStringLiteral("??????_dbsi_") + languageSuffix + QStringLiteral(".dat");
}

QString dbsiCountMask(const QString &languageSuffix)
{
    // This mask requires "_" as the third character, while dbsiListMask accepts any six
    // characters.
    return QStringLiteral("??_???_dbsi_") + languageSuffix + QStringLiteral(".dat");
}

QString supplementMask(const QString &dbsiCipher, const QString &languageSuffix)
{
    return dbsiCipher + QStringLiteral("_??#_") + languageSuffix + QStringLiteral(".dat");
}

bool CheckDbsiFileName(const QString &fileName, const DbsiHeader &h)
{
    // For example, "41_007_dbsi_<suffix>.dat" passes for a header with TaskType 4, DbsiKind 1 and
    // Code "007", whatever the letter case of the name.
    return fileName.left(kDbsiCipherChars).compare(dbsiCipher(h), Qt::CaseInsensitive) == 0;
}

bool CheckDbsiSupplementFileName(const QString &fileName, const DbsiSupplementHeader &h)
{
    // Unlike the database check, this uses the header's stored Cipher as it is, not one rebuilt
    // from other fields.
    const QString expected = h.Cipher + QLatin1Char('_') + h.SupplementCode;
    return fileName.left(kSupplementCipherChars).compare(expected, Qt::CaseInsensitive) == 0;
}

QString misnamedFileMessage(const ShellTables &shell, int lead, const QString &fileName, const QString &fault,
                            int expectedLabel, const QString &expectedName)
{
    return shell.text(lead) + QStringLiteral(" \"") + fileName + QStringLiteral("\" ") + fault + QStringLiteral(". ")
           + shell.text(expectedLabel) + QStringLiteral(": \"") + expectedName + QStringLiteral("\".");
}
