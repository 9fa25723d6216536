/*
 * Implements the protocol window's file actions with Qt file classes. Every action that builds a
 * path checks the code with isSafeTaskCode before any path is built. If the check fails, it
 * returns an empty list, false or UnsafeCode, and it touches no file. All paths are made by
 * programPath under "Data/" or "Solving/". The list filter reads only the first four bytes of each
 * task file. Handing a task over copies the input first and changes the record only after that
 * copy succeeds.
 */
#include "solving/protocolactions.h"

#include "frame/binio.h"
#include "frame/fileio.h"
#include "frame/oledate.h"
#include "frame/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

QStringList taskFilePaths(const QString &programDir, const QString &code)
{
    if (!isSafeTaskCode(code))
        return {};
    const QString stem = QStringLiteral("ye_") + code;
    return {
        programPath(programDir, QStringLiteral("Data/") + stem + QStringLiteral(".dat")),
        programPath(programDir, QStringLiteral("Data/") + stem + QStringLiteral("_in.dat")),
        programPath(programDir, QStringLiteral("Data/") + stem + QStringLiteral("_out.dat")),
        programPath(programDir, QStringLiteral("Data/") + stem + QStringLiteral("_stat.dat")),
        programPath(programDir, QStringLiteral("Solving/") + stem + QStringLiteral("_in.dat")),
        programPath(programDir, QStringLiteral("Solving/") + stem + QStringLiteral("_out.dat")),
    };
}

QList<int> buildProtocolListMap(const QList<TaskProtocolRecord> &protocol, qint32 localizationMode,
                                const QString &programDir)
{
    QList<int> map;
    for (int i = 0; i < protocol.size(); ++i) {
        if (localizationMode == 12) {
            map << i;
            continue;
        }
        const QString code = protocol[i].Code;
        if (!isSafeTaskCode(code)) {
            map << i;
            continue;
        }
        const auto head = readFileHead(
            programPath(programDir, QStringLiteral("Data/ye_") + code + QStringLiteral(".dat")), 4);
        if (!head || head->size() < 4) {
            map << i;
            continue;
        }
        // The mode is compared with the int32 that ByteReader reads from the first four bytes. For
        // example, in mode 3 a file starting with 3 is listed, and one starting with 5 is left
        // out.
        ByteReader r(*head);
        if (r.int32() == localizationMode)
            map << i;
    }
    return map;
}

QString protocolItemText(const TaskProtocolRecord &record)
{
    return QStringLiteral("[") + record.Code + QStringLiteral("] ") + record.Name;
}

bool taskDeletable(const QString &code)
{
    // The test matches anywhere in the code, so "XDEMR1" cannot be deleted either.
    return !code.contains(QStringLiteral("DEMR")) && !code.contains(QStringLiteral("DEME"));
}

ProtocolButtons protocolButtonsFor(const TaskProtocolRecord &record, const QString &programDir)
{
    ProtocolButtons b;
    // Delete is decided from the code alone, before the safety check. A record with an unsafe code
    // can therefore still offer Delete.
    b.deleteTask = taskDeletable(record.Code);
    if (!isSafeTaskCode(record.Code))
        return b;
    switch (record.Status) {
    case TaskEntered:
        b.handOver = true;
        break;
    case TaskHandedToSolver:
        // Loading results is offered only when the result in "Solving" exists as a regular file.
        b.loadResults = QFileInfo(programPath(programDir, QStringLiteral("Solving/ye_") + record.Code
                                                              + QStringLiteral("_out.dat")))
                            .isFile();
        break;
    default:
        break;
    }
    return b;
}

bool deleteTaskFiles(const QString &programDir, const QString &code)
{
    const QStringList paths = taskFilePaths(programDir, code);
    if (paths.isEmpty())
        return false;
    // Missing files and directories are skipped. The outcome of each remove is ignored, so the
    // function returns true even if a file stays.
    for (const QString &p : paths)
        if (QFileInfo(p).isFile())
            QFile::remove(p);
    return true;
}

int itemAfterDelete(int deletedItem, int itemCountAfter)
{
    if (itemCountAfter <= 0)
        return -1;
    // For example, deleting item 2 leaves 2 items, so item 1 is chosen. Deleting item 0 leaves 3
    // items, so item 0 is chosen.
    return deletedItem < itemCountAfter ? deletedItem : itemCountAfter - 1;
}

HandOverResult handTaskOver(const QString &programDir, TaskProtocolRecord &record, const QDateTime &now)
{
    if (!isSafeTaskCode(record.Code))
        return HandOverResult::UnsafeCode;
    const QString name = QStringLiteral("ye_") + record.Code + QStringLiteral("_in.dat");
    const auto bytes = readWholeFile(programPath(programDir, QStringLiteral("Data/") + name));
    if (!bytes)
        return HandOverResult::NoInput;
    if (!saveFileAtomically(programPath(programDir, QStringLiteral("Solving/") + name), *bytes))
        return HandOverResult::CopyFailed;
    // These fields change only after the copy succeeds.
    record.Status = TaskHandedToSolver;
    record.SentTime = toOleDate(now);
    return HandOverResult::Done;
}

QString protocolDateTimeText(double oleDate)
{
    const QDateTime dt = fromOleDate(oleDate);
    if (!dt.isValid())
        return {};
    const QLocale loc = QLocale::system();
    QString s = loc.toString(dt.date(), QLocale::ShortFormat);
    if (dt.time() != QTime(0, 0)) {
        // The long time format without its time zone: protocol times are local.
        QString format = loc.timeFormat(QLocale::LongFormat);
        // This removes every run of "t" together with the blanks before it. For example, "HH:mm:ss
        // t" becomes "HH:mm:ss".
        format.remove(QRegularExpression(QStringLiteral("\\s*t+")));
        s += QLatin1Char(' ') + loc.toString(dt.time(), format.trimmed());
    }
    return s;
}
