#pragma once
// Work that another subsystem hands the main menu: rebuilding the list of
// databases, as the database menu drops down and before each database
// command's window opens. The rebuild returns one warning per file it skipped.

#include <QStringList>
#include <functional>

void setDatabaseListRefresh(std::function<QStringList()> refresh);
// Runs the rebuild set above; nothing, and no warning, when none is set.
QStringList refreshDatabaseList();
