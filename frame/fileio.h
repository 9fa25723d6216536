#pragma once
// Whole-file reading and safe saving. Every writer of a data file builds the
// file's bytes first and hands them here: the old file is replaced only when
// every byte of the new one was written, and a failure comes back as a message.
// The messages are technical ("<path>: cannot be opened"); a reader whose
// failure the user sees words its own message in the shell's texts.

#include "frame/result.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Reads a whole file; refuses one that cannot be opened or is larger than maxBytes.
Result<QByteArray> readWholeFile(const QString &path, qint64 maxBytes = 64 * 1024 * 1024);
// Reads at most n bytes from the start of a file (fewer when it is shorter);
// refuses one that cannot be opened.
Result<QByteArray> readFileHead(const QString &path, qint64 n);

// Writes a file through a temporary file that is synced to the disk and then
// renamed over the old one (the folder is synced after the rename): at every
// moment, also after a crash, the path holds the old file or the new one.
// A failure names the file and the reason. The tests set ORVIX_NO_DISK_SYNC
// to skip the syncs (nothing else changes).
Status saveFileAtomically(const QString &path, const QByteArray &bytes);

// Several files that belong together: all are written to temporary files
// first (each synced to the disk), and only when every one succeeded are they
// renamed into place; should a rename fail, the old files are put back.
struct PendingFile {
    QString path;
    QByteArray bytes;
};
Status saveFilesTogether(const QList<PendingFile> &files);
