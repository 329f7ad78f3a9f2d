#include "platform/anchors.h"

#include <QEvent>
#include <QMenuBar>
#include <vector>

namespace platform {

Anchors::Anchors(QWidget* parent)
    : QObject(parent), owner(parent)
{
    owner->installEventFilter(this);
}

void Anchors::add(QWidget* control, int locks)
{
    if (entries.empty())
        designSize = owner->size();
    entries.push_back(Entry{control, locks, control->geometry(), owner->size(), control->geometry()});
    lastSize = owner->size();
}

bool Anchors::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != owner || event->type() != QEvent::Resize)
        return false;
    const QSize now = owner->size();
    for (Entry& e : entries) {
        if (!e.control)
            continue;
        // Placed elsewhere by code since the last resize: that place, at that size, is the base.
        if (e.control->geometry() != e.placed) {
            e.base = e.control->geometry();
            e.parentBase = lastSize;
        }
        e.control->setGeometry(At(e, now));
        e.placed = e.control->geometry();
    }
    lastSize = now;
    return false;
}

QRect Anchors::At(const Entry& e, QSize now)
{
    QRect r = e.base;
    const int grownWidth = now.width() - e.parentBase.width();
    const int grownHeight = now.height() - e.parentBase.height();
    if (e.locks & Right) {
        if (e.locks & Left)
            r.setWidth(qMax(0, e.base.width() + grownWidth));
        else
            r.moveLeft(e.base.left() + grownWidth);
    }
    if (e.locks & Bottom) {
        if (e.locks & Top)
            r.setHeight(qMax(0, e.base.height() + grownHeight));
        else
            r.moveTop(e.base.top() + grownHeight);
    }
    return r;
}

void Anchors::place(QWidget* control, const QRect& place)
{
    for (Entry& e : entries) {
        if (e.control != control)
            continue;
        e.base = place;
        e.parentBase = designSize;
        control->setGeometry(At(e, owner->size()));
        e.placed = control->geometry();
        return;
    }
    control->setGeometry(place);
}

namespace {

struct Placed {
    QWidget* control;
    QRect design;
    QRect now;
    const Anchors* inner; // the anchors of the control's own children, if any
};

// Whether two controls lie more on each other now than they did as designed: controls that
// touch by a point in the design must not slide over each other either.
bool OverlapGrew(const QRect& designA, const QRect& designB, const QRect& nowA, const QRect& nowB)
{
    const QRect now = nowA & nowB;
    if (now.isEmpty())
        return false;
    const QRect design = designA & designB;
    return design.isEmpty() || now.width() > design.width() || now.height() > design.height();
}

const Anchors* InnerAnchors(QWidget* control)
{
    for (QObject* child : control->children())
        if (auto* anchors = dynamic_cast<const Anchors*>(child))
            return anchors;
    return nullptr;
}

} // namespace

bool Anchors::Fits(QSize now, LeastSizes& leastSizes) const
{
    std::vector<Placed> items;
    for (const Entry& e : entries)
        if (e.control && e.control->parentWidget() == owner)
            items.push_back({e.control, At(e, designSize), At(e, now), InnerAnchors(e.control)});
    for (QWidget* child : owner->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // A dialog's menu bar is kept as wide as the dialog by the bar itself.
        if (child->isWindow() || qobject_cast<QMenuBar*>(child))
            continue;
        bool anchored = false;
        for (const Placed& p : items)
            anchored = anchored || p.control == child;
        if (!anchored)
            items.push_back({child, child->geometry(), child->geometry(), nullptr});
    }
    const QRect designArea(QPoint(0, 0), designSize);
    const QRect area(QPoint(0, 0), now);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Placed& a = items[i];
        if (designArea.contains(a.design) && !area.contains(a.now))
            return false;
        if (a.now.size() != a.design.size()) {
            // Half its designed size at least, so a list or a text area keeps showing something.
            auto least = leastSizes.constFind(a.control);
            if (least == leastSizes.cend())
                least = leastSizes.insert(
                    a.control, a.control->minimumSizeHint().expandedTo(a.design.size() / 2).boundedTo(a.design.size()));
            if (a.now.width() < least->width() || a.now.height() < least->height())
                return false;
            if (a.inner && !a.inner->Fits(a.now.size(), leastSizes))
                return false;
        }
        for (std::size_t j = i + 1; j < items.size(); ++j)
            if (OverlapGrew(a.design, items[j].design, a.now, items[j].now))
                return false;
    }
    return true;
}

QSize Anchors::MinimumSize() const
{
    if (entries.empty())
        return designSize;
    // Shrinking only brings controls closer, so the smallest fitting width and height are
    // each found by halving.
    LeastSizes least;
    const auto smallest = [this, &least](int from, auto sized) {
        int fits = from, fails = 0;
        while (fits - fails > 1) {
            const int mid = (fits + fails) / 2;
            (Fits(sized(mid), least) ? fits : fails) = mid;
        }
        return fits;
    };
    const int width = smallest(designSize.width(), [this](int w) { return QSize(w, designSize.height()); });
    const int height = smallest(designSize.height(), [width](int h) { return QSize(width, h); });
    return {width, height};
}

void Anchors::KeepUsable(QWidget* window) const
{
    window->setMinimumSize(MinimumSize() + (window->size() - owner->size()));
}

} // namespace platform
