#pragma once
// Small, hand-checkable tasks of every task type with the database each one
// draws on, as the task wizard holds them just before the save. Tests of the
// task files, the solver, the views and the statistics start from these.
//
//   type 1  sale of sources, 3 records, 2 selected, 2 variants
//   type 2  sale after a term with random revenue (normal), risk limits
//   type 3  piece sale: purchase steps and sale variants, payback of the
//           invested sum (coefficient 0.8 .. 0.6, period 12)
//   type 4  lot sale with a supplement of sale-time tables ("01")
//   type 5  exploitation with random income (risk limits)
//   type 6  stationary exploitation
//   type 7  exploitation with growing income, payback period 5, table
//           (0, 0) (10, 1)
// Every task has code "FIXT0<type>" and name "Fixture task <type>", tact 100,
// scale factor 1 (type 4: 0.5), rounding to nearest, localization mode 12.

#include "dbsi/dbsifile.h"
#include "frame/protocolfile.h"
#include "task/taskfile.h"

#include <QList>
#include <QString>

class TaskProtocolModel;
class TestFolder;

struct TaskFixture {
    TaskFile Task;                 // the wizard's task; TaskType already set
    qint32 WorkingTaskType = 0;
    QString WorkingSupplementCode; // "01" for type 4
    DbsiDatabase Database;
    DbsiSupplement Supplement;     // type 4 only
    bool HasSupplement = false;
    const DbsiSupplement *supplement() const { return HasSupplement ? &Supplement : nullptr; }
};

TaskFixture makeTaskFixture(int taskType);

// Writes the fixture's database (and supplement) into the folder's Dbsi with
// the language suffix, and saves the task (task file, solver input, protocol
// record appended to *protocol and saved). Returns the save's message on
// failure (the protocol's, when only the protocol was not saved), else an
// empty text.
QString saveTaskFixture(const TestFolder &folder, TaskFixture &fixture, QList<TaskProtocolRecord> &protocol,
                        const QString &languageSuffix = QStringLiteral("eng"));
// The same with the record put into the protocol model (as the task wizard does).
QString saveTaskFixture(const TestFolder &folder, TaskFixture &fixture, TaskProtocolModel &protocol,
                        const QString &languageSuffix = QStringLiteral("eng"));
