#pragma once
// The task protocol: the registry of every task, System/protocol.ptl.
//   0  24  magic slot (23 chars): length 6, "ZOD_YE", zeros
//  24   4  version, int32 1
//  28   4  count
//  32  144 x count records
// Bytes after the last record are never read.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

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

QByteArray taskProtocolHeaderImage();
// The whole file image of a list.
QByteArray encodeTaskProtocol(const QList<TaskProtocolRecord> &records);

enum class ProtocolParse { Ok, HeaderMismatch, BadCount, BadValue };
struct ProtocolParseResult {
    ProtocolParse status = ProtocolParse::Ok;
    QList<TaskProtocolRecord> records;
    // BadValue: the field ("Status", "Code", "CreatedTime", ...) and its record (from 1).
    QString field;
    qint32 record = 0;
};
// Checks the first 7 bytes and the version; refuses a count that the file
// cannot hold and a record the program never writes (a Code that is not six
// Latin letters and digits, a Status other than 0..2, a time that is not a
// finite number).
ProtocolParseResult decodeTaskProtocol(const QByteArray &file);

// A task code that may name files: six Latin letters and digits.
bool isSafeTaskCode(const QString &code);
