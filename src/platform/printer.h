#pragma once
#include <QString>
#include <memory>

class QPageLayout;
class QPrinter;

namespace platform {

// Opens a printer for a job on the page set-up, laid out on the whole paper (the origin at
// its top-left corner): the default printer of the print service, or where the teacher
// sends it in the print dialog when ask is true or no printer is set up. Null when the
// dialog is cancelled.
std::unique_ptr<QPrinter> OpenPrinter(const QPageLayout& setup, bool ask, const QString& documentName);

} // namespace platform
