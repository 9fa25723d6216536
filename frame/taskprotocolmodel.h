#pragma once
// The task protocol in memory (TaskProtocol): the list of every task's
// record in file order, saved to System/protocol.ptl. Every window that
// changes a record does so here, and every window that lists the tasks
// follows the change signal. It also knows which tasks are open for
// correction in a task wizard: the protocol window refuses to delete or hand
// over such a task, so a correction never writes the files of a deleted or
// solved task.

#include "frame/protocolfile.h"
#include "frame/result.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

struct ProgramContext;

class TaskProtocolModel : public QObject {
    Q_OBJECT
public:
    // Saves into the program folder of context, with its shell's messages.
    explicit TaskProtocolModel(const ProgramContext &context, QObject *parent = nullptr);

    const QList<TaskProtocolRecord> &records() const { return m_records; }
    // The index of the first record with the code; -1 when there is none.
    int indexOf(const QString &code) const;

    // Each change below emits changed(); an index out of range changes nothing.
    void replace(QList<TaskProtocolRecord> records);
    void append(const TaskProtocolRecord &record);
    void update(int index, const TaskProtocolRecord &record);
    void removeAt(int index);

    // Writes the whole list to System/protocol.ptl (saveTaskProtocolFile).
    Status save() const;

    // A task wizard opens and closes the correction of a task; the same task
    // may be under correction in several wizards at once.
    void beginCorrection(const QString &taskCode);
    void endCorrection(const QString &taskCode);
    bool underCorrection(const QString &taskCode) const;
    // Forgets every record and every correction.
    void clear();

signals:
    void changed();

private:
    const ProgramContext &m_context;
    QList<TaskProtocolRecord> m_records;
    QHash<QString, int> m_corrections; // task code -> wizards correcting it
};
