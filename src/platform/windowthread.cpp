#include "platform/windowthread.h"
#include <QCoreApplication>
#include <QThread>
#include <QtGlobal>

namespace platform {

bool OnWindowThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

bool RequireWindowThread(const char* what)
{
    if (OnWindowThread())
        return true;
    // A fault of the program, never of the teacher's: said where it shows in a log and fails a
    // test, but it neither ends the program nor races the window for the screen.
    qCritical("Quorlane: %s called beside the window's thread", what);
    return false;
}

} // namespace platform
