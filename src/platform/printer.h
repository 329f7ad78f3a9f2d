#pragma once
#include <QString>
#include <QStringList>
#include <memory>

class QFont;
class QPageLayout;
class QPrinter;

namespace platform {

// Opens a printer for a job on the page set-up, laid out on the whole paper (the origin at
// its top-left corner): the default printer of the print service, or where the teacher
// sends it in the print dialog when ask is true or no printer is set up. Null when the
// dialog is cancelled.
std::unique_ptr<QPrinter> OpenPrinter(const QPageLayout& setup, bool ask, const QString& documentName);

// Prints lines in font, each wrapped to width points, from left and the top of the page
// (in points from the paper's corner) down to 50 points above its bottom, going on over
// further pages rather than cutting the text. Throws NilObjectException when the printer
// cannot be drawn on.
void PrintWrappedLines(QPrinter& printer, const QStringList& lines, const QFont& font, double left, double top,
                       double width);

} // namespace platform
