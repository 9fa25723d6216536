#include "frame/fileio.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

Failure cannotOpen(const QString &path)
{
    return fail(QStringLiteral("%1: cannot be opened").arg(path));
}

} // namespace

Result<QByteArray> readWholeFile(const QString &path, qint64 maxBytes)
{
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return cannotOpen(path);
    if (f.size() > maxBytes)
        return fail(QStringLiteral("%1: longer than %2 bytes").arg(path).arg(maxBytes));
    return f.readAll();
}

Result<QByteArray> readFileHead(const QString &path, qint64 n)
{
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return cannotOpen(path);
    return f.read(n);
}

Status saveFileAtomically(const QString &path, const QByteArray &bytes)
{
    return saveFilesTogether({PendingFile{path, bytes}});
}

namespace {

QString posixError(const QString &path, int err)
{
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(err)));
}

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

// The test suites write thousands of throw-away files and set this variable,
// as eatmydata would, so that they do not wait for the disk.
bool diskSyncSkipped()
{
    return qEnvironmentVariableIsSet("ORVIX_NO_DISK_SYNC");
}

// Pushes what was written to a file down to the disk, so that a crash after
// the rename cannot leave an empty or partial file under the old name.
bool syncFile(QFile &f)
{
    if (!f.flush())
        return false;
    if (diskSyncSkipped())
        return true;
    int rc;
    do
        rc = ::fsync(f.handle());
    while (rc != 0 && errno == EINTR);
    return rc == 0;
}

// Makes the renames in a folder durable. Best effort: some file systems
// cannot sync a folder, and the files themselves are already on the disk.
void syncFolder(const QString &dir)
{
    if (diskSyncSkipped())
        return;
    const int fd = ::open(nativePath(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Replaces (or creates) `to` by `from` in one step: whoever opens `to`
// finds either the old file or the new one, never none.
bool replaceFile(const QString &from, const QString &to)
{
    return ::rename(nativePath(from).constData(), nativePath(to).constData()) == 0;
}

} // namespace

Status saveFilesTogether(const QList<PendingFile> &files)
{
    QList<QString> temps;
    auto cleanup = [&temps] {
        for (const QString &t : temps)
            if (!t.isEmpty())
                QFile::remove(t);
    };
    for (const PendingFile &pf : files) {
        const QString tmp = pf.path + QStringLiteral(".tmp~");
        QFile::remove(tmp);
        QFile f(tmp);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            cleanup();
            return fail(QStringLiteral("%1: %2").arg(pf.path, f.errorString()));
        }
        temps << tmp;
        if (f.write(pf.bytes) != pf.bytes.size() || !f.flush()) {
            Failure err = fail(QStringLiteral("%1: %2").arg(pf.path, f.errorString()));
            f.close();
            cleanup();
            return err;
        }
        if (!syncFile(f)) {
            const Failure err = fail(posixError(pf.path, errno));
            f.close();
            cleanup();
            return err;
        }
        f.close();
    }
    // Every new file is complete and on the disk. Each old file keeps a second
    // name (a hard link) so that it can be put back should a later file fail;
    // the new file then takes the old one's place in one rename.
    QList<QString> backups(files.size());
    auto rollBack = [&](qsizetype upTo) {
        for (qsizetype k = 0; k < upTo; ++k) {
            const QString &path = files[k].path;
            if (!backups[k].isEmpty())
                replaceFile(backups[k], path);
            else
                QFile::remove(path);
        }
    };
    auto removeBackups = [&backups] {
        for (const QString &b : backups)
            if (!b.isEmpty())
                QFile::remove(b);
    };
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString &path = files[i].path;
        const QFileInfo old(path);
        if (old.isDir() && !old.isSymLink()) {
            // A folder of that name is never moved aside for a file.
            rollBack(i);
            removeBackups();
            cleanup();
            return fail(QStringLiteral("%1: cannot be replaced").arg(path));
        }
        if (old.exists()) {
            const QString backup = path + QStringLiteral(".old~");
            QFile::remove(backup);
            // Where the file system has no hard links, the old file is moved aside instead.
            if (::link(nativePath(path).constData(), nativePath(backup).constData()) != 0
                && !QFile::rename(path, backup)) {
                rollBack(i);
                removeBackups();
                cleanup();
                return fail(QStringLiteral("%1: cannot be replaced").arg(path));
            }
            backups[i] = backup;
        }
        if (!replaceFile(temps[i], path)) {
            rollBack(i + 1);
            removeBackups();
            cleanup();
            return fail(QStringLiteral("%1: cannot be written").arg(path));
        }
        temps[i].clear();
    }
    QStringList folders;
    for (const PendingFile &pf : files) {
        const QString dir = QFileInfo(pf.path).absolutePath();
        if (!folders.contains(dir))
            folders << dir;
    }
    for (const QString &dir : folders)
        syncFolder(dir);
    removeBackups();
    return {};
}
