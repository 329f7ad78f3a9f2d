#include "platform/window.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace platform {

namespace {

class KeyFilter : public QObject {
public:
    KeyFilter(QWidget* control, std::function<bool(const QString&)> handler)
        : QObject(control), handler(std::move(handler))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & Qt::ControlModifier)
            return false;
        bool handled = true;
        guarded([&] { handled = handler(KeyString(*key)); })();
        return handled;
    }

private:
    std::function<bool(const QString&)> handler;
};

} // namespace

void OnKeyDown(QWidget* control, std::function<bool(const QString& key)> handler)
{
    new KeyFilter(control, std::move(handler));
}

} // namespace platform
