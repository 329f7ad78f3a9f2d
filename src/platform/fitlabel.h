#pragma once
#include <QSize>
class QLabel;
class QString;
class QWidget;

namespace platform {

// Shows text in a word-wrapped label in the design's font, or in a smaller size (down to
// smallest points) when it would be cut; text too long even then loses its middle and is
// whole in the tool tip. For captions that carry a name or a path of any length.
void FitLabelText(QLabel* label, const QString& text, const QString& family, int points, int smallest);

// The size a push button or popup menu needs to show its text whole under the style it has,
// never less than its present size: the width the style asks for (its size hint; every row,
// for a popup), and the height the ink of its text lacks in the room the style leaves it. The designs' sizes
// hold their text under Fusion; a style of larger controls (Adwaita) would cut some.
QSize TextFittingSize(const QWidget* control);

} // namespace platform
