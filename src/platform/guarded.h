#pragma once
#include <QString>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

// The program's last catch: shows "Error: " + number + ":  " + message for an error
// with a non-zero number, and lets the program go on. Installed by the application.
using UnhandledExceptionHandler = std::function<void(const std::exception&)>;
void SetUnhandledExceptionHandler(UnhandledExceptionHandler handler);
void ReportUnhandled(const std::exception& e);

// Wraps an event handler so no exception crosses Qt's event loop.
template <typename F>
auto guarded(F&& f)
{
    return [f = std::forward<F>(f)](auto&&... args) {
        try {
            f(std::forward<decltype(args)>(args)...);
        } catch (const std::exception& e) {
            ReportUnhandled(e);
        }
    };
}

} // namespace platform
