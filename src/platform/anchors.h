#pragma once
#include <QObject>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

namespace platform {

// Keeps controls at fixed distances from the edges of their parent as it resizes,
// as the LockLeft / LockTop / LockRight / LockBottom flags ask.
class Anchors : public QObject {
public:
    enum Lock { Left = 1, Top = 2, Right = 4, Bottom = 8 };
    explicit Anchors(QWidget* parent);
    // Call after the control has its design geometry and the parent its design size;
    // the distances kept are those at the time of the call. A control that code moves or
    // sizes later keeps its distances from that new place.
    void add(QWidget* control, int locks);
    // Puts an anchored control where place, given for the parent's size when the first control
    // was anchored, falls at the parent's size now, and keeps its distances from there: a
    // layout that code switches to stays right however the window was resized before. A
    // control not anchored here just goes to place.
    void place(QWidget* control, const QRect& place);

    // The smallest size of the parent at which, as the controls are anchored now, no two
    // controls lie more on each other than at the design size (two that only touch there
    // must not slide over each other), none that lies inside the parent
    // leaves it, and none that stretches gets smaller than its minimum size hint or half its
    // designed size; controls anchored inside an anchored control (a group box) count too.
    // Never more than the design size.
    QSize MinimumSize() const;
    // Gives window (the parent itself, or the window around it) that minimum, so the teacher
    // cannot shrink it until controls lie on each other. Call once every control is anchored.
    void KeepUsable(QWidget* window) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> control;
        int locks;
        QRect base;        // the control's place when anchored or last placed by code
        QSize parentBase;  // the parent's size at that time
        QRect placed;      // where the anchoring last put it
    };
    // Where e's control goes at the parent's size now.
    static QRect At(const Entry& e, QSize now);
    // The smallest size each control may take, asked once for all the sizes tried.
    using LeastSizes = QHash<const QWidget*, QSize>;
    // Whether the parent at size now keeps its controls apart, whole and inside it.
    bool Fits(QSize now, LeastSizes& least) const;

    QWidget* owner;
    QSize designSize; // the parent's size when the first control was anchored
    QSize lastSize; // the parent's size when the controls were last placed
    std::vector<Entry> entries;
};

} // namespace platform
