// The district cards as the print window prints them: through the printer it opens on the
// page set-up (with the printer's usual margins), everything inside the printable area.
#include "districtcards.h"
#include "platform/printer.h"
#include "printing/pdftools.h"
#include "printing/reportpages.h"
#include "shared/qormod.h"
#include <QPageLayout>
#include <QPrinter>
#include <gtest/gtest.h>

namespace {

class PrintedCards : public qortest::DistrictCards {};

TEST_F(PrintedCards, StayInsideThePrintableAreaOfThePaper)
{
    struct Case {
        const char* district;
        QPageSize::PageSizeId paper;
        const char* logo;
    };
    for (const Case& c : {Case{"Fenmark", QPageSize::Legal, "FenmarkSD3a.pct"}, Case{"Westhaven", QPageSize::Letter, "Wht.pct"},
                          Case{"Alderbrook", QPageSize::Letter, "alderbrook.pct"}, Case{"TVJ", QPageSize::Letter, "tvj.pct"}}) {
        SCOPED_TRACE(c.district);
        qormod::District = QString::fromLatin1(c.district);
        qormod::CustomDefault = QStringLiteral("Intermediate");
        qormod::FenmarkLogo = QStringLiteral("FenmarkSD3a.pct");
        logo(QString::fromLatin1(c.logo));
        const QPageLayout setup(QPageSize(c.paper), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Point);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("card.pdf"));
        script.answerPrintDialog(platform::PrintTarget{QString(), pdf});
        {
            const std::unique_ptr<QPrinter> printer = platform::OpenPrinter(setup, true, QStringLiteral("Card"));
            ASSERT_NE(printer, nullptr);
            printing::PrintJob job(*printer);
            EXPECT_GE(job.AddReport({}), 1);
        }
        const QSize paper = QPageSize(c.paper).sizePoints();
        // Inside a quarter inch, the widest margin printers commonly leave unprinted.
        const QRect printable = QRect(QPoint(0, 0), paper).adjusted(18, 18, -18, -18);
        for (const QRect& ink : qortest::InkBoxes(pdf))
            EXPECT_TRUE(printable.contains(ink)) << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    }
}

} // namespace
