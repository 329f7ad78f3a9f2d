// Loaded into a program through LD_PRELOAD by the start-up benchmark. When the program's first
// window is exposed and painted (with QOR_USABLE_WHEN_ENABLED set to a button's text: painted
// again once that button is enabled) the window is usable. With QOR_CLICK set to a button's
// text, a click on that button is then queued at once, as the teacher's would be, and the clock
// runs on until another window has shown and painted after it. The module then writes the
// monotonic clock in nanoseconds to the file named by QOR_FIRST_WINDOW, the last window's title
// on the next line, on the line after that the clock at three earlier steps (the libraries
// loaded, the application object made, the first window shown) and the number of libraries
// loaded, then the clock at the first paint and at the usable paint; then it ends the process
// at once. The same module watches the anchor and the program, so both are timed alike and
// neither needs to know.
#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QString>
#include <QVariant>
#include <QWidget>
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
// Set to a button's text, that button is clicked once the window is usable.
const char* clickOn = nullptr;
__attribute__((constructor)) void Loaded()
{
    loaded = Now();
    dl_iterate_phdr([](dl_phdr_info*, size_t, void*) { return ++libraries, 0; }, nullptr);
    // Only this process is watched: a program it starts neither loads the module nor stamps.
    if (const char* stamp = std::getenv("QOR_FIRST_WINDOW"))
        stampFile = strdup(stamp);
    if (const char* button = std::getenv("QOR_USABLE_WHEN_ENABLED"))
        usableWhen = strdup(button);
    if (const char* button = std::getenv("QOR_CLICK"))
        clickOn = strdup(button);
    unsetenv("LD_PRELOAD");
    unsetenv("QOR_FIRST_WINDOW");
    unsetenv("QOR_USABLE_WHEN_ENABLED");
    unsetenv("QOR_CLICK");
}

// Queues a click on the button, behind whatever the window's thread has queued already, as
// the window system's would be.
bool QueueClick(const QString& text)
{
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (button && button->text() == text && button->isVisible() && button->isEnabled())
            return QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
    }
    return false;
}

class FirstWindow : public QObject {
public:
    long long made = Now();
    long long shown = 0;
    long long painted = 0;
    long long usable = 0;
    bool enabled = usableWhen == nullptr;
    QWindow* first = nullptr;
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
        if (usable)
            return AfterTheClick(watched, event);
        // The first paint is a window's exposure; those after it, updates of a window or widget.
        if (!painted) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (event->type() != QEvent::Expose || !window || !window->isExposed())
                return false;
            // Delivered here, so the clock is read once the window has painted.
            watched->event(event);
            painted = Now();
            first = window;
            title = window->title();
            if (!enabled)
                return true;
        } else {
            if (event->type() != QEvent::UpdateRequest || !enabled)
                return false;
            watched->event(event);
        }
        usable = Now();
        if (!clickOn)
            Stamp();
        if (!QueueClick(QString::fromUtf8(clickOn))) {
            std::fprintf(stderr, "firstwindow: no button \"%s\" to click\n", clickOn);
            _exit(3);
        }
        return true;
    }

private:
    // Another window exposed and painted after the click ends the clock.
    bool AfterTheClick(QObject* watched, QEvent* event)
    {
        auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() != QEvent::Expose || !window || window == first || !window->isExposed())
            return false;
        watched->event(event);
        title = window->title();
        Stamp();
        return true;
    }

    [[noreturn]] void Stamp()
    {
        const long long now = Now();
        if (FILE* out = std::fopen(stampFile, "w")) {
            std::fprintf(out, "%lld\n%s\n%lld %lld %lld %d\n%lld\n%lld\n", now, title.toUtf8().constData(), loaded, made,
                         shown ? shown : painted, libraries, painted, usable);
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
