#pragma once
#include <QString>
#include <concepts>
#include <exception>
#include <stdexcept>
#include <type_traits>
#include <functional>
#include <utility>

namespace platform {

// The program's last catch: shows "Error: " + number + ":  " + message for an error
// with a non-zero number, and lets the program go on. Installed by the application.
using UnhandledExceptionHandler = std::function<void(const std::exception&)>;
void SetUnhandledExceptionHandler(UnhandledExceptionHandler handler);
void ReportUnhandled(const std::exception& e);

// Wraps an event handler so no exception crosses Qt's event loop. The wrapper takes
// only the arguments the handler takes, so Qt passes a handler without parameters
// none of a signal's arguments (clicked(bool) to [this] { cmdOK_Action(); }).
template <typename F>
auto guarded(F&& f)
{
    return [f = std::forward<F>(f)](auto&&... args)
        requires std::invocable<const std::decay_t<F>&, decltype(args)...>
    {
        try {
            f(std::forward<decltype(args)>(args)...);
        } catch (const std::exception& e) {
            ReportUnhandled(e);
        } catch (...) {
            ReportUnhandled(std::runtime_error("Unknown exception"));
        }
    };
}

} // namespace platform
