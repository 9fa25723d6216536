#pragma once
// Which tasks of the protocol the task picker lists for a command.
//   purpose 1  every task (view a task's input)
//   purpose 2  solved tasks (view a solution)
//   purpose 3  entered, unsolved tasks (correct a task)
//   purpose 4  solved tasks whose statistics file exists as a regular file (view statistics)
// Under localization modes 1..11 a task is listed only when the mode stored in
// its task file's header (the int32 at offset 0) is the current one; mode 12
// lists every task without opening its file.

#include "frame/protocolfile.h"

#include <QList>
#include <QString>

inline constexpr int kTaskHeaderSize = 248;
inline constexpr qint32 kAllModesLocalization = 12;

// ProgramDir/Data/ye_<code>: the stem of a task's files, without ".dat".
QString taskFileStem(const QString &programDir, const QString &code);

// The line a listed task shows: "[" + code + "] " + name.
QString taskPickerLine(const TaskProtocolRecord &record);

// Protocol indexes of the tasks to list, in protocol order. A task whose code
// cannot name a file, or whose task file is missing, unreadable or shorter
// than its header while its mode must be read, is left out and the listing
// goes on. An unknown purpose lists nothing.
QList<int> listPickerTasks(const QList<TaskProtocolRecord> &protocol, qint32 purpose, qint32 localizationMode,
                           const QString &programDir);
