// Loaded into a program through LD_PRELOAD by the start-up benchmark. When the program's first
// window is exposed and painted, it writes the monotonic clock in nanoseconds to the file
// named by QOR_FIRST_WINDOW, and the window's title on the next line, and ends the process at once. The same module watches the anchor
// and the program, so both are timed alike and neither needs to know.
#include <QCoreApplication>
#include <QEvent>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

class FirstWindow : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Expose)
            return false;
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window || !window->isExposed())
            return false;
        // Delivered here, so the clock is read once the window has painted.
        static_cast<QObject*>(window)->event(event);
        timespec now {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (FILE* out = std::fopen(std::getenv("QOR_FIRST_WINDOW"), "w")) {
            std::fprintf(out, "%lld\n%s\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                         window->title().toUtf8().constData());
            std::fclose(out);
        }
        _exit(0);
    }
};

void Install()
{
    if (std::getenv("QOR_FIRST_WINDOW"))
        QCoreApplication::instance()->installEventFilter(new FirstWindow);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
