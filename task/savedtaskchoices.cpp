/*
 * For each protocol entry with a code that passes isSafeTaskCode and a task file that reads,
 * collects the code, the database cipher and the chosen record numbers. Every other entry is
 * skipped without a message.
 */
#include "task/savedtaskchoices.h"

#include "task/taskfile.h"

QList<SavedTaskChoice> savedTaskChoices(const QString &programDir, const QList<TaskProtocolRecord> &protocol)
{
    QList<SavedTaskChoice> out;
    for (const TaskProtocolRecord &record : protocol) {
        if (!isSafeTaskCode(record.Code))
            continue;
        const Result<TaskFile> task = readTaskFile(taskFilePath(programDir, record.Code).chopped(4));
        if (!task)
            continue;
        SavedTaskChoice choice{record.Code, task->Header.DbsiCipher, {}};
        // The task type decides which selection list holds the record numbers.
        if (taskUsesSelectionsEx(task->Header.TaskType))
            for (const TypeSelectionEx &s : task->TypeSelectionsEx)
                choice.Records << s.RecordNo;
        else
            for (const TypeSelection &s : task->TypeSelections)
                choice.Records << s.RecordNo;
        out << choice;
    }
    return out;
}
