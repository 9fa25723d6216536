/*
 * Keeps the protocol records in memory together with a per-code count of open corrections. Each
 * record change emits changed() once it is made. Correction calls touch no record and emit
 * nothing. Saving hands the whole list to saveTaskProtocolFile with the context's program folder
 * and shell.
 */
#include "frame/taskprotocolmodel.h"

#include "frame/programcontext.h"
#include "frame/taskprotocol.h"

TaskProtocolModel::TaskProtocolModel(const ProgramContext &context, QObject *parent)
    : QObject(parent), m_context(context)
{
}

int TaskProtocolModel::indexOf(const QString &code) const
{
    // This is a linear scan, so with duplicate codes only the first is ever found.
    for (int i = 0; i < m_records.size(); ++i)
        if (m_records[i].Code == code)
            return i;
    return -1;
}

void TaskProtocolModel::replace(QList<TaskProtocolRecord> records)
{
    m_records = std::move(records);
    emit changed();
}

void TaskProtocolModel::append(const TaskProtocolRecord &record)
{
    m_records.append(record);
    emit changed();
}

void TaskProtocolModel::update(int index, const TaskProtocolRecord &record)
{
    if (index < 0 || index >= m_records.size())
        return;
    m_records[index] = record;
    emit changed();
}

void TaskProtocolModel::removeAt(int index)
{
    if (index < 0 || index >= m_records.size())
        return;
    m_records.removeAt(index);
    emit changed();
}

Status TaskProtocolModel::save() const
{
    return saveTaskProtocolFile(m_context.ProgramDir, m_records, m_context.Shell);
}

void TaskProtocolModel::beginCorrection(const QString &taskCode)
{
    ++m_corrections[taskCode];
}

void TaskProtocolModel::endCorrection(const QString &taskCode)
{
    auto it = m_corrections.find(taskCode);
    // Counting lets several wizards hold one code: the entry goes only when the last ends, and an
    // end without a begin is ignored.
    if (it != m_corrections.end() && --*it <= 0)
        m_corrections.erase(it);
}

bool TaskProtocolModel::underCorrection(const QString &taskCode) const
{
    return m_corrections.contains(taskCode);
}

void TaskProtocolModel::clear()
{
    m_corrections.clear();
    replace({});
}
