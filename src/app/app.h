#pragma once
#include <exception>

namespace app {

// Starts the program: the application object, the last-chance error handler, the start window.
int Run(int argc, char** argv);

// The application's last catch for errors escaping an event handler.
void UnhandledException(const std::exception& e);

} // namespace app
