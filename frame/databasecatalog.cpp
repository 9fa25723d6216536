/*
 * Each change to the entries, replace or append, emits changed so listeners refresh.
 */
#include "frame/databasecatalog.h"

void DatabaseCatalog::replace(QList<DbsiListEntry> entries)
{
    m_entries = std::move(entries);
    emit changed();
}

void DatabaseCatalog::add(const DbsiListEntry &entry)
{
    m_entries.append(entry);
    emit changed();
}
