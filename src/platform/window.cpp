#include "platform/window.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace platform {

namespace {

// Hands one type of event that reaches control to handler; true from handler keeps the
// event from the control.
class EventHandler : public QObject {
public:
    EventHandler(QWidget* control, QEvent::Type type, std::function<bool(QEvent&)> handler)
        : QObject(control), type(type), handler(std::move(handler))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != type)
            return false;
        bool handled = true;
        guarded([&] { handled = handler(*event); })();
        return handled;
    }

private:
    QEvent::Type type;
    std::function<bool(QEvent&)> handler;
};

} // namespace

void OnKeyDown(QWidget* control, std::function<bool(const QString& key)> handler, ControlKeys controlKeys)
{
    new EventHandler(control, QEvent::KeyPress, [handler = std::move(handler), controlKeys](QEvent& event) {
        const auto& key = static_cast<const QKeyEvent&>(event);
        if (controlKeys == ControlKeys::StayWithControl && (key.modifiers() & Qt::ControlModifier))
            return false;
        return handler(KeyString(key));
    });
}

void OnKeyUp(QWidget* control, std::function<void(const QString& key)> handler)
{
    new EventHandler(control, QEvent::KeyRelease, [handler = std::move(handler)](QEvent& event) {
        const auto& key = static_cast<const QKeyEvent&>(event);
        if (!key.isAutoRepeat())
            handler(KeyString(key));
        return false;
    });
}

void OnGotFocus(QWidget* control, std::function<void()> handler)
{
    new EventHandler(control, QEvent::FocusIn, [handler = std::move(handler)](QEvent&) {
        handler();
        return false;
    });
}

void OnLostFocus(QWidget* control, std::function<void()> handler)
{
    new EventHandler(control, QEvent::FocusOut, [handler = std::move(handler)](QEvent&) {
        handler();
        return false;
    });
}

} // namespace platform
