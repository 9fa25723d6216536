#include "frame/ui/menuhooks.h"

static std::function<void()> &dbsiHandler()
{
    static std::function<void()> h;
    return h;
}

void setDbsiMenuOpeningHandler(std::function<void()> handler) { dbsiHandler() = std::move(handler); }

void runDbsiMenuOpeningHandler()
{
    if (dbsiHandler())
        dbsiHandler()();
}
