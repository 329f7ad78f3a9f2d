// Loaded into a program through LD_PRELOAD by the start-up benchmark. When the program's first
// window is exposed and painted (with QOR_USABLE_WHEN_ENABLED set to a button's text: painted
// again once that button is enabled), it writes the monotonic clock in nanoseconds to the file
// named by QOR_FIRST_WINDOW, the window's title on the next line, on the line after that the
// clock at three earlier steps (the libraries loaded, the application object made, the first
// window shown) and the number of libraries loaded, and on the last line the clock at the first
// paint; then it ends the process at once. The same module watches the anchor
// and the program, so both are timed alike and neither needs to know.
#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QVariant>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <link.h>
#include <unistd.h>

namespace {

long long Now()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Run once every library the program links is loaded and linked, before the program's own code.
long long loaded = 0;
int libraries = 0;
const char* stampFile = nullptr;
// Set to a button's text, the program is timed until that button is enabled and the window
// painted after: the window the teacher can use, where the first paint may come before.
const char* usableWhen = nullptr;
__attribute__((constructor)) void Loaded()
{
    loaded = Now();
    dl_iterate_phdr([](dl_phdr_info*, size_t, void*) { return ++libraries, 0; }, nullptr);
    // Only this process is watched: a program it starts neither loads the module nor stamps.
    if (const char* stamp = std::getenv("QOR_FIRST_WINDOW"))
        stampFile = strdup(stamp);
    if (const char* button = std::getenv("QOR_USABLE_WHEN_ENABLED"))
        usableWhen = strdup(button);
    unsetenv("LD_PRELOAD");
    unsetenv("QOR_FIRST_WINDOW");
    unsetenv("QOR_USABLE_WHEN_ENABLED");
}

class FirstWindow : public QObject {
public:
    long long made = Now();
    long long shown = 0;
    long long painted = 0;
    bool enabled = usableWhen == nullptr;
    QString title;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !shown && qobject_cast<QWindow*>(watched))
            shown = Now();
        if (!enabled && event->type() == QEvent::EnabledChange && watched->isWidgetType()
            && watched->property("enabled").toBool()
            && watched->property("text").toString() == QString::fromUtf8(usableWhen))
            enabled = true;
        // The first paint is a window's exposure; those after it, updates of a window or widget.
        if (!painted) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (event->type() != QEvent::Expose || !window || !window->isExposed())
                return false;
            // Delivered here, so the clock is read once the window has painted.
            watched->event(event);
            painted = Now();
            title = window->title();
            if (!enabled)
                return true;
        } else {
            if (event->type() != QEvent::UpdateRequest || !enabled)
                return false;
            watched->event(event);
        }
        const long long now = Now();
        if (FILE* out = std::fopen(stampFile, "w")) {
            std::fprintf(out, "%lld\n%s\n%lld %lld %lld %d\n%lld\n", now, title.toUtf8().constData(), loaded, made,
                         shown ? shown : painted, libraries, painted);
            std::fclose(out);
        }
        _exit(0);
    }
};

void Install()
{
    if (stampFile)
        QCoreApplication::instance()->installEventFilter(new FirstWindow);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
