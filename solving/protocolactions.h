#pragma once
// The file actions of the task protocol window, without the window: which
// records a mode shows, what the action buttons offer for a record, deleting a
// task with its files and handing a task's solver input over to "Solving".
// Every action that names files takes the task code from the protocol and
// acts only when the code is six Latin letters and digits, so a damaged
// protocol cannot point a delete or a copy outside the program folder.

#include "frame/protocolfile.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The six files of a task under the program folder: its task file, solver
// input, result and statistics in "Data", its input and result in "Solving".
// Empty for a code that may not name files.
QStringList taskFilePaths(const QString &programDir, const QString &code);

// The indexes into the protocol of the records listed under a localization
// mode: mode 12 lists every record without opening a task file; modes 1..11
// list a record when the first int32 of its task file holds the mode. A
// record whose task file is missing, too short or whose code may not name a
// file is listed too, so that the user can still delete it.
QList<int> buildProtocolListMap(const QList<TaskProtocolRecord> &protocol, qint32 localizationMode,
                                const QString &programDir);

// The list item of a record: "[" + code + "] " + name.
QString protocolItemText(const TaskProtocolRecord &record);

// Demonstration tasks (code containing "DEMR" or "DEME") cannot be deleted.
bool taskDeletable(const QString &code);

struct ProtocolButtons {
    bool deleteTask = false;
    bool handOver = false;
    bool loadResults = false;
};
// The enabling of the three action buttons for a listed record.
ProtocolButtons protocolButtonsFor(const TaskProtocolRecord &record, const QString &programDir);

// Deletes the six files of a task (failures ignored). Refuses a code that may
// not name files and deletes nothing then; returns false in that case.
bool deleteTaskFiles(const QString &programDir, const QString &code);

// Removes record `index` from the protocol; the list item to choose next is the
// one that takes the deleted item's place, or the one above when it was the
// last (-1 when the list is then empty).
int itemAfterDelete(int deletedItem, int itemCountAfter);

enum class HandOverResult { Done, UnsafeCode, NoInput, CopyFailed };
// Copies "Data/ye_<code>_in.dat" whole to "Solving/ye_<code>_in.dat"; on
// success the record gets status 1 and SentTime = now. A missing input changes
// nothing. A failed copy leaves the record as it was.
HandOverResult handTaskOver(const QString &programDir, TaskProtocolRecord &record, const QDateTime &now);

// A protocol date-time as the user's short date, a blank and the long time;
// the time is left out at exactly midnight.
QString protocolDateTimeText(double oleDate);
