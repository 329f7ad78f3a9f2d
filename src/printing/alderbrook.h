#pragma once
// The Alderbrook district's "Structured Written Comments" form: page 1 with the logo, the
// board's heading, the three plan boxes (ticked by hand), the student's data block and the
// initials lines; the written comments start on it and run on over continuation pages.
// No grades and no attendance.
#include "printing/reportlayout.h"
#include <QString>

namespace printing {

// Draw the current student's form; give the number of pages drawn, 0 when drawing failed.
qint32 MakeReportAlderbrook(PageSource& pages, const ReportOptions& options);

// Row 5 of the data block: the end of the report period for the term in the school year
// ("2025 - 2026"), empty for a term other than 1, 2 or 3.
QString AlderbrookReportPeriod(const QString& term, const QString& year);

} // namespace printing
