#pragma once
// The export of an income-source database to workbooks: the database
// workbook (passport, records and, for TaskType 3, 4 and 7, the sub-lists)
// and, for TaskType 4, one workbook per supplement file. The layouts are the
// ones the workbook import reads back (dbsi/dbsiimport.h). Labels use the
// words of the mode stored in the database, not the mode in force.

#include "dbsi/dbsifile.h"
#include "frame/result.h"
#include "frame/shelltexts.h"
#include "kit/workbook.h"

#include <QChar>
#include <QString>
#include <QStringList>

// The workbooks in memory (nothing touches the disk).
Workbook buildDbsiWorkbook(const DbsiDatabase &db, const ShellTables &shell, QChar separator);
// db must hold the point counts of sup in its RevenueVariant slots (as
// ReadDbsiSupplementFile leaves them).
Workbook buildDbsiSupplementWorkbook(const DbsiDatabase &db, const DbsiSupplement &sup, const ShellTables &shell,
                                     QChar separator);

struct DbsiExport {
    QStringList paths; // the workbooks written, in order (also those written before a failure)
    Status status;     // a failure holds what the user is shown
};

// The database picker's export, without a spreadsheet program: reads
// fileStem + ".dat", writes "Export/[<cipher>] <name>.xlsx" under programDir
// and, for TaskType 4, one "Export/[<supplement cipher>] <name>.xlsx" for
// every file "Dbsi/<chosenCipher>_??#_<languageSuffix>.dat", in name order.
// Existing files are never overwritten. A database that cannot be read gives
// its read message; a failure while writing gives shell text 643 + "..."
// and stops the export (workbooks already written stay).
DbsiExport ExportDbsiToWorkbook(const QString &programDir, const QString &languageSuffix, const QString &fileStem,
                                const QString &chosenCipher, const ShellTables &shell, QChar separator);
