/*
 * Keeps a single database-list rebuild callback in a function-local static; refreshDatabaseList
 * runs it when one is set and otherwise returns an empty list.
 */
#include "frame/ui/menuhooks.h"

static std::function<QStringList()> &databaseListRefresh()
{
    static std::function<QStringList()> refresh;
    return refresh;
}

void setDatabaseListRefresh(std::function<QStringList()> refresh) { databaseListRefresh() = std::move(refresh); }

QStringList refreshDatabaseList()
{
    return databaseListRefresh() ? databaseListRefresh()() : QStringList();
}
