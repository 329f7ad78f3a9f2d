#pragma once
#include <QKeyEvent>
#include <QRect>
#include <QString>
#include <QWidget>
#include <QPointer>
#include <vector>

namespace platform {

// A key event as the one-character string key handlers take: Return 13, Enter 3, Escape 27,
// Backspace 8, Tab 9, arrows 28 to 31, Delete 127, Home 1, End 4, otherwise the typed text.
QString KeyString(const QKeyEvent& event);

// Modifier keys read at the moment of the call. Command is Control on Linux.
struct Keyboard {
    static bool AsyncShiftKey();
    static bool AsyncControlKey();
    static bool AsyncCommandKey();
    static bool AsyncOptionKey();
};

// Shows the wait cursor for its lifetime; the pointer comes back on every way out.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Keeps controls at fixed distances from the edges of their parent as it resizes,
// as the LockLeft / LockTop / LockRight / LockBottom flags ask.
class Anchors : public QObject {
public:
    enum Lock { Left = 1, Top = 2, Right = 4, Bottom = 8 };
    explicit Anchors(QWidget* parent);
    // Call after the control has its design geometry and the parent its design size;
    // the distances kept are those at the time of the call.
    void add(QWidget* control, int locks);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> control;
        int locks;
        QRect design;
        QSize parentDesign;
    };
    QWidget* owner;
    std::vector<Entry> entries;
};

} // namespace platform
