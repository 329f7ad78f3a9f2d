#include "platform/window.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include <QEvent>
#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
#include <QWidget>

namespace platform {

namespace {

// Hands the events of the given types that reach control to handler; true from handler
// keeps the event from the control.
class EventHandler : public QObject {
public:
    EventHandler(QWidget* control, std::initializer_list<QEvent::Type> types, std::function<bool(QEvent&)> handler)
        : QObject(control), types(types), handler(std::move(handler))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!types.contains(event->type()))
            return false;
        bool handled = true;
        guarded([&] { handled = handler(*event); })();
        return handled;
    }

private:
    QList<QEvent::Type> types;
    std::function<bool(QEvent&)> handler;
};

} // namespace

void OnKeyDown(QWidget* control, std::function<bool(const QString& key)> handler, ControlKeys controlKeys)
{
    OnKeyDown(
        control, [handler = std::move(handler)](const QKeyEvent& key) { return handler(KeyString(key)); },
        controlKeys);
}

void OnKeyDown(QWidget* control, std::function<bool(const QKeyEvent& key)> handler, ControlKeys controlKeys)
{
    new EventHandler(control, {QEvent::KeyPress}, [handler = std::move(handler), controlKeys](QEvent& event) {
        const auto& key = static_cast<const QKeyEvent&>(event);
        if (controlKeys == ControlKeys::StayWithControl && (key.modifiers() & Qt::ControlModifier))
            return false;
        return handler(key);
    });
}

void OnKeyUp(QWidget* control, std::function<void(const QString& key)> handler)
{
    new EventHandler(control, {QEvent::KeyRelease}, [handler = std::move(handler)](QEvent& event) {
        const auto& key = static_cast<const QKeyEvent&>(event);
        if (!key.isAutoRepeat())
            handler(KeyString(key));
        return false;
    });
}

void OnMouseDown(QWidget* control, std::function<bool(QMouseEvent& mouse)> handler)
{
    new EventHandler(control, {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick},
                     [handler = std::move(handler)](QEvent& event) { return handler(static_cast<QMouseEvent&>(event)); });
}

void OnMouseUp(QWidget* control, std::function<bool(QMouseEvent& mouse)> handler)
{
    new EventHandler(control, {QEvent::MouseButtonRelease},
                     [handler = std::move(handler)](QEvent& event) { return handler(static_cast<QMouseEvent&>(event)); });
}

void OnGotFocus(QWidget* control, std::function<void()> handler)
{
    new EventHandler(control, {QEvent::FocusIn}, [handler = std::move(handler)](QEvent&) {
        handler();
        return false;
    });
}

void OnLostFocus(QWidget* control, std::function<void()> handler)
{
    new EventHandler(control, {QEvent::FocusOut}, [handler = std::move(handler)](QEvent&) {
        handler();
        return false;
    });
}

} // namespace platform
