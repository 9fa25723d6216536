#include "frame/fileio.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>

std::optional<QByteArray> readWholeFile(const QString &path, qint64 maxBytes)
{
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (f.size() > maxBytes)
        return std::nullopt;
    return f.readAll();
}

std::optional<QByteArray> readFileHead(const QString &path, qint64 n)
{
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.read(n);
}

QString saveFileAtomically(const QString &path, const QByteArray &bytes)
{
    return saveFilesTogether({PendingFile{path, bytes}});
}

QString saveFilesTogether(const QList<PendingFile> &files)
{
    QList<QString> temps;
    auto cleanup = [&temps] {
        for (const QString &t : temps)
            QFile::remove(t);
    };
    for (const PendingFile &pf : files) {
        const QString tmp = pf.path + QStringLiteral(".tmp~");
        QFile::remove(tmp);
        QFile f(tmp);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            cleanup();
            return QStringLiteral("%1: %2").arg(pf.path, f.errorString());
        }
        temps << tmp;
        if (f.write(pf.bytes) != pf.bytes.size() || !f.flush()) {
            QString err = QStringLiteral("%1: %2").arg(pf.path, f.errorString());
            f.close();
            cleanup();
            return err;
        }
        f.close();
    }
    // Every new file is complete: move the old files aside, put the new ones
    // in place, and put the old ones back should any step fail.
    QList<QString> backups(files.size());
    auto rollBack = [&](qsizetype upTo) {
        for (qsizetype k = 0; k < upTo; ++k) {
            const QString &path = files[k].path;
            if (!temps[k].isEmpty())
                continue; // not moved yet
            QFile::remove(path);
            if (!backups[k].isEmpty())
                QFile::rename(backups[k], path);
        }
    };
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString &path = files[i].path;
        if (QFileInfo::exists(path)) {
            backups[i] = path + QStringLiteral(".old~");
            QFile::remove(backups[i]);
            if (!QFile::rename(path, backups[i])) {
                backups[i].clear();
                rollBack(i);
                cleanup();
                return QStringLiteral("%1: cannot be replaced").arg(path);
            }
        }
        if (!QFile::rename(temps[i], path)) {
            if (!backups[i].isEmpty())
                QFile::rename(backups[i], path);
            backups[i].clear();
            rollBack(i);
            cleanup();
            return QStringLiteral("%1: cannot be written").arg(path);
        }
        temps[i].clear();
    }
    for (const QString &b : backups)
        if (!b.isEmpty())
            QFile::remove(b);
    return {};
}
