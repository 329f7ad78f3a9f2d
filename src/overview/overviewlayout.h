#pragma once
// The pages of an overview report, the same for the preview and the printer: the logo and
// the heading on page 1, a page header on every further page, the report lines in the
// report-text font at the width between the margins. A text that does not fit in the room
// left goes on over the page break line by line; a title stays on the page of its text. A
// blank line that does not fit waits for the text after it, whose page it begins: no page is
// begun that then holds nothing but its header. The shared table keeps its row height from the
// heading lines on to the page headers.
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;

namespace printing {
class PageSource;
}

namespace overview {

// The overview print format: three text roles (0 the heading's first line, 1 its further
// lines, 2 the report text) and the margins in centimetres (0 top, 1 bottom, 2 right, 3 left).
struct PrintFormat {
    QString fnt[3];
    qint32 sze[3] = {0, 0, 0};
    double mar[4] = {0, 0, 0, 0};
};
PrintFormat FormatFromProfile();

// Points per centimetre in overview layouts.
inline constexpr int PointsPerCm = 28;
// Room kept below a logo before the heading or the text.
inline constexpr int LogoGap = 14;

struct LayoutInput {
    QStringList lines; // the composition, line 1 first
    PrintFormat format;
    int pageWidth = 612;
    int pageHeight = 792;
    bool logo = false;
    bool heading = false;
    bool blanks = false;
    QImage logoPicture; // null when the logo could not be read
    QString graphicJust;
    qint32 graphicHeight = 0;
    bool headingFound = false; // Heading.sov exists
    qint32 headingFormat = 0;
    QStringList headingLines;
};

// What a layout needs from the folder and the settings, read before drawing: the heading of
// the open overview folder and the logo picture. Missing ones are noted, not shown.
struct Problems {
    bool logoMissing = false;
    bool headingMissing = false;
};
Problems GatherFiles(LayoutInput& in);
inline const QString LogoMissingMessage =
    QStringLiteral("The graphic could not be found and will not be included.  Please check your graphic settings.");
QString HeadingMissingMessage();

struct LayoutResult {
    qint32 pages = 1;
    int PRX = 0;
    int PRY = 0;
    bool headingRead = false; // TextFormat was set from the heading
};

// Draws every page onto pages; sets qormod::TextFormat when it draws the heading. Uses the
// shared table qormod::tbl for the heading lines and the page headers.
LayoutResult MakeOview(printing::PageSource& pages, const LayoutInput& in);

// The pages as preview pictures at pixelsPerPoint, page 1 first.
QList<QImage> PreviewPages(const LayoutInput& in, double pixelsPerPoint, LayoutResult* result = nullptr);
// Every page on a printer or PDF writer laid out on the whole paper, whose size the layout
// takes; gives the pages printed, 0 when the device could not be opened.
qint32 PrintPages(QPagedPaintDevice& device, LayoutInput in);

} // namespace overview
