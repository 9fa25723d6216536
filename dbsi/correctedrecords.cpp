/*
 * Works out where each stored record lands once a corrected database is written, then finds the
 * saved tasks of that database whose chosen records would vanish or change number, and words the
 * question that names them. The result of correctedRecordNumbers is what tasksMovedByCorrection
 * compares against, and renumberingQuestion formats the codes it returns.
 */
#include "dbsi/correctedrecords.h"

QList<int> correctedRecordNumbers(int storedCount, const QList<CorrectedRecordRow> &rows)
{
    // A negative count gives an empty list; every entry starts at 0, so a record that no kept row
    // holds reads as going.
    QList<int> numbers(qMax(storedCount, 0), 0);
    int written = 0;
    for (const CorrectedRecordRow &row : rows) {
        if (row.Deleted)
            continue;
        // Only kept rows advance the number. Stored records 1, 2 (deleted), 3 give [1, 0, 2].
        ++written;
        // New rows (0) and numbers outside 1..storedCount take a place in the order but set no
        // entry.
        if (row.StoredRecord >= 1 && row.StoredRecord <= numbers.size())
            numbers[row.StoredRecord - 1] = written;
    }
    return numbers;
}

QStringList tasksMovedByCorrection(const QList<SavedTaskChoice> &tasks, const QString &cipher,
                                   const QList<int> &correctedNumbers)
{
    QStringList codes;
    for (const SavedTaskChoice &task : tasks) {
        // Tasks of other databases are skipped, and a code already listed is not added a second
        // time.
        if (task.DbsiCipher != cipher || codes.contains(task.Code))
            continue;
        for (int record : task.Records) {
            // A number the stored database never held names nothing today; it is not moved.
            if (record < 1 || record > correctedNumbers.size())
                continue;
            // A removed record maps to 0, which never equals its own number, so it counts as moved
            // too.
            if (correctedNumbers[record - 1] != record) {
                codes << task.Code;
                break;
            }
        }
    }
    return codes;
}

QString renumberingQuestion(const ShellTables &shell, const QStringList &taskCodes)
{
    const bool one = taskCodes.size() == 1;
    return shell.text(one ? kTextRenumberedTask : kTextRenumberedTasks) + QLatin1Char(' ')
           + taskCodes.join(QStringLiteral(", ")) + QStringLiteral(".\n")
           + shell.text(one ? kTextRenumberedTaskQuestion : kTextRenumberedQuestion);
}
