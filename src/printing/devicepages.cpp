/*
 * Opens a painter on the device, sizes the drawing surface to the full paper in points, and hands
 * that surface out page by page.
 */
#include "printing/devicepages.h"
#include "platform/exceptions.h"
#include "platform/graphics.h"
#include <QPagedPaintDevice>

namespace printing {

DevicePages::DevicePages(QPagedPaintDevice& device) : device(device)
{
    if (!painter.begin(&device))
        return;
    const QSizeF paper = device.pageLayout().fullRect(QPageLayout::Point).size();
    graphics = std::make_unique<platform::QPainterGraphics>(painter, qRound(paper.width()), qRound(paper.height()),
                                                            &device);
}

DevicePages::~DevicePages()
{
    // The graphics object draws through the painter, so it goes before the painter ends the job.
    graphics.reset();
    if (painter.isActive())
        painter.end();
}

platform::Graphics& DevicePages::FirstPage()
{
    // Empty when the painter could not begin; call this before NextPage(), which does not test it.
    if (!graphics)
        throw platform::NilObjectException();
    return *graphics;
}

platform::Graphics& DevicePages::NextPage()
{
    graphics->NextPage();
    return *graphics;
}

} // namespace printing
