#pragma once
// Counts the times the watched controls take the keyboard focus while it lives (window tests
// only): a control that takes no focus when clicked takes it not even for the click.
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <initializer_list>

namespace qortest {

class FocusIns : public QObject {
public:
    explicit FocusIns(std::initializer_list<QWidget*> watched)
    {
        for (QWidget* w : watched)
            w->installEventFilter(this);
    }
    int taken = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A window that is not active gets no focus events, but its focus moves all the same:
        // a press that took the focus shows at the release, before the click is handled.
        auto* w = static_cast<QWidget*>(o);
        if (e->type() == QEvent::FocusIn
            || (e->type() == QEvent::MouseButtonRelease && w->window()->focusWidget() == w))
            ++taken;
        return false;
    }
};

} // namespace qortest
