#pragma once
// Saved tasks keep the numbers of the records they chose. A correction of
// their database that removes a record, or puts a record at another number
// (a record before it deleted, a kind before it with more or fewer rows, a
// lowered count), would leave them naming other sources. The wizard finds
// such tasks before it writes anything and asks.

#include "frame/shelltexts.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// A task of the protocol as a correction sees it: its code, the cipher of the
// database its file names and the records it chose (numbers from 1).
struct SavedTaskChoice {
    QString Code;
    QString DbsiCipher;
    QList<int> Records;
};
// Every task of the program's protocol whose file can be read, any status
// (the program reads them with the task file's reader).
using SavedTaskChoices = std::function<QList<SavedTaskChoice>()>;

// A row of the corrected database in the order it is written: the stored
// record it holds (a number from 1; 0 for a new row) and its delete mark.
struct CorrectedRecordRow {
    int StoredRecord = 0;
    bool Deleted = false;
};

// The number each stored record 1..storedCount gets once the rows are
// written (entry 0 for record 1): 0 for a record that goes (deleted, or held
// by no row).
QList<int> correctedRecordNumbers(int storedCount, const QList<CorrectedRecordRow> &rows);

// The codes of the tasks (in their order, each once) whose file names the
// cipher and one of whose chosen records would go or get another number.
QStringList tasksMovedByCorrection(const QList<SavedTaskChoice> &tasks, const QString &cipher,
                                   const QList<int> &correctedNumbers);

// The question asked before such a correction is saved: shell text 1740, the
// codes, then shell text 1741; when it names one task, in the singular: shell
// text 1742, the code, then shell text 1743.
inline constexpr int kTextRenumberedTasks = 1740;
inline constexpr int kTextRenumberedQuestion = 1741;
inline constexpr int kTextRenumberedTask = 1742;
inline constexpr int kTextRenumberedTaskQuestion = 1743;
QString renumberingQuestion(const ShellTables &shell, const QStringList &taskCodes);
