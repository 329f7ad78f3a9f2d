#pragma once
#include <QGroupBox>

namespace platform {

// A group box that draws its frame once for each size and copies it at each paint. The style
// stretches a small picture over the whole box on every paint, and Qt hands such fills of more
// than about a hundred rows to worker threads: on a busy machine a window that opens waits for
// them.
class GroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace platform
