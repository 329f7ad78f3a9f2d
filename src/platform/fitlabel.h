#pragma once
class QLabel;
class QString;

namespace platform {

// Shows text in a word-wrapped label in the design's font, or in a smaller size (down to
// smallest points) when it would be cut; text too long even then loses its middle and is
// whole in the tool tip. For captions that carry a name or a path of any length.
void FitLabelText(QLabel* label, const QString& text, const QString& family, int points, int smallest);

} // namespace platform
