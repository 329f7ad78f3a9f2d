/*
 * Places controls by window coordinates and applies the Helvetica fonts and group box style the
 * print windows share.
 */
#include "printing/printform.h"
#include "platform/designfont.h"
#include "platform/ui.h"
#include <QPushButton>

namespace printing {

void PlaceControl(QWidget* control, QWidget* window, int left, int top, int width, int height, int size)
{
    platform::PlaceInWindow(control, window, left, top, width, height);
    if (size > 0)
        control->setFont(platform::DesignFont(QStringLiteral("Helvetica"), size));
}

void UseFormLook(QWidget* window)
{
    window->setFont(platform::DesignFont(QStringLiteral("Helvetica"), 12));
    // The top margin leaves 6 pixels above the frame, and the margin origin puts the title there
    // instead of inside the box, where it would shift nothing but could cover controls.
    window->setStyleSheet(
        QStringLiteral("QGroupBox { border: 1px solid #a0a0a0; border-radius: 3px; margin-top: 6px; }"
                       "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"));
}

QPushButton* Bevel(QWidget* parent, QWidget* window, const QString& caption, int left, int top, int width, int height,
                   int size)
{
    auto* b = platform::BevelInWindow(parent, window, caption, left, top, width, height);
    // A size of 0 leaves the font the button was made with.
    if (size > 0)
        b->setFont(platform::Helvetica(size));
    return b;
}

} // namespace printing
