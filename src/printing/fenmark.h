#pragma once
// The Fenmark district's progress report, laid out on Legal paper. Page 1: the logo, the
// enclosures box, the student data under the school's name, the title with the student's
// grade and the term; then either the graded form (letter-grade and work-habit legends beside
// the grades table) or the scale form (the performance scale), and the closing blocks: the
// grade assignment in the third term, the attendance record and the signature lines. The
// written report starts under the title with the student's name and runs on over
// continuation pages.
#include "printing/reportlayout.h"
#include <QString>

namespace printing {

// Draw the current student's card; give the number of pages drawn, 0 when drawing failed.
qint32 MakeReportFenmark2(PageSource& pages, const ReportOptions& options);

// What the teacher is told when the page set-up is not Legal paper: the card's lower part
// would be cut off.
QString FenmarkLegalWarning();

} // namespace printing
