#pragma once
// The supplement of a task type 4 task as the task wizard takes it on the
// database page: the file is read against the record layout of the chosen
// database (one point count per revenue variant of every record), so a
// supplement written for another layout of its database, or one that names
// another database, is refused with a message and never read out of range.

#include "dbsi/dbsifile.h"
#include "frame/result.h"
#include "frame/shelltexts.h"

#include <QString>

// Reads fileStem + ".dat" as a supplement of db (already read). On success
// the point counts go into db's RevenueVariant slots and the supplement is
// returned; on a refusal db is unchanged and the message names the file.
Result<DbsiSupplement> readTaskSupplement(const QString &fileStem, DbsiDatabase &db, const ShellTables &shell);

// The same on an image already in memory (fileName for the message).
Result<DbsiSupplement> parseTaskSupplement(const QByteArray &bytes, const QString &fileName, DbsiDatabase &db,
                                           const ShellTables &shell);
