#pragma once
// The saved tasks as a database correction sees them (SavedTaskChoices of
// dbsi/correctedrecords.h): read from their task files by the task file's
// reader, for the database wizard, which sits below the task files.

#include "dbsi/correctedrecords.h"
#include "frame/protocolfile.h"

#include <QList>
#include <QString>

// Every task of the protocol whose file "Data/ye_<code>.dat" reads, any
// status, in protocol order: its code, the cipher of its database and the
// records it chose (TypeSelectionsEx of types 3 and 4, else TypeSelections).
// A task whose file is missing or refused is left out.
QList<SavedTaskChoice> savedTaskChoices(const QString &programDir, const QList<TaskProtocolRecord> &protocol);
