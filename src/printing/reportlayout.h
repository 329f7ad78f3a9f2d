#pragma once
#include "printing/attendance.h"
#include "shared/table.h"
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace platform {
class Graphics;
}

// The page model of printed reports: the generic report card and the continuation header
// that every report layout draws on its further pages. Everything is drawn through
// platform::Graphics in points, so one routine serves the preview, the printer and a PDF.
namespace printing {

struct GradeLookup;
class RecordedPages;

// Where the pages of a report come from: the printer or a PDF advances its one surface,
// a preview makes a fresh picture per page.
class PageSource {
public:
    virtual ~PageSource() = default;
    virtual platform::Graphics& FirstPage() = 0;
    virtual platform::Graphics& NextPage() = 0;
    // A drawing of the card kept aside for these pages (DrawBalanced) began a page (its first
    // too): aside holds it so far. Of the first drawing, the pages before the last two are those that come here,
    // unless the card's last page is balanced with a page of them.
    virtual void PageAside(const RecordedPages& aside, bool firstDrawing)
    {
        static_cast<void>(aside);
        static_cast<void>(firstDrawing);
    }
};

// A surface whose pages follow one another on itself (printer, PDF writer, test recorder).
class SurfacePages : public PageSource {
public:
    explicit SurfacePages(platform::Graphics& g) : g(g) {}
    platform::Graphics& FirstPage() override;
    platform::Graphics& NextPage() override;

private:
    platform::Graphics& g;
};

// The generator that draws a class's reports.
enum class Generator { Generic, WesthavenPri, WesthavenInt, Alderbrook, TVJ, Fenmark2, None };
Generator ChooseGenerator();

// The page counter "Page 2/ 3" and the state of the "<" and ">" buttons.
struct PageCounter {
    QString text;
    bool previous = false;
    bool next = false;
    bool pellowWarning = false; // a Pellow report of more than two pages
};
PageCounter CountPages(qint32 page, qint32 pages);
// The same while the report is still being laid out: the page alone, and a next page to go to.
PageCounter CountingPages(qint32 page);
QString PellowWarningText();

// One paragraph of a topic's chosen comments as printed.
struct CommentField {
    QString text;
    bool bold = false;
    bool italic = false;
};
// Joins the comments ("~" continues the previous paragraph), stops at "[x]", applies the
// first of "[b]", "[i]", "[bi]" of each field, turns empty inner fields into blank lines and
// bullets into big bullets.
QList<CommentField> CommentFields(const QStringList& comments);

// How close the ink of a line may come to a rule, a box or shading drawn above it, in points
// (to a text or a picture: TextClearance).
constexpr double InkClearance = 0.5;

// What the first line of writing on a page keeps clear of: the foot of what is drawn above it,
// below which its type stands once it moves, and the line its ink stays below (each mark's
// foot and the air that kind of mark asks).
struct ClearOf {
    double foot = -1e9;
    double ink = -1e9;
    // Adds a mark reaching down to markFoot that asks air points of room below it.
    ClearOf& Below(double markFoot, double air)
    {
        foot = markFoot > foot ? markFoot : foot;
        ink = markFoot + air > ink ? markFoot + air : ink;
        return *this;
    }
};

// Draws the continuation header of page number page (2 and up) on a further page: the
// generic report's (in print format wf, whose report font the surface keeps) or the
// district's, with its logo (the surface keeps the report font qormod::TempReportFont).
// top and left are the page's offsets (PRY, PRX). A failure is reported with windowTitle
// and the page goes on with the header as far as it got. Gives what the page's writing keeps
// clear of: the header's table, and the logo's box where there is one.
ClearOf NewPage(platform::Graphics& g, qint32 page, qint32 top, qint32 left, qint32 wf,
             const QString& windowTitle = QString());

// The TVJ school's address and telephone line on its continuation headers: a setting of the
// installation, empty until one is given.
QString& TvjAddressLine();

// The TVJ title block: the school's name, its address line, the evaluation heading and
// termLine at (left + 250, top + 98), all in bold Arial.
void DrawTvjTitleBlock(platform::Graphics& g, qint32 top, qint32 left, const QString& termLine);

struct ReportOptions {
    qint32 wf = 1;          // print format 1 to 6
    qint32 originX = 0;     // PRX: the printer's page offsets, 0 in the preview
    qint32 originY = 0;     // PRY
    qint32 pageWidth = 612; // width of the page set-up's paper
    bool logo = false;      // include the user's logo
    bool ignoreCBase = false;
    QString breakTopic;     // the topic that starts a new page ("none" or empty for none)
    QString windowTitle;    // names the window in error messages
    // The student's attendance figures, present when the window's attendance box is ticked
    // and the figures were found.
    std::optional<AttendanceFigures> attendance;
    // The window's grade records; none: the records in qormod::RecordDB.
    GradeLookup* grades = nullptr;
    // Messages already told by this window's drawing (see NoticeScope); none: every time.
    QSet<QString>* notices = nullptr;
};

// Draws the current student's generic report card; gives the number of pages drawn.
qint32 MakeReport(PageSource& pages, const ReportOptions& options);

// What the teacher is told when the class's custom format has no report layout (the LAC/ESL
// variant of Westhaven or Fenmark, a district without a layout of its own, no district);
// empty when there is one.
QString NoLayoutMessage();

// True when the class has a layout to show; otherwise the teacher is told what to change
// (NoLayoutMessage) and no print window should open on an empty page.
bool LayoutReady();

// Draws the current student's report in the layout the class uses (ChooseGenerator) and
// gives the number of pages drawn, 0 when none. Without a layout the teacher is told so
// (NoLayoutMessage) instead of getting an empty page.
qint32 DrawReport(PageSource& pages, const ReportOptions& options);

} // namespace printing
