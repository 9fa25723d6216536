/*
 * Reads and writes the task protocol file image. taskProtocolHeaderImage builds one header image
 * that both directions share. encodeTaskProtocol writes that header, the count and each record's
 * fields in a fixed order. decodeTaskProtocol compares the file against the same header and reads
 * the fields back in that order. A decoded list comes back only whole: the first refused header,
 * count or record ends the read with the shell's warning.
 */
#include "frame/protocolfile.h"

#include "frame/binio.h"
#include "frame/textslot.h"

#include <cmath>

// A 24-byte slot (a length byte and 23 characters) and the int32 version make the 28 bytes of
// kProtocolHeaderSize.
QByteArray taskProtocolHeaderImage()
{
    ByteWriter w;
    writeSlot(w, QStringLiteral("ZOD_YE"), 23);
    w.int32(1);
    return w.data();
}

QByteArray encodeTaskProtocol(const QList<TaskProtocolRecord> &records)
{
    ByteWriter w;
    w.bytes(taskProtocolHeaderImage());
    w.int32(qint32(records.size()));
    for (const TaskProtocolRecord &r : records) {
        writeSlot(w, r.Code, 6);
        writeSlot(w, r.Name, 100);
        w.int32(r.Status);
        w.real(r.CreatedTime);
        w.real(r.EditedTime);
        w.real(r.SentTime);
        w.real(r.SolvedTime);
    }
    return w.data();
}

namespace {

// The file cannot be used; detail names the record at fault, when one is.
Failure unusable(const ShellTables &shell, const QString &detail = QString())
{
    return fail(shell.text(kTextProtocolUnusable) + QStringLiteral(" !!!") + detail);
}

} // namespace

Result<QList<TaskProtocolRecord>> decodeTaskProtocol(const QByteArray &file, const ShellTables &shell)
{
    const QByteArray expected = taskProtocolHeaderImage();
    // Padding with zeros lets a file shorter than the header still reach the checks: its missing
    // version reads as 0 and is refused.
    QByteArray head = file.left(kProtocolHeaderSize);
    head.resize(kProtocolHeaderSize, '\0');
    ByteReader hr(head);
    hr.seek(24);
    // Only the slot's length byte and the six characters it counts are compared, so the bytes
    // after them up to offset 24 are never checked.
    if (head.left(7) != expected.left(7) || hr.int32() != 1)
        return unusable(shell);
    ByteReader r(file);
    r.seek(kProtocolHeaderSize);
    const qint32 count = r.int32();
    // A record takes 144 bytes: 7 and 101 for the two slots, 4 for Status and 32 for four doubles.
    // So a count of 3 needs 432 bytes after offset 32. The product is taken in 64 bits so a huge
    // count cannot wrap, and a file under 32 bytes fails r.ok().
    if (!r.ok() || count < 0 || qint64(count) * kProtocolRecordSize > r.remaining())
        return unusable(shell);
    QList<TaskProtocolRecord> records;
    records.reserve(count);
    for (qint32 i = 0; i < count; ++i) {
        TaskProtocolRecord rec;
        rec.Code = readSlot(r, 6);
        rec.Name = readSlot(r, 100);
        rec.Status = r.int32();
        rec.CreatedTime = r.real();
        rec.EditedTime = r.real();
        rec.SentTime = r.real();
        rec.SolvedTime = r.real();
        // Fields are tried in this order, so a record with both a bad Code and a bad Status is
        // reported as Code. The record number is i + 1, counting from 1.
        const char *bad = !isSafeTaskCode(rec.Code)                   ? "Code"
                          : rec.Status < TaskEntered || rec.Status > TaskSolved ? "Status"
                          : !std::isfinite(rec.CreatedTime)            ? "CreatedTime"
                          : !std::isfinite(rec.EditedTime)             ? "EditedTime"
                          : !std::isfinite(rec.SentTime)               ? "SentTime"
                          : !std::isfinite(rec.SolvedTime)             ? "SolvedTime"
                                                                       : nullptr;
        if (bad)
            return unusable(shell, QStringLiteral(" (") + QLatin1String(bad) + QStringLiteral(", ")
                                       + shell.text(kTextProtocolRecord) + QLatin1Char(' ') + QString::number(i + 1)
                                       + QLatin1Char(')'));
        records << rec;
    }
    return records;
}

bool isSafeTaskCode(const QString &code)
{
    // The test uses ASCII ranges, so accented letters and letters of other scripts are refused.
    if (code.size() != 6)
        return false;
    for (QChar c : code)
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
              || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))))
            return false;
    return true;
}
