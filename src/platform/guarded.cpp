#include "platform/guarded.h"

#include <cstdio>

namespace platform {

namespace {

UnhandledExceptionHandler& Handler()
{
    static UnhandledExceptionHandler handler;
    return handler;
}

void WriteToStderr(const char* what)
{
    std::fprintf(stderr, "Unhandled exception: %s\n", what);
}

} // namespace

void SetUnhandledExceptionHandler(UnhandledExceptionHandler handler)
{
    Handler() = std::move(handler);
}

void ReportUnhandled(const std::exception& e)
{
    const UnhandledExceptionHandler& handler = Handler();
    if (!handler) {
        WriteToStderr(e.what());
        return;
    }
    // This is the last catch: a handler that fails itself must not take the program down.
    try {
        handler(e);
    } catch (const std::exception& inner) {
        WriteToStderr(e.what());
        WriteToStderr(inner.what());
    } catch (...) {
        WriteToStderr(e.what());
    }
}

} // namespace platform
