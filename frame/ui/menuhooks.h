#pragma once
// Work that another subsystem hands the main menu: the database menu's opening
// handler rebuilds the list of databases before its items show.

#include <functional>

void setDbsiMenuOpeningHandler(std::function<void()> handler);
// Runs the handler set above; nothing when none is set.
void runDbsiMenuOpeningHandler();
