#pragma once
#include <QFont>
#include <QString>
#include <exception>

namespace app {

// Starts the program: the file types, the last-chance error handler, the start window,
// then the event loop.
int Run(int argc, char** argv);

// The application's last catch for errors escaping an event handler: "Error: " + number +
// ":  " + message for a non-zero error number; nothing for number 0.
void UnhandledException(const std::exception& e);

// The build's short version (three dot-separated integers) and build date
// ("yyyy-MM-dd hh:mm:ss").
QString ShortVersion();
QString BuildDate();

// The maker's web host: the about box, the tutorials page and the dictionary message name it.
QString MakerHost();

// Shows the maker's web page at path ("/vt/qvt.htm") in the desktop's web browser. Where no
// browser can be started the teacher is told so, with the address to open by hand.
void OpenMakersPage(const QString& path);

// Ends the program with exitCode. Works also before the event loop runs (the start-up
// may end the program): Run then returns without entering the loop. A class backup still being
// made ends whole first, its progress up (EndAfterBackups).
void Quit(int exitCode);
// Whether Quit was asked for in this run, and with which code.
bool QuitRequested();
int QuitCode();

} // namespace app
