#pragma once
// The Westhaven district's report cards. The intermediate card: page 1 with the heading,
// the school data, the grades table, the letter-grade and work-habit legends, the final-term
// box and the signature lines; page 2 with its own signature lines, the structured written
// report header, the attendance record and the written comments, which run on over
// continuation pages. The primary card: no grades; page 1 holds the heading, the school
// data, the attendance record, the final-term line in the third term, the signature lines
// and the start of the written comments.
//
// One drawing serves the preview and the printer: positions carry the page origin of the
// options (0 in the preview), and the written comments go through the shared TextFlow.
#include "printing/reportlayout.h"
#include <QString>

namespace printing {

// Draw the current student's card; give the number of pages drawn, 0 when drawing failed
// (the failure has been told, and a print job must not keep the pages drawn so far).
qint32 MakeReportWesthavenInt(PageSource& pages, const ReportOptions& options);
qint32 MakeReportWesthavenPri(PageSource& pages, const ReportOptions& options);

// The line of the final-term box: the grade the student is assigned to and the year in the
// third term when both are recorded, else the blank form.
QString WesthavenAssignmentLine();
// An attendance figure as printed: "--" for a month without a figure, else the number.
QString WesthavenMonthFigure(double value);

} // namespace printing
