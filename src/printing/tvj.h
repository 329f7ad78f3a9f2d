#pragma once
// The TVJ school's student evaluation: page 1 with the logo, the title block and the
// student's data, and on intermediate reports the grades table beside the grading-code and
// effort-code legends; then the written report with its grey topic titles, running on over
// continuation pages, and the closing blocks: the attendance record, in the third term the
// permanent-record comment (primary) and the grade assignment, and the signature lines.
#include "printing/reportlayout.h"
#include <QString>

namespace printing {

// Draw the current student's card; give the number of pages drawn, 0 when drawing failed.
qint32 MakeReportTVJ(PageSource& pages, const ReportOptions& options);

// The student's name and page number of a continuation header, "NAME ... Page n", on one line
// no wider than room in the surface's font, bold: a name too long for it is set smaller, down
// to the readable name type (the surface is left at that size). Only a name too long for room
// even then gets wider instead, set smaller there in the same way, then down to the smallest
// cell type, and cut where it is too long even then, "NAME… Page n"; the page number stays
// whole. Its size and cut are those of page 10's line on every page up to 99.
QString TvjPageLine(platform::Graphics& g, double room, double wider, qint32 page);

} // namespace printing
