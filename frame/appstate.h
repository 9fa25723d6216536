#pragma once
// The frame's own state of the running program: the program context it fills
// during the start-up, the task protocol and the database catalog it owns,
// and whether the start-up finished. One instance lives as long as the
// program (frame/ui/shared.h); the frame hands each window the parts it
// needs (app/windows.cpp): the context read-only, the models to change.

#include "frame/databasecatalog.h"
#include "frame/programcontext.h"
#include "frame/taskprotocolmodel.h"

struct AppState : ProgramContext {
    AppState() = default;
    AppState(const AppState &) = delete;
    AppState &operator=(const AppState &) = delete;

    TaskProtocolModel TaskProtocol{*this};
    DatabaseCatalog DbsiList;
    // True once a shell is loaded and the protocol read: only then may the
    // protocol be saved at exit.
    bool StartupFinished = false;

    // Back to the state before any start-up: an empty context, no records,
    // no corrections, no databases (window tests begin from it).
    void reset();
};
