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
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString &path = files[i].path;
        // The temporary file replaces the old one in one step, so a failure
        // leaves the old file as it was.
        std::error_code ec;
        std::filesystem::rename(std::filesystem::path(temps[i].toStdU16String()),
                                std::filesystem::path(path.toStdU16String()), ec);
        if (ec) {
            cleanup();
            return QStringLiteral("%1: cannot be replaced (%2)").arg(path, QString::fromLocal8Bit(ec.message()));
        }
        temps[i].clear();
    }
    return {};
}
