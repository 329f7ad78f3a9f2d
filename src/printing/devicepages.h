#pragma once
// Pages drawn straight onto a printer or a PDF writer laid out on the whole paper (origin at
// the paper's corner); the job ends with the object.
#include "printing/reportlayout.h"
#include <QPainter>
#include <memory>

class QPagedPaintDevice;

namespace platform {
class QPainterGraphics;
}

namespace printing {

class DevicePages : public PageSource {
public:
    explicit DevicePages(QPagedPaintDevice& device);
    ~DevicePages() override;
    // False when the device could not be opened (no printer, a file that cannot be written).
    bool IsOpen() const { return painter.isActive(); }
    platform::Graphics& FirstPage() override;
    platform::Graphics& NextPage() override;

private:
    QPagedPaintDevice& device;
    QPainter painter;
    std::unique_ptr<platform::QPainterGraphics> graphics;
};

} // namespace printing
