#include "platform/groupbox.h"
#include <QPaintEvent>
#include <QPixmapCache>
#include <QStyleOption>
#include <QStylePainter>

namespace platform {

namespace {

// The style's frame for option, drawn once for each size and look, then taken from the cache.
QPixmap Frame(const QGroupBox* box, const QStyleOptionFrame& option)
{
    const qreal ratio = box->devicePixelRatioF();
    const QString key = QStringLiteral("qor-groupbox-%1-%2x%3-%4-%5-%6-%7-%8")
                            .arg(quintptr(box->style()))
                            .arg(option.rect.width())
                            .arg(option.rect.height())
                            .arg(ratio)
                            .arg(int(option.state))
                            .arg(option.palette.cacheKey())
                            .arg(option.fontMetrics.height())
                            .arg(box->title().isEmpty());
    QPixmap frame;
    if (QPixmapCache::find(key, &frame))
        return frame;
    frame = QPixmap(option.rect.size() * ratio);
    frame.setDevicePixelRatio(ratio);
    frame.fill(Qt::transparent);
    QStyleOptionFrame at = option;
    at.rect.moveTo(0, 0);
    QPainter p(&frame);
    box->style()->drawPrimitive(QStyle::PE_FrameGroupBox, &at, &p, box);
    p.end();
    QPixmapCache::insert(key, frame);
    return frame;
}

} // namespace

void GroupBox::paintEvent(QPaintEvent* event)
{
    QStylePainter p(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    if (option.subControls & QStyle::SC_GroupBoxFrame) {
        // The frame as the style draws it for a group box.
        QStyleOptionFrame frame;
        frame.QStyleOption::operator=(option);
        frame.features = option.features;
        frame.lineWidth = option.lineWidth;
        frame.midLineWidth = option.midLineWidth;
        frame.rect = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
        const QPixmap picture = Frame(this, frame);
        // Only the parts to paint, each clipped to a plain rectangle of at most 64 rows: Qt
        // copies pictures clipped to an area with holes (a list inside) pixel by pixel, and hands
        // taller copies to its worker threads.
        const qreal ratio = picture.devicePixelRatio();
        for (const QRect& r : event->region() & frame.rect) {
            for (int top = r.top(); top <= r.bottom(); top += 64) {
                const QRect band(r.left(), top, r.width(), std::min(64, r.bottom() + 1 - top));
                const QRectF from = QRectF(band.translated(-frame.rect.topLeft()));
                p.setClipRect(band);
                p.drawPixmap(band.topLeft(), picture, QRectF(from.topLeft() * ratio, from.size() * ratio));
            }
        }
        p.setClipping(false);
        option.subControls &= ~QStyle::SC_GroupBoxFrame;
    }
    p.drawComplexControl(QStyle::CC_GroupBox, option);
}

} // namespace platform
