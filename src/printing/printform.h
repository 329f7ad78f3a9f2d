#pragma once
// Form helpers of the print windows. Their designs give every control in window coordinates,
// also inside group boxes and panels, with a Helvetica size.
#include <QString>

class QPushButton;
class QWidget;

namespace printing {

// Places control by window coordinates (its parent must already stand where the design puts
// it) and gives it Helvetica at size points; size 0 keeps the font it has.
void PlaceControl(QWidget* control, QWidget* window, int left, int top, int width, int height, int size);

template <typename W>
W* Place(W* control, QWidget* window, int left, int top, int width, int height, int size = 12)
{
    PlaceControl(control, window, left, top, width, height, size);
    return control;
}

// The print windows' look: Helvetica 12 and group boxes whose title sits on the frame, so a
// frame holds its controls where the design puts them.
void UseFormLook(QWidget* window);

// A push button that neither takes the focus nor becomes the default button.
QPushButton* Bevel(QWidget* parent, QWidget* window, const QString& caption, int left, int top, int width, int height,
                   int size = 12);

} // namespace printing
