#pragma once
// The task protocol: the registry of every task, System/protocol.ptl.
//   0  24  magic slot (23 chars): length 6, "ZOD_YE", zeros
//  24   4  version, int32 1
//  28   4  count
//  32  144 x count records
// Bytes after the last record are never read.

#include "frame/result.h"
#include "frame/shelltexts.h"

#include <QByteArray>
#include <QList>
#include <QString>

enum TaskStatus : qint32 { TaskEntered = 0, TaskHandedToSolver = 1, TaskSolved = 2 };

struct TaskProtocolRecord {
    QString Code;          // slot of 6 characters
    QString Name;          // slot of 100 characters
    qint32 Status = 0;     // TaskStatus
    double CreatedTime = 0;
    double EditedTime = 0;
    double SentTime = 0;
    double SolvedTime = 0;
};

inline constexpr int kProtocolHeaderSize = 28;
inline constexpr int kProtocolRecordSize = 144;
inline const QString kTaskProtocolPath = QStringLiteral("System/protocol.ptl");

// Shell texts of a protocol file that cannot be used.
inline constexpr int kTextProtocolUnusable = 642; // + " !!!"
inline constexpr int kTextProtocolRecord = 1351;  // "record", before its number

QByteArray taskProtocolHeaderImage();
// The whole file image of a list.
QByteArray encodeTaskProtocol(const QList<TaskProtocolRecord> &records);

// Checks the first 7 bytes and the version; refuses a count that the file
// cannot hold and a record the program never writes (a Code that is not six
// Latin letters and digits, a Status other than 0..2, a time that is not a
// finite number). The refusal is the warning the start-up shows: shell text
// 642 and " !!!", for a record out of its range followed by its field and its
// number from 1 (" (Status, record 2)").
Result<QList<TaskProtocolRecord>> decodeTaskProtocol(const QByteArray &file, const ShellTables &shell);

// A task code that may name files: six Latin letters and digits.
bool isSafeTaskCode(const QString &code);
