/*
 * Deletes a database's main file and the supplement files of one language from the database
 * folder, returning the files still present, and words the confirmation asked first.
 */
#include "dbsi/dbsideletion.h"

#include "dbsi/dbsinames.h"
#include "frame/paths.h"

#include <QFile>
#include <QFileInfo>

QStringList deleteDatabaseFiles(const QString &programDir, const QString &cipher, const QString &languageSuffix,
                                const FileRemover &remove)
{
    const QString folder = dbsiFolder(programDir);
    QStringList names;
    // When no main file is found, only the files matched by the supplement mask are removed.
    const QString main = findFileNoCase(folder, dbsiFileName(cipher, languageSuffix));
    if (!main.isEmpty())
        names << main;
    names << findFiles(folder, supplementMask(cipher, languageSuffix));
    QStringList left;
    for (const QString &name : names) {
        const QString path = folder + QLatin1Char('/') + name;
        // A remover that is given replaces QFile::remove.
        const bool removed = remove ? remove(path) : QFile::remove(path);
        // A failed removal is only reported while the file still exists, so a file gone by other
        // means is not listed.
        if (!removed && QFileInfo::exists(path))
            left << name;
    }
    return left;
}

QString deletionQuestion(const QString &text114, const QString &abbrev, const QString &text805, const QString &cipher)
{
    return text114 + QLatin1Char(' ') + abbrev + QLatin1Char(' ') + text805 + QStringLiteral(" \"") + cipher
           + QStringLiteral("\"?");
}
