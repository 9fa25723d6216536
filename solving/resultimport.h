#pragma once
// Loading a solved task's results: the result file is copied from "Solving"
// to "Data", where the views and the statistics read it; a one-variant task
// that asks for it lowers the stock of its limited database by the bought
// quantities; the protocol record is marked solved; the task's two files in
// "Solving" are removed.
//
// Two orders exist. The protocol window looks for the result first and loads
// it silently only when it is there. The end of the optimizer's automatic run
// reads the task first and needs the result to be there.
//
// The stock correction, the copy and the status change are one step: the
// copy is made first; the database is rewritten (through a temporary file)
// only after the copy succeeded; the record is marked solved right after the
// database was rewritten. Any failure before that leaves the stock, the
// record and the "Solving" files as they were, so loading again never lowers
// a stock twice. A result whose run did not finish is still loaded but
// corrects no stock.

#include "dbsi/dbsifile.h"
#include "frame/protocolfile.h"
#include "frame/result.h"
#include "frame/shelltexts.h"
#include "solving/resultfile.h"
#include "task/taskfile.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

struct ResultImportContext {
    QString programDir;
    QString languageSuffix;
    QDateTime now;      // SolvedTime
    QString dateText;   // the database's new CreationDate: today in the user's short date format
    const ShellTables *shell = nullptr; // for the database reader's messages
};

// The context for now.
ResultImportContext currentImportContext(const QString &programDir, const QString &languageSuffix,
                                         const ShellTables *shell);

// Lowers, in memory, the stock of the database record of every bought type
// of the single plan: stock - quantity, kept within 0..kDbsiMaxStock. An item with TypeNo 0
// changes nothing. The record is found through the RecordNo of the item's
// selection row (TypeSelectionEx for task types 3 and 4); the layout follows
// the task's type. Every TypeNo and RecordNo is range-checked first: on a
// number outside its list the database is left untouched and the reason
// comes back.
Status CorrectDbsiStock(const TaskFile &task, const QList<PlanItem> &plan, DbsiDatabase &db);

// The database image `original` (the file as read, parsed into db) with the
// stock of every record and the CreationDate taken from db; every other byte,
// pad bytes and bytes behind texts included, stays as it was read.
QByteArray rewrittenDbsiImage(const QByteArray &original, const DbsiDatabase &db);

// Writes the database back to the file it was read from (through a temporary
// file) with today's CreationDate.
Status RewriteDbsiFile(const ResultImportContext &ctx, const QString &path, const QByteArray &original,
                       DbsiDatabase &db);

// The path of a task's database file; empty when the cipher may not name a file.
QString taskDbsiPath(const QString &programDir, const QString &cipher, const QString &languageSuffix);

enum class ImportStatus {
    NoResult,  // no result in "Solving": nothing changed
    Loaded,    // copied, the record (if any) marked solved, "Solving" files removed
    Failed,    // nothing applied; message says why
};

struct ImportOutcome {
    ImportStatus status = ImportStatus::NoResult;
    bool stockCorrected = false; // the database was rewritten
    QString message;             // the reason of a failure
};

// The protocol window's order for the chosen record.
ImportOutcome importResultFromProtocol(const ResultImportContext &ctx, TaskProtocolRecord &record);

// The automatic run's order for the task `code`: the record with that code
// (the whole stored text) is marked solved; when there is none, the files are
// still moved. A missing result is a failure here.
ImportOutcome importResultAfterRun(const ResultImportContext &ctx, QList<TaskProtocolRecord> &protocol,
                                   const QString &code);
