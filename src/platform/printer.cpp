#include "platform/printer.h"
#include "platform/exceptions.h"
#include "platform/folderitem.h"
#include "platform/messages.h"
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A PDF holds a student's report: the file is made, or kept, with the mode of the files the
// program writes before the printer writes into it (which keeps the mode it finds).
void PrepareOutputFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, NewFileMode());
    if (fd < 0)
        return; // the printer tells that it cannot write there
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) {
        const mode_t permitted = PermittedMode(st.st_mode & 07777);
        if (permitted != (st.st_mode & 07777))
            (void)::fchmod(fd, permitted);
    }
    ::close(fd);
}

} // namespace

std::unique_ptr<QPrinter> OpenPrinter(const QPageLayout& setup, bool ask, const QString& documentName)
{
    PrintTarget target{QPrinterInfo::defaultPrinterName(), QString()};
    if ((ask || target.printer.isEmpty()) && !PrintDialog(target))
        return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!target.pdfFile.isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        PrepareOutputFile(target.pdfFile);
        printer->setOutputFileName(target.pdfFile);
    } else {
        printer->setPrinterName(target.printer);
    }
    printer->setDocName(documentName);
    // After the layout: setting a layout takes its margins as the origin again.
    printer->setPageLayout(setup);
    printer->setFullPage(true);
    return printer;
}

void PrintWrappedLines(QPrinter& printer, const QStringList& lines, const QFont& font, double left, double top,
                       double width)
{
    QPainter p;
    if (!p.begin(&printer))
        throw NilObjectException(QStringLiteral("The printer could not be opened."));
    // Work in points on the whole paper; a font given in points is drawn in those units, so
    // the printer's resolution is not applied to it twice.
    const double scale = printer.resolution() / 72.0;
    p.scale(scale, scale);
    QFont f = font;
    if (f.pointSizeF() > 0)
        f.setPixelSize(qRound(f.pointSizeF()));
    p.setFont(f);
    const QRectF paper = printer.pageLayout().fullRectPoints();
    const QFontMetricsF fm(f);
    const double lineHeight = fm.height();
    const double bottom = paper.height() - 50;
    const double first = top - fm.ascent();
    double y = first;
    for (const QString& line : lines) {
        const QRectF need = p.boundingRect(QRectF(left, 0, width, 1e6), Qt::TextWordWrap, line);
        const double h = std::max(lineHeight, need.height());
        if (y + h > bottom && y > first + 1) {
            printer.newPage();
            y = first;
        }
        p.drawText(QRectF(left, y, width, h), Qt::TextWordWrap, line);
        y += h;
    }
    p.end();
}

} // namespace platform
