#pragma once
#include <QString>

// The rules of the logo dialog that need no window.
namespace printing {

// The folder the graphic file dialog starts in: the folder of the current graphic, or the
// program folder when there is no graphic, the path names no folder, or that folder is gone.
QString GraphicStartFolder(const QString& graphicPath);

// The logo height stored for the height row's text: its number, or 3 when it has none.
qint32 GraphicHeightOf(const QString& text);

} // namespace printing
