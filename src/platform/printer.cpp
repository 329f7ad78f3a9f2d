#include "platform/printer.h"
#include "platform/messages.h"
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

std::unique_ptr<QPrinter> OpenPrinter(const QPageLayout& setup, bool ask, const QString& documentName)
{
    PrintTarget target{QPrinterInfo::defaultPrinterName(), QString()};
    if ((ask || target.printer.isEmpty()) && !PrintDialog(target))
        return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!target.pdfFile.isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(target.pdfFile);
    } else {
        printer->setPrinterName(target.printer);
    }
    printer->setDocName(documentName);
    printer->setFullPage(true);
    printer->setPageLayout(setup);
    return printer;
}

} // namespace platform
